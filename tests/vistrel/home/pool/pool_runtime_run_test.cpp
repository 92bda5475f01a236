// The whole tablet against a sample gateway that takes a change of a pool circuit's run time and
// loses its word: "More" on the Egg Timer's selected row waits out its confirmation, shows the
// gateway's last run time again, and shows the run time the gateway took once it speaks again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "support/listwnd_peer.h"
#include "support/window_search.h"
#include "vistrel/home/lost_answer_fixture.h"
#include "vistrel/home/pool/poolruntime.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"

namespace {

class PoolRunTimeLostAnswerRun : public vistreltest::LostAnswerRun {};

// The run times' list of the Egg Timer, or null while it is not shown.
CColumnListWnd* RunTimes(CZVWindow* page) {
    auto* timers = testsupport::FindWindow<CPoolRunTimeWnd>(page);
    return timers ? timers->GetList() : nullptr;
}

// A touch on the middle of the button captioned `caption` on the page.
vistreltest::LostAnswerTouch Captioned(std::string caption) {
    return vistreltest::MiddleOf([caption = std::move(caption)](CZVWindow* page) -> CZVWindow* {
        return testsupport::FindWindow<CZVButton>(
            page, [&caption](CZVButton* b) { return std::string(b->GetText().GetAnsi()) == caption; });
    });
}

// The point of the list's first row, or of the command's row button on it once it is selected.
std::optional<std::pair<int, int>> OnFirstRow(CZVWindow* page, int command) {
    CColumnListWnd* list = RunTimes(page);
    if (!list || list->GetCount() == 0) return std::nullopt;
    CZVRect row;
    list->GetItemRectAt(&row, 0);
    CZVRect cell = row;
    for (int i = 0; command && i < CListWndTestPeer::RowButtonCount(*list); ++i)
        if (CListWndTestPeer::RowButton(*list, i)->GetCommandId() == command)
            cell = CListWndTestPeer::RowButton(*list, i)->GetRectInRow(row);
    return std::pair{list->ToRootX(cell.x + cell.w / 2), list->ToRootY(cell.y + cell.h / 2)};
}

TEST_P(PoolRunTimeLostAnswerRun, TheRunTimeShowsWhatTheGatewayTookOnceItSpeaksAgain) {
    EXPECT_TRUE(RunLostAnswer(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(PoolPage, PoolRunTimeLostAnswerRun,
                         ::testing::Values(vistreltest::LostAnswerCase{
                             "the first circuit's run time",
                             "Pool & Spa",
                             [](CZVWindow* page) -> CZVWindow* { return RunTimes(page); },
                             {[](CZVWindow* page) { return OnFirstRow(page, 0); },
                              [](CZVWindow* page) { return OnFirstRow(page, CPoolRunTimeWnd::kMoreId); }},
                             [](CZVWindow* list) {
                                 auto* rows = static_cast<CColumnListWnd*>(list);
                                 return rows->GetCount() ? std::string(rows->GetRow(0)->GetText(1).GetAnsi())
                                                         : std::string();
                             },
                             "1 Hour 45 Minutes",
                             {Captioned("Schedule"), Captioned("Egg Timer")}}),
                         vistreltest::LostAnswerCaseName);

}  // namespace
