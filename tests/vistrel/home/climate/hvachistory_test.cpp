// A climate zone's history graph: its legend and margins, what it asks the
// gateway for as the window moves, the value range of its curves, the data
// that comes while input is blocked.
#include "vistrel/home/climate/hvachistorygraph.h"
#include "vistrel/home/climate/hvachistorygraph_peer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/messages/climatemessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/timeview_peer.h"
#include "vistrel/home/climate_fixture.h"
#include "widgets/text/zvlabel.h"

namespace {

using climatetest::Ansi;
using climatetest::ClimateTest;
using climatetest::Message;
using climatetest::PayloadWriter;

// Drives a CHvacHistoryGraph with data from two sources: answers the test gateway sends through
// the server, and history messages built by hand and given straight to OnMessage. Zone makes the
// zone and Graph puts a graph for it into the window. The tests then move the time range or paint,
// and check the requests the gateway has counted or the graph's state through its test peer. The
// last two tests need no graph: one reads the sample gateway's answers through a sink of its own,
// the other calls the static ValueAt.
class HvacHistoryTest : public ClimateTest {
protected:
    // A zone whose information says heat, cool and fan.
    CThermostatZone& Zone(int humidistat) {
        // Held by pointer so that a reference already handed out stays valid when a second call
        // grows the vector, as in the legend test.
        zones.push_back(std::make_unique<CThermostatZone>(&server, 1, "Living Room", humidistat, 0));
        PayloadWriter w;
        w.Int(1).Int(1).Int(1).Int(0).Int(0).Int(0).Int(0).Int(40).Int(90).Int(60).Int(99).Int(0).Int(0);
        w.String("").String("");
        zones.back()->ReadInfo(Message(ZVM_HVAC_GETZONESTATUSA, w).get(), false);
        return *zones.back();
    }
    CHvacHistoryGraph* Graph(CThermostatZone& zone) {
        return Keep(new CHvacHistoryGraph(window.get(), CZVRect(0, 0, 320, 240), server, zone, nullptr));
    }
    std::vector<std::string> LegendTexts(CHvacHistoryGraph* graph) {
        std::vector<std::string> texts;
        for (ZVPOSITION pos = graph->GetChildren().GetHeadPosition(); pos;) {
            auto* label = dynamic_cast<CZVLabel*>(static_cast<CZVWindow*>(graph->GetChildren().GetNext(pos)));
            // Labels without text are passed over. The others keep the order of the children,
            // which the legend test compares exactly.
            if (label && !Ansi(label->GetText()).empty()) texts.push_back(Ansi(label->GetText()));
        }
        return texts;
    }
    // A data answer whose room curve has the values at the window's end and a minute before.
    std::unique_ptr<CZVMSG> Data(CHvacHistoryGraph* graph, int first, int second) {
        auto message = std::make_unique<CZVMSG>(0, ZVM_HVAC_HISTORYDATA);
        const CZVTime end = graph->GetTimeWindow()->GetEnd();
        // A list is its count followed by a time and a value for each point, the earlier point
        // first. The room curve leads, and the six zero counts below stand for the other lists,
        // seven in all.
        message->WriteInt(2);
        message->WriteTime(PlusMinutes(end, -1));
        message->WriteInt(first);
        message->WriteTime(end);
        message->WriteInt(second);
        for (int list = 0; list < 6; ++list) message->WriteInt(0);
        // Rewinds the message so that reading starts at the first count.
        message->ResetPosition();
        return message;
    }
    // The curves and the summary answer separate requests, so the arrival of one says nothing
    // about the other.
    bool Answered(CHvacHistoryGraph* graph) {
        return PollUntil([&] {
            return !CHvacHistoryGraphTestPeer::History(*graph).room.empty() &&
                   !CHvacHistoryGraphTestPeer::Summary(*graph).first.empty();
        });
    }

    std::vector<std::unique_ptr<CThermostatZone>> zones;
};

TEST_F(HvacHistoryTest, TheLegendNamesTheSetPointsOfAThermostatOrAHumidistat) {
    EXPECT_EQ(LegendTexts(Graph(Zone(0))), (std::vector<std::string>{" Heat Set Point", " Cool Set Point",
                                                                     " Room Temperature", " Outside Temperature"}));
    CHvacHistoryGraph* humidistat = Graph(Zone(1));
    EXPECT_EQ(LegendTexts(humidistat), (std::vector<std::string>{" Low Set Point", " High Set Point", " Room Humidity",
                                                                 " Outside Temperature"}));
    // The plot starts 5 pixels below the legend row. Without a legend, as in the next test, it
    // starts at 0.
    EXPECT_EQ(humidistat->GetTop(), CHvacHistoryGraph::kLegendRow + 5);
}

TEST_F(HvacHistoryTest, AnExtendedZoneWithoutSeriesHasNoLegendAndANarrowMargin) {
    CThermostatZone zone(&server, 9, "", 0, 1);
    zone.ReadInfo(Message(ZVM_HVAC_GETZONEEXTA, PayloadWriter().Int(0).String("Guest Suite")).get(), false);
    CHvacHistoryGraph* graph = Graph(zone);
    EXPECT_EQ(graph->GetLeft(), CHvacHistoryGraph::kExtendedLeftMargin);
    EXPECT_EQ(graph->GetTop(), 0);
    EXPECT_TRUE(LegendTexts(graph).empty());
    // An extended zone asks for its history with a request of its own kind, where the zones made
    // by Zone lead to ZVM_HVAC_GETHISTORYQ.
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_GETHISTORYEXTQ));
}

