// The climate status lists against the sample house: columns, polling, row
// texts, taps, reloads and the sensor rows.
#include "vistrel/home/climate/climatestatuslist.h"
#include "vistrel/home/climate/climatestatuslist_peer.h"
#include "vistrel/home/climate/humidistatlist.h"
#include "vistrel/home/climate/hvacoverviewpage.h"
#include "vistrel/home/climate/sensorlist.h"
#include "vistrel/home/climate/thermostatlist.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/messages/climatemessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "support/listwnd_peer.h"
#include "support/mainwnd_peer.h"
#include "support/read_control.h"
#include "vistrel/home/climate_fixture.h"
#include "vistrel/shell/pagecontrol.h"

namespace {

using climatetest::Bytes;
using climatetest::ClimateTest;
using climatetest::PayloadWriter;

class ClimateListTest : public ClimateTest {
protected:
    template <class List, class... Args>
    List* Make(Args&&... args) {
        return Keep(new List(window.get(), CZVRect(0, 0, 320, 200), server, std::forward<Args>(args)...));
    }
    // Until the list has taken as many answers as the blink phase tells.
    // The answer arrives, and the pass that took it ends with its paint step.
    bool AnswerArrives(CClimateStatusList* list) {
        const int phase = CClimateStatusListTestPeer::BlinkPhase(*list);
        const bool arrived = PollUntil([&] { return CClimateStatusListTestPeer::BlinkPhase(*list) != phase; });
        window->PaintAndPresent();
        return arrived;
    }
    std::string Text(CClimateStatusList* list, int row, int column) {
        return CZVString(list->GetList()->GetRow(row)->GetText(column)).GetAnsi();
    }
    void Tick() {
        clock.Advance(CClimateStatusList::kPollInterval + 1);
        window->OnIdle(false);
    }
    void TapRow(CClimateStatusList* list, int index) {
        list->GetList()->SelectIndex(index, false);
        list->OnCommand(CClimateStatusList::kRowCommand);
    }
};

TEST_F(ClimateListTest, TheFactoryMakesSevenOrEightColumns) {
    struct Case {
        int type;
        int columns;
    };
    for (const Case& c : {Case{119, 7}, Case{120, 8}}) {
        CPageControlDesc desc = testsupport::ReadControl({.type = c.type});
        std::unique_ptr<CZVWindow> made(
            CreatePageControl(window.get(), window.get(), CZVRect(0, 0, 300, 200), desc, nullptr, 16));
        auto* list = dynamic_cast<CThermostatList*>(made.get());
        ASSERT_NE(list, nullptr) << c.type;
        EXPECT_EQ(list->GetList()->GetColumnCount(), c.columns);
        EXPECT_EQ(CListWndTestPeer::HeaderHeight(*list->GetList()), CClimateStatusList::kHeaderHeight);
        EXPECT_EQ(list->GetList()->GetFontSize(), 16);
        EXPECT_EQ(list->GetList()->GetRowHeight(), 19);
    }
}

TEST_F(ClimateListTest, ThermostatRowsShowTheSampleHouseAndItsScheduleNames) {
    auto* list = Make<CThermostatList>(CThermostatList::kTypeWithSchedule, 16);
    ASSERT_EQ(list->GetList()->GetCount(), 2);
    EXPECT_EQ(Text(list, 0, 0), "Living Room");
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_SUBSCRIBEZONESQ));
    // The first answer may come before the schedule names: the next poll has them.
    ASSERT_TRUE(AnswerArrives(list));
    Tick();
    ASSERT_TRUE(AnswerArrives(list));
    EXPECT_EQ(Text(list, 0, 4), "Auto (Cool Active)");
    EXPECT_EQ(Text(list, 0, 7), "Individual");
    EXPECT_EQ(Text(list, 1, 1), "70\xB0");
    EXPECT_EQ(Text(list, 1, 3), "");
    EXPECT_EQ(Text(list, 1, 4), "Heat Active");
    EXPECT_EQ(Text(list, 1, 6), "Timed Hold");
    EXPECT_EQ(Text(list, 1, 7), "Vacation Saver");
}

