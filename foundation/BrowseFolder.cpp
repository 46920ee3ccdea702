/*
 * Shows the folder dialog and hands the result back through fixed buffers of BROWSE_PATH_CHARS
 * characters. The title is stored beforehand and read when Browse runs. The last component of the
 * chosen folder is kept for GetDisplayName even when the full path is too long to return.
 */
#include "foundation/BrowseFolder.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstring>

#include "platform/ModalDialog.h"
#include "platform/WindowHandle.h"

namespace {

void copyText(const QString& text, WCHAR* out)
{
    const qsizetype length = std::min<qsizetype>(text.size(), BROWSE_PATH_CHARS - 1);
    std::memcpy(out, text.utf16(), static_cast<size_t>(length) * sizeof(WCHAR));
    out[length] = u'\0';
}

} // namespace

CBrowseFolder::CBrowseFolder() : m_flags(0), m_displayName{}, m_title{} {}

void CBrowseFolder::SetFlags(UINT add, UINT remove)
{
    m_flags = add | (m_flags & ~remove);
}

void CBrowseFolder::SetTitle(LPCWSTR title)
{
    if (title)
        copyText(QString::fromUtf16(title), m_title);
}

int CBrowseFolder::Browse(HWND owner, LPWSTR path)
{
    if (!path)
        return 1;
    QString folder;
    if (!BrowseForFolder(WidgetFromHandle(owner), QString::fromUtf16(m_title), folder))
        return 0;
    copyText(QFileInfo(folder).fileName(), m_displayName);
    // The terminator needs a place too, so 259 characters is the longest path returned.
    if (folder.size() >= BROWSE_PATH_CHARS)
        return 1;
    copyText(folder, path);
    return 2;
}
