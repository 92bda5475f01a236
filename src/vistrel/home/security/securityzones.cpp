/*
 * Shows one partition's live status: a band on top with the status or the alarm panel, and below
 * it up to three lists, with the keypad beside them where the height allows. The constructor lays
 * everything out and subscribes last; from then on a status answer arrives as a command, and
 * Refresh turns it into rows, the right panel and the status text. Bypass requests go the other
 * way, to the gateway, and the lists change only with the next status answer. After an arm or
 * disarm, m_working holds the text at "Working..." until that answer.
 */
#include "vistrel/home/security/securityzones.h"

#include <algorithm>

#include "core/messages/securitymessages.h"
#include "core/zvquery.h"
#include "gfx/colour.h"
#include "gfx/zvdc.h"
#include "vistrel/home/security/securitykeypad.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pbase.h"
#include "widgets/lists/textlist.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/screenlayout.h"

namespace {

constexpr int kLabelFont = 22;
constexpr int kStatusCacheKey = 1500;
constexpr int kBandHeight = 50;
constexpr int kCaptionHeight = 25;
constexpr int kSelectedRowHeight = 25;
constexpr int kCaptionPadding = 4;  // above and below a caption's font on a low page
constexpr int kBlockSlots = 3;      // the column's share of each list, whether or not all three show
constexpr COLORREF kFaultColour = 0x0000C8;
constexpr COLORREF kBypassedColour = 0x4B4B4B;
constexpr const char* kConnecting = "Connecting to Panel...";

// The page's rect within itself less the margin and the status band above.
CZVRect BelowTheBand(CZVRect rect, int margin) {
    // Only the size of the rect counts. A 400 by 300 rect with a margin of 10 gives a top of 70
    // and an area of 380 by 220.
    const int top = margin + kBandHeight + margin;
    return {margin, top, rect.w - 2 * margin, rect.h - top - margin};
}

// The space kept free around the page's content.
int Margin(CZVWindow& window) { return PickByScreenHeight(window, kSmallScreen, 10, 20); }

// Used both for the height of a low page's captions and for their font, so the two agree.
int FontSize() {
    CSetServer* style = CSetServer::Get();
    return style ? style->GetStyle(kClassList, 7) : 14;
}

}  // namespace

// The order of the tests is the ranking. A missing panel hides every other bit, and an alarm hides
// the arming state: 0x0011 reads "Alarm Active" although the armed bit is set. The fire bit only
// chooses the alarm's wording and does nothing without the alarm bit.
CSecurityStatusText SecurityStatusText(const CSecurityPartition& partition) {
    const int32_t s = partition.GetStatusWord();
    CZVString text;
    if (s & kSecurityNoPanel) return {CZVString("Connecting, please wait..."), 0};
    if (s & kSecurityAlarm) return {CZVString((s & kSecurityFire) ? "Fire Alarm" : "Alarm Active"), 1};
    // Entry delay and arming win over the armed bit: 0x0041 reads "Entry Delay", not armed.
    if (!(s & kSecurityArmed) || (s & (kSecurityEntryDelay | kSecurityArming))) {
        if (s & kSecurityArming) {
            if (SecurityModeValue(s) == 0) return {CZVString("Arming..."), 0};
            text.Format("Arming in %s Mode", partition.GetCurrentModeName().GetAnsi());
            return {text, 0};
        }
        if (s & kSecurityEntryDelay) return {CZVString("Entry Delay"), 0};
        // Tested before the bypass bit, so a partition with both bits reads as plainly ready.
        if (s & kSecurityReady) return {CZVString("Disarmed, Ready to Arm"), 0};
        if (s & kSecurityReadyToBypass) return {CZVString("Disarmed, Ready to Bypass and Arm"), 0};
        return {CZVString("Disarmed, Not Ready to Arm"), 0};
    }
    // Hidden modes count too, so a partition with three modes of which two are shown still names
    // its mode.
    if (partition.GetModeCount() <= 2) return {CZVString("System is Armed"), 0};
    text.Format("Armed in %s Mode", partition.GetCurrentModeName().GetAnsi());
    return {text, 0};
}

