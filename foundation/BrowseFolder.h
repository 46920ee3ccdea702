#pragma once
// Folder picker over the program's folder-picker dialog (which tests answer through the
// modal-dialog hook).

#include "platform/wintypes.h"

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
constexpr int BROWSE_PATH_CHARS = 260;

class CBrowseFolder {
public:
    CBrowseFolder();

    // flags = add OR (flags AND NOT remove)
    void SetFlags(UINT add, UINT remove);
    // Copies the title when not null, cut to 259 characters.
    void SetTitle(LPCWSTR title);
    // 1 when path is null, 0 when cancelled, 2 with the chosen folder in path (260 characters),
    // 1 when the chosen folder does not fit there.
    int Browse(HWND owner, LPWSTR path);

    UINT GetFlags() const { return m_flags; }
    LPCWSTR GetTitle() const { return m_title; }
    LPCWSTR GetDisplayName() const { return m_displayName; }

private:
    UINT m_flags;
    WCHAR m_displayName[BROWSE_PATH_CHARS];
    WCHAR m_title[BROWSE_PATH_CHARS];
};