TEST_F(ClimateListTest, EachListLoadsItsRowsAndTheUnitBeforeItsFirstStatusRequest) {
    struct Case {
        const char* what;
        uint16_t status;
        std::function<CClimateStatusList*()> make;
    } cases[] = {
        {"thermostats", ZVM_HVAC_GETTHERMOSTATSQ,
         [this] { return Make<CThermostatList>(CThermostatList::kTypeWithSchedule, 16); }},
        {"humidistats", ZVM_HVAC_GETHUMIDISTATSQ, [this] { return Make<CHumidistatList>(16); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->GetGateway().SetTemperatureUnit(-1);
        const size_t before = gateway.Requests().size();
        CClimateStatusList* list = c.make();
        // The rows are there when the request goes out.
        EXPECT_GT(list->GetList()->GetCount(), 0);
        ASSERT_TRUE(gateway.WaitForRequest(c.status));
        std::vector<uint16_t> order;
        const std::vector<testsupport::Frame> requests = gateway.Requests();
        for (size_t i = before; i < requests.size(); ++i) {
            const uint16_t id = requests[i].id;
            if (id == ZVM_HVAC_GETDEVICESQ || id == ZVM_HVAC_GETOPTIONQ || id == c.status) order.push_back(id);
        }
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(order[0], ZVM_HVAC_GETDEVICESQ);
        EXPECT_EQ(order[1], ZVM_HVAC_GETOPTIONQ);
        EXPECT_EQ(order[2], c.status);
    }
}

TEST_F(ClimateListTest, ThePollPausesWhileAModalViewIsOpen) {
    Make<CThermostatList>(CThermostatList::kTypePlain, 16);
    auto* humidistats = Make<CHumidistatList>(16);
    ASSERT_TRUE(AnswerArrives(humidistats));
    const int thermostats = Asked(ZVM_HVAC_GETTHERMOSTATSQ);
    window->SetModal(true);
    Tick();
    ASSERT_TRUE(AnswerArrives(humidistats));
    EXPECT_EQ(Asked(ZVM_HVAC_GETTHERMOSTATSQ), thermostats);
    window->SetModal(false);
    Tick();
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_GETTHERMOSTATSQ));
    ASSERT_TRUE(AnswerArrives(humidistats));
    EXPECT_EQ(Asked(ZVM_HVAC_GETTHERMOSTATSQ), thermostats + 1);
}

TEST_F(ClimateListTest, ARowTapOpensTheClimatePageOnTheZone) {
    auto* list = Make<CThermostatList>(CThermostatList::kTypePlain, 16);
    list->OnCommand(CClimateStatusList::kRowCommand);  // nothing selected
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), 0);
    EXPECT_EQ(GetClimateZoneToShow(), 0);
    TapRow(list, 1);
    EXPECT_EQ(GetClimateZoneToShow(), 2);
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), kCommandClimate);

    window->SetPendingCommand(0);
    SetPageVariable(kClimateTabVariable, 0);
    auto* humidistats = Make<CHumidistatList>(16);
    humidistats->OnCommand(CClimateStatusList::kRowCommand);
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), 0);
    TapRow(humidistats, 0);
    EXPECT_EQ(GetPageVariable(kClimateTabVariable), 0);
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), kCommandClimate);
}

TEST_F(ClimateListTest, AChangedDeviceCountReloadsTheRows) {
    auto* list = Make<CThermostatList>(CThermostatList::kTypePlain, 16);
    ASSERT_TRUE(AnswerArrives(list));
    PayloadWriter three;
    three.Int(3);
    for (int i = 0; i < 3; ++i) three.Byte(70).Byte(68).Byte(76).Byte(0x01).Byte(0).Byte(0).Byte(0).Byte(0).Int(0);
    // The gateway still lists two: only the rows that exist are written.
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_GETTHERMOSTATSA, three, list->GetId()));
    ASSERT_TRUE(AnswerArrives(list));
    EXPECT_EQ(list->GetList()->GetCount(), 2);
    EXPECT_EQ(Text(list, 1, 4), "Heat Mode");

    gateway.Answer(ZVM_HVAC_GETDEVICESQ,
                   PayloadWriter().Int(3).String("Den").Int(5).String("Hall").Int(6).String("Loft").Int(8));
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_GETTHERMOSTATSA, three, list->GetId()));
    ASSERT_TRUE(AnswerArrives(list));
    ASSERT_EQ(list->GetList()->GetCount(), 3);
    EXPECT_EQ(Text(list, 2, 0), "Loft");
    EXPECT_EQ(Text(list, 2, 4), "Heat Mode");
    TapRow(list, 2);
    EXPECT_EQ(GetClimateZoneToShow(), 8);
}

// Thermostat answers of two rows, each {room, heat, cool, status}, in heat mode.
PayloadWriter ThermostatAnswer(int livingRoom, int kitchen) {
    PayloadWriter answer;
    answer.Int(2);
    for (int room : {livingRoom, kitchen})
        answer.Byte(room).Byte(68).Byte(76).Byte(0x01).Byte(0).Byte(0).Byte(0).Byte(0).Int(0);
    return answer;
}

