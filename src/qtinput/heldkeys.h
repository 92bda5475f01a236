#pragma once
// A key held down reaches the window it was pressed in, and no other: while it is held, the
// window system repeats its press, and a window that its first press closed (a message box,
// a dialog ended by Enter or Escape) would hand those repeats to the window behind it, which
// would take them as a new command. While a HeldKeys lives, the application drops a repeated
// key press or release that reaches another window than the key's first press did; repeats in
// that window go on as before (a held arrow still moves through a list).
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <map>

class QKeyEvent;

namespace qtinput {

class HeldKeys : public QObject {
public:
    // Watches the keys of every window of the running application.
    HeldKeys();
    ~HeldKeys() override;
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsRepeat(const QKeyEvent& key) const;

    // The window each key held down was pressed in; null once that window is gone.
    std::map<int, QPointer<QWindow>> m_pressedIn;
    // The last key released, and when (the window system's milliseconds).
    struct Release {
        int key = 0;
        quint64 at = 0;
    } m_lastRelease;
};

}  // namespace qtinput
