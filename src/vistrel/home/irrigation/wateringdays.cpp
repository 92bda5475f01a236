/*
 * Edits a watering-day rule held as one integer: a kind under kKindMask and a bit for each
 * weekday. ApplyRule turns the rule into checked buttons when the page opens, and ComposeRule
 * turns the buttons back into a rule after a command. The three rows of buttons lie on the same
 * area, and ShowGroup shows the one for the kind. OnCommand marks the shared group dirty and the
 * timer sends it, so the group and the writer must outlive the page.
 */
#include "vistrel/home/irrigation/wateringdays.h"

#include "core/formatted.h"
#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/home/irrigation/irrigationwriter.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kDaysCaptionWidth = 120;
constexpr int kDaysCaptionFont = 22;
constexpr int kButtonGap = 2;
constexpr int kHalfGap = 2;
// The least width the buttons show their whole captions in beside the caption; a narrower page
// leaves the caption out (its tab names it) and gives the buttons their short captions.
constexpr int kLeastButtonsWidth = 400;
constexpr const char* kKindTexts[] = {"Days in Month", "Days of Week", "Every Day", "Skip Days"};
constexpr const char* kSkipTexts[] = {"Every 2nd Day", "Every 3rd Day", "Every 4th Day", "Every 5th Day"};
constexpr const char* kMonthTexts[] = {"Even Days", "Odd Days"};
constexpr const char* kKindShortTexts[] = {"Month", "Week", "Daily", "Skip"};
constexpr const char* kSkipShortTexts[] = {"2nd", "3rd", "4th", "5th"};

// Days count from 0, with the same index that GetDayNameShort takes: day 3 is bit kFirstDayBit +
// 3.
int32_t DayBit(int day) { return 1 << (CPlantGroup::kFirstDayBit + day); }

}  // namespace

CWateringDaysPage::CWateringDaysPage(CZVWindow* parent, CZVRect rect, int styleClass, CPlantGroup* group,
                                     CIrrigationWriter* writer)
    : CRRegion(parent, rect, styleClass), m_group(group), m_writer(writer), m_created(platform::GetTickCount()) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVRect area;
    GetContentRectWide(&area);
    area.Deflate(0, 5);
    area.y += 5;
    // The limit is 120 + 400. At 520 the caption takes its column and the buttons keep 400; at 519
    // they get the whole width.
    const bool narrow = area.w < kDaysCaptionWidth + kLeastButtonsWidth;
    if (!narrow) AddCaption(area.CutLeft(kDaysCaptionWidth, 0));
    // After this cut, area is the lower half, and the three rows below are all laid out in it.
    CZVRect upper = area.CutTop(area.h / 2, kHalfGap);
    m_kind = &AddChild<CZVRadio>(upper, kKindId, 4, true, kClassMediumButton, 0, 0, false);
    for (int i = 0; i < 4; ++i) m_kind->SetOptionText(i, narrow ? kKindShortTexts[i] : kKindTexts[i]);
    const auto addRow = [&](auto& buttons, int firstId, auto caption) {
        const int count = static_cast<int>(buttons.size());
        // In 400 pixels the four skip buttons have a pitch of 100 and a width of 98, the seven
        // days 57 and 55.
        const int pitch = area.w / count;
        for (int i = 0; i < count; ++i) {
            buttons[static_cast<size_t>(i)] =
                AddCheckButton(this, CZVRect(area.x + i * pitch, area.y, pitch - kButtonGap, area.h), firstId + i,
                               kClassMediumButton, caption(i).c_str());
            if (i > 0) buttons[static_cast<size_t>(i)]->SetLookSource(buttons[0]);
        }
    };
    // The ids of a row are consecutive, so OnCommand can subtract the first one to get a button's
    // index.
    addRow(m_skip, kFirstSkipId, [&](int i) { return std::string(narrow ? kSkipShortTexts[i] : kSkipTexts[i]); });
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): i stays below the row's two buttons
    addRow(m_month, kEvenId, [](int i) { return std::string(kMonthTexts[i]); });
    // A narrow row names each day by its first letter.
    addRow(m_days, kFirstDayId, [&](int d) { return GetDayNameShort(d).substr(0, narrow ? 1 : std::string::npos); });
    ShowGroup(kMonthDays, false);
    ApplyRule(false);
    SetTimer(static_cast<int>(kWriteDelay));
}

void CWateringDaysPage::AddCaption(CZVRect rect) {
    // The caption takes the left column of both halves, so a long group name has room to wrap.
    const CZVString text = Formatted("Days to Water %s", m_group->name.c_str()).c_str();
    COLORREF captionColour = GetTextColor();
    if (CSetServer* style = CSetServer::Get()) captionColour = style->GetStyleColor(kClassPage, 1);
    CZVLabel* label = AddLabelColored(this, rect, text, kDaysCaptionFont, captionColour);
    label->SetTextFormat(kTextLeftCentred);
    label->SetFlag(kFlagWrap, true);
}

// Makes a row of check buttons a choice of one. The pressed button is set as well, so pressing the
// chosen one again cannot leave the row empty.
void CWateringDaysPage::CheckOnly(CZVCheckButton* const* buttons, int count, int index) {
    for (int i = 0; i < count; ++i) buttons[i]->SetCheck(i == index, true);
}

