/*
 * Turns the text of a house file into a House, or into the first problem met and the line it
 * stands on. Load fetches the file and Read walks the text line by line; a line is a section
 * header, a record of the open list, or words told apart by the first of them. The handlers share
 * the open answer, the open list, the open when and the answer's running size, so what a line
 * means depends on those before it. Checks that need more than one line run when a section closes
 * or, for counts, at the very end.
 */
#include "samplegateway/common/house_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <map>

#include "platform/fileio.h"

namespace samplegateway {
namespace {

const std::map<std::string_view, FieldType> kTypes = {{"i32", FieldType::kI32},     {"u16", FieldType::kU16},
                                                      {"u8", FieldType::kU8},       {"string", FieldType::kString},
                                                      {"block", FieldType::kBlock}, {"count", FieldType::kCount}};

// Since a name starts with a letter or an underscore, Number can never read one. Fields relies on
// this to tell an optional name from a value.
bool IsName(const std::string& text) {
    // The cast matters: the <cctype> functions are undefined for negative values, which a plain
    // char may hold.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// A decimal number with an optional minus, or a hexadecimal one after "0x".
std::optional<int64_t> Number(std::string_view text) {
    // The sign comes off before the prefix is looked for, so "-0x10" reads as -16.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    // A bare "0x" stays decimal, where parsing stops at the 'x' and the number is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value, base);
    // from_chars takes a minus of its own, so "--5" arrives here as -5 and is refused by value <
    // 0. The stop check refuses trailing characters, as in "12a". As value is not negative,
    // negating it cannot overflow.
    if (text.empty() || problem != std::errc() || stop != end || value < 0) return std::nullopt;
    return negative ? -value : value;
}

// Takes both cases; -1 marks a character that is no hex digit, so callers must test the result
// before computing with it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The result points into the caller's text and lives no longer than that. A '\r' counts as white
// space, so a header in a file with CRLF line ends reads the same.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The numbers of a key's word, joined by '|'; nothing when a part is no i32.
std::vector<int32_t> KeyNumbers(std::string_view word) {
    std::vector<int32_t> numbers;
    for (;;) {
        const size_t bar = word.find('|');
        const std::optional<int64_t> number = Number(word.substr(0, bar));
        if (!number || *number < INT32_MIN || *number > INT32_MAX) return {};
        numbers.push_back(static_cast<int32_t>(*number));
        if (bar == std::string_view::npos) return numbers;
        // After "3|" the word is now empty, and the next round fails on it, so a trailing bar
        // spoils the whole word.
        word.remove_prefix(bar + 1);
    }
}

}  // namespace

// A reader carries the state of one text, so each call makes its own.
std::optional<House> House::Read(std::string_view text, HouseError* error) { return HouseReader(error).Read(text); }

// The error starts with the path, and with the line where one is known: "a.ini:12: message", or
// "a.ini: message" when the problem concerns the whole text.
std::optional<House> House::Load(const std::string& path, std::string* error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = path + ": cannot be opened";
        return std::nullopt;
    }
    // One byte above the limit: a file that is too large fills the buffer, and Read then refuses
    // it by its size.
    std::string text(kMaxFileSize + 1, '\0');
    const ssize_t got = platform::ReadFully(fd, text.data(), text.size());
    // Closed before the result is looked at, so the failing path leaves no descriptor open either.
    close(fd);
    if (got < 0) {
        *error = path + ": cannot be read";
        return std::nullopt;
    }
    // Cuts off the zero bytes that were not filled, which would otherwise be read as part of the
    // last line or as a line of their own.
    text.resize(static_cast<size_t>(got));
    HouseError problem;
    std::optional<House> house = Read(text, &problem);
    if (!house)
        *error = path + ":" + (problem.line > 0 ? std::to_string(problem.line) + ":" : "") + " " + problem.message;
    return house;
}

// Returns false so that callers can fail and return in one statement. A negative line, the
// default, means the current one; 0 means the whole text, and Load then prints no line number.
bool HouseReader::Fail(std::string message, int line) {
    m_error->line = line < 0 ? m_line : line;
    m_error->message = std::move(message);
    return false;
}

// Works once per reader: the line count is not reset and the house is moved out at the end.
std::optional<House> HouseReader::Read(std::string_view text) {
    if (text.size() > House::kMaxFileSize) {
        Fail("larger than " + std::to_string(House::kMaxFileSize) + " bytes", 0);
        return std::nullopt;
    }
    while (!text.empty()) {
        // The last line may lack its line feed; find then gives npos, which the minimum turns into
        // the rest of the text.
        const size_t end = std::min(text.find('\n'), text.size());
        ++m_line;
        if (!Line(text.substr(0, end))) return std::nullopt;
        // For "a\nb" the first round removes two characters. In the second, end + 1 is 2 but only
        // one character is left, and removing more than there is would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // No header follows the last section, so it is closed here. Counts come after that, because a
    // count may stand before its list.
    if (!CloseSection() || !Resolve()) return std::nullopt;
    return std::move(m_house);
}

// The order of the tests is the grammar. A header is seen even inside an open list, so a forgotten
// end is reported there instead of the header being taken for a record. Inside a list whatever
// else is not end is a record, and only switch and end get by without an open answer.
bool HouseReader::Line(std::string_view line) {
    if (line.size() > House::kMaxLineLength)
        return Fail("longer than " + std::to_string(House::kMaxLineLength) + " characters");
    // Headers do not pass through Tokenize, so a '#' remark behind one is not cut off.
    if (Trim(line).substr(0, 1) == "[") return Section(Trim(line));
    // The line's words go into the room the earlier lines' took.
    std::vector<Token>& tokens = m_tokens;
    tokens.clear();
    if (!Tokenize(line, &tokens)) return false;
    if (tokens.empty()) return true;
    // A quoted first word becomes the empty string and matches no keyword, so a record of strings
    // may begin with "end" in quotes without closing its list.
    const std::string word = tokens[0].quoted ? std::string() : tokens[0].text;
    if (m_list && word != "end") return Record(tokens);
    if (word == "switch") return Switch(tokens);
    if (word == "end") return End();
    if (!m_answer) return Fail("\"" + tokens[0].text + "\" outside an answer");
    if (word == "when") return When(tokens);
    if (word == "list") return List(tokens);
    auto type = kTypes.find(word);
    if (type == kTypes.end()) return Fail("unknown word \"" + tokens[0].text + "\"");
    return Fields(type->second, tokens);
}

// Words split by white space, strings in double quotes with their escapes undone, up to a
// '#' outside quotes.
bool HouseReader::Tokenize(std::string_view line, std::vector<Token>* tokens) {
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '#') {
            // The rest of the line is a remark. Bare words stop at '#' as well, so 5#x gives just
            // 5.
            break;
        } else if (c != '"') {
            const size_t start = at;
            while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])) && line[at] != '#' &&
                   line[at] != '"')
                ++at;
            tokens->push_back({std::string(line.substr(start, at - start)), false});
        } else {
            Token token{"", true};
            // Starts behind the opening quote. The loop has no condition of its own because a line
            // that ends inside a string is an error, not an end.
            for (++at;; ++at) {
                if (at >= line.size()) return Fail("string without its closing quote");
                if (line[at] == '"') break;
                if (line[at] != '\\') {
                    token.text += line[at];
                } else if (at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) {
                    token.text += line[++at];
                } else if (at + 3 < line.size() && line[at + 1] == 'x' && HexDigit(line[at + 2]) >= 0 &&
                           HexDigit(line[at + 3]) >= 0) {
                    // "\x41" gives 4 * 16 + 1 = 65, the letter A. The step of 3 lands on the
                    // second digit and the loop's own step goes past it.
                    token.text += static_cast<char>(HexDigit(line[at + 2]) * 16 + HexDigit(line[at + 3]));
                    at += 3;
                } else {
                    return Fail("unknown escape in a string (\\\", \\\\ and \\xHH are known)");
                }
            }
            ++at;
            // An empty pair of quotes is pushed too, as an empty string value.
            tokens->push_back(std::move(token));
        }
    }
    return true;
}

