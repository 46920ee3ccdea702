#pragma once
// A ring of a fixed capacity: Push refuses when full; callers that want the newest items
// drop the oldest first.

#include "platform/wintypes.h"

template <class T, int Capacity>
class CQueue {
public:
    static_assert(Capacity > 0, "a ring holds at least one item");

    CQueue() = default;
    virtual ~CQueue() = default;

    int GetCapacity() const { return Capacity; }
    int GetCount() const { return m_nCount; }
    BOOL IsFull() const { return m_nCount == Capacity; }

    // FALSE, and nothing changes, when the ring is full.
    BOOL Push(const T& item)
    {
        if (m_nCount == Capacity)
            return FALSE;
        m_items[m_nTail] = item;
        m_nTail = (m_nTail + 1) % Capacity;
        ++m_nCount;
        return TRUE;
    }

    // Forgets the oldest item; nothing when empty.
    void DropOldest()
    {
        if (m_nCount == 0)
            return;
        m_nHead = (m_nHead + 1) % Capacity;
        --m_nCount;
    }

    // Keeps the newest items: the oldest goes when the ring is full.
    void PushNewest(const T& item)
    {
        if (m_nCount == Capacity)
            DropOldest();
        Push(item);
    }

    // Element k, 1 the oldest; null for 0 or beyond the count.
    const T* Element(int k) const
    {
        if (k <= 0 || k > m_nCount)
            return nullptr;
        return &m_items[(m_nHead + k - 1) % Capacity];
    }

    void Empty() { m_nHead = m_nTail = m_nCount = 0; }

private:
    T m_items[Capacity] = {};
    int m_nHead = 0;
    int m_nTail = 0;
    int m_nCount = 0;
};
