#pragma once
// The built pages that are kept while hidden, one slot per cached command,
// so that going back to them needs no rebuild.
//
// A kept page waits hidden in its slot. Lend moves it out (built first when
// the slot is empty) to the page stage, which shows it and Returns it to that
// slot when it is left. Free destroys the pages in the slots.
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
