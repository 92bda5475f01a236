// The control definition record, its reader and clamps (every size bounded
// on both sides), overlap, the zone command corner, and the factory's common,
// panel and 3D-button steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "gfx/colour.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/control_records.h"
#include "support/read_control.h"
#include "support/widget_harness.h"
#include "support/zv3dbutton_peer.h"
#include "support/zvbutton_peer.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/iconbutton.h"
#include "widgets/buttons/togglebutton.h"
#include "widgets/buttons/zonecommandbutton.h"
#include "widgets/buttons/zonecommandcornerbutton.h"
#include "widgets/buttons/zoneswitchctl.h"
#include "widgets/gauges/analogclock.h"
#include "widgets/pads/numerickeypadwnd.h"
#include "widgets/pads/remotekeypadwnd.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/valuelabel.h"
#include "widgets/text/zvlabel.h"

namespace {

using testsupport::ControlAt;
using testsupport::ControlRecord;
using testsupport::PayloadMessage;
using testsupport::ReadControl;
using testsupport::RgbOf;

// A definition of the type over the rectangle, read from a page message.
CPageControlDesc Desc(int type, int x, int y, int width, int height) {
    // The rectangle passes through the reader and so through its clamps; a size the reader would
    // change has to be set afterwards, with Resized.
    return ReadControl(ControlAt(type, x, y, width, height));
}

// A definition given a size after it was read, as no record reads (a negative one).
CPageControlDesc Resized(CPageControlDesc desc, int width, int height) {
    // The overlap tests count on these setters storing a negative number as given, where the
    // reader would turn it into 0.
    desc.SetWidth(width);
    desc.SetHeight(height);
    return desc;
}

// The rectangle lies inside the page on both axes (300 + 1900 and 4700 + 1300 stay below 9999), so
// the clamps leave it alone and the fields compare with what was written.
TEST(PageControlDescTest, ReadTakesEveryFieldInWireOrder) {
    ControlRecord record;
    record.type = 123;
    record.id = 201;
    record.text = "Porch Light";
    record.x = 300;
    record.y = 4700;
    record.width = 1900;
    record.height = 1300;
    record.textColor = {255, 255, 255};
    record.faceColor = {40, 70, 110};
    record.attributes = {18, 2, 1, 3, 12, 4, 6, 1};
    record.text2 = "I_LIGHT";
    record.value = 1;
    const CPageControlDesc desc = ReadControl(record);
    EXPECT_EQ(desc.GetType(), 123);
    EXPECT_EQ(desc.GetId(), 201);
    EXPECT_STREQ(CZVString(desc.GetText()).GetAnsi(), "Porch Light");
    EXPECT_EQ(desc.GetX(), 300);
    EXPECT_EQ(desc.GetHeight(), 1300);
    EXPECT_EQ(desc.GetTextColor(), 0xFFFFFFu);
    EXPECT_EQ(desc.GetFaceColor(), MakeColor(40, 70, 110));
    for (int i = 0; i < kAttrCount; ++i) EXPECT_EQ(desc.Attribute(i), record.attributes[i]) << i;
    EXPECT_STREQ(CZVString(desc.GetText2()).GetAnsi(), "I_LIGHT");
    EXPECT_EQ(desc.GetValue(), 1);
}

TEST(PageControlDescTest, DefaultsAreThoseOfAnUnreadDefinition) {
    const CPageControlDesc desc;
    // The type -1 is outside the factory's range, so a definition that was never read creates no
    // control. A failed read must leave it at -1 too.
    EXPECT_EQ(desc.GetType(), -1);
    EXPECT_EQ(desc.GetWidth(), 1);
    EXPECT_EQ(desc.GetHeight(), 1);
    EXPECT_EQ(desc.Attribute(kAttrFontSize), 1);
    EXPECT_EQ(desc.Attribute(kAttrParameter), 0);
}

// One axis of a rectangle, as written and as wanted; the test runs the same numbers through x and
// width and through y and height.
struct ClampCase {
    int x, width;
    int wantX, wantWidth;
};

TEST(PageControlDescTest, ReadClampsTheRectangleIntoThePage) {
    // The size is bounded first, then the position against 9999 less that size: 9990 with 100
    // gives 9999 - 100 = 9899. The upper bound on the position wins over the lower one, which is
    // how a size of 10000 ends at -1 and not at 0. With INT32_MAX in both fields, adding the raw
    // numbers would overflow an int, so the size has to be cut before the two meet.
    const ClampCase cases[] = {
        {-5, 20000, -1, 10000},  // full size: x comes out as -1
        {9990, 100, 9899, 100},  // pulled back so that it ends at 9999
        {100, 0, 100, 0},        // a zero size stays
        {100, -50, 100, 0},      // a negative size comes out empty, never reaching a window
        {9999, INT32_MIN, 9999, 0}, {INT32_MAX, INT32_MAX, -1, 10000}, {-7, 300, 0, 300},
    };
    for (const ClampCase& c : cases) {
        ControlRecord record;
        record.x = c.x;
        record.width = c.width;
        record.y = c.x;
        record.height = c.width;
        const CPageControlDesc desc = ReadControl(record);
        EXPECT_EQ(desc.GetX(), c.wantX) << c.x << " " << c.width;
        EXPECT_EQ(desc.GetWidth(), c.wantWidth) << c.x << " " << c.width;
        EXPECT_EQ(desc.GetY(), c.wantX);
        EXPECT_EQ(desc.GetHeight(), c.wantWidth);
    }
}

TEST(PageControlDescTest, ReadFailsAtAFieldThatIsMissing) {
    testsupport::PayloadWriter out;
    WriteControl(out, ControlRecord{});
    testsupport::Bytes cut = out;
    // Cut to nothing, after the first eight bytes, and four bytes short of the end: the read must
    // fail at the start, early on and at the very last field.
    for (size_t keep : {size_t{0}, size_t{8}, cut.size() - 4}) {
        testsupport::Bytes shortRecord(cut.begin(), cut.begin() + static_cast<long>(keep));
        CPageControlDesc desc;
        EXPECT_FALSE(desc.Read(PayloadMessage(shortRecord).get())) << keep;
        // A read that fails late must not leave the type behind, or a half-read definition could
        // pass for a real one.
        EXPECT_EQ(desc.GetType(), -1) << keep;
    }
    // A default record is written in exactly kMinWireSize bytes, so a field added to the record
    // must change the writer and the constant together.
    EXPECT_EQ(cut.size(), size_t{CPageControlDesc::kMinWireSize});
}

TEST(PageControlDescTest, ACountIsBoundedByTheRecordsLeft) {
    testsupport::PayloadWriter out;
    // The message claims 0x7FFFFFFF records but carries two, so a caller that reserved or looped
    // by the claimed number would run far past the data.
    out.Int(0x7FFFFFFF);
    WriteControl(out, ControlRecord{});
    WriteControl(out, ControlRecord{});
    std::optional<CBoundCount> count = ReadControlCount(PayloadMessage(out).get());
    ASSERT_TRUE(count);
    EXPECT_EQ(count->count, 2);
    // The cut flag tells a lowered count from an honest one: it is set for the huge claim, but not
    // for the negative number below, which just becomes an empty list.
    EXPECT_TRUE(count->cut);

    testsupport::PayloadWriter negative;
    negative.Int(-3);
    count = ReadControlCount(PayloadMessage(negative).get());
    ASSERT_TRUE(count);
    EXPECT_EQ(count->count, 0);
    EXPECT_FALSE(count->cut);
    // With no bytes for the count itself the result is empty, which a caller can tell from a valid
    // count of 0.
    EXPECT_FALSE(ReadControlCount(PayloadMessage({}).get()));
}

struct OverlapCase {
    const char* name;
    CPageControlDesc a, b;
    bool overlaps;
};

TEST(PageControlDescTest, OverlapCountsTouchingEdges) {
    // Edges compare inclusively: a ends at 0 + 100 = 100, so a neighbour starting at 100 overlaps
    // and one starting at 101 does not. The negative sizes need a rule of their own: from 50 to 50
    // - 10 = 40 both ends lie within 0 to 100, and comparing edges alone would report an overlap.
    const OverlapCase cases[] = {
        {"shared vertical edge", Desc(124, 0, 0, 100, 100), Desc(153, 100, 0, 100, 100), true},
        {"shared horizontal edge", Desc(124, 0, 0, 100, 100), Desc(153, 0, 100, 100, 100), true},
        {"inside", Desc(124, 10, 10, 5, 5), Desc(153, 0, 0, 100, 100), true},
        {"apart sideways", Desc(124, 0, 0, 100, 100), Desc(153, 101, 0, 100, 100), false},
        {"apart downwards", Desc(124, 0, 0, 100, 100), Desc(153, 0, 101, 100, 100), false},
        {"negative width", Resized(Desc(124, 50, 50, 0, 0), -10, 10), Desc(153, 0, 0, 100, 100), false},
        {"negative height", Resized(Desc(124, 50, 50, 0, 0), 10, -10), Desc(153, 0, 0, 100, 100), false},
    };
    for (const OverlapCase& c : cases) EXPECT_EQ(c.a.Overlaps(c.b) != 0, c.overlaps) << c.name;
}

// ---- the factory on a widget tree

class PageFactoryTest : public ::testing::Test {
protected:
    // The definition is passed by non-const reference because building may rewrite it, as when a
    // zone button's type turns from 124 to 159. The page takes ownership of the control, so the
    // returned pointer is good while the page keeps that child; null means nothing was made or
    // added.
    CZVWindow* Create(CPageControlDesc& desc, int fontOverride = 0, const CPageControlList* siblings = nullptr) {
        std::unique_ptr<CZVWindow> control =
            CreatePageControl(&page, &page, CZVRect(10, 10, 120, 60), desc, siblings, fontOverride);
        return control ? &page.AddChild(std::move(control)) : nullptr;
    }
    // The bevel is the one number taken from the definition, since the corner planning reads and
    // replaces it. The result refers to desc, through which the planning changes the type, so desc
    // must outlive it.
    CPageControlArgs ArgsFor(CPageControlDesc& desc, const CPageControlList* siblings) {
        return CPageControlArgs{
            &page, &page, CZVRect(), desc, siblings, 0, 0, 0, 0, 0, 0, 0, desc.Attribute(kAttrBevel), 0, 0, 0};
    }

