// The streams that store nothing: the counted and the static null stream and the debug sink.
#include <gtest/gtest.h>

#include "XBase/HuxPtr.h"
#include "XBase/StaticNullStream.h"
#include "XBase/XDebugOutStream.h"
#include "XBase/XNullStream.h"

TEST(XNullStream, WritesVanishAndReadsAreRefused)
{
    HuxPtr<XNullStream> s(XNullStream::Create());
    uint32_t count = 99;
    // count serves as both buffer and byte count, so the 99 surviving shows that a refused read
    // writes to neither.
    EXPECT_EQ(s->Read(&count, 4, &count), E_NOTIMPL);
    EXPECT_EQ(count, 99u);
    EXPECT_EQ(s->Write("abc", 3, &count), S_OK);
    EXPECT_EQ(count, 3u);
    // The position answered is 0 whatever offset is asked for, since there is no content to move
    // through.
    EXPECT_EQ(s->Seek(10, kXSeek_Start, &count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(s->SetSize(5), S_OK);
    XStreamStat stat;
    stat.size = 7;
    ASSERT_EQ(s->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 0u);
    EXPECT_STREQ(stat.name, "null");
    EXPECT_EQ(stat.type, 2u);
}

// Both AddRef and Release answer 1, so the extra Release below cannot destroy an object that lives
// on the stack.
TEST(StaticNullStream, IsUncountedAndTouchesNoOutput)
{
    StaticNullStream s;
    EXPECT_EQ(s.AddRef(), 1u);
    EXPECT_EQ(s.Release(), 1u);
    EXPECT_EQ(s.Release(), 1u);
    uint32_t count = 99;
    EXPECT_EQ(s.Read(&count, 4, &count), S_OK);
    EXPECT_EQ(s.Write("abc", 3, &count), S_OK);
    EXPECT_EQ(s.Seek(1, kXSeek_Start, &count), S_OK);
    EXPECT_EQ(count, 99u);
    XStreamStat stat;
    stat.size = 7;
    stat.type = 0;
    EXPECT_EQ(s.Stat(&stat), S_OK);
    // Success is reported although the structure is left unfilled; a caller must not rely on its
    // fields after S_OK.
    EXPECT_EQ(stat.size, 7u);
    EXPECT_EQ(stat.type, 0u);

    // held is destroyed before s and releases it, which the fixed count makes harmless.
    HuxPtr<IXStream> held;
    EXPECT_EQ(s.QueryInterface(&IID_IXStream, held.ReceiveVoid()), S_OK);
    EXPECT_EQ(held.Get(), static_cast<IXStream*>(&s));
}

TEST(XDebugOutStream, DiscardsWritesAndSupportsNothingElse)
{
    HuxPtr<XDebugOutStream> s(XDebugOutStream::Create());
    uint32_t count = 99;
    EXPECT_EQ(s->Write("abc", 3, &count), S_OK);
    // Unlike XNullStream, a successful write here does not report how many bytes it took.
    EXPECT_EQ(count, 99u);
    EXPECT_EQ(s->Read(&count, 4, &count), E_NOTIMPL);
    EXPECT_EQ(s->Seek(0, kXSeek_Start, &count), E_NOTIMPL);
    EXPECT_EQ(s->SetSize(1), E_NOTIMPL);
    EXPECT_EQ(s->Stat(nullptr), E_NOTIMPL);
    EXPECT_EQ(s->IsWadEntry(), 0u);
}
