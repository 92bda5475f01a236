#pragma once
// CLendableChild: a window made with its parent that is among the parent's
// children only while it shows, and kept here, hidden, the rest of the time.
// It has one owner at a time: this holder while kept, the parent's children
// while lent. The holder lives within the parent or one of its ancestors (a
// member), so when it goes the parent is still there: it takes a lent window
// back and destroys it with a kept one.
#include <memory>
#include <utility>

#include "widgets/window/zvwindow.h"

template <class T>
class CLendableChild {
public:
    CLendableChild() = default;
    CLendableChild(CLendableChild&& other) noexcept
        : m_window(std::exchange(other.m_window, nullptr)), m_kept(std::move(other.m_kept)) {}
    CLendableChild& operator=(CLendableChild&&) = delete;
    ~CLendableChild() { TakeBack(); }

    // Keeps a window made with its parent, not among the parent's children; the window held
    // before goes.
    T& Keep(std::unique_ptr<T> window) {
        TakeBack();
        m_window = window.get();
        m_kept = std::move(window);
        return *m_window;
    }
    // The window, lent or kept; null before one is kept.
    T* Get() const { return m_window; }
    bool IsLent() const { return m_window && !m_kept; }
    // Appends the kept window to its parent's children; nothing while it is lent.
    void Lend() {
        // The analyser loses that a lent window's kept pointer is null (AddChild took it), and so
        // sees TakeBack delete the window it lent.
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDelete)
        if (m_kept) m_window->GetParent()->AddChild(std::move(m_kept));
    }
    // Takes the lent window off its parent's children and keeps it; nothing while it is kept.
    void TakeBack() {
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDelete): a lent window's kept pointer is null (see Lend)
        if (IsLent()) m_kept = m_window->GetParent()->TakeChild(*m_window);
    }

private:
    T* m_window = nullptr;
    std::unique_ptr<CZVWindow> m_kept;
};
