/*
 * Tracks open dialogs in a fixed table where a null hWnd marks a free slot. Closing through this
 * class frees the slot together with the window, while DestroyDialog leaves the entry for
 * ForgetDialog, or for a later ActivateDialog that finds the window dead.
 */
#include "foundation/CModelessDialogHelper.h"

#include "platform/WindowHandle.h"

CModelessDialogHelper::~CModelessDialogHelper()
{
    DestroyAll();
}

void CModelessDialogHelper::Free(Slot& slot)
{
    slot.name.Empty();
    slot.hWnd = nullptr;
}

// Names are not checked for duplicates: a second entry takes another slot, and ActivateDialog
// shows the lowest live one.
void CModelessDialogHelper::AddDialog(const CString& name, HWND hWnd)
{
    for (Slot& slot : m_slots) {
        if (!slot.hWnd) {
            slot.name = name;
            slot.hWnd = hWnd;
            return;
        }
    }
}

BOOL CModelessDialogHelper::ActivateDialog(const CString& name)
{
    for (Slot& slot : m_slots) {
        if (!slot.hWnd || slot.name != name)
            continue;
        if (!IsWindow(slot.hWnd)) {
            Free(slot);  // destroyed without CloseDialog or ForgetDialog
            // The search goes on, because a later slot may hold a live dialog of the same name.
            continue;
        }
        ShowWindow(slot.hWnd, SW_SHOW);
        SetActiveWindow(slot.hWnd);
        PostMessageW(slot.hWnd, WM_DIALOG_REACTIVATE, 0, 0);
        return TRUE;
    }
    return FALSE;
}

void CModelessDialogHelper::CloseDialog(const CString& name)
{
    for (Slot& slot : m_slots) {
        if (slot.hWnd && slot.name == name) {
            // Copied because Free clears the handle in the slot, and DestroyWindow still needs it.
            const HWND hWnd = slot.hWnd;
            Free(slot);  // before the dialog's own destroy handler runs
            DestroyWindow(hWnd);
        }
    }
}

void CModelessDialogHelper::ForgetDialog(const CString& name)
{
    for (Slot& slot : m_slots) {
        if (slot.hWnd && slot.name == name)
            Free(slot);
    }
}

void CModelessDialogHelper::DestroyDialog(const CString& name)
{
    for (Slot& slot : m_slots) {
        if (slot.hWnd && slot.name == name)
            DestroyWindow(slot.hWnd);
    }
}

void CModelessDialogHelper::DestroyAll()
{
    for (Slot& slot : m_slots) {
        if (slot.hWnd) {
            const HWND hWnd = slot.hWnd;
            Free(slot);
            DestroyWindow(hWnd);
        }
    }
}
