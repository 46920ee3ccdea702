#include "foundation/ProgramDir.h"

#include <cstring>

#include "platform/ProgramFolder.h"

BOOL GetProgramDir(LPWSTR out, UINT outChars)
{
    if (!out || outChars == 0)
        return FALSE;
    const QString dir = ExecutableFolder();
    if (dir.isEmpty() || static_cast<qsizetype>(outChars) <= dir.size())
        return FALSE;
    std::memcpy(out, dir.utf16(), static_cast<size_t>(dir.size()) * sizeof(char16_t));
    out[dir.size()] = u'\0';
    return TRUE;
}

void GetModuleDir(CString& dir)
{
    dir = CString(ExecutableFolder());
}
