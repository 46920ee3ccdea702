#pragma once
// Language resource libraries: "<name>.lang" data files holding a string table, never code.
//
// UTF-8 text. First line "QVARE-LANG a.b.c.d" (or "a.b"), the product version; then one
// string a line, "<id><TAB><text>", with \n, \t and \\ escapes (another backslash is kept
// as it stands); a line starting with "#" is a comment. A BOM and one trailing CR per line
// are dropped, every other character is kept. The first of two lines with one id wins.

#include <QString>

#include "platform/wintypes.h"

// The program's own table, compiled in as a Qt resource.
inline const char* const kProgramStringsResource = ":/strings/zh_CN.lang";

// Reads a table; NULL when the file cannot be read. Handles are never reused.
HMODULE LoadLibraryW(LPCWSTR path);
// Drops a table read by LoadLibraryW; FALSE for any other handle.
BOOL FreeLibrary(HMODULE module);
// NULL name: the program module, whose table is the program's own (read on first use).
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// Copies at most bufferMax - 1 units and a terminator; returns the units copied, 0 when the
// table has no such string (or it is empty). NULL instance means the program module.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

// The product version of the first line: a.b in the most significant word, c.d in the least
// (0 when "a.b" alone). FALSE when the file cannot be read or has no version line.
BOOL GetLangFileVersion(LPCWSTR path, DWORD* productVersionMS, DWORD* productVersionLS);

// Where the program module's table is read from (tests); the next lookup reads it again.
void SetProgramStringsPath(const QString& path);
