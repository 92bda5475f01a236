// The pool controls of gateway pages: the circuit grid's plan and its
// highlight after the next poll, the status table's rows and values, a
// configuration that comes late, and their pictures beside the Main tab's.
#include "vistrel/home/pool/poolcircuitgrid.h"
#include "vistrel/home/pool/poolstatuscontrol.h"
#include "vistrel/home/pool/poolstatuspage.h"
#include "vistrel/home/pool/poolstatuspage_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/messages/coremessages.h"
#include "support/cover_cases.h"
#include "support/gateway_session.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/read_control.h"
#include "support/sample_installation.h"
#include "support/screen_area.h"
#include "support/surface_image.h"
#include "support/window_search.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pbase.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvlabel.h"

namespace {

using Grid = CPoolCircuitGrid::Grid;

TEST(PoolCircuitGridPlan, ColumnsGrowUntilCellsAreAtMostTenTimesAsWideAsHigh) {
    struct Case {
        int count, width, height;
        Grid grid;
    } cases[] = {
        {12, 600, 120, {3, 4, 200, 30}},
        {1, 100, 50, {1, 1, 100, 50}},
        {4, 40, 400, {1, 4, 40, 100}},
        {3, 1000, 20, {5, 1, 200, 20}},    // more columns than circuits
        {200, 600, 100, {12, 17, 50, 5}},  // more circuits than pixel rows
        {10, 5, 3, {}},                    // not a pixel a row: nothing
        {0, 600, 120, {}},
        {5, 600, 0, {}},
    };
    for (const Case& c : cases) {
        const Grid grid = CPoolCircuitGrid::PlanGrid(c.count, c.width, c.height);
        EXPECT_EQ(grid.columns, c.grid.columns) << c.count << " in " << c.width << " x " << c.height;
        EXPECT_EQ(grid.rows, c.grid.rows) << c.count << " in " << c.width << " x " << c.height;
        EXPECT_EQ(grid.cellWidth, c.grid.cellWidth) << c.count << " in " << c.width << " x " << c.height;
        EXPECT_EQ(grid.cellHeight, c.grid.cellHeight) << c.count << " in " << c.width << " x " << c.height;
    }
}

class PoolControlsTest : public pooltest::PoolTest {
protected:
    void Serve(const samplegateway::House& house) { samplegateway::Serve(gateway.Engine(), house); }
    void SetUp() override { ConnectToSampleHouse(); }
    // The control of the type as the factory builds it from a definition, on the page (the main
    // window itself when none is given).
    template <class Control>
    Control* Make(int type, CZVRect rect, CZVWindow* page = nullptr) {
        testsupport::ControlRecord record;
        record.type = type;
        record.textColor = {32, 32, 32};
        record.attributes[kAttrFontSize] = 16;
        record.attributes[kAttrBevelType] = 1;
        CPageControlDesc desc = testsupport::ReadControl(record);
        CZVWindow* parent = page ? page : window.get();
        std::unique_ptr<CZVWindow> made = CreatePageControl(parent, parent, rect, desc, nullptr, 0);
        auto* control = dynamic_cast<Control*>(made.get());
        if (!control) return nullptr;
        if (page)
            page->AddChild(std::move(made));
        else
            Keep(made.release());
        return control;
    }
    template <class Control>
    void WaitForStatus(Control* control, int32_t air) {
        ASSERT_TRUE(PollUntil([&] { return control->GetModel().GetAirTemp() == air; }));
    }
    static std::string Text(CZVLabel* label) { return label->GetText().GetAnsi(); }
    // The table's rows as shown, top down: each caption with the value to its right.
    static std::vector<std::pair<CZVLabel*, CZVLabel*>> Rows(CPoolStatusPage* table) {
        const std::vector<CZVLabel*> labels = testsupport::FindWindows<CZVLabel>(table);
        std::vector<std::pair<CZVLabel*, CZVLabel*>> rows;
        for (size_t i = 0; i + 1 < labels.size(); i += 2) {
            EXPECT_EQ(labels[i]->GetY(), labels[i + 1]->GetY());
            EXPECT_LT(labels[i]->GetX(), labels[i + 1]->GetX());
            rows.emplace_back(labels[i], labels[i + 1]);
        }
        return rows;
    }
    static samplegateway::House WithoutSpa() {
        samplegateway::House house = testsupport::SampleHouse();
        auto row = [](int64_t id, const char* name, int64_t function, int64_t group) {
            return std::vector<samplegateway::Value>{id,           std::string(name), int64_t{0}, function,   group,
                                                     int64_t{0},   int64_t{0},        int64_t{0}, int64_t{0}, id % 250,
                                                     int64_t{720}, int64_t{0},        int64_t{0}};
        };
        EXPECT_TRUE(house.SetList("tablet_circuits", {row(505, "Pool", 2, 0), row(540, "Jets", 0, 2)}));
        return house;
    }
};

TEST_F(PoolControlsTest, GridNamesTheShownCircuitsAndMarksThoseThatAreOn) {
    const uint32_t made = clock.TickCount();
    auto* grid = Make<CPoolCircuitGrid>(118, CZVRect(10, 10, 600, 120));
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> names;
    for (CZVLabel* label : testsupport::FindWindows<CZVLabel>(grid)) names.push_back(Text(label));
    // Groups 0 to 4 without the cleaner, the pool and the spa.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Spa Light", "Aux 1", "Waterfall", "Jets", "Spillway", "Aux 3", "Pool Light"}));
    WaitForStatus(grid, 78);
    const COLORREF highlight = CSetServer::Get()->GetSelectionColor();
    auto labelOf = [&](const char* name) { return testsupport::WindowCaptioned<CZVLabel>(grid, name); };
    ASSERT_NE(labelOf("Aux 1"), nullptr);
    ASSERT_NE(labelOf("Jets"), nullptr);
    EXPECT_EQ(labelOf("Aux 1")->GetFaceColor(), highlight);  // circuit 501 runs
    EXPECT_EQ(labelOf("Jets")->GetFaceColor(), grid->GetFaceColor());

    // Jets switched on elsewhere: the next poll, a poll interval after the grid was made, shows
    // it; touches do nothing.
    CZVMSG on(0, ZVM_POOL_SETCIRCUIT);
    for (int32_t value : {0, 540, 1}) on.WriteInt(value);
    server.Send(&on);
    EXPECT_FALSE(grid->OnLButtonDown(grid->ToRootX(5), grid->ToRootY(5), 0));
    const auto polls = [&] {
        EXPECT_TRUE(Settle());
        const std::vector<testsupport::Frame> asked = gateway.RequestsOf(ZVM_POOL_GETSTATUSQ);
        return std::count_if(asked.begin(), asked.end(),
                             [&](const testsupport::Frame& f) { return f.sender == grid->GetId(); });
    };
    const auto before = polls();
    ASSERT_LE(clock.TickCount(), made + CPoolStatusControl::kPollInterval);
    clock.Advance(made + CPoolStatusControl::kPollInterval - clock.TickCount());
    RunLoopPass();
    EXPECT_EQ(polls(), before) << "no poll before its time";
    clock.Advance(1);
    RunLoopPass();
    ASSERT_TRUE(PollUntil([&] { return grid->GetModel().FindCircuitById(540)->GetState() == 1; }));
    EXPECT_EQ(polls(), before + 1);
    EXPECT_EQ(labelOf("Jets")->GetFaceColor(), highlight);
    EXPECT_EQ(labelOf("Jets")->GetTextColor(), 0u);
}

TEST_F(PoolControlsTest, TableRowsDependOnTheSpa) {
    struct Case {
        bool spa;
        std::vector<int> keys;
    } cases[] = {
        {true, {8, 0, 4, 1, 5, 2, 3, 6, 7, 9, 10}},
        {false, {8, 0, 1, 2, 3, 9, 10}},
    };
    for (const Case& c : cases) {
        Serve(c.spa ? testsupport::SampleHouse() : WithoutSpa());
        auto* table = Make<CPoolStatusPage>(117, CZVRect(0, 0, 400, 330));
        ASSERT_NE(table, nullptr);
        std::vector<int> keys;
        for (int i = 0; i < static_cast<int>(Rows(table).size()); ++i)
            keys.push_back(CPoolStatusPageTestPeer::RowKey(*table, i));
        EXPECT_EQ(keys, c.keys) << c.spa;
        Drop(table);
    }
}

// Captions and values of a row share the size the captions fit at, so that a row too low for the
// given size (16) shows its value whole, as on the home page of a 480-line screen.
TEST_F(PoolControlsTest, TableValuesTakeTheSizeTheCaptionsFitAt) {
    for (CZVRect rect : {CZVRect(0, 0, 400, 330), CZVRect(0, 0, 240, 160), CZVRect(0, 0, 142, 121)}) {
        auto* table = Make<CPoolStatusPage>(117, rect);
        ASSERT_NE(table, nullptr);
        WaitForStatus(table, 78);
        const std::vector<std::pair<CZVLabel*, CZVLabel*>> rows = Rows(table);
        ASSERT_FALSE(rows.empty());
        const int rowHeight = rect.h / static_cast<int>(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            auto [caption, value] = rows[i];
            EXPECT_EQ(value->GetFontSize(), caption->GetFontSize()) << rect.h << " row " << i;
            CZVDC dc(value);
            dc.SetFont(value->GetFontSize(), 0, 0);
            EXPECT_LE(dc.GetTextSize(value->GetText()).cy - 1, std::max(rowHeight, 11)) << rect.h << " row " << i;
        }
        Drop(table);
    }
}

TEST_F(PoolControlsTest, TableShowsTheStatusAndDashesForNoReading) {
    samplegateway::House house = testsupport::SampleHouse();
    ASSERT_TRUE(house.Set("air_temperature", int64_t{255}));
    Serve(house);
    auto* table = Make<CPoolStatusPage>(117, CZVRect(0, 0, 400, 330));
    ASSERT_NE(table, nullptr);
    WaitForStatus(table, 255);
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto [caption, value] : Rows(table)) rows.emplace_back(Text(caption), Text(value));
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                        {"Air Temperature", "--"},
                        {"Pool Temperature", "81 F"},
                        {"Spa Temperature", "99 F"},
                        {"Pool Set Point", "82 F"},
                        {"Spa Set Point", "102 F"},
                        {"Pool Heat Mode", "H.Pump Only"},
                        {"Pool Heat Status", "Off"},
                        {"Spa Heat Mode", "H.Pump Only"},
                        {"Spa Heat Status", "Heater On"},
                        {"Spa-Side Remotes", "Enabled"},
                        {"Freeze Mode", "No"},
                    }));
    table->SetRowValue(8, "A value much too long for the width of its row to hold");
    const std::string cut = Text(Rows(table)[0].second);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    table->SetRowValue(99, "no such row");  // nothing
}