// Ends the section before, then makes m_answer point at the answer that the following lines fill.
// Line has trimmed the header and seen its '['.
bool HouseReader::Section(std::string_view header) {
    if (!CloseSection()) return false;
    // A lone "[" fails here too, which keeps the size - 2 below from wrapping round.
    if (header.back() != ']') return Fail("section header without its closing ']'");
    header = Trim(header.substr(1, header.size() - 2));
    // Only a space parts the kind from the id; a tab would become part of the kind and make it
    // unknown.
    const size_t kind_end = std::min(header.find(' '), header.size());
    const std::string_view kind = header.substr(0, kind_end);
    if (kind != "answer" && kind != "slice" && kind != "keyed" && kind != "client" && kind != "kept")
        return Fail("unknown section \"" + std::string(kind) + "\" (answer, slice, keyed, client or kept)");
    // A kept section has no id. A second one goes on filling the same answer.
    if (kind == "kept") {
        m_answer = &m_house.m_kept;
        m_answerSize = 0;
        return true;
    }
    std::string_view rest = Trim(header.substr(kind_end));
    const std::string_view id_text = rest.substr(0, std::min(rest.find(' '), rest.size()));
    const std::optional<int64_t> id = Number(id_text);
    if (!id || *id > UINT16_MAX) return Fail("\"" + std::string(id_text) + "\" is no message id");
    m_answerId = static_cast<uint16_t>(*id);
    if (kind == "keyed" || kind == "client") {
        std::vector<std::vector<int32_t>> keys;
        // A keyed section takes up to two words of keys, a client section one; a name may follow.
        if (!Keys(Trim(rest.substr(id_text.size())), kind == "keyed" ? 2 : 1, &keys)) return false;
        if (!AddKeyed(id_text, kind == "client", keys)) return false;
    } else {
        // try_emplace leaves an earlier answer untouched, so its line can be named in the message.
        // Text after the id is not read for these kinds.
        auto [entry, added] = m_house.m_answers.try_emplace(m_answerId);
        if (!added)
            return Fail("a second answer for " + std::string(id_text) + " (the first is on line " +
                        std::to_string(entry->second.line) + ")");
        m_answer = &entry->second;
    }
    m_answer->line = m_line;
    m_answer->slice = kind == "slice";
    m_answerSize = 0;
    return true;
}