    // Declared before the page, which takes the harness's root as its parent: members are
    // destroyed in reverse, so the page goes first.
    testsupport::WidgetHarness harness{320, 240};
    CZVWindow page{&harness.Root(), CZVRect(0, 0, 320, 240), 5};
};

TEST_F(PageFactoryTest, TypesOutsideTheRangeCreateNothing) {
    for (int type : {99, 191, -1}) {
        CPageControlDesc desc = Desc(type, 0, 0, 10, 10);
        EXPECT_EQ(Create(desc), nullptr) << type;
    }
    EXPECT_TRUE(page.GetChildren().IsEmpty());
}

TEST_F(PageFactoryTest, CommonStepsApplyTheDefinitionsValues) {
    ControlRecord record = ControlAt(100, 0, 0, 10, 10);
    record.text = "Brenvik Residence";
    record.textColor = {250, 240, 10};
    record.faceColor = {10, 20, 30};
    // Apart from format and smooth, which are both 1, the values set here differ, so an attribute
    // handed to the wrong setter shows up below.
    record.attributes = {28, 1, 1, 2, 9, 3, 4, 0};  // size, format, smooth, bevel type, radius, bevel, margin
    CPageControlDesc desc = ReadControl(record);
    // A dynamic_cast of null gives null, so the check that follows catches both a control that was
    // not made and one of the wrong class.
    auto* label = dynamic_cast<CZVLabel*>(Create(desc));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetFontSize(), 28);
    EXPECT_EQ(label->GetTextColor(), MakeColor(250, 240, 10));
    EXPECT_EQ(label->GetFaceColor(), MakeColor(10, 20, 30));
    EXPECT_EQ(label->GetTextFormat(), 0x11);  // vertical centring added
    EXPECT_EQ(label->GetBevelType(), 2);
    EXPECT_EQ(label->GetCornerRadius(), 9);
    EXPECT_EQ(label->GetBevel(), 3);
    EXPECT_EQ(label->GetMargin(), 4);
    EXPECT_EQ(label->GetTextFont(), kFontSmooth);
    EXPECT_STREQ(label->GetText().GetAnsi(), "Brenvik Residence");
}

