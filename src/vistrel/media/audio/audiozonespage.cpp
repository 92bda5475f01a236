/*
 * Ties the gateway's audio zones to one page: zone tabs, a source selector, a settings column and
 * the page of the source that plays. SelectZone moves the subscription and asks for the zone's
 * state; the answer reaches OnZoneState, which marks the source in the selector and has ShowSource
 * keep or replace the source page. A choice in the selector goes to the gateway, and the page
 * changes only when a state message comes back. The chosen tab, the source and the kind word live
 * in m_gateway, not in the page. Rebuild works out the rectangles the windows are placed in, so it
 * must run before the first SelectZone.
 */
#include "vistrel/media/audio/audiozonespage.h"

#include <algorithm>
#include <utility>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "platform/report.h"
#include "vistrel/media/audio/audioreaders.h"
#include "vistrel/media/audio/audiosettingswnd.h"
#include "vistrel/media/audio/audiovalues.h"
#include "vistrel/media/audio/sourcelistwnd.h"
#include "vistrel/media/audio/sourcepages.h"
#include "vistrel/media/audio/sourceradiownd.h"
#include "vistrel/media/audio/sourceselwnd.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/windowhost.h"

namespace {

// Handed to SetSelection by Rebuild when the old selector had no selected item.
constexpr int kNoSelection = 0x7FFF;
constexpr int kLibraryBits[] = {1, 2, 4, 8, 16, 32};

// Feature bits of the kind word that take library tabs away or add one.
constexpr int kNoArtistTab = 0x800000;
constexpr int kNoTrackTab = 0x2000000;
constexpr int kGenreTab = 0x4000000;

// The selected tab's position; -1 while none is selected.
int SelectedIndex(CTabContainer* tabs) { return tabs && tabs->GetSelectedTab() ? tabs->GetSelectedIndex() : -1; }

// The style flags that limit the sources in a row, first match first.
struct RowLimit {
    int flag;
    int limit;
};
// The order decides when several flags are set: rows of 8 and of 4 together give 8.
constexpr RowLimit kRowLimits[] = {
    {kStyleSourceRowOf8, 8}, {kStyleSourceRowOf6, 6},    {kStyleSourceRowOf4, 4},
    {kStyleSourceRowOf2, 2}, {kStyleSourceRowOfNone, 0},
};

}  // namespace

// Without a host the page works on its own m_detachedGateway, so m_gateway can be used without a
// check.
CAudioZonesPage::CAudioZonesPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), CSocketSink(server), m_gateway(GetHost() ? GetHost()->GetGateway() : m_detachedGateway) {
    SetPageId(kPageId);
    BindZone(nullptr);
    server.RegisterSink(this);
    Send(ZVM_AUDIO_SUBSCRIBEPAGEQ, {});
    if (!BuildZoneTabs()) {
        m_loading = true;
        DestroyChild(GetTabControl());
        SetTabControl(CreateLoadingTabs());
        // As every page that waits on the gateway: the main window builds it again, so that it
        // comes once the gateway answers, also from the page cache.
        RequestRebuild(1);
    } else if (CTabContainer* tabs = AsTabContainer(GetTabControl())) {
        tabs->Select(ClampRememberedTab(), 0);
    }
    CAudioZonesPage::Rebuild();  // no subclass is built yet
    // With no zone tabs TabCommand gives kNoCommand, and SelectZone returns when it finds no tab
    // for a command.
    if (!m_loading) SelectZone(TabCommand(m_gateway.GetAudioTab()), false);
    OnShow(true);
    m_sourceListener = nullptr;
    Send(ZVM_AUDIO_STARTUPDATES, {});
}

CAudioZonesPage::~CAudioZonesPage() {
    // Done first, so that the page is no longer a registered sink while its windows are taken
    // down.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    // Before the zone records: its settings pop-up serves this page.
    DeleteSettingsColumn();
    // While this page is whole: the source page's own pages still talk to it as they go.
    DeleteSourcePage();
    if (m_zone) Send(ZVM_AUDIO_UNSUBSCRIBEZONE, {m_zone->GetId(), GetId()});
    Send(ZVM_AUDIO_STOPUPDATES, {});
    // Only the zone this page bound: the page that replaces it may have bound its own already.
    m_gateway.ReleaseAudioZone(*this);
}

