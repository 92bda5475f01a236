#pragma once
// The built pages that are kept while hidden, one slot per cached command,
// so that going back to them needs no rebuild.
//
// Every page has one owner at a time. A kept page waits hidden in its slot.
// Lend moves it out (built first when the slot is empty); the main window
// holds it among its children while it is shown and notes the command it was
// lent for, and when the page is left it takes the page off its children and
// Returns it to that slot. A page no slot takes back (an uncached command's,
// or one whose slot was freed or that asked to be rebuilt while it was shown)
// goes to the main window's deferred deletion instead. Free destroys the pages
// in the slots.
#include <functional>
#include <memory>

class CZVWindow;

class CPageCache {
public:
    static constexpr int kSlots = 8;

    CPageCache();
    CPageCache(const CPageCache&) = delete;
    CPageCache& operator=(const CPageCache&) = delete;
    ~CPageCache();

    // Whether pages of the command are kept.
    static bool IsCached(int id) { return SlotOf(id) >= 0; }
    // The kept page of the command, made by make when missing, moved out of
    // its slot to the caller; null for commands without a slot or when make
    // gives none.
    std::unique_ptr<CZVWindow> Lend(int id, const std::function<std::unique_ptr<CZVWindow>()>& make);
    // Puts a page lent for the command back in its slot.
    void Return(int id, std::unique_ptr<CZVWindow> page);
    // Destroys every page in the slots.
    void Free();

private:
    static int SlotOf(int id);

    std::unique_ptr<CZVWindow> m_pages[kSlots];
};
