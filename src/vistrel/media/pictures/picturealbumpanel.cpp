/*
 * Builds a tab list from a folder and keeps one child view alive at a time. The constructor fills
 * m_tabIds in the same order as the tab captions and then shows the first tab. ShowTab, which
 * OnCommand also calls, replaces the content with a viewer or, for a sub-album with albums of its
 * own, another panel. That panel's constructor does the same again, so nesting follows the folder
 * tree.
 */
#include "vistrel/media/pictures/picturealbumpanel.h"

#include <algorithm>
#include <utility>

#include "gfx/zvdc.h"
#include "vistrel/media/pictures/pictureviewer.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kMinCaptionWidth = 60;
constexpr int kCaptionLines = 3;

}  // namespace

CZVWindow& CPictureAlbumPanel::AddAlbumView(CZVWindow& parent, CZVRect rect, CPictureFolder* folder) {
    if (folder->GetSubFolderCount() > 0) return parent.AddChild<CPictureAlbumPanel>(rect, folder);
    return parent.AddChild<CPictureViewerWnd>(folder, rect, kViewerFlags);
}

CPictureAlbumPanel::CPictureAlbumPanel(CZVWindow* parent, CZVRect rect, CPictureFolder* folder)
    : CTRRegion(parent, rect, kClassPanel, parent ? parent->GetFaceColor() : 0), m_folder(folder) {
    std::vector<CZVString> captions;
    if (folder->GetPictureCount() > 0) {
        captions.push_back(CZVString("Pictures in ") + folder->GetName());
        m_tabIds.push_back(kOwnPicturesTab);
    }
    // Both ends of the id range are usable, hence the + 1: a range from 1200 to 1203 would hold 4
    // tabs.
    const int tabs = std::min(folder->GetSubFolderCount(), kLastSubAlbumTab - kFirstSubAlbumTab + 1);
    for (int i = 0; i < tabs; ++i) {
        captions.push_back(folder->GetSubFolder(i)->GetName());
        m_tabIds.push_back(kFirstSubAlbumTab + i);
    }
    WrapCaptions(captions);
    std::vector<CTabDescriptor> descriptors;
    for (size_t i = 0; i < captions.size(); ++i) descriptors.push_back({captions[i], m_tabIds[i]});
    SetTabCount(static_cast<int>(captions.size()), false, descriptors);
    if (!m_tabIds.empty()) ShowTab(m_tabIds.front(), false);
}

void CPictureAlbumPanel::WrapCaptions(std::vector<CZVString>& captions) {
    const int n = static_cast<int>(captions.size());
    const int s = std::max(1, CSetServer::CurrentStyle(kClassPanel, 0));
    // Captions stay on one line until they outnumber twice the tabs of width s that fit. With
    // m_width 600 and s 100 that is 12; the 13th makes all of them wrap.
    if (n == 0 || n - m_width / s <= m_width / s) return;
    SetFontSize(CSetServer::CurrentStyle(kClassSmallButton, 7));
    CTextMeasure measure;
    measure.SetFont(GetFontSize(), 0, 1);
    const int width = std::max(kMinCaptionWidth, m_width / n);
    int tallest = 1;
    for (CZVString& caption : captions) {
        int lines = kCaptionLines;
        // lines goes in as the limit and is read back as the number of lines used.
        caption = measure.WrapTextCopy(caption, width, 8, &lines);
        tallest = std::max(tallest, lines);
    }
    // Line height is the font size plus a tenth, in integers: 3 lines at size 12 give 396 / 10 =
    // 39.
    m_topInset = tallest * GetFontSize() * 11 / 10;
}

void CPictureAlbumPanel::ShowTab(int id, bool redraw) {
    const bool own = id == kOwnPicturesTab;
    const int sub = id - kFirstSubAlbumTab;
    if (!own && (id < kFirstSubAlbumTab || id > kLastSubAlbumTab || sub >= m_folder->GetSubFolderCount())) return;
    CZVRect area;
    GetContentRect(&area);
    DestroyChild(std::exchange(m_content, nullptr));
    // Ids are not positions: 1201 is tab 2 when the folder has pictures of its own, tab 1 when it
    // has none.
    const auto at = std::find(m_tabIds.begin(), m_tabIds.end(), id);
    GetTabs()->Select(static_cast<int>(at - m_tabIds.begin()), redraw);
    if (own)
        m_content = &AddChild<CPictureViewerWnd>(m_folder, area, kViewerFlags);
    else
        m_content = &AddAlbumView(*this, area, m_folder->GetSubFolder(sub));
    if (redraw) m_content->Redraw();
}

int CPictureAlbumPanel::OnCommand(int id) {
    ShowTab(id, true);
    return id;
}
