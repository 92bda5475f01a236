#pragma once
// The Qt side of CAskingView, shared by the windows that ask the gateway without waiting.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

// The busy arrow over the window while it waits for the gateway; it still takes the user's input.
void ShowWaitingOn(QWidget& window, bool waiting);

// The calls a window runs from its event loop once what runs now has returned; a call still
// waiting when the window (which holds this) goes is dropped with it.
class CSoonCalls : public QObject {
public:
    void Post(std::function<void()> call);

protected:
    void customEvent(QEvent* event) override;
};
