#pragma once
// MaybeOwned<T>: a pointer that either owns its object (deleted when the
// pointer is reset, replaced or goes) or borrows one that lives elsewhere
// (a shared cache, another window), which it never deletes.
#include <memory>

template <class T>
class MaybeOwned {
public:
    MaybeOwned() = default;

    T* get() const { return m_owned ? m_owned.get() : m_borrowed; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsBorrowed() const { return m_borrowed != nullptr; }

    void Own(std::unique_ptr<T> object) {
        m_borrowed = nullptr;
        m_owned = std::move(object);
    }
    void Borrow(T* object) {
        m_owned.reset();
        m_borrowed = object;
    }
    void reset() { Own(nullptr); }

private:
    std::unique_ptr<T> m_owned;
    T* m_borrowed = nullptr;
};
