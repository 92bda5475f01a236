/*
 * Lays out a radio page whose labels, Add button and marked favourite follow the source status
 * messages, and turns keypad digits into a tune command. Two pages share the tab panel's content
 * area, and SwapContent exchanges them. Typed digits collect in DirectDigit until three are there;
 * the timer has CompleteEntry finish an entry when typing stops early, and OnSourceMessage holds
 * back status messages while the last digit is recent. Commands of the favourites child also
 * arrive in OnCommand.
 */
#include "vistrel/media/tuner/stationbrowse.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/media/tuner/stationfavorites.h"
#include "vistrel/media/tuner/tunerband.h"
#include "vistrel/media/tuner/tunergenre.h"
#include "vistrel/media/tuner/tunerlist.h"
#include "vistrel/media/tuner/tunersend.h"
#include "vistrel/pages/entrypanel.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kTopHeight = 76;
constexpr int kGap = 5;
constexpr int kFullSideBox = 175;
constexpr int kFullMiddleLess = 360;
constexpr int kCompactSideBox = 227;
constexpr int kCompactMiddleLess = 232;
constexpr double kBoxBrightening = 1.2;
constexpr int kChannelFont = 22;
constexpr int kBrowseLineFont = 24;
constexpr int kBodyTop = 80;
constexpr int kBodyLess = 84;
constexpr int kTabPanelWidth = 406;
constexpr int kFavoritesLeft = 410;
// The favourites panel is never narrower: its buttons' captions and its rows' names beside their
// tune buttons need it. A narrow page takes the width from the tab panel.
constexpr int kLeastFavoritesWidth = 150;
constexpr int kEntryTitleHeight = 75;
constexpr int kEntryGap = 5;
constexpr int kEntryFontSmall = 20;
constexpr int kEntryFontLarge = 40;
constexpr int kBrowseFavoritesFont = 18;
constexpr int kBrowseFavoritesRow = 34;
constexpr int kBrowseFavoritesButton = 50;
constexpr int kLastDigitKey = 11009;
constexpr char kStationTitle[] = "Station: ";

}  // namespace

CStationBrowsePage::CStationBrowsePage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass,
                                       CZVServer& server, int kindWord)
    : CAudioSourcePage(parent, owner, rect, styleClass), m_server(server), m_kindWord(kindWord) {
    const int w = GetWidth();
    const int h = GetHeight();
    BuildTopPanel();
    const int favoritesWidth = std::max(w - kFavoritesLeft, kLeastFavoritesWidth);
    // The last term is the gap of 410 - 406 = 4 between the panels. At a width of 800 the
    // favourites get 390 and the tab panel its full 406; at 500 the favourites keep 150 and the
    // tab panel shrinks to 500 - 150 - 4 = 346.
    const int tabPanelWidth = std::min(kTabPanelWidth, w - favoritesWidth - (kFavoritesLeft - kTabPanelWidth));
    m_tabPanel = &AddChild<CTRRegion>(CZVRect(0, kBodyTop, tabPanelWidth, h - kBodyLess), kClassPanel, 0);
    TextureByStyle(m_tabPanel);
    m_tabPanel->SetTabCount(2, false, {{"Browse Stations", kBrowseTab}, {"Direct Tuning", kDirectTuningTab}});
    m_tabPanel->GetTabs()->Select(0, 0);
    CZVRect content;
    m_tabPanel->GetContentRect(&content);
    CWindowHost* host = GetHost();
    // Without a host the screen height is unknown and the large font is used.
    const int entryFont = host && host->GetRootWindow().GetHeight() < kSmallScreen ? kEntryFontSmall : kEntryFontLarge;
    // Kept out of the tab panel's children until direct tuning shows (SwapContent).
    m_entryPanel
        .Keep(std::make_unique<CEntryPanel>(m_tabPanel, content, kClassPanel, kEntryTitleHeight, kEntryGap, entryFont))
        .Show(false, false);
    m_genrePage.Keep(
        std::make_unique<CTunerGenrePage>(m_tabPanel, content, kClassPanel, server, kindWord, GetFaceColor()));
    // The genre page starts as the lent one, which matches the first tab selected above and
    // m_entryShown being false. SwapContent relies on that flag telling which page is lent.
    m_genrePage.Lend();
    m_favorites = &AddChild<CStationFavoritesPage>(CZVRect(w - favoritesWidth, kBodyTop, favoritesWidth, h - kBodyLess),
                                                   server, CStationFavoritesPage::kBrowseList, kBrowseFavoritesFont,
                                                   kBrowseFavoritesRow, kBrowseFavoritesButton, kindWord);
    m_favorites->SetFaceColor(m_tabPanel->GetFaceColor());
    TextureByStyle(m_favorites);
    // Comes after the labels and the favourites are built, because ReadStatus writes to them
    // without null checks.
    RequestSourceStatus();
    // The timer ticks once a second while an entry completes after 2500 ms, so completion falls on
    // the first tick past that time, up to about a second later.
    SetTimer(kTimerMs);
}

