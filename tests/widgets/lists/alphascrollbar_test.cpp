// The alphabet bar: the letter strip, the mapping between scroll positions
// and offsets along it, and its touches.
#include "widgets/lists/alphascrollbar.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "platform/tablet/keys.h"
#include "support/alphascrollbar_peer.h"
#include "support/gateway_tree.h"
#include "support/scrollbar_peer.h"

namespace {

// What the bar tells its target.
class Target : public CZVWindow {
public:
    explicit Target(CZVWindow* parent) : CZVWindow(parent, CZVRect(0, 0, 100, 320), 0) {}
    // Each call is kept in order, so a test can check how often the bar told its target as well as
    // what it told last.
    void OnScroll(int position) override { positions.push_back(position); }
    std::vector<int> positions;
};

using Counts = std::array<int, CAlphaScrollBar::kBuckets>;

// Rows of 20 pixels; a view of 10 rows.
constexpr int kRow = 20;
constexpr int kPage = 200;

// A bar of 30 x 320 at x 200: arrows of 30, the letters at y 30..289.
class AlphaScrollBarTest : public widgettest::GatewayTree {
protected:
    AlphaScrollBarTest() : GatewayTree(320, 320) {
        root.SetColors(0xD0D0D0, 0xD0D0D0);
        bar = new CAlphaScrollBar(&root, &target, CZVRect(200, 0, 30, 320));
        root.AddChild(bar);
        // The step also sets how far a tap pages: the tap test expects a page less one step, 200 -
        // 20 = 180, so one row stays in view.
        bar->SetStep(kRow);
    }
    // Makes the range agree with the counts, at kRow pixels a row. The sample's 66 rows give a
    // total of 1320 and a furthest position of 1320 - 200 = 1120. The sum is an int, so counts
    // near the int limit must not come through here.
    void SetCounts(const Counts& counts) {
        const int rows = std::accumulate(counts.begin(), counts.end(), 0);
        bar->SetRange(kPage, rows * kRow);
        bar->SetLetterCounts(counts.data());
    }
    // Counts with bucket 0 and an empty B: 4 rows before "A", 6 with A,
    // none with B, 10 with C, 2 with each later letter.
    static Counts Sample() {
        // The braces zero every bucket, and c[2] is never assigned after that: this is what leaves
        // B empty. Letter k has its count in bucket k + 1.
        Counts c{};
        c[0] = 4;
        c[1] = 6;
        c[3] = 10;
        for (int b = 4; b < CAlphaScrollBar::kBuckets; ++b) c[static_cast<size_t>(b)] = 2;
        return c;
    }
    // Adds up the sizes of the letters before this one, since they need not be equal. Passing
    // kLetters gives the length of the whole strip.
    int LetterStart(int letter) const {
        int start = 0;
        for (int k = 0; k < letter; ++k) start += CAlphaScrollBarTestPeer::LetterSize(*bar, k);
        return start;
    }
    // Root y of a strip offset.
    int StripY(int offset) const {
        // The strip is centred within the letter area, so the gap before its first letter has to
        // be added to the area's top.
        return CAlphaScrollBarTestPeer::LetterArea(*bar).y + CAlphaScrollBarTestPeer::StripStart(*bar) + offset;
    }

