/*
 * Decodes a media device's answers in steps that share the message's read position: ReadOwnObject
 * must come first, as the other readers start right after the object id.
 */
#include "vistrel/media/titles/titleanswers.h"

#include "core/msgreader.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int32_t kEntryBytes = 4;
constexpr int kStateStopped = 1001;
constexpr int kStatePlaying = 1002;
constexpr int kStatePaused = 1004;

}  // namespace

int ReadOwnObject(CZVMSG& message, int object) {
    int32_t first = 0;
    if (message.ReadInt(first) && first == object) return 1;
    message.ResetPosition();
    return 0;
}

int ReadTitleEntries(CZVMSG& message, std::vector<CTitleEntry>* out) {
    out->clear();
    int32_t count = 0;
    if (!message.ReadInt(count)) return 0;
    return ReadRecords(message, count, kMinTitleBytes, [&](int32_t) {
        CTitleEntry entry;
        int32_t unused = 0;
        if (!CMsgReader(message).Int(entry.id).Int(unused).String(entry.name)) return false;
        out->push_back(std::move(entry));
        return true;
    });
}

bool ReadTitleState(CZVMSG& message, int group, CTitleState* out) {
    int32_t count = 0;
    if (!message.ReadInt(out->state)) return false;
    out->hasGroup = false;
    // The state alone is a valid answer, so a missing count or a negative group still returns
    // true.
    if (!message.ReadInt(count) || group < 0) return true;
    ReadRecords(message, count, kEntryBytes, [&](int32_t index) {
        int32_t entry = 0;
        if (!message.ReadInt(entry)) return false;
        // Entries carry no group number; their position is the group. For group 2, entries 0 and 1
        // are read and skipped, and returning false after the third ends the reading.
        if (index != group) return true;
        out->current = entry;
        out->hasGroup = true;
        return false;
    });
    return true;
}

COLORREF TitleStateColour(int state, COLORREF other) {
    switch (state) {
    // COLORREF holds blue in the high byte and red in the low one, so 0xFF0000 is blue and
    // 0x00FFFF yellow.
    case kStateStopped: return 0xFF0000;
    case kStatePlaying: return 0x00FF00;
    case kStatePaused: return 0x00FFFF;
    default: return other;
    }
}

void RepaintWhenFree(CZVWindow* window) { window->Redraw(); }
