#pragma once
// Where an English word may be split over two lines, with a hyphen, between its syllables: told
// from its letters alone, by a few rules that read most words as a reader expects.
//
// - The vowels are a, e, i, o, u, and y but as the first letter; vowels side by side sound as one.
//   An e that ends the word, alone or before a final s or d, is silent (Home, Schedules).
// - Between two vowels a lone consonant starts the syllable after (Cli-mate, Se-cu-rity), but ck
//   and x end the one before (Pock-et); of two or more consonants the first ends the syllable
//   before (Mes-sages, Pic-tures). ch, ck, gh, ph, sh, th and wh count as one consonant.
// - A final -ing or -ings is a syllable of its own, the consonants before it staying with the
//   syllable before (Light-ing, Park-ing), but for a doubled one (Set-tings).
// - A split leaves two letters or more before it and three or more after it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The places at which the word may be split, as the number of characters before each, ascending.
// Only a word's letters (A to Z) make syllables: a split never falls beside another character.
std::vector<size_t> SyllableBreaks(std::string_view word);

// The word split at its syllable breaks into as few lines as the predicate lets through, each line
// but the last ending in a hyphen: every line takes as many syllables as fit. A syllable that fits
// on no line stands on its own; a word that fits whole stays whole.
std::vector<std::string> SplitToFit(std::string_view word, const std::function<bool(std::string_view line)>& fits);
