#pragma once
// The system history window over its logic.
#include <QDialog>
#include <memory>
#include <string>

#include "sentinax/model/historydlg.h"

class QAction;
class QLabel;
class CSortListWidget;

class CHistoryDlgWindow : public QDialog, public CHistoryView {
public:
    explicit CHistoryDlgWindow(CSystem& system);
    ~CHistoryDlgWindow() override;
    void EnableDeleteEntries(bool on) override;
    void ShowMessage(const std::string& text) override;
    void ShowNotice(const std::string& text) override;

private:
    std::unique_ptr<CHistoryDlg> m_logic;
    std::unique_ptr<CSortListWidget> m_list;  // after the logic, so that it goes first
    QAction* m_delete;
    QLabel* m_notice;
};
