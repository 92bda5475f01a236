// The column list: fitting texts, sharing the width among the columns, the
// header and its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "support/cut_texts.h"
#include "support/golden.h"
#include "support/listwnd_peer.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/list_fixture.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/lists/ellipsisfit.h"

namespace {

using widgettest::ListTest;

std::string Ansi(CZVString s) { return s.GetAnsi(); }

// Measured in the toolkit's font.
class ColumnFitTest : public ListTest {};

TEST_F(ColumnFitTest, ShortensTextsWiderThanTheWidthWithAnEllipsis) {
    CDibDC dc(200, 40, 0, 0, true);
    dc.SetFont(15, 0, 1);
    const int full = dc.GetTextSize("Living room").cx;
    const int ellipsis = dc.GetTextSize("...").cx;
    struct Case {
        const char* text;
        int maxWidth;
        bool shortened;
    };
    const Case cases[] = {
        {"Living room", full + 1, false},  // fits
        {"Living room", full, true},       // exactly as wide: the width must be below the room
        {"Living room", full - 1, true},   // one pixel over
        {"", 0, false},                    // empty stays empty
        {"Living room", ellipsis, true},   // room for "..." alone
    };
    for (const Case& c : cases) {
        std::vector<CCutText> told;
        SetCutTextListener([&told](const CCutText& cut) { told.push_back(cut); });
        const std::string fitted = Ansi(FitTextWithEllipsis(c.text, dc.Measure(), c.maxWidth, ellipsis));
        SetCutTextListener({});
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.maxWidth));
        if (!c.shortened) {
            EXPECT_EQ(fitted, c.text);
            EXPECT_TRUE(told.empty());
            continue;
        }
        // A text shortened is told whole, with the width it had.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, CCutText::Kind::kShortened);
        EXPECT_EQ(told[0].text, c.text);
        EXPECT_EQ(told[0].rect.w, c.maxWidth);
        ASSERT_GE(fitted.size(), 3u);
        EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
        const std::string prefix = fitted.substr(0, fitted.size() - 3);
        EXPECT_EQ(std::string(c.text).rfind(prefix, 0), 0u);
        if (!prefix.empty()) {
            EXPECT_LE(dc.GetTextExtent(prefix.c_str(), static_cast<int>(prefix.size())).cx, c.maxWidth - ellipsis);
        }
    }
    // With less room than "..." itself nothing is drawn rather than a "..." running past the column.
    EXPECT_EQ(Ansi(FitTextWithEllipsis("Living room", dc.Measure(), ellipsis - 1, ellipsis)), "");
}

class ColumnListTest : public ListTest {
protected:
    CColumnListWnd* MakeList(int columns, int width = 200) {
        auto* columnList = new CColumnListWnd(page, CZVRect(kListX, kListY, width, 150), columns, 42);
        page->AddChild(columnList);
        return columnList;
    }
    // The fixture's text list lies where the column lists go.
    void DropTextList() {
        page->RemoveChild(list);
        delete list;
        list = nullptr;
        page->list = nullptr;
    }
    static std::vector<int> Widths(CColumnListWnd* l) {
        std::vector<int> w;
        for (int i = 0; i < l->GetColumnCount(); ++i) w.push_back(l->GetColumnWidth(i));
        return w;
    }
};

TEST_F(ColumnListTest, ColumnsShareTheWidthInProportionAndTheLastTakesTheRest) {
    struct Case {
        std::vector<int> widths;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{1, 1, 2}, {50, 50, 100}},
        {{1, 1, 1}, {67, 67, 66}},
        {{0, 0, 0}, {66, 66, 68}},
        {{0, 0, 5}, {0, 0, 200}},
    };
    for (const Case& c : cases) {
        CColumnListWnd* l = MakeList(3);
        for (int i = 0; i < 3; ++i) l->SetColumnWidth(i, c.widths[static_cast<size_t>(i)]);
        harness.PaintAll();
        EXPECT_EQ(Widths(l), c.expected);
        EXPECT_EQ(l->GetColumnX(1), 1 + c.expected[0]);
        page->RemoveChild(l);
        delete l;
    }
}

