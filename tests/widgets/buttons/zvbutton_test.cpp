/*
 * Drives flat and bevelled push buttons through presses, releases, repeats and repaints, and
 * checks the commands the root collects, the sounds played, the finger capture and the pixels on
 * the screen. Time comes from the harness clock, which a test moves by hand, so guard times and
 * repeat ramps can be checked to the millisecond. Peers read the state that buttons keep to
 * themselves, such as sounds, repeat interval and look source. Further tests cover what is built
 * on these buttons: shared faces, the keypad, arrow buttons and their icons, and the label
 * factories.
 */
#include "widgets/buttons/zvbutton.h"
#include "widgets/buttons/buttoniconsource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "support/assert_counter.h"
#include "support/button_fixture.h"
#include "support/present_log.h"
#include "support/zv3dbutton_peer.h"
#include "support/zvbutton_peer.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/buttonicon.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

using widgettest::ButtonTest;

class PushButtonTest : public ButtonTest {
protected:
    // The button covers x 10 to 89 and y 10 to 49 and sends id 5 on a click. The wait takes it
    // past the first 100 ms of its life, in which it would swallow a press.
    PushButtonTest() {
        button = new CZVButton(&root, CZVRect(10, 10, 80, 40), 5, 16);
        root.AddChild(button);
        harness.Clock().Advance(200);
    }
    CZVButton* button;
};

TEST_F(PushButtonTest, AClickCapturesTheFingerPlaysBothSoundsAndSendsTheClickId) {
    harness.Press(20, 20);
    EXPECT_TRUE(button->IsPressed());
    // The capture brings the release to the button even when the finger is lifted elsewhere; it
    // must be gone after the release, or later touches would still go here.
    EXPECT_TRUE(harness.Native().IsCaptured());
    EXPECT_EQ(Plays(CZVButtonTestPeer::PressSound(*button)), 1);
    EXPECT_EQ(Plays(CZVButtonTestPeer::ClickSound(*button)), 0);
    // The press itself sends nothing. The command and the second sound wait for the finger to be
    // lifted on the button.
    EXPECT_TRUE(root.commands.empty());
    harness.Release(20, 20);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(harness.Native().IsCaptured());
    EXPECT_EQ(Plays(CZVButtonTestPeer::ClickSound(*button)), 1);
    EXPECT_EQ(root.commands, std::vector<int>{5});
    EXPECT_STREQ(CZVString(CZVButtonTestPeer::PressSound(*button)->GetName()).GetAnsi(), "click1.wav");
    EXPECT_STREQ(CZVString(CZVButtonTestPeer::ClickSound(*button)->GetName()).GetAnsi(), "click2.wav");
}

TEST_F(PushButtonTest, PressAndReleaseIdsGoOutWhereverTheFingerIsLifted) {
    button->SetPressIds(7, 8);
    harness.Press(20, 20);
    EXPECT_EQ(root.commands, std::vector<int>{7});
    // (200, 200) lies off the button, so the click id 5 stays out, while the release id 8 still
    // goes.
    harness.Release(200, 200);
    EXPECT_EQ(root.commands, (std::vector<int>{7, 8}));
}

TEST_F(PushButtonTest, AReleaseOutsideWithoutReleaseIdSendsNothing) {
    harness.Press(20, 20);
    // Called directly, not through the harness, to see the result: 0, as no command was sent. The
    // capture is let go all the same.
    EXPECT_EQ(button->OnLButtonUp(200, 200, 0), 0);
    EXPECT_TRUE(root.commands.empty());
    EXPECT_FALSE(harness.Native().IsCaptured());
    EXPECT_EQ(Plays(CZVButtonTestPeer::ClickSound(*button)), 0);
}

TEST_F(PushButtonTest, ASecondTapWithin100MsIsSwallowedUnlessDoubleClicksAreWanted) {
    harness.Tap(20, 20);
    harness.Clock().Advance(50);
    // The result 1 says the touch was taken, though it starts no press and plays no sound. That
    // keeps a bouncing finger from clicking twice.
    EXPECT_EQ(button->OnLButtonDown(20, 20, 0), 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Plays(CZVButtonTestPeer::PressSound(*button)), 1);

    // A tap less than 300 ms after the last one now sends 6 instead of 5. After the first tap's 5,
    // the tap at 300 ms sends 5, the one 299 ms later sends 6, and the one a full 300 ms after
    // that counts as a single click again: 5, 5, 6, 5.
    button->SetDoubleClickId(6);
    harness.Clock().Advance(300);
    harness.Tap(20, 20);
    harness.Clock().Advance(299);
    harness.Tap(20, 20);
    harness.Clock().Advance(300);
    harness.Tap(20, 20);
    EXPECT_EQ(root.commands, (std::vector<int>{5, 5, 6, 5}));
}

