// The source selectors: the radio row's selection, the list form's grid, its
// sliding list as the main window's overlay, and when a selector is kept.
#include "vistrel/media/audio/sourceselwnd.h"
#include "vistrel/media/audio/sourcelistwnd.h"
#include "vistrel/media/audio/sourceradiownd.h"

#include <gtest/gtest.h>

#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "support/present_log.h"
#include "support/surface_image.h"
#include "support/window_search.h"
#include "vistrel/media/audio_fixture.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/style/setserver.h"

namespace {

using audiotest::AudioTest;

TEST(SourceListGrid, ColumnsByTheScreenBalancedOverTheRows) {
    struct Case {
        int options;
        int width;
        int columnWidth;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {7, 800, 150, 4, 2},  {9, 800, 150, 5, 2}, {1, 800, 150, 1, 1},
        {12, 800, 200, 4, 3}, {3, 800, 0, 3, 1},   {5, 100, 150, 1, 5},
    };
    for (const Case& c : cases) {
        int columns = 0, rows = 0;
        CSourceListWnd::ListGrid(c.options, c.width, c.columnWidth, &columns, &rows);
        EXPECT_EQ(columns, c.columns) << c.options << " " << c.columnWidth;
        EXPECT_EQ(rows, c.rows) << c.options << " " << c.columnWidth;
    }
}

class SourceSelectorTest : public AudioTest {
protected:
    void SetUp() override {
        ConnectToSampleHouse();
        CSetServer::Get()->SetFlags(CSetServer::Get()->GetFlags() | 0x2000000);
        OpenPage()->OnCommand(4002);  // the Patio: the list form
        ASSERT_TRUE(Settle());
        list = dynamic_cast<CSourceListWnd*>(testsupport::ChildOf<CSourceSelWnd>(page));
        ASSERT_NE(list, nullptr);
    }
    CSourceListWnd* list = nullptr;
};

TEST_F(SourceSelectorTest, TheOpenListIsTheOverlayUntilItCloses) {
    EXPECT_STREQ(audiotest::CurrentButtonOf(list)->GetText().GetAnsi(), "Internet Radio");
    list->OnCommand(CSourceListWnd::kArrow);
    ASSERT_NE(audiotest::OpenListOf(list), nullptr);
    ASSERT_NE(audiotest::OpenListOf(list), nullptr);
    EXPECT_EQ(window->GetOverlayWindow(), audiotest::OpenListOf(list));
    EXPECT_EQ(audiotest::OpenListOf(list)->GetSelection(), 1);
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "audio_patio_list"));
    list->OnCommand(CSourceSelWnd::kListDismissed);
    EXPECT_EQ(audiotest::OpenListOf(list), nullptr);
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    EXPECT_STREQ(audiotest::CurrentButtonOf(list)->GetText().GetAnsi(), "Internet Radio");
}

// The list slides up from the bottom edge and back down when dismissed, holding the main thread:
// each frame is presented as it is drawn, the list (or the page beneath it) further in on each;
// closed, the screen shows what a full repaint draws.
TEST_F(SourceSelectorTest, TheListSlidesInAndOutFrameByFrame) {
    window->PaintAll();
    CZVRect area;
    {
        const testsupport::PresentLog log(*largerScreen);
        list->OnCommand(CSourceListWnd::kArrow);
        ASSERT_NE(audiotest::OpenListOf(list), nullptr);
        area = audiotest::OpenListOf(list)->GetRootArea();
        const std::vector<int> cameIn =
            log.Read([&](const testsupport::Image565& frame, const testsupport::Image565& last) {
                return testsupport::IncomingExtent(frame, last, area, testsupport::SlideFrom::kBottom);
            });
        EXPECT_TRUE(testsupport::RisesPartWayTo(cameIn, area.h, 5));
    }
    {
        const testsupport::PresentLog log(*largerScreen);
        list->OnCommand(CSourceSelWnd::kListDismissed);
        ASSERT_EQ(audiotest::OpenListOf(list), nullptr);
        const std::vector<int> cameBack =
            log.Read([&](const testsupport::Image565& frame, const testsupport::Image565& last) {
                return testsupport::IncomingExtent(frame, last, area, testsupport::SlideFrom::kTop);
            });
        EXPECT_TRUE(testsupport::RisesPartWayTo(cameBack, area.h, 5));
    }
    // What the pass drew after the slide is presented at its end, as the main loop does.
    window->PaintAndPresent();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(*largerScreen),
                                                vistreltest::RepaintedOffScreen(*window), "audio_patio_list_closed"));
}

// A whole repaint of the screen (the window shown again) shows the open list as it stands, over
// the page, and leaves it open; the page's rows beneath it still show.
TEST_F(SourceSelectorTest, AWholeRepaintShowsTheOpenListAsItStands) {
    list->OnCommand(CSourceListWnd::kArrow);
    ASSERT_NE(audiotest::OpenListOf(list), nullptr);
    const testsupport::Image565 open = testsupport::ImageOf(*window->GetScreen());
    window->PaintAll();
    EXPECT_NE(audiotest::OpenListOf(list), nullptr);
    EXPECT_EQ(window->GetOverlayWindow(), audiotest::OpenListOf(list));
    EXPECT_TRUE(testsupport::ImageOf(*window->GetScreen()) == open);
}

