#include "gfx/cuttext.h"

#include <utility>

#include "platform/cp1252.h"

namespace {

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

CQuietCutText::CQuietCutText() { ++g_quiet; }

CQuietCutText::~CQuietCutText() { --g_quiet; }

CToldCutText::CToldCutText() : m_outerQuiet(g_quiet) { g_quiet = 0; }

CToldCutText::~CToldCutText() { g_quiet = m_outerQuiet; }

CCutOnPurpose::CCutOnPurpose(CCutText::Purpose purpose) : m_outer(g_purpose) { g_purpose = purpose; }

CCutOnPurpose::~CCutOnPurpose() { g_purpose = m_outer; }
