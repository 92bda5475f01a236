/*
 * Builds a tuner's controls and keeps them in step with the source's status messages. Buttons and
 * keypad send commands, and a status then brings the band, frequency, favourite and station name
 * that the display and buttons show. Holding a Tune button steps the frequency locally by timer
 * and sends it on release. A keypad entry collects digits in its own state and holds back status
 * messages for a while, so that they do not overwrite it. The favourites panel marks the favourite
 * last reported.
 */
#include "vistrel/media/tuner/tunerpage.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/media/tuner/stationfavorites.h"
#include "vistrel/media/tuner/tunerlist.h"
#include "vistrel/media/tuner/tunersend.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kMargin = 5;
constexpr int kTopPanelHeight = 76;
constexpr int kBelowTopPanel = 85;
constexpr int kDisplayBoxWidth = 212;
// The display box, the Add button and the two gaps: 212 + 5 + 120 + 5. Taking this off the area
// leaves the middle box its width and exactly 120 for the button.
constexpr int kArtistBoxLess = 342;
constexpr int kTopAddWidth = 120;
constexpr int kDisplayFont = 30;
constexpr int kLineFont = 24;
constexpr int kMaxLeftWidth = 400;
constexpr int kRightRoom = 225;
constexpr int kRowHeight = 60;
constexpr int kRowStep = 65;
constexpr int kRowAddWidth = 100;
constexpr int kDisplayFitStart = 40;
constexpr char kDisplaySample[] = "1030 KHZ AM ";
constexpr int kColumnWidth = 70;
constexpr int kColumnBottom = 30;
constexpr int kKeypadGap = 4;
constexpr int kKeyShrink = 2;
constexpr int kKeyFont = 40;
constexpr char kKeySound[] = "bleep10.wav";
constexpr int kEnterKeyMask = 1;
constexpr int kReducedRows = 4;
constexpr int kReducedShrink = 10;
constexpr int kFavoritesFont = 16;
constexpr int kFavoritesRow = 34;
constexpr int kFavoritesButton = 60;

}  // namespace

CTunerPage::CTunerPage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass, CZVServer& server,
                       int kindWord)
    : CAudioSourcePage(parent, owner, rect, styleClass),
      m_variant(kindWord),
      m_reduced((kindWord & kTunerReduced) != 0),
      m_compactFavorites((kindWord & kTunerCompactFavorites) != 0),
      m_server(server) {
    const int w = GetWidth();
    const int h = GetHeight();
    const bool artistTrack = m_variant.IsArtistTrack();
    if (artistTrack) BuildTopPanel(w);
    // The favourites get at least 225 beside the full controls: a width of 600 gives 375 here,
    // while 800 stops at 400. A reduced page gives its controls a third.
    const int left = m_reduced ? w / 3 : std::min(kMaxLeftWidth, w - kRightRoom);
    const int top = artistTrack ? kBelowTopPanel : kMargin;
    auto& panel = AddChild<CRRegion>(CZVRect(kMargin, top, left - 9, h - top - 4), kClassPanel);
    TextureByStyle(&panel);
    CZVRect content;
    panel.GetContentRect(&content);
    if (m_reduced) {
        BuildReducedControls(&panel, content);
    } else {
        CZVRect rest = content;
        if (!artistTrack) BuildDisplayRow(&panel, rest.CutTop(kRowStep, kRowStep - kRowHeight));
        // Cut off before the keypad is laid out, so the keys keep clear of the Tune and Seek
        // buttons. Only its x and width are used later.
        const CZVRect column = rest.CutRight(kColumnWidth, 0);
        CZVRect bandRow = rest.CutTop(kRowHeight + kKeypadGap, kKeypadGap);
        m_fm = AddCheckButton(&panel, bandRow.CutLeft(bandRow.w / 2, kMargin), kFmId, kClassMediumButton, "FM");
        m_am = AddCheckButton(&panel, bandRow.CutLeft(bandRow.w, kMargin), kAmId, kClassMediumButton, "AM");
        CZV3DButton* keys[12];
        BuildKeypad(&panel, rest, kKeyShrink, kKeyFont, kKeySound, m_variant.IsSubChannel() ? kEnterKeyMask : 0, keys,
                    false, kClassLargeButton);
        // The height is measured from the whole content, one row step down and 30 up from the
        // bottom, so the column runs beside the band row and keypad whether or not a display row
        // was cut.
        CZVRect tall = content;
        tall.CutTop(kRowStep, 0);
        tall.CutBottom(kColumnBottom, 0);
        BuildTuneColumn(&panel, CZVRect(column.x, tall.y, column.w, tall.h));
    }
    CCaptionFitter(this).AddChildren(&panel, kClassMediumButton, -1);
    m_favorites = &AddChild<CStationFavoritesPage>(CZVRect(left, top, w - left - 4, h - top - 4), server,
                                                   CStationFavoritesPage::kTunerList, kFavoritesFont, kFavoritesRow,
                                                   kFavoritesButton, kindWord);
    TextureByStyle(m_favorites);
    // Comes last because a status is read into the display, the band buttons and the favourites
    // panel, and the panel is used there without a null check.
    RequestSourceStatus();
}