// Widths a page gives in proportion leave no column cut where the others can spare the room: first
// what whole columns have beyond their need, then, for a column that needs no more than an equal
// share, width of columns wider than that which are cut anyway. A divider the user dragged stays.
TEST_F(ColumnListTest, ProportionalColumnsWidenTheCutOnesWithWhatTheOthersSpare) {
    struct Case {
        const char* what;
        std::vector<int> weights;
        std::vector<std::string> titles;
        std::vector<std::string> texts;
        std::vector<bool> whole;  // per column: its title and text show whole
    };
    const Case cases[] = {
        {"a short last column beside roomy ones",
         {3, 3, 3, 1},
         {"Artist", "Album", "Track", "Length"},
         {"Tidal", "Dunes", "Echo", "4:27"},
         {true, true, true, true}},
        {"a time column beside long names that are cut anyway",
         {4, 4, 1},
         {"Caller", "Subject", "Time"},
         {"The whole neighbourhood association", "A very long subject line for the message", "11:45 AM"},
         {false, false, true}},
        {"all fit as given", {1, 1}, {"On", "Off"}, {"Yes", "No"}, {true, true}},
    };
    DropTextList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int columns = static_cast<int>(c.weights.size());
        CColumnListWnd* l = MakeList(columns, 300);
        CColumnListItem* row = l->AddRow();
        for (int i = 0; i < columns; ++i) {
            l->SetColumnTitle(i, c.titles[static_cast<size_t>(i)].c_str());
            l->SetColumnWidth(i, c.weights[static_cast<size_t>(i)]);
            row->SetText(i, c.texts[static_cast<size_t>(i)].c_str());
        }
        const std::vector<std::string> cut = testsupport::TextsCutWhile([this] { harness.PaintAll(); });
        int sum = 0;
        for (int i = 0; i < columns; ++i) {
            SCOPED_TRACE(i);
            const bool whole = c.whole[static_cast<size_t>(i)];
            EXPECT_EQ(Ansi(row->GetFittedText(i)) == c.texts[static_cast<size_t>(i)], whole);
            if (whole) {
                EXPECT_TRUE(l->HoldsWhole(i, c.titles[static_cast<size_t>(i)].c_str()));
                EXPECT_EQ(std::ranges::count(cut, c.titles[static_cast<size_t>(i)]), 0);
            }
            sum += l->GetColumnWidth(i);
        }
        EXPECT_EQ(sum, l->GetWidth());
        page->RemoveChild(l);
        delete l;
    }
    // "Length" does not fit a tenth of the list; dragged there by the user, it stays so.
    CColumnListWnd* l = MakeList(2, 300);
    l->SetColumnTitle(0, "Artist");
    l->SetColumnTitle(1, "Length");
    harness.PaintAll();
    // A press in column 1 drags the divider left of it.
    const int from = l->GetColumnWidth(0) + 10, to = 280;
    const int headerY = kListY + 8;
    harness.Press(kListX + from, headerY);
    harness.Move(kListX + to, headerY);
    harness.Release(kListX + to, headerY);
    harness.PaintAll();
    EXPECT_EQ(l->GetColumnWidth(1), 30);
    EXPECT_FALSE(l->HoldsWhole(1, "Length"));
}