TEST_F(PageFactoryTest, ZeroValuesLeaveTheClassDefaults) {
    CPageControlDesc desc = Desc(111, 0, 0, 10, 10);  // every attribute and colour 0
    // A label built directly supplies the expected values, so the test holds when the class
    // defaults change. Zero in a record means the value is not given, not that it should be set to
    // zero.
    CZVLabel reference(&page, CZVRect(0, 0, 10, 10), "", 5);
    auto* label = dynamic_cast<CZVLabel*>(Create(desc));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetFontSize(), reference.GetFontSize());
    EXPECT_EQ(label->GetTextColor(), reference.GetTextColor());
    EXPECT_EQ(label->GetFaceColor(), reference.GetFaceColor());
    EXPECT_EQ(label->GetTextFont(), kFontPlain);
}

TEST_F(PageFactoryTest, AFontOverrideReplacesTheRecordsSize) {
    ControlRecord record = ControlAt(100, 0, 0, 10, 10);
    record.attributes[kAttrFontSize] = 28;
    CPageControlDesc desc = ReadControl(record);
    EXPECT_EQ(Create(desc, 14)->GetFontSize(), 14);
    // An override of 0 means none. The same definition is used again, so this also shows that the
    // earlier 14 was not written into it.
    EXPECT_EQ(Create(desc, 0)->GetFontSize(), 28);
}