CSecurityZonesPage::CSecurityZonesPage(CZVWindow* parent, CZVRect rect, CSecurityPartition* partition)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault), m_partition(partition) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    const int p = Margin(*this);
    const CZVRect band(p, p, rect.w - 2 * p, kBandHeight);
    const CZVRect area = BelowTheBand(rect, p);

    CRRegion& status = m_statusPanel.Keep(MakePanel(band, &m_statusLabel));
    // The window-bitmap cache keys by number: a fixed one, below every address a window may have.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): never dereferenced
    status.SetCacheKey(reinterpret_cast<const void*>(static_cast<intptr_t>(kStatusCacheKey)));
    // Only the status panel is lent at first; the alarm panel is ready but stays outside the
    // children until ShowAlarmPanel swaps the two.
    m_statusPanel.Lend();
    m_alarmPanel.Keep(MakePanel(band, &m_alarmLabel)).SetFaceColor(kAlarmFace);
    // MakePanel gave the label the panel's earlier face colour, so it has to be set again after
    // the panel turned to kAlarmFace.
    m_alarmLabel->SetFaceColor(kAlarmFace);
    m_alarmLabel->SetTextColor(kWhite);

    // The keypad on the left where it has the height for its keys; else the lists take the width.
    if (!HoldsKeypad(*this, rect, *m_partition)) {
        MakeBlocks(area);
    } else {
        // Two equal halves with a gap of two margins: an area 600 wide with a margin of 20 gives a
        // keypad of 280, a gap of 40 and lists of 280.
        const int left = area.w / 2 - p;
        m_keypad = &AddChild<CSecurityKeypadWnd>(CZVRect(area.x, area.y, left, area.h), m_partition);
        MakeBlocks(CZVRect(area.x + left + 2 * p, area.y, area.w - left - 2 * p, area.h));
    }
    UpdateStatusText(false);
    // Comes last because a status answer leads to Refresh, which needs the panels, lists and
    // keypad made above.
    m_partition->Subscribe(this);
}

// The summary page also asks this, before any zones page exists, so the window passed in serves
// only to pick the margin. More shown modes can change the least height, which is why their number
// is passed on.
bool CSecurityZonesPage::HoldsKeypad(CZVWindow& window, CZVRect rect, const CSecurityPartition& partition) {
    return partition.IsKeypadAllowed() &&
           BelowTheBand(rect, Margin(window)).h >= CSecurityKeypadWnd::LeastHeight(partition.GetShownModeCount());
}

// Clears the connecting message that UpdateStatusText may have left on the surrounding page, which
// outlives this window.
CSecurityZonesPage::~CSecurityZonesPage() {
    if (auto* page = dynamic_cast<CPageBase*>(GetPage()))
        page->SetStatus(false, false, "", CPageBase::kDefaultStatusColour);
}

std::unique_ptr<CRRegion> CSecurityZonesPage::MakePanel(CZVRect band, CZVLabel** label) {
    // Made outside the children: the page lends them the status or the alarm panel, whichever shows.
    auto panel = std::make_unique<CRRegion>(this, band, kClassGroupPanel);
    CZVRect inside;
    panel->GetContentRectWide(&inside);
    *label = AddLabelClass(panel.get(), inside, "", kLabelFont, kClassPage);
    (*label)->SetFlag(kFlagWrap, true);
    (*label)->SetTextFormat(kTextCentred);
    (*label)->SetFaceColor(panel->GetFaceColor());
    return panel;
}