TEST_F(ButtonTest, APressRightAfterConstructionIsSwallowed) {
    auto* fresh = new CZVButton(&root, CZVRect(0, 0, 50, 30), 3, 16);
    root.AddChild(fresh);
    // The guard ends at exactly 100 ms: a press at 99 is dropped, one at 100 is taken. The dropped
    // press does not start the wait anew, or the second would fail too.
    harness.Clock().Advance(99);
    harness.Press(10, 10);
    EXPECT_FALSE(fresh->IsPressed());
    harness.Clock().Advance(1);
    harness.Press(10, 10);
    EXPECT_TRUE(fresh->IsPressed());
}

TEST_F(PushButtonTest, HeldRepeatsReplaceTheClick) {
    button->SetAutoRepeat(1);
    harness.Press(20, 20);
    // Two repeats fall into the 1200 ms, each sending the click id. The release then adds no third
    // command, because a hold that has repeated is not a click as well.
    harness.RunFor(1200);
    EXPECT_EQ(root.commands, (std::vector<int>{5, 5}));
    harness.Release(20, 20);
    EXPECT_EQ(root.commands, (std::vector<int>{5, 5}));

    // A short hold ends in a click.
    harness.Clock().Advance(200);
    // 300 ms is too short for the first repeat, so the command comes from the release. The wait
    // before it clears the 100 ms guard after the last touch.
    harness.Press(20, 20);
    harness.RunFor(300);
    harness.Release(20, 20);
    EXPECT_EQ(root.commands, (std::vector<int>{5, 5, 5}));
}

TEST_F(PushButtonTest, ARampThatSlowsDownStaysBetweenItsIntervals) {
    button->SetAutoRepeat(1);
    // The interval climbs evenly from 100 to 300 over 1000 ms. After 500 ms it is 100 + 200 * 500
    // / 1000 = 200; the tolerance of 4 equals 20 ms of the climb. After 1100 ms the same sum would
    // give 320, so the exact 300 shows that the ramp stops at its end value.
    button->SetRepeatTiming(100, 300, 0, 1000);
    harness.Press(20, 20);
    harness.RunFor(500);
    EXPECT_NEAR(CZVButtonTestPeer::RepeatInterval(*button), 200, 4);
    harness.RunFor(600);
    EXPECT_EQ(CZVButtonTestPeer::RepeatInterval(*button), 300);
}

TEST_F(PushButtonTest, AButtonDisabledWhileHeldLetsTheCaptureGo) {
    button->SetAutoRepeat(1);
    harness.Press(20, 20);
    button->Enable(false, false);
    // The finger stays down here. The held button has to notice by itself, as time runs, that it
    // was disabled, and end the press without sending its id.
    harness.RunFor(600);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(harness.Native().IsCaptured());
    EXPECT_TRUE(root.commands.empty());

    // Without repeats, the release of a disabled held button ends the press.
    button->Enable(true, false);
    button->SetAutoRepeat(0);
    harness.Clock().Advance(200);
    harness.Press(20, 20);
    button->Enable(false, false);
    harness.Release(20, 20);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(harness.Native().IsCaptured());
    EXPECT_TRUE(root.commands.empty());
}

TEST_F(PushButtonTest, TheTouchAreaReachesOnePixelPastTheEdgeAndTheMargins) {
    // The button's last column is 89 and its last row 49, so (90, 50) is one pixel past both and
    // still counts, while column 91 does not.
    EXPECT_TRUE(button->HitTest(90, 50));
    EXPECT_FALSE(button->HitTest(91, 20));
    EXPECT_FALSE(button->HitTest(5, 20));
    // The first margin is the left one: the edge at 10 less 5 takes in column 5, which missed
    // before.
    button->SetTouchMargins(5, 0, 0, 0);
    EXPECT_TRUE(button->HitTest(5, 20));
}

