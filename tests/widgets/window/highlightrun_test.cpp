#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "widgets/window/highlightrun.h"

namespace {

using Step = CHighlightRun::Step;

class PlainGlow : public CHighlightGlow {
public:
    CDibDC* GetGlowFace() override { return nullptr; }
    bool RampsIn() const override { return false; }
    bool RampsOut() const override { return false; }
};

constexpr uint32_t kStart = 5000;

// What the paint adds after each step, the steps taken as soon as each is due, until the run ends.
struct Course {
    std::vector<int> levels;  // the level after each step that did not end the run
    std::vector<Step> steps;
    uint32_t end = 0;  // the tick of the step that ended it
};

Course RunToTheEnd(CHighlightRun& run, uint32_t now) {
    Course course;
    while (run.IsRunning() && course.steps.size() < 100) {
        now = run.NextStepDue();
        course.steps.push_back(run.TakeStep(now));
        if (course.steps.back() != Step::kEnded) course.levels.push_back(run.Level());
    }
    course.end = now;
    return course;
}

TEST(HighlightRun, AFadeShowsTheFullGlowThenTakesItDownAStepPerTickToItsEnd) {
    CHighlightRun run;
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(run.StartFade(std::make_unique<PlainGlow>(), kStart));
    EXPECT_TRUE(run.IsRunning());
    EXPECT_NE(run.Glow(), nullptr);
    EXPECT_EQ(run.Level(), 100);
    EXPECT_FALSE(run.ShowsFlash());
    EXPECT_FALSE(run.IsStepDue(kStart)) << "the full level shows for a tick";
    EXPECT_TRUE(run.IsStepDue(kStart + 1));
    const Course course = RunToTheEnd(run, kStart);
    ASSERT_EQ(course.levels.size(), 24u);
    EXPECT_EQ(course.levels.front(), 96);
    EXPECT_EQ(course.levels.back(), 4);
    for (size_t i = 1; i < course.levels.size(); ++i) EXPECT_EQ(course.levels[i - 1] - course.levels[i], 4) << i;
    EXPECT_EQ(std::count(course.steps.begin(), course.steps.end(), Step::kChanged), 24);
    EXPECT_EQ(course.steps.back(), Step::kEnded);
    EXPECT_EQ(course.end, kStart + 25);
    EXPECT_FALSE(run.IsRunning());
}

// The fade has levels left until it shows its last; a flash has none.
TEST(HighlightRun, LevelsAreLeftUntilTheFadeShowsItsLast) {
    CHighlightRun run;
    (void)run.StartFade(std::make_unique<PlainGlow>(), kStart);
    uint32_t now = kStart;
    int stepsWithLevelsLeft = 0;
    while (run.HasLevelsLeft()) {
        ASSERT_EQ(run.TakeStep(++now), Step::kChanged);
        ++stepsWithLevelsLeft;
    }
    EXPECT_EQ(run.Level(), 4);
    EXPECT_EQ(stepsWithLevelsLeft, 24);
    EXPECT_TRUE(run.IsRunning()) << "the end is a step of its own";
    (void)run.StartFlash(now);
    EXPECT_TRUE(run.IsRunning());
    EXPECT_FALSE(run.HasLevelsLeft());
}

TEST(HighlightRun, AFlashStaysAMomentAndEndsWithItsOneStep) {
    CHighlightRun run;
    EXPECT_TRUE(run.StartFlash(kStart));
    EXPECT_TRUE(run.ShowsFlash());
    EXPECT_EQ(run.Glow(), nullptr);
    EXPECT_FALSE(run.IsStepDue(kStart + 99));
    EXPECT_TRUE(run.IsStepDue(kStart + 100));
    EXPECT_EQ(run.NextStepDue(), kStart + 100);
    EXPECT_EQ(run.TakeStep(kStart + 100), Step::kEnded);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(run.Release()) << "the window takes the flash off as the run ends";
    EXPECT_FALSE(run.ShowsFlash());
}

// A glow released while its fade runs (the window took another look) leaves the paint adding
// nothing; the fade's steps go on showing nothing and end when they would have.
TEST(HighlightRun, AReleasedFadeRunsOnShowingNothing) {
    CHighlightRun run;
    (void)run.StartFade(std::make_unique<PlainGlow>(), kStart);
    ASSERT_EQ(run.TakeStep(kStart + 1), Step::kChanged);
    EXPECT_TRUE(run.Release());
    EXPECT_EQ(run.Glow(), nullptr);
    EXPECT_EQ(run.Level(), 0);
    EXPECT_FALSE(run.Release()) << "nothing more to take off";
    const Course course = RunToTheEnd(run, kStart + 1);
    EXPECT_EQ(course.levels, std::vector<int>(23, 0));
    EXPECT_EQ(std::count(course.steps.begin(), course.steps.end(), Step::kKept), 23);
    EXPECT_EQ(course.end, kStart + 25);
}

// A fade without a glow (none was made) shows nothing from its first step on.
TEST(HighlightRun, AFadeWithoutAGlowShowsNothingAfterItsStart) {
    CHighlightRun run;
    EXPECT_TRUE(run.StartFade(nullptr, kStart));
    EXPECT_EQ(run.TakeStep(kStart + 1), Step::kChanged);
    EXPECT_EQ(run.Level(), 0);
    EXPECT_EQ(run.TakeStep(kStart + 2), Step::kKept);
}

// A flash released before its step (the window took another look) ends at the next tick.
TEST(HighlightRun, AReleasedFlashEndsAtTheNextTick) {
    CHighlightRun run;
    (void)run.StartFlash(kStart);
    EXPECT_TRUE(run.Release());
    EXPECT_TRUE(run.IsStepDue(kStart + 1));
    EXPECT_EQ(run.TakeStep(kStart + 1), Step::kEnded);
    EXPECT_FALSE(run.IsRunning());
}

TEST(HighlightRun, AStartOverARunningFadeShowsTheFullGlowAgain) {
    CHighlightRun run;
    (void)run.StartFade(std::make_unique<PlainGlow>(), kStart);
    for (uint32_t tick = 1; tick <= 10; ++tick) ASSERT_EQ(run.TakeStep(kStart + tick), Step::kChanged);
    EXPECT_TRUE(run.StartFade(std::make_unique<PlainGlow>(), kStart + 10));
    EXPECT_EQ(run.Level(), 100);
    EXPECT_EQ(RunToTheEnd(run, kStart + 10).end, kStart + 35);
}

// The steps are due across the wrap of the tick count as every time-out counts it.
TEST(HighlightRun, StepsComeDueAcrossTheWrapOfTheTickCount) {
    CHighlightRun run;
    (void)run.StartFlash(0xFFFFFFC0u);
    EXPECT_EQ(run.NextStepDue(), 0x24u);
    EXPECT_FALSE(run.IsStepDue(0x23u));
    EXPECT_TRUE(run.IsStepDue(0x25u));
}

}  // namespace
