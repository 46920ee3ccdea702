/*
 * Keeps window handles in a table of slots, null meaning free, and posts messages to the occupied
 * ones. Registration and broadcast take the same lock, so the table cannot change during a round.
 */
#include "foundation/CMsgBroadcast.h"

#include "platform/WindowHandle.h"

#include <mutex>

CMsgBroadcast::CMsgBroadcast()
{
    for (HWND& slot : m_hWnds)
        slot = nullptr;
}

void CMsgBroadcast::Register(HWND hWnd)
{
    std::lock_guard<CCriticalSection> guard(m_lock);
    for (HWND& slot : m_hWnds) {
        if (!slot) {
            slot = hWnd;
            return;
        }
    }
}

void CMsgBroadcast::Unregister(HWND hWnd)
{
    std::lock_guard<CCriticalSection> guard(m_lock);
    for (HWND& slot : m_hWnds) {
        // A handle registered twice needs two calls before it stops receiving messages.
        if (slot && slot == hWnd) {
            slot = nullptr;
            return;
        }
    }
}

void CMsgBroadcast::Broadcast(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<CCriticalSection> guard(m_lock);
    for (HWND slot : m_hWnds) {
        if (slot)
            PostMessageW(slot, message, wParam, lParam);
    }
}
