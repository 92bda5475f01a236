#include "sentinax/model/textwidths.h"

#include <memory>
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

}  // namespace

std::function<int(const std::string&)> MeasuringOnce(std::function<int(const std::string&)> measure) {
    if (!measure) return measure;
    auto widths = std::make_shared<TextWidths>(std::move(measure));
    return [widths](const std::string& text) { return widths->Of(text); };
}
