#include "platform/WindowHandle.h"

#include "platform/MessageWindow.h"
#include "platform/ThreadSanitizer.h"
#include "platform/WindowHandleTable.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace {

MessageWindow* uiWindow(HWND hwnd)
{
    MessageWindow* window = WindowHandleTable::instance().find(hwnd);
    if (window && window->thread() != QThread::currentThread())
        return nullptr;
    return window;
}

}  // namespace

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Posting under the table's lock: the window cannot be destroyed meanwhile.
    return WindowHandleTable::instance().withWindow(hwnd, [&](MessageWindow* window) {
        auto* event = new PostedMessageEvent(message, wParam, lParam);
        TsanRelease(event);
        QCoreApplication::postEvent(window, event);
    }) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd)
{
    return hwnd && WindowHandleTable::instance().contains(hwnd) ? TRUE : FALSE;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageWindow* window = uiWindow(hwnd);
    if (!window)
        return 0;
    LRESULT result = 0;
    window->dispatch(message, wParam, lParam, &result);
    return result;
}

BOOL DestroyWindow(HWND hwnd)
{
    MessageWindow* window = uiWindow(hwnd);
    return window && window->destroy() ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int nCmdShow)
{
    MessageWindow* window = uiWindow(hwnd);
    if (!window)
        return FALSE;
    QWidget* w = window->window();
    const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
    switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: w->showNormal(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: w->showMinimized(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    default: w->show(); break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    MessageWindow* window = uiWindow(hwnd);
    return window && window->window()->isVisible() ? TRUE : FALSE;
}

HWND SetActiveWindow(HWND hwnd)
{
    MessageWindow* window = uiWindow(hwnd);
    if (!window)
        return nullptr;
    HWND previous = HwndOf(QApplication::activeWindow());
    QWidget* w = window->window();
    w->raise();
    w->activateWindow();
    return previous;
}

HWND HwndOf(const QWidget* widget)
{
    MessageWindow* window = MessageWindow::of(widget);
    return window ? window->hwnd() : nullptr;
}

QWidget* WidgetFromHandle(HWND hwnd)
{
    MessageWindow* window = uiWindow(hwnd);
    return window ? window->window() : nullptr;
}