TEST_F(ColumnListTest, AutoFittedColumnsHoldTheirTextsWholeAndGiveSpareWidthToTheCutOnes) {
    struct Case {
        const char* what;
        std::vector<std::string> titles;
        std::vector<std::string> texts;
        int width;
        std::vector<bool> whole;  // per column: its text shows without "..."
        // Captions of row buttons; with some, the row is selected and shows them at its right end.
        std::vector<std::string> rowButtons = {};
    };
    const Case cases[] = {
        {"all fit",
         {"Name", "Heat", "Cool", "Schedule"},
         {"Upstairs", "70", "76", "Vacation"},
         260,
         {true, true, true, true}},
        {"one too long, the others whole",
         {"Name", "Status", "On"},
         {"Vacation Schedule of the house", "Idle", "Y"},
         200,
         {false, true, true}},
        {"titles wider than the texts", {"Temperature", "Humidity"}, {"7", "8"}, 200, {true, true}},
        {"a selected row beside its buttons",
         {"Zone", "Base Time", "Application Time"},
         {"Front Lawn East", "15 Minutes", "19 Minutes, 30 Sec"},
         440,
         {true, true, true},
         {"More Time", "Less Time"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int columns = static_cast<int>(c.titles.size());
        CColumnListWnd* l = MakeList(columns, c.width);
        CColumnListItem* row = l->AddRow();
        for (int i = 0; i < columns; ++i) {
            l->SetColumnTitle(i, c.titles[static_cast<size_t>(i)].c_str());
            row->SetText(i, c.texts[static_cast<size_t>(i)].c_str());
        }
        for (const std::string& caption : c.rowButtons)
            l->AddRowButtonIcon(4, kIconLeftNarrow, caption.c_str(), 50, false, nullptr, RowButtonLayout::kSideBySide,
                                1);
        if (!c.rowButtons.empty()) l->SelectIndex(0, false);
        l->AutoFitColumns();
        harness.PaintAll();
        CZVDC dc(l);
        dc.SetFont(l->GetFontSize(), 0, 1);
        for (int i = 0; i < columns; ++i) {
            SCOPED_TRACE(i);
            const std::string& text = c.texts[static_cast<size_t>(i)];
            EXPECT_EQ(Ansi(row->GetFittedText(i)) == text, c.whole[static_cast<size_t>(i)]);
            // A whole column's title fits inside it, past the bevels it starts after.
            if (c.whole[static_cast<size_t>(i)]) {
                EXPECT_LT(dc.GetTextSize(c.titles[static_cast<size_t>(i)].c_str()).cx + 2 * l->GetBevel(),
                          l->GetColumnWidth(i));
            }
        }
        // The columns shown whole take no more than they need: the cut one has the rest.
        if (!c.whole[0]) {
            int needed = 0;
            for (int i = 1; i < columns; ++i) needed += l->GetColumnWidth(i);
            EXPECT_EQ(l->GetColumnWidth(0), l->GetWidth() - needed);
            EXPECT_GT(l->GetColumnWidth(0), l->GetWidth() / columns);
        }
        page->RemoveChild(l);
        delete l;
    }
}

// A list too narrow for every column's title leaves out columns, the highest rank first, until the
// others' titles and texts fit; those show whole, and a column left out draws nothing. Room for
// the k most important columns and half the next shows those k (the last column shown needs a few
// pixels more than it does in the middle). A list with room for every title keeps every column,
// a longer text shortened.
TEST_F(ColumnListTest, ANarrowListLeavesOutItsColumnsOfTheHighestRankFirst) {
    DropTextList();
    const std::vector<std::string> titles = {"Name", "Heat", "Temp", "Cool", "Status"};
    const std::vector<int> ranks = {0, 3, 1, 4, 2};
    const std::vector<size_t> byRank = {0, 2, 4, 1, 3};
    const auto make = [&](int width, const std::vector<std::string>& texts) {
        CColumnListWnd* l = MakeList(static_cast<int>(titles.size()), width);
        CColumnListItem* row = l->AddRow();
        for (size_t i = 0; i < titles.size(); ++i) {
            l->SetColumnTitle(static_cast<int>(i), titles[i].c_str());
            l->SetColumnRank(static_cast<int>(i), ranks[i]);
            row->SetText(static_cast<int>(i), texts[i].c_str());
        }
        l->AutoFitColumns();
        return l;
    };
    const auto shownOf = [&](CColumnListWnd* l) {
        std::vector<bool> shown;
        for (size_t i = 0; i < titles.size(); ++i) shown.push_back(l->IsColumnShown(static_cast<int>(i)));
        return shown;
    };
    const auto drop = [this](CColumnListWnd* l) {
        page->RemoveChild(l);
        delete l;
    };
    // Texts no wider than their titles: each column needs its title's width.
    const std::vector<std::string> texts = {"Up", "68", "70", "76", "Off"};
    CColumnListWnd* wide = make(600, texts);
    std::vector<int> needs;
    for (size_t i = 0; i < titles.size(); ++i) needs.push_back(wide->GetColumnNeed(static_cast<int>(i)));
    drop(wide);
    for (size_t kept = 1; kept <= titles.size(); ++kept) {
        SCOPED_TRACE(kept);
        int width = 0;
        std::vector<bool> shown(titles.size(), false);
        for (size_t k = 0; k < kept; ++k) {
            width += needs[byRank[k]];
            shown[byRank[k]] = true;
        }
        if (kept < titles.size()) width += needs[byRank[kept]] / 2;
        CColumnListWnd* l = make(width, texts);
        EXPECT_EQ(shownOf(l), shown);
        EXPECT_EQ(testsupport::TextsCutWhile([this] { harness.PaintAll(); }), std::vector<std::string>());
        for (size_t i = 0; i < titles.size(); ++i)
            EXPECT_EQ(Ansi(l->GetRow(0)->GetFittedText(static_cast<int>(i))), shown[i] ? texts[i] : "") << i;
        drop(l);
    }
    // Room for every title, not for a long name: every column shows, the name shortened.
    int titlesWidth = 0;
    for (const int need : needs) titlesWidth += need;
    std::vector<std::string> longName = texts;
    longName[0] = "Upstairs and the attic";
    CColumnListWnd* l = make(titlesWidth, longName);
    EXPECT_EQ(shownOf(l), std::vector<bool>(titles.size(), true));
    EXPECT_EQ(testsupport::TextsCutWhile([this] { harness.PaintAll(); }), std::vector<std::string>{longName[0]});
    drop(l);
}

// A cell too wide for its column is told as shortened when the list draws it, whole and with the
// room its column gave it; a cell that fits is not told.
TEST_F(ColumnListTest, ACellWiderThanItsColumnIsToldAsShortened) {
    DropTextList();
    CColumnListWnd* l = MakeList(2, 200);
    CColumnListItem* row = l->AddRow();
    const std::string tooWide = "Vacation Schedule for the whole house";
    row->SetText(0, tooWide.c_str());
    row->SetText(1, "Off");
    const std::vector<std::string> cut = testsupport::TextsCutWhile([this] { harness.PaintAll(); });
    EXPECT_EQ(cut, std::vector<std::string>{tooWide});
    EXPECT_EQ(Ansi(row->GetFittedText(1)), "Off");
}

TEST_F(ColumnListTest, ColumnsShrinkByTheScrollBarWhenItAppears) {
    CColumnListWnd* l = MakeList(2);
    for (int i = 0; i < 3; ++i) l->AddRow();
    harness.PaintAll();
    EXPECT_EQ(l->GetScrollBar(), nullptr);
    EXPECT_EQ(Widths(l)[0] + Widths(l)[1], 200);
    for (int i = 0; i < 20; ++i) l->AddRow();
    harness.PaintAll();
    ASSERT_NE(l->GetScrollBar(), nullptr);
    EXPECT_EQ(Widths(l)[0] + Widths(l)[1], l->GetWidth());
    EXPECT_LT(l->GetWidth(), 200);
}

TEST_F(ColumnListTest, ColumnIndicesOutsideTheListAreIgnored) {
    CColumnListWnd* l = MakeList(2);
    CColumnListItem* row = l->AddRow();
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();
    for (int column : {-1, 2, 99}) {
        row->SetText(column, "x");
        EXPECT_EQ(Ansi(row->GetText(column)), "");
        l->SetColumnTitle(column, "x");
        l->SetColumnTextColor(column, 0xFF);
        EXPECT_EQ(l->SetColumnWidth(column, 50), column);
    }
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == before);  // the titles and the rows as they were
    EXPECT_EQ(Widths(l), (std::vector<int>{100, 100}));
}

TEST_F(ColumnListTest, TheHeaderFontShrinksUntilEveryTitleFitsItsCell) {
    // Two columns of 150 pixels; the size never goes below 10.
    struct Case {
        const char* wide;
        bool shrinks;
        bool fits;
    };
    const Case cases[] = {
        {"On", false, true},
        {"Temperature setpoint now", true, true},
        {"Scheduled command of the evening for the whole house", true, false},
    };
    CZVDC dc(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wide);
        CColumnListWnd* l = MakeList(2, 300);
        l->SetColumnTitle(0, "Time");
        l->SetColumnTitle(1, c.wide);
        const int start = l->GetFontSize();
        const int size = l->FitHeaderFont();
        EXPECT_EQ(l->GetFontSize(), size);
        EXPECT_EQ(size < start, c.shrinks);
        dc.SetFont(size, 0, 0);
        EXPECT_EQ(dc.GetTextSize(c.wide).cx < l->GetColumnWidth(1), c.fits);
        if (c.shrinks && c.fits) {
            dc.SetFont(size + 1, 0, 0);
            EXPECT_GE(dc.GetTextSize(c.wide).cx, l->GetColumnWidth(1));
        }
        if (!c.fits) {
            EXPECT_EQ(size, 10);
        }
        page->RemoveChild(l);
        delete l;
    }
}

