#include "widgets/text/syllables.h"

#include <array>

namespace {

constexpr size_t kLettersBefore = 2;
constexpr size_t kLettersAfter = 3;
constexpr size_t kNone = std::string_view::npos;

// Consonant pairs that sound as one.
constexpr std::array<std::string_view, 7> kDigraphs = {"ch", "ck", "gh", "ph", "sh", "th", "wh"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLetter(char c) { return Lower(c) >= 'a' && Lower(c) <= 'z'; }

bool IsVowelLetter(char c, size_t at) {
    switch (Lower(c)) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u': return true;
    case 'y': return at > 0;
    default: return false;
    }
}

bool EndsWith(std::string_view word, std::string_view ending) {
    if (word.size() < ending.size()) return false;
    for (size_t i = 0; i < ending.size(); ++i)
        if (Lower(word[word.size() - ending.size() + i]) != ending[i]) return false;
    return true;
}

// Which characters of the word are vowels that make a syllable: a silent final e does not.
std::vector<bool> SoundedVowels(std::string_view word) {
    const size_t n = word.size();
    std::vector<bool> vowel(n);
    for (size_t i = 0; i < n; ++i) vowel[i] = IsVowelLetter(word[i], i);
    size_t silent = kNone;
    if (EndsWith(word, "e"))
        silent = n - 1;
    else if (EndsWith(word, "es") || EndsWith(word, "ed"))
        silent = n - 2;
    if (silent != kNone && silent > 0 && IsLetter(word[silent - 1]) && !vowel[silent - 1]) vowel[silent] = false;
    return vowel;
}

// Where a final -ing or -ings after a consonant starts; kNone without one, or after a doubled
// consonant, which splits as any two do.
size_t IngStart(std::string_view word, const std::vector<bool>& vowel) {
    const size_t length = EndsWith(word, "ing") ? 3 : EndsWith(word, "ings") ? 4 : 0;
    if (length == 0 || word.size() <= length) return kNone;
    const size_t start = word.size() - length;
    if (!IsLetter(word[start - 1]) || vowel[start - 1]) return kNone;
    return start >= 2 && Lower(word[start - 2]) == Lower(word[start - 1]) ? kNone : start;
}

size_t ConsonantLength(std::string_view word, size_t at) {
    for (std::string_view digraph : kDigraphs)
        if (at + 1 < word.size() && Lower(word[at]) == digraph[0] && Lower(word[at + 1]) == digraph[1]) return 2;
    return 1;
}

// The split between the vowels before `first` and from `end` on, the consonants between them
// being word[first, end); kNone when they hold another character than a letter.
size_t SplitBetween(std::string_view word, size_t first, size_t end, size_t ingStart) {
    for (size_t i = first; i < end; ++i)
        if (!IsLetter(word[i])) return kNone;
    if (end == ingStart) return end;
    const size_t length = ConsonantLength(word, first);
    if (first + length < end) return first + length;
    const bool closesBefore = length == 2 ? Lower(word[first]) == 'c' : Lower(word[first]) == 'x';
    return closesBefore ? end : first;
}

}  // namespace

std::vector<size_t> SyllableBreaks(std::string_view word) {
    const std::vector<bool> vowel = SoundedVowels(word);
    const size_t ingStart = IngStart(word, vowel);
    const auto nextVowel = [&](size_t from) {
        while (from < word.size() && !vowel[from]) ++from;
        return from;
    };
    std::vector<size_t> breaks;
    for (size_t group = nextVowel(0); group < word.size();) {
        size_t consonants = group;
        while (consonants < word.size() && vowel[consonants]) ++consonants;
        const size_t next = nextVowel(consonants);
        if (next >= word.size()) break;
        const size_t at = SplitBetween(word, consonants, next, ingStart);
        if (at != kNone && at >= kLettersBefore && word.size() - at >= kLettersAfter) breaks.push_back(at);
        group = next;
    }
    return breaks;
}

std::vector<std::string> SplitToFit(std::string_view word, const std::function<bool(std::string_view line)>& fits) {
    const std::vector<size_t> breaks = SyllableBreaks(word);
    const auto lineTo = [word](size_t start, size_t at) { return std::string(word.substr(start, at - start)) + "-"; };
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        // The last split whose line fits, else the first, its syllable standing alone; lines only
        // grow longer, so the first that does not fit ends the search. The rest of the word is
        // measured only once every split fits.
        size_t split = kNone;
        bool everySplitFits = true;
        for (size_t at : breaks) {
            if (at <= start) continue;
            if (!fits(lineTo(start, at))) {
                if (split == kNone) split = at;
                everySplitFits = false;
                break;
            }
            split = at;
        }
        if (split == kNone || (everySplitFits && fits(word.substr(start)))) {
            lines.emplace_back(word.substr(start));
            return lines;
        }
        lines.push_back(lineTo(start, split));
        start = split;
    }
}
