/*
 * Converts text between UTF-16 and Windows code pages with iconv. CodePageIconvName turns a page
 * number into an iconv name, after replacing CP_ACP and CP_OEMCP with the pages cached from the
 * registry. Both conversion calls then run a Converter over the whole input into a temporary
 * string and copy it to the caller only when it fits, which lets a size query and a real
 * conversion share one path. The page cache and the name table each have their own lock.
 */
#include "platform/CodePage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <mutex>

#include "platform/ProcessReset.h"
#include "platform/Registry.h"

namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The byte order is named explicitly, as plain UTF-16 may add or expect a byte order mark.
const char* const kUtf16 = "UTF-16LE";
#else
const char* const kUtf16 = "UTF-16BE";
#endif

const char16_t kReplacementChar = 0xFFFD;

struct PageCache {
    std::mutex lock;
    bool loaded = false;
    UINT acp = CP_DEFAULT_PAGE;
    UINT oemcp = CP_DEFAULT_PAGE;
};

PageCache& pageCache()
{
    // Never deleted, so the pages can still be asked for while static objects are being destroyed.
    // The reset is registered once, with the first use.
    static PageCache* cache = [] {
        ProcessReset::add([] { ResetCodePageCache(); });
        return new PageCache;
    }();
    return *cache;
}

// A page number written as decimal digits; 0 for anything else.
UINT parsePageText(const char16_t* text, size_t length)
{
    // Five digits reach at most 99999, so value cannot overflow; the last check turns 65536 and
    // above into 0.
    if (length == 0 || length > 5)
        return 0;
    UINT value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        value = value * 10 + static_cast<UINT>(text[i] - u'0');
    }
    return value <= 0xFFFF ? value : 0;
}

UINT readPage(HKEY key, LPCWSTR name)
{
    char16_t text[16] = {};
    DWORD type = 0;
    // One unit is held back, so text keeps a zero at its end. A stored "936" with its terminator
    // comes back as 8 bytes, four units, and the loop below trims them to three.
    DWORD size = sizeof(text) - sizeof(char16_t);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
            static_cast<LSTATUS>(ERROR_SUCCESS) ||
        type != REG_SZ)
        return 0;
    size_t length = size / sizeof(char16_t);
    while (length > 0 && text[length - 1] == u'\0')
        --length;
    return parsePageText(text, length);
}

// Call with cache.lock held. Each page keeps its default unless its own value is readable, and
// loaded is set even when the key is missing, so the registry is not asked again until a reset.
void loadPages(PageCache& cache)
{
    cache.acp = CP_DEFAULT_PAGE;
    cache.oemcp = CP_DEFAULT_PAGE;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", 0,
                      KEY_QUERY_VALUE, &key) == static_cast<LSTATUS>(ERROR_SUCCESS)) {
        if (UINT page = readPage(key, u"ACP"))
            cache.acp = page;
        if (UINT page = readPage(key, u"OEMCP"))
            cache.oemcp = page;
        RegCloseKey(key);
    }
    cache.loaded = true;
}

UINT cachedPage(bool oem)
{
    PageCache& cache = pageCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!cache.loaded)
        loadPages(cache);
    return oem ? cache.oemcp : cache.acp;
}

std::string nameForPage(UINT page)
{
    if (page == CP_UTF8)
        return "UTF-8";
    if (page == CP_GB18030)
        return "GB18030";
    return "CP" + std::to_string(page);
}

bool iconvKnows(const std::string& name)
{
    iconv_t cd = iconv_open(name.c_str(), kUtf16);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

// Owns one iconv descriptor, hence no copying: two owners would close it twice. Check ok() before
// run().
class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; onError(in, inLeft) appends a replacement and returns how many
    // input bytes to skip.
    template <typename OnError>
    void run(const char* in, size_t inLeft, std::string& out, OnError onError)
    {
        char chunk[512];
        char* inPtr = const_cast<char*>(in);
        for (;;) {
            char* outPtr = chunk;
            size_t outLeft = sizeof(chunk);
            // Once the input is used up, null input makes iconv write the closing shift sequence
            // that stateful encodings need.
            size_t result = inLeft > 0 ? iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft)
                                       : iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
            // Saved at once, since the append may change errno.
            int error = errno;
            out.append(chunk, static_cast<size_t>(outPtr - chunk));
            if (result != static_cast<size_t>(-1)) {
                // Done when no input is left and this call wrote nothing; otherwise another round
                // converts more or flushes.
                if (inLeft == 0 && outPtr == chunk)
                    return;
                continue;
            }
            if (error == E2BIG)
                continue;
            // EILSEQ is an invalid or unconvertible sequence, EINVAL one cut off at the end of the
            // input; in both cases inPtr stands at its first byte.
            if (error != EILSEQ && error != EINVAL)
                return;
            size_t skip = onError(inPtr, inLeft, out);
            if (skip > inLeft)
                skip = inLeft;
            inPtr += skip;
            inLeft -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
    }

private:
    iconv_t m_cd;
};

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void appendUnit(std::string& out, char16_t unit)
{
    out.append(reinterpret_cast<const char*>(&unit), sizeof(unit));
}

} // namespace

