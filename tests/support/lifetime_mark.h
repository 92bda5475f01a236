#pragma once
// Telling a window from the one that replaced it. An optimised build's allocator hands a freed
// window's address to the next one at once, so a test that compares addresses takes a new window
// for the old one. A mark set on the window goes with it instead: the window deletes its
// children, and the mark notes that it went.
#include <memory>

#include "widgets/window/zvwindow.h"

namespace testsupport {

// Marks `window` (a hidden child of no size) and returns the note that turns true once the window
// is deleted. The note outlives the window and the mark.
inline std::shared_ptr<const bool> MarkLifetime(CZVWindow* window) {
    class Mark : public CZVWindow {
    public:
        Mark(CZVWindow* window, std::shared_ptr<bool> gone)
            : CZVWindow(window, CZVRect(0, 0, 0, 0), 0), m_gone(std::move(gone)) {
            window->AddChild(this);
        }
        ~Mark() override { *m_gone = true; }

    private:
        std::shared_ptr<bool> m_gone;
    };
    auto gone = std::make_shared<bool>(false);
    new Mark(window, gone);
    return gone;
}

}  // namespace testsupport
