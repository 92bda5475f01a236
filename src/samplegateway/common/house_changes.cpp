// What a house's clients changed, as a house file of one kept section, and how such a file is
// taken back in.
#include <set>

#include "core/formatted.h"
#include "samplegateway/common/house.h"

namespace samplegateway {
namespace {

// These are the type words of the house file, so that what ChangesSince writes can be read back as
// one.
const char* TypeWord(FieldType type) {
    switch (type) {
    case FieldType::kI32: return "i32";
    case FieldType::kU16: return "u16";
    case FieldType::kU8: return "u8";
    case FieldType::kString: return "string";
    case FieldType::kBlock: return "block";
    case FieldType::kCount: return "count";
    }
    return "";
}

// A number as it is, a text in double quotes with everything but plain printable characters
// escaped.
std::string ValueText(const Value& value) {
    if (const int64_t* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    std::string text = "\"";
    for (const char c : std::get<std::string>(value)) {
        // Where char is signed, a byte such as 0x80 would be negative and be printed with more
        // than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            text += Formatted("\\x%02X", byte);
        }
    }
    return text + "\"";
}

// The block's non-zero bytes, each run after zeros from its position on.
std::string BlockText(const std::string& name, const Bytes& block) {
    std::string text = "block " + name + " " + std::to_string(block.size());
    // The position at which the next byte would land without a jump. The 8 bytes 00 00 05 06 00 07
    // 00 00 give "8 @2 05 06 @5 07"; the zeros at the end are left out, as the size accounts for
    // them.
    size_t next = 0;
    for (size_t i = 0; i < block.size(); ++i) {
        if (block[i] == 0) continue;
        if (i != next) text += " @" + std::to_string(i);
        text += Formatted(" %02X", block[i]);
        next = i + 1;
    }
    return text + "\n";
}

std::string ListText(const Item& list) {
    std::string text = "list " + list.list_name;
    for (const FieldType type : list.layout) text += std::string(" ") + TypeWord(type);
    text += "\n";
    // A list without records still gets its head and end, so taking it back in empties the list.
    for (const std::vector<Field>& record : list.records) {
        text += " ";
        for (const Field& field : record) text += " " + ValueText(field.value);
        text += "\n";
    }
    return text + "end\n";
}

bool SameRecords(const Item& one, const Item& other) {
    if (one.records.size() != other.records.size()) return false;
    for (size_t i = 0; i < one.records.size(); ++i) {
        // The lengths must match before the inner loop uses one row's index on the other.
        if (one.records[i].size() != other.records[i].size()) return false;
        for (size_t j = 0; j < one.records[i].size(); ++j)
            if (one.records[i][j].value != other.records[i][j].value) return false;
    }
    return true;
}

}  // namespace

std::string House::ChangesSince(const House& before) const {
    std::string text = "[kept changes]\n";
    // Names already dealt with, lists and fields together. The first item of a name stands for
    // later ones, whether or not it had changed.
    std::set<std::string> written;
    ForEachItem([&](const Item& item) {
        if (item.is_list) {
            const Item* was = before.List(item.list_name);
            // The insert comes first, so the name is marked even when the records are the same. A
            // list that before does not have counts as changed.
            if (written.insert(item.list_name).second && !(was && SameRecords(*was, item))) text += ListText(item);
            return;
        }
        const Field& field = item.field;
        // A field without a name is passed over, as Take could not find its place again.
        if (field.name.empty() || !written.insert(field.name).second) return;
        if (field.type == FieldType::kBlock) {
            // The lookup gives nothing when before has no such block, and nothing differs from any
            // bytes, so the block is written.
            if (before.GetBlock(field.name) != field.block) text += BlockText(field.name, field.block);
        } else if (before.Get(field.name) != field.value) {
            text += std::string(TypeWord(field.type)) + " " + field.name + " " + ValueText(field.value) + "\n";
        }
    });
    return text;
}

bool House::Take(const House& changes) {
    // The changes go into a copy, because a later one may be refused after earlier ones have been
    // made.
    House changed = *this;
    bool taken = true;
    changes.ForEachItem([&](const Item& item) {
        if (item.is_list) {
            std::vector<std::vector<Value>> records;
            for (const std::vector<Field>& record : item.records) {
                std::vector<Value>& values = records.emplace_back();
                for (const Field& field : record) values.push_back(field.value);
            }
            // Once a change is refused, taken stays false and the setters are no longer called,
            // though the visit runs on to the last item.
            taken = taken && changed.SetList(item.list_name, records);
        } else if (!item.field.name.empty()) {
            // Blocks need their own setter, as Set passes over them.
            taken = taken && (item.field.type == FieldType::kBlock ? changed.SetBlock(item.field.name, item.field.block)
                                                                   : changed.Set(item.field.name, item.field.value));
        }
    });
    // The copy replaces this house whole, so pointers into its old items must not be used after
    // this.
    if (taken) *this = std::move(changed);
    return taken;
}

}  // namespace samplegateway