UINT GetACP() { return cachedPage(false); }

UINT GetOEMCP() { return cachedPage(true); }

void ResetCodePageCache()
{
    PageCache& cache = pageCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.loaded = false;
}

std::string CodePageIconvName(UINT codePage)
{
    // Resolved before the table is used, so a name is kept under the real page number and a later
    // change of the ANSI page cannot meet a stale entry.
    if (codePage == CP_ACP)
        codePage = GetACP();
    else if (codePage == CP_OEMCP)
        codePage = GetOEMCP();
    static std::mutex lock;
    static std::map<UINT, std::string> known;
    std::lock_guard<std::mutex> guard(lock);
    auto it = known.find(codePage);
    if (it == known.end()) {
        const std::string name = nameForPage(codePage);
        it = known.emplace(codePage, iconvKnows(name) ? name : nameForPage(CP_DEFAULT_PAGE)).first;
    }
    return it->second;
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLength, LPSTR dst, int dstBytes,
                        LPCSTR defaultChar, BOOL* usedDefaultChar)
{
    if (usedDefaultChar)
        *usedDefaultChar = FALSE;
    if (!src || srcLength == 0 || srcLength < -1 || dstBytes < 0 || (dstBytes > 0 && !dst))
        return 0;
    // With -1 the terminator is counted as input, so it is converted and included in the result;
    // with an explicit length none is added.
    size_t units = srcLength == -1 ? std::char_traits<char16_t>::length(src) + 1
                                   : static_cast<size_t>(srcLength);
    const std::string target = CodePageIconvName(codePage);
    Converter converter(target, kUtf16);
    if (!converter.ok())
        return 0;
    const bool utf8 = target == "UTF-8";
    const char substitute = (defaultChar && *defaultChar) ? *defaultChar : '?';
    bool substituted = false;
    std::string out;
    converter.run(reinterpret_cast<const char*>(src), units * sizeof(char16_t), out,
                  [&](const char* at, size_t left, std::string& o) -> size_t {
                      substituted = true;
                      if (utf8)
                          o.append("\xEF\xBF\xBD");
                      else
                          o.push_back(substitute);
                      // A surrogate pair is one character: D83D DE00 sent to page 936 gives one
                      // substitute, not two, by skipping 4 bytes. A lone surrogate skips its 2.
                      if (left >= 4) {
                          char16_t pair[2];
                          std::memcpy(pair, at, sizeof(pair));
                          if (isHighSurrogate(pair[0]) && isLowSurrogate(pair[1]))
                              return 4;
                      }
                      return 2;
                  });
    if (usedDefaultChar)
        *usedDefaultChar = substituted && !utf8;
    if (out.size() > 0x7FFFFFFF)
        return 0;
    const int needed = static_cast<int>(out.size());
    if (dstBytes == 0)
        return needed;
    if (needed > dstBytes)
        return 0;
    std::memcpy(dst, out.data(), out.size());
    return needed;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR src, int srcLength, LPWSTR dst, int dstChars)
{
    if (!src || srcLength == 0 || srcLength < -1 || dstChars < 0 || (dstChars > 0 && !dst))
        return 0;
    size_t bytes = srcLength == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength);
    Converter converter(kUtf16, CodePageIconvName(codePage));
    if (!converter.ok())
        return 0;
    std::string out;
    // Skipping one byte at a time lets decoding resume at the next byte, which may start a valid
    // character.
    converter.run(src, bytes, out, [](const char*, size_t, std::string& o) -> size_t {
        appendUnit(o, kReplacementChar);
        return 1;
    });
    const size_t units = out.size() / sizeof(char16_t);
    if (units > 0x7FFFFFFF)
        return 0;
    const int needed = static_cast<int>(units);
    if (dstChars == 0)
        return needed;
    if (needed > dstChars)
        return 0;
    std::memcpy(dst, out.data(), units * sizeof(char16_t));
    return needed;
}