void CSecurityZonesPage::MakeBlocks(CZVRect column) {
    const bool bypass = m_partition->IsBypassAllowed();
    // Each block a third of the column where that holds its caption and a selected row. A lower
    // column gives its captions the font's height, then leaves out the blocks it has no room for:
    // the system faults first, then the bypassed zones; the zone faults stay longest.
    int slots = kBlockSlots;
    int caption = kCaptionHeight;
    // A third must hold 25 + 25 = 50. A column 120 high gives only 40, so with a font of 14 the
    // caption shrinks to 18, a block needs 43, and two slots of 60 fit. With bypass allowed these
    // go to the bypassed zones and the zone faults, without it to the system faults and the zone
    // faults.
    if (column.h / slots < kCaptionHeight + kSelectedRowHeight) {
        caption = std::min(kCaptionHeight, FontSize() + kCaptionPadding);
        slots = std::min(column.h / (caption + kSelectedRowHeight), bypass ? 3 : 2);
    }
    // Not even one block fits. The list pointers then stay unset, so the methods that use them
    // test for null.
    if (slots <= 0) return;
    const bool faults = slots >= (bypass ? 3 : 2);
    const bool bypassed = bypass && slots >= 2;
    // A column high enough keeps three slots even without bypass, so its two lists take two thirds
    // and the last third stays free.
    const int height = column.h / slots;
    int next = 0;
    // Each call hands out the next slot down, so the calls below set the order on screen and a
    // list left out leaves no gap.
    auto block = [&] { return CZVRect(column.x, column.y + next++ * height, column.w, height); };
    if (faults) m_faults = MakeBlock(block(), caption, "System Faults", "No System Faults", kFaultColour);
    if (bypassed) {
        m_bypassed = MakeBlock(block(), caption, "Bypassed Zones", "No Bypassed Zones", kBypassedColour);
        m_bypassed->AddRowButton("", 0, "Un-Bypass", kUnbypass, false, RowButtonLayout::kSideBySide, 1);
    }
    m_zoneFaults = MakeBlock(block(), caption, "Zone Faults", "All Zones Secure", kFaultColour);
    if (bypass) m_zoneFaults->AddRowButton("", 0, "Bypass", kBypass, false, RowButtonLayout::kSideBySide, 1);
}

CTextList* CSecurityZonesPage::MakeBlock(CZVRect rect, int captionHeight, const char* caption, const char* emptyText,
                                         COLORREF colour) {
    const int font = FontSize();
    AddLabel(this, CZVRect(rect.x, rect.y, rect.w, captionHeight), caption, font);
    // The list takes what the caption leaves of the block; MakeBlocks has made sure that a
    // selected row fits in it.
    auto* list = &AddChild<CTextList>(CZVRect(rect.x, rect.y + captionHeight, rect.w, rect.h - captionHeight), -1);
    list->SetBackColor(ScaleColor(1.25, GetFaceColor()));
    list->SetEmptyText(emptyText, font);
    list->SetUniformRowHeight(true);
    list->SetSelectedRowHeight(kSelectedRowHeight);
    list->SetRowColours(colour, ScaleColor(0.75, colour), kWhite);
    return list;
}

// Returns 1 for every id, so no command goes on to the base class.
int CSecurityZonesPage::OnCommand(int id) {
    switch (id) {
    case kBypass: SendZone(m_zoneFaults, ZVM_SECURITY_BYPASSZONEQ); return 1;
    case kUnbypass: SendZone(m_bypassed, ZVM_SECURITY_UNBYPASSZONEQ); return 1;
    case kSecurityStatusChanged: Refresh(); return 1;
    case kSecurityArmedOrDisarmed:
        m_working = true;
        UpdateStatusText(true);
        // Restarting the timer makes several commands in quick succession end in one status
        // request, kRefreshDelay after the last of them.
        KillTimer();
        SetTimer(kRefreshDelay);
        return 1;
    default: return 1;
    }
}

void CSecurityZonesPage::SendZone(CTextList* list, uint16_t request) {
    // The selected row tells the zone: a zone id of 0 is a zone like any other.
    CZVServer* server = m_partition->GetServer();
    // The list may have been left out for lack of height, and without a selected row there is no
    // zone to name.
    if (!list || !server || list->GetSelectedIndex() < 0) return;
    const auto zoneId = ItemDataAsNumber(list->GetSelectedData());
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    // The rows stay as they are here; a zone's new state shows up with the next status answer.
    query.QueryAnswer2(&answer, request, m_partition->GetPartitionId(), zoneId);
}

void CSecurityZonesPage::OnTimer() {
    // Stopped first, so one arm or disarm asks for the status once instead of at every interval.
    KillTimer();
    m_partition->RequestStatus();
}

