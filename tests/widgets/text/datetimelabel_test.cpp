/*
 * Exercises CDateTimeLabel against a clock that the harness sets and advances, so each expected
 * text is exact. One group builds labels with no gateway and looks at the first text, the first
 * font fit and a timer that changes nothing. The other calls Connect() first, then moves the clock
 * and runs an idle pass, and compares text, paint count and font size. The clock has to be set
 * before a label is built, because the constructor already formats the current time.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/button_fixture.h"
#include "support/gateway_tree.h"
#include "support/local_time.h"
#include "widgets/text/datetimelabel.h"

namespace {

// Counts its paints, so that a test sees whether a timer tick repainted.
class CountingDateTimeLabel : public CDateTimeLabel {
public:
    using CDateTimeLabel::CDateTimeLabel;
    // Counts before handing on, so the label still paints and fits its font as usual.
    void OnPaint(CZVDC* dc) override {
        ++paints;
        CDateTimeLabel::OnPaint(dc);
    }
    int paints = 0;
};

class DateTimeLabelFormats : public widgettest::ButtonTest {};

TEST_F(DateTimeLabelFormats, EachKindShowsItsText) {
    struct Case {
        platform::LocalTime time;
        int kind;
        const char* text;
    };
    const platform::LocalTime afternoon = testsupport::LocalTimeAt(2026, 3, 7, 14, 5, 9);
    // Hour 0 has to show as 12 AM, and the 5 seconds appear only in the time kind: 12:00:05 AM
    // against 12:00 AM.
    const platform::LocalTime midnight = testsupport::LocalTimeAt(2025, 12, 31, 0, 0, 5);
    for (const Case& c : {Case{afternoon, kDateTimeLabel, "Saturday, March 7, 2026  2:05 PM"},
                          Case{afternoon, kDateLabel, "Saturday, March 7, 2026"},
                          Case{afternoon, kTimeLabel, "2:05:09 PM"}, Case{midnight, kTimeLabel, "12:00:05 AM"},
                          Case{midnight, kDateTimeLabel, "Wednesday, December 31, 2025  12:00 AM"}}) {
        harness.Clock().SetLocalTime(c.time);
        CDateTimeLabel label(&root, CZVRect(0, 0, 200, 20), c.kind);
        // No paint or tick has run yet, so this text comes from the constructor alone.
        EXPECT_STREQ(label.GetText().GetAnsi(), c.text);
        EXPECT_EQ(label.GetStyleClass(), 5);
    }
}

TEST_F(DateTimeLabelFormats, TheFirstPaintFitsTheFontToTheWidth) {
    harness.Clock().SetLocalTime(testsupport::LocalTimeAt(2026, 9, 30, 11, 59, 0));
    auto* label = new CDateTimeLabel(&root, CZVRect(0, 0, 260, 30), kDateTimeLabel);
    root.AddChild(label);
    label->SetFontSize(30);
    harness.PaintAll();
    EXPECT_LT(label->GetFontSize(), 30);
    // Measures the text with a device context of the test's own, at the size the label settled on.
    // The lower bound of 10 below keeps a fit that shrinks far too much from passing.
    CZVDC dc(&root);
    dc.SetFont(label->GetFontSize(), 0, 0);
    EXPECT_LT(dc.GetTextSize(label->GetText()).cx, 260);
    EXPECT_GT(label->GetFontSize(), 10);
}

TEST_F(DateTimeLabelFormats, WithoutAGatewayTheTimerLeavesTheText) {
    harness.Clock().SetLocalTime(testsupport::LocalTimeAt(2026, 3, 7, 14, 5, 9));
    auto* label = new CDateTimeLabel(&root, CZVRect(0, 0, 200, 20), kTimeLabel);
    root.AddChild(label);
    // Three seconds pass, enough for three changes of a time label, yet without Connect() the text
    // stays as the constructor made it.
    harness.RunFor(3000);
    EXPECT_STREQ(label->GetText().GetAnsi(), "2:05:09 PM");
}

class DateTimeLabelTimer : public widgettest::GatewayTree {
protected:
    // Starts at exactly 2:05:09.000 and uses up the first paint before zeroing the count, so
    // paints holds only what later ticks cause. Tests here call Connect() first.
    CountingDateTimeLabel* MakeLabel(int kind) {
        harness.Clock().SetLocalTime(testsupport::LocalTimeAt(2026, 3, 7, 14, 5, 9));
        auto* label = new CountingDateTimeLabel(&root, CZVRect(0, 0, 200, 20), kind);
        root.AddChild(label);
        harness.PaintAll();
        label->paints = 0;
        return label;
    }
    // One timer interval and a millisecond, then one idle pass.
    void Tick(int ms) {
        // The extra millisecond puts the clock just past the boundary, and it adds up: two calls
        // of Tick(1000) from 9.000 s end at 11.002 s.
        harness.Clock().Advance(static_cast<uint32_t>(ms) + 1);
        harness.Idle();
    }
};

TEST_F(DateTimeLabelTimer, TheTimeLabelRepaintsEachSecondWithTheNewTime) {
    Connect();
    CountingDateTimeLabel* label = MakeLabel(kTimeLabel);
    Tick(1000);
    EXPECT_STREQ(label->GetText().GetAnsi(), "2:05:10 PM");
    EXPECT_EQ(label->paints, 1);
    Tick(1000);
    EXPECT_STREQ(label->GetText().GetAnsi(), "2:05:11 PM");
    EXPECT_EQ(label->paints, 2);
}

// A label changes its text as the clock it shows passes the next whole second (the time) or minute
// (the date and time, and the date at midnight), however long after the last change it was made:
// the old text and no paint just before the boundary, the new one, repainted, just after it.
TEST_F(DateTimeLabelTimer, EachKindShowsTheNewTextAsTheClockPassesIt) {
    struct Case {
        int kind;
        platform::LocalTime start;
        uint32_t toBoundary;  // ms
        const char* before;
        const char* after;
    };
    // Each start plus toBoundary lands exactly on the change: 9.400 s + 600 ms = 10.000 s, and
    // 23:59:01.500 + 58,500 ms = midnight. Starting off the boundary shows that the wait is
    // measured to the next change, not a full interval from creation.
    const Case cases[] = {
        {kTimeLabel, testsupport::LocalTimeAt(2026, 3, 7, 14, 5, 9, 400), 600, "2:05:09 PM", "2:05:10 PM"},
        {kDateTimeLabel, testsupport::LocalTimeAt(2026, 3, 7, 14, 5, 50), 10000, "Saturday, March 7, 2026  2:05 PM",
         "Saturday, March 7, 2026  2:06 PM"},
        {kDateTimeLabel, testsupport::LocalTimeAt(2026, 3, 7, 23, 59, 1, 500), 58500,
         "Saturday, March 7, 2026  11:59 PM", "Sunday, March 8, 2026  12:00 AM"},
        {kDateLabel, testsupport::LocalTimeAt(2026, 3, 7, 23, 59, 30), 30000, "Saturday, March 7, 2026",
         "Sunday, March 8, 2026"},
    };
    Connect();
    for (const Case& c : cases) {
        harness.Clock().SetLocalTime(c.start);
        auto* label = new CountingDateTimeLabel(&root, CZVRect(0, 0, 200, 20), c.kind);
        root.AddChild(label);
        harness.PaintAll();
        label->paints = 0;
        // Stops 1 ms short of the boundary; the advance by 2 below ends 1 ms past it.
        harness.Clock().Advance(c.toBoundary - 1);
        harness.Idle();
        EXPECT_STREQ(label->GetText().GetAnsi(), c.before) << c.after;
        EXPECT_EQ(label->paints, 0) << c.after;
        harness.Clock().Advance(2);
        harness.Idle();
        EXPECT_STREQ(label->GetText().GetAnsi(), c.after);
        EXPECT_EQ(label->paints, 1) << c.after;
        // Detached before it is deleted, so that the root keeps no pointer to a dead label when
        // the next case paints.
        root.RemoveChild(label);
        delete label;
    }
}

// Ten minutes of the time label, looked at in the middle of each second: each look shows a new
// second, one paint each, with no drift building up over the ticks.
TEST_F(DateTimeLabelTimer, TheTimeLabelStaysOnTheSecondOverManyTicks) {
    Connect();
    CountingDateTimeLabel* label = MakeLabel(kTimeLabel);  // at 2:05:09.000 PM
    // Moves to 9.500 s, still the same second, so every later look falls half a second from a
    // change and small timer lateness does not matter.
    harness.Clock().Advance(500);
    harness.Idle();
    CZVString shown = label->GetText();
    constexpr int kSeconds = 600;
    for (int second = 1; second <= kSeconds; ++second) {
        harness.Clock().Advance(1000);
        harness.Idle();
        ASSERT_NE(label->GetText().Compare(shown), 0) << "unchanged at second " << second;
        shown = label->GetText();
    }
    // The loop proves only that the text changed each time. The end text, 600 seconds after
    // 2:05:09, and the count of 600 paints rule out skipped or doubled seconds.
    EXPECT_STREQ(shown.GetAnsi(), "2:15:09 PM");
    EXPECT_EQ(label->paints, kSeconds);
}

TEST_F(DateTimeLabelTimer, ALongerTextIsFittedAfreshAndTheFitDoesNotDependOnEarlierTexts) {
    Connect();
    // Gives the size a new label reaches for this time. It has the same width, height and starting
    // size of 30 as the label under test, so the results can be compared directly.
    const auto fittedSize = [&](const platform::LocalTime& time) {
        harness.Clock().SetLocalTime(time);
        auto* fresh = new CDateTimeLabel(&root, CZVRect(0, 40, 300, 30), kDateTimeLabel);
        root.AddChild(fresh);
        fresh->SetFontSize(30);
        harness.PaintAll();
        return fresh->GetFontSize();
    };
    const platform::LocalTime shortDay = testsupport::LocalTimeAt(2026, 5, 1, 13, 5, 59);
    const platform::LocalTime longDay = testsupport::LocalTimeAt(2026, 9, 30, 12, 59, 0);
    const int shortSize = fittedSize(shortDay);
    const int longSize = fittedSize(longDay);
    // The 28-character text must fit at a larger size than the 39-character one, or the
    // comparisons below would prove nothing.
    ASSERT_GT(shortSize, longSize);

    harness.Clock().SetLocalTime(shortDay);
    auto* label = new CDateTimeLabel(&root, CZVRect(0, 0, 300, 30), kDateTimeLabel);
    root.AddChild(label);
    label->SetFontSize(30);
    harness.PaintAll();
    ASSERT_EQ(label->GetFontSize(), shortSize);
    harness.Clock().SetLocalTime(testsupport::LocalTimeAt(2026, 9, 30, 12, 58, 0));  // a tick before longDay
    Tick(60000);
    harness.PaintAll();
    EXPECT_STREQ(label->GetText().GetAnsi(), "Wednesday, September 30, 2026  12:59 PM");
    EXPECT_EQ(label->GetFontSize(), longSize);
    harness.Clock().SetLocalTime(testsupport::LocalTimeAt(2026, 5, 1, 13, 4, 59));  // a tick before shortDay
    Tick(60000);
    harness.PaintAll();
    EXPECT_STREQ(label->GetText().GetAnsi(), "Friday, May 1, 2026  1:05 PM");
    // Growing back to shortSize shows that the fit starts again from the requested 30, not from
    // the size the longer text had left.
    EXPECT_EQ(label->GetFontSize(), shortSize);
}

TEST_F(DateTimeLabelTimer, AnUnchangedTextIsNotRepainted) {
    Connect();
    CountingDateTimeLabel* label = MakeLabel(kDateLabel);
    // The minute changes to 2:06 PM but the date does not, so the label has nothing new to draw.
    Tick(60000);
    EXPECT_STREQ(label->GetText().GetAnsi(), "Saturday, March 7, 2026");
    EXPECT_EQ(label->paints, 0);
}

TEST_F(DateTimeLabelTimer, TheModalFlagHoldsTheLabel) {
    Connect();
    CountingDateTimeLabel* label = MakeLabel(kTimeLabel);
    root.SetModal(true);
    Tick(1000);
    Tick(1000);
    EXPECT_STREQ(label->GetText().GetAnsi(), "2:05:09 PM");
    EXPECT_EQ(label->paints, 0);
    root.SetModal(false);
    Tick(1000);
    // After three ticks the clock is at 12.003 s. The label jumps straight to the current second
    // with one paint; the held seconds are not replayed.
    EXPECT_STREQ(label->GetText().GetAnsi(), "2:05:12 PM");
    EXPECT_EQ(label->paints, 1);
}

TEST_F(DateTimeLabelTimer, WhileInputIsBlockedTheTextFollowsWithoutARepaint) {
    Connect();
    CountingDateTimeLabel* label = MakeLabel(kTimeLabel);
    // Unlike the modal flag, which holds text and paint alike, this state holds back only the
    // paint.
    root.SetSuspended(1);
    Tick(1000);
    EXPECT_STREQ(label->GetText().GetAnsi(), "2:05:10 PM");
    EXPECT_EQ(label->paints, 0);
}

}  // namespace