// Shows the kind's row and checks its default: the first button, or all seven days for kEveryDay.
// kWeekDays has no default, so the day checks stay as they were.
void CWateringDaysPage::ShowGroup(int kind, bool redraw) {
    const auto showRow = [&](auto& buttons, bool shown) {
        for (CZVCheckButton* button : buttons) {
            // A cleared row comes back with just its default when its kind is chosen again.
            if (!shown) button->SetCheck(false, false);
            button->Enable(shown, false);
            // A row of another kind stays hidden when the page is shown again: its buttons would
            // otherwise paint beneath the chosen row and show through the gaps between them.
            button->SetKeepHidden(!shown);
            button->Show(shown, false);
        }
    };
    showRow(m_month, kind == kMonthDays);
    showRow(m_days, kind == kWeekDays || kind == kEveryDay);
    showRow(m_skip, kind == kSkipDays);
    if (kind == kMonthDays) m_month[0]->SetCheck(true, false);
    if (kind == kEveryDay)
        for (CZVCheckButton* day : m_days) day->SetCheck(true, false);
    if (kind == kSkipDays) m_skip[0]->SetCheck(true, false);
    if (redraw) Redraw();
}

// Each branch shows the row first and sets the checks from the rule after it, because ShowGroup
// checks a default that the rule may not contain.
void CWateringDaysPage::ApplyRule(bool redraw) {
    const int32_t rule = m_group->rule;
    const int32_t kind = rule & CPlantGroup::kKindMask;
    if (kind == CPlantGroup::kDaysOfWeek) {
        // Every Day has no kind of its own in the rule: it is kDaysOfWeek with all the day bits
        // set.
        const bool all = (rule & CPlantGroup::kAllDays) == CPlantGroup::kAllDays;
        m_kind->Select(all ? kEveryDay : kWeekDays, 0);
        ShowGroup(kWeekDays, false);
        for (int d = 0; d < 7; ++d) m_days[static_cast<size_t>(d)]->SetCheck((rule & DayBit(d)) != 0, false);
    } else if (kind == CPlantGroup::kEvenDays || kind == CPlantGroup::kOddDays) {
        m_kind->Select(kMonthDays, 0);
        ShowGroup(kMonthDays, false);
        // Odd days only: showing the group checked the even ones.
        m_month[0]->SetCheck(kind == CPlantGroup::kEvenDays, false);
        m_month[1]->SetCheck(kind == CPlantGroup::kOddDays, false);
    } else if (kind >= CPlantGroup::kEvery2nd && kind <= CPlantGroup::kEvery5th) {
        m_kind->Select(kSkipDays, 0);
        ShowGroup(kSkipDays, false);
        // The skip kinds are taken as consecutive: kEvery2nd + 2 checks button 2, "Every 4th Day".
        for (int i = 0; i < 4; ++i) m_skip[static_cast<size_t>(i)]->SetCheck(i == kind - CPlantGroup::kEvery2nd, false);
    } else {
        // No rule yet: the skip days are offered, and the rule stays until the user edits it.
        m_kind->Select(kSkipDays, 0);
        ShowGroup(kSkipDays, false);
    }
    if (redraw) Redraw();
}

// The reverse of ApplyRule. It can also move the kind selection, when the checked weekdays no
// longer match it.
int32_t CWateringDaysPage::ComposeRule() {
    switch (m_kind->GetSelection()) {
    case kMonthDays: return m_month[0]->GetCheck() ? CPlantGroup::kEvenDays : CPlantGroup::kOddDays;
    case kSkipDays:
        for (int i = 0; i < 4; ++i)
            if (m_skip[static_cast<size_t>(i)]->GetCheck()) return CPlantGroup::kEvery2nd + i;
        return 0;
    case kWeekDays:
    case kEveryDay: {
        int32_t rule = CPlantGroup::kDaysOfWeek;
        for (int d = 0; d < 7; ++d)
            if (m_days[static_cast<size_t>(d)]->GetCheck()) rule |= DayBit(d);
        const bool all = (rule & CPlantGroup::kAllDays) == CPlantGroup::kAllDays;
        // Unchecking one day under Every Day moves the selection to Days of Week, and checking the
        // seventh there moves it back.
        if (all != (m_kind->GetSelection() == kEveryDay)) m_kind->Select(all ? kEveryDay : kWeekDays, 1);
        return rule;
    }
    default: return m_group->rule;
    }
}

int CWateringDaysPage::OnCommand(int id) {
    if (id == kKindId) {
        const int kind = m_kind->GetSelection();
        // Both kinds use the day row, and ShowGroup does not clear a row it shows. Without this
        // reset, going from Every Day to Days of Week would keep seven days checked, and
        // ComposeRule would move the selection straight back.
        if (kind == kEveryDay || kind == kWeekDays)
            for (CZVCheckButton* day : m_days) day->SetCheck(kind == kEveryDay, false);
        // Must come before ComposeRule, which reads the default checked here.
        ShowGroup(kind, true);
    } else if (id >= kFirstSkipId && id < kFirstSkipId + 4) {
        CheckOnly(m_skip.data(), 4, id - kFirstSkipId);
    } else if (id == kEvenId || id == kOddId) {
        CheckOnly(m_month.data(), 2, id - kEvenId);
    } else if (id < kFirstDayId || id >= kFirstDayId + 7) {
        // Weekday ids pass on to the lines below without CheckOnly, as days can be combined
        // freely.
        return 1;
    }
    m_group->rule = ComposeRule();
    // Edits made between two ticks go out as one write.
    m_group->dirty = 1;
    return 1;
}

void CWateringDaysPage::OnTimer() {
    // The delay counts from the page's creation: edits in its first second are held, later ones go
    // with the next tick.
    if (!m_group->dirty || platform::TicksSince(m_created) < kWriteDelay) return;
    std::vector<CIrrigationWrite> writes;
    // The write points at the group's dirty flag, which Write clears once answered. The query
    // cache is emptied then too, as answers in it may hold the old rule.
    writes.push_back(RuleWrite(*m_group));
    // An unanswered write keeps the rule dirty for a later tick.
    if (m_writer->Write(std::move(writes), false)) QACacheClear(*m_writer->GetServer());
}
