#include "vistrel/home/house/remotestatuswnd.h"

#include <algorithm>

#include "core/formatted.h"
#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "gfx/cutonpurpose.h"
#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/wake.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kTextColour = 0xFFFFFF;
constexpr int32_t kMinRemoteBytes = 12;  // three empty strings

// Shown on the screen: the window and every window it lies in.
bool OnScreen(CZVWindow* window) {
    for (; window; window = window->GetParent())
        if (!window->IsShown()) return false;
    return true;
}

}  // namespace

CRemoteStatusWnd::CRemoteStatusWnd(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      CSocketSink(server),
      m_rebuildTick(platform::GetTickCount()),
      m_stepTick(m_rebuildTick) {
    if (parent) SetBackColor(parent->GetFaceColor());
    SetTextColor(kTextColour);
    server.RegisterSink(this);
    AskRemotes();
}

CRemoteStatusWnd::~CRemoteStatusWnd() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CRemoteStatusWnd::AskRemotes() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_SYSCONFIG_GETREMOTESQ);
    server->Send(&ask);
}

void CRemoteStatusWnd::OnConnect(bool connected) {
    if (connected) AskRemotes();
}

void CRemoteStatusWnd::OnMessage(CZVMSG* message) {
    if (!message) return;
    if (message->GetId() == ZVM_SYSCONFIG_REMOTESCHANGED) AskRemotes();
    if (message->GetId() == ZVM_SYSCONFIG_GETREMOTESA) ReadRemotes(message);
}

// A broken answer keeps the remotes read before the break and the lines as they were.
void CRemoteStatusWnd::ReadRemotes(CZVMSG* message) {
    message->ResetPosition();
    m_remotes.clear();
    int32_t count = 0;
    if (!message->ReadInt(count)) return;
    const int whole = ReadRecords(*message, count, kMinRemoteBytes, [&](int) {
        RemoteInfo remote;
        if (!CMsgReader(*message).String(remote.first).String(remote.name).String(remote.third)) return 0;
        m_remotes.push_back(std::move(remote));
        return 1;
    });
    if (whole) RebuildLines();
}

void CRemoteStatusWnd::RebuildLines() {
    m_lines.clear();
    IPageHost* host = PageHostOf(this);
    if (host && !host->IsOnAcPower()) m_lines.push_back(Formatted("Battery: %d %%", host->GetBatteryPercent()));
    const int count = static_cast<int>(m_remotes.size());
    for (int i = 0; i < count; ++i)
        m_lines.push_back(Formatted("Remote %d/%d: %s", i + 1, count, m_remotes[i].name.c_str()));
}

IdleResult CRemoteStatusWnd::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    // A line that does not show does not slide: its steps would only wake the loop.
    if (result == IdleResult::kWindowGone || !OnScreen(this)) return result;
    if (platform::TicksSince(m_rebuildTick) > kRebuildInterval) {
        RebuildLines();
        m_rebuildTick = platform::GetTickCount();
    }
    if (m_scrolling) {
        const uint32_t elapsed = platform::TicksSince(m_stepTick);
        MarkStep(elapsed);
        if (elapsed > kScrollTime) {
            m_scrolling = false;
            m_stepTick = platform::GetTickCount();
            m_shownText = NextLine();
        }
    } else if (platform::TicksSince(m_stepTick) > kLineHold) {
        StartNextLine();
    }
    platform::WakeAt(m_stepTick + NextDue(), "remote status line stepped");
    return result;
}

void CRemoteStatusWnd::StartNextLine() {
    m_lastOffset = 0;
    m_scrolling = true;
    m_stepTick = platform::GetTickCount();
    if (++m_lineIndex >= m_lines.size()) m_lineIndex = 0;
    if (NextLine() == m_shownText) m_scrolling = false;
}

int CRemoteStatusWnd::OffsetAt(uint32_t elapsed) {
    const uint64_t height = static_cast<uint64_t>(std::max(GetHeight(), 0));
    return static_cast<int>(std::min(uint64_t{elapsed} * height / kScrollTime, height));
}

uint32_t CRemoteStatusWnd::NextDue() {
    if (!m_scrolling) return kLineHold + 1;
    const int height = GetHeight();
    if (m_lastOffset >= height) return kScrollTime + 1;
    // The first millisecond at which OffsetAt passes the offset drawn last, a pace after now at the soonest.
    const uint64_t nextOffset = static_cast<uint64_t>(m_lastOffset) + 1;
    const uint64_t moved =
        (nextOffset * kScrollTime + static_cast<uint64_t>(height) - 1) / static_cast<uint64_t>(height);
    const uint64_t paced = uint64_t{platform::TicksSince(m_stepTick)} + kStepPace;
    return static_cast<uint32_t>(std::min<uint64_t>(std::max(moved, paced), kScrollTime + 1));
}

void CRemoteStatusWnd::MarkStep(uint32_t elapsed) {
    const int offset = OffsetAt(elapsed);
    if (offset == m_lastOffset) return;
    m_lastOffset = offset;
    Redraw();
}

std::string CRemoteStatusWnd::NextLine() const {
    return m_lineIndex < m_lines.size() ? m_lines[m_lineIndex] : std::string();
}

void CRemoteStatusWnd::DrawLines(CZVDC* dc, int offset, const std::string& upper, const std::string& lower) {
    const int height = GetHeight();
    CDibDC step(GetWidth(), height, 0, 0, true);
    dc->CaptureTo(&step, 0, 0);
    step.SetFont(GetFontSize(), 0, 0);
    step.SetColor(GetTextColor());
    const int format = GetTextFormat() | kTextVCentre;
    // The old line slides out over the top edge as the new one slides in from below: the
    // window's edges cut both on purpose until the slide ends.
    const CCutOnPurpose sliding(CCutText::Purpose::kPartlyScrolledIntoView);
    step.DrawText(CZVString(upper.c_str()), CZVRect(0, -offset, GetWidth(), height), format);
    step.DrawText(CZVString(lower.c_str()), CZVRect(0, height - offset, GetWidth(), height), format);
    dc->BitBltAll(&step, 0, 0);
}

// The line is drawn over what the paint put beneath the window, as far as its slide has gone:
// halfway through it, or the line shown.
void CRemoteStatusWnd::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    if (GetWidth() <= 0 || GetHeight() <= 0) return;
    if (m_scrolling)
        DrawLines(dc, m_lastOffset, m_shownText, NextLine());
    else
        DrawLines(dc, 0, m_shownText, std::string());
}
