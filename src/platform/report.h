#pragma once
// Failed consistency checks and trace lines. A check that fails is reported
// and the caller goes on; nothing stops the program. Until a hook is
// installed (by the program's connection manager, which passes the texts on
// to the gateway) the texts go to standard error.
#include <functional>
#include <string>

namespace platform {

enum class ReportKind { Assert, Trace };

// Gets "<file>(line <n>: <version>)" for a check reported to the gateway
// (AssertReach::kGateway), or a trace text.
using ReportHook = std::function<void(ReportKind kind, const std::string& text)>;

// One hook per process: false, and nothing changed, when one is installed.
// A report made from inside the hook (say, by a failing send) goes to
// standard error instead of back into the hook. The hook is called with no
// lock of the reports held, so it may take locks of its own.
bool InstallReportHook(ReportHook hook);
// Waits for calls of the hook in progress on other threads, so that what the
// hook refers to may be destroyed afterwards. Not to be called from the hook,
// nor with a lock held that the hook takes.
void RemoveReportHook();

}  // namespace platform

// Where a failed check is reported: on standard error alone, or passed on to
// the gateway as well through the installed hook.
enum class AssertReach { kLocal, kGateway };

// Writes "A: <file>(line <n>)" to standard error, <file> being the part of
// the path after its last '/' or '\'. Reaching the gateway with a hook
// installed, the hook also gets "<file>(line <n>: 4.0 Build 1499.0 Rel)".
// The line is the check's fixed number in the gateway's report, never
// __LINE__: the gateway's logs know a check by its source name and that
// number, so it is written at the call (or as a constant of the file when
// several calls report one check), stays put when the file is edited and is
// unique within its source name. scripts/check-assert-lines holds this.
void ReportAssert(const char* path, int line, AssertReach reach);
// To the hook when one is installed, else to standard error.
void ReportTrace(const std::string& text);
