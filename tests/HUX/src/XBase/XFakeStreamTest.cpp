/*
 * Checks a stream that counts what is written and gives nothing back. Writes move the position,
 * and the size follows the furthest point reached, so a first pass can measure output before a
 * buffer is made.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "XBase/HuxPtr.h"
#include "XBase/XFakeStream.h"

TEST(XFakeStream, SizeIsTheHighestPositionWritten)
{
    HuxPtr<XFakeStream> s(XFakeStream::Create());
    uint32_t written = 0;
    ASSERT_EQ(s->Write("abcde", 5, &written), S_OK);
    EXPECT_EQ(written, 5u);
    ASSERT_EQ(s->Seek(0, kXSeek_Start, nullptr), S_OK);
    ASSERT_EQ(s->Write("xy", 2, &written), S_OK);
    // Two bytes rewritten at the start move the position to 2 but leave the size at 5.
    EXPECT_EQ(s->GetSize(), 5u);
    EXPECT_EQ(s->GetPosition(), 2u);

    uint32_t previous = 0;
    ASSERT_EQ(s->Seek(0, kXSeek_End, nullptr), S_OK);
    ASSERT_EQ(s->Seek(0, kXSeek_Current, &previous), S_OK);
    EXPECT_EQ(previous, 5u);

    // No range check: a counter may be placed past its size.
    ASSERT_EQ(s->Seek(20, kXSeek_End, &previous), S_OK);
    EXPECT_EQ(previous, 5u);
    EXPECT_EQ(s->GetPosition(), 25u);
    EXPECT_EQ(s->Seek(0, 9, nullptr), E_STREAM_BADORIGIN);
}

TEST(XFakeStream, ReadsNothingAndNamesItselfFake)
{
    HuxPtr<XFakeStream> s(XFakeStream::Create());
    uint8_t out[4];
    uint32_t read = 99;
    EXPECT_EQ(s->Read(out, 4, &read), E_NOTIMPL);
    // The count is cleared even though the call fails.
    EXPECT_EQ(read, 0u);
    ASSERT_EQ(s->SetSize(12), S_OK);
    XStreamStat stat;
    ASSERT_EQ(s->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 12u);
    EXPECT_STREQ(stat.name, "fake");
    EXPECT_EQ(stat.type, 2u);
}

// A measured size that wrapped past 4 GiB would size the second pass's buffer too small.
TEST(XFakeStream, WritePast4GiBFailsAndKeepsTheCount)
{
    HuxPtr<XFakeStream> s(XFakeStream::Create());
    // The offset is taken as unsigned, so -2 becomes a position two bytes below 4 GiB.
    ASSERT_EQ(s->Seek(-2, kXSeek_Start, nullptr), S_OK); // 0xFFFFFFFE
    uint32_t written = 99;
    // 0xFFFFFFFE + 5 would wrap to 3.
    EXPECT_EQ(s->Write("abcde", 5, &written), E_OUTOFMEMORY);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(s->GetSize(), 0u);
    EXPECT_EQ(s->GetPosition(), 0xFFFFFFFEu);
}