TEST_F(ButtonTest, IconLayoutsPlaceTheIconAndCutTheCaption) {
    CZVButton b(&root, CZVRect(0, 0, 200, 60), 1, 16);
    b.SetShape(0, 10, 2);
    b.SetFontSize(20);
    b.SetIconName("pump", 2);
    CZVRect icon, caption;
    b.GetIconRect(&icon);
    // The second argument of SetIconName chooses the layout: 2 puts the icon at the right, 3 at
    // the left, 16 in a band below the caption. In each, 12 pixels stay free at the side: 166 + 22
    // = 188 = 200 - 12, and the band is 200 - 2 * 12 = 176 wide.
    EXPECT_EQ(icon, CZVRect(166, 20, 22, 21));
    b.GetInnerRect(&caption);
    // The caption's last column is the icon's first, so the two rectangles share one column.
    EXPECT_EQ(caption.x + caption.w - 1, icon.x);
    b.SetIconName("pump", 3);
    b.GetIconRect(&icon);
    EXPECT_EQ(icon, CZVRect(12, 20, 21, 21));
    b.SetIconName("pump", 16);
    b.GetIconRect(&icon);
    EXPECT_EQ(icon, CZVRect(12, 33, 176, 15));
}

TEST_F(ButtonTest, SetIconKindOnAButtonWithAnIconReportsAndReplacesIt) {
    CZVButton b(&root, CZVRect(0, 0, 60, 30), 1, 16);
    testsupport::AssertCounter asserts;
    b.SetIconKind(3, nullptr);
    EXPECT_EQ(asserts.Count(), 0);
    // The first call found no icon and stayed quiet. This one finds the icon of kind 3 and raises
    // an assertion, which is a report and not a refusal: the button still has an icon afterwards.
    b.SetIconKind(4, nullptr);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "zvButton");
    EXPECT_NE(b.GetIcon(), nullptr);
}

TEST_F(ButtonTest, TheFlatButtonShowsItsCaption) {
    // The same button is painted first without a caption, so the text accounts for the difference
    // between the two pictures.
    CZVButton* plain = AddButton(&root, CZVRect(0, 0, 80, 30), 1, 16, "");
    harness.PaintAll();
    const testsupport::Image565 empty = harness.Capture();
    plain->SetText("Go", false);
    harness.PaintAll();
    EXPECT_NE(harness.Capture().pixels, empty.pixels);
}

TEST_F(ButtonTest, ALongCaptionIsCutForDrawingButKeptWhole) {
    CZV3DButton* b = Add3DButtonDefault(&root, CZVRect(0, 0, 40, 30), 1, 16, "A rather long caption");
    // Painting comes before the check because the cut is made for drawing; the button's own text
    // must come through it unchanged.
    harness.PaintAll();
    EXPECT_STREQ(b->GetText().GetAnsi(), "A rather long caption");
}

// A caption is sized in the font the button draws it in (its GetTextFont): on a face with room
// for the caption at its size in one of the two fonts but not in the other, it keeps that size
// where its own font fits and shrinks where it does not, and is drawn whole either way. The
// smooth font is the wider at some sizes and the narrower at others.
struct FontFitCase {
    const char* caption;
    int size;
    bool smooth;  // the button draws its caption in the smooth font, else in the plain one
};

class CaptionFontFit : public ButtonTest, public ::testing::WithParamInterface<FontFitCase> {
protected:
    // How wide the caption measures at the size in the font of that kind.
    int Measure(CZVWindow* window, const CZVString& caption, int size, FontKind font) {
        // Measured on a drawing context of the button's own window, at the full size asked for,
        // before any shrinking to fit.
        CZVDC dc(window);
        dc.SetFont(size, 0, font);
        return dc.GetTextSize(caption).cx;
    }
    // The button painted at the width: the columns its caption inks, from the first to the last,
    // against the same face without a caption.
    int InkWidth(CZV3DButton* button, int width) {
        // Kept in a string of its own, since the button's text is emptied for the blank picture
        // and put back for the second one. The button is left at the new width, which the caller
        // relies on.
        const CZVString caption = button->GetText();
        button->SetRect(CZVRect(0, 0, width, kHeight));
        button->SetText("", false);
        harness.PaintAll();
        const testsupport::Image565 blank = harness.Capture();
        button->SetText(caption, false);
        harness.PaintAll();
        const testsupport::Image565 shown = harness.Capture();
        // These start values lose to the first differing pixel. If the caption inks nothing, the
        // result is -1 - width + 1 = -width, a negative number that cannot pass for a real width.
        int first = width, last = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x)
                if (shown.pixels[y * shown.width + x] != blank.pixels[y * blank.width + x]) {
                    // Columns of the picture are columns of the button, because SetRect above
                    // placed it at x = 0.
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return last - first + 1;
    }
    static constexpr int kHeight = 40;
};