// A status that comes while the table is covered (a pop-up open over the page, the idle screen
// up) is taken by the table's rows, and they show it once uncovered.
TEST_F(PoolControlsTest, TableTakesAStatusThatComesWhileItIsCovered) {
    auto* table = Make<CPoolStatusPage>(117, CZVRect(0, 0, 400, 330));
    ASSERT_NE(table, nullptr);
    WaitForStatus(table, 78);
    int32_t air = 78;
    for (const vistreltest::CoverCase& c : vistreltest::kCoverCases) {
        SCOPED_TRACE(c.cover);
        c.set(*window, true);
        ASSERT_TRUE(gateway.Push(ZVM_POOL_STATUSCHANGED, testsupport::SampleStatus(1, ++air)));
        WaitForStatus(table, air);
        c.set(*window, false);
        window->OnIdle(false);
        EXPECT_EQ(Text(Rows(table)[0].second), std::to_string(air) + " F");
    }
}

// A gateway that gathers the pool's configuration for longer than a question's time-out: the
// table is built on its page without it, with the rows of a pool without a spa, and takes the
// answer that comes later on the next pass of the main loop, without asking again. While its page
// shows, the table builds its rows anew, the spa's among them, with the status it has, and the
// frame presented shows them as a repaint draws them. A page that has left the screen (taken off
// the window, waiting for its deletion) when the answer comes paints nothing: the frame stays.
TEST_F(PoolControlsTest, TableTakesAConfigurationThatComesLate) {
    gateway.On(ZVM_POOL_GETCONFIGQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "page left" : "page shown");
        CPageBase& page = window->AddChild(std::make_unique<CPageBase>(window.get(), window->GetPageArea()));
        page.Show(true, false);
        auto* table = Make<CPoolStatusPage>(117, CZVRect(10, 10, 400, 330), &page);
        ASSERT_NE(table, nullptr);
        WaitForStatus(table, 78);
        ASSERT_FALSE(table->GetModel().IsLoaded());
        EXPECT_EQ(Rows(table).size(), 7u);
        // The window's own pages ask too: the table's question is the one with its sink's id.
        const uint16_t sink = static_cast<CSocketSink*>(table)->GetId();
        const std::vector<testsupport::Frame> asks = gateway.RequestsOf(ZVM_POOL_GETCONFIGQ);
        const auto ask =
            std::find_if(asks.begin(), asks.end(), [&](const testsupport::Frame& f) { return f.sender == sink; });
        ASSERT_NE(ask, asks.end());
        // Where the table stood: the window's own home page shows there once its page left.
        const CZVRect area = table->GetRootArea();
        if (left) window->DeleteLater(window->TakeChild(page));
        window->PaintAll();
        window->PaintAndPresent();
        const testsupport::Image565 before = testsupport::PresentedFrame(*largerScreen);

        clock.Advance(CPoolConfigLink::kConfigWait / 2);
        const std::vector<testsupport::Frame> answer = testsupport::SampleHouse().Respond(*ask);
        ASSERT_FALSE(answer.empty());
        ASSERT_TRUE(gateway.Push(answer.front().id, answer.front().payload, sink));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return testsupport::AnswersWaiting(server); }));
        // A pass of the main loop without the window's own upkeep (after a question left unanswered
        // it loads its menu and home page anew): the messages, then what left is deleted, and what
        // the pass drew is presented.
        server.StartAction();
        while (server.PollAll() == CZVServer::kPollWork) {
        }
        EXPECT_TRUE(table->GetModel().IsLoaded());
        EXPECT_EQ(Rows(table).size(), 11u);
        EXPECT_EQ(Text(Rows(table)[1].second), "81 F");
        window->DeleteDyingWindows();
        window->PaintAndPresent();
        const testsupport::Image565 shown = testsupport::PresentedFrame(*largerScreen);
        const std::vector<testsupport::Frame> after = gateway.RequestsOf(ZVM_POOL_GETCONFIGQ);
        EXPECT_EQ(
            std::count_if(after.begin(), after.end(), [&](const testsupport::Frame& f) { return f.sender == sink; }),
            1);
        if (left) {
            EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::AreaOf(shown, area),
                                                        testsupport::AreaOf(before, area), "pool_late_config_left"));
            continue;
        }
        EXPECT_FALSE(shown == before);
        window->PaintAll();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, testsupport::PresentedFrame(*largerScreen),
                                                    "pool_late_config_shown"));
        window->DestroyChild(&page);
    }
}

TEST_F(PoolControlsTest, PicturesOfTheControlsAndTheMainTab) {
    // Right of the main menu: the table, then the grid against the right edge.
    const CZVRect area = window->GetPageArea();
    auto* table = Make<CPoolStatusPage>(117, CZVRect(area.x + 10, 10, area.w - 320, 300));
    auto* grid = Make<CPoolCircuitGrid>(118, CZVRect(area.x + area.w - 300, 10, 290, 120));
    ASSERT_TRUE(table && grid);
    WaitForStatus(table, 78);
    WaitForStatus(grid, 78);
    ASSERT_TRUE(Settle());
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "pool_status_controls"));
    Drop(table);
    Drop(grid);

    auto* page = Keep(new CPoolControlPage(window.get(), window->GetPageArea(), server));
    ASSERT_TRUE(SettleUntil([&] { return page->GetModel()->GetBody(0)->temperature == 81; }));
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "pool_main"));
    Drop(page);
}

}  // namespace
