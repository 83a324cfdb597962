/*
 * Checks a read-only window over part of another stream. SetWindow gives the start and end as
 * positions in the source, reads advance both streams together, and the end of the window hides
 * whatever follows it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XLafStream.h"
#include "XBase/XMemoryStream.h"

namespace
{
// Byte i holds the value i, so a value read back tells which source offset it came from.
HuxPtr<XMemoryStream> CountingBytes(uint32_t n)
{
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return HuxPtr<XMemoryStream>(XMemoryStream::CreateCopy(bytes.data(), n));
}
} // namespace

TEST(XLafStream, ReadsStopAtTheWindowEnd)
{
    HuxPtr<XMemoryStream> source = CountingBytes(100);
    // The source is placed at the window's start, since the two positions are expected to agree.
    ASSERT_EQ(source->Seek(10, kXSeek_Start, nullptr), S_OK);
    HuxPtr<XLafStream> window(XLafStream::Create(source));
    window->SetWindow(10, 50);

    uint8_t out[100] = {};
    uint32_t read = 0;
    ASSERT_EQ(window->Read(out, 100, &read), S_OK);
    // 100 bytes are asked for, but 50 - 10 = 40 lie inside.
    EXPECT_EQ(read, 40u);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[39], 49);
    EXPECT_EQ(window->GetPosition(), 50u);
    EXPECT_EQ(source->GetPosition(), 50u); // the source stays in step

    // The end of a window is success with zero bytes, whatever lies beyond it in the source.
    read = 99;
    EXPECT_EQ(window->Read(out, 10, &read), S_OK);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(source->GetPosition(), 50u);
}

TEST(XLafStream, SeekReportsThePositionWithoutMovingAndStatIsTheWindow)
{
    HuxPtr<XMemoryStream> source = CountingBytes(100);
    HuxPtr<XLafStream> window(XLafStream::Create(source));
    XStreamStat stat;
    ASSERT_EQ(window->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 0u); // a new window is empty

    window->SetWindow(20, 64);
    uint32_t previous = 0;
    // Succeeds and reports 20, yet ignores the offset of 5.
    EXPECT_EQ(window->Seek(5, kXSeek_Start, &previous), S_OK);
    EXPECT_EQ(previous, 20u);
    EXPECT_EQ(window->GetPosition(), 20u);
    ASSERT_EQ(window->Stat(&stat), S_OK);
    // The size is the window's length, 64 - 20.
    EXPECT_EQ(stat.size, 44u);
    EXPECT_EQ(stat.name, nullptr);
    EXPECT_EQ(window->Write("a", 1, nullptr), E_NOTIMPL);
    EXPECT_EQ(window->SetSize(1), E_NOTIMPL);
    EXPECT_EQ(XLafStream::Create(nullptr), nullptr);
}