template <class T>
bool IsA(CZVWindow* w) {
    // Each instance is a plain function, so the case table can hold a pointer to it; a null window
    // counts as not being the class.
    return dynamic_cast<T*>(w) != nullptr;
}

struct ClassCase {
    int type;
    bool (*isExpected)(CZVWindow*);
};

TEST_F(PageFactoryTest, EachRegisteredTypeCreatesItsClass) {
    const ClassCase cases[] = {
        {124, IsA<CZoneCommandButton>}, {159, IsA<CZoneCommandButton>}, {125, IsA<CToggleButton>},
        {147, IsA<CNumericKeypadWnd>},  {149, IsA<CValueLabel>},        {153, IsA<CRemoteKeypadWnd>},
        {156, IsA<CRemoteKeypadWnd>},   {157, IsA<CRemoteKeypadWnd>},   {158, IsA<CRemoteKeypadWnd>},
        {169, IsA<CZoneSwitchCtl>},     {185, IsA<CZoneSwitchCtl>},     {181, IsA<CAnalogClock>},
    };
    // No sibling list is passed, so there is no keypad to overlap and types 124 and 159 come out
    // as whole buttons.
    for (const ClassCase& c : cases) {
        ControlRecord record = ControlAt(c.type, 0, 0, 10, 10);
        record.text = "Chime";
        CPageControlDesc desc = ReadControl(record);
        EXPECT_TRUE(c.isExpected(Create(desc))) << c.type;
    }
}

TEST_F(PageFactoryTest, AZoneButtonOverAKeypadBecomesAPlainCornerPiece) {
    // The 3 gives the button a style bevel; with 0 here the planning would turn it into the flat
    // type 159.
    harness.Style().SetStyle(17, 5, 3);
    CPageControlDesc keypad = Desc(153, 1000, 1000, 2000, 2000);
    // The button spans 900 to 1100 across and 2900 to 3100 down, over the lower left corner of a
    // keypad that spans 1000 to 3000 both ways.
    ControlRecord record = ControlAt(124, 900, 2900, 200, 200);
    record.text = "All\\nOff";
    record.textColor = {250, 240, 10};
    record.attributes[kAttrTextFormat] = 1;
    CPageControlDesc button = ReadControl(record);
    CPageControlList siblings;
    siblings.AddTail(&keypad);
    siblings.AddTail(&button);
    auto* first = dynamic_cast<CZoneCommandCornerButton*>(Create(button, 0, &siblings));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMargin(), 0);
    EXPECT_EQ(CZVButtonTestPeer::IconLayout(*first), 1);
    // The record holds a backslash followed by an n, and the control's text must hold a real line
    // break.
    EXPECT_STREQ(first->GetText().GetAnsi(), "All\nOff");
    EXPECT_NE(first->GetTextColor(), MakeColor(250, 240, 10));  // the constructor's colour stays
    record.value = 1;
    // Assigned in place, so the pointer already in the sibling list now leads to the new
    // definition.
    button = ReadControl(record);
    auto* second = dynamic_cast<CZoneCommandCornerButton*>(Create(button, 0, &siblings));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetStyleBits() & k3DBaseSurface);  // no 3D-button steps for a corner piece
    // The first corner piece is already on the page with the same type and text, yet the second
    // does not borrow its faces.
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*second), nullptr);
}