// The arrow touched with the click flash on: its flash ends as the list opens, so that the arrow
// beneath the list rests as a repaint draws it, not lit until the list closes.
TEST_F(SourceSelectorTest, TheArrowsFlashEndsAsTheListOpens) {
    CSetServer::Get()->SetFlags(CSetServer::Get()->GetFlags() | kStyleClickFlash);
    window->PaintAll();
    clock.Advance(1000);
    CZV3DButton* arrow = audiotest::ArrowOf(list);
    const int x = arrow->ToRootX(arrow->GetWidth() / 2), y = arrow->ToRootY(arrow->GetHeight() / 2);
    window->OnLButtonDown(x, y, 0);
    window->OnLButtonUp(x, y, 0);
    ASSERT_NE(audiotest::OpenListOf(list), nullptr);
    EXPECT_FALSE(arrow->IsHighlightRunning());
    const testsupport::Image565 shown = ShownOf(arrow);
    window->PaintAll();
    EXPECT_TRUE(ShownOf(arrow) == shown);
}

TEST_F(SourceSelectorTest, ChoosingFromTheListClosesItAndTellsTheGateway) {
    list->OnCommand(CSourceListWnd::kArrow);
    audiotest::OpenListOf(list)->SetSelection(3, false);  // FM Tuner
    list->OnCommand(CSourceSelWnd::kOptionChosen);
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    testsupport::Frame frame;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_AUDIO_ZONECOMMAND, &frame));
    EXPECT_EQ(frame.payload, testsupport::Bytes(testsupport::PayloadWriter().Int(2).Int(24).Int(3100).Int(0)));
    EXPECT_STREQ(audiotest::CurrentButtonOf(list)->GetText().GetAnsi(), "FM Tuner");
    // "Off" sends at once, without the list.
    list->OnCommand(CSourceListWnd::kOff);
    EXPECT_EQ(audiotest::OpenListOf(list), nullptr);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_AUDIO_SOURCECOMMAND, &frame));
    EXPECT_EQ(audiotest::CurrentButtonOf(list)->GetText().GetAnsi(), std::string(""));
    EXPECT_EQ(audiotest::OffButtonOf(list)->GetCheck(), 1);
}

TEST_F(SourceSelectorTest, ASelectorGoingWhileItsListIsOpenTakesTheOverlayAlong) {
    list->OnCommand(CSourceListWnd::kArrow);
    ASSERT_NE(window->GetOverlayWindow(), nullptr);
    page->OnCommand(4003);  // the Garage: another selector
    EXPECT_NE(testsupport::ChildOf<CSourceSelWnd>(page), list);
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
}

TEST_F(SourceSelectorTest, TheSameSourcesKeepTheSelector) {
    page->OnCommand(4002);
    EXPECT_EQ(testsupport::ChildOf<CSourceSelWnd>(page), list);
    page->OnCommand(4003);
    CSourceSelWnd* garage = testsupport::ChildOf<CSourceSelWnd>(page);
    page->OnCommand(4003);
    EXPECT_EQ(testsupport::ChildOf<CSourceSelWnd>(page), garage);
}

TEST_F(AudioTest, ARadioSelectionSwitchesEveryOtherOptionOff) {
    ConnectToSampleHouse();
    auto* radio = dynamic_cast<CSourceRadioWnd*>(testsupport::ChildOf<CSourceSelWnd>(OpenPage()));
    ASSERT_NE(radio, nullptr);
    radio->GetOption(4)->SetCheck(true, false);
    radio->SetSelection(12, 0, false);  // FM Tuner, option 2
    for (int i = 0; i < radio->GetOptionCount(); ++i) EXPECT_EQ(radio->GetOption(i)->GetCheck(), i == 2) << i;
    EXPECT_EQ(radio->GetSelectedItem()->sourceId, 12);
    EXPECT_EQ(radio->GetRegion()->GetSelection(), 2);
    radio->SetSelection(99, 0, false);
    EXPECT_EQ(radio->GetSelectedItem(), nullptr);
    EXPECT_EQ(radio->GetRegion()->GetSelection(), -1);
}

TEST_F(AudioTest, ThePreviewEntryHasNoOffOption) {
    ConnectToSampleHouse();
    CAudioZonesPage* p = OpenPage();
    EXPECT_STREQ(CZVString(testsupport::ChildOf<CSourceSelWnd>(p)->GetOptionRecord(0).name).GetAnsi(), "Off");
    p->OnCommand(4100);
    ASSERT_EQ(testsupport::ChildOf<CSourceSelWnd>(p)->GetOptionCount(), 1);
    EXPECT_EQ(testsupport::ChildOf<CSourceSelWnd>(p)->GetOptionRecord(0).sourceId, 41);
}

}  // namespace
