/*
 * Counts failed checks through the process-wide report hook: the constructor zeroes the shared
 * counters before it installs the hook, the hook fills them under one mutex, and the getters read
 * them under the same mutex.
 */
#include "support/assert_counter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "platform/report.h"

namespace testsupport {
namespace {

std::mutex g_mutex;
int g_count = 0;
std::string g_lastSource;
int g_lastLine = 0;

}  // namespace

AssertCounter::AssertCounter() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_count = 0;
        g_lastSource.clear();
        g_lastLine = 0;
    }
    m_installed = platform::InstallReportHook([](platform::ReportKind kind, const std::string& text) {
        if (kind != platform::ReportKind::Assert) return;
        std::lock_guard<std::mutex> lock(g_mutex);
        ++g_count;
        // Without a '(' the whole text is the source.
        g_lastSource = text.substr(0, text.find('('));
        const size_t line = text.find("(line ");
        g_lastLine = line == std::string::npos ? 0 : std::atoi(text.c_str() + line + 6);
    });
    if (!m_installed) ADD_FAILURE() << "AssertCounter cannot count: another report hook is installed";
}

AssertCounter::~AssertCounter() {
    // A counter that failed to install must leave the other hook in place.
    if (m_installed) platform::RemoveReportHook();
}

int AssertCounter::Count() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_count;
}

std::string AssertCounter::LastSource() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lastSource;
}

int AssertCounter::LastLine() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lastLine;
}

}  // namespace testsupport
