#pragma once
// Step 1 of the set-up wizard, "General Settings": a thin Qt view of CStep1Dlg.
#include <QDialog>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "basinsetup/model/step1dlg.h"
#include "basinsetup/views/askingwindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

class CStep1DlgView : public QDialog, public CStep1View {
public:
    // zipFile: the location table; empty for the one shipped with the program.
    CStep1DlgView(QWidget* parent, CZVServer& server, std::shared_ptr<CBasinSetup> model,
                  const std::string& adapterName, const std::string& zipFile = {});

    // Shows the step modally while it reads the gateway; kStepNext, kStepBack or kStepCancel.
    int Run();
    // Starts reading the gateway without showing the step (not QDialog::open): the controls
    // fill once it has answered, as the step's timer or the program's poll bring the answers.
    void Open();  // NOLINT(bugprone-virtual-near-miss)

    void ShowControl(int id, bool shown) override;
    void EnableControl(int id, bool on) override;
    void SetControlText(int id, const std::string& text) override;
    void SetHomePages(const std::vector<CHomePage>& pages) override;
    void PutValues(const CStep1Values& values) override;
    void GetValues(CStep1Values& values) override;
    void ShowScale(bool celsius) override;
    void ShowMessage(const std::string& text) override;
    void StartTimer(uint32_t intervalMs) override;
    void StopTimer() override;
    void ShowWaiting(bool waiting) override;
    void CallSoon(std::function<void()> call) override;
    void EndDialog(int result) override;
    void RunEmailSettings(const std::string& adapterName) override;
    void RunSetPassword() override;

    // Escape and the close box end the wizard without writing.
    void reject() override;

private:
    friend struct CStep1DlgViewTestPeer;

    void Build();
    QWidget* Control(int id) const;
    static double ReadDegrees(const QLineEdit& edit);
    QWidget* SensorRow(const char* name, int labelId, int valueId, int upId, int downId, CStep1Dlg::Sensor sensor);

    std::shared_ptr<CBasinSetup> m_model;
    CStep1Dlg m_logic;
    std::map<int, QWidget*> m_controls;
    QDateEdit* m_date;
    QComboBox* m_hour;
    QComboBox* m_minute;
    QCheckBox* m_daylightSaving;
    QRadioButton* m_fahrenheit;
    QRadioButton* m_celsius;
    QCheckBox* m_priority;
    QComboBox* m_homePage;
    QLineEdit* m_zip;
    QLineEdit* m_latitude;
    QLineEdit* m_longitude;
    QComboBox* m_timeZone;
    QTimer m_timer;
    bool m_putting = false;  // controls being filled: their signals are no user's changes
    CSoonCalls m_soon;       // last: the calls still waiting go first
};
