#pragma once
// The installation a sample gateway serves, read from a house file (samplehouse.ini): the
// answers it gives by request id, each a list of typed fields.
//
//   # comment                      to the end of the line, outside quotes
//   switch layout4 on              a switch, in the file's head, that `when` lines test
//   [answer 0x1FB8 versions]       the answer to request 0x1FB8, sent as 0x1FB9
//   i32 2 7                        32-bit little-endian values (also -5, 0x7F)
//   u16 2011                       16-bit values
//   u8 0x40 1                      single bytes
//   string "4.1 \"Rel\"\x80"       a counted string padded to 4 bytes (escapes \" \\ \xHH)
//   block 8 01 81 @6 FF            a counted block of 8 bytes, given in hex from the front or
//                                  from @position on, the rest zeros, padded to 4 bytes
//   block table2 8 01 81           a named block, which the gateway's writes may replace
//   count menu                     the number of records of list menu, as a 32-bit value
//   i32 adapter_type 2             a named value, which tests may replace by its name
//   list menu i32 string           a count, then records of these types, one a line, until
//     0 "Home"                     `end`
//   end
//   when layout4 ... end           what lies between is sent only while the switch is on
//   when not layout4 ... end       ... only while it is off
//   [slice 0x3111 names]           one list; the request {i32, start, count} gets the count
//                                  and the records asked for, as far as they go
//   [keyed 0x25AB 1 lighting]      the answer to request 0x25AB whose first i32 is 1; a
//                                  request with another key gets the [answer 0x25AB], if any
//   [keyed 0x30F4 0 0 tablet]      keyed by the first two i32s; it goes before an answer keyed
//                                  by the first one only
//   [keyed 0x2591 1|3 small]       one answer for several keys: first i32 1 or 3
//   [client 0x1FD2 1|7 small]      the answer to request 0x1FD2 from a client that logged in
//                                  with client type 1 or 7, when no keyed answer fits the request
//   [kept remote password]         named values and lists the gateway keeps but never sends
//
// A file that breaks a rule is refused with the number of the first line that does.
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/wire.h"

namespace samplegateway {

class Gateway;

enum class FieldType { kI32, kU16, kU8, kString, kBlock, kCount };

// A field's value: a number, or a text (a string's, or the list a count counts).
using Value = std::variant<int64_t, std::string>;

// Whether the value can stand in a field of the type: a number in the type's range for i32
// (-2^31 up to 2^32 - 1, read as bits), u16 and u8, a text for a string.
bool Fits(FieldType type, const Value& value);
// The bytes the field takes in a payload (a count: 4).
size_t WireSize(FieldType type, const Value& value, const Bytes& block);

struct Field {
    FieldType type = FieldType::kI32;
    Value value = int64_t{0};
    Bytes block;
    std::string name;  // empty unless tests may replace the value
};

// One field, or one list of records, of an answer.
struct Item {
    int line = 0;
    std::string when;     // the switch it depends on, if any
    bool unless = false;  // sent while that switch is off
    bool is_list = false;
    Field field;
    std::string list_name;
    std::vector<FieldType> layout;
    std::vector<std::vector<Field>> records;
};

struct Answer {
    int line = 0;
    bool slice = false;
    std::vector<Item> items;
};

struct HouseError {
    int line = 0;  // 0: the file as a whole
    std::string message;
};

class House {
public:
    // Limits of a house file.
    static constexpr size_t kMaxFileSize = 1 << 20;
    static constexpr size_t kMaxLineLength = 4096;
    static constexpr int64_t kMaxBlockSize = 65536;
    static constexpr size_t kMaxPayload = 1000000;
    static constexpr size_t kMaxKeys = 64;  // of one keyed answer

    // Reads a house file's text; on failure fills *error and returns nothing.
    static std::optional<House> Read(std::string_view text, HouseError* error);
    // Reads the file; errors read "<path>:<line>: <message>".
    static std::optional<House> Load(const std::string& path, std::string* error);

