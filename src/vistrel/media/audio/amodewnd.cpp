/*
 * Shows the modes of one audio group as a grid of check buttons and keeps the set button in step
 * with the gateway. The constructor asks for the mode names and then for the current mode;
 * OnMessage builds the buttons from the first answer and sets one from the second, or from a later
 * change notice. A press sets its button at once, sends the index and starts the wait in m_sent. A
 * control value that arrives ends the wait, and if it runs out, OnIdle goes back to m_lastWord.
 */
#include "vistrel/media/audio/amodewnd.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "platform/report.h"
#include "vistrel/media/audio/audioreaders.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kMaxShape = 1000;  // width x 100 / height of a button
constexpr int kMinGap = 2;
constexpr int kMaxGap = 10;
constexpr double kSetBrighter = 1.25;

}  // namespace

// The ratio is the window's width in hundredths of its height, so a button in c columns and r rows
// has the shape ratio * r / c. Six buttons in 800 x 200 give 400: one column would make 2400, two
// columns of three rows make 600, so the answer is {2, 3}. No buttons give zero columns, which
// BuildButtons tests for.
CModeGrid ModeGridOf(int n, int width, int height) {
    if (n < 1) return {};
    const int64_t ratio = int64_t{width} * 100 / std::max(height, 1);
    if (n * ratio <= kMaxShape) return {1, n};
    for (int c = 2; c < n; ++c) {
        // Rounded up so that the last buttons get a cell too: five buttons in two columns need
        // three rows.
        const int r = (n + c - 1) / c;
        if (ratio * r / c <= kMaxShape) return {c, r};
    }
    return {n, 1};
}

CAModeWnd::CAModeWnd(CZVWindow* parent, CZVRect rect, CZVServer& server, int group, const CZVString& text, int fontSize,
                     COLORREF textColour, COLORREF faceColour, int objectId)
    : CZVWindow(parent, rect, kClassLargeButton),
      CSocketSink(server),
      m_objectId(objectId),
      m_group(group),
      m_textColour(textColour),
      m_fontSize(fontSize),
      m_givenFace(faceColour != 0),
      m_sent(server, [this] { AskMode(); }) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // Comes after the parent's colours so that a given face wins; 0 stands for no face given.
    if (faceColour) SetFaceColor(faceColour);
    CZVWindow::SetText(text, false);
    // Registered before the questions go out, so that the answers find a sink. The names are asked
    // for first because SelectMode can set only buttons that are already built.
    server.RegisterSink(this);
    CZVMSG modes(GetId(), ZVM_AUDIO_GETMODESQ);
    modes.WriteInt(m_objectId);
    modes.WriteInt(m_group);
    server.Send(&modes);
    AskMode();
}

void CAModeWnd::AskMode() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG control(GetId(), ZVM_AUDIO_GETCONTROLQ);
    control.WriteInt(m_objectId);
    server->Send(&control);
}

CAModeWnd::~CAModeWnd() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CAModeWnd::BuildButtons(const std::vector<std::string>& names) {
    // At most 101 buttons, so that each id stays within the range OnChildCommand accepts.
    const int n = static_cast<int>(std::min<size_t>(names.size(), kLastCommand - kFirstCommand + 1));
    CZVRect area;
    GetClientRect(&area);
    const CModeGrid grid = ModeGridOf(n, m_width, m_height);
    // Also keeps the divisions by columns and rows below from dividing by zero.
    if (grid.columns < 1) return;
    const int columnGap = std::clamp(area.w / grid.columns / 10, kMinGap, kMaxGap);
    const int rowGap = std::clamp(area.h / grid.rows / 10, kMinGap, kMaxGap);
    const COLORREF face = GetDimColour(GetFaceColor());
    CTextMeasure measure;
    for (int k = 0; k < n; ++k) {
        // Fills column by column: with three rows, button 4 lands in column 1, row 1.
        const CZVRect cell = area.Column(k / grid.rows, grid.columns, columnGap).Row(k % grid.rows, grid.rows, rowGap);
        auto& button = AddChild<CZVCheckButton>(cell, kFirstCommand + k, kClassMediumButton);
        // The first button lends its look to the later ones and so has to outlive them.
        if (!m_buttons.empty()) button.SetLookSource(m_buttons.front());
        button.SetFaceColor(face);
        if (m_textColour) button.SetTextColor(m_textColour);
        if (m_fontSize) button.SetFontSize(m_fontSize);
        if (m_givenFace) button.SetCheckedColor(ScaleColor(kSetBrighter, face));
        measure.SetFont(button.GetFontSize(), 0, 1);
        int lines = kMaxCaptionLines;
        button.SetText(measure.WrapTextCopy(names[static_cast<size_t>(k)].c_str(), cell.w, 8, &lines), false);
        m_buttons.push_back(&button);
    }
}

void CAModeWnd::SelectMode(int index, bool redraw) {
    for (size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetCheck(static_cast<int>(i) == index, redraw);
}

void CAModeWnd::OnMessage(CZVMSG* message) {
    if (!message) return;
    switch (message->GetId()) {
    case ZVM_AUDIO_GETMODESA: {
        std::vector<std::string> names;
        // Names for another object or group, or an empty list, leave the present buttons as they
        // are.
        if (!ReadModeNames(*message, m_objectId, m_group, &names) || names.empty()) return;
        if (!m_buttons.empty()) {
            // A second list replaces the first rather than piling buttons on it.
            ReportAssert("amode", 115, AssertReach::kGateway);
            // The first button lends its faces to the others: it goes last.
            for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it) DestroyChild(*it);
            m_buttons.clear();
        }
        BuildButtons(names);
        if (IsShown()) Redraw();
        break;
    }
    case ZVM_AUDIO_GETCONTROLA:
    case ZVM_AUDIO_CONTROLCHANGED: {
        int32_t value = 0;
        if (!ReadControlValue(*message, m_objectId, ControlIndex(), &value)) break;
        // Whatever value the gateway gives wins, even if it differs from the mode just pressed; it
        // is kept as the one to go back to.
        m_lastWord = value;
        m_sent.Confirm();
        SelectMode(value, true);
        break;
    }
    default: break;
    }
}

int CAModeWnd::OnChildCommand(int id, int) {
    if (id < kFirstCommand || id > kLastCommand) return 1;
    CZVServer* server = GetServer();
    if (server) {
        CZVMSG set(GetId(), ZVM_AUDIO_SETCONTROL);
        set.WriteInt(m_objectId);
        set.WriteInt(ControlIndex());
        // The value sent is the button's index: id 1003 sends 3. m_lastWord stays as it is until
        // the gateway answers.
        set.WriteInt(id - kFirstCommand);
        server->Send(&set);
        m_sent.Start();
    }
    SelectMode(id - kFirstCommand, IsShown());
    return 1;
}

IdleResult CAModeWnd::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    // The window may no longer exist here, so no member may be touched.
    if (result == IdleResult::kWindowGone) return result;
    if (m_sent.TakeExpired()) SelectMode(m_lastWord, true);
    return result;
}
