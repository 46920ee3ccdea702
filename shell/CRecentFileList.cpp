/*
 * Keeps a bounded list of paths, newest first, and copies it to and from the registry. ReadList
 * replaces the list in memory, while Add and Remove change memory only, so a change lasts beyond
 * the object only once WriteList has run.
 */
#include "shell/CRecentFileList.h"

#include "platform/Registry.h"

#include <QByteArray>

namespace {

// A limit in bytes: 0x8000 bytes hold 16384 UTF-16 units.
constexpr DWORD kMaxPathBytes = 0x8000;

CString valueName(int index)
{
    CString name;
    name.Format(u"File%d", index + 1);
    return name;
}

// A REG_SZ value, or empty; the stored size is not trusted to carry a terminator.
CString readString(HKEY key, const CString& name)
{
    DWORD type = 0;
    DWORD size = 0;
    // The first query passes no buffer and gets only type and size, which are checked before
    // memory is allocated.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        size == 0 || size > kMaxPathBytes)
        return CString();
    QByteArray bytes(static_cast<int>(size), '\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(bytes.data()), &size) != ERROR_SUCCESS)
        return CString();
    // The division drops an odd last byte: 7 bytes give 3 units. The scan then stops at the first
    // null or at the end of the data.
    const int units = static_cast<int>(size / 2);
    const auto* text = reinterpret_cast<const char16_t*>(bytes.constData());
    int length = 0;
    while (length < units && text[length] != 0)
        ++length;
    return CString(text, length);
}

}  // namespace

CRecentFileList::CRecentFileList(const CString& profileKey, int size) : m_profileKey(profileKey), m_size(size) {}

CString CRecentFileList::SectionKey() const
{
    return m_profileKey + u"\\Recent File List";
}

void CRecentFileList::Add(const CString& path)
{
    if (path.IsEmpty() || m_size <= 0)
        return;
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (m_files[i] == path) {
            m_files.erase(m_files.begin() + static_cast<long>(i));
            // Leaving the loop here matters, since the erase moves the later entries under the
            // index.
            break;
        }
    }
    m_files.insert(m_files.begin(), path);
    // With a size of 4 and four other paths, the insert makes five and the last one is cut off.
    if (static_cast<int>(m_files.size()) > m_size)
        m_files.resize(static_cast<size_t>(m_size));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_files.erase(m_files.begin() + index);
}

void CRecentFileList::ReadList()
{
    m_files.clear();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionKey(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    for (int i = 0; i < m_size; ++i) {
        const CString path = readString(key, valueName(i));
        // A missing slot is skipped and does not end the read: File1 and File3 alone become
        // entries 0 and 1.
        if (!path.IsEmpty())
            m_files.push_back(path);
    }
    RegCloseKey(key);
}

LONG CRecentFileList::WriteList() const
{
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    for (int i = 0; i < m_size; ++i) {
        const CString name = valueName(i);
        if (i < GetCount()) {
            const CString& path = m_files[static_cast<size_t>(i)];
            // REG_SZ sizes count bytes with the terminating null: 10 characters take 22 bytes.
            const DWORD bytes = static_cast<DWORD>(path.GetLength() + 1) * 2;
            RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCWSTR>(path)), bytes);
        } else {
            // Slots past the end are deleted, or removed entries would come back with the next
            // ReadList.
            RegDeleteValueW(key, name);
        }
    }
    return RegCloseKey(key);
}
