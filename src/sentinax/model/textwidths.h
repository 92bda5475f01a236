#pragma once
// The widths of texts in one font, each text measured once.
#include <functional>
#include <string>

// A measure of texts in one font that keeps the width of every text it has
// measured and measures each text once: a list of thousands of systems shows
// the same few texts again and again ("-", "Off", "104 F"), and measuring a
// text in a font costs far more than looking its width up. Copies share the
// widths kept. Null for a null measure.
std::function<int(const std::string&)> MeasuringOnce(std::function<int(const std::string&)> measure);
