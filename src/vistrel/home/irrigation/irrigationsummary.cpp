/*
 * Runs the irrigation page: it loads plant groups and programs with blocking queries, then follows
 * the controller through status messages. The constructor settles where the System tab goes, loads
 * the data and builds the status band and content. Tab commands swap the single content window,
 * which works directly on the page's groups, programs, percentages and writer, so it is destroyed
 * before they are. A chosen mode is sent at once and stays pending until a status confirms it or
 * the wait expires. Changed watering rules still marked dirty are written when the page closes.
 */
#include "vistrel/home/irrigation/irrigationsummary.h"

#include <algorithm>
#include <utility>

#include "core/formatted.h"
#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/home/irrigation/irgroupwnd.h"
#include "vistrel/home/irrigation/irrigationsystem.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/regions/rregion.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kRowHeight = 50;
// A band too narrow for the captions beside the modes: rows this high, without the captions.
constexpr int kNarrowRowHeight = 30;
// Captions need a band at least 150 + 5 + 300 = 455 wide. From there on the two rows take 100 in
// height; at 454 they take 60.
constexpr int kLeastModesWidth = 300;
constexpr int kRowInset = 2;
constexpr int kCaptionWidth = 150;
constexpr int kCaptionGap = 5;
constexpr int kCaptionFont = 22;
constexpr double kPanelShade = 0.9;
// In the order of the radio positions, which IrrigationModeOption and the message table in
// SendMode share; a change to one must be made in the others.
constexpr const char* kModeTexts[] = {"Run Program", "Manual", "Off"};

// Whether a status band of the width has room for the captions beside the modes.
bool BandHasCaptions(int width) { return width >= kCaptionWidth + kCaptionGap + kLeastModesWidth; }

// The height of each of the status band's two rows.
int BandRowHeight(int width) { return BandHasCaptions(width) ? kRowHeight : kNarrowRowHeight; }

}  // namespace

// Remaining time is tested before rain, so a zone that is still running is shown even with the
// rain sensor active.
std::string IrrigationStatusText(const CIrrigationStatus& status) {
    if (status.secondsRemaining > 0) {
        return Formatted("%s Watering %s Remaining", status.zone.c_str(),
                         FormatDuration(status.secondsRemaining).c_str());
    }
    return status.rain ? "All Zones Off, Rain Sensor Active" : "All Zones Off";
}

int IrrigationModeOption(int32_t mode) {
    switch (mode) {
    case kIrrigationOff: return 2;
    case kIrrigationRunProgram: return 0;
    case kIrrigationManual: return 1;
    default: return -1;
    }
}

// The order matters: the place of the System tab is settled before LoadGroups, which counts it
// among the tabs, and the programs are loaded before Rebuild, which hands them to the group
// window.
CIrrigationSummaryPage::CIrrigationSummaryPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), CSocketSink(server), m_seasonal(server), m_writer(&server), m_modeSent(server, [this] {
          SendStatusQuery();
      }) {
    SetPageId(kPageId);
    // A tab row that would show no whole tab beside the side list has the System tab last instead.
    SetHasSideList(1);
    m_systemInTabs = SideListLeavesNoTab();
    SetHasSideList(!m_systemInTabs);
    const int loaded = LoadGroups(server);
    if (!m_systemInTabs) {
        CTabContainer* side = AsTabContainer(CreateSideList());
        side->AddTab(kSystemText, kSystemId);
        side->Select(-1, 0);
    }
    // Without a groups answer the page still opens, with loading tabs in place of the group tabs,
    // and asks to be rebuilt.
    if (!loaded) {
        SetTabControl(CreateLoadingTabs());
        RequestRebuild(1);
    }
    server.RegisterSink(this);
    SendStatusQuery();
    SetTimer(kStatusPeriod);
    LoadPrograms(server);
    CIrrigationSummaryPage::Rebuild();  // no subclass is built yet
    OnShow(true);
}

