#pragma once
// Typed values under one registry key. Numbers are stored as REG_BINARY of their in-memory
// size, texts as REG_SZ; reads fall back to the caller's default. No key stays open between
// calls, except the root a saver holds (HoldRoot) so that its values are written at once.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/wintypes.h"

class CRegistryHelper {
public:
    CRegistryHelper();
    ~CRegistryHelper();
    CRegistryHelper(const CRegistryHelper&) = delete;
    CRegistryHelper& operator=(const CRegistryHelper&) = delete;

    void Reset();
    BOOL SetRootKey(HKEY hRootKey);
    BOOL SetKey(LPCWSTR lpszPath, BOOL bCreate);
    BOOL CreateKey(LPCWSTR lpszPath);
    BOOL KeyExists(LPCWSTR lpszPath, HKEY hRootKey = nullptr);
    BOOL DeleteKey(LPCWSTR lpszPath);
    BOOL DeleteValue(LPCWSTR lpszName);
    BOOL ValueExists(LPCWSTR lpszName);
    int GetValueSize(LPCWSTR lpszName);
    DWORD GetValueType(LPCWSTR lpszName);
    int GetSubKeyCount();
    int GetValueCount();

    BOOL ReadBool(LPCWSTR lpszName, BOOL bDefault);
    int ReadInt(LPCWSTR lpszName, int nDefault);
    DWORD ReadDword(LPCWSTR lpszName, DWORD dwDefault);
    COLORREF ReadColor(LPCWSTR lpszName, COLORREF crDefault);
    double ReadDouble(LPCWSTR lpszName, double dDefault);
    COleDateTime ReadDateTime(LPCWSTR lpszName, const COleDateTime& dtDefault);
    BOOL ReadPoint(LPCWSTR lpszName, POINT& pt);
    BOOL ReadSize(LPCWSTR lpszName, SIZE& size);
    BOOL ReadRect(LPCWSTR lpszName, RECT& rect);
    BOOL ReadLogFont(LPCWSTR lpszName, LOGFONTW& lf);
    CString ReadString(LPCWSTR lpszName, LPCWSTR lpszDefault);

    BOOL WriteBool(LPCWSTR lpszName, BOOL bValue);
    BOOL WriteInt(LPCWSTR lpszName, int nValue);
    BOOL WriteDword(LPCWSTR lpszName, DWORD dwValue);
    BOOL WriteColor(LPCWSTR lpszName, COLORREF crValue);
    BOOL WriteDouble(LPCWSTR lpszName, double dValue);
    BOOL WriteDateTime(LPCWSTR lpszName, const COleDateTime& dtValue);
    BOOL WritePoint(LPCWSTR lpszName, const POINT& pt);
    BOOL WriteSize(LPCWSTR lpszName, const SIZE& size);
    BOOL WriteRect(LPCWSTR lpszName, const RECT& rect);
    BOOL WriteLogFont(LPCWSTR lpszName, const LOGFONTW& lf);
    BOOL WriteString(LPCWSTR lpszName, LPCWSTR lpszValue);

    // Any font object with GetLogFont, DeleteObject and CreateFontIndirect.
    template <class Font>
    BOOL ReadFont(LPCWSTR lpszName, Font& font)
    {
        LOGFONTW lf{};
        if (!ReadLogFont(lpszName, lf))
            return FALSE;
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
        return TRUE;
    }
    template <class Font>
    BOOL WriteFont(LPCWSTR lpszName, Font& font)
    {
        LOGFONTW lf{};
        if (!font.GetLogFont(&lf))
            return FALSE;
        return WriteLogFont(lpszName, lf);
    }

    // Keeps the root key open until ReleaseRoot: the values written meanwhile reach the file
    // in one write, at the release. FALSE when the root does not open.
    BOOL HoldRoot();
    // Closes the held root: the code of the write when something changed, else ERROR_SUCCESS.
    LONG ReleaseRoot();

    LONG GetLastError() const { return m_lLastError; }
    HKEY GetRootKey() const { return m_hRootKey; }
    const CString& GetCurrentPath() const { return m_strCurrentPath; }

private:
    LONG OpenCurrent(REGSAM sam, HKEY& key) const;
    BOOL ReadBinary(LPCWSTR lpszName, void* data, DWORD size);
    BOOL WriteValue(LPCWSTR lpszName, DWORD type, const void* data, DWORD size);

    LONG m_lLastError = 0;
    HKEY m_hRootKey = HKEY_CURRENT_USER;
    CString m_strCurrentPath;
    HKEY m_hHeld = nullptr;
};
