/*
 * Runs calls later from the event loop and switches a window's busy cursor. Post wraps the call in
 * an event, and customEvent recognizes it by its type and runs it.
 */
#include "basinsetup/views/askingwindow.h"

#include <QCoreApplication>
#include <utility>

namespace {

QEvent::Type SoonCallType() {
    // Registered once, on first use, so posting and receiving compare the same type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// A call posted as an event the queue owns.
class SoonCall : public QEvent {
public:
    explicit SoonCall(std::function<void()> call) : QEvent(SoonCallType()), m_call(std::move(call)) {}
    void Run() const { m_call(); }

private:
    std::function<void()> m_call;
};

}  // namespace

void ShowWaitingOn(QWidget& window, bool waiting) {
    if (waiting)
        window.setCursor(Qt::BusyCursor);
    else
        window.unsetCursor();
}

void CSoonCalls::Post(std::function<void()> call) { QCoreApplication::postEvent(this, new SoonCall(std::move(call))); }

void CSoonCalls::customEvent(QEvent* event) {
    if (event->type() == SoonCallType())
        static_cast<SoonCall*>(event)->Run();
    else
        QObject::customEvent(event);
}
