#pragma once
// The list of windows that receive device events and the language change: at most 30
// handles, one message posted to each at a time. Any thread may broadcast.

#include "foundation/CSingleton.h"

#include "platform/CCriticalSection.h"
#include "platform/wintypes.h"

class CMsgBroadcast : public CSingleton<CMsgBroadcast> {
    friend class CSingleton<CMsgBroadcast>;

public:
    static constexpr int MAX_WINDOWS = 30;

    // First free slot; no test for a handle already present; ignored when the list is full.
    void Register(HWND hWnd);
    // Frees the first slot holding hWnd.
    void Unregister(HWND hWnd);
    // Posts to every occupied slot, lowest first; never sends, never waits.
    void Broadcast(UINT message, WPARAM wParam, LPARAM lParam);

private:
    CMsgBroadcast();
    ~CMsgBroadcast() override = default;

    CCriticalSection m_lock;
    HWND m_hWnds[MAX_WINDOWS];
};
