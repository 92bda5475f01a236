#include "widgets/text/zvedit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/tablet/keys.h"
#include "support/zvedit_peer.h"
#include "widgets/list_fixture.h"

namespace {

using widgettest::CommandPage;

constexpr int kCommit = 700;
constexpr int kChange = 701;
constexpr int kFieldX = 20;
constexpr int kFieldY = 40;

// A key as the keyboard delivers it: the virtual key and its character (0
// for none).
struct Key {
    int vk;
    int ch;
};
constexpr Key kLeftKey{platform::VK_LEFT, 0};
constexpr Key kRight{platform::VK_RIGHT, 0};
constexpr Key kDelete{platform::VK_DELETE, 0};
constexpr Key kBackKey{platform::VK_BACK, 8};
constexpr Key kEnter{platform::VK_RETURN, 13};
constexpr Key kEscape{platform::VK_ESCAPE, 27};
constexpr Key kLineFeed{platform::VK_RETURN, 10};
Key Char(char c) { return {c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c, c}; }

std::string Text(const CZVEdit* field) {
    CZVString text = field->GetText();
    return text.GetAnsi();
}

class EditTest : public widgettest::ButtonTest {
protected:
    EditTest() { page = new CommandPage(&root); }

    CZVEdit* MakeField(const char* text, int width = 160) {
        auto* field = new CZVEdit(page, CZVRect(kFieldX, kFieldY, width, 24), text, kCommit, kChange, 11);
        page->AddChild(field);
        field->SetFontSize(14);
        return field;
    }
    void Type(std::initializer_list<Key> keys) {
        for (Key key : keys) harness.Native().QueueKey(key.vk, key.ch);
        harness.PumpEvents();
    }
    void TypeText(const std::string& text) {
        for (char c : text) harness.Native().QueueKey(Char(c).vk, Char(c).ch);
        harness.PumpEvents();
    }
    // Root x of the edge before character i, in the font the field measures
    // with (one size larger while it edits).
    int EdgeX(CZVEdit* field, int i, bool editing) {
        CZVDC dc(field);
        dc.SetFont(field->GetFontSize() + (editing ? 1 : 0), 0, 1);
        CZVString prefix = field->GetDisplayText().Left(i);
        const int width = dc.GetTextExtent(prefix.GetAnsi(), i).cx;
        return kFieldX + width + field->GetBevel();
    }
    // Keys go to the field while it edits: it holds the main window's focus.
    bool Editing(CZVEdit* field) const { return root.GetFocusWindow() == field; }
    // The text after a marker typed where the field puts the next character: at the caret, over
    // the selection when there is one.
    std::string TypedAtCaret(CZVEdit* field) {
        Type({Char('|')});
        return Text(field);
    }
    // The root column of the caret line that the field drew last (a black line over its whole
    // inner height), or -1 when it shows none.
    int CaretColumn(CZVEdit* field) {
        const int bevel = field->GetBevel();
        const int left = field->ToRootX(0), top = field->ToRootY(0);
        for (int x = left + bevel; x < left + field->GetWidth() - bevel; ++x) {
            bool line = true;
            for (int y = top + bevel; line && y < top + field->GetHeight() - bevel; ++y)
                line = harness.PixelAt(x, y) == 0;
            if (line) return x;
        }
        return -1;
    }
    // The root column of the caret drawn before character i while the field edits.
    int CaretColumnAt(CZVEdit* field, int i) { return EdgeX(field, i, true) + field->GetBevel(); }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& c : page->commands) ids.push_back(c.id);
        return ids;
    }
    int Count(int id) const {
        int n = 0;
        for (const auto& c : page->commands) n += c.id == id;
        return n;
    }

    CommandPage* page;
};

// ---- typing and keys

TEST_F(EditTest, BeginEditSelectsTheWholeTextAndTypingReplacesIt) {
    CZVEdit* field = MakeField("hello");
    field->BeginEdit();
    EXPECT_TRUE(Editing(field));
    TypeText("hi");
    EXPECT_EQ(Text(field), "hi");
    EXPECT_EQ(CaretColumn(field), CaretColumnAt(field, 2));
    EXPECT_EQ(Ids(), (std::vector<int>{kChange, kChange}));
    EXPECT_EQ(TypedAtCaret(field), "hi|") << "no selection is left";
}

struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    const char* text;
    int caret;
    int changes;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class EditKeysTest : public EditTest, public ::testing::WithParamInterface<KeyCase> {};

