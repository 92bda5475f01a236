#pragma once
// A status sink that records the progress lines it is shown and, when given a
// text, cancels from the first line that starts with it.
#include <string>
#include <utility>
#include <vector>

#include "core/statussink.h"

namespace testsupport {

class RecordingStatus : public CStatusSink {
public:
    RecordingStatus() = default;
    explicit RecordingStatus(std::string cancelAt) : m_cancelAt(std::move(cancelAt)) {}
    void OnStatus(const std::string& text) override {
        lines.push_back(text);
        if (!m_cancelAt.empty() && text.rfind(m_cancelAt, 0) == 0) m_cancelled = true;
    }
    int Continue() override { return m_cancelled ? 0 : 1; }
    std::vector<std::string> lines;

private:
    std::string m_cancelAt;
    bool m_cancelled = false;
};

}  // namespace testsupport
