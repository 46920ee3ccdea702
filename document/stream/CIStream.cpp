/*
 * Stores values one after another, each as a 2-byte type code followed by its raw bytes or by a
 * length and text. The << operators pack a value into a VARIANT for Write; the >> operators get
 * one back through Read. Both share m_hr: after the first failure later calls leave the stream
 * alone, so a caller can chain many values and check once at the end. Nothing in the stream names
 * a field, so reads must follow the order of the writes.
 */
#include "document/stream/CIStream.h"

#include <vector>

HRESULT CIStream::WriteBytes(const void* data, ULONG count)
{
    if (!m_stream)
        return E_POINTER;
    ULONG written = 0;
    HRESULT hr = m_stream->Write(data, count, &written);
    // A write can succeed with fewer bytes than asked; that counts as a failure here.
    if (SUCCEEDED(hr) && written != count)
        hr = STG_E_WRITEFAULT;
    return hr;
}

HRESULT CIStream::ReadBytes(void* data, ULONG count)
{
    if (!m_stream)
        return E_POINTER;
    ULONG read = 0;
    HRESULT hr = m_stream->Read(data, count, &read);
    if (FAILED(hr))
        return hr;
    // A short read is an error too, so callers never take a partly filled buffer for a value.
    return read == count ? S_OK : E_FAIL;
}

HRESULT CIStream::BytesLeft(ULONGLONG& left)
{
    ULONGLONG size = 0, pos = 0;
    HRESULT hr = m_stream->GetSize(&size);
    if (SUCCEEDED(hr))
        hr = m_stream->Seek(0, STREAM_SEEK_CUR, &pos);
    left = SUCCEEDED(hr) && size > pos ? size - pos : 0;
    return hr;
}

CIStream& CIStream::Write(const VARIANT& value)
{
    if (FAILED(m_hr))
        return *this;
    VARTYPE vt = value.vt;
    // A positive width means a number of that many bytes; any other type is stored as text.
    int width = VariantValueBytes(vt);
    HRESULT hr;
    if (width > 0) {
        // Type code and value in one write.
        BYTE bytes[2 + 8];
        std::memcpy(bytes, &vt, 2);
        std::memcpy(bytes + 2, value.raw, static_cast<size_t>(width));
        // A UINT takes 6 bytes: 2 for the type, 4 for the value.
        hr = WriteBytes(bytes, static_cast<ULONG>(2 + width));
    } else {
        // Texts: 4-byte length of the UTF-16LE characters with their terminator; 0 when null.
        ULONG length = value.nullText ? 0 : static_cast<ULONG>(value.text.GetLength()) * 2 + 2;
        // The text "abc" takes 14 bytes: type 2, length 4 (holding 8), characters and terminator
        // 8. An empty text has length 2, which keeps it distinct from a null one with length 0.
        BYTE head[2 + 4];
        std::memcpy(head, &vt, 2);
        std::memcpy(head + 2, &length, 4);
        hr = WriteBytes(head, sizeof head);
        if (SUCCEEDED(hr) && length)
            hr = WriteBytes(static_cast<LPCWSTR>(value.text), length);
    }
    m_hr = hr;
    return *this;
}

HRESULT CIStream::ReadText(VARIANT& value)
{
    ULONG length = 0;
    HRESULT hr = ReadBytes(&length, 4);
    if (FAILED(hr))
        return hr;
    if (length == 0) {
        value.nullText = true;
        return S_OK;
    }
    // The length comes from the file: even, at least the terminator, and present in the stream.
    ULONGLONG left = 0;
    // Tested before the buffer is sized, so a damaged length cannot ask for gigabytes. BytesLeft
    // must stand before the last comparison, which uses its result.
    if (length < 2 || length % 2 != 0 || FAILED(BytesLeft(left)) || length > left)
        return E_FAIL;
    std::vector<char16_t> units(length / 2);
    hr = ReadBytes(units.data(), length);
    if (FAILED(hr))
        return hr;
    // The last unit is the terminator and is left out: length 8 gives 4 units and 3 characters.
    value.text = CString(units.data(), static_cast<int>(units.size() - 1));
    value.text.ReleaseBuffer(); // stop at an embedded terminator, as a BSTR copy would
    return S_OK;
}

