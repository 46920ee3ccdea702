#pragma once
// Command targets: a table of command handlers and of their update handlers, by command id.
// Documents, views and frames are command targets; the frame routes a command through them.

#include <functional>
#include <map>

#include "platform/wintypes.h"

// What an update handler sets for one command (menu item or button).
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    void Enable(BOOL on = TRUE) { m_bEnabled = on; }
    void SetCheck(int check = 1) { m_nCheck = check; }

    UINT m_nID;
    BOOL m_bEnabled = FALSE;
    int m_nCheck = 0;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs this target's own handler of the command; FALSE when it has none.
    BOOL DispatchCommand(UINT id) const;
    // Runs this target's own update handler; FALSE when it has none.
    BOOL DispatchUpdate(CCmdUI* ui) const;
    // Whether this target itself has a handler of the command.
    BOOL HasCommandHandler(UINT id) const { return m_commands.count(id) ? TRUE : FALSE; }

protected:
    // One entry of the command table.
    template <class C>
    void OnCommand(UINT id, void (C::*handler)())
    {
        C* self = static_cast<C*>(this);
        m_commands[id] = [self, handler] { (self->*handler)(); };
    }
    // One entry of the update table.
    template <class C>
    void OnUpdateCommand(UINT id, void (C::*handler)(CCmdUI*))
    {
        C* self = static_cast<C*>(this);
        m_updates[id] = [self, handler](CCmdUI* ui) { (self->*handler)(ui); };
    }

private:
    std::map<UINT, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
};