CStationBrowsePage::~CStationBrowsePage() = default;

void CStationBrowsePage::BuildTopPanel() {
    auto& top = AddChild<CRRegion>(CZVRect(0, 0, GetWidth(), kTopHeight), kClassPanel);
    top.SetMargin(0);
    TextureByStyle(&top);
    CZVRect area;
    top.GetContentRect(&area);
    const bool compact = (m_kindWord & kTunerCompactFavorites) != 0;
    const int width = area.w;
    const CZVRect leftRect = area.CutLeft((compact ? kCompactSideBox : kFullSideBox) + kGap, kGap);
    // In a narrow panel the middle box stays as wide as the left one, for lines as long as the
    // channel's name; the Add button, whose caption stands on two lines, gives up the width.
    const int middleWidth = compact ? width - kCompactMiddleLess : std::max(width - kFullMiddleLess, kFullSideBox);
    // Each cut shortens area, and what is left after this one becomes the Add button's rectangle.
    const CZVRect middleRect = area.CutLeft(middleWidth + kGap, kGap);
    auto* left = &top.AddChild<CRRegion>(leftRect, kClassGroupPanel);
    auto* middle = &top.AddChild<CRRegion>(middleRect, kClassGroupPanel);
    const COLORREF face = ScaleColor(kBoxBrightening, middle->GetFaceColor());
    for (CRRegion* box : {left, middle}) box->SetFaceColor(face);
    CZVRect leftArea;
    left->GetContentRect(&leftArea);
    m_channelLine = AddLabel(left, leftArea.Row(0, 2, 0), "", kChannelFont);
    m_nameLine = AddLabel(left, leftArea.Row(1, 2, 0), "", kChannelFont);
    CZVRect middleArea;
    middle->GetContentRect(&middleArea);
    m_firstLine = AddLabel(middle, middleArea.Row(0, 2, 0), "", kBrowseLineFont);
    m_secondLine = AddLabel(middle, middleArea.Row(1, 2, 0), "", kBrowseLineFont);
    for (CZVLabel* line : {m_firstLine, m_secondLine}) line->SetTextFormat(kTextLeftCentred);
    // The compact form has no Add button. m_add stays null, which EnableAdd allows for.
    if (compact) return;
    m_add = Add3DButtonDefault(&top, area, kAddId, kClassMediumButton, "Add To\\nFavorites");
    m_add->SetTextFormat(kTextCentred);
}

int CStationBrowsePage::OnCommand(int id) {
    if (id >= kKeypadFirstKey && id <= kLastDigitKey) {
        // The time is stamped here and not in DirectDigit, because CompleteEntry calls that method
        // too, for digits nobody has just typed.
        m_lastDigitTime = platform::GetTickCount();
        DirectDigit(id - kKeypadFirstKey);
        return 1;
    }
    switch (id) {
    case kBrowseTab:
        // Runs before the swap, while m_entryShown is still true, so the cleared title is also
        // redrawn.
        DropEntry(true);
        ShowGenrePage();
        return 1;
    case kDirectTuningTab: ShowEntryPanel(); return 1;
    case kAddId: {
        CZVQuery query(m_server);
        if (query.Command2(ZVM_TUNER_ADDFAVORITEQ, GetZone(), 1)) {
            m_favorites->RequestList();
            // The station now is a favourite, so the button stays off until a status without a
            // favourite or a deletion turns it on again.
            EnableAdd(false, true);
        }
        return 1;
    }
    // The favourites child passes this id up after the server has accepted a deletion.
    case CStationFavoritesPage::kDeleteId: EnableAdd(true, true); return 1;
    default: return 1;
    }
}

void CStationBrowsePage::EnableAdd(bool enable, bool redraw) {
    if (m_add) m_add->Enable(enable, redraw);
}

template <class Out, class In>
void CStationBrowsePage::SwapContent(CLendableChild<Out>& out, CLendableChild<In>& in) {
    // The outgoing page is hidden while it is still a child, then taken back before the other is
    // lent. The incoming page is shown without drawing, so that the old page's area can be erased
    // first and the redraw lands on a clean background.
    out.Get()->Show(false, false);
    out.TakeBack();
    in.Lend();
    in.Get()->Show(true, false);
    m_tabPanel->EraseChildArea(out.Get());
    in.Get()->Redraw();
}