// Up to `most` words of keys, each a number or numbers joined by '|', then the name; every
// combination of one number of each word is a key.
bool HouseReader::Keys(std::string_view rest, size_t most, std::vector<std::vector<int32_t>>* keys) {
    // One empty key to start from, so that the first word extends it just as the second extends
    // the keys before it.
    keys->assign(1, {});
    for (size_t words = 0; words < most && !rest.empty(); ++words) {
        const std::string_view word = rest.substr(0, std::min(rest.find(' '), rest.size()));
        const std::vector<int32_t> numbers = KeyNumbers(word);
        if (numbers.empty()) {
            // The first word must be a key. A later one that is none begins the name and ends the
            // keys.
            if (words == 0) return Fail("\"" + std::string(word) + "\" is no key");
            break;
        }
        // Checked before the combinations are built, so the product never takes more room than the
        // limit allows.
        if (keys->size() * numbers.size() > House::kMaxKeys)
            return Fail("more than " + std::to_string(House::kMaxKeys) + " keys for one answer");
        std::vector<std::vector<int32_t>> longer;
        for (const std::vector<int32_t>& key : *keys)
            for (int32_t number : numbers) {
                longer.push_back(key);
                longer.back().push_back(number);
            }
        *keys = std::move(longer);
        rest = Trim(rest.substr(word.size()));
    }
    if (keys->front().empty()) return Fail("a keyed answer with no key");
    return true;
}

// The section's answer, under its first key, and the same answer under the others.
bool HouseReader::AddKeyed(std::string_view id_text, bool byClient, const std::vector<std::vector<int32_t>>& keys) {
    // Cleared so that it tells in the loop whether the first key has its answer yet, and whether a
    // clash is with this section, as with the second 1 of "1|1", or with an earlier one.
    m_answer = nullptr;
    for (const std::vector<int32_t>& values : keys) {
        const House::Key key{m_answerId, byClient, values};
        if (const Answer* earlier = m_house.Keyed(key)) {
            std::string key_text;
            for (int32_t value : values) key_text += " " + std::to_string(value);
            return Fail("a second answer for " + std::string(id_text) + (byClient ? " client" : " key") + key_text +
                        (earlier == m_answer ? " in this section"
                                             : " (the first is on line " + std::to_string(earlier->line) + ")"));
        }
        if (m_answer)
            m_house.m_sameAnswer.emplace(key, House::Key{m_answerId, byClient, keys.front()});
        else
            m_answer = &m_house.m_keyed[key];
    }
    return true;
}

// Runs before each new header and after the last line. The list is checked first because it may
// stand inside a when. The messages name the line where the open part began, as the current line
// may be far below.
bool HouseReader::CloseSection() {
    if (m_list) return Fail("list \"" + m_list->list_name + "\" without its end", m_list->line);
    if (!m_when.empty()) return Fail("when " + m_when + " without its end", m_whenLine);
    // Add keeps a slice from holding more than its one list; this catches the slice that holds
    // nothing.
    if (m_answer && m_answer->slice && m_answer->items.empty())
        return Fail("a slice holds one list and nothing else", m_answer->line);
    return true;
}