TEST_P(CaptionFontFit, ACaptionIsSizedInTheFontItIsDrawnIn) {
    const FontFitCase& c = GetParam();
    CZV3DButton* button = Add3DButtonDefault(&root, CZVRect(0, 0, 300, kHeight), 1, 16, c.caption);
    button->SetStyleBit(k3DSmoothFont, c.smooth);
    button->SetFontSize(c.size);
    const FontKind own = button->GetTextFont();
    ASSERT_EQ(own, c.smooth ? kFontSmooth : kFontPlain);
    const int ownWidth = Measure(button, button->GetText(), c.size, own);
    const int otherWidth = Measure(button, button->GetText(), c.size, c.smooth ? kFontPlain : kFontSmooth);
    // With equal measures no width could fit one font and not the other, and the test would prove
    // nothing.
    ASSERT_NE(ownWidth, otherWidth) << "the two fonts must measure the caption apart";
    // The caption's ink with room to spare is the yardstick for the narrow face below.
    const int wholeInk = InkWidth(button, 300);
    // Room for the narrower measure only (a caption fits where its measure is at most one wider).
    CZVRect inner;
    // Read while the button is still 300 wide, so that 300 - inner.w is the part of the width the
    // caption cannot use.
    button->GetInnerRect(&inner);
    // Say the measures are 90 and 95 and the inner width is 280. The face becomes 90 - 1 + 20 =
    // 109 and leaves 89 for the caption: 90 is one wider and still fits, 95 does not.
    const int face = std::min(ownWidth, otherWidth) - 1 + (300 - inner.w);

    std::vector<CCutText> told;
    // The listener writes into a local vector by reference, so it is taken out again right after
    // the paint, before the vector goes out of scope.
    SetCutTextListener([&told](const CCutText& cut) { told.push_back(cut); });
    const int ink = InkWidth(button, face);
    SetCutTextListener({});
    // A cut caption would also ink fewer columns, so cutting has to be ruled out before a smaller
    // width can be read as shrinking. The message is built only on failure, when the vector has a
    // first element.
    EXPECT_TRUE(told.empty()) << told.front().text;
    // The four cases reach each branch twice: "Temperature" keeps its size in the plain font and
    // shrinks in the smooth one, "Aux 1" the other way round.
    if (ownWidth < otherWidth)
        EXPECT_EQ(ink, wholeInk) << "a caption that fits in its own font keeps its size";
    else
        EXPECT_LT(ink, wholeInk) << "a caption that fits only in the other font shrinks";
}

// At 18 points the smooth font measures "Temperature" wider than the plain one; at 12 it measures
// "Aux 1" narrower.
INSTANTIATE_TEST_SUITE_P(Captions, CaptionFontFit,
                         ::testing::Values(FontFitCase{"Temperature", 18, true}, FontFitCase{"Temperature", 18, false},
                                           FontFitCase{"Aux 1", 12, true}, FontFitCase{"Aux 1", 12, false}));

// A caption's fitted size is kept from one paint to the next: after a change of its text or its size
// the caption shows as on a button made so from the start. (CaptionFontFit above changes its room.)
struct CaptionLook {
    const char* text;
    int size;
};

struct CaptionChangeCase {
    const char* name;
    CaptionLook before, after;
};

class CaptionChange : public ButtonTest, public ::testing::WithParamInterface<CaptionChangeCase> {
protected:
    // Used for the button that is changed and for the fresh one it is compared with, so that the
    // two have the same place, id and class.
    CZV3DButton* Make(const CaptionLook& look) {
        CZV3DButton* button = Add3DButtonDefault(&root, CZVRect(0, 0, 120, 40), 1, 16, look.text);
        button->SetFontSize(look.size);
        return button;
    }
    testsupport::Image565 Painted() {
        harness.PaintAll();
        return harness.Capture();
    }
};