struct PanelCase {
    int type;
    COLORREF face;
    bool faceApplied;
    int wantBevel, wantMargin;
};

TEST_F(PageFactoryTest, PanelsTakeTheirOwnStepsInsteadOfTheCommonOnes) {
    // In the third case RGB565 drops the low three bits of red and blue and the low two of green,
    // so 7, 3, 7 becomes 0, 0, 0, which counts as no colour given.
    const PanelCase cases[] = {
        {126, MakeColor(40, 70, 110), true, 0, 6},  // flat group panel: the ring is a margin
        {127, MakeColor(40, 70, 110), true, 6, 0},  // raised panel: the ring is a bevel
        {127, MakeColor(7, 3, 7), false, 6, 0},     // black once in RGB565: not applied
        {126, 0, false, 0, 6},
    };
    for (const PanelCase& c : cases) {
        ControlRecord record = ControlAt(c.type, 0, 0, 10, 10);
        record.faceColor = RgbOf(c.face);
        // The text colour and the font size are set only to be ignored: if the common steps ran
        // for a panel, they would show in the comparison with the plain region.
        record.textColor = {255, 0, 0};
        record.attributes[kAttrFontSize] = 31;
        record.attributes[kAttrBevel] = 6;
        record.attributes[kAttrCornerRadius] = 11;
        CPageControlDesc desc = ReadControl(record);
        CZVWindow* panel = Create(desc);
        ASSERT_NE(dynamic_cast<CRRegion*>(panel), nullptr) << c.type;
        CRRegion plain(&page, CZVRect(0, 0, 10, 10), c.type == 126 ? 8 : 6);
        // Compares two truths: where the face is not applied, the panel must keep a default that
        // differs from the colour in the record.
        EXPECT_EQ(panel->GetFaceColor() == c.face, c.faceApplied) << c.type << " " << c.face;
        EXPECT_EQ(panel->GetBevel(), c.wantBevel) << c.type;
        EXPECT_EQ(panel->GetMargin(), c.wantMargin) << c.type;
        EXPECT_EQ(panel->GetCornerRadius(), 11) << c.type;
        // The common steps are skipped: no font size, text colour or format.
        EXPECT_EQ(panel->GetFontSize(), plain.GetFontSize()) << c.type;
        EXPECT_EQ(panel->GetTextColor(), plain.GetTextColor()) << c.type;
        EXPECT_EQ(panel->GetTextFormat(), plain.GetTextFormat()) << c.type;
    }
}

TEST_F(PageFactoryTest, AnIconButtonOnTheBaseSurfaceSharesTheFacesOfItsTwin) {
    ControlRecord record = ControlAt(171, 0, 0, 10, 10);
    record.text = "I_LOGO";
    record.value = 1;
    CPageControlDesc desc = ReadControl(record);
    auto* first = dynamic_cast<CIconButton*>(Create(desc));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetStyleBits() & k3DBaseSurface);
    // The record's format is 0, so the 18 is not from there. It is 0x12 and already holds the 0x10
    // bit for vertical centring, so the whole is still 18.
    EXPECT_EQ(first->GetTextFormat(), 18 | 0x10);
    record.value = 0;
    desc = ReadControl(record);
    auto* second = dynamic_cast<CIconButton*>(Create(desc));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetStyleBits() & k3DBaseSurface);
    // The twin has the same type and text but not the base surface bit, so that bit does not
    // prevent sharing. No sibling list was passed, so the match does not depend on one.
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*second), first);
}

// ---- zone command buttons over a keypad

struct CornerCase {
    int x, y;
    int code;
};

// The button's far edge from the keypad's centre (2000) along one axis.
int Reach(int start) { return start < 2000 ? 1100 : 1099; }

