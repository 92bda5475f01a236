#pragma once
// CTypedList<T>: an object list whose items are all T, read back as T* and
// walked with a range-for, without casts. Like the object list it is built
// on, it never deletes its items.
//
//   for (Item* item : list) { ... }  // the body may remove item
#include "core/zvoblist.h"

template <class T>
class CTypedList {
public:
    // Takes the next node before the body runs, as a GetNext walk does: the
    // body may remove the current item, not the one after it.
    class Iterator {
    public:
        explicit Iterator(ZVPOSITION position) : m_position(position), m_next(NextOf(position)) {}
        T* operator*() const { return static_cast<T*>(m_position->GetData()); }
        Iterator& operator++() {
            m_position = m_next;
            m_next = NextOf(m_position);
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_position == other.m_position; }

    private:
        static ZVPOSITION NextOf(ZVPOSITION position) { return position ? position->GetNext() : nullptr; }
        ZVPOSITION m_position;
        ZVPOSITION m_next;
    };

    CTypedList() = default;
    CTypedList(const CTypedList&) = delete;
    CTypedList& operator=(const CTypedList&) = delete;
    virtual ~CTypedList() = default;

    Iterator begin() const { return Iterator(m_items.GetHeadPosition()); }
    Iterator end() const { return Iterator(nullptr); }

    bool IsEmpty() const { return m_items.IsEmpty(); }
    int GetCount() const { return m_items.GetCount(); }
    // Null when empty.
    T* GetHead() const { return static_cast<T*>(m_items.GetHead()); }
    T* GetTail() const { return static_cast<T*>(m_items.GetTail()); }
    ZVPOSITION GetHeadPosition() const { return m_items.GetHeadPosition(); }
    ZVPOSITION GetTailPosition() const { return m_items.GetTailPosition(); }
    // Null for a null position.
    T* GetAt(ZVPOSITION position) const { return static_cast<T*>(m_items.GetAt(position)); }
    // The item at the position, which moves on to the next (previous) node.
    T* GetNext(ZVPOSITION& position) const { return static_cast<T*>(m_items.GetNext(position)); }
    T* GetPrev(ZVPOSITION& position) const { return static_cast<T*>(m_items.GetPrev(position)); }
    ZVPOSITION Find(const T* item) const { return m_items.Find(item); }
    // The node at a zero-based index; null outside 0..count-1.
    ZVPOSITION FindIndex(int index) const { return m_items.FindIndex(index); }
    // The item at a zero-based index; null outside 0..count-1.
    T* GetAtIndex(int index) const { return GetAt(FindIndex(index)); }
    bool Contains(const T* item) const { return m_items.Contains(item); }

    // False, the list unchanged, when no node could be allocated.
    bool AddHead(T* item) { return m_items.AddHead(item) != nullptr; }
    bool AddTail(T* item) { return m_items.AddTail(item) != nullptr; }
    // Frees the first node holding the item; nothing when none does.
    void Remove(T* item) { m_items.Remove(item); }
    // The item of the node freed; null when empty.
    T* RemoveHead() { return static_cast<T*>(m_items.RemoveHead()); }
    T* RemoveTail() { return static_cast<T*>(m_items.RemoveTail()); }
    void RemoveAt(ZVPOSITION position) { m_items.RemoveAt(position); }
    void RemoveAll() { m_items.RemoveAll(); }

private:
    CZVObList m_items;
};
