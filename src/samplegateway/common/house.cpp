/*
 * Turns requests into reply payloads from typed items held in memory, and lets callers change
 * those items by name. Respond has Find pick the answer, then PayloadOf writes its items in order,
 * or Slice writes a range of its list. The setters change the same items that Write reads, so the
 * next payload carries the new values. They check with Fits before storing a value, which keeps
 * the number or text that Write expects for the field's type.
 */
#include "samplegateway/common/house.h"

#include <algorithm>
#include <utility>

#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {

bool Fits(FieldType type, const Value& value) {
    const int64_t* number = std::get_if<int64_t>(&value);
    switch (type) {
    // Both signed and unsigned readings are taken: 4294967295 passes here and is written with the
    // same bits as -1.
    case FieldType::kI32: return number && *number >= INT32_MIN && *number <= int64_t{UINT32_MAX};
    case FieldType::kU16: return number && *number >= 0 && *number <= UINT16_MAX;
    case FieldType::kU8: return number && *number >= 0 && *number <= UINT8_MAX;
    case FieldType::kString: return !number;
    // A block's bytes and a count's number do not come from the value, so neither can be set
    // through one.
    case FieldType::kBlock:
    case FieldType::kCount: return false;
    }
    return false;
}

size_t WireSize(FieldType type, const Value& value, const Bytes& block) {
    // Rounds up to a multiple of 4: 5 becomes 8, while 8 stays 8. With its 4-byte length, a text
    // of 5 bytes takes 12.
    auto padded = [](size_t size) { return (size + 3) & ~size_t{3}; };
    switch (type) {
    case FieldType::kU16: return 2;
    case FieldType::kU8: return 1;
    case FieldType::kString: return 4 + padded(std::get<std::string>(value).size());
    case FieldType::kBlock: return 4 + padded(block.size());
    case FieldType::kI32:
    case FieldType::kCount: return 4;
    }
    return 0;
}

bool House::Set(const std::string& name, const Value& value) {
    // The fields are gathered and checked before one is written, so a value that fits some but not
    // all of them changes nothing.
    std::vector<Field*> named;
    ForEachItem([&](Item& item) {
        if (!item.is_list && item.field.name == name && item.field.type != FieldType::kBlock)
            named.push_back(&item.field);
    });
    // The test for empty is needed because all_of is true for an empty range.
    if (named.empty() ||
        !std::all_of(named.begin(), named.end(), [&](const Field* field) { return Fits(field->type, value); }))
        return false;
    for (Field* field : named) field->value = value;
    return true;
}

std::optional<Value> House::Get(const std::string& name) const {
    std::optional<Value> value;
    ForEachItem([&](const Item& item) {
        // The first match follows ForEachItem's order: plain answers, then keyed ones, then the
        // kept section.
        if (!value && !item.is_list && item.field.name == name && item.field.type != FieldType::kBlock)
            value = item.field.value;
    });
    return value;
}

bool House::SetBlock(const std::string& name, const Bytes& bytes) {
    // Checked before the search, so a block that is too large replaces nothing. The new size may
    // differ from the old, as Write takes the length from the bytes it finds.
    if (bytes.size() > static_cast<size_t>(kMaxBlockSize)) return false;
    bool found = false;
    ForEachItem([&](Item& item) {
        if (!item.is_list && item.field.name == name && item.field.type == FieldType::kBlock) {
            item.field.block = bytes;
            found = true;
        }
    });
    return found;
}

std::optional<Bytes> House::GetBlock(const std::string& name) const {
    std::optional<Bytes> block;
    ForEachItem([&](const Item& item) {
        if (!block && !item.is_list && item.field.name == name && item.field.type == FieldType::kBlock)
            block = item.field.block;
    });
    return block;
}

bool House::SetSwitch(const std::string& name, bool on) {
    auto entry = m_switches.find(name);
    // An unknown name is refused, not added as a new switch.
    if (entry == m_switches.end()) return false;
    entry->second = on;
    return true;
}