// Every case starts on "abcd" with the whole text selected.
TEST_P(EditKeysTest, EditsTheTextAndKeepsTheCaretInIt) {
    const KeyCase& c = GetParam();
    CZVEdit* field = MakeField("abcd");
    field->BeginEdit();
    for (Key key : c.keys) Type({key});
    EXPECT_EQ(Text(field), c.text);
    EXPECT_EQ(Count(kChange), c.changes);
    EXPECT_EQ(Count(kCommit), 0);
    // No selection is left: the next character goes in at the caret and replaces nothing.
    const std::string text = c.text;
    EXPECT_EQ(TypedAtCaret(field), text.substr(0, c.caret) + "|" + text.substr(c.caret));
}

INSTANTIATE_TEST_SUITE_P(Keys, EditKeysTest,
                         ::testing::Values(
                             // A selection collapses to its end, then moves one more (not past the ends).
                             KeyCase{"RightCollapsesToTheEnd", {kRight}, "abcd", 4, 0},
                             KeyCase{"LeftCollapsesToTheStart", {kLeftKey}, "abcd", 0, 0},
                             KeyCase{"LeftMovesAndStopsAtZero",
                                     {kRight, kLeftKey, kLeftKey, kLeftKey, kLeftKey, kLeftKey, kLeftKey},
                                     "abcd",
                                     0,
                                     0},
                             KeyCase{"InsertsAtTheCaret", {kRight, kLeftKey, kLeftKey, Char('x')}, "abxcd", 3, 1},
                             KeyCase{"BackspaceRemovesTheCharacterBefore", {kRight, kLeftKey, kBackKey}, "abd", 2, 1},
                             KeyCase{"BackspaceAtTheStartOnlyReports", {kLeftKey, kBackKey}, "abcd", 0, 1},
                             KeyCase{"DeleteRemovesTheCharacterAt", {kRight, kLeftKey, kLeftKey, kDelete}, "abd", 2, 1},
                             KeyCase{"DeleteAtTheEndDoesNothing", {kRight, kDelete}, "abcd", 4, 0},
                             // A full stop is text like any other character.
                             KeyCase{"FullStopIsTyped", {kRight, Char('.')}, "abcd.", 5, 1},
                             // Backspace over a selection removes just the selection.
                             KeyCase{"BackspaceRemovesOnlyTheSelection", {kBackKey}, "", 0, 1},
                             KeyCase{"TabIsIgnored", {kRight, {platform::VK_TAB, 9}}, "abcd", 4, 0},
                             KeyCase{"LineFeedWithoutCompletionIsIgnored", {kRight, kLineFeed}, "abcd", 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTest, BackspaceWithADraggedSelectionRemovesOnlyThatSelection) {
    CZVEdit* field = MakeField("abcdef");
    harness.Press(EdgeX(field, 1, false), kFieldY + 10);
    ASSERT_TRUE(Editing(field));
    EXPECT_EQ(CaretColumn(field), CaretColumnAt(field, 1));
    harness.Move(EdgeX(field, 4, true), kFieldY + 10);
    harness.Release(EdgeX(field, 4, true), kFieldY + 10);
    // The caret follows the finger; the selection reaches back to the press.
    EXPECT_EQ(CaretColumn(field), CaretColumnAt(field, 4));
    Type({kBackKey});
    EXPECT_EQ(Text(field), "aef");
    EXPECT_EQ(TypedAtCaret(field), "a|ef");
}

// ---- ending the edit

TEST_F(EditTest, EnterCommitsOnceOnlyWhenTheTextChanged) {
    CZVEdit* field = MakeField("abc");
    field->BeginEdit();
    Type({kEnter});
    EXPECT_FALSE(Editing(field));
    EXPECT_EQ(Count(kCommit), 0);

    field->BeginEdit();
    Type({kRight, Char('d'), kEnter});
    EXPECT_EQ(Text(field), "abcd");
    EXPECT_EQ(Count(kCommit), 1);
    // The change was committed once: neither ending again nor a next edit without a change
    // commits it a second time.
    field->EndEdit();
    EXPECT_EQ(Count(kCommit), 1);
    field->BeginEdit();
    Type({kEnter});
    EXPECT_EQ(Count(kCommit), 1);
}

// Every change of the text is committed when the edit ends, whichever key
// made it; an uncommitted change would be lost with the field.
TEST_F(EditTest, EveryKindOfChangeIsCommitted) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* text;
    };
    const Case cases[] = {
        // The edit begins with the whole text selected.
        {"Delete", {kLeftKey, kDelete}, "bc"},
        {"Backspace over the selection", {kBackKey}, ""},
        {"Character over the selection", {Char('d')}, "d"},
    };
    for (const Case& c : cases) {
        CZVEdit* field = MakeField("abc");
        field->BeginEdit();
        const int before = Count(kCommit);
        for (Key key : c.keys) Type({key});
        Type({kEnter});
        EXPECT_EQ(Text(field), c.text) << c.name;
        EXPECT_EQ(Count(kCommit), before + 1) << c.name;
    }
}