TEST_F(HvacHistoryTest, AZoomInsideTheLoadedRangeAsksOnlyForTheSummary) {
    CHvacHistoryGraph* graph = Graph(Zone(0));
    testsupport::Frame request;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_GETHISTORYQ, &request));
    // The history request carries the graph's sink id as its sender, while the summary request
    // checked below carries 0. The qualified call makes sure it is the sink's id that is compared.
    EXPECT_EQ(request.sender, graph->CSocketSink::GetId());
    window->PaintAll();
    ASSERT_TRUE(Answered(graph));
    EXPECT_EQ(CHvacHistoryGraphTestPeer::Summary(*graph).second, "Cooling: 1 h 05 min");
    EXPECT_EQ(Asked(ZVM_HVAC_GETGRAPHQ), 1);
    EXPECT_EQ(LastRequest(ZVM_HVAC_GETGRAPHQ).sender, 0);

    const CZVTime end = graph->GetTimeWindow()->GetEnd();
    // Narrows the window to its last two hours, which the loaded data covers: the summary count
    // goes to 2 and the history count stays at 1.
    graph->SetTimeRange(PlusMinutes(end, -120), end, true);
    window->PaintAll();
    // Waiting for the second summary request first gives the check on the history count its
    // meaning; made at once, it could pass merely because nothing had been sent yet.
    ASSERT_TRUE(PollUntil([&] { return Asked(ZVM_HVAC_GETGRAPHQ) == 2; }));
    EXPECT_EQ(Asked(ZVM_HVAC_GETHISTORYQ), 1);

    // A window beyond the loaded range asks for its data.
    graph->SetTimeRange(PlusMinutes(end, -3000), end, true);
    // The window now reaches back 3000 minutes, or 50 hours, which the first answer does not
    // cover.
    ASSERT_TRUE(PollUntil([&] { return Asked(ZVM_HVAC_GETHISTORYQ) == 2; }));
}

TEST_F(HvacHistoryTest, TheValueAxisRoundsToTensAroundTheValues) {
    CHvacHistoryGraph* graph = Graph(Zone(0));
    graph->OnMessage(Data(graph, 63, 81).get());
    window->PaintAll();
    // The lowest value, 63, rounds down to 60 and the highest, 81, rounds up to 90.
    EXPECT_EQ(graph->GetValueMin(), 60);
    EXPECT_EQ(CTimeViewTestPeer::ValueMax(*graph), 90);
    EXPECT_FALSE(CTimeViewTestPeer::IsLoading(*graph));
}

TEST_F(HvacHistoryTest, DataThatComesWhileInputIsBlockedIsKept) {
    CHvacHistoryGraph* graph = Graph(Zone(0));
    graph->SetLoading(true);
    // Input has to be blocked before the data arrives. The checks that follow do not stop the test
    // on failure, so the block is lifted at the end either way.
    window->SetModal(true);
    graph->OnMessage(Data(graph, 70, 72).get());
    EXPECT_EQ(CHvacHistoryGraphTestPeer::History(*graph).room.size(), 2u);
    EXPECT_FALSE(CTimeViewTestPeer::IsLoading(*graph));
    window->SetModal(false);
}

TEST_F(HvacHistoryTest, TheSelectionShowsEachCurvesValueInABoxBesideItsPointWithoutOverlap) {
    CHvacHistoryGraph* graph = Graph(Zone(0));
    const CZVTime end = graph->GetTimeWindow()->GetEnd();
    // Room and outside alike: 70 a minute before the end, 80 at it.
    CZVMSG data(0, ZVM_HVAC_HISTORYDATA);
    for (int curve = 0; curve < 2; ++curve) {
        data.WriteInt(2);
        data.WriteTime(PlusMinutes(end, -1));
        data.WriteInt(70);
        data.WriteTime(end);
        data.WriteInt(80);
    }
    // Two filled lists and five empty ones make the same seven that Data writes.
    for (int list = 0; list < 5; ++list) data.WriteInt(0);
    data.ResetPosition();
    graph->OnMessage(&data);
    window->PaintAll();
    // TimeToX includes the graph's left margin, while ValueBoxes takes an x counted from the
    // graph's left edge, hence the subtraction in the call below. The boxes it returns are
    // compared with px itself.
    const int px = graph->TimeToX(end);
    const int bottom = graph->GetHeight() - CTimeView::kBottomMargin - 1;
    // With 0 the boxes must end at least 10 pixels left of the point, with 1 they must start at
    // least 10 pixels right of it.
    for (int rightEdgeMoved : {0, 1}) {
        CZVDC dc(graph);
        const std::vector<CZVRect> boxes = CHvacHistoryGraphTestPeer::ValueBoxes(
            *graph, &dc, px - graph->GetLeft(), rightEdgeMoved, graph->GetTop(), bottom);
        ASSERT_EQ(boxes.size(), 2u) << "the room and the outside value; no heat or cool points";
        const CZVRect& a = boxes[0];
        const CZVRect& b = boxes[1];
        // Both curves stand at 80 here, so their boxes share a height and only a sideways shift
        // can keep them apart.
        EXPECT_EQ(a.y, b.y);
        EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x) << "the second box moved past the first";
        for (const CZVRect& box : boxes)
            EXPECT_TRUE(rightEdgeMoved ? box.x >= px + 10 : box.x + box.w <= px - 10) << rightEdgeMoved;
    }
}

