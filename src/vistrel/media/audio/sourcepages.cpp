/*
 * Turns a zone's kind word into the window that shows its source. AddSourcePage looks the word's
 * low half up in a table of makers, which starts with two built-in rows and grows or changes
 * through RegisterSourcePages. Each page becomes a child of the parent in the arguments, and a
 * plain page stands in when no maker delivers one.
 */
#include "vistrel/media/audio/sourcepages.h"

#include <vector>

#include "gfx/zvdc.h"
#include "vistrel/pages/customlayoutpage.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kWaitingFontSize = 22;
constexpr int kZoneOffFontSize = 30;

CAudioSourcePage* MakePlainPage(const CSourcePageArgs& a) {
    return &a.parent->AddChild<CAudioSourcePage>(a.owner, a.rect, a.styleClass);
}

// A plain page with a notice over its whole area.
CAudioSourcePage* MakeNoticePage(const CSourcePageArgs& a, const char* text, int fontSize) {
    CAudioSourcePage* page = MakePlainPage(a);
    CZVRect area;
    page->GetClientRect(&area);
    CZVLabel* label = AddLabel(page, area, text, fontSize);
    label->SetTextFormat(kTextCentred);
    return page;
}

CAudioSourcePage* MakeWaitingPage(const CSourcePageArgs& a) {
    return MakeNoticePage(a, "Waiting for Media", kWaitingFontSize);
}

CAudioSourcePage* MakeCustomLayoutPage(const CSourcePageArgs& a) {
    return &a.parent->AddChild<CCustomLayoutPage>(a.owner, a.rect, a.styleClass, a.subId);
}

// The table is created on first use, so it exists even if a caller registers rows during static
// initialization.
std::vector<CSourcePageRow>& Rows() {
    static std::vector<CSourcePageRow> rows{{kSourceWaiting, MakeWaitingPage},
                                            {kSourceCustomLayout, MakeCustomLayoutPage}};
    return rows;
}

}  // namespace

void RegisterSourcePages(std::span<const CSourcePageRow> rows) {
    for (const CSourcePageRow& row : rows) {
        bool replaced = false;
        // The search includes rows added earlier in the same call, so types stay unique and the
        // last of two rows with one type wins.
        for (CSourcePageRow& known : Rows())
            if (known.type == row.type) {
                known = row;
                replaced = true;
            }
        if (!replaced) Rows().push_back(row);
    }
}

CAudioSourcePage& AddSourcePage(const CSourcePageArgs& args) {
    // This test comes before the split because the low half of -1 is 65535, which would be looked
    // up like any other type.
    if (args.kindWord == kNoSourceKind) return *MakeNoticePage(args, "Zone Off", kZoneOffFontSize);
    const int type = SourcePageType(args.kindWord);
    for (const CSourcePageRow& row : Rows())
        if (row.type == type)
            if (CAudioSourcePage* page = row.make(args)) return *page;
    return *MakePlainPage(args);
}

bool IsSameSourceType(int a, int b) {
    if (a == b) return true;
    // 3000 is 0xBB8 and 3001 is 0xBB9, so 0x20BB8 and 0x20BB9 count as the same, while 0x10BB8 and
    // 0x20BB9 differ in the high half and do not.
    const auto music = [](int word) {
        const int type = SourcePageType(word);
        return type == kMusicServerType || type == kInternetRadioType;
    };
    return music(a) && music(b) && (a & ~0xFFFF) == (b & ~0xFFFF);
}
