#pragma once
// The recent-file list of the File menu: most recent first, kept under HKEY_CURRENT_USER
// "<profile key>\Recent File List" as REG_SZ "File1".."FileN".

#include "platform/CString.h"

#include <vector>

class CRecentFileList {
public:
    CRecentFileList(const CString& profileKey, int size);

    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_files.size()); }
    const CString& operator[](int index) const { return m_files[static_cast<size_t>(index)]; }

    // Puts a path first; an entry already in the list moves up, the oldest drops out.
    void Add(const CString& path);
    void Remove(int index);

    void ReadList();
    // The error code of writing the store (ERROR_SUCCESS when written).
    LONG WriteList() const;

private:
    CString SectionKey() const;

    CString m_profileKey;
    int m_size;
    std::vector<CString> m_files;
};
