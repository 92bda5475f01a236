#pragma once
// "Brenvik Remote Control & Monitor": the main window over CSentinaxDlg.
// The poll threads ask for idle work through an event posted to the window; a timer runs it
// as well, for the lookups and due checks that come with time alone.
#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>
#include <optional>

#include "sentinax/model/configfile.h"
#include "sentinax/model/sentinaxdlg.h"

class QAction;
class QMenu;
class CSortListWidget;
class CEmailLogDlgWindow;

class CSentinaxDlgWindow : public QMainWindow, public CSentinaxView {
public:
    static constexpr int kIdleTimerMs = 250;

    // refresh, when given, stands for CSystem::Update in the poll threads.
    CSentinaxDlgWindow(CEmailServer& email, CConnectGates& gates, CSystemRoster::RefreshFunction refresh = {});
    ~CSentinaxDlgWindow() override;

    QAction* Command(int id) const;
    // Loads the systems and starts the work; then show().
    void Start();

    void EnableCommand(int id, bool on) override;
    void RedrawRow(int row) override;
    Answer AskYesNoCancel(const std::string& question) override;
    bool RunSystemDialog(CSystem& system) override;
    void ShowSystemErrors(CSystem& system) override;
    void ShowHistory(CSystem& system) override;
    void ShowAbout() override;
    bool RunEmailSettings() override;
    CEmailLogDlg* OpenEmailLog() override;
    void RaiseEmailLog() override;
    void DestroyEmailLog() override;
    void ShowContextMenu(int x, int y) override;
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& question) override;
    bool RunBackupReminder() override;
    std::optional<bool> RunBackupOptions() override;
    std::optional<std::string> AskArchiveName(bool save) override;
    void Maximise() override;
    void PlaceWindow(int left, int top, int width, int height) override;
    void GetWindowPlace(int& left, int& top, int& width, int& height) override;
    void ApplyColumnWidths() override;
    void PostIdlePump() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct CSentinaxDlgWindowTestPeer;

    void BuildMenus();
    QAction* AddCommand(QMenu* menu, const char* text, int id, bool enabled);
    // The window's width that shows the list's columns as wide as the list wants them.
    int ColumnsWidth() const;
    // What the window system's frame adds around the inside on each side; none before it framed
    // the window.
    QMargins FrameMargins() const;
    // Takes the stored place with its frame, as the frame is now, fitted to the screens present.
    void FitPlace(const CScreenArea& stored);
    // After a move or a resize: the frame of the window in its normal state, and the stored
    // place fitted again once the window system has framed the window.
    void NoteGeometry();

    CEmailServer& m_email;
    std::unique_ptr<CSentinaxDlg> m_logic;
    std::unique_ptr<CSortListWidget> m_list;
    QMenu* m_customers = nullptr;
    std::map<int, QAction*> m_commands;
    std::unique_ptr<CEmailLogDlgWindow> m_emailLog;
    QTimer m_idleTimer;
    std::atomic<bool> m_pumpPosted{false};
    bool m_destroyed = false;
    bool m_maximiseOnFit = false;  // Maximise came before the columns were measured
    // The stored place and the size it gave the window, until the window system has framed the
    // window: the place is then fitted again with its frame, unless the window was resized since.
    struct PlaceToFrame {
        CScreenArea stored;
        QSize placed;
    };
    std::optional<PlaceToFrame> m_placeToFrame;
    // The frame last seen around the window in its normal state: a maximised frame may have other
    // margins (no borders), and the place a minimised window is restored to has the normal one.
    std::optional<QMargins> m_normalFrame;
};
