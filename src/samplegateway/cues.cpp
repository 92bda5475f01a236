/*
 * Carries out typed commands and serves a program file. RunCue tries the commands in turn: some
 * must match the whole line, others match by their first word and read the rest. The update cue
 * only pushes a notice; the file goes out when a request for it arrives, after OfferProgramUpdate
 * has read it into memory and registered it. Chunks then cuts it into frames for the requester.
 */
#include "samplegateway/cues.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "core/messages/shellmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/wire.h"
#include "samplegateway/media/intercom.h"
#include "samplegateway/media/phone.h"

namespace samplegateway {

namespace {

constexpr size_t kChunkSize = 65536;
constexpr int32_t kWebPageVariable = 12;

// The program file offered as the tablet's update, sent in chunks on each request.
class ProgramUpdate {
public:
    explicit ProgramUpdate(Bytes file) : m_file(std::move(file)) {}

    std::vector<Frame> Chunks(const Frame& request) {
        std::vector<Frame> frames;
        size_t at = 0;
        // The body runs at least once, so an empty file still gives one frame, with both sizes 0.
        do {
            const size_t size = std::min(kChunkSize, m_file.size() - at);
            // Each chunk starts with the whole file's size and its own, but no offset, so the
            // frames must stay in order. A file of 100000 bytes gives chunks of 65536 and 34464.
            Bytes payload = PayloadWriter().Int(static_cast<int32_t>(m_file.size())).Int(static_cast<int32_t>(size));
            payload.insert(payload.end(), m_file.begin() + static_cast<std::ptrdiff_t>(at),
                           m_file.begin() + static_cast<std::ptrdiff_t>(at + size));
            frames.push_back({request.sender, ZVM_UPDATE_FILECHUNK, std::move(payload)});
            at += size;
        } while (at < m_file.size());
        return frames;
    }

private:
    const Bytes m_file;
};

// A whole number, decimal or 0x hexadecimal, that fits its bounds.
bool ReadNumber(const std::string& text, long low, long high, long* value) {
    // Without this check an empty text would pass as 0, as strtol would stop at its end at once.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno when the number is out of range but does not clear it on success, so an
    // older error would refuse a good number.
    errno = 0;
    *value = std::strtol(text.c_str(), &end, 0);
    // The end must be reached too, so 12a is refused rather than read as 12.
    return errno == 0 && *end == '\0' && *value >= low && *value <= high;
}

// "push <id> <field>...": each field a number (an i32) or a "quoted" string.
bool PushCue(Gateway& gateway, const std::string& line) {
    // For 0x0078 "Kitchen" the first pass sets the id to 120 and the second appends the string.
    // Nothing is pushed until the whole line has been read, so a bad field sends nothing.
    size_t at = 0;
    long id = 0;
    PayloadWriter payload;
    for (bool first = true;; first = false) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        if (line[at] == '"') {
            const size_t close = line.find('"', at + 1);
            // The first field is the id and cannot be quoted; a quote left open refuses the line.
            if (first || close == std::string::npos) return false;
            payload.String(line.substr(at + 1, close - at - 1));
            at = close + 1;
            continue;
        }
        // Without a further space find returns npos, the largest size, and the line's size is
        // taken instead.
        const size_t end = std::min(line.find(' ', at), line.size());
        long number = 0;
        if (first ? !ReadNumber(line.substr(at, end - at), 0, UINT16_MAX, &id)
                  : !ReadNumber(line.substr(at, end - at), INT32_MIN, INT32_MAX, &number))
            return false;
        if (!first) payload.Int(static_cast<int32_t>(number));
        at = end;
    }
    return at != 0 && gateway.Push(static_cast<uint16_t>(id), payload);
}

}  // namespace

bool OfferProgramUpdate(Gateway& gateway, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    Bytes file(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    // The chunks carry the file's size as an i32, so a larger file is refused.
    if (file.size() > INT32_MAX) return false;
    const Served<ProgramUpdate> table[] = {
        {ZVM_UPDATE_GETTABLETFILEQ, &ProgramUpdate::Chunks},
    };
    ServeTable(gateway, std::make_shared<ProgramUpdate>(std::move(file)), table);
    return true;
}

bool RunCue(Gateway& gateway, const std::string& line) {
    if (line == "update") return gateway.Push(ZVM_SYSCONFIG_PREPAREUPDATE, {});
    // rfind from position 0 can match only at the start of the line, so this tests for a prefix.
    if (line.rfind("web ", 0) == 0)
        return gateway.Push(ZVM_UI_SETPAGEVARIABLE,
                            PayloadWriter().Int(kWebPageVariable).Int(0).String(line.substr(4)).Int(0));
    if (line.rfind("push ", 0) == 0) return PushCue(gateway, line.substr(5));
    // An incoming intercom call.
    if (line == "intercom") return RingIntercom(gateway);
    if (line == "call") return RingPhone(gateway);
    // Only the bare words match here; with an id after them the line goes on to the loop below.
    // Either word also ends a mute.
    if (line == "silence" || line == "speak") {
        gateway.SetSilent(line == "silence");
        gateway.SetMuted(false);
        return true;
    }
    // A gateway that loses its answers: it does what it is asked and says nothing of it.
    if (line == "mute") {
        gateway.SetMuted(true);
        return true;
    }
    // "silence <id>", "speak <id>": one request left undone, or done again.
    for (const bool silent : {true, false}) {
        const std::string cue = silent ? "silence " : "speak ";
        long id = 0;
        // The bounds make the cast to 16 bits below exact. A bad id ends in false, like an unknown
        // command.
        if (line.rfind(cue, 0) != 0 || !ReadNumber(line.substr(cue.size()), 0, UINT16_MAX, &id)) continue;
        gateway.SetSilentOn(static_cast<uint16_t>(id), silent);
        return true;
    }
    return false;
}

}  // namespace samplegateway
