/*
 * Lays out the button bar and the white area, and turns button presses into starts and stops of a
 * separate web viewer. OnCommand passes each press but Main to AnswerBarButton, and every start
 * goes through StartViewer, which also sets or clears the line in the white area. OnIdle then
 * watches the viewer, reports its failure once and drives the logo. m_watchingViewer ties these
 * together: it is set by a successful start and cleared by Stop or when the viewer is found to
 * have ended.
 */
#include "vistrel/pages/webpage.h"

#include "gfx/zvdc.h"
#include "vistrel/pages/weblogownd.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/webviewer.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

// Shared by OnPaint and the notice label, which would otherwise stand out as a box on the area.
constexpr COLORREF kAreaColour = 0xFFFFFF;
constexpr int kNoticeInset = 10;
constexpr int kNoticeHeight = 30;
constexpr int kNoticeFontSize = 18;
constexpr COLORREF kNoticeColour = 0x000000;

// The bar's buttons that an external viewer cannot answer, each with the line the white area then
// shows, so that a press is never met with nothing.
struct UnansweredButton {
    int id;
    const char* notice;
};
constexpr UnansweredButton kUnanswered[] = {
    {CWebPage::kBack, "The web viewer cannot go back"},
    {CWebPage::kNext, "The web viewer cannot go forward"},
    {CWebPage::kEditFavorites, "The web viewer cannot edit favorites"},
};
constexpr char kStoppedNotice[] = "Web viewer stopped";

}  // namespace

// ---- the page

CWebPage::CWebPage(CZVWindow* parent, CZVRect rect, bool noNavigation) : CPageBase(parent, rect) {
    SetPageId(kCommandWeb);
    const int width = rect.w;
    AddMainButton(CZVRect(0, 0, width / 8, kBarHeight));
    m_logo = &AddChild<CWebLogoWnd>(CZVRect(width - 48, 2, 46, 48));
    // The row takes what Main on the left and a square of kBarHeight on the right leave over. At a
    // width of 800 it starts at 100 and is 650 wide, and the logo stands at 752 in the last 50
    // pixels.
    CZVRect row(width / 8, 0, width - width / 8 - kBarHeight, kBarHeight);
    row.Deflate(4, 4);
    // Without navigation Home and Edit Favorites are left out, and the other four buttons share
    // the whole row.
    const int columns = noNavigation ? 4 : 6;
    AddWebButton(row.Column(0, columns, 2), "Back", "WEB_BACK", kBack);
    AddWebButton(row.Column(1, columns, 2), "Next", "WEB_NEXT", kNext);
    AddWebButton(row.Column(2, columns, 2), "Stop", "WEB_STOP", kStop);
    CZV3DButton* refresh = AddWebButton(row.Column(3, columns, 2), "Refresh", "WEB_REFRESH", kRefresh);
    if (!noNavigation) {
        AddWebButton(row.Column(4, columns, 2), "Home", "WEB_HOME", kHome);
        // This button has no icon, so it does not go through AddWebButton and repeats that
        // method's margin, bevel and corner settings. Its two-line caption is fitted with the font
        // size of Refresh, to match its neighbours.
        CZV3DButton* edit =
            Add3DButtonDefault(this, row.Column(5, columns, 2), kEditFavorites, kClassLargeButton, "Edit\nFavorites");
        edit->SetBevel(4);
        edit->SetMargin(0);
        edit->SetCornerRadius(6);
        CCaptionFitter fitter(this);
        fitter.AddWindow(edit);
        fitter.Apply(refresh->GetFontSize());
    }
    m_notice = &AddChild<CZVLabel>(
        CZVRect(kNoticeInset, kBarHeight + kNoticeInset, width - 2 * kNoticeInset, kNoticeHeight), "", kClassDefault);
    // The line lies on the white area: its background is the area's, not the page's face.
    m_notice->SetFaceColor(kAreaColour);
    m_notice->SetBackColor(kAreaColour);
    m_notice->SetTextColor(kNoticeColour);
    m_notice->SetFontSize(kNoticeFontSize);
    // Comes last, when all the child windows exist.
    SendPageShown();
}

void CWebPage::AddMainButton(CZVRect rect) {
    m_main = &AddChild<CZV3DButton>(rect, kMain, kClassMainMenu);
    // A wider twin drawn first lends its right part, so that the button's
    // left corners are square against the window's edge.
    const int radius = m_main->GetCornerRadius();
    CZV3DButton twin(this, CZVRect(0, 0, rect.w + radius, rect.h), -1, kClassMainMenu);
    twin.SetBackColor(GetFaceColor());
    // The part taken starts at x = radius and is rect.w wide. With a width of 100 and a radius of
    // 6 the twin is 106 wide and gives its columns 6 to 105, which leaves out its rounded left
    // corners.
    if (CDibDC* normal = twin.GetNormalImageOrDefault()) m_main->SetNormalImage(normal, radius, 0, rect.w, rect.h);
    if (CDibDC* pressed = twin.GetPressedImageOrDefault()) m_main->SetPressedImage(pressed, radius, 0, rect.w, rect.h);
    m_main->SetText("Main", false);
    m_main->SetTextFormat(kTextCentred);
    m_main->SetIconName("WEB_DOWN", kIconRightNarrow);
}