void CTunerPage::BuildTopPanel(int width) {
    auto& top = AddChild<CRRegion>(CZVRect(kMargin, kMargin, width - 9, kTopPanelHeight), kClassPanel);
    TextureByStyle(&top);
    CZVRect area;
    top.GetContentRect(&area);
    const int middleWidth = area.w - kArtistBoxLess;
    auto* displayBox = &top.AddChild<CRRegion>(area.CutLeft(kDisplayBoxWidth + kMargin, kMargin), kClassGroupPanel);
    auto* linesBox = &top.AddChild<CRRegion>(area.CutLeft(middleWidth + kMargin, kMargin), kClassGroupPanel);
    m_add = AddAddButton(&top, area.RightPart(kTopAddWidth));
    CZVRect inner;
    displayBox->GetContentRect(&inner);
    m_display = AddLabel(displayBox, inner, "", kDisplayFont);
    m_displaySize = kDisplayFont;
    m_display->SetTextFormat(kTextLeftCentred);
    linesBox->GetContentRect(&inner);
    m_artist = AddLabel(linesBox, inner.Row(0, 2, 0), "Artist", kLineFont);
    m_track = AddLabel(linesBox, inner.Row(1, 2, 0), "Track", kLineFont);
    for (CZVLabel* line : {m_artist, m_track}) line->SetTextFormat(kTextLeftCentred);
}

CZV3DButton* CTunerPage::AddAddButton(CZVWindow* panel, CZVRect rect) {
    CZV3DButton* add = Add3DButtonDefault(panel, rect, kAddId, kClassMediumButton, "Add To\\nFavorites");
    add->SetTextFormat(kTextCentred);
    return add;
}

void CTunerPage::BuildDisplayRow(CRRegion* panel, CZVRect row) {
    // With compact favourites there is no Add button and m_add stays null, which EnableAdd allows
    // for. Otherwise the button is cut off first and the display box takes the rest of the row.
    if (!m_compactFavorites) m_add = AddAddButton(panel, row.CutRight(kRowAddWidth, 0));
    auto* box = &panel->AddChild<CRRegion>(row, kClassGroupPanel);
    CZVRect inner;
    box->GetContentRect(&inner);
    m_display = AddLabel(box, inner, kDisplaySample, kDisplayFont);
    m_display->SetTextFormat(kTextCentred);
    // The sample text is there only to find a font size that fits the box. The size found is kept
    // as the largest that ShowOnDisplay starts from, and the text is then emptied.
    CCaptionFitter fitter(this);
    fitter.AddWindow(m_display);
    fitter.Apply(kDisplayFitStart);
    m_display->SetText("", false);
    m_displaySize = m_display->GetFontSize();
}

CZV3DButton* CTunerPage::AddTransportButton(CZVWindow* panel, CZVRect rect, int id, const char* caption,
                                            const char* icon, int layout) {
    CZV3DButton* button = Add3DButtonDefault(panel, rect, id, kClassMediumButton, caption);
    button->SetIconName(icon, layout);
    return button;
}

