#include "vistrel/media/radio/radionowplaying.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvmsg.h"
#include "gfx/zvdc.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourcepages.h"
#include "vistrel/media/musiclists/listenprogresslistener.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/lampmeter.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kGap = 2;
constexpr int kMeterGroups[CLampMeter::kGroups] = {2, 4, 8, 0};

constexpr struct {
    int minimum;  // bits a second
    RadioQuality quality;
} kQualities[] = {
    {128001, {7, "CD Quality"}}, {128000, {6, "CD Quality"}}, {96000, {5, "Near CD"}},
    {56000, {4, "FM Radio"}},    {24000, {3, "AM Radio"}},    {10000, {2, "Shortwave Radio"}},
};

// Wraps the label's text to its width (a long station name, a caption or value of two lines), its
// lines centred in the row as a single line is, so that a value stands beside its caption.
void WrapCentred(CZVLabel* label) {
    label->SetFlag(kFlagWrap, true);
    label->SetTextFormat(kTextLeftCentred);
}

}  // namespace

// One status of the radio as the gateway sends it.
struct CRadioNowPlayingPage::Status {
    std::string station, track, artist, levelCaption;
    int32_t streamBitRate = 0, incoming = 0, frequency = 0, level = 0, unused = 0;
    uint32_t fill = 0;

    bool Read(CZVMSG& message) {
        return static_cast<bool>(CMsgReader(message)
                                     .String(station)
                                     .String(track)
                                     .String(artist)
                                     .String(levelCaption)
                                     .Int(streamBitRate)
                                     .Int(incoming)
                                     .Int(frequency)
                                     .Int(level)
                                     .Color(fill)
                                     .Int(unused));
    }
};

RadioQuality QualityOfBitRate(int bitRate) {
    for (const auto& row : kQualities)
        if (bitRate >= row.minimum) return row.quality;
    return {1, "Telephone"};
}

int ReceptionLamps(int incoming, int streamBitRate) {
    if (streamBitRate < 1) return 0;
    const int64_t lamps = static_cast<int64_t>(incoming) * 8 / streamBitRate;
    return static_cast<int>(std::clamp<int64_t>(lamps, 0, CRadioNowPlayingPage::kMeterLamps));
}

CRadioNowPlayingPage::CRadioNowPlayingPage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass)
    : CAudioSourcePage(parent, owner, rect, styleClass) {
    SetOpaque(0);
    if (CWindowHost* host = GetHost()) host->SetLabelsSmooth();
    Build();
}

void CRadioNowPlayingPage::Build() {
    CZVRect area;
    GetClientRect(&area);
    const int height = area.h;
    area.Deflate(kGap, kGap);
    area.CutTop(height / 10, 0);
    const int m = height / 8;
    CZVRect band = area.CutBottom(2 * m, m);

    const int barInset = CSetServer::CurrentStyle(kClassMediumButton, kStyleMargin);
    CZVRect bar = band.Column(1, 2, kGap);
    bar.Deflate(0, barInset);
    m_levelBar = &AddChild<CZVLevelBar>(bar, 0, 0);
    m_levelBar->SetCornerRadius(CSetServer::CurrentStyle(kClassMediumButton, kStyleRadius));
    const CZVRect buttons = band.Column(0, 2, kGap);
    AddTransportButton(buttons.Column(0, 2, kGap), kPause, "TRANSPORT\\ICON32PAUSE", "Pause");
    AddTransportButton(buttons.Column(1, 2, kGap), kStop, "TRANSPORT\\ICON32STOP", "Stop");

    area.Deflate(kGap, 0);
    const CZVRect upper = area.CutTop((m + area.h) / 2, m);
    m_station = AddFieldLabels(upper.Row(0, 3, kGap), "Station", nullptr);
    WrapCentred(m_station);
    m_artist = AddFieldLabels(upper.Row(1, 3, kGap), "Artist", nullptr);
    m_track = AddFieldLabels(upper.Row(2, 3, kGap), "Track", nullptr);
    m_frequency = AddFieldLabels(area.Row(0, 3, kGap), "Frequency", nullptr);
    CZVRect meter;
    m_incoming = AddFieldLabels(area.Row(1, 3, kGap), "Incoming\nBitrate", &meter);
    m_reception = AddMeter(meter);
    m_quality = AddFieldLabels(area.Row(2, 3, kGap), "Quality", &meter);
    // The quality reads on two lines, the bit rate above its name.
    WrapCentred(m_quality);
    m_qualityMeter = AddMeter(meter);
}

void CRadioNowPlayingPage::AddTransportButton(CZVRect rect, int id, const char* icon, const char* caption) {
    CZV3DButton* button = AddIconButton(this, rect, id, GetStyleClass(), icon, kIconRightNarrow);
    button->SetStyleBit(k3DBaseSurface, true);
    button->SetText(caption, false);
}

