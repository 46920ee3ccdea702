#pragma once
// Window base over any QWidget class: CWndT<QDialog>, CWndT<QMainWindow>, CWnd.
// Gives the widget a handle and a message table; OnDestroy runs inside DestroyWindow.

#include "platform/MessageWindow.h"
#include "platform/WindowHandle.h"

#include <QWidget>

#include <type_traits>
#include <utility>

template <class Base>
class CWndT : public Base {
public:
    template <class... Args,
              class = std::enable_if_t<!(std::is_base_of_v<CWndT, std::decay_t<Args>> || ...)>>
    explicit CWndT(Args&&... args) : Base(std::forward<Args>(args)...), m_messages(new MessageWindow(this))
    {
        m_messages->setDestroyHandler([this] { OnDestroy(); });
    }

    ~CWndT() override { delete m_messages; }  // the handle dies before the base widget
    CWndT(const CWndT&) = delete;
    CWndT& operator=(const CWndT&) = delete;
    CWndT(CWndT&&) = delete;
    CWndT& operator=(CWndT&&) = delete;

    HWND GetSafeHwnd() const { return m_messages->hwnd(); }
    MessageWindow& Messages() { return *m_messages; }
    BOOL DestroyWindow() { return ::DestroyWindow(GetSafeHwnd()); }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::PostMessageW(GetSafeHwnd(), message, wParam, lParam);
    }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        LRESULT result = 0;
        m_messages->dispatch(message, wParam, lParam, &result);
        return result;
    }

protected:
    // One entry of the message table.
    template <class C>
    void OnMessage(UINT message, LRESULT (C::*member)(WPARAM, LPARAM))
    {
        m_messages->setHandler(message, static_cast<C*>(this), member);
    }
    virtual void OnDestroy() {}

private:
    MessageWindow* m_messages;  // child of this widget
};

using CWnd = CWndT<QWidget>;