// The screen over a list is covered with a colour no list draws, so what an
// answer painted afterwards shows as the pixels that lost it.
class ClimateListPaintTest : public ClimateListTest {
protected:
    void CoverList(CClimateStatusList* list) {
        CZVWindow* shown = list->GetList();
        window->GetScreen()->FillRect(kCover, shown->ToRootX(0), shown->ToRootY(0), shown->GetWidth(),
                                      shown->GetHeight(), false);
        m_cover = testsupport::ImageOf(*window->GetScreen()).At(shown->ToRootX(0), shown->ToRootY(0));
    }
    // How many pixels of the list's row `index` were painted since CoverList.
    int PaintedInRow(CClimateStatusList* list, int index) {
        CStatusList* shown = list->GetList();
        CZVRect row;
        shown->GetItemRectAt(&row, index);
        const testsupport::Image565 screen = testsupport::ImageOf(*window->GetScreen());
        int painted = 0;
        for (int y = row.y; y < row.y + row.h - 1; ++y)
            for (int x = 0; x < shown->GetWidth(); ++x)
                painted += screen.At(shown->ToRootX(x), shown->ToRootY(y)) != m_cover;
        return painted;
    }

private:
    static constexpr COLORREF kCover = 0x00FF00FF;
    uint16_t m_cover = 0;
};

TEST_F(ClimateListPaintTest, AnAnswerRepaintsOnlyTheRowsItChanged) {
    auto* list = Make<CThermostatList>(CThermostatList::kTypePlain, 16);
    ASSERT_TRUE(AnswerArrives(list));
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_GETTHERMOSTATSA, ThermostatAnswer(70, 71), list->GetId()));
    ASSERT_TRUE(AnswerArrives(list));

    CoverList(list);
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_GETTHERMOSTATSA, ThermostatAnswer(70, 71), list->GetId()));
    ASSERT_TRUE(AnswerArrives(list));
    EXPECT_EQ(PaintedInRow(list, 0), 0);
    EXPECT_EQ(PaintedInRow(list, 1), 0);

    ASSERT_TRUE(gateway.Push(ZVM_HVAC_GETTHERMOSTATSA, ThermostatAnswer(70, 72), list->GetId()));
    ASSERT_TRUE(AnswerArrives(list));
    EXPECT_EQ(Text(list, 1, 2), "72\xB0");
    EXPECT_EQ(PaintedInRow(list, 0), 0);
    EXPECT_GT(PaintedInRow(list, 1), 0);
}

// A sensor list keeps its rows while the gateway names as many sensors, and
// takes every answer's texts and flags. Rows of earlier answers left
// unfreed show only in the sanitizer build, whose leak check fails this test
// when they are not deleted.
TEST_F(ClimateListTest, SensorRowsFollowEveryAnswer) {
    auto* list = Make<CSensorList>(16);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(AnswerArrives(list));
        Tick();
    }
    ASSERT_EQ(list->GetList()->GetCount(), 3);
    EXPECT_EQ(Text(list, 1, 1), "55 %");
    EXPECT_EQ(Text(list, 0, 1), "104\xB0");
    EXPECT_EQ(list->GetList()->GetRecordAt(2)->IsFlagged(), 1);
    EXPECT_EQ(list->GetList()->GetRecordAt(0)->IsFlagged(), 0);
}

// The thermostats take three quarters of the height under their caption, the humidistats the rest
// under theirs. Where that quarter leaves the humidistats too little for their titles and a row
// under a full caption, both captions are small and the humidistats keep one whole row.
TEST_F(ClimateListTest, TheOverviewStacksThermostatsOverHumidistats) {
    const int oneRow = CClimateStatusList::HeightForOneRow(CHvacOverviewPage::kListFontSize);
    struct Case {
        int height, caption, humidistatsTop;
    } const cases[] = {
        {480, CHvacOverviewPage::kCaptionHeight, 360 + CHvacOverviewPage::kCaptionHeight + 1},
        {240, CHvacOverviewPage::kSmallCaptionHeight, 239 - oneRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        CHvacOverviewPage overview(window.get(), CZVRect(0, 0, 320, c.height), server);
        std::vector<CClimateStatusList*> lists;
        for (ZVPOSITION pos = overview.GetChildren().GetHeadPosition(); pos;)
            if (auto* list =
                    dynamic_cast<CClimateStatusList*>(static_cast<CZVWindow*>(overview.GetChildren().GetNext(pos))))
                lists.push_back(list);
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_NE(dynamic_cast<CThermostatList*>(lists[0]), nullptr);
        EXPECT_EQ(lists[0]->GetY(), c.caption + 1);
        EXPECT_EQ(lists[0]->GetList()->GetColumnCount(), 8);
        EXPECT_NE(dynamic_cast<CHumidistatList*>(lists[1]), nullptr);
        EXPECT_EQ(lists[1]->GetY(), c.humidistatsTop);
        EXPECT_EQ(lists[1]->GetY() + lists[1]->GetHeight(), c.height - 1);
        EXPECT_GE(lists[1]->GetHeight(), oneRow);
    }

    gateway.Answer(ZVM_HVAC_GETDEVICESQ, PayloadWriter().Int(0));
    CHvacOverviewPage empty(window.get(), CZVRect(0, 0, 320, 240), server);
    EXPECT_TRUE(empty.GetChildren().IsEmpty());
}

}  // namespace