TEST_P(CaptionChange, ACaptionIsFittedAgainAfterAChange) {
    const CaptionChangeCase& c = GetParam();
    CZV3DButton* button = Make(c.before);
    // This paint is needed for more than the picture: it makes the button work out and keep a
    // fitted size, which the change must then drop.
    const testsupport::Image565 before = Painted();
    // Both setters run in each case, but one of them gets the value already set: LongerText
    // changes the text alone, LargerSize the size alone. Each setter thus has to bring about the
    // new fit by itself.
    button->SetText(c.after.text, false);
    button->SetFontSize(c.after.size);
    const testsupport::Image565 changed = Painted();
    // Guards the comparison below: a change that never reached the screen ends the test here.
    ASSERT_NE(changed.pixels, before.pixels);
    // The old button goes first, so that the fresh one is painted alone in the same place.
    root.DestroyChild(button);
    Make(c.after);
    EXPECT_EQ(changed.pixels, Painted().pixels);
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionChange,
                         ::testing::Values(CaptionChangeCase{"LongerText", {"Go", 16}, {"Entertainment room", 16}},
                                           CaptionChangeCase{"LargerSize", {"Porch Light", 12}, {"Porch Light", 20}}),
                         [](const ::testing::TestParamInfo<CaptionChangeCase>& info) {
                             // GoogleTest allows letters, digits and underscores in such a name,
                             // so the case names are single words.
                             return std::string(info.param.name);
                         });

TEST_F(ButtonTest, BevelledPressAndReleaseRepaintsWaitWhileInputIsBlocked) {
    CZV3DButton* b = Add3DButtonDefault(&root, CZVRect(10, 10, 100, 40), 4, 16, "");
    harness.Clock().Advance(200);
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();
    // While the root is modal the press is still taken and the button's state changes; what waits
    // is the drawing. An idle pass during that time must not draw it either.
    root.SetModal(true);
    harness.Press(20, 20);
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(harness.Capture().pixels, before.pixels);
    harness.Idle();
    EXPECT_EQ(harness.Capture().pixels, before.pixels);
    // Unblocked, the idle pass paints the pressed face it owed, once.
    root.SetModal(false);
    harness.Idle();
    EXPECT_NE(harness.Capture().pixels, before.pixels);
    {
        // The log is made after the owed paint, so it would show a frame only if this second idle
        // pass painted again.
        testsupport::PresentLog presents(harness.Native());
        harness.Idle();
        EXPECT_TRUE(presents.Frames().empty()) << "nothing is owed any more";
    }

    // Unblocked, the press shows the pressed face at once.
    harness.Release(20, 20);
    harness.Clock().Advance(200);
    harness.Press(20, 20);
    EXPECT_NE(harness.Capture().pixels, before.pixels);
}

// A whole repaint while the finger is still down (the window shown again, another window's change)
// shows the button pressed, as the press drew it.
TEST_F(ButtonTest, AWholeRepaintShowsAPressStillHeld) {
    Add3DButtonDefault(&root, CZVRect(10, 10, 100, 40), 4, 16, "Held");
    harness.Clock().Advance(200);
    harness.PaintAll();
    const testsupport::Image565 released = harness.Capture();
    harness.Press(20, 20);
    // Taken with no PaintAll in between, so this is what the press itself drew, and the whole
    // repaint below is held against it.
    const testsupport::Image565 pressed = harness.Capture();
    ASSERT_NE(pressed.pixels, released.pixels);
    harness.PaintAll();
    EXPECT_EQ(harness.Capture().pixels, pressed.pixels);
    harness.Release(20, 20);
}

TEST_F(ButtonTest, BevelledLookRules) {
    CZV3DButton wide(&root, CZVRect(0, 0, 100, 40), 1, 16);
    CZV3DButton narrow(&root, CZVRect(0, 0, 99, 40), 1, 16);
    // Width 100 is the least that reports an opaque rectangle here; at 99, with the same height,
    // there is none.
    EXPECT_TRUE(wide.GetOpaqueRect().has_value());
    EXPECT_FALSE(narrow.GetOpaqueRect().has_value());

    CZV3DButton twin(&root, CZVRect(50, 50, 100, 40), 2, 16);
    // A match returns the button that was asked, not the one passed in. Place and command id
    // differ between the two and do not count, while a margin one larger ends the match.
    EXPECT_EQ(wide.IsSameLook(&twin), &wide);
    twin.SetMargin(wide.GetMargin() + 1);
    EXPECT_EQ(wide.IsSameLook(&twin), nullptr);

    // Set before the button is made. In 565 pixels 0x000001 would round down to plain zero; the
    // button takes 0x080408 instead, the smallest value that keeps each of the three channels
    // above zero.
    harness.Style().SetStyleColor(16, 1, 0x000001);
    CZV3DButton dark(&root, CZVRect(0, 0, 50, 20), 1, 16);
    EXPECT_EQ(dark.GetTextColor(), 0x080408u);
}

