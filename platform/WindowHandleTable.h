#pragma once
// Process-wide table of window handles: each handle names one live message window.
// Handles are never reused; a handle is dead once its window is removed.

#include "platform/wintypes.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

class MessageWindow;

class WindowHandleTable {
public:
    static WindowHandleTable& instance();

    HWND add(MessageWindow* window);
    void remove(HWND hwnd);
    bool contains(HWND hwnd) const;
    // Looks the window up and, when it is alive, calls fn(window) under the table's lock.
    template <class Fn>
    bool withWindow(HWND hwnd, Fn&& fn) const;
    MessageWindow* find(HWND hwnd) const;  // UI thread only: the pointer is not kept alive
    void clear();                          // test reset: every handle becomes dead

private:
    WindowHandleTable();

    mutable std::mutex m_lock;
    std::unordered_map<uintptr_t, MessageWindow*> m_windows;
    uintptr_t m_next = 0x10000;
};

template <class Fn>
bool WindowHandleTable::withWindow(HWND hwnd, Fn&& fn) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == m_windows.end())
        return false;
    fn(it->second);
    return true;
}
