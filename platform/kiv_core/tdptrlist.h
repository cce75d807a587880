// TDPtrList: the kernel's doubly linked list of item pointers, shared by the kernel and its callers.
//
// The kernel fills lists that its callers make (triangulated faces, polygon holes) and hands out
// lists that they only read (a wall's opening and patch ids), so both sides use this one
// definition. A list may own its items: then its destructor deletes every non-null item (through
// the item's own, possibly virtual, destructor) before the node that holds it. The list always owns
// its nodes, so it can be neither copied nor assigned.
//
// Indexed access walks from a cached cursor: reading 0, 1, 2, ... or count - 1, count - 2, ... 0
// costs one link step per access. The only shortcuts are the two end jumps: from index count - 1
// straight to index 0, and from index 0 (or no cursor) straight to index count - 1; every other
// access walks from the cursor, never from the nearer end. Reading moves the cursor even on a
// constant list, so a list is never read from two threads at once.
//
// Chosen behaviour where the callers leave it open:
// - An index outside 0 .. count - 1 is reported through the host's _assert with the expression
//   "0" and gives null; the cursor stays where it was.
// - A list whose links end before its count (a broken list) is reported through _assert with the
//   expression "m_pCurrent != NULL" and gives null; the cursor is cleared, so the next access starts
//   again from the head.
// - Append adds a node at the tail; a null item is stored too (it reads back as null and is skipped
//   when an owning list is destroyed). The cursor is not moved by Append.
// - CompareItems tells identity only: 1 for two different pointers, 0 for the same pointer.
#pragma once

#include "ed/edassert.h"
#include "platform_api.h"

template <class T> struct TDPtrListNode {
    T* m_pItem = nullptr;
    TDPtrListNode* m_pPrev = nullptr;
    TDPtrListNode* m_pNext = nullptr;
};

template <class T> class PLATFORM_API TDPtrList {
public:
    using Node = TDPtrListNode<T>;

    explicit TDPtrList(int ownsItems = 0) : m_bOwnsItems(ownsItems) {}
    virtual ~TDPtrList();
    TDPtrList(const TDPtrList&) = delete;
    TDPtrList& operator=(const TDPtrList&) = delete;

    virtual int CompareItems(T* a, T* b) { return a != b ? 1 : 0; }

    int Length() const { return m_nCount; }
    int OwnsItems() const { return m_bOwnsItems; }

    // The item at index i (null when its node holds none); moves the cursor there.
    T* operator[](int i) const;

    // Appends item at the tail.
    void Append(T* item);

protected:
    int m_nCount = 0;
    mutable int m_nCurrent = 0;
    mutable Node* m_pCurrent = nullptr;
    int m_bOwnsItems = 0;
    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
};

template <class T> TDPtrList<T>::~TDPtrList() {
    Node* node = m_pHead;
    while (node) {
        Node* next = node->m_pNext;
        if (m_bOwnsItems && node->m_pItem) delete node->m_pItem;
        delete node;
        node = next;
    }
}

template <class T> T* TDPtrList<T>::operator[](int i) const {
    if (i < 0 || i >= m_nCount) {
        _assert("0", "inc\\geo\\tdptrlist.h", __LINE__);
        return nullptr;
    }
    if (!m_pCurrent) {
        m_pCurrent = m_pHead;
        m_nCurrent = 0;
    }
    const int d = i - m_nCurrent;
    if (d < 0) {
        if (m_nCurrent == m_nCount - 1 && i == 0) {
            m_pCurrent = m_pHead;
        } else {
            for (int step = 0; step < -d; ++step) {
                if (!m_pCurrent) break;
                m_pCurrent = m_pCurrent->m_pPrev;
            }
        }
    } else if (m_nCurrent == 0 && i == m_nCount - 1) {
        m_pCurrent = m_pTail;
    } else {
        for (int step = 0; step < d; ++step) {
            if (!m_pCurrent) break;
            m_pCurrent = m_pCurrent->m_pNext;
        }
    }
    if (!m_pCurrent) {
        _assert("m_pCurrent != NULL", "inc\\geo\\tdptrlist.h", __LINE__);
        m_nCurrent = 0;
        return nullptr;
    }
    m_nCurrent = i;
    return m_pCurrent->m_pItem;
}

template <class T> void TDPtrList<T>::Append(T* item) {
    Node* node = new Node;
    node->m_pItem = item;
    node->m_pPrev = m_pTail;
    if (m_pTail)
        m_pTail->m_pNext = node;
    else
        m_pHead = node;
    m_pTail = node;
    ++m_nCount;
}
