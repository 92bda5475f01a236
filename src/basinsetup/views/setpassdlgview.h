/*
 * Routes OK into CSetPassDlg through the overridden accept(), while CSetPassView gives the logic
 * its way to show messages.
 */
#pragma once
// "Set Remote Password" over its logic.
#include <QDialog>
#include <string>

#include "basinsetup/model/setpassdlg.h"

class QLineEdit;

class CSetPassDlgView : public QDialog, public CSetPassView {
public:
    explicit CSetPassDlgView(CGatewayLink& link);
    void ShowMessage(const std::string& text) override;
    void accept() override;

private:
    CSetPassDlg m_logic;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
};
