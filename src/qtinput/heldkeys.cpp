#include "qtinput/heldkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace qtinput {

HeldKeys::HeldKeys() { QCoreApplication::instance()->installEventFilter(this); }

HeldKeys::~HeldKeys() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

// The window system repeats a held key as a release and a press at the same moment. The
// toolkit marks them as repeats when it sees both at once; a pair read apart comes unmarked,
// and its press is told from a new one by the moment it shares with the release before it.
bool HeldKeys::IsRepeat(const QKeyEvent& key) const {
    return key.isAutoRepeat() ||
           (key.type() == QEvent::KeyPress && m_lastRelease.key == key.key() && m_lastRelease.at == key.timestamp());
}

// A key event reaches the window first, then the window's focused widget: it is judged once,
// at the window.
bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) return false;
    const auto& key = *static_cast<const QKeyEvent*>(event);
    const bool repeat = IsRepeat(key);
    if (!press) m_lastRelease = {key.key(), key.timestamp()};
    if (!repeat) {
        if (press) m_pressedIn[key.key()] = window;
        return false;
    }
    const auto pressed = m_pressedIn.find(key.key());
    return pressed == m_pressedIn.end() || pressed->second != window;
}

}  // namespace qtinput
