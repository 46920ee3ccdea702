#include "foundation/ProgramDir.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

// The executable's folder, or QVARE_PROGRAM_DIR (created when missing).
QString programFolder()
{
    QString dir = qEnvironmentVariable("QVARE_PROGRAM_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    else
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

} // namespace

BOOL GetProgramDir(LPWSTR out, UINT outChars)
{
    if (!out || outChars == 0)
        return FALSE;
    const QString dir = programFolder();
    if (static_cast<qsizetype>(outChars) <= dir.size())
        return FALSE;
    std::memcpy(out, dir.utf16(), static_cast<size_t>(dir.size()) * sizeof(char16_t));
    out[dir.size()] = u'\0';
    return TRUE;
}

void GetModuleDir(CString& dir)
{
    dir = CString(programFolder());
}
