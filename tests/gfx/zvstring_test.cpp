/*
 * Pins down CZVString, which holds its text either as Windows-1252 bytes or as 16-bit units, and
 * the moments at which it changes form. Assignment keeps the target's form, whereas comparing,
 * adding or trimming can convert an operand in place, so many tests check GetKind as well as the
 * text. Construction, appending and formatting work within a 10,000-byte buffer limit and report
 * failure by an empty or unchanged string. Caller errors raise an assert, counted by
 * AssertCounter, and still give a defined result.
 */
#include "gfx/zvstring.h"

#include <gtest/gtest.h>

#include <string>

#include "support/assert_counter.h"

namespace {

// The 16-bit text goes in as the first of two parts; the empty second part adds nothing.
CZVString Wide(const char16_t* text) { return CZVString(text, u""); }

std::string Repeat(int count, char c = 'x') { return std::string(count, c); }

TEST(ZVString, EmptyStringsOfBothForms) {
    CZVString ansi;
    EXPECT_EQ(ansi.GetKind(), CZVString::kAnsi);
    EXPECT_TRUE(ansi.IsEmpty());
    EXPECT_EQ(ansi.GetLength(), 0);
    EXPECT_STREQ(ansi.GetAnsi(), "");

    CZVString wide(CZVString::kWide);
    EXPECT_EQ(wide.GetKind(), CZVString::kWide);
    EXPECT_TRUE(wide.IsEmpty());
    EXPECT_EQ(wide.GetLength(), 0);
}

// The 10,000-byte limit holds for every way a buffer is made.
struct LimitCase {
    const char* name;
    int kind;
    int first;   // characters already held
    int second;  // characters added
    // Whether the characters and one terminator stay within the limit, at one byte each for 8-bit
    // text and two for 16-bit.
    bool fits;
};

class ZVStringLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(ZVStringLimit, TwoPartConstructionAndAppend) {
    const LimitCase& c = GetParam();
    const int total = c.first + c.second;
    if (c.kind == CZVString::kAnsi) {
        std::string a = Repeat(c.first, 'a'), b = Repeat(c.second, 'b');
        CZVString joined(a.c_str(), b.c_str());
        // A construction that doesn't fit gives an empty string, not a shortened one; an append
        // that doesn't fit leaves the text as it was.
        EXPECT_EQ(joined.GetLength(), c.fits ? total : 0);

        CZVString appended(a.c_str());
        appended += b.c_str();
        EXPECT_EQ(appended.GetLength(), c.fits ? total : c.first);
        EXPECT_EQ(appended.Left(c.first).Compare(a.c_str()), 0) << "old text kept";
    } else {
        std::u16string a(c.first, u'a'), b(c.second, u'b');
        CZVString joined(a.c_str(), b.c_str());
        EXPECT_EQ(joined.GetLength(), c.fits ? total : 0);

        CZVString appended(a.c_str(), u"");
        appended += b.c_str();
        EXPECT_EQ(appended.GetLength(), c.fits ? total : c.first);
        EXPECT_EQ(appended.GetKind(), CZVString::kWide);
    }
}

// 1000 + 8999 characters and a terminator make exactly 10,000 bytes, and one more character fails.
// In 16-bit form 4,999 characters make (4999 + 1) * 2 = 10,000 bytes, while 5,000 need 10,002.
INSTANTIATE_TEST_SUITE_P(Cases, ZVStringLimit,
                         testing::Values(LimitCase{"Ansi9999", CZVString::kAnsi, 1000, 8999, true},
                                         LimitCase{"Ansi10000", CZVString::kAnsi, 1000, 9000, false},
                                         LimitCase{"Wide4999", CZVString::kWide, 999, 4000, true},
                                         LimitCase{"Wide5000", CZVString::kWide, 1000, 4000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZVString, ConversionToWideIsNotLimitedButCopiesAre) {
    std::string text = Repeat(6000);
    CZVString s(text.c_str());
    ASSERT_EQ(s.GetLength(), 6000);
    ASSERT_TRUE(s.ToWide());
    EXPECT_EQ(s.GetLength(), 6000);  // 12,002 bytes
    // The copy needs a new buffer of the same 12,002 bytes, which the limit refuses. It comes out
    // empty but still takes over the source's form, so code that copies a long converted string
    // must check the length.
    CZVString copy(s);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetKind(), CZVString::kWide);
}

struct FormatCase {
    const char* name;
    int kind;
    int length;
    // Both the return value and the length afterwards; 0 stands for a failure as well as for an
    // empty result.
    int expected;
};

class ZVStringFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(ZVStringFormat, LengthsAroundTheBufferLadder) {
    const FormatCase& c = GetParam();
    CZVString s(c.kind);
    // Gives the string a text to lose: a failed Format must leave length 0, not the 3 of the old
    // text. The assignment doesn't change the form chosen above.
    s = "old";
    std::string text = Repeat(c.length);
    EXPECT_EQ(s.Format("%s", text.c_str()), c.expected);
    EXPECT_EQ(s.GetLength(), c.expected);
    EXPECT_EQ(s.GetKind(), c.kind);
}

// The longest results are one character short of 39 * 256 = 9984 and 19 * 256 = 4864, the last
// multiples of 256 characters within 10,000 bytes; the next ones, 40 * 256 bytes and 20 * 256 * 2
// bytes, both come to 10,240. Format therefore gives up slightly earlier than construction, which
// accepts 9,999 characters.
INSTANTIATE_TEST_SUITE_P(Cases, ZVStringFormat,
                         testing::Values(FormatCase{"AnsiShort", CZVString::kAnsi, 255, 255},
                                         FormatCase{"AnsiHeap", CZVString::kAnsi, 300, 300},
                                         FormatCase{"AnsiLongest", CZVString::kAnsi, 9983, 9983},
                                         FormatCase{"AnsiTooLong", CZVString::kAnsi, 9984, 0},
                                         FormatCase{"Ansi10000", CZVString::kAnsi, 10000, 0},
                                         FormatCase{"WideHeap", CZVString::kWide, 300, 300},
                                         FormatCase{"WideLongest", CZVString::kWide, 4863, 4863},
                                         FormatCase{"WideTooLong", CZVString::kWide, 4864, 0},
                                         FormatCase{"Empty", CZVString::kAnsi, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZVString, FormatMayTakeItsOwnTextAsArgument) {
    CZVString s("pump");
    // The argument points into the string's own buffer, so the result has to be complete before
    // that buffer is overwritten or freed.
    EXPECT_EQ(s.Format("%s %d", s.GetAnsi(), 2), 6);
    EXPECT_STREQ(s.GetAnsi(), "pump 2");

    std::string longText = Repeat(400);
    s = longText.c_str();
    // The same with a long text, 400 characters and two brackets, which is past the short lengths
    // a small buffer would cover.
    EXPECT_EQ(s.Format("<%s>", s.GetAnsi()), 402);

    CZVString wide = Wide(u"\u20ac");
    // The format is 8-bit text even for a 16-bit string, and its byte 80 must come out as the euro
    // sign. The count is in characters: "5", a space and the sign make 3.
    EXPECT_EQ(wide.Format("%d \x80", 5), 3);
    EXPECT_EQ(std::u16string(wide.GetWide()), u"5 \u20ac");
}

TEST(ZVString, AssignmentKeepsTheTargetsForm) {
    CZVString ansi("x");
    // The source is 16-bit but the target stays 8-bit, so the text is converted on the way: U+00E9
    // to byte E9 and U+20AC to byte 80.
    ansi = Wide(u"caf\u00e9 \u20ac");
    EXPECT_EQ(ansi.GetKind(), CZVString::kAnsi);
    EXPECT_STREQ(ansi.GetAnsi(), "caf\xe9 \x80");

    CZVString wide = Wide(u"x");
    wide = CZVString("caf\xe9 \x80");
    EXPECT_EQ(wide.GetKind(), CZVString::kWide);
    EXPECT_EQ(std::u16string(wide.GetWide()), u"caf\u00e9 \u20ac");

    // A plain 8-bit literal doesn't turn a 16-bit target back into an 8-bit one either.
    wide = "\x9c";
    EXPECT_EQ(wide.GetKind(), CZVString::kWide);
    EXPECT_EQ(std::u16string(wide.GetWide()), u"\u0153");

    // A text that 8-bit cannot hold leaves an 8-bit target empty.
    ansi = Wide(u"\u0100");
    EXPECT_EQ(ansi.GetKind(), CZVString::kAnsi);
    EXPECT_TRUE(ansi.IsEmpty());
}

// Every byte converts to one 16-bit character and back.
TEST(ZVString, EveryByteSurvivesARoundTrip) {
    // Starts at 1 because a zero byte would end the text.
    for (int byte = 1; byte < 256; ++byte) {
        char text[2] = {static_cast<char>(byte), 0};
        CZVString s(text);
        ASSERT_TRUE(s.ToWide());
        ASSERT_TRUE(s.ToAnsi()) << byte;
        // Compared as unsigned, since plain char may be signed and would make bytes from 80 up
        // negative.
        EXPECT_EQ(static_cast<unsigned char>(s.GetAnsi()[0]), byte);
    }
}

struct ByteCase {
    unsigned char byte;
    char16_t unit;
};

class ZVStringBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(ZVStringBytes, ConvertBothWays) {
    const ByteCase& c = GetParam();
    const char text[2] = {static_cast<char>(c.byte), 0};
    CZVString s(text);
    // Asking for the other form converts, so each direction is checked from a string built in the
    // opposite form.
    EXPECT_EQ(s.GetWide()[0], c.unit);

    const char16_t units[2] = {c.unit, 0};
    CZVString w(units, u"");
    EXPECT_EQ(static_cast<unsigned char>(w.GetAnsi()[0]), c.byte);

    // Put into a buffer that held a longer text, the string keeping its form.
    const CZVString kept(text);
    std::u16string wide = u"held before";
    // The longer old contents must vanish completely: the result is one unit long, with nothing of
    // "held before" behind it.
    kept.WideInto(wide);
    EXPECT_EQ(wide, std::u16string(1, c.unit));
    EXPECT_EQ(kept.GetKind(), CZVString::kAnsi);
}

// Within 80 to 9F most bytes stand for characters far outside that range, such as 80 for U+20AC.
// The five bytes 81, 8D, 8F, 90 and 9D have no such character and map to the control code of the
// same number, which is what lets each byte convert back.
INSTANTIATE_TEST_SUITE_P(HighControls, ZVStringBytes,
                         testing::Values(ByteCase{0x80, 0x20AC}, ByteCase{0x81, 0x0081}, ByteCase{0x82, 0x201A},
                                         ByteCase{0x85, 0x2026}, ByteCase{0x8A, 0x0160}, ByteCase{0x8D, 0x008D},
                                         ByteCase{0x8E, 0x017D}, ByteCase{0x8F, 0x008F}, ByteCase{0x90, 0x0090},
                                         ByteCase{0x91, 0x2018}, ByteCase{0x96, 0x2013}, ByteCase{0x99, 0x2122},
                                         ByteCase{0x9C, 0x0153}, ByteCase{0x9D, 0x009D}, ByteCase{0x9F, 0x0178}));

// Outside that block a byte and its unit have the same number; 7F and A0 are the neighbours on
// either side.
INSTANTIATE_TEST_SUITE_P(Latin1, ZVStringBytes,
                         testing::Values(ByteCase{0x7F, 0x007F}, ByteCase{0xA0, 0x00A0}, ByteCase{0xA9, 0x00A9},
                                         ByteCase{0xC4, 0x00C4}, ByteCase{0xDF, 0x00DF}, ByteCase{0xE9, 0x00E9},
                                         ByteCase{0xFF, 0x00FF}));

TEST(ZVString, CharacterWithoutAByteFailsTheConversion) {
    // The units 80 and 9F fail although bytes of those numbers exist, because those bytes mean
    // U+20AC and U+0178. The last value is half of a surrogate pair.
    for (char16_t unit : {char16_t(0x80), char16_t(0x9F), u'\u0100', u'\u2028', u'\ufffd', char16_t(0xD800)}) {
        const char16_t units[3] = {u'a', unit, 0};
        CZVString s(units, u"");
        // One unit without a byte fails the whole conversion, even though the "a" before it has
        // one. The string keeps its form and length, and the calls that hand out 8-bit text give
        // an empty text or a null buffer, so a caller of GetBuffer must check for null.
        EXPECT_EQ(s.ToAnsi(), 0) << int(unit);
        EXPECT_EQ(s.GetKind(), CZVString::kWide);
        EXPECT_STREQ(s.GetAnsi(), "");
        EXPECT_EQ(s.GetLength(), 2);
        EXPECT_EQ(s.GetBuffer(10), nullptr);
    }
}

struct StringPartCase {
    const char* name;
    CZVString (*take)(const CZVString&);
    const char* expected;
    int kind;  // of the result, for a 16-bit source
};

class ZVStringParts : public testing::TestWithParam<StringPartCase> {};

TEST_P(ZVStringParts, FromBothForms) {
    const StringPartCase& c = GetParam();
    CZVString ansi("abcdef");
    CZVString part = c.take(ansi);
    EXPECT_EQ(part.GetKind(), CZVString::kAnsi);
    EXPECT_EQ(part.Compare(c.expected), 0) << part.GetAnsi();

    CZVString wide = Wide(u"abcdef");
    part = c.take(wide);  // part is 8-bit: assignment converts
    EXPECT_EQ(part.Compare(c.expected), 0);
    // Taken again because the assignment above converted the part and so hid the form that the
    // call itself returned.
    EXPECT_EQ(c.take(wide).GetKind(), c.kind);
}

// Counts beyond the text are cut to it, as in Mid(2, 100) and Left(10), but a negative start gives
// nothing instead of counting from 0. For a 16-bit source the three Mid calls without a result
// return a different form from the other rows. Right(0) is empty too, yet has the form of the
// non-empty parts, so being empty does not decide the form.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZVStringParts,
    testing::Values(StringPartCase{"MidToEnd", [](const CZVString& s) { return s.Mid(2, 100); }, "cdef", 0},
                    StringPartCase{"MidInside", [](const CZVString& s) { return s.Mid(1, 2); }, "bc", 0},
                    StringPartCase{"MidAtEnd", [](const CZVString& s) { return s.Mid(6, 1); }, "", 1},
                    StringPartCase{"MidNegative", [](const CZVString& s) { return s.Mid(-1, 2); }, "", 1},
                    StringPartCase{"MidNothing", [](const CZVString& s) { return s.Mid(1, 0); }, "", 1},
                    StringPartCase{"LeftAll", [](const CZVString& s) { return s.Left(10); }, "abcdef", 0},
                    StringPartCase{"Left", [](const CZVString& s) { return s.Left(2); }, "ab", 0},
                    StringPartCase{"Right", [](const CZVString& s) { return s.Right(2); }, "ef", 0},
                    StringPartCase{"RightAll", [](const CZVString& s) { return s.Right(9); }, "abcdef", 0},
                    StringPartCase{"RightNone", [](const CZVString& s) { return s.Right(0); }, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZVString, FindInBothForms) {
    for (const CZVString& s : {CZVString("abcabc\xe9"), Wide(u"abcabc\u00e9")}) {
        // A negative start searches from the beginning.
        EXPECT_EQ(s.Find('c', -5), 2);
        EXPECT_EQ(s.Find('c', 3), 5);
        EXPECT_EQ(s.Find('z', 0), -1);
        EXPECT_EQ(s.ReverseFind('c'), 5);
        EXPECT_EQ(s.ReverseFind('z'), -1);
    }
    EXPECT_EQ(CZVString("abc\xe9").Find('\xe9'), 3);  // a negative char is its byte
    // The character is passed wider than a byte, so units above FF can be looked for.
    EXPECT_EQ(Wide(u"a\u20ac").Find(0x20AC), 1);
    EXPECT_EQ(CZVString().Find('a', 0), -1);

    testsupport::AssertCounter asserts;
    // A start equal to the length is already a caller error: there is no character at 3, so the
    // call asserts once and reports nothing found.
    EXPECT_EQ(CZVString("abc").Find('a', 3), -1);
    EXPECT_EQ(asserts.Count(), 1);
}

TEST(ZVString, TrimInItsOwnBuffer) {
    CZVString s("ab  ");
    s.TrimRight(" ");
    EXPECT_STREQ(s.GetAnsi(), "ab");
    EXPECT_EQ(s.GetLength(), 2);

    // A text made up wholly of characters in the set trims to an empty string.
    s = "   ";
    s.TrimLeft(" \t");
    EXPECT_TRUE(s.IsEmpty());

    s = "\t x y \t";
    s.TrimLeft(" \t");
    s.TrimRight(" \t");
    EXPECT_STREQ(s.GetAnsi(), "x y");
    s.TrimLeft("");  // the terminator is never a member of the set
    EXPECT_STREQ(s.GetAnsi(), "x y");

    CZVString wide = Wide(u" w ");
    // Trimming works on the 8-bit form, so a 16-bit string is left converted afterwards.
    wide.TrimLeft(" ");
    EXPECT_EQ(wide.GetKind(), CZVString::kAnsi);
    EXPECT_STREQ(wide.GetAnsi(), "w ");
}

TEST(ZVString, DirectWritesThroughGetBuffer) {
    CZVString s("abc");
    char* buffer = s.GetBuffer(100);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "abc");
    // The room between the old text and the requested end is zeroed, terminator included, and the
    // length reads 100 until the buffer is released.
    for (int i = 3; i <= 100; ++i) EXPECT_EQ(buffer[i], 0);
    EXPECT_EQ(s.GetLength(), 100);
    // Without an argument the length is measured again up to the first zero, giving 3.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);

    buffer = s.GetBuffer(3);
    buffer[1] = 'X';
    // An explicit length cuts the text: "aXc" becomes "aX".
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s.GetAnsi(), "aX");

    // 9,999 characters and the terminator use up the limit. The request for 10,000 is refused and
    // leaves the current buffer and its length in place.
    EXPECT_EQ(s.GetBuffer(9999) != nullptr, true);
    EXPECT_EQ(s.GetBuffer(10000), nullptr);
    EXPECT_EQ(s.GetLength(), 9999);

    testsupport::AssertCounter asserts;
    s.ReleaseBuffer(20000);  // cut to the room there is
    EXPECT_EQ(s.GetLength(), 9999);
    EXPECT_EQ(asserts.Count(), 1);
}

TEST(ZVString, EqualityConvertsTheLeftOperand) {
    CZVString ansi("abc");
    CZVString wide = Wide(u"abc");
    // The left operand takes the form of the right one and keeps it, so a mere comparison changes
    // a string and can invalidate pointers into its text.
    EXPECT_TRUE(ansi == wide);
    EXPECT_EQ(ansi.GetKind(), CZVString::kWide);

    CZVString other("abd");
    EXPECT_FALSE(wide == other);
    CZVString shorter("ab");
    EXPECT_FALSE(shorter == other);

    // The left operand would have to become 8-bit but has a character without a byte. The two
    // count as unequal and the left one stays 16-bit.
    CZVString cannot = Wide(u"ab\u0100");
    CZVString plain("ab\x80");
    EXPECT_FALSE(cannot == plain);
    EXPECT_EQ(cannot.GetKind(), CZVString::kWide);
}

struct CompareCase {
    CZVString left;
    CZVString right;
    // Just the sign of the result is compared; its size is not relied on.
    int sign;
    int signNoCase;
};

TEST(ZVString, CompareAcrossForms) {
    // Characters compare as unsigned numbers, so E9 sorts after C9 and "z" (7A) before U+0100.
    // Ignoring case does not make E9 and C9 equal.
    const CompareCase cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "abd", -1, -1},
        {"abd", "abc", 1, 1},
        {"ab", "abc", -1, -1},
        {"ABC", "abc", -1, 0},
        {"\xe9", "\xc9", 1, 1},  // only A to Z fold
        {"abc", Wide(u"abc"), 0, 0},
        {Wide(u"ABC"), "abc", -1, 0},
        {"ab", Wide(u"ab\u0100"), -1, -1},
        {Wide(u"ab\u0100"), "ab", 1, 1},
        {"z", Wide(u"\u0100"), -1, -1},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(sign(c.left.Compare(c.right)), c.sign)
            << CZVString(c.left).GetAnsi() << " vs " << CZVString(c.right).GetAnsi();
        EXPECT_EQ(sign(c.left.CompareNoCase(c.right)), c.signNoCase);
    }
    EXPECT_EQ(Wide(u"abc").Compare("abc"), 0);
    // Against plain 8-bit text the string is compared in its 8-bit form, which is empty for
    // U+0100, so it sorts first. Compared with a CZVString, as in the table above, the same
    // character sorts after 8-bit text.
    EXPECT_LT(Wide(u"\u0100").Compare("abc"), 0);
    CZVString wide = Wide(u"ABC");
    EXPECT_EQ(wide.CompareNoCase("abc"), 0);
    // As with trimming, the conversion for the comparison stays.
    EXPECT_EQ(wide.GetKind(), CZVString::kAnsi);
}

TEST(ZVString, ConcatenationTakesTheRightOperandsForm) {
    CZVString a("pool ");
    CZVString b = Wide(u"\u20ac");
    CZVString sum = a + b;
    EXPECT_EQ(sum.GetKind(), CZVString::kWide);
    // The sum is a new string, but the left operand has been converted on the way.
    EXPECT_EQ(a.GetKind(), CZVString::kWide);
    EXPECT_EQ(std::u16string(sum.GetWide()), u"pool \u20ac");

    CZVString c("x");
    CZVString d = "pre-" + c;
    EXPECT_STREQ(d.GetAnsi(), "pre-x");

    // A left operand that 8-bit cannot hold stays 16-bit.
    CZVString e = Wide(u"\u0100");
    // The right operand is 8-bit, which e cannot become, so the sum is built as 16-bit text
    // instead of losing the character.
    CZVString f = e + CZVString("!");
    EXPECT_EQ(std::u16string(f.GetWide()), u"\u0100!");
}

TEST(ZVString, CallerErrorsAreReported) {
    testsupport::AssertCounter asserts;
    // A null first part makes the whole string empty; the valid second part is not used.
    CZVString s(static_cast<const char*>(nullptr), "b");
    EXPECT_TRUE(s.IsEmpty());
    s = "a";
    s.AppendAnsi(nullptr);
    EXPECT_STREQ(s.GetAnsi(), "a");
    EXPECT_TRUE(s.Mid(0, -1).IsEmpty());
    EXPECT_EQ(s.CompareNoCase(static_cast<const char*>(nullptr)), -1);
    // One assert for each of the four bad calls: the null part, the null append, the negative
    // count and the null comparison. The valid assignment in between adds none.
    EXPECT_EQ(asserts.Count(), 4);
    EXPECT_EQ(asserts.LastSource(), "zvstring");
}

}  // namespace
