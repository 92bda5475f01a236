#include "gfx/cuttext.h"

#include <utility>

#include "platform/cp1252.h"

namespace {

CutTextListener& Listener() {
    static CutTextListener listener;
    return listener;
}

int g_quiet = 0;
int g_partlyScrolled = 0;

}  // namespace

void SetCutTextListener(CutTextListener listener) { Listener() = std::move(listener); }

bool CutTextListened() { return Listener() && g_quiet == 0; }

void ReportCutText(CCutText::Kind kind, std::u16string_view text, CZVRect rect) {
    if (CutTextListened()) Listener()(CCutText{kind, platform::Utf16ToCp1252(text), rect, g_partlyScrolled > 0});
}

CQuietCutText::CQuietCutText() { ++g_quiet; }

CQuietCutText::~CQuietCutText() { --g_quiet; }

CPartlyScrolledIntoView::CPartlyScrolledIntoView() { ++g_partlyScrolled; }

CPartlyScrolledIntoView::~CPartlyScrolledIntoView() { --g_partlyScrolled; }