void CStationBrowsePage::ShowEntryPanel() {
    // A second press on the same tab must stop here: SwapContent expects its first argument to be
    // the page now lent to the panel.
    if (m_entryShown) return;
    SwapContent(m_genrePage, m_entryPanel);
    m_entryShown = true;
}

void CStationBrowsePage::ShowGenrePage() {
    if (!m_entryShown) return;
    SwapContent(m_entryPanel, m_genrePage);
    m_entryShown = false;
}

void CStationBrowsePage::DirectDigit(int digit) {
    // The first digit after a finished or dropped entry starts over with an empty buffer.
    if (!m_entryActive) {
        m_digits.fill(0);
        m_digitCount = 0;
        m_entryActive = true;
    }
    // The index stays within 0 to 2, because the third digit ends the entry and the next one
    // resets the count.
    m_digits[static_cast<size_t>(m_digitCount++)] = digit;
    std::string title = kStationTitle;
    for (int i = 0; i < m_digitCount; ++i) title += std::to_string(m_digits[static_cast<size_t>(i)]);
    // Open places show as underscores: after the digits 4 and 2 the title reads "Station: 42 _".
    for (int i = m_digitCount; i < kChannelDigits; ++i) title += " _";
    m_entryPanel.Get()->SetTitle(title.c_str(), m_entryShown);
    if (m_digitCount < kChannelDigits) return;
    // The first digit counts hundreds, so 0, 4, 2 tunes channel 42.
    SendTunerCommand(this, kTuneCode, 100 * m_digits[0] + 10 * m_digits[1] + m_digits[2], 0);
    m_entryActive = false;
}

void CStationBrowsePage::DropEntry(bool redraw) {
    if (!m_entryActive) return;
    m_entryActive = false;
    m_entryPanel.Get()->SetTitle("", redraw && m_entryShown);
}

void CStationBrowsePage::CompleteEntry() {
    // The digits are copied because DirectDigit clears the buffer once m_entryActive is false.
    // Typed 4 and 2 are replayed as 0, 4, 2; the third call sends the tune command for channel 42
    // and ends the entry.
    const std::array<int, kChannelDigits> kept = m_digits;
    const int count = m_digitCount;
    m_entryActive = false;
    for (int i = count; i < kChannelDigits; ++i) DirectDigit(0);
    for (int i = 0; i < count; ++i) DirectDigit(kept[static_cast<size_t>(i)]);
}

void CStationBrowsePage::OnTimer() {
    if (m_entryActive && platform::TicksSince(m_lastDigitTime) >= kEntryCompletionMs) CompleteEntry();
}

void CStationBrowsePage::OnShow(bool show) {
    if (show) RequestSourceStatus();
    CAudioSourcePage::OnShow(show);
}

void CStationBrowsePage::OnSourceMessage(CZVMSG* message, bool redraw) {
    if (!message) return;
    switch (message->GetId()) {
    case ZVM_AUDIO_GETSOURCESTATUSA:
    case ZVM_AUDIO_SOURCESTATUSCHANGED:
        // A status waits for a channel being typed, as long as its completion does.
        if (m_entryActive && platform::TicksSince(m_lastDigitTime) < kEntryCompletionMs) return;
        DropEntry(redraw);
        ReadStatus(message, redraw);
        return;
    case ZVM_AUDIO_SOURCEINFOCHANGED:
        message->ResetPosition();
        // The true argument makes a compact list skip the message, whose rows come from its own
        // request; the wider list reads its favourites from it.
        m_favorites->ReadFavorites(message, true);
        m_favorites->SelectFavorite(m_favorite, redraw);
        return;
    default: return;
    }
}

void CStationBrowsePage::ReadStatus(CZVMSG* message, bool redraw) {
    message->ResetPosition();
    int32_t unused = 0, channel = 0, favorite = 0;
    std::string first, second, name;
    // The six fields are read before a label changes, so a message that breaks off leaves the page
    // as it was.
    if (!CMsgReader(*message).Int(unused).Int(channel).Int(favorite).String(first).String(second).String(name)) return;
    m_firstLine->SetText(first.c_str(), redraw);
    m_secondLine->SetText(second.c_str(), redraw);
    m_channelLine->SetText(("Channel " + std::to_string(channel)).c_str(), redraw);
    m_nameLine->SetText(name.c_str(), redraw);
    // A value of 0 means the channel is not among the favourites, and just then it can be added.
    EnableAdd(favorite == 0, redraw);
    // Remembered so that a later favourites message, which rebuilds the rows, can mark the same
    // one again.
    m_favorite = favorite;
    m_favorites->SelectFavorite(favorite, redraw);
}
