/*
 * Every change to the chain has to leave m_head, m_tail, m_count and the links of both neighbours
 * in agreement. The node constructor and the setters handle the links; the list methods handle the
 * two ends and the count. Allocation uses nothrow new and comes before any change to the list, so
 * a failure is reported by the return value and leaves the list as it was. Walks stop at a null
 * link, so the outer links of the first and last node must stay null.
 */
#include "core/zvoblist.h"

#include <new>

// Also points the neighbours at the new node, so a caller has only m_head, m_tail and m_count left
// to update.
CZVObListNode::CZVObListNode(CZVObListNode* next, CZVObListNode* prev, void* data)
    : m_prev(prev), m_next(next), m_data(data) {
    if (next) next->m_prev = this;
    if (prev) prev->m_next = this;
}

namespace {

// Frees a chain of nodes from first along their next links.
void DeleteChain(CZVObListNode* first) {
    while (first) {
        CZVObListNode* next = first->GetNext();
        delete first;
        first = next;
    }
}

}  // namespace

// Frees the nodes without the virtual removal calls: no subclass is left to dispatch to.
CZVObList::~CZVObList() { DeleteChain(m_head); }

void* CZVObList::GetHead() const { return m_head ? m_head->GetData() : nullptr; }

void* CZVObList::GetTail() const { return m_tail ? m_tail->GetData() : nullptr; }

void* CZVObList::GetAt(ZVPOSITION position) const { return position ? position->GetData() : nullptr; }

// The position leaves the node before the item is returned, so the caller may remove that node and
// carry on with the loop.
void* CZVObList::GetNext(ZVPOSITION& position) const {
    if (!position) return nullptr;
    void* data = position->GetData();
    position = position->GetNext();
    return data;
}

void* CZVObList::GetPrev(ZVPOSITION& position) const {
    if (!position) return nullptr;
    void* data = position->GetData();
    position = position->GetPrev();
    return data;
}

ZVPOSITION CZVObList::Find(const void* data) const {
    for (CZVObListNode* node = m_head; node; node = node->GetNext())
        if (node->GetData() == data) return node;
    return nullptr;
}

ZVPOSITION CZVObList::FindIndex(int index) const {
    if (index < 0 || index >= m_count) return nullptr;
    // Walk from whichever end is nearer.
    CZVObListNode* node = nullptr;
    // With 5 items, 5 / 2 is 2: index 3 starts at the tail and goes back once, index 1 starts at
    // the head and goes on once.
    if (index >= m_count / 2) {
        node = m_tail;
        for (int j = m_count - 1; j > index; --j) node = node->GetPrev();
    } else {
        node = m_head;
        for (int j = 0; j < index; ++j) node = node->GetNext();
    }
    return node;
}

CZVObList* CZVObList::AddHead(void* data) {
    CZVObListNode* node = new (std::nothrow) CZVObListNode(m_head, nullptr, data);
    if (!node) return nullptr;
    m_head = node;
    // In an empty list the one new node is both ends.
    if (!m_tail) m_tail = node;
    ++m_count;
    return this;
}

CZVObList* CZVObList::Add(void* data, int) { return AddTail(data); }

CZVObList* CZVObList::AddTail(void* data) {
    CZVObListNode* node = new (std::nothrow) CZVObListNode(nullptr, m_tail, data);
    if (!node) return nullptr;
    m_tail = node;
    if (!m_head) m_head = node;
    ++m_count;
    return this;
}

int CZVObList::InsertBefore(ZVPOSITION position, void* data) {
    if (!position) return AddTail(data) ? m_count : 0;
    CZVObListNode* node = new (std::nothrow) CZVObListNode(position, position->GetPrev(), data);
    if (!node) return 0;
    // In front of the head the previous node is null and the new node becomes the head. The tail
    // can't change here, because an existing node follows the new one.
    if (position == m_head) m_head = node;
    return ++m_count;
}

int CZVObList::InsertListAt(const CZVObList& other, void* item) {
    // Read first: the other list may be this one.
    const int added = other.m_count;
    // The new nodes are linked among themselves first, so that a failed
    // allocation leaves this list as it was.
    CZVObListNode* first = nullptr;
    CZVObListNode* last = nullptr;
    for (CZVObListNode* node = other.m_head; node; node = node->GetNext()) {
        CZVObListNode* copy = new (std::nothrow) CZVObListNode(nullptr, last, node->GetData());
        if (!copy) {
            DeleteChain(first);
            return 0;
        }
        if (!first) first = copy;
        last = copy;
    }
    // An empty other list also gives 0.
    if (!first) return 0;
    CZVObListNode* behind = Find(item);
    if (!behind) behind = m_tail;
    CZVObListNode* after = behind ? behind->GetNext() : m_head;
    // Only now is the finished chain joined in. When a list is inserted into itself, the copying
    // loop above has therefore met only the original nodes. In an empty list, behind and after are
    // both null and both ends get set.
    first->SetPrev(behind);
    last->SetNext(after);
    if (behind)
        behind->SetNext(first);
    else
        m_head = first;
    if (after)
        after->SetPrev(last);
    else
        m_tail = last;
    m_count += added;
    return added;
}

// When no node holds the pointer, Find gives null and RemoveAt does nothing.
void CZVObList::Remove(void* data) { RemoveAt(Find(data)); }

void* CZVObList::RemoveHead() {
    void* data = GetHead();
    RemoveAt(m_head);
    return data;
}

void* CZVObList::RemoveTail() {
    void* data = GetTail();
    RemoveAt(m_tail);
    return data;
}

// The position must be a node of this list: its ends and count are adjusted without a check.
void CZVObList::RemoveAt(ZVPOSITION position) {
    if (!position) return;
    CZVObListNode* prev = position->GetPrev();
    CZVObListNode* next = position->GetNext();
    if (prev)
        prev->SetNext(next);
    else
        m_head = next;
    if (next)
        next->SetPrev(prev);
    else
        m_tail = prev;
    delete position;
    --m_count;
}

// The nodes go in one sweep, so an override of RemoveAt isn't called for them.
void CZVObList::RemoveAll() {
    DeleteChain(m_head);
    m_head = m_tail = nullptr;
    m_count = 0;
}

// The copy is a plain CZVObList whatever the class of this list. If a node can't be allocated, the
// part already built is freed with it.
std::unique_ptr<CZVObList> CZVObList::Clone() const {
    std::unique_ptr<CZVObList> copy(new (std::nothrow) CZVObList);
    if (!copy) return nullptr;
    for (CZVObListNode* node = m_head; node; node = node->GetNext())
        if (!copy->AddTail(node->GetData())) return nullptr;
    return copy;
}
