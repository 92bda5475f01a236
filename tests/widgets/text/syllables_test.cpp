#include "widgets/text/syllables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The word with a hyphen at each of its syllable breaks.
std::string Hyphenated(const std::string& word) {
    std::string shown;
    size_t from = 0;
    for (size_t at : SyllableBreaks(word)) {
        shown += word.substr(from, at - from) + "-";
        from = at;
    }
    return shown + word.substr(from);
}

TEST(SyllableBreaks, FallBetweenSyllablesAsAReaderExpects) {
    struct Case {
        const char* word;
        const char* hyphenated;
    } cases[] = {
        // The sample house's menu.
        {"Lighting", "Light-ing"},
        {"Security", "Se-cu-rity"},
        {"Climate", "Cli-mate"},
        {"Sensors", "Sen-sors"},
        {"Schedules", "Sche-dules"},
        {"Irrigation", "Ir-ri-ga-tion"},
        {"Audio", "Au-dio"},
        {"Messages", "Mes-sages"},
        {"Pictures", "Pic-tures"},
        {"Video", "Vi-deo"},
        // One syllable, or no vowel: no break.
        {"Home", "Home"},
        {"Pool", "Pool"},
        {"DVR", "DVR"},
        {"Web", "Web"},
        {"&", "&"},
        {"", ""},
        // -ing keeps the consonants before it, but for a doubled one.
        {"Heating", "Heat-ing"},
        {"Parking", "Park-ing"},
        {"Settings", "Set-tings"},
        // ck and x end the syllable before them; ch, gh, ph, sh, th and wh are one consonant.
        {"Tickets", "Tick-ets"},
        {"Maximum", "Max-i-mum"},
        {"Bathroom", "Bath-room"},
        {"Kitchen", "Kit-chen"},
        // Several consonants: the first ends the syllable before.
        {"Entertainment", "En-ter-tain-ment"},
        {"Control", "Con-trol"},
        {"Intercom", "In-ter-com"},
        // y: a consonant first, a vowel after.
        {"Yellow", "Yel-low"},
        {"Keyboard", "Key-board"},
        // Capitals read as small letters; a break never falls beside another character, nor
        // leaves fewer than two letters before it or three after it.
        {"LIGHTING", "LIGHT-ING"},
        {"Spa/Pool", "Spa/Pool"},
        {"Music", "Mu-sic"},
        {"Camera", "Ca-mera"},
        {"Exit", "Exit"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hyphenated(c.word), c.hyphenated) << c.word;
}

TEST(SplitToFit, TakesAsManySyllablesAsFitOnEachLine) {
    struct Case {
        const char* word;
        size_t letters;  // the longest line that fits, hyphen included
        std::vector<std::string> lines;
    } cases[] = {
        {"Irrigation", 10, {"Irrigation"}},
        {"Irrigation", 7, {"Irriga-", "tion"}},
        {"Irrigation", 5, {"Irri-", "ga-", "tion"}},
        // A syllable that fits on no line stands alone.
        {"Irrigation", 3, {"Ir-", "ri-", "ga-", "tion"}},
        {"Lighting", 4, {"Light-", "ing"}},
        // A word without a break stays whole.
        {"Home", 2, {"Home"}},
        {"", 0, {""}},
    };
    for (const Case& c : cases) {
        const auto fits = [&c](std::string_view line) { return line.size() <= c.letters; };
        EXPECT_EQ(SplitToFit(c.word, fits), c.lines) << c.word << " in " << c.letters;
    }
}

// A caption from the gateway may hold a word of any length: each line is measured about as many
// times as it has syllables, never the whole rest of the word over again.
TEST(SplitToFit, MeasuresALongWordLineByLine) {
    std::string word;
    for (int i = 0; i < 5000; ++i) word += "ba";
    size_t measured = 0;
    const auto fits = [&measured](std::string_view line) {
        measured += line.size();
        return line.size() <= 7;
    };
    const std::vector<std::string> lines = SplitToFit(word, fits);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 7u);
        joined += line.back() == '-' ? line.substr(0, line.size() - 1) : line;
    }
    EXPECT_EQ(joined, word);
    EXPECT_EQ(lines.size(), 1667u);
    EXPECT_LT(measured, 5 * word.size());
}

}  // namespace