// No zone is bound as -1, because 0 is already the id of the preview entry.
void CAudioZonesPage::BindZone(const CAudioZone* zone) { m_gateway.BindAudioZone(zone ? zone->GetId() : -1, *this); }

// Writes the values in the order given, which is the order the gateway reads them in. Without a
// server the message is dropped silently.
void CAudioZonesPage::Send(uint16_t id, std::initializer_list<int32_t> values) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), id);
    for (int32_t value : values) message.WriteInt(value);
    server->Send(&message);
}

// The whole answer is read before a tab or member is touched, so false leaves the page unchanged
// and the constructor can put the loading tabs in place.
bool CAudioZonesPage::BuildZoneTabs() {
    CZVServer* server = GetServer();
    if (!server) return false;
    CZVQuery query(*server, true);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_AUDIO_GETSOURCESQ);
    int32_t preview = 0;
    std::vector<std::unique_ptr<CAudioZone>> zones;
    // The limit is the number of commands from kFirstZoneTab to kLastZoneTab, so each index in the
    // list has a command of its own inside that range.
    if (!query.Query(&answer, &request) || !ReadZoneList(*answer, kLastZoneTab - kFirstZoneTab + 1, &preview, &zones))
        return false;
    m_hasPreview = preview != 0;
    if (m_hasPreview && !GetSideList()) SetHasSideList(1);
    // The preview entry goes to the side list and is not counted as a tab.
    const int tabCount = static_cast<int>(std::count_if(
        zones.begin(), zones.end(), [](const auto& z) { return z->GetId() != CAudioZone::kPreviewZone; }));
    CTabContainer* tabs = CreateTabs(tabCount, "Media\nZones");
    SetTabControl(tabs);
    if (m_hasPreview && !GetSideList())
        if (CTabContainer* side = AsTabContainer(CreateSideList())) {
            side->AddTab("Source\nPreview", kPreviewEntry);
            side->Select(-1, 0);
        }
    for (size_t i = 0; i < zones.size(); ++i) {
        const CAudioZone* zone = zones[i].get();
        if (zone->GetId() == CAudioZone::kPreviewZone) {
            if (!GetSideList()) continue;
            m_previewZone = zone;
        } else if (tabs) {
            // The command follows the index in the list, preview entry included, and so can differ
            // from the tab's position. With the preview first and two zones after it, positions 0
            // and 1 have the commands kFirstZoneTab + 1 and + 2; m_tabCommands translates between
            // the two.
            const int command = kFirstZoneTab + static_cast<int>(i);
            tabs->AddTab(zone->GetName(), command);
            m_tabZones.push_back(zone);
            m_tabCommands.push_back(command);
        }
    }
    // Moving the vector leaves the zone objects where they are, so the pointers in m_tabZones and
    // m_previewZone stay valid for as long as m_zones keeps them.
    m_zones = std::move(zones);
    return true;
}

int CAudioZonesPage::TabCommand(int position) const {
    if (position < 0 || position >= static_cast<int>(m_tabCommands.size())) return kNoCommand;
    return m_tabCommands[static_cast<size_t>(position)];
}

// Brings the remembered tab into the present list and stores it back: 5 with three tabs becomes 2,
// and an empty list gives 0.
int CAudioZonesPage::ClampRememberedTab() {
    const int last = std::max(static_cast<int>(m_tabCommands.size()) - 1, 0);
    m_gateway.SetAudioTab(std::clamp(m_gateway.GetAudioTab(), 0, last));
    return m_gateway.GetAudioTab();
}

CTabContainer* CAudioZonesPage::GetZoneTabs() const { return AsTabContainer(GetTabControl()); }
CTabContainer* CAudioZonesPage::GetPreviewList() const { return AsTabContainer(GetSideList()); }