TEST_F(ColumnListTest, RowsGoFirstOrLastAndAreNumberedInOrder) {
    CColumnListWnd* l = MakeList(1);
    l->AddRow()->SetText(0, "b");
    l->InsertRowFirst()->SetText(0, "a");
    l->AddRow()->SetText(0, "c");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l->GetRow(i)->m_index, i);
        EXPECT_EQ(Ansi(l->GetRow(i)->GetText(0)), std::string(1, static_cast<char>('a' + i)));
    }
}

// Three columns of 50, 50 and 100 on a list at root x 10: dividers at
// list x 50 and 100; the header is 24 pixels tall.
class DividerDragTest : public ColumnListTest {
protected:
    DividerDragTest() {
        DropTextList();
        l = MakeList(3);
        l->SetColumnWidth(0, 1);
        l->SetColumnWidth(1, 1);
        l->SetColumnWidth(2, 2);
        harness.PaintAll();
    }
    void Drag(int fromX, int toX) {
        harness.Press(kListX + fromX, kHeaderY);
        harness.Move(kListX + toX, kHeaderY);
    }
    static constexpr int kHeaderY = kListY + 8;
    CColumnListWnd* l;
};

TEST_F(DividerDragTest, APressOverColumnKDragsTheDividerLeftOfItOverColumnZeroNothing) {
    EXPECT_EQ(l->ColumnAt(20, 8), -1);
    EXPECT_EQ(l->ColumnAt(50, 8), -1);  // on the divider itself: bounds are strict
    EXPECT_EQ(l->ColumnAt(70, 8), 0);
    EXPECT_EQ(l->ColumnAt(150, 8), 1);
    EXPECT_EQ(l->ColumnAt(150, CListWndTestPeer::HeaderHeight(*l) + 1), -1);
    EXPECT_EQ(l->ColumnAt(150, -1), -1);

    Drag(20, 60);
    harness.Release(kListX + 60, kHeaderY);
    EXPECT_EQ(Widths(l), (std::vector<int>{50, 50, 100}));
}

