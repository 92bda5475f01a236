#pragma once
// Self-update: the page that fetches the program the gateway offers, puts
// it in place of the running program file and starts it. The machine is
// never left without a program that runs: nothing moves before the
// download is complete and is a program of this machine, the swap is one
// rename that is undone on failure, and the running copy exits only once
// the new one holds the single-instance lock.
#include <cstdint>
#include <string>

#include "core/downloader.h"
#include "vistrel/shell/pbase.h"
#include "vistrel/shell/programpaths.h"

class CZVLevelBar;

class CUpdatePage : public CPageBase, public CDownloadTracker {
public:
    static constexpr uint32_t kStartWait = 10000;    // ms for the new copy to take the lock
    static constexpr uint32_t kFailurePause = 5000;  // ms the error stays before reconnecting
    static constexpr int kTitleFont = 30;
    static constexpr int kLogFont = 18;
    static constexpr int kFirstLogLine = 52;
    static constexpr uint32_t kProgressInterval = 100;  // ms between two shown progress steps

    CUpdatePage(CZVWindow* parent, CZVRect rect);

    // The update runs once, from the first idle pass after the page was shown.
    IdleResult OnIdle(bool busy) override;
    // Adds the line below the last and shows it at once.
    void Log(const std::string& text);
    // Shown at once the first time and then at most every kProgressInterval.
    void OnProgress(int32_t received, int32_t total) override;
    // A stop asked of the program ends the download.
    bool IsCancelled() override;
    // 1 when the new program runs.
    int SelfUpdate();

private:
    int Download(const CProgramPaths& paths);
    int Swap(const CProgramPaths& paths);
    std::vector<std::string> RestartArguments(std::string* password);
    int StartNewCopy(const CProgramPaths& paths);
    void Finish(bool updated);
    void PresentNow();

    int m_logY = kFirstLogLine;
    CZVLevelBar* m_progress = nullptr;
    bool m_progressShown = false;
    uint32_t m_progressShownAt = 0;
    bool m_updatePending = true;
};