    // Puts a value in place of every named value of that name; false when there is none or it
    // does not fit one of them.
    bool Set(const std::string& name, const Value& value);
    bool SetSwitch(const std::string& name, bool on);
    // The value of the first named value of that name; nothing when there is none.
    std::optional<Value> Get(const std::string& name) const;
    // Whether the switch is on; false for a switch the file does not have.
    bool IsOn(const std::string& name) const;
    // Puts these records in place of the list's; false when the list is unknown or a record
    // does not fit its layout.
    bool SetList(const std::string& name, const std::vector<std::vector<Value>>& records);
    // Puts the value into the field at column of the list's records whose first field is key;
    // false when there is no such record or the value does not fit.
    bool SetRecordField(const std::string& name, int64_t key, size_t column, const Value& value);
    // Takes the list's record whose first field is key out; false when there is none.
    bool RemoveRecord(const std::string& name, int64_t key);
    // Puts the value into the field at column of the list's record at index; false when there is
    // no such record or the value does not fit.
    bool SetRecordAt(const std::string& name, size_t index, size_t column, const Value& value);
    // The list's records; nothing when there is no such list.
    std::optional<std::vector<std::vector<Value>>> Records(const std::string& name) const;
    // Puts the bytes in place of the named block's (of any size up to kMaxBlockSize); false
    // when there is none.
    bool SetBlock(const std::string& name, const Bytes& bytes);
    std::optional<Bytes> GetBlock(const std::string& name) const;

    // A house file of one kept section holding every named value, named block and list whose
    // value differs from `before`'s, in the types `before` gives them.
    std::string ChangesSince(const House& before) const;
    // Puts every named value, named block and list of the changes (a house file such as
    // ChangesSince writes) in place of this house's; false, with this house as it was, when one
    // of them is not in this house or does not fit it.
    bool Take(const House& changes);

    std::vector<uint16_t> Ids() const;
    // The answer's payload for a request without arguments; empty for an unknown id.
    Bytes Payload(uint16_t id) const;
    // What the gateway sends back for the request: nothing for an unknown id.
    std::vector<Frame> Respond(const Frame& request) const;

private:
    friend class HouseReader;

    // An answer's key: the request id and the request's first i32s (one or two), or the
    // client type of the connection that asks.
    struct Key {
        uint16_t id = 0;
        bool by_client = false;
        std::vector<int32_t> values;
        auto operator<=>(const Key&) const = default;
    };

    bool On(const Item& item) const;
    // Every item of every answer, kept section included, in the file's order of sections.
    template <class Visit>
    void ForEachItem(Visit visit) const;
    template <class Visit>
    void ForEachItem(Visit visit);
    // The list of that name, in any answer; null when there is none.
    Item* List(const std::string& name);
    const Item* List(const std::string& name) const;
    // The answer the request gets: the one of its key, else its client's, else the request id's.
    const Answer* Find(const Frame& request) const;
    const Answer* Keyed(const Key& key) const;
    Bytes PayloadOf(const Answer& answer) const;
    void Write(PayloadWriter& out, const Field& field) const;
    void WriteRecords(PayloadWriter& out, const Item& list, size_t first, size_t count) const;
    Bytes Slice(const Answer& answer, const Frame& request) const;

    std::map<std::string, bool> m_switches;
    std::map<uint16_t, Answer> m_answers;
    // Each keyed answer once, under its first key; its other keys in m_sameAnswer.
    std::map<Key, Answer> m_keyed;
    std::map<Key, Key> m_sameAnswer;
    Answer m_kept;  // never sent
};

template <class Visit>
inline void House::ForEachItem(Visit visit) const {
    for (const auto& [id, answer] : m_answers)
        for (const Item& item : answer.items) visit(item);
    for (const auto& [key, answer] : m_keyed)
        for (const Item& item : answer.items) visit(item);
    for (const Item& item : m_kept.items) visit(item);
}

template <class Visit>
inline void House::ForEachItem(Visit visit) {
    std::as_const(*this).ForEachItem([&](const Item& item) { visit(const_cast<Item&>(item)); });
}

}  // namespace samplegateway