CIrrigationSummaryPage::~CIrrigationSummaryPage() {
    // The content window holds pointers to the groups and the writer, so it goes while they still
    // exist and before the dirty flags are collected.
    RemoveContent();
    std::vector<CIrrigationWrite> writes;
    for (const auto& group : m_groups)
        if (group->dirty) writes.push_back(RuleWrite(*group));
    // This is the last pass, so the rules are sent even while the gateway is silent.
    m_writer.Write(std::move(writes), true);
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CIrrigationSummaryPage::LoadGroups(CZVServer& server) {
    CZVQuery query(server, true);
    CZVMSG request(0, ZVM_IRRIGATION_GETGROUPSQ);
    CZVMSG* answer = nullptr;
    if (!query.Query(&answer, &request) || !answer) return 0;
    answer->ResetPosition();
    std::vector<CPlantGroup> groups;
    // The result is not needed: from a cut message the groups read so far are shown.
    ReadPlantGroups(*answer, &groups);
    // Tab ids run from 1000 to 1999, so at most 1000 groups are kept; one more would get the id of
    // the System tab.
    if (static_cast<int>(groups.size()) > kLastTab - kFirstTab + 1) groups.resize(kLastTab - kFirstTab + 1);
    const int count = static_cast<int>(groups.size());
    CTabContainer* tabs = CreateTabs(m_systemInTabs ? count + 1 : count, "Plant\nGroups");
    SetTabControl(tabs);
    for (size_t i = 0; i < groups.size(); ++i) {
        if (tabs) tabs->AddTab(groups[i].name.c_str(), kFirstTab + static_cast<int>(i));
        // Moved only after the tab has taken the name. Each group has its own allocation, so the
        // pointers given to the content window stay valid as the vector grows.
        m_groups.push_back(std::make_unique<CPlantGroup>(std::move(groups[i])));
    }
    if (tabs && m_systemInTabs) tabs->AddTab(kSystemText, kSystemId);
    return 1;
}

// When no answer comes the program list stays empty and the page works on without it.
void CIrrigationSummaryPage::LoadPrograms(CZVServer& server) {
    CZVQuery query(server, true);
    CZVMSG request(0, ZVM_IRRIGATION_GETSUMMARYQ);
    CZVMSG* answer = nullptr;
    if (!query.Query(&answer, &request) || !answer) return;
    answer->ResetPosition();
    std::vector<CIrrigationProgramRecord> programs;
    ReadIrrigationPrograms(*answer, &programs);
    for (size_t i = 0; i < programs.size(); ++i)
        m_programs.push_back(std::make_unique<CIrrigationProgram>(programs[i], static_cast<int32_t>(i), &server));
}

CPlantGroup* CIrrigationSummaryPage::GetGroup(int index) const {
    return index >= 0 && index < GetGroupCount() ? m_groups[static_cast<size_t>(index)].get() : nullptr;
}

void CIrrigationSummaryPage::Rebuild() {
    // The content is removed through m_content first, so that pointer is null before the remaining
    // children are deleted. The radio and label pointers are cleared for the same reason:
    // ShowStatus and OnTimer test them before use.
    RemoveContent();
    DeleteContent();
    m_modeRadio = nullptr;
    m_statusLabel = nullptr;
    GetContentRect(&m_contentRect, GetTabControl());
    // CutTop takes the band off m_contentRect itself, which leaves the area below for the content
    // windows. ShowGroup and the System command both rely on that.
    BuildStatusBand(m_contentRect.CutTop(2 * BandRowHeight(m_contentRect.w), 0));
    ShowGroup(GetPageVariable(kIrrigationTabVariable), false);
}

void CIrrigationSummaryPage::BuildStatusBand(CZVRect band) {
    const int rowHeight = BandRowHeight(band.w);
    // Braced initialisers run left to right, so the second row is what the first cut left of the
    // band.
    CZVRect rows[2] = {band.CutTop(rowHeight, 0), band};
    for (int i = 0; i < 2; ++i) {
        rows[i].h = rowHeight;
        rows[i].Deflate(0, kRowInset);
        if (!BandHasCaptions(band.w)) continue;
        const CZVRect caption = rows[i].CutLeft(kCaptionWidth, kCaptionGap);
        AddLabel(this, caption, i == 0 ? "System Mode" : "Zone Status", kCaptionFont)->SetTextFormat(kTextLeftCentred);
    }
    m_modeRadio = &AddChild<CZVRadio>(rows[0], kModeId, 3, true, GetStyleClass(), 0, 0, false);
    for (int i = 0; i < 3; ++i) m_modeRadio->SetOptionText(i, kModeTexts[i]);
    m_modeRadio->Enable(true, false);
    auto* panel = &AddChild<CRRegion>(rows[1], kClassGroupPanel);
    panel->SetFaceColor(ScaleColor(kPanelShade, GetFaceColor()));
    CZVRect inner;
    panel->GetContentRectWide(&inner);
    m_statusLabel = AddLabel(panel, inner, "", kCaptionFont);
    m_statusLabel->SetTextFormat(kTextCentred);
    m_statusLabel->SetTextColor(GetTextColor());
}

int CIrrigationSummaryPage::OnCommand(int id) {
    if (id >= kFirstTab && id <= kLastTab) {
        // The tab id gives the group's position: 1003 opens group 3.
        ShowGroup(id - kFirstTab, true);
    } else if (id == kSystemId) {
        CTabContainer* tabs = AsTabContainer(GetTabControl());
        // With System in the side list no group tab stays selected. The page variable is left
        // alone, so a later Rebuild returns to the last group tab.
        if (tabs && !m_systemInTabs) tabs->Select(-1, 1);
        RemoveContent();
        SetContent<CIrrigationPage>(true, m_contentRect, &m_seasonal);
    } else if (id == kModeId) {
        SendMode();
    }
    return 1;
}

void CIrrigationSummaryPage::ShowGroup(int index, bool redraw) {
    if (CTabContainer* side = AsTabContainer(GetSideList())) side->Select(-1, redraw);
    SetPageVariable(kIrrigationTabVariable, index);
    // The old content goes before the group is looked up, so an index without a group leaves the
    // area empty.
    RemoveContent();
    CPlantGroup* group = GetGroup(index);
    if (!group) return;
    if (CTabContainer* tabs = AsTabContainer(GetTabControl())) tabs->Select(index, 0);
    SetContent<CIrGroupWnd>(redraw, m_contentRect, group, m_programs, &m_seasonal, &m_writer);
    SendPageShown();
}

// Overwrites m_content without destroying what it pointed to, so RemoveContent has to come first.
template <class T, class... Args>
void CIrrigationSummaryPage::SetContent(bool redraw, Args&&... args) {
    m_content = &AddChild<T>(std::forward<Args>(args)...);
    if (redraw) m_content->Redraw();
}

// The member is already null while the child is being destroyed.
void CIrrigationSummaryPage::RemoveContent() { DestroyChild(std::exchange(m_content, nullptr)); }

void CIrrigationSummaryPage::SendMode() {
    CZVServer* server = GetServer();
    const int option = m_modeRadio ? m_modeRadio->GetSelection() : -1;
    // A radio without a selection gives -1, which must not reach the table below as an index.
    if (!server || option < 0) return;
    static constexpr uint16_t kModeMessages[] = {ZVM_IRRIGATION_RUNPROGRAMS, ZVM_IRRIGATION_MANUALRUN,
                                                 ZVM_IRRIGATION_ALLOFF};
    CZVMSG message(0, kModeMessages[option]);
    // The manual system mode is a manual run of no zone.
    if (option == IrrigationModeOption(kIrrigationManual)) {
        message.WriteInt(0);
        message.WriteInt(0);
    }
    server->Send(&message);
    // Starts the wait that ShowStatus ends on a status and OnTimer ends on expiry.
    m_modeSent.Start();
}

// Does not wait for the answer, which arrives in OnMessage.
void CIrrigationSummaryPage::SendStatusQuery() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_IRRIGATION_GETSTATUSQ);
    server->Send(&request);
}