TEST_F(ButtonTest, ALookSourceSharesItsFaces) {
    CZV3DButton* first = Add3DButtonDefault(&root, CZVRect(0, 0, 60, 30), 1, 16, "a");
    CZV3DButton* second = Add3DButton(&root, CZVRect(70, 0, 60, 30), 2, 16, "b", first);
    // The pointers are compared, not the pixels: the second button hands out the first one's image
    // and renders none of its own.
    EXPECT_EQ(second->GetNormalImage(), first->GetNormalImage());
    EXPECT_NE(first->GetStyleBits() & k3DKeepUnskinned, 0);
    testsupport::AssertCounter asserts;
    first->SetLookSource(second);  // already has faces of its own
    EXPECT_EQ(asserts.Count(), 1);
    // Clearing the source rules out that the two buttons are left naming each other.
    first->SetLookSource(nullptr);
}

TEST_F(ButtonTest, ButtonsOutliveTheirLookSource) {
    // A user rendered only through the source, one that never drew, and a
    // user going first: the source's end leaves the others drawing faces of
    // their own, alike to the shared ones.
    CZV3DButton* source = Add3DButtonDefault(&root, CZVRect(0, 0, 60, 30), 1, 16, "a");
    CZV3DButton* drawn = Add3DButton(&root, CZVRect(70, 0, 60, 30), 2, 16, "b", source);
    CZV3DButton* idle = Add3DButton(&root, CZVRect(140, 0, 60, 30), 3, 16, "c", source);
    auto* gone = new CZV3DButton(&root, CZVRect(0, 40, 60, 30), 4, 16);
    gone->SetLookSource(source);
    // This button was never given to the root, so the test deletes it. The source must forget it
    // at this point, or its own end below would reach for a button that is gone.
    delete gone;
    harness.PaintAll();
    // A copy, because the image belongs to the source and goes away with it.
    std::unique_ptr<CDibDC> shared(drawn->GetNormalImage()->Clone());

    // Taken off the root before the delete, so that the root keeps no pointer to it for the next
    // paint.
    root.RemoveChild(source);
    delete source;
    // The source's end has cleared the link in both users, the one that had drawn and the one that
    // had its faces still to come.
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*drawn), nullptr);
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*idle), nullptr);
    harness.PaintAll();
    for (CZV3DButton* user : {drawn, idle}) {
        CDibDC* own = user->GetNormalImage();
        ASSERT_NE(own, nullptr);
        // Compares two whole rows of 60 pixels at 2 bytes each: the top edge and row 15, halfway
        // down the 30 pixel face.
        EXPECT_EQ(std::memcmp(own->GetPixelAddress(0, 0), shared->GetPixelAddress(0, 0), 2 * 60), 0);
        EXPECT_EQ(std::memcmp(own->GetPixelAddress(0, 15), shared->GetPixelAddress(0, 15), 2 * 60), 0);
    }
}

