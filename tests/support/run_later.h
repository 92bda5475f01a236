#pragma once
// For the Qt programs' tests: a step run by the event loop that next handles posted events, such
// as the loop of a modal dialog the test is about to open. The step goes to the event queue as
// an event the queue owns (a timer or a queued call with a functor would hand Qt an object that
// clang's analyser takes for a leak).
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace testsupport {

namespace detail {

inline QEvent::Type LaterEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class LaterEvent : public QEvent {
public:
    explicit LaterEvent(std::function<void()> step) : QEvent(LaterEventType()), m_step(std::move(step)) {}
    void Run() const { m_step(); }

private:
    std::function<void()> m_step;
};

// Receives the steps in the thread that first asks for one: the test's.
class LaterRunner : public QObject {
protected:
    void customEvent(QEvent* event) override {
        if (event->type() == LaterEventType())
            static_cast<LaterEvent*>(event)->Run();
        else
            QObject::customEvent(event);
    }
};

}  // namespace detail

inline void RunLater(std::function<void()> step) {
    static detail::LaterRunner runner;
    QCoreApplication::postEvent(&runner, new detail::LaterEvent(std::move(step)));
}

}  // namespace testsupport