void CIStream::Read(VARIANT& value)
{
    if (FAILED(m_hr))
        return;
    VariantClear(&value);
    VARTYPE vt = 0;
    HRESULT hr = ReadBytes(&vt, 2);
    if (SUCCEEDED(hr)) {
        value.vt = vt;
        int width = VariantValueBytes(vt);
        // An unknown type code has no width and is therefore read as text, where the length checks
        // apply.
        hr = width > 0 ? ReadBytes(value.raw, static_cast<ULONG>(width)) : ReadText(value);
    }
    // The caller gets an empty value rather than a half-read one.
    if (FAILED(hr))
        VariantClear(&value);
    m_hr = hr;
}

// Accepts a number of any type. The operators copy its leading bytes without converting, so each
// value must be read back as the type it was written with.
VARIANT CIStream::ReadNumber()
{
    VARIANT v;
    Read(v);
    if (SUCCEEDED(m_hr) && VariantValueBytes(v.vt) == 0) {
        // A text where a number belongs is a damaged stream.
        m_hr = E_FAIL;
        return VARIANT();
    }
    return v;
}

// The count must equal the width of vt, since Write stores that many bytes of raw.
static VARIANT MakeNumber(VARTYPE vt, const void* bytes, size_t count)
{
    VARIANT v;
    v.vt = vt;
    std::memcpy(v.raw, bytes, count);
    return v;
}

CIStream& CIStream::operator<<(UINT v) { return Write(MakeNumber(VT_UI4, &v, 4)); }
CIStream& CIStream::operator<<(int v) { return Write(MakeNumber(VT_I4, &v, 4)); }
// Goes through int, so a long takes 4 bytes in the stream even where the platform's long has 8.
CIStream& CIStream::operator<<(long v) { return *this << static_cast<int>(v); }
CIStream& CIStream::operator<<(short v) { return Write(MakeNumber(VT_I2, &v, 2)); }
CIStream& CIStream::operator<<(BYTE v) { return Write(MakeNumber(VT_UI1, &v, 1)); }
CIStream& CIStream::operator<<(float v) { return Write(MakeNumber(VT_R4, &v, 4)); }

CIStream& CIStream::operator<<(const CString& v)
{
    VARIANT value;
    value.vt = VT_BSTR;
    value.text = v;
    return Write(value);
}

CIStream& CIStream::operator<<(const COleDateTime& v)
{
    // A date is two values, status then day number, 6 and 10 bytes; operator>> reads them in the
    // same order.
    LONG status = static_cast<LONG>(v.m_status);
    Write(MakeNumber(VT_I4, &status, 4));
    return Write(MakeNumber(VT_R8, &v.m_dt, 8));
}

CIStream& CIStream::operator>>(UINT& v)
{
    VARIANT value = ReadNumber();
    std::memcpy(&v, value.raw, 4);
    return *this;
}

CIStream& CIStream::operator>>(int& v)
{
    VARIANT value = ReadNumber();
    std::memcpy(&v, value.raw, 4);
    return *this;
}

CIStream& CIStream::operator>>(short& v)
{
    VARIANT value = ReadNumber();
    std::memcpy(&v, value.raw, 2);
    return *this;
}

CIStream& CIStream::operator>>(BYTE& v)
{
    v = ReadNumber().raw[0];
    return *this;
}

CIStream& CIStream::operator>>(float& v)
{
    VARIANT value = ReadNumber();
    std::memcpy(&v, value.raw, 4);
    return *this;
}

CIStream& CIStream::operator>>(CString& v)
{
    VARIANT value;
    Read(value);
    // The reverse of the check in ReadNumber: a number where a text belongs fails the stream and
    // yields an empty text.
    if (SUCCEEDED(m_hr) && VariantValueBytes(value.vt) != 0) {
        m_hr = E_FAIL;
        value = VARIANT();
    }
    v = value.text;
    return *this;
}

CIStream& CIStream::operator>>(COleDateTime& v)
{
    // Two separate statements fix the order of the reads.
    VARIANT status = ReadNumber();
    VARIANT day = ReadNumber();
    LONG s = 0;
    std::memcpy(&s, status.raw, 4);
    // A status outside valid/invalid/null loads as invalid.
    v.m_status = s >= 0 && s <= 2 ? static_cast<COleDateTime::DateTimeStatus>(s) : COleDateTime::invalid;
    std::memcpy(&v.m_dt, day.raw, 8);
    return *this;
}
