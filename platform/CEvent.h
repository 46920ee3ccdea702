/*
 * Creates an event on construction, closes it on destruction and forwards set, reset and wait
 * calls to it in between.
 */
#pragma once
// Owner of one event handle, with the class library's names.

#include "platform/KernelHandles.h"

class CEvent {
public:
    // The parameters come in the opposite order to those of CreateEventW, which takes the
    // manual-reset flag first.
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE)
        : m_hObject(CreateEventW(nullptr, manualReset, initiallyOwn, nullptr))
    {
    }
    ~CEvent() { CloseHandle(m_hObject); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    BOOL Lock(DWORD timeout = INFINITE) { return WaitForSingleObject(m_hObject, timeout) == WAIT_OBJECT_0; }
    BOOL Unlock() { return TRUE; }
    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject;
};
