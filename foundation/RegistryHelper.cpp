#include "foundation/RegistryHelper.h"

#include "platform/Registry.h"

#include <cstring>

namespace {

constexpr int kMaxReadChars = 256;  // buffer of a text read, terminator included
constexpr int kMaxWriteChars = 254; // longest text written

CString TrimmedPath(LPCWSTR path)
{
    CString text(path ? path : u"");
    text.Trim(u'\\');
    return text;
}

struct DateTimeRecord {
    double date;
    int32_t status;
};
static_assert(sizeof(DATE) == 8, "date value");
constexpr DWORD kDateTimeSize = 12;

} // namespace

CRegistryHelper::CRegistryHelper() = default;

CRegistryHelper::~CRegistryHelper()
{
    ReleaseRoot();
    Reset();
}

BOOL CRegistryHelper::HoldRoot()
{
    if (m_hHeld)
        return TRUE;
    return RegOpenKeyExW(m_hRootKey, u"", 0, KEY_ALL_ACCESS, &m_hHeld) == ERROR_SUCCESS ? TRUE : FALSE;
}

LONG CRegistryHelper::ReleaseRoot()
{
    if (!m_hHeld)
        return ERROR_SUCCESS;
    const LONG rc = RegCloseKey(m_hHeld);
    m_hHeld = nullptr;
    return rc;
}

void CRegistryHelper::Reset()
{
    m_strCurrentPath.Empty();
    m_hRootKey = HKEY_CURRENT_USER;
}

BOOL CRegistryHelper::SetRootKey(HKEY hRootKey)
{
    if (hRootKey != HKEY_CLASSES_ROOT && hRootKey != HKEY_CURRENT_USER && hRootKey != HKEY_LOCAL_MACHINE &&
        hRootKey != HKEY_USERS)
        return FALSE;
    m_hRootKey = hRootKey;
    return TRUE;
}

LONG CRegistryHelper::OpenCurrent(REGSAM sam, HKEY& key) const
{
    key = nullptr;
    return RegOpenKeyExW(m_hRootKey, m_strCurrentPath, 0, sam, &key);
}

BOOL CRegistryHelper::SetKey(LPCWSTR lpszPath, BOOL bCreate)
{
    const CString path = TrimmedPath(lpszPath);
    if (path.IsEmpty()) {
        m_strCurrentPath.Empty();
        return TRUE;
    }
    HKEY key = nullptr;
    LONG rc;
    if (bCreate) {
        rc = RegCreateKeyExW(m_hRootKey, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr);
    } else {
        rc = RegOpenKeyExW(m_hRootKey, path, 0, KEY_ALL_ACCESS, &key);
        m_lLastError = rc;
    }
    if (rc != ERROR_SUCCESS)
        return FALSE;
    // A created key that cannot be stored is reported by the close; an opened one was
    // already there, so the close's retry of an earlier failed store does not undo the open.
    if (RegCloseKey(key) != ERROR_SUCCESS && bCreate)
        return FALSE;
    m_strCurrentPath = path;
    return TRUE;
}