TEST_F(EditTest, EscapeRestoresTheTextOfTheBeginningAndCommitsNothing) {
    CZVEdit* field = MakeField("abc");
    field->BeginEdit();
    TypeText("xyz");
    Type({kEscape});
    EXPECT_FALSE(Editing(field));
    EXPECT_EQ(Text(field), "abc");
    EXPECT_EQ(Count(kCommit), 0);
    EXPECT_EQ(Count(kChange), 3);
}

TEST_F(EditTest, IgnoreNextEnterSwallowsOneEnter) {
    CZVEdit* field = MakeField("abc");
    field->SetIgnoreNextEnter(1);
    field->BeginEdit();
    Type({kEnter});
    EXPECT_TRUE(Editing(field));
    Type({kEnter});
    EXPECT_FALSE(Editing(field));
}

// The line feed completes what is missing of a web address, keeps what is there, and ends the edit.
TEST_F(EditTest, LineFeedCompletesAWebAddressAndEnds) {
    // A text at the string's limit has no room for the completion.
    const std::string longest(CZVString::kMaxBytes - 1, 'w');
    struct Case {
        std::string in;
        std::string out;
    };
    for (const Case& c :
         {Case{"example", "http://example.com"}, Case{"HTTP://WWW.X.COM", "HTTP://WWW.X.COM"},
          Case{"http://a", "http://a.com"}, Case{"b.com", "http://b.com"}, Case{"", ""}, Case{longest, longest}}) {
        CZVEdit* field = MakeField(c.in.c_str());
        field->SetCompleteWebAddress(1);
        field->BeginEdit();
        Type({kRight, kLineFeed});
        EXPECT_FALSE(Editing(field)) << c.in;
        EXPECT_EQ(Text(field), c.out) << c.in;
        delete field;
    }
}

// ---- limits

TEST_F(EditTest, ATextAtTheStringLimitTakesNoMoreAndTheCaretStaysInIt) {
    const std::string full(CZVString::kMaxBytes - 1, 'a');
    CZVEdit* field = MakeField(full.c_str());
    field->BeginEdit();
    Type({kRight, Char('b')});
    EXPECT_EQ(field->GetText().GetLength(), CZVString::kMaxBytes - 1);
    // The caret stays at the end: Backspace takes the last character.
    Type({kBackKey});
    EXPECT_EQ(Text(field), full.substr(1));
    Type({Char('c')});
    EXPECT_EQ(Text(field), full.substr(1) + "c");
}

TEST_F(EditTest, TextReplacedWhileEditingKeepsCaretAndSelectionInside) {
    CZVEdit* field = MakeField("abcdefgh");
    field->BeginEdit();
    field->SetText("ab", false);
    field->Redraw();
    harness.PaintMarked();
    // The whole shorter text stays selected, the caret at its end.
    EXPECT_EQ(CaretColumn(field), CaretColumnAt(field, 2));
    EXPECT_EQ(TypedAtCaret(field), "|");
    field->SetText("", false);
    Type({kBackKey, kDelete, kLeftKey, Char('y')});
    EXPECT_EQ(Text(field), "y");
    EXPECT_EQ(TypedAtCaret(field), "y|");
}

// ---- focus

TEST_F(EditTest, TheFieldTakesTheFocusAndGivesItBack) {
    auto* other = new CZVWindow(page, CZVRect(0, 0, 10, 10), 0);
    page->AddChild(other);
    root.SetFocusWindow(other);
    CZVEdit* field = MakeField("abc");
    field->BeginEdit();
    EXPECT_EQ(root.GetFocusWindow(), field);
    Type({kEnter});
    EXPECT_EQ(root.GetFocusWindow(), other);
    // The ended field is no longer the one editing: gone, it leaves nothing behind that a next
    // field would end.
    delete field;
    CZVEdit* next = MakeField("def");
    next->BeginEdit();
    EXPECT_EQ(root.GetFocusWindow(), next);
    Type({kEnter});
    EXPECT_EQ(root.GetFocusWindow(), other);
}

