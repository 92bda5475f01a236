#pragma once
// The main dialog's window: a thin Qt view of CBasinSetupDlg.
#include <QDialog>
#include <QTimer>
#include <functional>
#include <map>

#include "basinsetup/model/basinsetupdlg.h"
#include "basinsetup/views/askingwindow.h"

class QKeyEvent;
class QLabel;
class QTreeWidget;

class CBasinSetupDlgView : public QDialog, public CBasinSetupView {
public:
    CBasinSetupDlgView();

    // The logic the buttons, keys and timer drive; set before the window shows.
    void Attach(CBasinSetupDlg* logic) { m_logic = logic; }

    void ShowRows(const std::vector<std::string>& rows) override;
    void EnableControl(int id, bool on) override;
    void ShowControl(int id, bool shown) override;
    void SetCountdownText(const std::string& text) override;
    void StartTimer(uint32_t intervalMs) override;
    void StopTimer() override;
    void ShowWaiting(bool waiting) override;
    void CallSoon(std::function<void()> call) override;
    void ShowMessage(const std::string& text) override;
    bool RunConfigWarning() override;
    bool RunHouseCode() override;
    int RunWizardStepDialog(int index, std::shared_ptr<CBasinSetup> model, const std::string& adapterName) override;
    std::unique_ptr<CSearchProgress> OpenSearchProgress() override;

    // Enter starts the viewer when it may; Escape and the close box end the program.
    void accept() override;
    void reject() override;

protected:
    // No button is the default (Enter is not "Configure" or the house address): Enter and
    // the keypad's Enter are the dialog's OK, also where a handed connection hides "Start".
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* Control(int id) const;

    CBasinSetupDlg* m_logic = nullptr;
    QTreeWidget* m_list;
    QLabel* m_countdown;
    std::map<int, QWidget*> m_controls;
    QTimer m_timer;
    CSoonCalls m_soon;  // last: the calls still waiting go first
};
