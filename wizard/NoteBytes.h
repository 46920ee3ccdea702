#pragma once
// The 40-byte user name and remark fields as the wizards write them.

#include "platform/CString.h"

constexpr int kNoteFieldBytes = 40;

// Cuts the text to 40 characters (39 when the 40th is above U+0080), converts it to the OEM
// code page and keeps whole characters only, as many as fit the 40 bytes; the rest is zero.
void TextToNoteField(const CString& text, char field[kNoteFieldBytes]);
// As TextToNoteField, except that an unchanged text (the text the logger's bytes read as)
// keeps the logger's bytes as they are.
void SaveNoteField(const CString& text, const char loggerBytes[kNoteFieldBytes], const CString& loggerText,
                   char field[kNoteFieldBytes]);
