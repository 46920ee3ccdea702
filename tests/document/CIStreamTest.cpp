/*
 * Checks the tagged binary format of the document streams: each value is a two-byte type tag
 * followed by its bytes in little-endian order. Tests either compare written bytes with a literal
 * or feed literal bytes to a reader. The state belongs to the CIStream and is shared by its
 * operators: the first failure sticks, and later reads yield zero without moving the position. The
 * StreamHolder is declared before the CIStream that uses it, so the memory stream is still there
 * when the CIStream is destroyed.
 */
#include "document/stream/CIStream.h"
#include "platform/MemoryStream.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<BYTE>;

// Takes the reference that comes with new and gives it back at the end of the scope.
struct StreamHolder {
    explicit StreamHolder(Bytes b = {}) : s(new CMemoryStream(std::move(b))) {}
    ~StreamHolder() { s->Release(); }
    CMemoryStream* s;
};

// The bytes are returned by value, so they outlive the holder.
Bytes Written(const std::function<void(CIStream&)>& write)
{
    StreamHolder h;
    CIStream out(h.s);
    write(out);
    EXPECT_EQ(out.GetState(), S_OK);
    return h.s->Bytes();
}

} // namespace

TEST(CIStream, StoredBytesOfEachWrittenType)
{
    struct Case {
        const char* name;
        std::function<void(CIStream&)> write;
        Bytes want;
    };
    // Text stores its length in bytes with the terminator: abc gives (3 + 1) x 2 = 8. A date is
    // two values, an int status and a double of days, 16 bytes together.
    const Case cases[] = {
        {"UINT 3", [](CIStream& s) { s << static_cast<UINT>(3); }, {0x13, 0, 3, 0, 0, 0}},
        {"int -1", [](CIStream& s) { s << -1; }, {3, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"short 7", [](CIStream& s) { s << static_cast<short>(7); }, {2, 0, 7, 0}},
        {"BYTE 9", [](CIStream& s) { s << static_cast<BYTE>(9); }, {0x11, 0, 9}},
        {"float 1", [](CIStream& s) { s << 1.0f; }, {4, 0, 0, 0, 0x80, 0x3F}},
        {"abc", [](CIStream& s) { s << CString(u"abc"); }, {8, 0, 8, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0, 0, 0}},
        {"empty text", [](CIStream& s) { s << CString(); }, {8, 0, 2, 0, 0, 0, 0, 0}},
        {"2012-01-01", [](CIStream& s) { s << COleDateTime(2012, 1, 1, 0, 0, 0); },
         {3, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0xA0, 0xF9, 0xE3, 0x40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.write), c.want) << c.name;
}

TEST(CIStream, RoundTripOfASequence)
{
    StreamHolder h;
    {
        CIStream out(h.s);
        out << static_cast<UINT>(4000000000u) << -5 << static_cast<short>(-2) << static_cast<BYTE>(200) << 2.5f
            << CString(u"\u4e2d\u6587") << COleDateTime(2012, 3, 5, 8, 7, 6);
        ASSERT_EQ(out.GetState(), S_OK);
    }
    // Writer and reader share one stream position, so it must go back to the start.
    h.s->Seek(0, STREAM_SEEK_SET, nullptr);
    CIStream in(h.s);
    UINT u = 0;
    int i = 0;
    short sh = 0;
    BYTE b = 0;
    float f = 0;
    CString t;
    COleDateTime d;
    in >> u >> i >> sh >> b >> f >> t >> d;
    EXPECT_EQ(in.GetState(), S_OK);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(b, 200);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(t, u"\u4e2d\u6587");
    EXPECT_EQ(d, COleDateTime(2012, 3, 5, 8, 7, 6));
}

TEST(CIStream, CrossWidthReadsTakeTheStoredBytes)
{
    StreamHolder h(Bytes{2, 0, 7, 0, 0x13, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    CIStream in(h.s);
    // The start value 99 shows that the whole UINT is replaced, although the stream holds just two
    // bytes for it.
    UINT fromShort = 99;
    int fromUint = 0;
    in >> fromShort >> fromUint;
    EXPECT_EQ(fromShort, 7u);
    EXPECT_EQ(fromUint, -1);
    EXPECT_EQ(in.GetState(), S_OK);
}

TEST(CIStream, FirstFailureLatchesAndLaterReadsGiveZero)
{
    StreamHolder cut(Bytes{0x13, 0, 3, 0}); // 4 bytes of a 6-byte UINT
    CIStream in(cut.s);
    UINT a = 1, b = 1;
    COleDateTime d(2012, 1, 1, 0, 0, 0);
    in >> a >> b >> d;
    EXPECT_EQ(in.GetState(), E_FAIL);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(d.m_dt, 0.0);
    // The date's status is read as zero too, which is the valid status.
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    ULONGLONG pos = 0;
    cut.s->Seek(0, STREAM_SEEK_CUR, &pos);
    EXPECT_EQ(pos, 4u); // nothing read after the failure
}

TEST(CIStream, HostileTextLengthsFailWithoutAllocating)
{
    const Bytes cases[] = {
        {8, 0, 1, 0, 0, 0, 0},                    // L = 1
        {8, 0, 3, 0, 0, 0, 0x61, 0, 0},           // odd L
        {8, 0, 0xF0, 0xFF, 0xFF, 0xFF, 0x61, 0},  // far beyond the stream
        {8, 0, 6, 0, 0, 0, 0x61, 0},              // cut short
        {8, 0, 2},                                // length itself cut
    };
    for (const Bytes& b : cases) {
        StreamHolder h(b);
        CIStream in(h.s);
        // The non-empty start value shows that a failed read clears the target.
        CString t(u"x");
        in >> t;
        EXPECT_EQ(in.GetState(), E_FAIL);
        EXPECT_TRUE(t.IsEmpty());
    }
}

TEST(CIStream, TextWhereANumberBelongsFails)
{
    StreamHolder h(Bytes{8, 0, 4, 0, 0, 0, 0x61, 0, 0, 0});
    CIStream in(h.s);
    UINT u = 5;
    in >> u;
    EXPECT_EQ(in.GetState(), E_FAIL);
    EXPECT_EQ(u, 0u);
}

TEST(CIStream, NullTextAndWriteFailureLatch)
{
    StreamHolder h(Bytes{8, 0, 0, 0, 0, 0});
    CIStream in(h.s);
    CString t(u"x");
    in >> t;
    EXPECT_EQ(in.GetState(), S_OK);
    EXPECT_TRUE(t.IsEmpty());

    StreamHolder full;
    // The first UINT takes 6 of the 7 bytes; the second does not fit, and no part of it is kept.
    full.s->SetWriteLimit(7);
    CIStream out(full.s);
    out << static_cast<UINT>(1) << static_cast<UINT>(2) << static_cast<UINT>(3);
    EXPECT_TRUE(FAILED(out.GetState()));
    EXPECT_EQ(full.s->Bytes().size(), 6u);
}