// All switches come before the first section, so When can refuse an unknown name at once.
bool HouseReader::Switch(const std::vector<Token>& tokens) {
    if (m_answer) return Fail("switches belong before the first answer");
    if (tokens.size() != 3 || !IsName(tokens[1].text) || tokens[1].quoted ||
        (tokens[2].text != "on" && tokens[2].text != "off"))
        return Fail("a switch reads: switch <name> on|off");
    if (!m_house.m_switches.emplace(tokens[1].text, tokens[2].text == "on").second)
        return Fail("switch " + tokens[1].text + " given twice");
    return true;
}

// Only one switch name is held, so whens cannot nest. The name in m_when doubles as the sign of an
// open when, which works because IsName lets no switch have an empty name.
bool HouseReader::When(const std::vector<Token>& tokens) {
    if (!m_when.empty()) return Fail("when inside when");
    // "not" is the negation only when a third word follows; "when not" asks for a switch of that
    // very name.
    const bool unless = tokens.size() == 3 && !tokens[1].quoted && tokens[1].text == "not";
    if ((tokens.size() != 2 && !unless) || tokens.back().quoted) return Fail("a when reads: when [not] <switch>");
    const std::string& name = tokens.back().text;
    if (!m_house.m_switches.count(name)) return Fail("unknown switch \"" + name + "\"");
    m_when = name;
    m_unless = unless;
    m_whenLine = m_line;
    return true;
}

// Closes the innermost part first: a list may stand inside a when, but a when never inside a list,
// where its line would be read as a record.
bool HouseReader::End() {
    if (m_list)
        m_list = nullptr;
    else if (!m_when.empty())
        m_when.clear();
    else
        return Fail("end without a list or when");
    return true;
}

bool HouseReader::List(const std::vector<Token>& tokens) {
    if (tokens.size() < 3 || tokens[1].quoted || !IsName(tokens[1].text))
        return Fail("a list reads: list <name> <field types>");
    Item item{.line = m_line, .is_list = true, .list_name = tokens[1].text};
    for (size_t i = 2; i < tokens.size(); ++i) {
        auto type = kTypes.find(tokens[i].text);
        // A record's word must be a single value, which rules out blocks and counts.
        if (tokens[i].quoted || type == kTypes.end() || type->second == FieldType::kBlock ||
            type->second == FieldType::kCount)
            return Fail("\"" + tokens[i].text + "\" is no record field type (i32, u16, u8 or string)");
        item.layout.push_back(type->second);
    }
    // List names are unique in the whole file, not just in their section, as Resolve looks counts
    // up in this one set.
    if (!m_listNames.insert(item.list_name).second) return Fail("a second list \"" + item.list_name + "\"");
    // Add counts no bytes for a list, so its own four are counted here; Record adds those of the
    // records.
    if (!Add(std::move(item)) || !Grow(4)) return false;
    // Points into the items vector, which holds only while nothing is appended to it. That is so
    // until end, since the lines in between go to Record.
    m_list = &m_answer->items.back();
    return true;
}

bool HouseReader::Record(const std::vector<Token>& tokens) {
    if (tokens.size() != m_list->layout.size())
        return Fail("a record of " + m_list->list_name + " has " + std::to_string(m_list->layout.size()) +
                    " fields, not " + std::to_string(tokens.size()));
    std::vector<Field> record;
    record.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const FieldType type = m_list->layout[i];
        // The type needs its namespace here because the method of the same name hides it.
        samplegateway::Value value;
        if (!Value(type, tokens[i], &value) || !Grow(WireSize(type, value, {}))) return false;
        record.push_back({.type = type, .value = std::move(value)});
    }
    m_list->records.push_back(std::move(record));
    return true;
}

