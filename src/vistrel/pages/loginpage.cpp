/*
 * Shows the login form and runs the connect, started by the button or by the page itself. An
 * automatic connect moves m_autoConnect from 1, set in the constructor, to 2 once Paint has drawn
 * the page, and back to 0 when OnIdle starts it. Connect holds up the main loop until
 * ConnectRemote returns, and the progress lines reach the list through OnStatus meanwhile. After a
 * failure m_retryPending blocks further attempts until OnIdle finds the pause over.
 */
#include "vistrel/pages/loginpage.h"

#include "core/zvserver.h"
#include "platform/clock.h"
#include "vistrel/pages/loginfile.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/tabletmain.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/lists/textlist.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvedit.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kTitleFont = 34;
constexpr int kFieldFont = 24;
constexpr int kSaveChoiceGroup = 1001;
constexpr int kLeft = 20;
constexpr int kLabelWidth = 300;
constexpr int kRowHeight = 30;
constexpr int kButtonTop = 159;
constexpr int kChoiceHeight = 110;  // the save choice pushes the rows below it down by this much
constexpr int kButtonHalfWidth = 300;
constexpr int kButtonHeight = 50;

}  // namespace

CLoginPage::CLoginPage(CZVWindow* parent, CZVRect rect) : CPageBase(parent, rect) {
    AddLabel(this, CZVRect(kLeft, 20, rect.w, 40), "Remote System Login", kTitleFont);
    CZVServer* server = PageServerOf(this);
    CLoginFile login;
    if (server) {
        login.userName = server->GetUserName();
        login.password = server->GetLocalPassword();
    }
    // A name the server already holds takes the place of the file: the file is not read and the
    // save choice is not offered, so Connect does not write the file either.
    const bool fromCommandLine = !login.userName.empty();
    if (!fromCommandLine) login = CLoginFile::Read(CLoginFile::GetPath());

    AddLabel(this, CZVRect(kLeft, 80, kLabelWidth, kRowHeight), "User Name", kFieldFont);
    m_userName = &AddChild<CZVEdit>(CZVRect(kLeft + kLabelWidth, 80, kLabelWidth, kRowHeight),
                                    CZVString(login.userName.c_str()), kNoCommand, kNoCommand, kClassEntry);
    m_userName->SetFontSize(kFieldFont);
    AddLabel(this, CZVRect(kLeft, 110, kLabelWidth, kRowHeight), "Password", kFieldFont);
    m_password = &AddChild<CZVEdit>(CZVRect(kLeft + kLabelWidth, 110, kLabelWidth, kRowHeight),
                                    CZVString(login.password.c_str()), kNoCommand, kNoCommand, kClassEntry);
    m_password->SetFontSize(kFieldFont);
    m_password->SetPassword(1);

    int top = kButtonTop;
    if (!fromCommandLine) {
        m_saveChoice = &AddChild<CZVRadio>(CZVRect(kLeft, kButtonTop, 600, 91), kSaveChoiceGroup, 3, false,
                                           kClassLargeButton, 0, 0, false);
        // The option numbers are the values of CLoginFile::Choice, so the selection can go into
        // the file as it is.
        m_saveChoice->SetOptionText(CLoginFile::kSaveNothing, "Don't Save Login Info");
        m_saveChoice->SetOptionText(CLoginFile::kSaveUserName, "Save User Name");
        m_saveChoice->SetOptionText(CLoginFile::kSaveBoth, "Save User Name and Password");
        m_saveChoice->Select(login.choice, 0);
        // The button starts at row 159 without the save choice and at 269 with it.
        top += kChoiceHeight;
    }
    m_connectButton = AddButton(this, CZVRect(rect.w / 2 - kButtonHalfWidth, top, 2 * kButtonHalfWidth, kButtonHeight),
                                kConnect, kClassLargeButton, "Connect Now");
    // On a page 600 pixels high with top at 269, the list starts at 338 and is 241 high, which
    // leaves 21 pixels below it.
    m_status = &AddChild<CTextList>(CZVRect(kLeft, top + 69, rect.w - 41, rect.h - top - 90), kNoCommand);

    // Called on a line of its own so that it runs even when the name is empty; behind the && it
    // would be skipped then.
    const bool allowed = TakeLoginAutoConnect();
    m_autoConnect = !login.userName.empty() && allowed;
}

// A tablet that the configuration or monitor program started with a name and
// a password logs in by itself once it shows; the connect runs from the next
// idle pass, not inside the paint.
void CLoginPage::Paint(CZVDC* dc, Backdrop backdrop) {
    CPageBase::Paint(dc, backdrop);
    if (m_autoConnect == 1 && HasMarquelTitle()) {
        // Moved on before the line is added, because AddStatusLine has the host paint and could
        // otherwise lead back into this branch.
        m_autoConnect = 2;
        AddStatusLine("Connecting...");
    }
}

IdleResult CLoginPage::OnIdle(bool busy) {
    const IdleResult result = CPageBase::OnIdle(busy);
    // With the window gone, no member may be touched any more.
    if (result == IdleResult::kWindowGone) return result;
    if (m_autoConnect == 2) {
        // Cleared before the connect starts, so the automatic attempt is made once.
        m_autoConnect = 0;
        OnCommand(kConnect);
        return IdleResult::kWorked;
    }
    if (m_retryPending && platform::TicksSince(m_failedAt) >= kRetryPause) {
        m_retryPending = false;
        m_connectButton->Enable(true, true);
        return IdleResult::kWorked;
    }
    return result;
}

int CLoginPage::OnCommand(int id) {
    if (id != kConnect) return 0;
    // A press during a connect or during the pause after a failed one is ignored, yet still
    // reported as handled.
    if (!m_connecting && !m_retryPending) Connect();
    return 1;
}

void CLoginPage::Connect() {
    CZVServer* server = PageServerOf(this);
    if (!server) return;
    m_connectButton->Enable(false, true);
    m_connecting = true;
    Redraw();
    // The disabled button has to be shown now, since the connect below keeps the main loop from
    // drawing it.
    if (IPageHost* host = PageHostOf(this)) host->PaintAndPresent();

    CLoginFile login;
    login.userName = std::string(m_userName->GetText().GetAnsi());
    login.password = std::string(m_password->GetText().GetAnsi());
    // A file that cannot be written does not keep the user from connecting.
    if (m_saveChoice) {
        // With no option selected the radio gives a negative number, which Read would reject, so
        // it is stored as saving nothing.
        login.choice = m_saveChoice->GetSelection() < 0 ? CLoginFile::kSaveNothing : m_saveChoice->GetSelection();
        login.Write(CLoginFile::GetPath());
    }

    server->SetBusy(true);
    server->SetConnecting(1);
    if (!server->ConnectRemote(login.userName, login.password, this, -1)) {
        server->Disconnect();
        // The button comes back after a pause, without holding up the main loop.
        m_retryPending = true;
        m_failedAt = platform::GetTickCount();
    } else {
        m_connectButton->Enable(true, false);
    }
    // Success and failure both come through here, so the server's two marks and m_connecting are
    // reset either way.
    server->SetConnecting(0);
    server->SetBusy(false);
    m_connecting = false;
}

void CLoginPage::AddStatusLine(const std::string& text) {
    CTextItem* row = m_status->AddString(CZVString(text.c_str()), nullptr);
    const int last = m_status->GetCount() - 1;
    m_status->ScrollToItem(last, false);
    m_status->Select(row, 1);
    // Lines arrive while Connect holds up the main loop, so each is put on the screen at once.
    if (IPageHost* host = PageHostOf(this)) host->PaintAndPresent();
}
