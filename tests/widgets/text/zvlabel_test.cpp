/*
 * Checks how CZVLabel colours, repaints, clips, wraps and shortens its text, how CCaptionFitter
 * picks one font size for a group of labels, and how the line helpers split a text. The label
 * tests put labels on the harness's root window, paint, and then either count pixels of one colour
 * or read the text back, since wrapping, fitting and cutting all change what GetText returns.
 * Widths are measured again with a device context at the label's own font size. The helper tests
 * need no window, and the last test compares a whole screen with a stored picture.
 */
#include "widgets/text/zvlabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/dibdc.h"
#include "support/button_fixture.h"
#include "support/golden.h"
#include "support/listwnd_peer.h"
#include "support/surface_image.h"
#include "widgets/list_fixture.h"
#include "widgets/text/captionfitter.h"

namespace {

using widgettest::ButtonTest;

class LabelTest : public ButtonTest {
protected:
    // Black text on white, so a test can tell text pixels from ground. The root keeps the label as
    // a child; a test that reuses the spot calls RemoveChild before deleting it.
    CZVLabel* AddLabel(CZVRect rect, const char* text) {
        auto* label = new CZVLabel(&root, rect, text, 0);
        root.AddChild(label);
        label->SetColors(0xFFFFFF, 0xFFFFFF);
        label->SetTextColor(0);
        return label;
    }
    // Compares in the screen's 565 format, so colours that differ only in the bits this format
    // drops count as equal. The right and bottom edges are exclusive.
    int CountPixels(CZVRect r, COLORREF colour) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) n += harness.PixelAt(x, y) == ToRgb565(colour);
        return n;
    }
    int TextWidth(const CZVString& text, int fontSize) {
        CZVDC dc(&root);
        dc.SetFont(fontSize, 0, 0);
        return dc.GetTextSize(text).cx;
    }
};

TEST_F(LabelTest, TheLabelBlendsWithItsParentAndHasNoShape) {
    root.SetFaceColor(0x123456);
    // Built on the stack without AddChild: the parent passed to the constructor is enough for the
    // label to find its face colour.
    CZVLabel label(&root, CZVRect(0, 0, 100, 20), "Pool", 16);
    EXPECT_EQ(label.GetFaceColor(), 0x123456u);
    EXPECT_EQ(label.GetBevel(), 0);
    EXPECT_EQ(label.GetMargin(), 0);
    EXPECT_STREQ(label.GetText().GetAnsi(), "Pool");
    EXPECT_EQ(label.GetTextFont(), kFontPlain);
}

TEST_F(LabelTest, SettingTheTextItShowsRepaintsNothing) {
    CZVLabel* label = AddLabel(CZVRect(10, 10, 120, 30), "Spa");
    harness.PaintAll();
    // Green painted straight onto the screen acts as a tripwire: any repaint of the label would
    // overwrite some of its 120 * 30 = 3600 pixels.
    harness.Screen().FillRect(0x00FF00, 10, 10, 120, 30, false);
    label->SetText("Spa", true);
    harness.PaintMarked();
    EXPECT_EQ(CountPixels(CZVRect(10, 10, 120, 30), 0x00FF00), 120 * 30);
    // The counter-check: a different text must disturb the green, which shows that the first count
    // could have failed.
    label->SetText("Pool", true);
    harness.PaintMarked();
    EXPECT_LT(CountPixels(CZVRect(10, 10, 120, 30), 0x00FF00), 120 * 30);
}

// A text taller than its label ends at the label's edge in a whole paint into a surface, as a
// redraw of the label alone ends it, never over the windows around it.
TEST_F(LabelTest, ATextTallerThanTheLabelEndsAtItsEdgeOnEverySurface) {
    root.paintsFace = true;
    root.SetFaceColor(0xFFFFFF);
    // Ten rows cannot hold two lines of text, so unclipped drawing would spill above or below the
    // label.
    const CZVRect rect(10, 50, 100, 10);
    CZVLabel* label = AddLabel(rect, "Heating\nSet Point");
    label->SetTextFormat(kTextCentred);
    CDibDC surface(320, 240, 0, 0, true);
    root.Paint(&surface, CZVWindow::Backdrop::kFill);
    const testsupport::Image565 picture = testsupport::ImageOf(surface);
    int outside = 0;
    // Everything outside the label must still be the root's white; one stray text pixel fails the
    // test.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            outside += !rect.Contains(x, y) && picture.At(x, y) != ToRgb565(0xFFFFFF);
    EXPECT_EQ(outside, 0);
}

