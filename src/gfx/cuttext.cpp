/*
 * Keeps the listener, quiet depth and purpose as program-wide state; a report is built, its text
 * converted, only with a listener set and depth 0.
 */
#include "gfx/cuttext.h"

#include <utility>

#include "platform/cp1252.h"

namespace {

// Built on first use, so another file's static initialisation can already set it.
CutTextListener& Listener() {
    static CutTextListener listener;
    return listener;
}

int g_quiet = 0;
CCutText::Purpose g_purpose = CCutText::Purpose::kNone;

}  // namespace

void SetCutTextListener(CutTextListener listener) { Listener() = std::move(listener); }

bool CutTextListened() { return Listener() && g_quiet == 0; }

void ReportCutText(CCutText::Kind kind, std::u16string_view text, CZVRect rect) {
    if (CutTextListened()) Listener()(CCutText{kind, platform::Utf16ToCp1252(text), rect, g_purpose});
}

int CutTextQuietDepth() { return g_quiet; }

void SetCutTextQuietDepth(int depth) { g_quiet = depth; }

CCutText::Purpose CutTextPurpose() { return g_purpose; }

void SetCutTextPurpose(CCutText::Purpose purpose) { g_purpose = purpose; }
