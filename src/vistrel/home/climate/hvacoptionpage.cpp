/*
 * Builds the radio strip shared by a zone's option pages and keeps it in step with the gateway. A
 * choice goes out through SendChange, which starts m_sent; the zone's next status confirms it in
 * OnZoneStatus, or OnIdle finds it expired. Either way OnLastWord runs before UpdateFromZone, so
 * that a derived page can drop its own edits before the status is shown.
 */
#include "vistrel/home/climate/hvacoptionpage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/messages/climatemessages.h"
#include "gfx/icon.h"
#include "platform/report.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kNoSelectionLine = 216;
constexpr int kRadioGap = 4;
constexpr int kOptionCaptionStart = 24;

}  // namespace

// The radio is not made here: m_radio stays null until the derived constructor calls BuildRadio.
CHvacOptionPage::CHvacOptionPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone,
                                 std::vector<CHvacOption> entries)
    : CZVWindow(parent, rect, kClassPanel), m_zone(zone), m_entries(std::move(entries)), m_sent(zone.GetServer(), {}) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
}

void CHvacOptionPage::BuildRadio(CZVRect area, int groupId) {
    const int count = static_cast<int>(m_entries.size());
    // With four entries, a width of 300 gives 75 each, under 80, so they stack; three entries get
    // 100 each and stay in a row. The count is tested first to avoid dividing by zero.
    m_stacked = count > 0 && area.w / count < kLeastOptionWidth;
    const int height = m_stacked ? area.h : std::min(area.h, kMaxStripHeight);
    const CZVRect strip(area.x, area.y + (area.h - height) / 2, area.w, height);
    m_radio = &AddChild<CZVRadio>(strip, groupId, count, !m_stacked, kClassMediumButton, kRadioGap, 0, true);
    m_radio->SetColors(GetFaceColor(), GetFaceColor());
    FillRadio();
}

void CHvacOptionPage::FillRadio() {
    // The icon takes a square at the left of each option; the caption the rest.
    CCaptionFitter captions(this);
    for (int i = 0; i < m_radio->GetOptionCount(); ++i) {
        const CHvacOption& entry = m_entries[static_cast<size_t>(i)];
        const CZVString text = Caption(entry.text);
        m_radio->SetOptionText(i, text);
        m_radio->SetOptionIcon(i, entry.icon, kIconLeftMedium);
        CZVCheckButton* option = m_radio->GetOption(i);
        // An option 90 wide and 40 high gives the icon 30, a third of the width, so the caption
        // keeps the larger part.
        const int icon = std::min(option->GetHeight(), option->GetWidth() / 3);
        captions.AddCaption(text, CZVRect(icon, 0, option->GetWidth() - icon - option->GetBevel(),
                                          option->GetHeight() - 2 * option->GetBevel()));
    }
    // The common size is known only once every caption has been added, hence the second loop.
    const int size = captions.FindFontSize(1, 1, kOptionCaptionStart);
    for (int i = 0; i < m_radio->GetOptionCount(); ++i) m_radio->GetOption(i)->SetFontSize(size);
}

CZVString CHvacOptionPage::Caption(CZVString text) const {
    if (!m_stacked) return text;
    std::string line = text.GetAnsi();
    std::replace(line.begin(), line.end(), '\n', ' ');
    return CZVString(line.c_str());
}

int CHvacOptionPage::IndexOfValue(int value) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].value == value) return static_cast<int>(i);
    return -1;
}

int CHvacOptionPage::SelectedValue() const {
    const int index = m_radio ? m_radio->GetSelection() : -1;
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        ReportAssert("thvaczone", kNoSelectionLine, AssertReach::kGateway);
        return kNoValue;
    }
    return m_entries[static_cast<size_t>(index)].value;
}

void CHvacOptionPage::SendMode(int systemMode, int fanMode) { SendChange(ZVM_HVAC_SETMODE, {systemMode, fanMode}); }

void CHvacOptionPage::SendChange(uint16_t id, std::initializer_list<int> values) {
    CZVServer* server = m_zone.GetServer();
    // Without a server nothing is sent and m_sent is not started, so no expiry follows.
    if (!server) return;
    CZVMSG message(0, id);
    message.WriteInt(m_zone.GetZoneId());
    for (int value : values) message.WriteInt(value);
    server->Send(&message);
    m_sent.Start();
}

void CHvacOptionPage::OnZoneStatus(bool animate) {
    // Whatever values the status carries, it ends the wait; the options then show those values.
    m_sent.Confirm();
    OnLastWord(true);
    UpdateFromZone(animate);
}

IdleResult CHvacOptionPage::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    // Once the base reports the window gone, the page's members must not be touched.
    if (result == IdleResult::kWindowGone) return result;
    if (m_sent.TakeExpired()) {
        OnLastWord(false);
        UpdateFromZone(1);
    }
    return result;
}