int CAudioZonesPage::OnCommand(int id) {
    if ((id >= kFirstZoneTab && id <= kLastZoneTab) || id == kPreviewEntry) {
        SelectZone(id, true);
        return 1;
    }
    if (id == kSelectorCommand) {
        OnSelectorChoice();
        return 1;
    }
    return CPageBase::OnCommand(id);
}

// Finds the zone first and returns on an unknown command, before any subscription or selection
// changes. Choosing the current zone again runs the full sequence too, which renews its
// subscription and state.
void CAudioZonesPage::SelectZone(int command, bool redraw) {
    const CAudioZone* zone = nullptr;
    CTabContainer* tabs = GetZoneTabs();
    CTabContainer* side = GetPreviewList();
    if (command == kPreviewEntry) {
        if (!side || !m_previewZone) {
            ReportAssert("paudio", 242, AssertReach::kGateway);
            return;
        }
        zone = m_previewZone;
    } else {
        const auto at = std::find(m_tabCommands.begin(), m_tabCommands.end(), command);
        if (at == m_tabCommands.end()) return;
        const int position = static_cast<int>(at - m_tabCommands.begin());
        // Stored before the tab row is compared with it below. The preview entry leaves this value
        // alone, so the last real zone tab stays remembered.
        m_gateway.SetAudioTab(position);
        zone = m_tabZones[static_cast<size_t>(position)];
    }
    if (m_zone) Send(ZVM_AUDIO_UNSUBSCRIBEZONE, {m_zone->GetId(), GetId()});
    // The tab row and the side list act as one choice: selecting in one clears the other with -1.
    if (command == kPreviewEntry) {
        if (tabs) tabs->Select(-1, redraw);
        side->Select(0, redraw);
    } else {
        if (tabs && SelectedIndex(tabs) != m_gateway.GetAudioTab()) tabs->Select(m_gateway.GetAudioTab(), redraw);
        if (side) side->Select(-1, redraw);
    }
    // Set before the calls below, since the selector and the settings column are both built from
    // m_zone.
    m_zone = zone;
    BindZone(zone);
    RebuildSelector(redraw);
    UpdateSettingsColumn(redraw);
    // Subscribed before the state is asked for, so that a change between the two requests is still
    // announced.
    Send(ZVM_AUDIO_SUBSCRIBEZONE, {zone->GetId(), GetId(), 0});
    Send(ZVM_AUDIO_GETZONEQ, {zone->GetId()});
    Send(ZVM_AUDIO_GETZONESQ, {});
    SendPageShown();
}

// Gives -1 when no flag sets a limit, which differs from 0, where even a single source is too many
// for a row.
int CAudioZonesPage::SourceRowLimit(int styleFlags) {
    for (const RowLimit& row : kRowLimits)
        if (styleFlags & row.flag) return row.limit;
    return -1;
}

// The numbers are the layout flags of CAudioSettingsWnd. A zone of kind 1 with an extra control
// and a settings layout gets 1 + 2 + 4 = 7: rocker, mute button and settings button. Kind 4 with a
// settings layout gets 16 + 4 = 20, and the 16 keeps the column empty.
int CAudioZonesPage::SettingsFlags(const CAudioZone& zone) {
    if (zone.GetId() == CAudioZone::kPreviewZone) return 8;
    int flags = zone.GetKind() == 4 ? 16 : (zone.GetKind() == 1 ? 1 : 0) + (zone.HasExtraControl() ? 2 : 0);
    if (zone.GetSettingsLayout() != CAudioZone::kNoSettingsLayout) flags += 4;
    return flags;
}

void CAudioZonesPage::RebuildSelector(bool redraw) {
    // A selector that already shows the same sources is kept, which saves a rebuild when moving
    // between zones with equal lists.
    if (!m_zone || (m_selector && m_selector->IsSameSourceList(m_zone))) return;
    // The member is null before the window is destroyed, so code that runs during its destruction
    // cannot reach it through m_selector.
    DestroyChild(std::exchange(m_selector, nullptr));
    const int limit = SourceRowLimit(CSetServer::CurrentFlags());
    // A limit of 4 keeps four sources in the radio row and turns five into a list; -1 gives the
    // row for any count.
    if (limit >= 0 && m_zone->GetSourceCount() > limit)
        m_selector = &AddChild<CSourceListWnd>(m_selectorRect, kSelectorCommand);
    else
        m_selector = &AddChild<CSourceRadioWnd>(m_selectorRect, kSelectorCommand);
    m_selector->Build(m_zone);
    if (redraw) m_selector->Redraw();
}