TEST_F(DividerDragTest, DraggingWidensTheColumnWithTheSizeCursorAndRestoresIt) {
    Drag(70, 90);
    EXPECT_EQ(harness.Native().GetCursor(), platform::CursorShape::SizeWE);
    EXPECT_EQ(Widths(l), (std::vector<int>{70, 50, 80}));
    harness.Release(kListX + 90, kHeaderY);
    EXPECT_EQ(harness.Native().GetCursor(), platform::CursorShape::Arrow);
    EXPECT_EQ(Widths(l), (std::vector<int>{70, 50, 80}));
}

TEST_F(DividerDragTest, AColumnKeepsTenPixelsAndTooWideColumnsAreSqueezedOnRelease) {
    Drag(70, 5);
    EXPECT_EQ(Widths(l)[0], 10);
    harness.Release(kListX + 5, kHeaderY);

    Drag(120, 199);  // column 1 widened to 129 from 50: the last would need -29
    EXPECT_EQ(Widths(l)[1], 129);
    EXPECT_EQ(Widths(l)[2], 61);
    harness.Release(kListX + 199, kHeaderY);
    const std::vector<int> w = Widths(l);
    EXPECT_EQ(w[0] + w[1] + w[2], 200);
    EXPECT_GE(w[2], 10);
}

