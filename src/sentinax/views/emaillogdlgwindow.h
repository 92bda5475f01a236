#pragma once
// "Email Log" over its logic.
#include <QDialog>
#include <functional>
#include <string>

#include "sentinax/model/emaillogdlg.h"

class QListWidget;

// Modeless; closing it (Cancel or the close box) asks the owner to end it.
class CEmailLogDlgWindow : public QDialog, public CEmailLogView {
public:
    CEmailLogDlgWindow(QWidget* parent, CEmailServer& server, std::function<void()> close);
    CEmailLogDlg& Logic() { return m_logic; }

    int GetLineCount() override;
    void DeleteFirstLine() override;
    void AddLine(const std::string& line) override;
    void SelectLastLine() override;
    void reject() override;

private:
    CEmailLogDlg m_logic;
    QListWidget* m_lines;
};
