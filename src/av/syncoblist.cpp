/*
 * Makes each list operation atomic by taking the list's own lock and then running the base class
 * version. The lock is recursive, so a thread that already holds Lock() can call these methods
 * without blocking itself. It is released on return, so a position or item handed out is not
 * protected afterwards.
 */
#include "av/syncoblist.h"

// The answer can be out of date once the lock is released; to act on it, hold Lock() across both
// steps.
bool CSyncObList::IsEmpty() const {
    auto lock = Lock();
    return CZVObList::IsEmpty();
}

int CSyncObList::GetCount() const {
    auto lock = Lock();
    return CZVObList::GetCount();
}

void* CSyncObList::GetHead() const {
    auto lock = Lock();
    return CZVObList::GetHead();
}

void* CSyncObList::GetTail() const {
    auto lock = Lock();
    return CZVObList::GetTail();
}

ZVPOSITION CSyncObList::GetHeadPosition() const {
    auto lock = Lock();
    return CZVObList::GetHeadPosition();
}

ZVPOSITION CSyncObList::GetTailPosition() const {
    auto lock = Lock();
    return CZVObList::GetTailPosition();
}

void* CSyncObList::GetAt(ZVPOSITION position) const {
    auto lock = Lock();
    return CZVObList::GetAt(position);
}

// Reads the item and moves the caller's position under one lock. Between two calls another thread
// may remove the node that position refers to, so a whole walk needs Lock().
void* CSyncObList::GetNext(ZVPOSITION& position) const {
    auto lock = Lock();
    return CZVObList::GetNext(position);
}

void* CSyncObList::GetPrev(ZVPOSITION& position) const {
    auto lock = Lock();
    return CZVObList::GetPrev(position);
}

ZVPOSITION CSyncObList::Find(const void* data) const {
    auto lock = Lock();
    return CZVObList::Find(data);
}

ZVPOSITION CSyncObList::FindIndex(int index) const {
    auto lock = Lock();
    return CZVObList::FindIndex(index);
}

CZVObList* CSyncObList::AddHead(void* data) {
    auto lock = Lock();
    return CZVObList::AddHead(data);
}

CZVObList* CSyncObList::Add(void* data, int unused) {
    auto lock = Lock();
    return CZVObList::Add(data, unused);
}

CZVObList* CSyncObList::AddTail(void* data) {
    auto lock = Lock();
    return CZVObList::AddTail(data);
}

int CSyncObList::InsertBefore(ZVPOSITION position, void* data) {
    auto lock = Lock();
    return CZVObList::InsertBefore(position, data);
}

// Only this list is locked here; if other is shared as well, the caller has to keep it from
// changing.
int CSyncObList::InsertListAt(const CZVObList& other, void* item) {
    auto lock = Lock();
    return CZVObList::InsertListAt(other, item);
}

bool CSyncObList::Contains(const void* data) const {
    auto lock = Lock();
    return CZVObList::Contains(data);
}

void CSyncObList::Remove(void* data) {
    auto lock = Lock();
    CZVObList::Remove(data);
}

// Finding and unlinking the item are one step, so two threads cannot take the same one.
void* CSyncObList::RemoveHead() {
    auto lock = Lock();
    return CZVObList::RemoveHead();
}

void* CSyncObList::RemoveTail() {
    auto lock = Lock();
    return CZVObList::RemoveTail();
}

void CSyncObList::RemoveAt(ZVPOSITION position) {
    auto lock = Lock();
    CZVObList::RemoveAt(position);
}

void CSyncObList::RemoveAll() {
    auto lock = Lock();
    CZVObList::RemoveAll();
}

std::unique_ptr<CZVObList> CSyncObList::Clone() const {
    auto lock = Lock();
    return CZVObList::Clone();
}