bool House::SetList(const std::string& name, const std::vector<std::vector<Value>>& records) {
    Item* list = List(name);
    if (!list) return false;
    // The new rows are built aside and moved in at the end, so a bad record leaves the old list
    // whole.
    std::vector<std::vector<Field>> fields;
    for (const std::vector<Value>& record : records) {
        // Each row must have one value per layout column, since later code checks a column against
        // the layout and then indexes the row with it.
        if (record.size() != list->layout.size()) return false;
        std::vector<Field>& row = fields.emplace_back();
        for (size_t i = 0; i < record.size(); ++i) {
            if (!Fits(list->layout[i], record[i])) return false;
            row.push_back({.type = list->layout[i], .value = record[i]});
        }
    }
    list->records = std::move(fields);
    return true;
}

// The cast takes off only the const that as_const put on, since this overload runs on a house that
// is not const.
Item* House::List(const std::string& name) { return const_cast<Item*>(std::as_const(*this).List(name)); }

const Item* House::List(const std::string& name) const {
    const Item* list = nullptr;
    ForEachItem([&](const Item& item) {
        if (!list && item.is_list && item.list_name == name) list = &item;
    });
    return list;
}

bool House::SetRecordField(const std::string& name, int64_t key, size_t column, const Value& value) {
    Item* list = List(name);
    // The column is checked before Fits reads the layout at that place.
    if (!list || column >= list->layout.size() || !Fits(list->layout[column], value)) return false;
    for (std::vector<Field>& record : list->records) {
        // A record whose first field is a text matches no key. Where several records share a key,
        // the first one is changed.
        const int64_t* first = std::get_if<int64_t>(&record.front().value);
        if (first && *first == key) {
            record[column].value = value;
            return true;
        }
    }
    return false;
}

bool House::RemoveRecord(const std::string& name, int64_t key) {
    Item* list = List(name);
    if (!list) return false;
    const auto found = std::find_if(list->records.begin(), list->records.end(), [key](const std::vector<Field>& r) {
        const int64_t* first = std::get_if<int64_t>(&r.front().value);
        return first && *first == key;
    });
    if (found == list->records.end()) return false;
    list->records.erase(found);
    return true;
}

bool House::SetRecordAt(const std::string& name, size_t index, size_t column, const Value& value) {
    Item* list = List(name);
    if (!list || index >= list->records.size() || column >= list->layout.size() || !Fits(list->layout[column], value))
        return false;
    list->records[index][column].value = value;
    return true;
}

std::optional<std::vector<std::vector<Value>>> House::Records(const std::string& name) const {
    const Item* list = List(name);
    if (!list) return std::nullopt;
    std::vector<std::vector<Value>> records;
    for (const std::vector<Field>& record : list->records) {
        std::vector<Value>& values = records.emplace_back();
        for (const Field& field : record) values.push_back(field.value);
    }
    return records;
}

std::vector<uint16_t> House::Ids() const {
    std::vector<uint16_t> ids;
    for (const auto& [id, answer] : m_answers) ids.push_back(id);
    // Keys sort by id first, so keyed answers of one id stand together and a look at the last id
    // is enough to drop repeats. Plain ids 5 and 9 with keyed ids 5, 7 and 7 give 5, 9, 7, so the
    // result as a whole need not be sorted.
    for (const auto& [key, answer] : m_keyed)
        if (!m_answers.contains(key.id) && (ids.empty() || ids.back() != key.id)) ids.push_back(key.id);
    return ids;
}

bool House::IsOn(const std::string& name) const {
    auto entry = m_switches.find(name);
    return entry != m_switches.end() && entry->second;
}

// An item without a switch is sent. Otherwise the switch's state must differ from unless: on with
// false, or off with true. An unknown switch counts as off.
bool House::On(const Item& item) const { return item.when.empty() || IsOn(item.when) != item.unless; }

