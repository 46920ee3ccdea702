#pragma once
// The open modeless dialogs by name (at most 10), so a second request shows the open one.
// UI thread only.

#include "foundation/CSingleton.h"

#include "platform/CString.h"
#include "platform/wintypes.h"

constexpr UINT WM_DIALOG_REACTIVATE = 0x3503;

class CModelessDialogHelper : public CSingleton<CModelessDialogHelper> {
    friend class CSingleton<CModelessDialogHelper>;

public:
    static constexpr int MAX_DIALOGS = 10;

    // First free slot; ignored when all are taken.
    void AddDialog(const CString& name, HWND hWnd);
    // Shows and activates the first live dialog of that name (exact case) and posts it
    // WM_DIALOG_REACTIVATE; FALSE when none is open. Slots of dead windows are freed.
    BOOL ActivateDialog(const CString& name);
    // DestroyWindow and free, for every slot of that name.
    void CloseDialog(const CString& name);
    // Free without destroying, for every slot of that name.
    void ForgetDialog(const CString& name);
    // DestroyWindow for every slot of that name; the slots stay taken.
    void DestroyDialog(const CString& name);
    // DestroyWindow and free every slot.
    void DestroyAll();

private:
    struct Slot {
        CString name;
        HWND hWnd = nullptr;
    };

    CModelessDialogHelper() = default;
    ~CModelessDialogHelper() override;

    static void Free(Slot& slot);

    Slot m_slots[MAX_DIALOGS];
};