TEST_F(LabelTest, ADisabledLabelDrawsItsTextThreeQuartersTowardsItsBackColour) {
    root.SetColors(0xFFFFFF, 0xFFFFFF);
    CZVLabel* label = AddLabel(CZVRect(10, 10, 200, 60), "MMMM");
    // Only pixels of exactly the expected colour are counted, so large letters are used to give
    // plenty of them.
    label->SetFontSize(40);
    label->SetTextColor(0x404040);
    harness.PaintAll();
    EXPECT_GT(CountPixels(CZVRect(10, 10, 200, 60), 0x404040), 50);
    label->Enable(false, false);
    harness.PaintAll();
    EXPECT_EQ(CountPixels(CZVRect(10, 10, 200, 60), 0x404040), 0);
    // The last argument is the share of the text colour: per channel 0.25 * 64 + 0.75 * 255, about
    // 207.
    EXPECT_GT(CountPixels(CZVRect(10, 10, 200, 60), MixColors(0xFFFFFF, 0x404040, 0.25)), 50);
}

TEST_F(LabelTest, AMultiLineLabelBreaksItsTextToTheWidthInsideTheFrame) {
    const char* text = "The pool heater runs until the water reaches the set point";
    CZVLabel* label = AddLabel(CZVRect(10, 10, 110, 120), "");
    // The flag is set before the text here, so SetText does the wrapping; the second label below
    // takes the opposite order.
    label->SetFlag(kFlagWrap, true);
    label->SetText(text, false);
    CZVString wrapped = label->GetText();
    EXPECT_GE(CountLines(wrapped), 3);
    for (int i = 0; i < CountLines(wrapped); ++i) {
        CZVString line;
        GetTextLine(&line, i, wrapped);
        EXPECT_FALSE(line.IsEmpty());
        // The frame takes two pixels on each side, which leaves 106 of the 110 for a line.
        EXPECT_LE(TextWidth(line, label->GetFontSize()), 110 - 2 * 2) << line.GetAnsi();
    }

    // A label that already shows a text wraps it when the flag is set.
    CZVLabel* late = AddLabel(CZVRect(10, 140, 110, 80), text);
    EXPECT_EQ(CountLines(late->GetText()), 1);
    late->SetFlag(kFlagWrap, true);
    // Both labels are 110 wide, so the breaks must fall in the same places; their different
    // heights play no part.
    EXPECT_STREQ(late->GetText().GetAnsi(), wrapped.GetAnsi());
}

TEST_F(LabelTest, FittingCutsTheTextWithAnEllipsis) {
    CZVLabel* label = AddLabel(CZVRect(10, 10, 80, 20), "Irrigation program seven");
    label->FitTextToWidth();
    const std::string fitted = label->GetText().GetAnsi();
    // Stops the test before size() - 3 can wrap around on a shorter text, and asks for at least
    // one character ahead of the dots.
    ASSERT_GE(fitted.size(), 4u);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
    EXPECT_LE(TextWidth(label->GetText(), label->GetFontSize()), 80 - 4);
}

