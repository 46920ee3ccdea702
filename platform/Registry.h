#pragma once
// Registry calls with Win32's signatures and result codes, over the file-backed store.
// Roots HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER; keys under HKEY_CLASSES_ROOT and
// HKEY_USERS do not exist. Access rights are accepted and not checked. Any thread may call.

#include "platform/wintypes.h"

#include <QString>

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult);

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, const void* lpSecurityAttributes, HKEY* phkResult,
                        LPDWORD lpdwDisposition);

// Closing the last open key of a root after a change writes that root's file; the result is
// then the write's error code.
LSTATUS RegCloseKey(HKEY hKey);

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);

// Fails with ERROR_ACCESS_DENIED for a key that has subkeys, as Win32 does.
LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);

// Class, security descriptor and write time are not kept: lengths report 0, the time is untouched.
LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         void* lpftLastWriteTime);

// The folder of the store files: $QVARE_REGISTRY_DIR, else $XDG_CONFIG_HOME/TARVO/Q-VARE,
// else ~/.config/TARVO/Q-VARE.
QString RegistryFolder();

// Tests: forget every root read so far and every open key, without writing anything.
// The next open reads the files again from the folder of that moment.
void RegResetStore();

// Tests: how many times a root's file was written since the last reset.
unsigned long long RegStoreWriteCount();