// Each value of an unnamed field becomes an item of its own: "u16 1 2 3" adds three. A name allows
// just one value, as in "u8 level 5".
bool HouseReader::Fields(FieldType type, const std::vector<Token>& tokens) {
    if (type == FieldType::kBlock) {
        // A name before the size: the size is a number, which no name is.
        const bool named = tokens.size() > 1 && !tokens[1].quoted && IsName(tokens[1].text);
        Field field{.type = type, .name = named ? tokens[1].text : ""};
        // Drops the leading word when there is a name, so the size is at index 1 for Block either
        // way: "block pad 4" arrives as pad, 4.
        std::vector<Token> rest(tokens.begin() + (named ? 1 : 0), tokens.end());
        return Block(rest, &field.block) && Add({.line = m_line, .field = std::move(field)});
    }
    if (type == FieldType::kCount) {
        if (tokens.size() != 2 || tokens[1].quoted || !IsName(tokens[1].text))
            return Fail("a count reads: count <list>");
        // The list may come later in the file, so the name is checked in Resolve, and the line is
        // kept for its message.
        m_counts.emplace_back(m_line, tokens[1].text);
        return Add({.line = m_line, .field = {.type = type, .value = tokens[1].text}});
    }
    const bool named = tokens.size() > 1 && !tokens[1].quoted && IsName(tokens[1].text);
    const size_t first = named ? 2 : 1;
    if (tokens.size() == first || (named && tokens.size() != 3))
        return Fail(named ? "a named field takes one value" : "a field without a value");
    for (size_t i = first; i < tokens.size(); ++i) {
        Field field{.type = type, .name = named ? tokens[1].text : ""};
        if (!Value(type, tokens[i], &field.value) || !Add({.line = m_line, .field = std::move(field)})) return false;
    }
    return true;
}

// block <size> then bytes in hex, each "@<position>" moving to where the next one goes.
bool HouseReader::Block(const std::vector<Token>& tokens, Bytes* block) {
    const std::optional<int64_t> size = tokens.size() > 1 ? Number(tokens[1].text) : std::nullopt;
    if (!size || *size > House::kMaxBlockSize || tokens[1].quoted)
        return Fail("a block reads: block [<name>] <size up to " + std::to_string(House::kMaxBlockSize) +
                    "> <hex bytes>");
    block->assign(static_cast<size_t>(*size), 0);
    size_t at = 0;
    for (size_t i = 2; i < tokens.size(); ++i) {
        const std::string& text = tokens[i].text;
        if (!tokens[i].quoted && text.size() > 1 && text[0] == '@') {
            const std::optional<int64_t> position = Number(std::string_view(text).substr(1));
            // The position just behind the last byte is accepted; a byte written there fails
            // below.
            if (!position || *position > *size) return Fail("\"" + text + "\" is no position in the block");
            at = static_cast<size_t>(*position);
            continue;
        }
        // Bytes are two hex digits without a prefix, while sizes and positions go through Number:
        // 10 is sixteen as a byte but ten as a size.
        if (tokens[i].quoted || text.size() != 2 || HexDigit(text[0]) < 0 || HexDigit(text[1]) < 0)
            return Fail("\"" + text + "\" is no byte in hex");
        if (at >= block->size()) return Fail("more bytes than the block's size");
        (*block)[at++] = static_cast<uint8_t>(HexDigit(text[0]) * 16 + HexDigit(text[1]));
    }
    return true;
}

// Strings must be quoted and numbers must not be. Blocks and counts do not come here: Fields
// handles them itself and List refuses them in records.
bool HouseReader::Value(FieldType type, const Token& token, samplegateway::Value* value) {
    if (type == FieldType::kString) {
        if (!token.quoted) return Fail("a string in double quotes where " + token.text + " stands");
        *value = token.text;
        return true;
    }
    const std::optional<int64_t> number = token.quoted ? std::nullopt : Number(token.text);
    if (!number) return Fail("\"" + token.text + "\" is no number");
    if (!Fits(type, *number)) return Fail(token.text + " is out of the field's range");
    *value = *number;
    return true;
}

// Stamps the item with the open when, so the condition is stored with each item and not as a
// group. Needs an open answer, which Line has checked.
bool HouseReader::Add(Item item) {
    item.when = m_when;
    item.unless = m_unless;
    if (!item.is_list && !Grow(WireSize(item.field.type, item.field.value, item.field.block))) return false;
    // A slice's list cannot stand under a when either, so the slice has its list whatever the
    // switches say.
    if (m_answer->slice && (!m_answer->items.empty() || !item.is_list || !item.when.empty()))
        return Fail("a slice holds one list and nothing else");
    m_answer->items.push_back(std::move(item));
    return true;
}

// Keeps the running size of the section's answer. Items under a when count in full, whatever their
// switch says, so the limit covers both settings.
bool HouseReader::Grow(size_t bytes) {
    m_answerSize += bytes;
    if (m_answerSize > House::kMaxPayload)
        return Fail("the answer grows beyond " + std::to_string(House::kMaxPayload) + " bytes");
    return true;
}

// Passes each count's own line, since the current line is the last one by now. Only the name is
// looked up, so the list may be in another section.
bool HouseReader::Resolve() {
    for (const auto& [line, name] : m_counts)
        if (!m_listNames.count(name)) return Fail("count of an unknown list \"" + name + "\"", line);
    return true;
}

}  // namespace samplegateway
