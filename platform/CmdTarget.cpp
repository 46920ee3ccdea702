/*
 * Looks up a command id in the target's two tables and runs the handler found; a missing id, or a
 * null ui, gives FALSE.
 */
#include "platform/CmdTarget.h"

BOOL CCmdTarget::DispatchCommand(UINT id) const
{
    auto it = m_commands.find(id);
    if (it == m_commands.end())
        return FALSE;
    std::function<void()> handler = it->second; // the handler may change the table
    handler();
    return TRUE;
}

BOOL CCmdTarget::DispatchUpdate(CCmdUI* ui) const
{
    auto it = ui ? m_updates.find(ui->m_nID) : m_updates.end();
    if (it == m_updates.end())
        return FALSE;
    it->second(ui);
    return TRUE;
}
