#pragma once
// The widths of texts in one font: each text measured once, and a bound that
// measures only single characters and pairs of them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A measure of texts in one font that keeps the width of every text it has
// measured and measures each text once: a list of thousands of systems shows
// the same few texts again and again ("-", "Off", "104 F"), and measuring a
// text in a font costs far more than looking its width up. Copies share the
// widths kept. Null for a null measure.
std::function<int(const std::string&)> MeasuringOnce(std::function<int(const std::string&)> measure);

// How wide a text in one font can be at most, without measuring it: its
// characters' widths together with, for every two neighbours, what the pair
// is wider than its two characters (a font's kerning and joined glyphs act on
// neighbours; where a pair comes out narrower, the bound keeps the two
// characters' widths). `unrounded` measures a text before its width is
// rounded to whole pixels; the bound is rounded as a text's width is (to the
// nearest, halves up), so no text whose rounded width comes from `unrounded`
// is wider. Each character and each pair is measured once. A text's bytes are
// its characters (code page 1252).
class TextWidthBound {
public:
    explicit TextWidthBound(std::function<double(const std::string&)> unrounded);

    int Of(const std::string& text);

private:
    double Character(unsigned char c);
    double PairExcess(unsigned char first, unsigned char second);

    std::function<double(const std::string&)> m_unrounded;
    // Negative until measured.
    std::vector<double> m_characters;
    std::vector<double> m_pairs;
};