TEST_F(EditTest, ASecondFieldEndsTheFirstAndBothHandTheFocusBackInTurn) {
    auto* other = new CZVWindow(page, CZVRect(0, 0, 10, 10), 0);
    page->AddChild(other);
    root.SetFocusWindow(other);
    CZVEdit* first = MakeField("one");
    auto* second = new CZVEdit(page, CZVRect(kFieldX, 100, 160, 24), "two", 800, kChange, 11);
    page->AddChild(second);
    first->BeginEdit();
    TypeText("1");
    second->BeginEdit();
    EXPECT_FALSE(Editing(first));
    EXPECT_EQ(Count(kCommit), 1);
    EXPECT_EQ(root.GetFocusWindow(), second);
    // A field that is not editing has no focus to hand back.
    first->EndEdit();
    EXPECT_EQ(root.GetFocusWindow(), second);
    second->EndEdit();
    EXPECT_EQ(root.GetFocusWindow(), other);
}

TEST_F(EditTest, DestroyingTheEditingFieldGivesTheFocusBack) {
    auto* other = new CZVWindow(page, CZVRect(0, 0, 10, 10), 0);
    page->AddChild(other);
    root.SetFocusWindow(other);
    CZVEdit* field = MakeField("abc");
    field->BeginEdit();
    delete field;
    EXPECT_EQ(root.GetFocusWindow(), other);
    EXPECT_EQ(CZVEditTestPeer::ActiveField(), nullptr);
    Type({Char('x')});
    // A next field takes the keys.
    CZVEdit* next = MakeField("def");
    next->BeginEdit();
    EXPECT_EQ(root.GetFocusWindow(), next);
}

// A field torn down with its page no longer reaches the root through its tree: the root gives
// back what the field took, the I-beam over the screen and the keys.
TEST_F(EditTest, AFieldTornDownWithItsPageGivesBackTheCursorAndTheKeys) {
    auto* other = new CZVWindow(&root, CZVRect(0, 0, 10, 10), 0);
    root.AddChild(other);
    root.SetFocusWindow(other);
    root.PushCursor(root, platform::CursorShape::Arrow);
    CZVEdit* field = MakeField("abc");
    harness.Tap(kFieldX + 10, kFieldY + 12);
    harness.Move(kFieldX + 12, kFieldY + 12, 0);
    ASSERT_TRUE(Editing(field));
    ASSERT_EQ(harness.Native().GetCursor(), platform::CursorShape::IBeam);
    delete page;
    page = nullptr;
    EXPECT_EQ(harness.Native().GetCursor(), platform::CursorShape::Arrow);
    EXPECT_EQ(root.GetFocusWindow(), other);
    EXPECT_EQ(CZVEditTestPeer::ActiveField(), nullptr);
}

TEST_F(EditTest, AFocusWindowDestroyedMeanwhileIsNotHandedBack) {
    auto* other = new CZVWindow(page, CZVRect(0, 0, 10, 10), 0);
    page->AddChild(other);
    root.SetFocusWindow(other);
    CZVEdit* field = MakeField("abc");
    field->BeginEdit();
    delete other;
    Type({kEnter});
    EXPECT_EQ(root.GetFocusWindow(), nullptr);
    Type({Char('x')});
}

TEST_F(EditTest, ThePageMayDeleteTheFieldOnItsCommands) {
    CZVEdit* field = MakeField("abc");
    page->onCommand = [&](int id) {
        if (id == kCommit) {
            delete field;
            field = nullptr;
        }
    };
    field->BeginEdit();
    Type({kRight, Char('d'), kEnter});
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(root.GetFocusWindow(), nullptr);
}

// ---- touch

TEST_F(EditTest, ATouchInsideStartsEditingAtThePointAndATouchOutsideEndsIt) {
    CZVEdit* field = MakeField("abcdef");
    harness.Tap(EdgeX(field, 3, false), kFieldY + 12);
    EXPECT_TRUE(Editing(field));
    EXPECT_EQ(CaretColumn(field), CaretColumnAt(field, 3));
    harness.Tap(kFieldX + 1, kFieldY + 12);
    EXPECT_EQ(CaretColumn(field), CaretColumnAt(field, 0));
    harness.Tap(kFieldX + 159, kFieldY + 12);
    EXPECT_EQ(CaretColumn(field), CaretColumnAt(field, 6));
    // A tap selects nothing: the next character goes in at the caret.
    EXPECT_EQ(TypedAtCaret(field), "abcdef|");
    harness.Tap(300, 200);
    EXPECT_FALSE(Editing(field));
    EXPECT_EQ(root.GetFocusWindow(), nullptr);
}

