/*
 * Runs one light switch. The constructor builds the face for the type, and the commands of its
 * buttons, bar or slider meet in HandleCommand, which sends a value code or moves the shown level.
 * Reports from the gateway arrive in OnMessage, which stores the value and redraws through
 * ShowValue. m_value is what the face shows and can run ahead of the gateway while an arrow
 * repeats; m_reportedValue is the gateway's last word, to which OnIdle returns when a sent value
 * stays unreported. OnIdle also sends slider moves that were held back until the slider rested.
 */
#include "vistrel/home/lighting/lightswitch.h"

#include <algorithm>
#include <utility>

#include "core/messages/lightingmessages.h"
#include "gfx/icon.h"
#include "platform/clock.h"
#include "vistrel/home/lighting/lightingreaders.h"
#include "widgets/buttons/arrowbutton.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/gauges/slider.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kSegmentGap = 2;
constexpr int kMaxArrowSize = 60;
constexpr int kUprightParameter = 2;
constexpr int kNoPresetsParameter = 255;
constexpr int kLevelRepeatInterval = 50;
constexpr double kTintShare = 0.15;
constexpr COLORREF kRaiseTint = 0x0000FF;  // red
constexpr COLORREF kLowerTint = 0xFF0000;  // blue
// Arrow directions: the rounded end at the top, bottom, left or right.
enum : int { kEndTop = 0, kEndBottom = 1, kEndLeft = 2, kEndRight = 3 };

bool IsPresetType(int type) { return type == 142 || type == 177; }

}  // namespace

// On and the presets count as full, so 0 and 105 both give 100, while 200 gives 50. Off and codes
// outside these ranges, such as raise (135), give 0.
int SwitchLevel(int32_t value) {
    if (value == kSwitchOn || (value >= kSwitchFirstPreset && value <= kSwitchLastPreset)) return 100;
    if (value >= kSwitchLevelBase && value <= kSwitchLevelTop) return value - kSwitchLevelBase;
    return 0;
}

// With 5 segments, 101 gives {0, 0, 1, 0, 1}: its preset and the on segment. 103 would fall on
// index 4, the on segment itself, so only that is set. Raise, lower and stop set none. A count of
// zero or less returns an empty vector.
std::vector<int> SwitchSegments(int32_t value, int count) {
    std::vector<int> set(static_cast<size_t>(std::max(count, 0)), 0);
    if (count <= 0) return set;
    const size_t last = set.size() - 1;
    if (value == kSwitchOff) {
        set[0] = 1;
    } else if (value == kSwitchOn || (value >= kSwitchLevelBase && value <= kSwitchLevelTop)) {
        set[last] = 1;
    } else if (value >= kSwitchFirstPreset && value <= kSwitchLastPreset) {
        const size_t preset = static_cast<size_t>(value - kSwitchFirstPreset) + 1;
        if (preset < last) set[preset] = 1;
        set[last] = 1;
    }
    return set;
}

int SwitchSegmentCount(int type, int parameter) {
    if (!IsPresetType(type)) return 2;
    // 255 is tested before the clamp, which would otherwise turn it into 32 presets. A parameter
    // of 3 gives 5 segments, 255 gives 2 and 40 gives 34.
    const int presets = parameter == kNoPresetsParameter ? 0 : std::clamp(parameter, 0, CLightSwitchCtl::kMaxPresets);
    return presets + 2;
}

CLightSwitchCtl::CLightSwitchCtl(CZVWindow* parent, CZVRect rect, CZVServer& server, int type, int switchId,
                                 int parameter, const CZVString& text, int surfaceFlag)
    : CZVWindow(parent, rect, kClassLargeButton),
      CSocketSink(server),
      m_type(type),
      m_switchId(switchId),
      m_parameter(parameter),
      m_surfaceFlag(surfaceFlag),
      m_sent(server, [this] { AskValue(); }),
      m_lastChange(platform::GetTickCount()) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // Colour and caption must be in place before BuildFace, which passes both on to the buttons it
    // makes.
    CZVWindow::SetText(text, false);
    m_dimColour = GetDimColour(GetFaceColor());
    // Registered as a sink before anything is asked, so that the answer can reach OnMessage.
    server.RegisterSink(this);
    Register();
    AskValue();
    BuildFace();
    // m_value starts at 0, the code for on, so the face shows on until a report arrives.
    ShowValue();
}

CLightSwitchCtl::~CLightSwitchCtl() {
    if (CZVServer* server = GetServer()) {
        CZVMSG bye(GetId(), ZVM_LIGHTS_UNREGISTERSWITCH);
        bye.WriteInt(GetId());
        server->Send(&bye);
        // The sink must be taken out before the object is gone, or the server would keep a pointer
        // to a dead switch.
        server->UnregisterSink(this);
    }
}