TEST_F(LabelTest, ASizeTheCaptionFitterAcceptsLeavesTheTextWhole) {
    struct Case {
        const char* text;
        int width;
        int bevelType;
    };
    const Case cases[] = {
        {"Air Temperature", 90, 0},
        {"Pool Heat Mode", 90, 1},
        {"Spa-Side Remote", 100, 2},
        {"Freeze Mode", 70, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CZVLabel* label = AddLabel(CZVRect(10, 10, c.width, 20), c.text);
        label->SetBevelType(c.bevelType);
        CCaptionFitter fitter(&root);
        fitter.AddWindow(label);
        fitter.Apply(16);
        // The fitter and the label must agree on the usable width for each bevel type; if the
        // label reckoned with less room, it would cut a caption the fitter had just accepted.
        label->FitTextToWidth();
        EXPECT_STREQ(label->GetText().GetAnsi(), c.text);
        root.RemoveChild(label);
        delete label;
    }
}

// Where no size above the smallest holds every caption of a group on its line, a caption too wide
// for its narrow, tall box reads a word to a line at the size the group then shares; the others
// keep their line, and a caption that fits neither way stays as it was.
TEST_F(LabelTest, TheFitterBreaksAWordToALineOnlyWhereNoSizeHoldsTheCaptionOnItsLine) {
    struct Case {
        const char* what;
        const char* text;
        CZVRect rect;
        const char* expected;
    };
    const Case cases[] = {
        {"wide enough: kept on its line", "Spa Light", CZVRect(10, 10, 200, 60), "Spa Light"},
        {"narrow and tall: broken", "Spa Light", CZVRect(10, 10, 44, 80), "Spa\nLight"},
        {"a single word cannot break", "Waterfall", CZVRect(10, 10, 12, 80), "Waterfall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A caption with ample room joins the group to show that it keeps its line yet takes the
        // shared size.
        CZVLabel* beside = AddLabel(CZVRect(300, 10, 100, 40), "Heat");
        CZVLabel* label = AddLabel(c.rect, c.text);
        CCaptionFitter fitter(&root);
        fitter.AddWindow(beside);
        fitter.AddWindow(label);
        fitter.Apply(16);
        EXPECT_STREQ(label->GetText().GetAnsi(), c.expected);
        EXPECT_STREQ(beside->GetText().GetAnsi(), "Heat");
        EXPECT_EQ(beside->GetFontSize(), label->GetFontSize());
        // A caption broken to fit is no longer held to the smallest size.
        if (std::string(c.text) != c.expected) {
            // Checked just for "Spa Light" in the 44-pixel box, the one case whose expected text
            // differs from its input.
            EXPECT_GT(label->GetFontSize(), 10);
        }
        for (CZVLabel* added : {beside, label}) {
            root.RemoveChild(added);
            delete added;
        }
    }
}

// Counting and taking lines agree: every break starts a line, so that a
// text with an empty line shows every line, the last one included.
TEST(TextLinesTest, EveryBreakStartsALineAndEveryLineCanBeTaken) {
    struct Case {
        const char* text;
        std::vector<const char*> lines;
    };
    // A carriage return with its line feed is one break, while either alone is also one:
    // "a\r\n\r\nb" has two breaks and so three lines, the middle one empty.
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"a\r\nb", {"a", "b"}},
        {"A\n\nB", {"A", "", "B"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n", {"a", ""}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"first\r\nsecond\nthird", {"first", "second", "third"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(CountLines(c.text), static_cast<int>(c.lines.size())) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // Starts non-empty so that an empty line passes only if GetTextLine really clears the
            // output.
            CZVString out = "x";
            GetTextLine(&out, static_cast<int>(i), c.text);
            EXPECT_STREQ(out.GetAnsi(), c.lines[i]) << c.text << " line " << i;
        }
    }
    for (int index : {3, 100, -1}) {
        CZVString out = "x";
        GetTextLine(&out, index, "a\nb\nc");
        EXPECT_TRUE(out.IsEmpty()) << index;
    }
}

TEST(TextLinesTest, RoundUpEvenRaisesOddValues) {
    // Odd values go up towards positive infinity, not away from zero: -3 becomes -2, not -4.
    for (auto [v, even] : {std::pair{3, 4}, std::pair{4, 4}, std::pair{-3, -2}, std::pair{0, 0}, std::pair{-4, -4}})
        EXPECT_EQ(RoundUpEven(v), even) << v;
}

// A page with a titled, scrolled list: label, rows, selection and bar.
TEST_F(LabelTest, ListWithScrollBarAndLabelLooksRight) {
    auto* page = new widgettest::CommandPage(&root);
    auto* title = new CZVLabel(page, CZVRect(10, 4, 220, 24), "Pool programs", 0);
    page->AddChild(title);
    title->SetFontSize(18);
    title->SetTextColor(0x202020);
    auto* list = new widgettest::TextList(page, CZVRect(10, 30, 220, 150), 42);
    list->SetTextColor(0x303030);
    list->AddRows(14);
    list->SelectIndex(4, false);
    harness.PaintAll();
    CListWndTestPeer::ScrollBar(*list)->ScrollTo(30);
    // Paints again after the scroll, so that the captured picture holds the moved rows and bar.
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "list_scrollbar_label"));
}

}  // namespace