void CAudioZonesPage::PlaceSettingsColumn() {
    const CZVRect& r = m_settingsRect;
    // The column is not moved: with a different rectangle it is deleted and made anew below.
    if (m_settings && (m_settings->GetX() != r.x || m_settings->GetY() != r.y || m_settings->GetWidth() != r.w ||
                       m_settings->GetHeight() != r.h))
        DeleteSettingsColumn();
    CZVServer* server = GetServer();
    if (m_settings || !server) return;
    // Starts on the preview zone's id, 0, for which the column sends nothing; UpdateSettingsColumn
    // gives it the real zone.
    m_settings = &AddChild<CAudioSettingsWnd>(m_settingsRect, *server, CAudioZone::kPreviewZone);
}

void CAudioZonesPage::DeleteSettingsColumn() { DestroyChild(std::exchange(m_settings, nullptr)); }

void CAudioZonesPage::UpdateSettingsColumn(bool redraw) {
    if (!m_settings || !m_zone) return;
    m_settings->UpdateZone(m_zone, this, SettingsFlags(*m_zone), redraw);
}

void CAudioZonesPage::OnSelectorChoice() {
    if (!m_selector || !m_zone) return;
    const CSourceOption* item = m_selector->GetSelectedItem();
    const int source = item ? item->sourceId : CSourceOption::kOff;
    m_gateway.SetAudioSource(source);
    // No selected item counts as off and ends here, so item is not null below this block.
    if (source == CSourceOption::kOff) {
        Send(ZVM_AUDIO_SOURCECOMMAND, {m_zone->GetId(), kZoneOff, 0, 0});
        return;
    }
    m_sourceName = item->name;
    Send(ZVM_AUDIO_ZONECOMMAND, {m_zone->GetId(), source, item->value, 0});
}

int CAudioZonesPage::GetSelectedSourceId() { return m_gateway.GetAudioSource(); }

CZVString CAudioZonesPage::GetSourceName() const { return m_zone ? m_sourceName : CZVString(""); }

// The kind word of the source shown overrides m_libraryBits: it can take away bits 1 and 4, and it
// alone decides bit 32. With m_libraryBits 7 and a kind word of 0x02000005, bits 1 and 2 are
// enabled and 4 is not, so CountLibraryTabs gives 2.
bool CAudioZonesPage::IsLibraryTabEnabled(int bit) const {
    const int features = SourceFeaturesOf(m_gateway.GetSourceKindWord());
    if (bit == 1 && (features & kNoArtistTab)) return false;
    if (bit == 4 && (features & kNoTrackTab)) return false;
    if (bit == 32) return (features & kGenreTab) != 0;
    return (m_libraryBits & bit) != 0;
}

int CAudioZonesPage::CountLibraryTabs() const {
    return static_cast<int>(std::count_if(std::begin(kLibraryBits), std::end(kLibraryBits),
                                          [&](int bit) { return IsLibraryTabEnabled(bit); }));
}

void CAudioZonesPage::OnShow(bool show) {
    CTabContainer* tabs = GetZoneTabs();
    // Catches a remembered tab that changed while this page was hidden. While the preview entry is
    // chosen the tab row has no selection and gives -1, so showing the page then returns to the
    // remembered zone.
    if (show && tabs && !m_loading && SelectedIndex(tabs) != m_gateway.GetAudioTab()) {
        const int remembered = ClampRememberedTab();
        tabs->Select(remembered, 1);
        SelectZone(TabCommand(remembered), true);
    }
    CPageBase::OnShow(show);
}