void CLightSwitchCtl::Register() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG hello(GetId(), ZVM_LIGHTS_REGISTERSWITCH);
    hello.WriteInt(m_switchId);
    hello.WriteInt(GetId());
    server->Send(&hello);
}

void CLightSwitchCtl::AskValue() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_LIGHTS_GETSWITCHQ);
    ask.WriteInt(m_switchId);
    server->Send(&ask);
}

// Leaves m_value alone: the face follows when the gateway reports. m_sent starts waiting for that
// report; without a server nothing is sent and no wait begins.
void CLightSwitchCtl::SendValue(int32_t value) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG set(GetId(), ZVM_LIGHTS_SETSWITCH);
    set.WriteInt(m_switchId);
    set.WriteInt(value);
    server->Send(&set);
    m_sent.Start();
}

// ---- face

template <class T, class... Args>
T& CLightSwitchCtl::AddDressed(Args&&... args) {
    T& button = AddChild<T>(std::forward<Args>(args)...);
    button.SetFaceColor(m_dimColour);
    // The surface style needs both skins switched on and the lowest bit of the surface flag.
    if (CSetServer::CurrentSkinsOn() && (m_surfaceFlag & 1)) button.SetStyleBit(k3DBaseSurface, true);
    return button;
}

void CLightSwitchCtl::BuildSegments(CZVRect area, int count) {
    for (int i = 0; i < count; ++i) {
        const CZVRect cell = area.Column(i, count, kSegmentGap);
        // The command of a preset is its value code, so HandleCommand can send it unchanged. Five
        // segments get the ids 1, 100, 101, 102 and 0; the two ends override the computed number.
        int command = kSwitchFirstPreset + i - 1;
        if (i == 0) command = kOffId;
        if (i == count - 1) command = kOnId;
        auto* segment = &AddDressed<CZVCheckButton>(cell, command, kClassLargeButton);
        if (i == 0) {
            if (m_type == 177)
                segment->SetIconKind(kStockDown, nullptr);
            else
                segment->SetIconName("MAIN\\LIGHT_OFF", kIconKeepLayout);
        } else if (i == count - 1) {
            segment->SetDoubleClickId(kOnDoubleTapId);
            if (m_type == 177)
                segment->SetIconKind(kStockUp, nullptr);
            else
                segment->SetIconName("MAIN\\LIGHT_ON", kIconKeepLayout);
        } else if (count == 3) {
            // A lone preset carries the switch's own caption; several are lettered instead, from A
            // at index 1.
            segment->CZVWindow::SetText(GetText(), false);
        } else {
            CZVString letter;
            letter.Format("%c", 64 + i);
            segment->CZVWindow::SetText(letter, false);
        }
        m_segments.push_back(segment);
    }
}

// Places an arrow at each end of rest, then narrows rest to the space between them, so the arrow
// rectangles must be computed first. A 200 by 40 area lying flat gives arrows of min(80, 60, 66) =
// 60 and leaves a middle 76 wide, starting at 62.
void CLightSwitchCtl::BuildArrows(CZVRect* rest, bool repeat, int raiseIcon, int lowerIcon) {
    const int upright = m_parameter == kUprightParameter;
    const int s = upright ? std::min({2 * rest->w, kMaxArrowSize, rest->h / 3})
                          : std::min({2 * rest->h, kMaxArrowSize, rest->w / 3});
    CZVRect lower, raise;
    if (upright) {
        raise = CZVRect(rest->x, rest->y, rest->w, s);
        lower = CZVRect(rest->x, rest->y + rest->h - s, rest->w, s);
        *rest = CZVRect(rest->x, rest->y + s + kSegmentGap, rest->w, rest->h - 2 * (s + kSegmentGap));
    } else {
        lower = CZVRect(rest->x, rest->y, s, rest->h);
        raise = CZVRect(rest->x + rest->w - s, rest->y, s, rest->h);
        *rest = CZVRect(rest->x + s + kSegmentGap, rest->y, rest->w - 2 * (s + kSegmentGap), rest->h);
    }
    const struct {
        CZVRect rect;
        int end, icon, repeatId, pressId;
    } arrows[] = {
        {raise, upright ? kEndTop : kEndRight, raiseIcon, kRaiseRepeatId, kRaiseId},
        {lower, upright ? kEndBottom : kEndLeft, lowerIcon, kLowerRepeatId, kLowerId},
    };
    for (const auto& a : arrows) {
        auto* arrow = &AddDressed<CArrowButton>(a.rect, a.end, repeat ? a.repeatId : kNoCommand, kClassLargeButton);
        arrow->SetIconKind(a.icon, nullptr);
        // A repeating arrow only moves the shown level and has one value sent at the end, through
        // kArrowDoneId. The other kind sends raise or lower on the press and reports its release
        // through kArrowReleaseId.
        if (repeat) {
            arrow->SetAutoRepeat(1);
            arrow->SetRepeatTiming(50, 20, 200, 500);
            arrow->SetPressIds(kNoCommand, kArrowDoneId);
        } else {
            arrow->SetPressIds(a.pressId, kArrowReleaseId);
        }
    }
}

