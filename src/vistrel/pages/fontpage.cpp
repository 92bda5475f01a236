/*
 * Lets the user choose the display font before the pages start. The list is filled from the font
 * server, and each family's row is drawn in its own face. "Done" sets the selected face and tells
 * the host to start the pages; without a font server the list is empty and "Done" only does the
 * latter.
 */
#include "vistrel/pages/fontpage.h"

#include "gfx/fontserver.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/lists/textlist.h"
#include "widgets/text/labelfactory.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kGap = 5;
constexpr int kTitleHeight = 25;
constexpr int kFontButtonHeight = 40;

// The families, each drawn in the face it names.
class CFontList : public CTextList {
public:
    CFontList(CZVWindow* parent, CZVRect rect) : CTextList(parent, rect, kNoCommand) {}

    void DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) override {
        CFontServer* fonts = CFontServer::Get();
        auto* item = static_cast<CTextItem*>(row);
        if (!fonts || !item) {
            CTextList::DrawRow(dc, row, top, bottom);
            return;
        }
        // The face belongs to the font server, which others draw with too, so it is saved with the
        // list's size and both are put back after the row. Otherwise the last family drawn would
        // stay set.
        const CZVString face = fonts->GetFaceName();
        const int size = GetFontSize();
        fonts->SetFaceName(item->GetText(), false);
        SetFontSize(size + 1);
        CTextList::DrawRow(dc, row, top, bottom);
        SetFontSize(size);
        fonts->SetFaceName(face, false);
    }
};

}  // namespace

CFontPage::CFontPage(CZVWindow* parent, CZVRect rect) : CPageBase(parent, rect) {
    AddLabel(this, CZVRect(kGap, 0, rect.w - 2 * kGap, kTitleHeight), "Please Select a Font", kFontSize);
    AddButton(this, CZVRect(kGap, rect.h - kFontButtonHeight, rect.w - 2 * kGap, kFontButtonHeight - kGap), kDone,
              kClassLargeButton, "Done");
    // On a 300 x 400 page the list starts at y 30 and is 325 high, ending at 355, a gap of 5 above
    // the button at 360.
    m_list = &AddChild<CFontList>(
        CZVRect(kGap, kTitleHeight + kGap, rect.w - 2 * kGap, rect.h - kTitleHeight - kFontButtonHeight - 2 * kGap));
    m_list->SetFontSize(kFontSize);
    m_list->SetRowHeight(kRowHeight);
    if (CFontServer* fonts = CFontServer::Get()) {
        // The fonts are enumerated only when the server holds no families yet.
        if (fonts->GetFamilies().empty()) fonts->EnumerateFonts();
        for (const CFontFamily& family : fonts->GetFamilies()) m_list->AddString(family.name, nullptr);
    }
    // The first family is selected at once, so "Done" has a face to set even if the user touches
    // nothing.
    if (m_list->GetCount() > 0) m_list->Select(m_list->GetItemAt(0), 0);
}

// Without any family "Done" keeps the face as it was and starts the pages.
int CFontPage::OnCommand(int id) {
    if (id != kDone) return 0;
    CFontServer* fonts = CFontServer::Get();
    auto* selected = static_cast<CTextItem*>(m_list->GetItemAt(m_list->GetSelectedIndex()));
    if (fonts && selected) fonts->SetFaceName(selected->GetText(), true);
    if (IPageHost* host = PageHostOf(this)) {
        // The page is released here: it leaves the tree now and is deleted in the next idle pass.
        host->StartPages();
        // Once the page has left the tree, only the local host pointer is used and no member.
        host->MarkWholeScreen();
    }
    return 1;
}
