#pragma once
// What a window shows while it waits for the gateway's answer to a question it asked without
// waiting (CGatewayQuestion), and how what follows the answer reaches its event loop.
#include <functional>

class CAskingView {
public:
    virtual ~CAskingView() = default;
    // Whether the window waits for the gateway's answer (it still takes input).
    virtual void ShowWaiting(bool waiting) = 0;
    // Runs the call from the window's event loop, once what runs now has returned: what opens
    // windows of its own runs there, not from the poll that brought an answer.
    virtual void CallSoon(std::function<void()> call) = 0;
};