// The pointer over the field shows the I-beam; leaving the field, or the
// field going away under it, brings the cursor back. A full-screen tablet's
// hidden cursor stays hidden.
TEST_F(EditTest, ThePointerOverTheFieldShowsTheIBeam) {
    using platform::CursorShape;
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "window");
        root.PushCursor(root, fullScreen ? CursorShape::Hidden : CursorShape::Arrow);
        const CursorShape rest = harness.Native().GetCursor();
        CZVEdit* field = MakeField("abcdef");
        harness.Move(kFieldX + 10, kFieldY + 12, 0);
        EXPECT_EQ(harness.Native().GetCursor(), fullScreen ? CursorShape::Hidden : CursorShape::IBeam);
        harness.Move(kFieldX + 20, kFieldY + 12, 0);
        harness.Move(300, 200, 0);
        EXPECT_EQ(harness.Native().GetCursor(), rest);
        harness.Move(kFieldX + 10, kFieldY + 12, 0);
        delete field;
        EXPECT_EQ(harness.Native().GetCursor(), rest);
    }
}

TEST_F(EditTest, PasswordFieldsShowAndMeasureStars) {
    CZVEdit* field = MakeField("secret");
    field->SetPassword(1);
    EXPECT_STREQ(field->GetDisplayText().GetAnsi(), "******");
    harness.Tap(EdgeX(field, 2, false), kFieldY + 12);
    EXPECT_EQ(CaretColumn(field), CaretColumnAt(field, 2));
    EXPECT_STREQ(field->GetText().GetAnsi(), "secret");
}

TEST_F(EditTest, ALongTextKeepsItsEndAndTheCaretInView) {
    CZVEdit* field = MakeField("a rather long text that is wider than its field", 80);
    field->BeginEdit();
    Type({kRight});
    // The caret is a black line inside the field, not past its right edge.
    const int caretX = CaretColumn(field);
    EXPECT_GT(caretX, kFieldX + 40);
    EXPECT_LT(caretX, kFieldX + 80);
    // A tap near the right edge lands near the end of the text: within its last three letters.
    harness.Tap(kFieldX + 78, kFieldY + 12);
    const std::string typed = TypedAtCaret(field);
    EXPECT_GT(typed.find('|'), typed.size() - 4) << typed;
}

// ---- look

// Whatever text colour the field was given, its text reads on the face it is drawn on: at rest and
// while it edits, when its face is another.
TEST_F(EditTest, TheTextReadsOnTheFaceItIsDrawnOn) {
    const COLORREF light = MakeColor(240, 240, 235);
    const COLORREF dark = MakeColor(30, 40, 60);
    const struct Case {
        const char* what;
        COLORREF face, text;                // at rest
        COLORREF editingFace, editingText;  // while editing
    } cases[] = {
        {"light text asked for on a light face while editing", dark, kWhite, light, kWhite},
        {"dark text asked for on a dark face at rest", dark, MakeColor(20, 20, 20), light, kBlack},
        {"readable colours as asked", light, MakeColor(0, 0, 120), dark, MakeColor(255, 255, 150)},
    };
    // The largest brightness gap between the face and a pixel of the field's inner area left of
    // the root column `right` (the caret stands there while the field edits).
    const auto contrast = [&](CZVEdit* field, COLORREF face, int right) {
        const int bevel = field->GetBevel();
        const int ground = PerceivedBrightness(ColorFrom565(ToRgb565(face)));
        int gap = 0;
        for (int y = kFieldY + bevel; y < kFieldY + field->GetHeight() - bevel; ++y)
            for (int x = kFieldX + bevel; x < right; ++x)
                gap = std::max(gap, std::abs(PerceivedBrightness(ColorFrom565(harness.PixelAt(x, y))) - ground));
        return gap;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZVEdit* field = MakeField("");
        field->SetFaceColor(c.face);
        field->SetTextColor(c.text);
        field->SetEditingColors(c.editingText, c.editingFace);
        field->BeginEdit();
        TypeText("MWM");
        EXPECT_GE(contrast(field, c.editingFace, CaretColumn(field) - 1), kReadableBrightnessGap) << "editing";
        harness.Tap(300, 200);
        ASSERT_FALSE(Editing(field));
        EXPECT_GE(contrast(field, c.face, kFieldX + field->GetWidth() - field->GetBevel()), kReadableBrightnessGap)
            << "at rest";
        delete field;
    }
}

}  // namespace