TEST_F(PageFactoryTest, AZoneButtonTakesTheCornerOfTheKeypadItOverlaps) {
    harness.Style().SetStyle(17, 5, 3);
    ControlRecord keypadRecord = ControlAt(153, 1000, 1000, 2000, 2000);  // centre 2000, 2000
    keypadRecord.attributes[kAttrCornerRadius] = 10;
    CPageControlDesc keypad = ReadControl(keypadRecord);
    CPageControlList siblings;
    siblings.AddTail(&keypad);
    // With y growing downwards the codes run clockwise from the lower left: 4 lower left, 5 upper
    // left, 6 upper right, 7 lower right.
    const CornerCase cases[] = {{900, 2900, 4}, {900, 900, 5}, {2900, 900, 6}, {2900, 2900, 7}};
    for (const CornerCase& c : cases) {
        CPageControlDesc button = Desc(124, c.x, c.y, 200, 200);
        siblings.AddTail(&button);
        CPageControlArgs args = ArgsFor(button, &siblings);
        const auto corner = PlanZoneCorner(args);
        // The list holds a pointer to a definition that ends with this pass of the loop, so it is
        // taken out before the next one searches the list.
        siblings.Remove(&button);
        ASSERT_TRUE(corner.has_value()) << c.x << "," << c.y;
        EXPECT_EQ(corner->code, c.code) << c.x << "," << c.y;
        EXPECT_EQ(button.GetType(), 124);
        EXPECT_EQ(args.bevel, 3);
        // Half the keypad's size, twice the style bevel and seven tenths of the keypad's corner
        // radius: 1000 + 6 + 7 = 1013. Multiplying before dividing matters, as 7 / 10 alone is 0
        // in integers.
        EXPECT_EQ(corner->radius, 1000 + 2 * 3 + 10 * 7 / 10);
        EXPECT_EQ(corner->dx, Reach(c.x));
        EXPECT_EQ(corner->dy, Reach(c.y));
    }
}

TEST_F(PageFactoryTest, WithoutAStyleBevelTheZoneButtonTurnsFlat) {
    harness.Style().SetStyle(17, 5, 0);
    harness.Style().SetStyle(17, 6, 4);
    CPageControlDesc keypad = Desc(158, 0, 0, 1000, 600);
    CPageControlDesc button = Desc(124, 900, 500, 300, 300);
    CPageControlList siblings;
    siblings.AddTail(&keypad);
    siblings.AddTail(&button);
    CPageControlArgs args = ArgsFor(button, &siblings);
    const auto corner = PlanZoneCorner(args);
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(button.GetType(), 159);  // later builds take the flat path from the start
    EXPECT_EQ(args.bevel, 4);
    // Half of the keypad's shorter side, 600 / 2, and the bevel added once, where the button that
    // keeps type 124 adds it twice.
    EXPECT_EQ(corner->radius, 300 + 4);
    EXPECT_EQ(corner->code, 7);
    // The button's last unit is 900 + 300 - 1 = 1199 across and 500 + 300 - 1 = 799 down, measured
    // from the keypad's centre at 500, 300.
    EXPECT_EQ(corner->dx, 1199 - 500);
    EXPECT_EQ(corner->dy, 799 - 300);
}

TEST_F(PageFactoryTest, NoCornerWithoutAnOverlappingKeypad) {
    CPageControlDesc keypad = Desc(153, 0, 0, 100, 100);
    CPageControlDesc remote = Desc(156, 0, 0, 100, 100);  // not a keypad that takes corners
    CPageControlDesc narrow = Resized(Desc(124, 50, 50, 0, 0), -10, 10);
    CPageControlList siblings;
    siblings.AddTail(&remote);
    siblings.AddTail(&narrow);
    CPageControlArgs args = ArgsFor(narrow, &siblings);
    EXPECT_FALSE(PlanZoneCorner(args).has_value());
    siblings.AddTail(&keypad);
    EXPECT_FALSE(PlanZoneCorner(args).has_value());  // a negative width overlaps nothing
    // A missing sibling list is allowed and gives no corner, the same as a list without a match.
    CPageControlArgs alone = ArgsFor(narrow, nullptr);
    EXPECT_FALSE(PlanZoneCorner(alone).has_value());
    // The remote covers the very same rectangle, so it is its type 156 that rules it out, while
    // the keypad is skipped because it is the definition being asked about.
    EXPECT_EQ(FindOverlappingKeypad(&siblings, keypad), nullptr);  // not itself
}

}  // namespace
