#pragma once
// Window functions over handles. PostMessageW and IsWindow work from any thread; the others
// are UI-thread calls.

#include "platform/wintypes.h"

class QWidget;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageW(hwnd, message, wParam, lParam);
}
BOOL IsWindow(HWND hwnd);

// Dispatches at once through the window's table; 0 for a dead handle or an unhandled message.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(hwnd, message, wParam, lParam);
}
BOOL DestroyWindow(HWND hwnd);
// TRUE when the window was visible before the call.
BOOL ShowWindow(HWND hwnd, int nCmdShow);
BOOL IsWindowVisible(HWND hwnd);
// Raises and activates the window; the handle of the window active before, or NULL.
HWND SetActiveWindow(HWND hwnd);

// The handle of a widget that has a message window (NULL otherwise), and back.
HWND HwndOf(const QWidget* widget);
QWidget* WidgetFromHandle(HWND hwnd);
