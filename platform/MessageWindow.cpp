#include "platform/MessageWindow.h"

#include "platform/ThreadSanitizer.h"
#include "platform/WindowHandleTable.h"

#include <QWidget>

PostedMessageEvent::PostedMessageEvent(UINT msg, WPARAM w, LPARAM l)
    : QEvent(eventType()), message(msg), wParam(w), lParam(l)
{
}

QEvent::Type PostedMessageEvent::eventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MessageWindow::MessageWindow(QWidget* window)
    : QObject(window), m_window(window), m_hwnd(WindowHandleTable::instance().add(this))
{
    setObjectName(QStringLiteral("MessageWindow"));
}

MessageWindow::~MessageWindow()
{
    if (m_hwnd)
        WindowHandleTable::instance().remove(m_hwnd);
}

MessageWindow* MessageWindow::of(const QWidget* window)
{
    if (!window)
        return nullptr;
    return window->findChild<MessageWindow*>(QStringLiteral("MessageWindow"), Qt::FindDirectChildrenOnly);
}

void MessageWindow::setHandler(UINT message, Handler handler)
{
    m_handlers[message] = std::move(handler);
}

bool MessageWindow::dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT value = 0;
    bool handled = false;
    auto it = m_handlers.find(message);
    if (it != m_handlers.end()) {
        Handler handler = it->second;  // the handler may replace its own entry
        value = handler(wParam, lParam);
        handled = true;
    } else if (m_default) {
        DefaultHandler fallback = m_default;
        value = fallback(message, wParam, lParam, handled);
    }
    if (!handled && message == WM_CLOSE) {
        m_window->close();  // the window's own close, as the default answer to WM_CLOSE
        handled = true;
    }
    if (result)
        *result = handled ? value : 0;
    return handled;
}

bool MessageWindow::destroy()
{
    if (m_destroying || !m_hwnd)
        return false;
    m_destroying = true;
    if (m_onDestroy)
        m_onDestroy();
    dispatch(WM_DESTROY, 0, 0);
    m_window->hide();
    WindowHandleTable::instance().remove(m_hwnd);
    m_hwnd = nullptr;
    if (m_deleteOnDestroy)
        m_window->deleteLater();
    return true;
}

bool MessageWindow::event(QEvent* e)
{
    TsanAcquire(e);  // before the first read of an event another thread may have posted
    if (e->type() != PostedMessageEvent::eventType())
        return QObject::event(e);
    if (!m_hwnd)
        return true;  // destroyed: later posts are dropped
    auto* posted = static_cast<PostedMessageEvent*>(e);
    dispatch(posted->message, posted->wParam, posted->lParam);
    return true;
}
