/*
 * Walks one memory stream through short reads, a write limit and seeks, each step starting from
 * the position the last one left.
 */
#include "platform/MemoryStream.h"

#include <gtest/gtest.h>

TEST(MemoryStream, ShortReadAndWriteLimit)
{
    auto* s = new CMemoryStream(std::vector<BYTE>{1, 2, 3});
    BYTE buf[8] = {};
    ULONG got = 99;
    EXPECT_EQ(s->Read(buf, 8, &got), S_OK);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(s->Read(buf, 1, &got), S_OK);
    EXPECT_EQ(got, 0u);
    s->SetWriteLimit(4);
    ULONG put = 0;
    // Reading left the position at 3, so this byte makes the size 4, the limit.
    EXPECT_EQ(s->Write(buf, 1, &put), S_OK);
    EXPECT_EQ(s->Write(buf, 1, &put), STG_E_WRITEFAULT);
    EXPECT_EQ(put, 0u);
    ULONGLONG size = 0;
    s->GetSize(&size);
    EXPECT_EQ(size, 4u);
    ULONGLONG pos = 0;
    EXPECT_EQ(s->Seek(-1, STREAM_SEEK_SET, &pos), E_INVALIDARG);
    EXPECT_EQ(s->Seek(-2, STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(s->Release(), 0u);
}
