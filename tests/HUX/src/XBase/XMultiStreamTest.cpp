/*
 * Checks a stream that passes each write on to a list of other streams, in the order they were
 * added, and refuses to read, seek, resize or stat. Memory streams serve as sinks with room, and a
 * two-byte static stream is the one that fills up partway.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XMultiStream.h"
#include "XBase/XStaticStream.h"

TEST(XMultiStream, WithNoStreamsEveryWriteSucceeds)
{
    HuxPtr<XMultiStream> fan(XMultiStream::Create());
    uint32_t count = 99;
    EXPECT_EQ(fan->Write("abc", 3, &count), S_OK);
    // No stream ran, so nothing stored a count and the caller's 99 stays.
    EXPECT_EQ(count, 99u);
    EXPECT_EQ(fan->Read(&count, 1, &count), E_NOTIMPL);
    EXPECT_EQ(fan->Seek(0, kXSeek_Start, nullptr), E_NOTIMPL);
    EXPECT_EQ(fan->SetSize(0), E_NOTIMPL);
    EXPECT_EQ(fan->Stat(nullptr), E_NOTIMPL);
}

TEST(XMultiStream, WritesEveryStreamInOrderAndStopsAtTheFirstFailure)
{
    uint8_t small[2] = {};
    HuxPtr<XMemoryStream> first(XMemoryStream::Create());
    HuxPtr<XStaticStream> full(XStaticStream::Create(small, sizeof(small)));
    HuxPtr<XMemoryStream> last(XMemoryStream::Create());
    HuxPtr<XMultiStream> fan(XMultiStream::Create());
    ASSERT_EQ(fan->AddStream(first), S_OK);
    ASSERT_EQ(fan->AddStream(last), S_OK);

    uint32_t count = 0;
    ASSERT_EQ(fan->Write("abcd", 4, &count), S_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(first->GetSize(), 4u);
    EXPECT_EQ(last->GetSize(), 4u);

    HuxPtr<XMultiStream> failing(XMultiStream::Create());
    ASSERT_EQ(failing->AddStream(first), S_OK);
    ASSERT_EQ(failing->AddStream(full), S_OK);
    ASSERT_EQ(failing->AddStream(last), S_OK);
    EXPECT_EQ(failing->Write("wxyz", 4, &count), E_OUTOFMEMORY);
    EXPECT_EQ(count, 2u); // the failing stream's count: it stored what fitted
    // The 4 bytes from the first fan plus these 4. The write never got past the full stream, so
    // last keeps its earlier 4.
    EXPECT_EQ(first->GetSize(), 8u);
    EXPECT_EQ(last->GetSize(), 4u);
    EXPECT_EQ(std::memcmp(small, "wx", 2), 0);
}

TEST(XMultiStream, HoldsAReferenceToEachStreamUntilDestroyed)
{
    HuxPtr<XMemoryStream> sink(XMemoryStream::Create());
    {
        HuxPtr<XMultiStream> fan(XMultiStream::Create());
        ASSERT_EQ(fan->AddStream(sink), S_OK);
        ASSERT_EQ(fan->AddStream(sink), S_OK);
        EXPECT_EQ(fan->AddStream(nullptr), E_INVALIDARG);
        EXPECT_EQ(fan->GetStreamCount(), 2u);
        // A stream may be listed twice and each entry holds its own reference: the test's one plus
        // two makes 3. The refused null added no entry.
        EXPECT_EQ(sink->GetRefCount(), 3u);
    }
    EXPECT_EQ(sink->GetRefCount(), 1u);
}