BOOL CRegistryHelper::CreateKey(LPCWSTR lpszPath)
{
    const CString path = TrimmedPath(lpszPath);
    HKEY key = nullptr;
    if (RegCreateKeyExW(m_hRootKey, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return FALSE;
    if (RegCloseKey(key) != ERROR_SUCCESS)
        return FALSE;
    m_strCurrentPath = path;
    return TRUE;
}

BOOL CRegistryHelper::KeyExists(LPCWSTR lpszPath, HKEY hRootKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(hRootKey ? hRootKey : m_hRootKey, TrimmedPath(lpszPath), 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(key);
    return TRUE;
}

BOOL CRegistryHelper::DeleteKey(LPCWSTR lpszPath)
{
    if (!KeyExists(lpszPath))
        return TRUE;
    return RegDeleteKeyW(m_hRootKey, TrimmedPath(lpszPath)) == ERROR_SUCCESS;
}

BOOL CRegistryHelper::DeleteValue(LPCWSTR lpszName)
{
    HKEY key = nullptr;
    if (OpenCurrent(KEY_SET_VALUE, key) != ERROR_SUCCESS)
        return FALSE;
    const LONG rc = RegDeleteValueW(key, lpszName);
    const LONG closed = RegCloseKey(key);
    return rc == ERROR_SUCCESS && closed == ERROR_SUCCESS;
}

BOOL CRegistryHelper::ValueExists(LPCWSTR lpszName)
{
    HKEY key = nullptr;
    if (OpenCurrent(KEY_ALL_ACCESS, key) != ERROR_SUCCESS)
        return FALSE;
    const LONG rc = RegQueryValueExW(key, lpszName, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

int CRegistryHelper::GetValueSize(LPCWSTR lpszName)
{
    HKEY key = nullptr;
    if (OpenCurrent(KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
        return -1;
    DWORD size = 0;
    const LONG rc = RegQueryValueExW(key, lpszName, nullptr, nullptr, nullptr, &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? static_cast<int>(size) : -1;
}

DWORD CRegistryHelper::GetValueType(LPCWSTR lpszName)
{
    HKEY key = nullptr;
    m_lLastError = OpenCurrent(KEY_QUERY_VALUE, key);
    if (m_lLastError != ERROR_SUCCESS)
        return 0;
    DWORD type = 0;
    m_lLastError = RegQueryValueExW(key, lpszName, nullptr, &type, nullptr, nullptr);
    RegCloseKey(key);
    return m_lLastError == ERROR_SUCCESS ? type : 0;
}

int CRegistryHelper::GetSubKeyCount()
{
    HKEY key = nullptr;
    if (OpenCurrent(KEY_READ, key) != ERROR_SUCCESS)
        return -1;
    DWORD count = 0;
    const LONG rc = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? static_cast<int>(count) : -1;
}

int CRegistryHelper::GetValueCount()
{
    HKEY key = nullptr;
    if (OpenCurrent(KEY_READ, key) != ERROR_SUCCESS)
        return -1;
    DWORD count = 0;
    const LONG rc = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? static_cast<int>(count) : -1;
}

// A value of exactly the type's size; any other size counts as missing.
BOOL CRegistryHelper::ReadBinary(LPCWSTR lpszName, void* data, DWORD size)
{
    HKEY key = nullptr;
    if (OpenCurrent(KEY_READ, key) != ERROR_SUCCESS)
        return FALSE;
    BYTE buffer[sizeof(LOGFONTW)] = {};
    DWORD stored = size;
    const LONG rc = RegQueryValueExW(key, lpszName, nullptr, nullptr, buffer, &stored);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || stored != size)
        return FALSE;
    memcpy(data, buffer, size);
    return TRUE;
}

BOOL CRegistryHelper::WriteValue(LPCWSTR lpszName, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    if (OpenCurrent(KEY_WRITE, key) != ERROR_SUCCESS)
        return FALSE;
    const LONG rc = RegSetValueExW(key, lpszName, 0, type, static_cast<const BYTE*>(data), size);
    const LONG closed = RegCloseKey(key);
    return rc == ERROR_SUCCESS && closed == ERROR_SUCCESS;
}

BOOL CRegistryHelper::ReadBool(LPCWSTR lpszName, BOOL bDefault)
{
    BOOL value = 0;
    return ReadBinary(lpszName, &value, sizeof value) ? value : bDefault;
}

int CRegistryHelper::ReadInt(LPCWSTR lpszName, int nDefault)
{
    int32_t value = 0;
    return ReadBinary(lpszName, &value, sizeof value) ? value : nDefault;
}

DWORD CRegistryHelper::ReadDword(LPCWSTR lpszName, DWORD dwDefault)
{
    DWORD value = 0;
    return ReadBinary(lpszName, &value, sizeof value) ? value : dwDefault;
}

COLORREF CRegistryHelper::ReadColor(LPCWSTR lpszName, COLORREF crDefault)
{
    COLORREF value = 0;
    return ReadBinary(lpszName, &value, sizeof value) ? value : crDefault;
}

double CRegistryHelper::ReadDouble(LPCWSTR lpszName, double dDefault)
{
    double value = 0;
    return ReadBinary(lpszName, &value, sizeof value) ? value : dDefault;
}

COleDateTime CRegistryHelper::ReadDateTime(LPCWSTR lpszName, const COleDateTime& dtDefault)
{
    BYTE bytes[kDateTimeSize] = {};
    if (!ReadBinary(lpszName, bytes, kDateTimeSize))
        return dtDefault;
    DateTimeRecord r{};
    memcpy(&r.date, bytes, 8);
    memcpy(&r.status, bytes + 8, 4);
    COleDateTime value(r.date);
    const bool known = r.status == COleDateTime::valid || r.status == COleDateTime::invalid ||
                       r.status == COleDateTime::null;
    value.SetStatus(known ? static_cast<COleDateTime::DateTimeStatus>(r.status) : COleDateTime::invalid);
    return value;
}

BOOL CRegistryHelper::ReadPoint(LPCWSTR lpszName, POINT& pt)
{
    return ReadBinary(lpszName, &pt, sizeof pt);
}

BOOL CRegistryHelper::ReadSize(LPCWSTR lpszName, SIZE& size)
{
    return ReadBinary(lpszName, &size, sizeof size);
}

BOOL CRegistryHelper::ReadRect(LPCWSTR lpszName, RECT& rect)
{
    return ReadBinary(lpszName, &rect, sizeof rect);
}

BOOL CRegistryHelper::ReadLogFont(LPCWSTR lpszName, LOGFONTW& lf)
{
    if (!ReadBinary(lpszName, &lf, sizeof lf))
        return FALSE;
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return TRUE;
}

CString CRegistryHelper::ReadString(LPCWSTR lpszName, LPCWSTR lpszDefault)
{
    const CString fallback(lpszDefault ? lpszDefault : u"");
    const DWORD type = GetValueType(lpszName);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return fallback;
    HKEY key = nullptr;
    m_lLastError = OpenCurrent(KEY_READ, key);
    if (m_lLastError != ERROR_SUCCESS)
        return fallback;
    char16_t buffer[kMaxReadChars] = {};
    DWORD size = sizeof buffer;
    m_lLastError = RegQueryValueExW(key, lpszName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (m_lLastError != ERROR_SUCCESS)
        return fallback;
    // The stored text may lack its terminator: it ends at the first zero or at its size.
    int length = 0;
    const int units = static_cast<int>(size / sizeof(char16_t));
    while (length < units && buffer[length] != 0)
        ++length;
    if (length >= kMaxReadChars)
        return fallback;
    return CString(buffer, length);
}

BOOL CRegistryHelper::WriteBool(LPCWSTR lpszName, BOOL bValue)
{
    return WriteValue(lpszName, REG_BINARY, &bValue, sizeof bValue);
}

BOOL CRegistryHelper::WriteInt(LPCWSTR lpszName, int nValue)
{
    const int32_t value = nValue;
    return WriteValue(lpszName, REG_BINARY, &value, sizeof value);
}

BOOL CRegistryHelper::WriteDword(LPCWSTR lpszName, DWORD dwValue)
{
    return WriteValue(lpszName, REG_BINARY, &dwValue, sizeof dwValue);
}

BOOL CRegistryHelper::WriteColor(LPCWSTR lpszName, COLORREF crValue)
{
    return WriteValue(lpszName, REG_BINARY, &crValue, sizeof crValue);
}

BOOL CRegistryHelper::WriteDouble(LPCWSTR lpszName, double dValue)
{
    return WriteValue(lpszName, REG_BINARY, &dValue, sizeof dValue);
}

BOOL CRegistryHelper::WriteDateTime(LPCWSTR lpszName, const COleDateTime& dtValue)
{
    BYTE bytes[kDateTimeSize];
    const double date = dtValue.m_dt;
    const int32_t status = static_cast<int32_t>(dtValue.m_status);
    memcpy(bytes, &date, 8);
    memcpy(bytes + 8, &status, 4);
    return WriteValue(lpszName, REG_BINARY, bytes, kDateTimeSize);
}

BOOL CRegistryHelper::WritePoint(LPCWSTR lpszName, const POINT& pt)
{
    return WriteValue(lpszName, REG_BINARY, &pt, sizeof pt);
}

BOOL CRegistryHelper::WriteSize(LPCWSTR lpszName, const SIZE& size)
{
    return WriteValue(lpszName, REG_BINARY, &size, sizeof size);
}

BOOL CRegistryHelper::WriteRect(LPCWSTR lpszName, const RECT& rect)
{
    return WriteValue(lpszName, REG_BINARY, &rect, sizeof rect);
}

BOOL CRegistryHelper::WriteLogFont(LPCWSTR lpszName, const LOGFONTW& lf)
{
    return WriteValue(lpszName, REG_BINARY, &lf, sizeof lf);
}

BOOL CRegistryHelper::WriteString(LPCWSTR lpszName, LPCWSTR lpszValue)
{
    const CString text(lpszValue ? lpszValue : u"");
    if (text.GetLength() > kMaxWriteChars)
        return FALSE;
    return WriteValue(lpszName, REG_SZ, static_cast<LPCWSTR>(text),
                      static_cast<DWORD>(2 * text.GetLength() + 2));
}
