/*
 * Spares font measurements in two ways. MeasuringOnce wraps a measure in a cache keyed by the
 * whole text, while TextWidthBound adds up character widths and pair excesses from tables filled
 * on first use. Neither takes a lock, so threads sharing one must take turns.
 */
#include "sentinax/model/textwidths.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

class TextWidths {
public:
    explicit TextWidths(std::function<int(const std::string&)> measure) : m_measure(std::move(measure)) {}

    int Of(const std::string& text) {
        const auto kept = m_widths.find(text);
        if (kept != m_widths.end()) return kept->second;
        const int width = m_measure(text);
        m_widths.emplace(text, width);
        return width;
    }

private:
    std::function<int(const std::string&)> m_measure;
    std::unordered_map<std::string, int> m_widths;
};

constexpr size_t kCharacters = 256;
// Kept values are clamped to 0 or more, so no measured one equals this mark.
constexpr double kNotMeasured = -1;

}  // namespace

std::function<int(const std::string&)> MeasuringOnce(std::function<int(const std::string&)> measure) {
    if (!measure) return measure;
    // Copying a std::function copies its callable, so the cache sits behind a shared pointer to
    // stay one.
    auto widths = std::make_shared<TextWidths>(std::move(measure));
    return [widths](const std::string& text) { return widths->Of(text); };
}

TextWidthBound::TextWidthBound(std::function<double(const std::string&)> unrounded)
    : m_unrounded(std::move(unrounded)), m_characters(kCharacters, kNotMeasured) {}

int TextWidthBound::Of(const std::string& text) {
    double width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A plain char may be signed, and bytes above 127 would then give a negative index.
        const auto c = static_cast<unsigned char>(text[i]);
        width += Character(c);
        if (i > 0) width += PairExcess(static_cast<unsigned char>(text[i - 1]), c);
    }
    return static_cast<int>(std::floor(width + 0.5));
}

double TextWidthBound::Character(unsigned char c) {
    double& width = m_characters[c];
    if (width == kNotMeasured) width = std::max(0.0, m_unrounded(std::string(1, static_cast<char>(c))));
    return width;
}

double TextWidthBound::PairExcess(unsigned char first, unsigned char second) {
    // Most texts meet few pairs; the table is made on the first.
    if (m_pairs.empty()) m_pairs.assign(kCharacters * kCharacters, kNotMeasured);
    double& excess = m_pairs[first * kCharacters + second];
    if (excess == kNotMeasured) {
        const std::string pair{static_cast<char>(first), static_cast<char>(second)};
        // Widths 5.2 and 6.1 with a pair of 11.6 give an excess of 0.3; a narrower pair gives 0.
        excess = std::max(0.0, m_unrounded(pair) - Character(first) - Character(second));
    }
    return excess;
}