void CLightSwitchCtl::BuildFace() {
    CZVRect area;
    GetClientRect(&area);
    auto addLevelBar = [this](CZVRect rect) {
        m_level = &AddChild<CZVLevelBar>(rect, 0, 0);
        m_level->SetFillColor(m_dimColour);
    };
    auto captionToggle = [this](auto& button) {
        button.CZVWindow::SetText(GetText(), false);
        return &button;
    };
    switch (m_type) {
    case 140:
    case 142:
    case 177: BuildSegments(area, SwitchSegmentCount(m_type, m_parameter)); break;
    case 141: {
        const int upright = m_parameter == kUprightParameter;
        const int s = upright ? std::min({2 * area.w, kMaxArrowSize, area.h / 3})
                              : std::min({2 * area.h, kMaxArrowSize, area.w / 3});
        CZVRect middle = upright ? CZVRect(area.x, area.y + s + kSegmentGap, area.w, area.h - 2 * (s + kSegmentGap))
                                 : CZVRect(area.x + s + kSegmentGap, area.y, area.w - 2 * (s + kSegmentGap), area.h);
        // The columns laid out here are only provisional, as both segments get new rectangles
        // below. Index 0 is off, so it goes to the bottom or the left.
        BuildSegments(area, 2);
        // The two segments stand at the ends; the level control between them.
        if (upright) {
            m_segments[0]->SetRect(CZVRect(area.x, area.y + area.h - s, area.w, s));
            m_segments[1]->SetRect(CZVRect(area.x, area.y, area.w, s));
        } else {
            m_segments[0]->SetRect(CZVRect(area.x, area.y, s, area.h));
            m_segments[1]->SetRect(CZVRect(area.x + area.w - s, area.y, s, area.h));
        }
        if (m_parameter == 0) {
            addLevelBar(middle);
            // The bar uses the same ids as the repeating arrows, so HandleCommand treats both
            // alike.
            m_level->SetCommandIds(kRaiseRepeatId, kLowerRepeatId, kArrowDoneId, kLevelRepeatInterval);
        } else {
            m_level = &AddChild<CZVSlider>(middle, kSliderId, 0, 100, -1, -1, upright ? CZVSlider::kVertical : 0);
        }
        break;
    }
    case 143:
    case 144: {
        CZVRect rest = area;
        // Only type 143 repeats; type 144 sends raise, lower and stop.
        BuildArrows(&rest, m_type == 143, kStockPlus, kStockMinus);
        const int half = rest.h / 2;
        m_toggle = captionToggle(AddDressed<CZVCheckButton>(CZVRect(rest.x, rest.y, rest.w, half - kSegmentGap),
                                                            kToggleId, kClassLargeButton));
        addLevelBar(CZVRect(rest.x, rest.y + half, rest.w, rest.h - half));
        break;
    }
    case 145: m_toggle = captionToggle(AddDressed<CZVCheckButton>(area, kToggleId, kClassLargeButton)); break;
    case 178: {
        CZVRect rest = area;
        BuildArrows(&rest, false, kStockUp, kStockDown);
        // This is no check button, so m_toggle stays null and ShowValue has no state to set on it.
        captionToggle(AddDressed<CZV3DButton>(rest, kToggleId, kClassLargeButton));
        break;
    }
    default: break;
    }
}

void CLightSwitchCtl::ShowValue() {
    const std::vector<int> set = SwitchSegments(m_value, GetSegmentCount());
    // Only segments whose state differs are touched. The set has one entry per segment because it
    // is made from the segment count itself.
    for (size_t i = 0; i < m_segments.size(); ++i)
        if (m_segments[i]->GetCheck() != set[i]) m_segments[i]->SetCheck(set[i], true);
    if (m_level) m_level->SetLevel(SwitchLevel(m_value), true);
    if (m_toggle) m_toggle->SetCheck(m_value != kSwitchOff, true);
}

// A tint of 0 means none and brings back the plain dim colour, so black cannot be used as a tint.
void CLightSwitchCtl::TintLevel(COLORREF tint) {
    if (!m_level) return;
    m_level->SetFillColor(tint ? MixColors(m_dimColour, tint, kTintShare) : m_dimColour);
    m_level->Redraw();
}