CZV3DButton* CWebPage::AddWebButton(CZVRect rect, const CZVString& caption, const CZVString& iconName, int id) {
    CZV3DButton* button = AddIconButton(this, rect, id, kClassLargeButton, iconName, kIconLeftNarrow);
    button->SetMargin(0);
    button->SetBevel(4);
    button->SetCornerRadius(6);
    button->SetText(caption, false);
    return button;
}

void CWebPage::OnPaint(CZVDC* dc) {
    CPageBase::OnPaint(dc);
    dc->FillBevelBoxStd(kAreaColour, GetFaceColor(), true, 0, kBarHeight, GetWidth() - 1, GetHeight() - 1, 2);
}

int CWebPage::OnCommand(int id) {
    if (id == kMain) {
        // Nothing of the page is used after LeaveWebPage returns, so keep any further work before
        // this call.
        if (IPageHost* host = PageHostOf(this)) host->LeaveWebPage();
    } else {
        AnswerBarButton(id);
    }
    return 1;
}

// The viewer takes no navigation commands: Home and Refresh start it again, on the start page and
// on the page it was last started on; Stop ends it; the rest say in the white area that it cannot.
void CWebPage::AnswerBarButton(int id) {
    switch (id) {
    case kHome: StartViewer({}); return;
    case kRefresh: StartViewer(GetWebViewerUrl()); return;
    case kStop:
        CloseWebViewer();
        // Without this the next idle pass would find the viewer gone and could replace the stopped
        // notice with a failure.
        m_watchingViewer = false;
        m_notice->SetText(kStoppedNotice, IsShown());
        return;
    default: break;
    }
    for (const UnansweredButton& button : kUnanswered)
        if (button.id == id) {
            m_notice->SetText(button.notice, IsShown());
            return;
        }
}

IdleResult CWebPage::OnIdle(bool busy) {
    const IdleResult result = CPageBase::OnIdle(busy);
    // The base class reports that the window is gone, so no member may be touched from here on.
    if (result == IdleResult::kWindowGone) return result;
    if (m_watchingViewer && !IsWebViewerRunning()) {
        // Cleared at the first pass that finds the viewer ended, so a failure is reported once. A
        // viewer that ended without failing leaves the notice as it was.
        m_watchingViewer = false;
        if (HasWebViewerFailed()) ShowViewerNotice(true);
    }
    const bool viewerBusy = IsWebViewerBusy();
    m_logo->ShowBusy(viewerBusy);
    if (viewerBusy) m_logo->AnimateStep();
    return result;
}

void CWebPage::OnResume() {
    CPageBase::OnResume();
    // A viewer that still runs keeps its page; only a missing one is started, on the start page.
    if (!IsWebViewerRunning()) StartViewer({});
}

void CWebPage::StartViewer(const std::string& url) {
    SetWebViewerBusy(false);
    const std::string target = url.empty() ? GetFavoritesStartPage(GetParent()->GetHeight()) : url;
    // With neither a URL nor a start page nothing is started, and the notice and m_watchingViewer
    // stay as they were.
    if (target.empty()) return;
    // The start is tried only when the viewer's file is there. Either failure shows the notice,
    // and a success empties it.
    const bool started = EnsureWebViewerFile() && StartWebViewer(target);
    m_watchingViewer = started;
    ShowViewerNotice(!started);
}

void CWebPage::ShowViewerNotice(bool failed) {
    std::string text;
    if (failed) {
        // The first word of the command is the program, so the line names what could not be run.
        const std::vector<std::string> command = GetWebViewerCommand();
        text = command.empty() ? "Web viewer not available" : "Web viewer not available: " + command.front();
    }
    m_notice->SetText(text.c_str(), IsShown());
}

void CWebPage::OpenWebViewer(const std::string& url, bool noNavigation) {
    // Comes before the start below, which takes the start page from the favorites when the URL is
    // empty.
    if (CZVServer* server = GatewayOf(this).GetServer()) FetchFavorites(*server);
    // The viewer cannot be told the flag: a change takes a new viewer.
    if (noNavigation != GetLastWebNoNavigation() && IsWebViewerRunning()) CloseWebViewer();
    // A viewer still running here has the right flag and is left alone, even when the URL differs
    // from the one it shows.
    if (!IsWebViewerRunning()) StartViewer(url);
    // Stored only now, because the comparison above needs the flag of the previous call.
    SetLastWebNoNavigation(noNavigation);
}
