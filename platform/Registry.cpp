#include "platform/Registry.h"

#include "platform/RegistryStore.h"

namespace {

QString Text(LPCWSTR text)
{
    return text ? QString::fromUtf16(text) : QString();
}

} // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, HKEY* phkResult)
{
    return RegistryStore::Instance().OpenKey(hKey, Text(lpSubKey), false, phkResult, nullptr);
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, const void*, HKEY* phkResult,
                        LPDWORD lpdwDisposition)
{
    return RegistryStore::Instance().OpenKey(hKey, Text(lpSubKey), true, phkResult, lpdwDisposition);
}

LSTATUS RegCloseKey(HKEY hKey)
{
    return RegistryStore::Instance().CloseKey(hKey);
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    return RegistryStore::Instance().QueryValue(hKey, Text(lpValueName), lpType, lpData, lpcbData);
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    return RegistryStore::Instance().SetValue(hKey, Text(lpValueName), dwType, lpData, cbData);
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName)
{
    return RegistryStore::Instance().DeleteValue(hKey, Text(lpValueName));
}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey)
{
    return RegistryStore::Instance().DeleteKey(hKey, Text(lpSubKey));
}

LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor, void*)
{
    const LSTATUS rc = RegistryStore::Instance().QueryInfo(hKey, lpcSubKeys, lpcbMaxSubKeyLen, lpcValues,
                                                           lpcbMaxValueNameLen, lpcbMaxValueLen);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (lpClass && lpcchClass && *lpcchClass)
        lpClass[0] = 0;
    if (lpcchClass)
        *lpcchClass = 0;
    if (lpcbMaxClassLen)
        *lpcbMaxClassLen = 0;
    if (lpcbSecurityDescriptor)
        *lpcbSecurityDescriptor = 0;
    return ERROR_SUCCESS;
}

QString RegistryFolder()
{
    return RegistryStore::Folder();
}

void RegResetStore()
{
    RegistryStore::Instance().Reset();
}

unsigned long long RegStoreWriteCount()
{
    return RegistryStore::Instance().WriteCount();
}