CZVLabel* CRadioNowPlayingPage::AddFieldLabels(CZVRect row, const char* caption, CZVRect* meter) {
    const int fontSize = CSetServer::CurrentStyle(kClassTabRow, kStyleFontSize);
    CZVLabel* label = AddFieldLabel(row.CutLeft(m_width / 4, kGap), caption, fontSize);
    // A caption of two lines ("Incoming\nBitrate") shrinks where a row is too low for them.
    if (CountLines(caption) > 1) WrapCentred(label);
    if (meter) {
        *meter = row.Column(1, 2, kGap);
        meter->Deflate(0, meter->h / 8);
        row = row.Column(0, 2, kGap);
    }
    return AddFieldLabel(row, "", fontSize);
}

CZVLabel* CRadioNowPlayingPage::AddFieldLabel(CZVRect rect, const char* text, int fontSize) {
    CZVLabel* label = AddLabelClass(this, rect, text, fontSize, kClassPage);
    label->SetTextFormat(kTextLeftCentred);
    // The panel beneath shows through the page: a label redrawn alone, as a status comes in,
    // fills its ground with the panel's face, not with the page's.
    label->SetBackColor(label->GetColorBehind());
    return label;
}

CLampMeter* CRadioNowPlayingPage::AddMeter(CZVRect rect) {
    auto* meter = &AddChild<CLampMeter>(rect, kMeterGroups[0], kMeterGroups[1], kMeterGroups[2], kMeterGroups[3]);
    return meter;
}

void CRadioNowPlayingPage::OnPaint(CZVDC* dc) {
    RequestSourceStatus();
    CAudioSourcePage::OnPaint(dc);
}

int CRadioNowPlayingPage::OnCommand(int id) {
    if (id == kStop) GetGateway().Send(ZVM_AUDIO_SOURCECOMMAND, {GetZone(), kSourceStop, 0, 0});
    if (id == kPause) GetGateway().Send(ZVM_AUDIO_SOURCECOMMAND, {GetZone(), kSourcePause, 0, 0});
    return 1;
}

void CRadioNowPlayingPage::OnSourceMessage(CZVMSG* message, bool visible) {
    if (message->GetId() != ZVM_AUDIO_GETSOURCESTATUSA && message->GetId() != ZVM_AUDIO_SOURCESTATUSCHANGED) return;
    message->ResetPosition();
    int32_t kind = 0;
    Status status;
    // The feature bits of the kind word are the music source's; the low half names the radio.
    const bool radio = message->ReadInt(kind) && SourcePageType(kind) == kInternetRadioType;
    if (!radio || !status.Read(*message)) {
        message->ResetPosition();
        return;
    }
    // Covered or not, the page on the screen takes the whole status; what it may not paint while
    // covered it owes, and shows once uncovered.
    const bool shown = visible && IsShown();
    ShowStatus(status, shown);
    if (shown) ShowMeters(status, true);
    // The listener redraws the row its bar stands over, or owes it while the list may not paint.
    if (!shown) TellListener(status);
}

void CRadioNowPlayingPage::ShowStatus(const Status& status, bool redraw) {
    if (status.station != m_stationName) {
        m_station->SetText(status.station.c_str(), redraw);
        m_stationName = status.station;
    }
    m_artist->SetText(status.artist.c_str(), redraw);
    m_track->SetText(status.track.c_str(), redraw);
    CZVString text;
    text.Format("%d kbps", status.incoming / 1000);
    m_incoming->SetText(text, redraw);
    text.Format("%d Hz", status.frequency);
    m_frequency->SetText(text, redraw);
}

void CRadioNowPlayingPage::ShowMeters(const Status& status, bool redraw) {
    m_levelBar->SetText(status.levelCaption.c_str(), false);
    m_levelBar->SetFillColor(status.fill);
    m_levelBar->SetLevel(status.level, redraw);
    if (status.streamBitRate != m_streamBitRate) {
        const RadioQuality quality = QualityOfBitRate(status.streamBitRate);
        CZVString text;
        text.Format("%d kbps\n(%s)", status.streamBitRate / 1000, quality.text);
        m_quality->SetText(text, redraw);
        m_qualityMeter->SetValue(2 * quality.level, redraw);
        m_streamBitRate = status.streamBitRate;
    }
    m_reception->SetValue(ReceptionLamps(status.incoming, m_streamBitRate), redraw);
}

void CRadioNowPlayingPage::TellListener(const Status& status) {
    auto* zones = dynamic_cast<CAudioZonesPage*>(GetOwner());
    auto* listener = zones ? static_cast<CListenProgressListener*>(zones->GetSourceListener()) : nullptr;
    if (listener) listener->ShowListenProgress(status.level, status.levelCaption, status.fill);
}
