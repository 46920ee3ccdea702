#pragma once
// The handle and message table of one widget. Attached to any QWidget (a dialog, a main
// window, a plain widget); the handle lives until DestroyWindow or the widget's deletion.

#include "platform/wintypes.h"

#include <QEvent>
#include <QObject>

#include <functional>
#include <unordered_map>

class QWidget;

// A posted window message as a Qt event.
class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam);
    static QEvent::Type eventType();

    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageWindow : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LRESULT(WPARAM, LPARAM)>;
    // Called for a message without an entry in the table; sets handled when it took the message.
    using DefaultHandler = std::function<LRESULT(UINT, WPARAM, LPARAM, bool& handled)>;

    explicit MessageWindow(QWidget* window);
    ~MessageWindow() override;

    static MessageWindow* of(const QWidget* window);

    HWND hwnd() const { return m_hwnd; }
    QWidget* window() const { return m_window; }

    void setHandler(UINT message, Handler handler);
    template <class C>
    void setHandler(UINT message, C* object, LRESULT (C::*member)(WPARAM, LPARAM))
    {
        setHandler(message, [object, member](WPARAM w, LPARAM l) { return (object->*member)(w, l); });
    }
    void setDefaultHandler(DefaultHandler handler) { m_default = std::move(handler); }
    // Runs first when the window is destroyed (the counterpart of OnDestroy).
    void setDestroyHandler(std::function<void()> handler) { m_onDestroy = std::move(handler); }
    // Whether DestroyWindow frees the widget (deleteLater); off for widgets owned elsewhere.
    void setDeleteOnDestroy(bool on) { m_deleteOnDestroy = on; }

    // Dispatches through the table; false when nothing handled the message. WM_CLOSE without
    // an entry closes the widget (its close event runs).
    bool dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);
    // The DestroyWindow steps: destroy handler, WM_DESTROY entry, hide, handle cleared, freed later.
    bool destroy();

protected:
    bool event(QEvent* e) override;

private:
    QWidget* m_window;
    HWND m_hwnd;
    std::unordered_map<UINT, Handler> m_handlers;
    DefaultHandler m_default;
    std::function<void()> m_onDestroy;
    bool m_deleteOnDestroy = true;
    bool m_destroying = false;
};
