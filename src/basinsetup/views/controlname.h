#pragma once
// The object name of a dialog's control, after the id its logic names it by:
// the name by which tools and tests find it among the window's widgets.
#include <QString>
#include <QWidget>
#include <map>

inline QString ControlName(int id) { return QStringLiteral("control%1").arg(id); }

// Names each control after its id.
inline void NameControls(const std::map<int, QWidget*>& controls) {
    for (const auto& [id, control] : controls) control->setObjectName(ControlName(id));
}