IdleResult CAudioZonesPage::OnIdle(bool busy) {
    if (m_sourcePage) {
        if (m_pendingRepaint) {
            m_sourcePage->Redraw();
            m_pendingRepaint = false;
        }
        if (m_pendingState) {
            // Moved out of the member first: if handling the message replaces the source page,
            // DeleteSourcePage resets m_pendingState, and the message in use must survive that.
            const std::unique_ptr<CZVMSG> state = std::move(m_pendingState);
            state->ResetPosition();
            m_sourcePage->OnSourceMessage(state.get(), true);
            busy = true;
        }
    }
    return CPageBase::OnIdle(busy);
}

void CAudioZonesPage::OnResume() {
    if (m_zone) Send(ZVM_AUDIO_GETZONEQ, {m_zone->GetId()});
    Send(ZVM_AUDIO_GETZONESQ, {});
    CPageBase::OnResume();
}

void CAudioZonesPage::OnConnect(bool connected) {
    if (!connected) return;
    // Repeats the zone subscription and the questions of SelectZone for the zone already chosen,
    // leaving tabs and windows as they are.
    if (m_zone) Send(ZVM_AUDIO_SUBSCRIBEZONE, {m_zone->GetId(), GetId(), 0});
    Send(ZVM_AUDIO_STARTUPDATES, {});
    if (m_zone) Send(ZVM_AUDIO_GETZONEQ, {m_zone->GetId()});
    Send(ZVM_AUDIO_GETZONESQ, {});
}

void CAudioZonesPage::OnMessage(CZVMSG* message) {
    if (!message) return;
    // The message may have been read in part before it gets here, and the readers count on its
    // start.
    message->ResetPosition();
    switch (message->GetId()) {
    case ZVM_AUDIO_SUBSCRIBEPAGEA: {
        int32_t unused = 0, bits = 0, preview = 0;
        // Only the fourth and sixth numbers are used, and both members keep their values unless
        // the whole chain was read.
        if (CMsgReader(*message).Int(unused).Int(unused).Int(unused).Int(bits).Int(unused).Int(preview)) {
            m_libraryBits = bits;
            m_hasPreview = preview != 0;
        }
        return;
    }
    case ZVM_AUDIO_GETZONEA:
    case ZVM_AUDIO_ZONECHANGED: OnZoneState(message); return;
    case ZVM_AUDIO_GETZONESA:
    case ZVM_AUDIO_ZONESCHANGED: OnZoneIcons(message); return;
    default:
        // Messages this page does not know belong to the source page, if there is one.
        if (m_sourcePage) m_sourcePage->OnSourceMessage(message, true);
        return;
    }
}

void CAudioZonesPage::OnZoneState(CZVMSG* message) {
    // While the zone list could not be read there is no zone to show.
    if (!m_selector) return;
    CZoneState state;
    if (!ReadZoneState(*message, &state)) return;
    m_gateway.SetAudioSource(state.source);
    m_selector->SetSelection(state.source, state.detail, true);
    // Off takes the place of whatever kind the gateway sent, so ShowSource sees a change of type
    // when a zone is switched off.
    if (state.source == CSourceOption::kOff) state.kind = kNoSourceKind;
    const int built = ShowSource(state.kind, state.subId, state.path);
    if (!m_sourcePage) return;
    // Kept for OnIdle, which passes it to the source page. It has to be stored after ShowSource,
    // because replacing the page drops the pending state. A further state before the next idle
    // turn replaces this one, so only the latest is delivered.
    m_pendingState = message->Clone();
    if (built && IsShown()) m_pendingRepaint = true;
}

void CAudioZonesPage::OnZoneIcons(CZVMSG* message) {
    CTabContainer* tabs = GetZoneTabs();
    if (!tabs) return;
    const bool compact = CSetServer::CurrentCompactLayout();
    for (const CZoneIcon& entry : ReadZoneIcons(*message)) {
        // m_tabZones runs in step with the tabs, so i is also the tab's position. The loop goes on
        // after a match, and an icon for the preview entry finds no tab here.
        for (size_t i = 0; i < m_tabZones.size(); ++i) {
            if (m_tabZones[i]->GetId() != entry.zoneId) continue;
            auto* tab = dynamic_cast<CZVButton*>(tabs->GetTab(static_cast<int>(i)));
            if (!tab) continue;
            tab->SetIconName(CZVString(entry.icon.c_str()), kIconLeftSquare);
            if (compact) tab->EnsureIcon();
        }
    }
    if (tabs->IsShown()) tabs->Redraw();
}