void CTunerPage::BuildTuneColumn(CRRegion* panel, CZVRect column) {
    // A height of 300 gives 145 for each pair and 70 for each button, leaving 5 between the two
    // buttons of a pair and 10 between Tune and Seek.
    const int part = column.h / 2 - kMargin;
    const int half = part / 2 - 2;
    const CZVRect tune = column.TopPart(part);
    const CZVRect seek = column.BottomPart(part);
    // Press and release have ids of their own: the press starts the timer in OnCommand, and the
    // release, shared by both directions, stops it and sends the result.
    AddTransportButton(panel, tune.TopPart(half), kTuneUpId, "Tune", "TRANSPORT\\TUNER_TUNEUP", kIconAboveCaption)
        ->SetPressIds(kTuneUpPressId, kTuneReleaseId);
    AddTransportButton(panel, tune.BottomPart(half), kTuneDownId, "Tune", "TRANSPORT\\TUNER_TUNEDOWN",
                       kIconBelowCaption)
        ->SetPressIds(kTuneDownPressId, kTuneReleaseId);
    AddTransportButton(panel, seek.TopPart(half), kSeekUpId, "Seek", "TRANSPORT\\TUNER_SEEKUP", kIconAboveCaption);
    AddTransportButton(panel, seek.BottomPart(half), kSeekDownId, "Seek", "TRANSPORT\\TUNER_SEEKDOWN",
                       kIconBelowCaption);
}

void CTunerPage::BuildReducedControls(CRRegion* panel, CZVRect content) {
    BuildDisplayRow(panel, content.Row(0, kReducedRows, kMargin));
    CZVRect bandRow = content.Row(1, kReducedRows, kMargin);
    bandRow.CutTop(kReducedShrink, 0);
    bandRow.CutBottom(kReducedShrink, 0);
    m_fm = AddCheckButton(panel, bandRow.Column(0, 2, kMargin), kFmId, kClassMediumButton, "FM");
    m_am = AddCheckButton(panel, bandRow.Column(1, 2, kMargin), kAmId, kClassMediumButton, "AM");
    CZVRect seekRow = content.Row(1, 2, kMargin);
    seekRow.CutTop(kReducedShrink, 0);
    seekRow.CutBottom(kReducedShrink, 0);
    CZVRect up = seekRow.TopPart(seekRow.h / 2);
    // Takes the remainder, so an odd height loses nothing: 81 splits into 40 and 41.
    CZVRect down = seekRow.BottomPart(seekRow.h - up.h);
    up.Deflate(kMargin, kMargin);
    down.Deflate(kMargin, kMargin);
    AddTransportButton(panel, up, kSeekUpId, "Seek", "TRANSPORT\\TUNER_SEEKUP", kIconLeftWidest);
    AddTransportButton(panel, down, kSeekDownId, "Seek", "TRANSPORT\\TUNER_SEEKDOWN", kIconLeftWidest);
}

void CTunerPage::OnShow(bool show) {
    if (show) {
        RequestSourceStatus();
        m_favorites->RequestList();
    }
    CAudioSourcePage::OnShow(show);
}

// Cases that break, and the keypad keys, go on to clear the artist and track, which belong to what
// was tuned before. Adding or selecting a favourite returns early and keeps them.
int CTunerPage::OnCommand(int id) {
    if (id >= kKeypadFirstKey && id <= kKeypadEnter) {
        DirectKey(id);
    } else {
        switch (id) {
        case kBandOffId:
        case kAmId:
        case kFmId:
            // Needs the three button ids to be consecutive and in the order of TunerBand: an id
            // two above kBandOffId gives 3103, FM.
            m_band = kBandOff + (id - kBandOffId);
            SendTunerCommand(this, kBandCode, m_band, 0);
            UpdateBandButtons();
            break;
        case kSeekUpId:
        case kSeekDownId:
            // Zero matches no tuned frequency, so the next status counts as a change in ReadStatus
            // and replaces the seek text, even when the seek ends on the station where it began.
            m_frequency = 0;
            ShowOnDisplay(id == kSeekUpId ? "Seek Up" : "Seek Down", true);
            SendTunerCommand(this, id == kSeekUpId ? kSeekUpCode : kSeekDownCode, 0, 0);
            break;
        case kTuneUpPressId:
        case kTuneDownPressId:
            // Only the signed step is set here; the frequency first moves when the timer fires.
            // Plain FM gives 2 or -2.
            m_tuneStep = m_variant.GetTuneStep(m_band) * (id == kTuneDownPressId ? -1 : 1);
            SetTimer(kTuneTimerMs);
            break;
        case kTuneReleaseId:
            // The timer stops before the command goes out, so the frequency sent is the last one
            // shown. A tap shorter than one timer period sends the frequency unchanged, together
            // with the signed step.
            KillTimer();
            SendTunerCommand(this, kTuneCode, m_frequency, m_tuneStep);
            break;
        case kAddId: AddFavorite(); return 1;
        case kFavoriteSelectedId: EnableAdd(false, true); return 1;
        default: break;
        }
    }
    ClearArtistTrack();
    return 1;
}