TEST_F(ButtonTest, KeypadKeysCarryTheirIdsAndShareTheFirstKeysLook) {
    CZV3DButton* keys[12];
    // Slots 0 to 8 hold the digits 1 to 9, slot 10 the zero and slot 11 Enter. Slot 9 is for
    // Cancel and stays null with the option 1 given here. A digit's id is 11000 plus the digit.
    BuildKeypad(&root, CZVRect(0, 0, 240, 200), 2, 60, "click3.wav", 1, keys, false, 17);
    EXPECT_EQ(keys[9], nullptr);
    ASSERT_NE(keys[11], nullptr);
    EXPECT_STREQ(keys[11]->GetText().GetAnsi(), "Enter");
    EXPECT_EQ(keys[11]->GetCommandId(), 11011);
    EXPECT_EQ(keys[10]->GetCommandId(), 11000);
    EXPECT_EQ(keys[0]->GetCommandId(), 11001);
    // Three columns share 240 pixels, 80 each, with a gap of 2 on either side: the middle key
    // starts at 80 + 2 = 82 and is 80 - 4 = 76 wide.
    EXPECT_EQ(keys[4]->GetX(), 82);
    EXPECT_EQ(keys[4]->GetWidth(), 76);
    EXPECT_EQ(keys[4]->GetFontSize(), 40);
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*keys[4]), keys[0]);
    EXPECT_STREQ(CZVString(CZVButtonTestPeer::PressSound(*keys[4])->GetName()).GetAnsi(), "click3.wav");
    EXPECT_EQ(CZVButtonTestPeer::ClickSound(*keys[4]), nullptr);

    harness.Clock().Advance(200);
    // Column 80 to 159 and row 50 to 99 of the four rows make this the key in slot 4, the digit 5.
    harness.Tap(120, 75);
    EXPECT_EQ(root.commands, std::vector<int>{11005});

    CZV3DButton* both[12];
    // With option 3 the Cancel key is made too, and its id 11010 lies between the digits and
    // Enter.
    BuildKeypad(&root, CZVRect(0, 0, 90, 80), 0, 12, "", 3, both, false, 17);
    EXPECT_STREQ(both[9]->GetText().GetAnsi(), "Cancel");
    EXPECT_EQ(both[9]->GetCommandId(), 11010);
}

}  // namespace

namespace {

TEST_F(ButtonTest, ArrowButtonsTakeTheArrowIconOfTheirDirection) {
    CZV3DButton* up = AddArrowButton(&root, CZVRect(0, 0, 40, 40), 2, nullptr, 31, 17);
    // The first arrow, made without a look source, becomes the source of the second; only the icon
    // differs.
    CZV3DButton* down = AddArrowButton(&root, CZVRect(50, 0, 40, 40), 3, up, 32, 17);
    EXPECT_EQ(up->GetParent(), &root);
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*down), up);
    EXPECT_EQ(down->GetCommandId(), 32);
    EXPECT_NE(up->GetIcon(), nullptr);
    EXPECT_NE(down->GetIcon(), nullptr);
}

// Records the built-in icon kinds that buttons ask for, and makes them as
// the source installed before it does.
class IconKindRecorder : public CButtonIconSource {
public:
    IconKindRecorder() : m_inner(ButtonIcons()), m_previous(InstallButtonIconSource(this)) {}
    // Puts the former source back, so buttons made after this scope no longer reach the recorder.
    ~IconKindRecorder() override { InstallButtonIconSource(m_previous); }
    // A copy would put the former source back at its own end, while the recorder was still in use.
    IconKindRecorder(const IconKindRecorder&) = delete;
    IconKindRecorder& operator=(const IconKindRecorder&) = delete;
    std::unique_ptr<CButtonIcon> MakeStock(int kind, COLORREF colour) override {
        kinds.push_back(kind);
        return m_inner.MakeStock(kind, colour);
    }
    std::unique_ptr<CButtonIcon> MakeNamed(const CZVString& name) override { return m_inner.MakeNamed(name); }
    std::vector<int> kinds;

private:
    // The order of these two members matters, as they are set up in the order declared. The source
    // in use has to be looked up before the recorder is installed; the other way round, m_inner
    // would be the recorder itself and MakeStock would call itself without end.
    CButtonIconSource& m_inner;
    CButtonIconSource* m_previous;
};

TEST_F(ButtonTest, ArrowButtonsPointUpWithKind5AndEveryOtherWayWithKind4) {
    struct Case {
        int direction;
        int kind;
    };
    const Case cases[] = {{2, 5}, {3, 4}, {0, 4}, {1, 4}};
    CZV3DButton* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // A new recorder for each direction starts with an empty list, so the check sees the icons
        // asked for by this one button. It must be in place before the button is made.
        IconKindRecorder recorder;
        CZV3DButton* arrow = AddArrowButton(&root, CZVRect(0, 0, 40, 40), c.direction, first, 30 + c.direction, 17);
        EXPECT_EQ(recorder.kinds, std::vector<int>{c.kind});
        EXPECT_EQ(arrow->GetStyleClass(), 17);
        EXPECT_EQ(arrow->GetCommandId(), 30 + c.direction);
        // In the first round this expects null. The upward arrow then serves as the source for the
        // other three, which must still get their own icon.
        EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*arrow), first);
        if (!first) first = arrow;
    }
}

