#pragma once
// For the Qt programs' tests: answers the modal dialogs a program opens as a person would, with
// one key each, pressed on the dialog's shown window, in the order they open.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "support/run_later.h"

namespace testsupport {

// Answers the modal dialog on top, one key each time another one is on top (a dialog shown
// again once the one over it closed counts anew), in order, pressed on the dialog's window; a
// step may first change the dialog as a person would before pressing, and one whose own keys
// and clicks end the dialog presses no key after them.
class ModalKeys {
public:
    static constexpr int kLookMs = 10;
    static constexpr Qt::Key kNoKey = Qt::Key_unknown;

    explicit ModalKeys(QWidget& owner) : m_owner(owner) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(kLookMs);
    }
    void Add(Qt::Key key, std::function<void(QWidget&)> before = {}) { m_steps.push_back({key, std::move(before)}); }
    bool Done() const { return m_steps.empty(); }

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == &m_owner || modal == m_answered || m_steps.empty() || !modal->windowHandle() ||
            !modal->windowHandle()->isExposed())
            return;
        m_answered = modal;
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // Pressed from the event queue: the dialog may open another one, whose loop must find
        // this timer free to answer it.
        RunLater([shown = QPointer<QWidget>(modal), step] {
            if (!shown) return;
            if (step.before) step.before(*shown);
            if (shown && step.key != kNoKey) QTest::keyClick(shown->windowHandle(), step.key);
        });
    }

    QWidget& m_owner;
    QTimer m_timer;
    struct Step {
        Qt::Key key;
        std::function<void(QWidget&)> before;
    };
    std::deque<Step> m_steps;
    QPointer<QWidget> m_answered;
};

// What a person does on one modal dialog: keys and clicks on its window, then the key that ends
// it (none where they end it themselves).
struct DialogInput {
    std::function<void(QWidget&)> inputs;
    Qt::Key key = ModalKeys::kNoKey;
};

// Runs `run`, which shows a modal dialog, and answers it and the dialogs it opens, in order;
// what `run` returned, or nothing when an answer was never given.
inline std::optional<int> RunAnswered(const std::vector<DialogInput>& answers, const std::function<int()>& run) {
    QWidget owner;  // no dialog's: every one is answered
    ModalKeys keys(owner);
    for (const DialogInput& answer : answers) keys.Add(answer.key, answer.inputs);
    const int result = run();
    if (!keys.Done()) return std::nullopt;
    return result;
}

}  // namespace testsupport