// Keeps the climate history answers that reach its sink id.
class HistorySink : public CSocketSink {
public:
    // Registered from construction to destruction, so the server has to outlive the sink.
    explicit HistorySink(CZVServer& server) : CSocketSink(server) { server.RegisterSink(this); }
    ~HistorySink() override { GetServer()->UnregisterSink(this); }
    void OnMessage(CZVMSG* message) override {
        if (message->GetId() != ZVM_HVAC_HISTORYDATA) return;
        // Keeps a copy of the bytes, so an answer can be read after this call whatever becomes of
        // the message.
        answers.push_back(std::make_unique<CZVMSG>(0, message->GetId()));
        answers.back()->WriteBytes(message->GetData(), message->GetLength());
        answers.back()->ResetPosition();
    }
    std::vector<std::unique_ptr<CZVMSG>> answers;
};

TEST_F(HvacHistoryTest, TheThemedSampleServesTheSeriesAndBandsItsZoneInformationAnnounces) {
    testsupport::SampleInstallation sample;
    sample.style = samplegateway::Style::kThemed;
    testsupport::ServeSampleInstallation(gateway, sample);
    HistorySink sink(server);
    struct Case {
        int32_t zone;
        size_t series, bands;
    } cases[] = {{1, 1, 1}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        CZVTime end;
        end.Set(2011, 6, 0, 15, 12, 0, 0, 0);
        CZVMSG request(sink.GetId(), ZVM_HVAC_GETHISTORYQ);
        request.WriteInt(c.zone);
        request.WriteTime(PlusMinutes(end, -1440));
        request.WriteTime(end);
        // The sink's id travels in the payload as well as in the sender field.
        request.WriteInt(sink.GetId());
        // Drops the previous zone's answer, or the wait below would end at once and the wrong zone
        // would be checked.
        sink.answers.clear();
        ASSERT_TRUE(server.Send(&request));
        ASSERT_TRUE(PollUntil([&] { return !sink.answers.empty(); }));
        CClimateHistory history;
        // The whole answer is read, and nothing is left over.
        EXPECT_EQ(ReadClimateHistory(*sink.answers.front(), true, &history), 1);
        EXPECT_EQ(sink.answers.front()->GetRemaining(), 0);
        EXPECT_FALSE(history.room.empty());
        ASSERT_EQ(history.extraSeries.size(), c.series);
        ASSERT_EQ(history.extraBands.size(), c.bands);
        // For zone 2 both lists are empty, so these loops check nothing there; the sizes above
        // already cover it.
        for (const CValuePoints& points : history.extraSeries) EXPECT_FALSE(points.empty());
        for (const CTimeRanges& ranges : history.extraBands) EXPECT_FALSE(ranges.empty());
    }
}

TEST(HvacHistoryValues, InterpolateBetweenPointsAndTakeTheLaterOfOneTime) {
    CZVTime t0;
    t0.Set(2011, 6, 0, 15, 12, 0, 0, 0);
    const CZVTime t1 = PlusMinutes(t0, 10);
    int value = 0;
    // Half the time between the points gives half the rise: 60 + 20 * 5 / 10 = 70.
    EXPECT_TRUE(CHvacHistoryGraph::ValueAt({{t0, 60}, {t1, 80}}, PlusMinutes(t0, 5), &value));
    EXPECT_EQ(value, 70);
    // Two points at one time leave no span to interpolate over, and the one later in the list
    // counts.
    EXPECT_TRUE(CHvacHistoryGraph::ValueAt({{t0, 60}, {t0, 80}}, t0, &value));
    EXPECT_EQ(value, 80);
    // A minute past the last point there is no value; the curve is not carried on.
    EXPECT_FALSE(CHvacHistoryGraph::ValueAt({{t0, 60}, {t1, 80}}, PlusMinutes(t1, 1), &value));
}

}  // namespace
