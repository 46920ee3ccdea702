/*
 * Fills the fixed 40-byte note field from text: the text is cut by characters, converted, and then
 * shortened character by character until its bytes fit. An unedited text bypasses this and gets
 * its former bytes back, since a round trip through the code page need not reproduce them.
 */
#include "wizard/NoteBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/CodePageText.h"

namespace {

constexpr int kMaxCharacters = 40;

// Bytes of the text in the OEM code page; -1 when it does not convert.
int EncodedLength(const CString& text, char* out, UINT outBytes)
{
    if (!ToNarrow(text.GetString(), out, outBytes))
        return -1;
    return static_cast<int>(std::strlen(out));
}

void DropLastCharacter(CString& text)
{
    int n = text.GetLength() - 1;
    // A surrogate pair goes as a whole, so no half character is left to convert.
    if (n > 0 && QChar::isLowSurrogate(text.GetAt(n)) && QChar::isHighSurrogate(text.GetAt(n - 1)))
        --n;
    text = text.Left(n);
}

} // namespace

void TextToNoteField(const CString& text, char field[kNoteFieldBytes])
{
    std::memset(field, 0, kNoteFieldBytes);
    CString cut = text.Left(kMaxCharacters);
    if (cut.GetLength() == kMaxCharacters && cut.GetAt(kMaxCharacters - 1) > 0x80)
        cut = cut.Left(kMaxCharacters - 1);
    std::vector<char> bytes(static_cast<size_t>(cut.GetLength()) * 4 + 8);
    int length = EncodedLength(cut, bytes.data(), static_cast<UINT>(bytes.size()));
    // 30 characters of two bytes each make 60 bytes and shrink to 20 characters. A failed
    // conversion gives -1, which ends the loop and leaves the field zero.
    while (length > kNoteFieldBytes && !cut.IsEmpty()) {
        DropLastCharacter(cut);
        length = EncodedLength(cut, bytes.data(), static_cast<UINT>(bytes.size()));
    }
    // A text of exactly 40 bytes fills the field without a terminating zero.
    if (length > 0)
        std::memcpy(field, bytes.data(), static_cast<size_t>(std::min(length, kNoteFieldBytes)));
}

void SaveNoteField(const CString& text, const char loggerBytes[kNoteFieldBytes], const CString& loggerText,
                   char field[kNoteFieldBytes])
{
    if (text == loggerText) {
        std::memcpy(field, loggerBytes, kNoteFieldBytes);
        return;
    }
    TextToNoteField(text, field);
}