TEST_F(DividerDragTest, TheDividerLineLeavesNoTraceWhenMovedOn) {
    const auto before = harness.Capture();
    harness.Press(kListX + 70, kHeaderY);
    const auto shown = harness.Capture();
    EXPECT_NE(shown, before);
    // Each move erases the line and draws it one pixel on; back at the start,
    // nothing of the line in between remains.
    harness.Move(kListX + 71, kHeaderY);
    EXPECT_NE(harness.Capture(), shown);
    harness.Move(kListX + 70, kHeaderY);
    EXPECT_EQ(harness.Capture(), shown);
}

// Pressed, moved and released, the screen shows the divider's line, its new place and then the
// new widths as a whole repaint of the tree draws them.
TEST_F(DividerDragTest, TheDraggedDividerShowsAsAWholeRepaintDrawsIt) {
    const auto asRepainted = [&] {
        const testsupport::Image565 shown = harness.Capture();
        harness.PaintAll();
        return shown == harness.Capture();
    };
    harness.Press(kListX + 70, kHeaderY);
    EXPECT_TRUE(asRepainted()) << "pressed";
    harness.Move(kListX + 90, kHeaderY);
    EXPECT_TRUE(asRepainted()) << "moved";
    harness.Release(kListX + 90, kHeaderY);
    EXPECT_TRUE(asRepainted()) << "released";
}

TEST_F(ColumnListTest, AHeaderShortenedTextsAndARowButtonLookRight) {
    DropTextList();
    CColumnListWnd* l = MakeList(3, 300);
    const char* titles[] = {"Time", "Command", "Zone"};
    for (int i = 0; i < 3; ++i) l->SetColumnTitle(i, titles[i]);
    l->SetColumnWidth(0, 1);
    l->SetColumnWidth(1, 2);
    l->SetColumnWidth(2, 1);
    l->SetColumnTextColor(2, 0x0000C0);
    const char* texts[][3] = {{"07:00", "Porch light on", "Front"},
                              {"21:30", "All shades down for the night in every room", "House"},
                              {"23:00", "Alarm armed", "Whole house and garage"}};
    for (const auto& t : texts) {
        CColumnListItem* row = l->AddRow();
        for (int i = 0; i < 3; ++i) row->SetText(i, t[i]);
    }
    l->AddRowButtonIcon(4, 1, "", 50, false, nullptr, RowButtonLayout::kSideBySide, 1);
    l->SelectIndex(1, false);
    harness.PaintAll();
    EXPECT_EQ(Ansi(l->GetRow(1)->GetFittedText(1)).substr(Ansi(l->GetRow(1)->GetFittedText(1)).size() - 3), "...");
    // The selected row's last text ends before its button; the other rows' keep the whole column.
    const CZVRect buttons = CListWndTestPeer::RowButtonsRect(*l);
    CZVDC dc(l);
    dc.SetFont(l->GetFontSize(), 0, 1);
    const int zoneX = l->GetColumnX(2) + l->GetBevel() + 1;
    EXPECT_LT(zoneX + dc.GetTextSize(l->GetRow(1)->GetFittedText(2)).cx, buttons.x);
    EXPECT_EQ(Ansi(l->GetRow(0)->GetFittedText(2)), "Front");
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "column_list"));
}

}  // namespace
