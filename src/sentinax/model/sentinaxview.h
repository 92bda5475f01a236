#pragma once
// What the main window's logic asks of the window that shows it.
#include <optional>
#include <string>

class CEmailLogDlg;
class CSystem;

class CSentinaxView {
public:
    enum Answer { kYes, kNo, kCancel };

    virtual ~CSentinaxView() = default;
    virtual void EnableCommand(int id, bool on) = 0;
    virtual void RedrawRow(int row) = 0;
    virtual Answer AskYesNoCancel(const std::string& question) = 0;
    // "Customer Information" on the system; true on OK.
    virtual bool RunSystemDialog(CSystem& system) = 0;
    virtual void ShowSystemErrors(CSystem& system) = 0;
    virtual void ShowHistory(CSystem& system) = 0;
    virtual void ShowAbout() = 0;
    // "Outgoing Email Account Settings"; true on OK.
    virtual bool RunEmailSettings() = 0;
    // Creates and shows the e-mail log window; its logic, or null.
    virtual CEmailLogDlg* OpenEmailLog() = 0;
    // Brings the open e-mail log window to the front, with the keys.
    virtual void RaiseEmailLog() = 0;
    virtual void DestroyEmailLog() = 0;
    virtual void ShowContextMenu(int x, int y) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& question) = 0;
    // The backup reminder; true when it closed with "Don't Show this again"
    // ticked.
    virtual bool RunBackupReminder() = 0;
    // The backup's options: whether to take the history files, or nothing
    // when cancelled.
    virtual std::optional<bool> RunBackupOptions() = 0;
    // A file dialog for a backup archive; nothing when cancelled.
    virtual std::optional<std::string> AskArchiveName(bool save) = 0;
    virtual void Maximise() = 0;
    // The window's place on the screen: left and top of its frame, so that
    // its title bar stays on the screen, and the width and height of its
    // inside, which the window system's frame does not change. A place is
    // fitted to the screens present (FitToScreens) before it is taken.
    virtual void PlaceWindow(int left, int top, int width, int height) = 0;
    virtual void GetWindowPlace(int& left, int& top, int& width, int& height) = 0;
    // The header shows the list's column widths fitted to the window.
    virtual void ApplyColumnWidths() = 0;
    // Asks for one turn of idle work soon; callable from any thread.
    virtual void PostIdlePump() = 0;
};
