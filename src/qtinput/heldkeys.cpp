#include "qtinput/heldkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace qtinput {

HeldKeys::HeldKeys() { QCoreApplication::instance()->installEventFilter(this); }

HeldKeys::~HeldKeys() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

// A key event reaches the window first, then the window's focused widget: it is judged once,
// at the window.
bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!key->isAutoRepeat()) {
        if (press)
            m_pressedIn[key->key()] = window;
        else
            m_pressedIn.erase(key->key());
        return false;
    }
    const auto pressed = m_pressedIn.find(key->key());
    return pressed == m_pressedIn.end() || pressed->second != window;
}

}  // namespace qtinput