// Returns 0 when the present page still fits and 1 when a new one was built. Kind and path must
// match; the sub id counts only for soft keys and custom layouts, so for other types a new sub id
// alone keeps the page.
int CAudioZonesPage::ShowSource(int kindWord, int subId, const CAudDataList& path) {
    const int type = SourcePageType(m_sourceType);
    if (m_sourcePage && IsSameSourceType(kindWord, m_sourceType) && path.IsSame(m_sourcePath) &&
        ((type != kSourceSoftKeys && type != kSourceCustomLayout) || subId == m_sourceSubId)) {
        if (m_sourcePage->IsShown() != IsShown()) m_sourcePage->Show(IsShown(), false);
        return 0;
    }
    // Stored before the new page is made, so that IsLibraryTabEnabled already answers for the new
    // source during its construction.
    m_gateway.SetSourceKindWord(kindWord);
    m_sourcePath.CopyFrom(path);
    if (m_settings) m_settings->ClosePopup();
    DeleteSourcePage();
    m_sourcePage = &AddSourcePage({this, this, this, m_sourcePageRect, GetStyleClass(), kindWord, subId, m_sourcePath});
    if (!IsShown()) m_sourcePage->Show(false, false);
    m_sourceType = kindWord;
    m_sourceSubId = subId;
    return 1;
}

void CAudioZonesPage::DeleteSourcePage() {
    if (!m_sourcePage) return;
    DestroyChild(std::exchange(m_sourcePage, nullptr));
    // The state was meant for the page that has just gone; OnZoneState stores a new one for its
    // successor.
    m_pendingState.reset();
}

void CAudioZonesPage::Rebuild() {
    // Read before the selector is destroyed, to be put back on the new one at the end.
    const int selected =
        m_selector && m_selector->GetSelectedItem() ? m_selector->GetSelectedItem()->sourceId : kNoSelection;
    const bool hadSelector = m_selector != nullptr;
    // With the source page gone, ShowSource below cannot take its early return and builds the page
    // in the new rectangle.
    DeleteSourcePage();
    DestroyChild(std::exchange(m_selector, nullptr));
    CZVRect rest;
    GetContentRect(&rest, GetTabControl());
    const int m = GetPageMargin();
    rest.y += m;
    rest.h -= m;
    if (!HasTabs()) rest.h -= m;
    CWindowHost* host = GetHost();
    const int band = host && host->GetRootWindow().GetHeight() < kSmallScreen ? 40 : 50;
    m_selectorRect = CZVRect(rest.x, rest.y, rest.w - CSetServer::CurrentStyle(kClassSmallButton, 6), band);
    rest.y += band + m;
    rest.h -= band + m;
    const int column = CSetServer::CurrentStyle(kClassTabRow, 1);
    // With rest 800 wide, a column of 90 and a margin of 10, the column starts 710 from the left
    // and the source page keeps 700.
    m_settingsRect = CZVRect(rest.x + rest.w - column, rest.y, column, rest.h);
    PlaceSettingsColumn();
    rest.w -= column + m;
    m_sourcePageRect = rest;
    // On the constructor's call there is no selector yet, so only the rectangles and the settings
    // column are made; SelectZone does the rest.
    if (!hadSelector) return;
    RebuildSelector(false);
    UpdateSettingsColumn(false);
    // A copy, because ShowSource copies its path argument into m_sourcePath and would otherwise be
    // given that same object.
    const CAudDataList path = m_sourcePath;
    ShowSource(m_sourceType, m_sourceSubId, path);
    if (m_selector) m_selector->SetSelection(selected, 0, false);
}

void RegisterAudioPages() {
    // Static, so that the rows stay valid after this function returns.
    static const CPageMakerRow kPages[] = {{CAudioZonesPage::kPageId, MakeServedPage<CAudioZonesPage>}};
    RegisterPageMakers(kPages);
}