void CIrrigationSummaryPage::OnTimer() {
    // A mode the gateway left unconfirmed goes back to its last word.
    if (m_modeRadio && m_modeSent.TakeExpired()) m_modeRadio->Select(m_reportedOption, 1);
    SendStatusQuery();
}

void CIrrigationSummaryPage::OnMessage(CZVMSG* message) {
    // Covered or not, the page takes it: a repaint the screen cannot show now is made once it can.
    if (!message || message->GetId() != ZVM_IRRIGATION_GETSTATUSA) return;
    message->ResetPosition();
    CIrrigationStatus status;
    // A status that cannot be read in full is dropped, so it neither changes the display nor
    // confirms a sent mode.
    if (!ReadIrrigationStatus(*message, &status)) return;
    ShowStatus(status);
}

void CIrrigationSummaryPage::ShowStatusText(const CZVString& text) {
    // A status too long for the band at the caption size is shown whole at a smaller one.
    CZVRect inner;
    m_statusLabel->GetInnerRect(&inner);
    CCaptionFitter fitter(m_statusLabel);
    fitter.AddCaption(text, inner);
    m_statusLabel->SetFontSize(fitter.FindFontSize(1, 1, kCaptionFont));
    m_statusLabel->SetText(text, true);
}

void CIrrigationSummaryPage::ShowStatus(const CIrrigationStatus& status) {
    if (m_statusLabel) ShowStatusText(IrrigationStatusText(status).c_str());
    // A readable status ends the wait whatever mode it reports; if it differs from the chosen one,
    // the radio moves to the reported mode below.
    m_modeSent.Confirm();
    // A missing controller counts as Off here, so an expired change falls back to Off. A mode
    // without a radio position gives -1 and keeps the last known option.
    const int reported = IrrigationModeOption(status.mode == kIrrigationNoController ? kIrrigationOff : status.mode);
    if (reported >= 0) m_reportedOption = reported;
    if (!m_modeRadio) return;
    if (status.mode == kIrrigationNoController) {
        m_modeRadio->Select(IrrigationModeOption(kIrrigationOff), 0);
        // The choice stays disabled until a status with a known mode enables it again further
        // down.
        m_modeRadio->Enable(false, true);
        return;
    }
    const int option = IrrigationModeOption(status.mode);
    if (option < 0) return;
    if (!m_modeRadio->IsEnabled()) m_modeRadio->Enable(true, true);
    // Statuses arrive about once a second, so the radio is touched only when the mode differs.
    if (m_modeRadio->GetSelection() != option) m_modeRadio->Select(option, 1);
}

// ---- registration

void RegisterIrrigationPages() {
    static const CPageMakerRow kPages[] = {{CIrrigationSummaryPage::kPageId, MakeServedPage<CIrrigationSummaryPage>}};
    RegisterPageMakers(kPages);
}
