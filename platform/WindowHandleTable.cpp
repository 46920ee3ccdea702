#include "platform/WindowHandleTable.h"

#include "platform/ProcessReset.h"

WindowHandleTable& WindowHandleTable::instance()
{
    static WindowHandleTable table;
    return table;
}

WindowHandleTable::WindowHandleTable()
{
    ProcessReset::add([] { WindowHandleTable::instance().clear(); });
}

HWND WindowHandleTable::add(MessageWindow* window)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const uintptr_t id = m_next;
    m_next += 4;
    m_windows.emplace(id, window);
    return reinterpret_cast<HWND>(id);
}

void WindowHandleTable::remove(HWND hwnd)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_windows.erase(reinterpret_cast<uintptr_t>(hwnd));
}

bool WindowHandleTable::contains(HWND hwnd) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_windows.count(reinterpret_cast<uintptr_t>(hwnd)) != 0;
}

MessageWindow* WindowHandleTable::find(HWND hwnd) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == m_windows.end() ? nullptr : it->second;
}

void WindowHandleTable::clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_windows.clear();
}
