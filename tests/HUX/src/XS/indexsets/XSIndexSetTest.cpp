// Index sets: how each kind stores its indices, what archives keep, shared references in a
// multi-index set, and stored counts that cannot be real.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "XCtr/XMFDescriptor.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/indexsets/XIndexSet8.h"
#include "XS/indexsets/XMultiIndexSet.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

template <class E> void FillIndex(XContainer* set, const std::vector<E>& indices)
{
    auto* descriptor = static_cast<XMFDescriptor*>(FindField(set->GetClass(), "Index"));
    void* to = descriptor->PrepareElements(set, static_cast<uint32_t>(indices.size()), 0, nullptr);
    ASSERT_NE(to, nullptr);
    std::memcpy(to, indices.data(), indices.size() * sizeof(E));
}

// A new set's, or one read from an archive: no device buffer, nothing recorded.
bool CacheIsClear(const XIndexArray* set)
{
    const XIndexArray::BufferCache& cache = set->m_bufferCache;
    return !cache.made && cache.deviceBuffer == nullptr && cache.indexCount == 0 && !cache.refresh;
}

bool HasCall(const HuxTest::RecordingObjectOutputStream& out, const std::string& call)
{
    return std::find(out.calls.begin(), out.calls.end(), call) != out.calls.end();
}

TEST(XSIndexSet, EightBitIndicesAreWrittenAsOneBlockAndSixteenBitOnesAsValues)
{
    HuxPtr<XIndexSet8> small = Make<XIndexSet8>();
    FillIndex<uint8_t>(small, {1, 2, 3, 4, 5});
    HuxTest::RecordingObjectOutputStream smallOut;
    ASSERT_EQ(small->Write(&smallOut), S_OK);
    EXPECT_TRUE(HasCall(smallOut, "WriteCount(Index)"));
    EXPECT_TRUE(HasCall(smallOut, "WriteData(Index,5)"));

    HuxPtr<XIndexSet> wide = Make<XIndexSet>();
    FillIndex<uint16_t>(wide, {1, 2, 300});
    HuxTest::RecordingObjectOutputStream wideOut;
    ASSERT_EQ(wide->Write(&wideOut), S_OK);
    EXPECT_TRUE(HasCall(wideOut, "WriteUint16s(Index,3)"));
}

TEST(XSIndexSet, ANewSetWritesAnEmptyListFromTheBulkSharedEmpty)
{
    HuxPtr<XIndexSet> set = Make<XIndexSet>();
    EXPECT_EQ(set->m_index.Get(), HuxArrayManager::Plain().GetSecondEmpty());
    EXPECT_TRUE(CacheIsClear(set));
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(set->Write(&out), S_OK);
    const std::vector<std::string> body = {"WriteTag(Tag,4)",       "WriteUint8(InternalFlags)",
                                           "WriteUint8(UserFlags)", "WriteUint8(DxFieldCount)",
                                           "WriteCount(Index)",     "WriteUint16s(Index,0)"};
    EXPECT_EQ(out.calls, body);
}

TEST(XSIndexSet, ArchivesKeepTheIndicesButNotTheHandleOrTheBufferCache)
{
    HuxPtr<XIndexSet> set = Make<XIndexSet>();
    FillIndex<uint16_t>(set, {0, 1, 2, 2, 1, 65535});
    set->m_indexApiHandle = 77;
    set->m_bufferCache.made = true;
    set->m_bufferCache.indexCount = 6;

    HuxPtr<XIndexSet> read = RoundTrip<XIndexSet>(set);
    ASSERT_NE(read.Get(), nullptr);
    ASSERT_EQ(read->m_index.GetCount(), 6u);
    EXPECT_EQ(read->m_index.GetElementsAs<uint16_t>()[5], 65535);
    EXPECT_EQ(read->m_indexApiHandle, 0u);
    EXPECT_TRUE(CacheIsClear(read));
}

TEST(XSIndexSet, AMultiIndexSetHoldsOneReferencePerField)
{
    HuxPtr<XIndexSet> shared = Make<XIndexSet>();
    HuxPtr<XMultiIndexSet> multi = Make<XMultiIndexSet>();
    multi->m_positionIndices = static_cast<IXSerializable*>(shared.Get());
    multi->m_normalIndices = static_cast<IXSerializable*>(shared.Get());
    EXPECT_EQ(shared->GetRefCount(), 3u);

    HuxPtr<XMultiIndexSet> read = RoundTrip<XMultiIndexSet>(multi);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_positionIndices.Get(), read->m_normalIndices.Get());
    EXPECT_EQ(read->m_colorIndices.Get(), nullptr);

    multi.Reset();
    EXPECT_EQ(shared->GetRefCount(), 1u);
}

// The archive of one index set with the byte of its stored count replaced by what count gives
// for the number of bytes after it.
std::vector<uint8_t> WithCount(IXSerializable* set, const std::vector<uint8_t>& elementBytes,
                               const std::function<uint32_t(size_t)>& count)
{
    std::vector<uint8_t> bytes = WriteArchive(set);
    auto at = std::search(bytes.begin(), bytes.end(), elementBytes.begin(), elementBytes.end());
    EXPECT_NE(at, bytes.end());
    EXPECT_NE(at, bytes.begin());
    if (at != bytes.end() && at != bytes.begin())
    {
        const uint32_t value = count(static_cast<size_t>(bytes.end() - at));
        EXPECT_LT(value, 0x80u); // one varint byte
        *(at - 1) = static_cast<uint8_t>(value);
    }
    return bytes;
}

// A stored count the rest of the archive cannot hold is damage: the read fails before making
// room for it, and leaves no object behind.
TEST(XSIndexSet, AStoredCountBeyondTheArchiveFailsTheRead)
{
    HuxPtr<XIndexSet8> small = Make<XIndexSet8>();
    FillIndex<uint8_t>(small, {0xA1, 0xB2, 0xC3, 0xD4});
    HuxPtr<XIndexSet> wide = Make<XIndexSet>();
    FillIndex<uint16_t>(wide, {0xA1B2, 0xC3D4, 0xE5F6});
    const uint32_t liveSmall = XIndexSet8::GetStaticClass()->GetLiveCount();
    const uint32_t liveWide = XIndexSet::GetStaticClass()->GetLiveCount();

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        // More elements than bytes left.
        {"8-bit", WithCount(small, {0xA1, 0xB2, 0xC3, 0xD4}, [](size_t left) { return uint32_t(left + 1); })},
        // Fewer elements than bytes left, but not two bytes for each of them.
        {"16-bit", WithCount(wide, {0xB2, 0xA1, 0xD4, 0xC3, 0xF6, 0xE5},
                             [](size_t left) { return uint32_t(left / 2 + 1); })},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HuxPtr<IXSerializable> root;
        EXPECT_TRUE(FAILED(ReadArchive(c.bytes, root)));
        EXPECT_EQ(root.Get(), nullptr);
    }
    EXPECT_EQ(XIndexSet8::GetStaticClass()->GetLiveCount(), liveSmall);
    EXPECT_EQ(XIndexSet::GetStaticClass()->GetLiveCount(), liveWide);

    // The byte patched is the count: written back unchanged, the archive reads.
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(
        ReadArchive(WithCount(wide, {0xB2, 0xA1, 0xD4, 0xC3, 0xF6, 0xE5}, [](size_t) { return 3u; }), root),
        S_OK);
    ASSERT_NE(root.Get(), nullptr);
    EXPECT_EQ(static_cast<XIndexSet*>(XContainer::FromSerializable(root.Get()))->m_index.GetCount(), 3u);
}
} // namespace
