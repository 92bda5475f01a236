/*
 * Runs a keypad that both follows and sets the channel of a TV source. A timer sends the channel
 * query, and OnMessage stores and shows the answer unless an entry is on. Digit keys reach
 * OnCommand, which builds the number and sends it with the last digit, while OnIdle drops an entry
 * left too long. All of them share m_entry: 0 means no entry, any other value is one more than the
 * digits typed.
 */
#include "vistrel/media/tv/tvchannel.h"

#include <algorithm>
#include <string>

#include "core/formatted.h"
#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "gfx/colour.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/mainwnd.h"

namespace {

constexpr double kKeyShade = 0.9;
constexpr int kDisplayBevelType = 2;
constexpr const char* kWidestCaption = "CHANNEL 9999";
constexpr int kMaxKeyGap = 5;
constexpr int kEntryPlaces = 4;

}  // namespace

CZVString FormatChannelDisplay(int channel, int entry) {
    std::string shown = Formatted("Channel %3d", channel);
    // Entry 2 adds 4 - 2 = 2 underscores, so channel 7 reads "Channel   7__". The range test also
    // keeps the count from going negative, which the cast to size_t would turn into a huge length.
    if (entry >= 1 && entry <= kEntryPlaces - 1) shown.append(static_cast<size_t>(kEntryPlaces - entry), '_');
    return CZVString(shown.c_str());
}

CTvChannelCtl::CTvChannelCtl(CZVWindow* parent, CZVServer& server, int source, int digits, int radius, int bevel,
                             COLORREF faceColour, CZVRect rect, int type, int fontSize)
    : CRRegion(parent, rect, kClassGroupPanel),
      CSocketSink(server),
      m_source(source),
      m_digits(std::clamp(digits, kMinDigits, kMaxDigits)),
      m_type(type) {
    if (radius == 0 || bevel == 0) radius = bevel = kDefaultShape;
    SetShape(radius, bevel, 0);
    if (fontSize > 0) SetFontSize(fontSize);
    if (parent) SetBackColor(parent->GetFaceColor());
    SetFaceColor(faceColour ? faceColour : parent ? parent->GetFaceColor() : GetFaceColor());
    CZVRect area;
    GetContentRectWide(&area);
    const int band = m_height / 5;
    // The face colour and font size have to be set by now, because the keypad and the display both
    // derive theirs from them.
    PlaceKeypad(CZVRect(area.x, area.y + band, area.w, area.h - band));
    BuildDisplay(CZVRect(area.x, area.y, area.w, band));
    // Registered only once the display exists, since OnMessage writes to it, and before the first
    // request, so that its answer finds the sink.
    server.RegisterSink(this);
    RequestChannel();
    SetTimer(kPollInterval);
}

CTvChannelCtl::~CTvChannelCtl() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CTvChannelCtl::PlaceKeypad(CZVRect area) {
    const int gap = std::clamp(m_width / 100, 1, kMaxKeyGap);
    CSetServer* style = CSetServer::Get();
    const COLORREF saved = style ? style->GetStyleColor(kClassLargeButton, 0) : 0;
    // The style colour of large buttons is changed just while the keys are built, so that they
    // take a shade of this control's face. It is put back afterwards, or large buttons made later
    // elsewhere would take it too.
    if (style) style->SetStyleColor(kClassLargeButton, 0, ScaleColor(kKeyShade, GetFaceColor()));
    CZV3DButton* keys[12];
    BuildKeypad(this, area, gap, GetFontSize(), "", 0, keys, false, kClassLargeButton);
    if (style) style->SetStyleColor(kClassLargeButton, 0, saved);
}

void CTvChannelCtl::BuildDisplay(CZVRect band) {
    m_display = &AddChild<CZVLabel>(band, "", GetStyleClass());
    m_display->SetTextColor(0);
    m_display->SetBevelType(kDisplayBevelType);
    m_display->SetTextFormat(kTextCentred);
    CZVRect inside;
    m_display->GetClientRect(&inside);
    CCaptionFitter fitter(m_display);
    // The size is fitted once to a wide sample instead of the current text, so it stays the same
    // as channels and underscores change.
    fitter.AddCaption(kWidestCaption, inside);
    m_display->SetFontSize(fitter.FindFontSize(inside.w, inside.h, 2 * GetFontSize()));
}

void CTvChannelCtl::RequestChannel() {
    CZVServer* server = GetServer();
    // Covered, the control asks the gateway nothing.
    if (!server || IsTreeCovered()) return;
    CZVMSG request(GetId(), ZVM_TV_GETCHANNELQ);
    request.WriteInt(m_source);
    server->Send(&request);
}

void CTvChannelCtl::ShowChannel(int channel) { m_display->SetText(FormatChannelDisplay(channel, m_entry), true); }

int CTvChannelCtl::OnCommand(int id) {
    if (id < kFirstDigit || id > kLastDigit) return 1;
    if (m_entry == 0) {
        m_display->SetTextColor(kEntryColor);
        m_number = 0;
        m_entry = 1;
    }
    // With m_digits 2, the keys 4 and 2 take m_number from 0 to 4 to 42 and m_entry from 1 to 2 to
    // 3, which reaches m_digits + 1 and sends 42.
    m_number = m_number * 10 + (id - kFirstDigit);
    ++m_entry;
    m_lastDigitTick = platform::GetTickCount();
    if (m_entry >= m_digits + 1) {
        m_entry = 0;
        CZVServer* server = GetServer();
        if (server) {
            CZVMSG command(GetId(), ZVM_TV_CHANNELCOMMAND);
            command.WriteInt(m_source);
            command.WriteInt(m_type == kNumberedType ? 1 : 0);
            command.WriteInt(m_number);
            server->Send(&command);
        }
        m_display->SetTextColor(0);
    }
    // After the last digit m_entry is already 0, so the typed number shows without underscores
    // until the gateway's next answer replaces it.
    ShowChannel(m_number);
    return 1;
}

IdleResult CTvChannelCtl::OnIdle(bool busy) {
    if (m_entry != 0 && platform::TicksSince(m_lastDigitTick) > kEntryTimeout) DropEntry();
    return CRRegion::OnIdle(busy);
}

void CTvChannelCtl::DropEntry() {
    // Cleared first, because ShowChannel formats with m_entry and OnMessage ignores answers while
    // it is set. Answers ignored during the entry leave m_channel possibly out of date, hence the
    // new request at the end.
    m_entry = 0;
    m_display->SetTextColor(0);
    if (m_channel >= 0)
        ShowChannel(m_channel);
    else
        m_display->SetText("", true);
    RequestChannel();
}

void CTvChannelCtl::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_TV_GETCHANNELA || m_entry != 0) return;
    message->ResetPosition();
    int32_t unused = 0, channel = 0;
    if (!CMsgReader(*message).Int(unused).Int(channel)) return;
    m_channel = channel;
    ShowChannel(channel);
}

// ---- the factory

std::unique_ptr<CZVWindow> MakeTvChannel(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    auto control =
        std::make_unique<CTvChannelCtl>(args.parent, *server, args.desc.GetId(), args.desc.Attribute(kAttrParameter),
                                        args.desc.Attribute(kAttrCornerRadius), args.desc.Attribute(kAttrBevel),
                                        args.faceColor, args.rect, args.desc.GetType(), args.fontSize);
    return control;
}