// ---- commands

int CLightSwitchCtl::OnChildCommand(int id, int count) { return HandleCommand(id, count); }

int CLightSwitchCtl::OnCommand(int id) { return HandleCommand(id, 1) ? 1 : CZVWindow::OnCommand(id); }

int CLightSwitchCtl::HandleCommand(int id, int count) {
    // The level comes from the bar or slider where there is one, since that holds what the user
    // has just set; m_value may be older.
    const int level = m_level ? m_level->GetLevel() : SwitchLevel(m_value);
    switch (id) {
    case kOffId: SendValue(kSwitchOff); return 1;
    // From off this sends plain on; in any other state it asks for full level, 250.
    case kOnId: SendValue(m_value == kSwitchOff ? kSwitchOn : kSwitchLevelTop); return 1;
    case kOnDoubleTapId: SendValue(kSwitchLevelTop); return 1;
    case kLowerRepeatId:
    case kRaiseRepeatId: {
        // count is the number of steps to move. Level 98 raised by 5 stops at 100, and level 3
        // lowered by 5 ends as code 150, level 0. Nothing is sent here; ShowValue moves the bar,
        // from which the next repeat reads its level.
        const int moved = std::min(100, id == kRaiseRepeatId ? level + count : level - count);
        m_value = moved < 0 ? kSwitchLevelBase : moved + kSwitchLevelBase;
        ShowValue();
        return 1;
    }
    case kArrowDoneId: SendValue(level + kSwitchLevelBase); return 1;
    case kRaiseId:
    case kLowerId:
        SendValue(id == kRaiseId ? kSwitchRaise : kSwitchLower);
        TintLevel(id == kRaiseId ? kRaiseTint : kLowerTint);
        return 1;
    case kArrowReleaseId:
        // Type 178 keeps moving after the release; its middle button sends the stop.
        if (m_type != 178) SendValue(kSwitchStop);
        TintLevel(0);
        ShowValue();
        return 1;
    case kToggleId:
        if (m_type == 178)
            SendValue(kSwitchStop);
        else if (m_toggle)
            SendValue(m_toggle->GetCheck() ? kSwitchOn : kSwitchOff);
        else
            SendValue(m_value == kSwitchOff ? kSwitchOn : kSwitchOff);
        return 1;
    case kSliderId:
        if (m_options & kSendAtOnce) {
            // This range marks a level sent during the move: level 40 goes out as 291, where the
            // delayed path sends 190.
            SendValue(level + kSwitchLevelNowBase);
        } else {
            m_dirty = true;
            // Each move restarts the delay, so a drag ends in one value from OnIdle and not one
            // per step.
            m_lastChange = platform::GetTickCount();
        }
        return 1;
    default:
        if (id >= kSwitchFirstPreset && id <= kSwitchLastPreset) {
            SendValue(id);
            return 1;
        }
        return 0;
    }
}

IdleResult CLightSwitchCtl::OnIdle(bool busy) {
    if (m_dirty && m_level && platform::GetTickCount() - m_lastChange > kSliderDelay) {
        m_dirty = false;
        SendValue(m_level->GetLevel() + kSwitchLevelBase);
    }
    // A value the gateway left unreported goes back to its last word.
    if (!m_dirty && m_sent.TakeExpired()) {
        // While a slider move is pending, TakeExpired is not called, so the slider does not jump
        // back under the user's hand. The tint goes too, as a raise or lower may be what went
        // unreported.
        m_value = m_reportedValue;
        TintLevel(0);
        ShowValue();
    }
    return CZVWindow::OnIdle(busy);
}

// ---- gateway

void CLightSwitchCtl::OnMessage(CZVMSG* message) {
    if (!message) return;
    int32_t first = 0, second = 0;
    switch (message->GetId()) {
    case ZVM_LIGHTS_GETSWITCHA:
    case ZVM_LIGHTS_SWITCHCHANGED:
        // The id check drops reports about other switches.
        if (ReadTwoValues(*message, &first, &second) && first == m_switchId) {
            m_value = second;
            m_reportedValue = second;
            // Any report for this switch ends the wait, even when its value differs from the one
            // sent.
            m_sent.Confirm();
            ShowValue();
        }
        break;
    case ZVM_LIGHTS_SWITCHVALUE:
        message->ResetPosition();
        // An unreadable payload keeps the former options. HandleCommand tests them for kSendAtOnce
        // when the slider moves.
        if (message->ReadInt(first)) m_options = first;
        break;
    default: break;
    }
}

void CLightSwitchCtl::OnConnect(bool connected) {
    // The registration is sent again on each connect; a lost connection needs no action here.
    if (connected) Register();
}