void House::Write(PayloadWriter& out, const Field& field) const {
    switch (field.type) {
    case FieldType::kI32: out.Int(static_cast<int32_t>(static_cast<uint32_t>(std::get<int64_t>(field.value)))); break;
    case FieldType::kU16: out.Short(static_cast<uint16_t>(std::get<int64_t>(field.value))); break;
    case FieldType::kU8: out.Byte(static_cast<uint8_t>(std::get<int64_t>(field.value))); break;
    case FieldType::kString: out.String(std::get<std::string>(field.value)); break;
    case FieldType::kBlock:
        out.Int(static_cast<int32_t>(field.block.size())).Raw(field.block.data(), field.block.size());
        break;
    case FieldType::kCount: {
        // The count is taken from the list at the time of writing, so it follows SetList and
        // RemoveRecord without being stored; an unknown list counts 0.
        const Item* list = List(std::get<std::string>(field.value));
        out.Int(list ? static_cast<int32_t>(list->records.size()) : 0);
        break;
    }
    }
}

// The range must lie within the list, as the records are indexed unchecked; Slice cuts its range
// to fit and PayloadOf passes the whole list.
void House::WriteRecords(PayloadWriter& out, const Item& list, size_t first, size_t count) const {
    out.Int(static_cast<int32_t>(count));
    for (size_t i = first; i < first + count; ++i)
        for (const Field& field : list.records[i]) Write(out, field);
}

Bytes House::Payload(uint16_t id) const {
    // Keyed answers are not looked at here, as there is no request to take a key from.
    auto entry = m_answers.find(id);
    return entry == m_answers.end() ? Bytes() : PayloadOf(entry->second);
}

Bytes House::PayloadOf(const Answer& answer) const {
    PayloadWriter out;
    for (const Item& item : answer.items) {
        // An item that is switched off leaves no bytes at all, so the items after it move forward.
        if (!On(item)) continue;
        if (item.is_list)
            WriteRecords(out, item, 0, item.records.size());
        else
            Write(out, item.field);
    }
    return out;
}

// The records the request {i32, start, count} asks for, as far as the list goes.
Bytes House::Slice(const Answer& answer, const Frame& request) const {
    const Item& list = answer.items.front();
    PayloadReader reader(request.payload);
    int32_t unused = 0, start = 0, wanted = 0;
    // Reading stops at the first value that is missing, and the rest stay 0, so a request cut
    // short gets a count of 0 and no records.
    reader.Int(&unused) && reader.Int(&start) && reader.Int(&wanted);
    const size_t total = list.records.size();
    // The start is cut to the list's size first, so that total - first cannot wrap below zero. Of
    // 10 records, start 8 and count 5 give the last 2. A negative start or count gives none, and
    // is tested before the cast would make it huge.
    const size_t first = start < 0 ? total : std::min(static_cast<size_t>(start), total);
    const size_t count = wanted < 0 ? 0 : std::min(static_cast<size_t>(wanted), total - first);
    PayloadWriter out;
    WriteRecords(out, list, first, count);
    return out;
}

const Answer* House::Keyed(const Key& key) const {
    // A further key of a shared answer leads to the first key, under which the answer is stored;
    // another key is looked up as it is.
    const auto same = m_sameAnswer.find(key);
    const auto keyed = m_keyed.find(same == m_sameAnswer.end() ? key : same->second);
    return keyed == m_keyed.end() ? nullptr : &keyed->second;
}

const Answer* House::Find(const Frame& request) const {
    std::vector<int32_t> key;
    PayloadReader reader(request.payload);
    // Takes up to two numbers; a shorter payload gives a shorter key. A request starting with 0
    // and 3 tries {0, 3}, then {0}, then the client type, then the plain answer.
    for (int32_t value = 0; key.size() < 2 && reader.Int(&value);) key.push_back(value);
    // The longest key first, then the client's.
    for (; !key.empty(); key.pop_back())
        if (const Answer* keyed = Keyed({request.id, false, key})) return keyed;
    // The true flag keeps client type 1 apart from a request whose first number is 1.
    if (const Answer* keyed = Keyed({request.id, true, {request.client_type}})) return keyed;
    auto entry = m_answers.find(request.id);
    return entry == m_answers.end() ? nullptr : &entry->second;
}

std::vector<Frame> House::Respond(const Frame& request) const {
    const Answer* answer = Find(request);
    if (!answer) return {};
    const uint16_t id = static_cast<uint16_t>(request.id + 1);
    return {{request.sender, id, answer->slice ? Slice(*answer, request) : PayloadOf(*answer)}};
}

}  // namespace samplegateway
