// Mask record lists, house-mode names, window groups and time ranges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/button_fixture.h"
#include "support/lifetime_mark.h"
#include "widgets/lists/housemodenames.h"
#include "widgets/lists/maskrecords.h"
#include "widgets/lists/nohousemodes.h"
#include "widgets/lists/timeranges.h"
#include "widgets/window/childwindowlist.h"

namespace {

// FindByBit takes a bit number, not a mask. Bit 3 is 0x08, which records 1 (0x0C) and 2 (0x08)
// both carry, so the earlier one must win.
TEST(BitmaskRecordList, FindByBitAnswersTheFirstRecordWithTheBit) {
    CBitmaskRecordList list(nullptr, 0);
    for (int mask : {0x01, 0x0C, 0x08}) ASSERT_NE(list.Add(mask), nullptr);
    EXPECT_EQ(list.FindByBit(3), list.GetAt(1));
    EXPECT_EQ(list.FindByBit(0), list.GetAt(0));
    EXPECT_EQ(list.FindByBit(4), nullptr);
    // Bit numbers outside an int must give null as well. In C++ a shift by -1 or by 40 on a 32-bit
    // int is undefined, so the range has to be checked before the shift.
    EXPECT_EQ(list.FindByBit(-1), nullptr);
    EXPECT_EQ(list.FindByBit(40), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
}

class Modes : public IHouseModeNames {
public:
    explicit Modes(std::vector<std::string> names) : m_names(std::move(names)) {}
    int GetCount() const override { return static_cast<int>(m_names.size()); }
    // The index is not checked here, so callers must stay within 0 to GetCount() - 1.
    CZVString GetName(int index) const override { return m_names[index].c_str(); }

private:
    std::vector<std::string> m_names;
};

TEST(FormatMaskNames, NamesTheChosenModes) {
    const Modes three({"Home", "Away", "Night"}), none({});
    const CNoHouseModes unnamed;
    // Bit n of the mask stands for name n: 0x5 sets bits 0 and 2, hence "Home+Night". Bits beyond
    // the names are ignored, so 0xF still reads "All" while 0x8 alone chooses nothing and reads
    // "None". With no names at all the answer is "All" whatever the mask, even 0. The table holds
    // references, so the mode objects must outlive it.
    const struct {
        const IHouseModeNames& modes;
        int mask;
        const char* text;
    } cases[] = {{three, 0x5, "Home+Night"}, {three, 0x2, "Away"}, {three, 0x7, "All"}, {three, 0xF, "All"},
                 {three, 0x8, "None"},       {three, 0, "None"},   {none, 0x5, "All"},  {none, 0, "All"},
                 {unnamed, 0x5, "All"},      {unnamed, 0, "All"}};
    for (const auto& c : cases) {
        CZVString text;
        FormatMaskNames(&text, c.mask, c.modes);
        EXPECT_STREQ(text.GetAnsi(), c.text) << c.mask;
    }
}

// A window that paints its face.
class FilledWindow : public CZVWindow {
public:
    using CZVWindow::CZVWindow;
    void OnPaint(CZVDC* dc) override { FillFaceColor(dc, 0, 0, m_width, m_height); }
};

class WindowGroup : public widgettest::ButtonTest {
protected:
    // A group of two windows in a panel of the root.
    void Fill(CZVWindow* parent) { Fill(parent, group); }
    // The windows cover x 10 to 49 and 60 to 99, both from y 10 to 49, so the pixels (20, 20) and
    // (70, 20) fall inside them when the parent is the root. Each window is entered in three
    // places: the parent's children, the group and the vector, which only lets the tests reach it
    // and deletes nothing.
    void Fill(CZVWindow* parent, CChildWindowList& into) {
        into.SetParent(parent);
        for (int i = 0; i < 2; ++i) {
            auto* w = new FilledWindow(parent, CZVRect(10 + 50 * i, 10, 40, 40), 0);
            w->SetFaceColor(MakeColor(200, 60, 60));
            parent->AddChild(w);
            into.AddTail(w);
            windows.push_back(w);
        }
    }
    // As a member of the derived fixture it is destroyed before the base class's members are.
    CChildWindowList group;
    std::vector<CZVWindow*> windows;
};

// The root's face colour differs from the windows' red, so a pixel that is no longer red shows
// that the window was painted over and not merely unlinked.
TEST_F(WindowGroup, DetachErasesAndRemovesAttachPutsBack) {
    root.SetFaceColor(MakeColor(0, 0, 90));
    Fill(&root);
    harness.PaintAll();
    // PixelAt answers 16-bit colours, so the expected colour has to be converted before it can be
    // compared.
    const uint16_t red = ToRgb565(MakeColor(200, 60, 60));
    EXPECT_EQ(harness.PixelAt(20, 20), red);
    group.Detach(true);
    harness.PaintMarked();
    EXPECT_FALSE(group.IsAttached());
    EXPECT_NE(harness.PixelAt(20, 20), red);
    EXPECT_NE(harness.PixelAt(70, 20), red);
    EXPECT_EQ(root.GetChildren().GetCount(), 0);
    for (CZVWindow* w : windows) {
        EXPECT_EQ(w->GetParent(), nullptr);
        EXPECT_FALSE(w->IsShown());
    }
    group.Attach();
    EXPECT_EQ(root.GetChildren().GetCount(), 2);
    for (CZVWindow* w : windows) {
        EXPECT_EQ(w->GetParent(), &root);
        // Compared with the root's own state and not with true, because a window put back takes on
        // whether its parent is shown.
        EXPECT_EQ(w->IsShown(), root.IsShown());
    }
}

// A detached group's windows are the group's: the parent that goes takes none of them, and the
// group deletes them when it goes.
TEST_F(WindowGroup, TheParentMayGoWhileTheGroupIsDetached) {
    // The shared flags outlive the windows, so they can still be read after a window has been
    // deleted, when its own pointer may no longer be followed.
    std::vector<std::shared_ptr<const bool>> gone;
    {
        // The inner block sets the moment the group is destroyed; the check after it depends on
        // that.
        CChildWindowList detached;
        auto* panel = new CZVWindow(&root, CZVRect(0, 0, 200, 100), 0);
        root.AddChild(panel);
        Fill(panel, detached);
        for (CZVWindow* w : windows) gone.push_back(testsupport::MarkLifetime(w));
        const std::shared_ptr<const bool> panelGone = testsupport::MarkLifetime(panel);
        // This has to come before the panel is deleted: it takes the windows out of the panel's
        // children, which would otherwise go with the panel.
        detached.Detach(false);
        delete panel;
        ASSERT_TRUE(*panelGone);
        for (size_t i = 0; i < windows.size(); ++i) {
            EXPECT_FALSE(*gone[i]) << "window " << i << " went with the panel";
            // Should the expectation above fail, the window is already freed, and asking it for
            // its parent would read dead memory.
            if (!*gone[i]) {
                EXPECT_EQ(windows[i]->GetParent(), nullptr) << "window " << i;
            }
        }
    }
    for (size_t i = 0; i < gone.size(); ++i) EXPECT_TRUE(*gone[i]) << "window " << i << " outlived its group";
}

TEST_F(WindowGroup, AnAttachedGroupLeavesItsWindowsToTheParent) {
    {
        CChildWindowList attached;
        attached.SetParent(&root);
        auto* w = new CZVWindow(&root, CZVRect(0, 0, 10, 10), 0);
        root.AddChild(w);
        // The group is never detached, so its end must leave the window in the root's children.
        // Were the group to delete it, the count below would not stay 1.
        attached.AddTail(w);
    }
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
}

// One pixel a minute from midnight.
class MinuteAxis : public ITimeAxis {
public:
    int TimeToX(const CZVTime& t) const override { return t.GetHour() * 60 + t.GetMinute(); }
};

// All times share one date, so only hour and minute tell them apart.
CZVTime Clock(int hour, int minute) {
    CZVTime t;
    t.Set(2026, 3, 6, 7, hour, minute, 0, 0);
    return t;
}

// On the axis the ranges are 360 to 540 and 480 to 720. At 510 both match and the first added
// wins. Both ends belong to a range: 540 still finds the first, 541 only the second, 720 is a hit
// and 721 a miss.
TEST(TimeRangeList, FindAnswersTheFirstRangeAroundX) {
    CTimeRangeList list("Heat");
    list.Add(CTimeRange(Clock(6, 0), Clock(9, 0)));
    list.Add(CTimeRange(Clock(8, 0), Clock(12, 0)));
    const MinuteAxis axis;
    const struct {
        int x, found, startHour;
    } cases[] = {{8 * 60 + 30, 1, 6}, {9 * 60, 1, 6},      {9 * 60 + 1, 1, 8}, {12 * 60, 1, 8},
                 {6 * 60, 1, 6},      {5 * 60 + 59, 0, 0}, {12 * 60 + 1, 0, 0}};
    for (const auto& c : cases) {
        CZVTime start, end;
        EXPECT_EQ(list.Find(axis, c.x, &start, &end), c.found) << c.x;
        // The start time is looked at only after a hit; what a miss leaves in it is not laid down
        // here.
        if (c.found) {
            EXPECT_EQ(start.GetHour(), c.startHour) << c.x;
        }
    }
    EXPECT_EQ(CZVString(list.GetName()).Compare("Heat"), 0);
}

}  // namespace