void CTunerPage::AddFavorite() {
    CZVQuery query(m_server);
    // The list is asked for again only when the command succeeded, which brings the new favourite
    // into the panel.
    if (query.Command2(ZVM_TUNER_ADDFAVORITEQ, GetZone(), 0)) m_favorites->RequestList();
}

void CTunerPage::ClearArtistTrack() {
    // Both labels are null on a page without the top panel.
    for (CZVLabel* line : {m_artist, m_track})
        if (line) line->SetText("", true);
}

void CTunerPage::EnableAdd(bool enable, bool redraw) {
    if (m_add) m_add->Enable(enable, redraw);
}

void CTunerPage::OnTimer() {
    m_frequency += m_tuneStep;
    // Tuning wraps at the band edges: on plain FM 1079 + 2 passes the top and becomes 877, and 877
    // - 2 becomes 1079. The second check cannot undo the first, whose result lies within the band.
    if (m_frequency > m_variant.GetMaxFrequency(m_band)) m_frequency = m_variant.GetMinFrequency(m_band);
    if (m_frequency < m_variant.GetMinFrequency(m_band)) m_frequency = m_variant.GetMaxFrequency(m_band);
    ShowFrequency();
}

void CTunerPage::ShowOnDisplay(const std::string& text, bool redraw) {
    if (!m_display) return;
    // Each text starts again from the display's own size: the top panel's display names the station
    // beside its frequency, and the display row's sample is narrower than a frequency of two decimals.
    CZVRect inner;
    m_display->GetInnerRect(&inner);
    CCaptionFitter fitter(this);
    fitter.AddCaption(text.c_str(), inner);
    m_display->SetFontSize(fitter.FindFontSize(1, 1, m_displaySize));
    m_display->SetText(text.c_str(), redraw);
}

void CTunerPage::ShowFrequency() { ShowOnDisplay(m_variant.FormatFrequency(m_band, m_frequency, m_stationName), true); }

void CTunerPage::ShowEntry() {
    // The first digit fixes the length of the whole entry, so m_digits[0] must be set before this
    // is called.
    const int length = m_variant.GetEntryLength(m_band, m_digits[0]);
    ShowOnDisplay(m_variant.FormatEntry(m_band, m_digits.data(), m_digitCount, length), IsShown());
}

void CTunerPage::UpdateBandButtons() {
    if (m_fm) m_fm->SetCheck(m_band == kBandFM, true);
    if (m_am) m_am->SetCheck(m_band == kBandAM, true);
}

// Returns what the entry would be with this digit next and zeros in the open places, or -1 when
// that is out of range. On plain FM, 8 then 7 gives 870 and passes, while 8 then 6 gives 860 and
// is refused.
int CTunerPage::EntryValue(int digit) const {
    const int length = m_variant.GetEntryLength(m_band, m_digits[0]);
    int value = 0;
    for (int i = 0; i < length; ++i)
        value = 10 * value + (i < m_digitCount ? m_digits[static_cast<size_t>(i)] : i == m_digitCount ? digit : 0);
    // AM is typed in kHz but tuned in tenths, so 530 comes back as 5300. The limits apply to the
    // typed value, before the factor.
    if (m_band == kBandAM) return value >= kAmEntryMinimum && value <= kAmEntryMaximum ? value * 10 : -1;
    if (value > m_variant.GetEntryMaximum(m_band) || value < m_variant.GetEntryMinimum(m_band, m_digitCount)) return -1;
    return value;
}