// The window's flag bits, read one by one.
int FlagsOf(const CZVWindow& window) {
    int flags = 0;
    // A flag missing from this list goes unseen in the comparisons, so a new flag that a label
    // factory sets has to be added here.
    for (WindowFlag flag : {kFlagBold, kFlagFramed, kFlagWrap, kFlagUprightClockwise, kFlagMultiLine})
        if (window.HasFlag(flag)) flags |= flag;
    return flags;
}

struct LabelCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and spell out
    // their rectangle and text again.
    CZVLabel* (*make)(CZVWindow& parent);
    int styleClass;
    int fontSize;
    int format;
    int flags;
    COLORREF textColour;
};

TEST_F(ButtonTest, LabelFactoriesSetWhatTheyAreGiven) {
    const CZVRect r(0, 0, 80, 20);
    // Labels made directly supply the expected defaults, so the table holds no fixed numbers for
    // what the factories should leave alone. One has class 9; the other has the root's class,
    // which AddLabel takes over.
    CZVLabel plain(&root, r, "", 9);
    const int defaultFont = plain.GetFontSize();
    const int defaultFormat = plain.GetTextFormat();
    const int defaultFlags = FlagsOf(plain);
    CZVLabel ofRoot(&root, r, "", root.GetStyleClass());
    // In the aligned rows, bit 2 of the format is set or cleared and the other bits stay. The
    // formatted row replaces the format with 5, turns bold on and framed off. A font size of -1
    // keeps the default size.
    const LabelCase cases[] = {
        {"plain", [](CZVWindow& p) { return AddLabel(&p, CZVRect(0, 0, 80, 20), "a", 18); }, root.GetStyleClass(), 18,
         ofRoot.GetTextFormat(), FlagsOf(ofRoot), ofRoot.GetTextColor()},
        {"class", [](CZVWindow& p) { return AddLabelClass(&p, CZVRect(0, 0, 80, 20), "a", 22, 9); }, 9, 22,
         defaultFormat, defaultFlags, plain.GetTextColor()},
        {"keeps font", [](CZVWindow& p) { return AddLabelClass(&p, CZVRect(0, 0, 80, 20), "a", -1, 9); }, 9,
         defaultFont, defaultFormat, defaultFlags, plain.GetTextColor()},
        {"aligned", [](CZVWindow& p) { return AddLabelAligned(&p, CZVRect(0, 0, 80, 20), "a", 14, true, 9); }, 9, 14,
         defaultFormat | 2, defaultFlags, plain.GetTextColor()},
        {"aligned off", [](CZVWindow& p) { return AddLabelAligned(&p, CZVRect(0, 0, 80, 20), "a", 14, false, 9); }, 9,
         14, defaultFormat & ~2, defaultFlags, plain.GetTextColor()},
        {"formatted",
         [](CZVWindow& p) { return AddLabelFormatted(&p, CZVRect(0, 0, 80, 20), "a", 14, true, 5, false, 9); }, 9, 14,
         5, (defaultFlags | kFlagBold) & ~kFlagFramed, plain.GetTextColor()},
        {"formatted, flags kept",
         [](CZVWindow& p) {
             // An empty optional leaves its flag as it was and a format of -1 leaves the format,
             // so this row expects the defaults of class 9.
             return AddLabelFormatted(&p, CZVRect(0, 0, 80, 20), "a", 14, std::nullopt, -1, std::nullopt, 9);
         },
         9, 14, defaultFormat, defaultFlags, plain.GetTextColor()},
        {"coloured", [](CZVWindow& p) { return AddLabelColored(&p, CZVRect(0, 0, 80, 20), "a", 16, 0x00FF00); },
         root.GetStyleClass(), 16, 17, defaultFlags, 0x00FF00},
    };
    // The labels pile up in one place on the root, which does no harm as nothing is painted here.
    // The row's name in each message tells which factory failed.
    for (const LabelCase& c : cases) {
        CZVLabel* label = c.make(root);
        EXPECT_EQ(label->GetParent(), &root) << c.name;
        EXPECT_EQ(label->GetStyleClass(), c.styleClass) << c.name;
        EXPECT_EQ(label->GetFontSize(), c.fontSize) << c.name;
        EXPECT_EQ(label->GetTextFormat(), c.format) << c.name;
        EXPECT_EQ(FlagsOf(*label), c.flags) << c.name;
        EXPECT_STREQ(label->GetText().GetAnsi(), "a") << c.name;
        EXPECT_EQ(label->GetTextColor(), c.textColour) << c.name;
    }
}

}  // namespace
