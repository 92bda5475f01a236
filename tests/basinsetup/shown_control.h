#pragma once
// A control of a configuration program's window, found among its widgets by
// the object name its id gives it; the controls of a dialog opened in front
// of it are not its own.
#include <QTest>
#include <QWidget>

#include "basinsetup/views/controlname.h"

namespace bstest {

inline QWidget* ControlOf(const QWidget& window, int id) {
    for (QWidget* control : window.findChildren<QWidget*>(ControlName(id)))
        if (control->window() == &window) return control;
    return nullptr;
}

// Whether the control is enabled before long, the window's event loop running meanwhile.
inline bool SoonEnabled(QWidget* control) {
    return control && QTest::qWaitFor([control] { return control->isEnabled(); });
}

}  // namespace bstest
