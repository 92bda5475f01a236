/*
 * Declares a dialog whose version text is a compile-time constant.
 */
#pragma once
// "About Sentinax".
#include <QDialog>

class CAboutDlgWindow : public QDialog {
public:
    static constexpr char kVersionText[] = "5.2 Build 738.0 Rel";
    explicit CAboutDlgWindow(QWidget* parent);
};