    Target target{nullptr};
    CAlphaScrollBar* bar;
};

TEST_F(AlphaScrollBarTest, TheLettersAreFittedAndCentredAlongTheBar) {
    EXPECT_LE(bar->GetFontSize(), 30);
    EXPECT_EQ(CAlphaScrollBarTestPeer::LetterArea(*bar).y, 30);
    EXPECT_EQ(CAlphaScrollBarTestPeer::LetterArea(*bar).h, 260);
    const int strip = LetterStart(CAlphaScrollBar::kLetters);
    EXPECT_LT(strip, 260);
    for (int k = 0; k < CAlphaScrollBar::kLetters; ++k) EXPECT_GT(CAlphaScrollBarTestPeer::LetterSize(*bar, k), 0) << k;
    // The halves may be fractional while the bar works in whole pixels, hence the tolerance of 1.
    EXPECT_NEAR(CAlphaScrollBarTestPeer::StripStart(*bar), (260 - strip) / 2.0, 1);
}

TEST_F(AlphaScrollBarTest, PositionsAndOffsetsMapBothWaysOverEmptyAndLeadingBuckets) {
    SetCounts(Sample());
    struct Case {
        const char* name;
        int row;     // first row of the position
        int offset;  // its offset along the strip
    };
    const int c = LetterStart(2);
    // An offset is the letter's start plus the share of its rows already passed. Row 7 is 3 rows
    // past the first A at row 4, so it lies 3/6 into that letter. Row 10 ends A, and as B has no
    // rows it lands directly on the start of C.
    const Case cases[] = {
        {"rows before A", 0, 0},
        {"last row before A", 3, 0},
        {"first A", 4, 0},
        {"half way through A", 7, CAlphaScrollBarTestPeer::LetterSize(*bar, 0) * 3 / 6},
        {"first C, B being empty", 10, c},
        {"second C", 11, c + CAlphaScrollBarTestPeer::LetterSize(*bar, 2) / 10},
        {"first D", 20, LetterStart(3)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(CAlphaScrollBarTestPeer::PositionToOffset(*bar, k.row * kRow), k.offset);
    }
    // Each letter's band leads to its first row; an empty letter's band to
    // the next letter's first row.
    const std::vector<std::pair<int, int>> back = {{0, 4}, {1, 10}, {2, 10}, {3, 20}, {25, 64}};
    for (auto [letter, row] : back) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(CAlphaScrollBarTestPeer::OffsetToPosition(*bar, LetterStart(letter)), row * kRow);
        // The round trip holds only for letters with rows. The start of B leads to row 10, and row
        // 10 leads back to the start of C.
        if (Sample()[static_cast<size_t>(letter) + 1] > 0) {
            EXPECT_EQ(CAlphaScrollBarTestPeer::PositionToOffset(
                          *bar, CAlphaScrollBarTestPeer::OffsetToPosition(*bar, LetterStart(letter))),
                      LetterStart(letter));
        }
    }
    // The two ends of the travel: the furthest the band can go shows the last page, whereas the
    // total itself, which lies past any scroll position, maps to the end of the strip.
    EXPECT_EQ(CAlphaScrollBarTestPeer::OffsetToPosition(*bar, CAlphaScrollBarTestPeer::BandMax(*bar)),
              bar->GetTotal() - bar->GetPageLength());
    EXPECT_EQ(CAlphaScrollBarTestPeer::PositionToOffset(*bar, bar->GetTotal()), LetterStart(CAlphaScrollBar::kLetters));
}

TEST_F(AlphaScrollBarTest, LongListsMapAsExactlyAsShortOnes) {
    // 13000 rows and 260000 pixels: past 12288 the mapping is worked out in
    // floating point and must agree with exact arithmetic.
    Counts counts{};
    counts[0] = 520;
    for (int b = 1; b < CAlphaScrollBar::kBuckets; ++b) counts[static_cast<size_t>(b)] = 480;
    SetCounts(counts);
    const int64_t items = 13000;
    const int64_t total = bar->GetTotal();
    // 12288 and 12289 sit on either side of the switch in arithmetic. 200013 is not a multiple of
    // the row height: it falls in row 10000, which is 9480 rows past the leading bucket, so letter
    // 19 with 360 of its 480 rows passed. The product 200013 * 13000 exceeds 32 bits, hence
    // int64_t throughout.
    for (int64_t pos : std::vector<int64_t>{0, 12288, 12289, 100000, 200013, total - kPage}) {
        SCOPED_TRACE(pos);
        const int64_t row = pos * items / total;
        int64_t expected = 0;
        // Rows of the leading bucket come before any letter and keep offset 0.
        if (row >= 520) {
            const int64_t letter = (row - 520) / 480;
            expected =
                LetterStart(static_cast<int>(letter)) +
                (row - 520 - letter * 480) * CAlphaScrollBarTestPeer::LetterSize(*bar, static_cast<int>(letter)) / 480;
        }
        EXPECT_EQ(CAlphaScrollBarTestPeer::PositionToOffset(*bar, static_cast<int>(pos)), expected);
    }
    for (int letter : {0, 12, 25}) {
        const int64_t row = 520 + 480LL * letter;
        EXPECT_EQ(CAlphaScrollBarTestPeer::OffsetToPosition(*bar, LetterStart(letter)), row * total / items) << letter;
    }
}

// The gateway's counts may be anything: all of them at their largest still
// add up (the sanitizer build sees any overflow) and the band runs over
// every letter to the last.
TEST_F(AlphaScrollBarTest, HugeCountsStillLeadTheBandToTheLastLetter) {
    Counts counts;
    counts.fill(INT32_MAX);
    // The range is set directly instead of through SetCounts, whose int sum of these counts would
    // overflow.
    bar->SetRange(kPage, 2'000'000'000);
    bar->SetLetterCounts(counts.data());
    EXPECT_GT(CAlphaScrollBarTestPeer::ItemTotal(*bar), 0);
    const int last = CAlphaScrollBar::kLetters - 1;
    EXPECT_GE(CAlphaScrollBarTestPeer::BandMax(*bar), LetterStart(last));
    EXPECT_EQ(CAlphaScrollBarTestPeer::PositionToOffset(*bar, bar->GetTotal()), LetterStart(CAlphaScrollBar::kLetters));
    int previous = 0;
    for (int letter = 0; letter <= last; ++letter) {
        const int position = CAlphaScrollBarTestPeer::OffsetToPosition(*bar, LetterStart(letter));
        EXPECT_GE(position, previous) << letter;
        // With counts this large the mapping there and back may round, so an offset may come back
        // one pixel off.
        EXPECT_NEAR(CAlphaScrollBarTestPeer::PositionToOffset(*bar, position), LetterStart(letter), 1) << letter;
        previous = position;
    }
}

TEST_F(AlphaScrollBarTest, WithoutLetterCountsNothingDividesByZeroAndTouchesMoveNothing) {
    bar->SetRange(kPage, 1000);
    EXPECT_EQ(CAlphaScrollBarTestPeer::PositionToOffset(*bar, 500), 0);
    EXPECT_EQ(CAlphaScrollBarTestPeer::OffsetToPosition(*bar, 40), 0);
    EXPECT_EQ(CAlphaScrollBarTestPeer::ViewBandLength(*bar), 0);
    harness.PaintAll();
    harness.Press(215, 60);
    harness.Move(215, 200);
    // Long enough for the hold to take effect, which the held finger test places between 250 and
    // 350, so this covers the hold as well as the press and the move.
    harness.RunFor(400);
    harness.Release(215, 200);
    EXPECT_EQ(bar->GetPosition(), 0);
    // The target may be told a position here, as long as it is 0.
    for (int p : target.positions) EXPECT_EQ(p, 0);
}

TEST_F(AlphaScrollBarTest, AQuickTapBesideTheBandPagesOnce) {
    SetCounts(Sample());
    harness.PaintAll();
    target.positions.clear();
    // A point 60 pixels past the band's far end. It is worked out once, and still lies beyond the
    // band after the first tap has moved it, so the second tap pages on from 180 to 360.
    const int below =
        StripY(CAlphaScrollBarTestPeer::BandOffset(*bar) + CAlphaScrollBarTestPeer::BandLength(*bar)) + 60;
    harness.Press(215, below);
    // Shorter than the hold delay, so the release ends a tap and no drag begins.
    harness.RunFor(200);
    harness.Release(215, below);
    EXPECT_EQ(bar->GetPosition(), kPage - kRow);
    EXPECT_EQ(target.positions, std::vector<int>{kPage - kRow});
    EXPECT_EQ(CZVScrollBarTestPeer::DragMode(*bar), 0);

    harness.Press(215, below);
    harness.Release(215, below);
    EXPECT_EQ(bar->GetPosition(), 2 * (kPage - kRow));
    // The top of the letters, far above the band.
    const int above = CAlphaScrollBarTestPeer::LetterArea(*bar).y + 2;
    harness.Press(215, above);
    harness.Release(215, above);
    EXPECT_EQ(bar->GetPosition(), kPage - kRow);
}

// A finger pressed beside the band lights the letters between it and the band, and the screen shows
// them as a whole repaint draws them while the finger stays.
TEST_F(AlphaScrollBarTest, LettersLitBesideTheBandShowAsARepaintDrawsThem) {
    SetCounts(Sample());
    harness.PaintAll();
    const testsupport::Image565 rest = harness.Capture();
    const int below =
        StripY(CAlphaScrollBarTestPeer::BandOffset(*bar) + CAlphaScrollBarTestPeer::BandLength(*bar)) + 60;
    harness.Press(215, below);
    const testsupport::Image565 lit = harness.Capture();
    // Without this check the comparison below would also pass if the press had changed nothing.
    EXPECT_FALSE(lit == rest) << "no letter lit";
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == lit) << "the screen differs from a whole repaint";
    harness.Release(215, below);
}

TEST_F(AlphaScrollBarTest, AHeldFingerDrawsTheBandToItThenDragsIt) {
    SetCounts(Sample());
    harness.PaintAll();
    target.positions.clear();
    const int finger = StripY(LetterStart(12));
    harness.Press(215, finger);
    harness.RunFor(250);
    // Nothing is told up to 250. The next 100 take the finger past the hold delay, and the band
    // then jumps to it in a single step, with one position told.
    EXPECT_TRUE(target.positions.empty());
    harness.RunFor(100);
    ASSERT_EQ(target.positions.size(), 1u);
    EXPECT_EQ(CZVScrollBarTestPeer::DragMode(*bar), 3);
    const int centre = CAlphaScrollBarTestPeer::BandOffset(*bar) + CAlphaScrollBarTestPeer::BandLength(*bar) / 2;
    // The band's middle now lies under the finger, compared as an offset along the strip.
    EXPECT_EQ(centre, finger - StripY(0));
    EXPECT_EQ(target.positions.back(), bar->GetPosition());
    EXPECT_GT(bar->GetPosition(), 0);

    const int offset = CAlphaScrollBarTestPeer::BandOffset(*bar);
    harness.Move(215, finger + 10);
    EXPECT_EQ(CAlphaScrollBarTestPeer::BandOffset(*bar), offset + 10);
    EXPECT_EQ(target.positions.back(), bar->GetPosition());
    // 319 is the bar's last pixel, beyond the letters and on the arrow. The drag goes on there,
    // with the band held at its furthest offset.
    harness.Move(215, 319);
    EXPECT_EQ(CAlphaScrollBarTestPeer::BandOffset(*bar), CAlphaScrollBarTestPeer::BandMax(*bar));
    EXPECT_EQ(bar->GetPosition(), bar->GetTotal() - kPage);
    harness.Release(215, 319);
    EXPECT_EQ(CZVScrollBarTestPeer::DragMode(*bar), 0);
}

TEST_F(AlphaScrollBarTest, TheStripLooksRightAtRestAndWhileTheBandIsDragged) {
    ServeSampleIcons();
    SetCounts(Sample());
    bar->SetPosition(10 * kRow, false);
    PaintWithIcons();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "alpha_bar_rest"));
    // The middle of the band, so the press takes hold of it at once and needs no wait before the
    // move.
    const int y = StripY(CAlphaScrollBarTestPeer::BandOffset(*bar) + CAlphaScrollBarTestPeer::BandLength(*bar) / 2);
    harness.Press(215, y);
    harness.Move(215, y + 60);
    // Captured before the release, so that the picture shows the bar with the finger still down.
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "alpha_bar_drag"));
    harness.Release(215, y + 60);
}

}  // namespace