void CTunerPage::DirectKey(int key) {
    if (key == kKeypadCancel) return;
    // Noted before the key is checked, so a refused key also prolongs the time in which status
    // messages are held back.
    m_lastKeyTime = platform::GetTickCount();
    int digit = key - kKeypadFirstKey;
    if (!m_entryActive) {
        // Without an entry under way, only a digit that can lead to a frequency on the band starts
        // one; with the tuner off, none does.
        if (key == kKeypadEnter || !CTunerVariant::CanStartEntry(m_band, digit)) return;
        m_digits.fill(0);
        m_digits[0] = digit;
        m_digitCount = 1;
        m_entryActive = true;
        ShowEntry();
        return;
    }
    const int length = m_variant.GetEntryLength(m_band, m_digits[0]);
    const bool fm = m_band == kBandFM;
    // The fifth digit counts hundredths of a megahertz, and the 0.05 MHz step allows only 0 or 5
    // there. Enter maps to 11 and is refused as well.
    if (fm && m_variant.IsFineStep() && m_digitCount == 4) {
        if (digit != 0 && digit != 5) return;
    } else if (fm && m_variant.IsSubChannel() && m_digitCount == length - 1) {
        if (key == kKeypadEnter) digit = 0;
        if (digit > 2) return;
    } else if (key == kKeypadEnter) {
        return;
    }
    int value = EntryValue(digit);
    // A refused digit leaves the entry as it was, so another can be tried in its place.
    if (value < 0) return;
    m_digits[static_cast<size_t>(m_digitCount++)] = digit;
    ShowEntry();
    if (m_digitCount < length) return;
    // The last digit sends the entry by itself, without Enter. The sub-channel unit is ten times
    // finer than the keypad's, so 10110 goes out as 101100. m_frequency is left for the status to
    // set.
    m_entryActive = false;
    m_tuneStep = 0;
    if (fm && m_variant.IsSubChannel()) value *= 10;
    SendTunerCommand(this, kTuneCode, value, 0);
}

void CTunerPage::OnSourceMessage(CZVMSG* message, bool redraw) {
    if (!message) return;
    switch (message->GetId()) {
    case ZVM_AUDIO_GETSOURCESTATUSA:
    case ZVM_AUDIO_SOURCESTATUSCHANGED:
        // A status during an entry is dropped whole while the last key is recent, as it would end
        // the entry. After that time it is read and the entry given up.
        if (m_entryActive && platform::TicksSince(m_lastKeyTime) < kEntryHoldOffMs) return;
        message->ResetPosition();
        ReadStatus(message, redraw);
        return;
    case ZVM_AUDIO_SOURCEINFOCHANGED:
        message->ResetPosition();
        // The list may be rebuilt here, so the favourite from the last status is marked again
        // afterwards.
        m_favorites->ReadFavorites(message, true);
        m_favorites->SelectFavorite(m_favorite, true);
        return;
    default: return;
    }
}

void CTunerPage::ReadStatus(CZVMSG* message, bool redraw) {
    // An entry the status ends shows the tuned frequency again.
    const bool dropped = m_entryActive;
    m_entryActive = false;
    // Needed before the new values are read: a status equal to the present one returns further
    // down without touching the display, which would leave the unfinished digits standing.
    if (dropped) ShowFrequency();
    int32_t band = 0, frequency = 0, favorite = 0;
    if (!CMsgReader(*message).Int(band).Int(frequency).Int(favorite)) return;
    // Compact lists give the favourite's row, negative for none; full lists its id, 0 for none.
    EnableAdd(m_compactFavorites ? favorite < 0 : favorite == 0, true);
    // Kept for marking the row again when a new favourites list arrives without a status.
    m_favorite = favorite;
    m_favorites->SelectFavorite(favorite, true);
    // Starts as the present name, so on variants whose status carries none the comparison below
    // sees no change in it.
    std::string name = m_stationName;
    if (m_variant.IsArtistTrack()) {
        std::string artist, track;
        // The artist-track variant builds the top panel, so both labels exist here. A message that
        // ends before these texts leaves band and frequency as they were.
        if (!CMsgReader(*message).String(artist).String(track)) return;
        m_artist->SetText(artist.c_str(), redraw);
        m_track->SetText(track.c_str(), redraw);
        // A missing station name counts as empty, and the rest of the status still applies.
        if (!message->ReadString(name)) name.clear();
    }
    if (band == m_band && frequency == m_frequency && name == m_stationName) return;
    // The three members are set before the display and buttons are updated, as both work from
    // them.
    m_band = band;
    m_frequency = frequency;
    m_stationName = name;
    ShowFrequency();
    UpdateBandButtons();
}