// One mask picks the rows, the other the rows that offer their button. In the zone faults, state
// 0x05 is listed with "Bypass" and 0x04 without it; a zone with 0x06 stands in both the fault and
// the bypassed list.
void CSecurityZonesPage::FillZones(CTextList* list, int32_t listed, int32_t active) {
    list->RemoveAll(false);
    for (const CSecurityZone* zone : m_partition->GetZonesByState(listed)) {
        // The zone id travels with the row, and SendZone reads it back from the selected one.
        CTextItem* row = list->AddString(CZVString(zone->name.c_str()), NumberAsItemData(zone->zoneId));
        if (row) row->m_showsRowButtons = (zone->state & active) ? 1 : 0;
    }
}

void CSecurityZonesPage::Refresh() {
    // Any status answer ends "Working...", whether or not it reflects the last command.
    m_working = false;
    if (m_faults) {
        m_faults->RemoveAll(false);
        for (int i = 0; i < m_partition->GetStatusLineCount(); ++i)
            m_faults->AddString(m_partition->GetStatusLine(i), nullptr);
    }
    if (m_zoneFaults) FillZones(m_zoneFaults, kZoneFaulted, kZoneCanBypass);
    if (m_bypassed) FillZones(m_bypassed, kZoneBypassed, kZoneCanUnbypass);
    const int32_t s = m_partition->GetStatusWord();
    const bool alarm = (s & kSecurityAlarm) != 0;
    // Kept aside because ShowAlarmPanel overwrites m_alarmShown. The wake-up below must happen
    // when an alarm begins, not at every answer while it lasts.
    const bool wasAlarm = m_alarmShown;
    if (alarm != m_alarmShown) ShowAlarmPanel(alarm);
    // A new alarm wakes the tablet.
    if (!wasAlarm && alarm && IsInputBlockedInTree())
        if (IPageHost* host = PageHostOf(this)) host->EndIdleScreen();
    if (m_keypad) m_keypad->UpdateModeChecks();
    // With no panel in reach the lists are not redrawn here, but the status text below still is.
    if (m_partition->HasPanel())
        for (CTextList* list : {m_faults, m_bypassed, m_zoneFaults})
            if (list) list->Redraw();
    // Follows the panel swap, so the text goes to the label of the panel now on show.
    UpdateStatusText(true);
}

// The old panel is taken back before the new one is lent, so the two never share the band as
// children.
void CSecurityZonesPage::ShowAlarmPanel(bool alarm) {
    CLendableChild<CRRegion>& shown = alarm ? m_alarmPanel : m_statusPanel;
    (alarm ? m_statusPanel : m_alarmPanel).TakeBack();
    shown.Lend();
    m_alarmShown = alarm;
    // The page itself may be hidden at this moment, so the panel takes over the page's state
    // instead of simply being shown.
    shown.Get()->Show(IsShown(), false);
    shown.Get()->Redraw();
}

void CSecurityZonesPage::UpdateStatusText(bool redraw) {
    CZVLabel* label = GetShownLabel();
    if (m_working) {
        label->SetText("Working...", redraw);
    } else {
        const CSecurityStatusText status = SecurityStatusText(*m_partition);
        CSetServer* style = CSetServer::Get();
        // White goes with the alarm texts; other texts take the group panel's style colour, or
        // black without a style server.
        const COLORREF colour = status.white ? kWhite : style ? style->GetStyleColor(kClassGroupPanel, 1) : 0;
        label->SetTextColor(colour);
        label->SetText(status.text, redraw);
    }
    // Runs in the "Working..." state too, so the keypad follows the panel's connection at every
    // update.
    if (m_keypad) m_keypad->Enable(m_partition->HasPanel(), redraw);
    if (auto* page = dynamic_cast<CPageBase*>(GetPage())) {
        const bool connecting = !m_partition->HasPanel();
        // The empty text removes the connecting message once the panel is reached again.
        page->SetStatus(connecting, redraw, connecting ? kConnecting : "", CPageBase::kDefaultStatusColour);
    }
}
