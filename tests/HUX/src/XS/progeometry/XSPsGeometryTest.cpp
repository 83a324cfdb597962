// Programmable geometry: how the vertex streams of a set interleave (layout and copy, streams
// of unequal length), the multi set's visibilities, the pass-tag rule, bone transforms once a
// frame and the slot caches of a shape.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XS/skinning/XBone.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/core/XSChangedFlag.h"
#include "HUX/src/XS/XSPsTestSupport.h"

namespace
{
using namespace XSTest;

// Builds one vertex stream. Empty data is allowed and is enough for tests that need just the
// format and the dimensions.
HuxPtr<XPsVertexDataSet> Stream(const char* name, int32_t format, int32_t dimensions,
                                std::vector<uint8_t> data)
{
    HuxPtr<XPsVertexDataSet> stream = Make<XPsVertexDataSet>();
    stream->m_psParameterName = name;
    stream->m_format = format;
    stream->m_dimensions = dimensions;
    FillArray<uint8_t>(stream, "Data", data);
    return stream;
}

// Counts up from first and wraps after 255, so 254 is followed by 255 and then 0. The callers
// choose starts whose ranges don't overlap, which makes a byte copied from the wrong stream
// visible.
std::vector<uint8_t> Bytes(size_t n, uint8_t first)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

TEST(XSPsVertexDataSet, ComponentSizesFollowTheGLTypeCodes)
{
    // The codes that are not GL component types, 0, 5127 and -1, all count as one byte and don't
    // give an error.
    const struct
    {
        int32_t format;
        uint32_t size;
    } cases[] = {{kGLByte, 1},  {kGLUnsignedByte, 1},
                 {kGLShort, 2}, {kGLUnsignedShort, 2},
                 {kGLInt, 4},   {kGLUnsignedInt, 4},
                 {kGLFloat, 4}, {0, 1},
                 {5127, 1},     {-1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(XPsVertexDataSet::ComponentSize(c.format), c.size) << c.format;

    HuxPtr<XPsVertexDataSet> stream = Make<XPsVertexDataSet>();
    EXPECT_TRUE(stream->m_littleEndian);
    // A new stream points at the array manager's shared empty array and has no array of its own.
    // Its element size is 0 until it has a format and dimensions.
    EXPECT_EQ(stream->m_data.Get(), HuxArrayManager::Plain().GetSecondEmpty());
    EXPECT_EQ(stream->GetElementSize(), 0u);
}

TEST(XSPsGeoSet, StreamsInterleaveInArrayOrder)
{
    struct StreamLayout
    {
        int32_t format;
        int32_t dimensions;
        uint32_t offset;
    };
    struct Case
    {
        std::vector<StreamLayout> streams;
        uint32_t stride;
    };
    // Each offset is the sum of the sizes before it, with 8-bit streams rounded up to four bytes.
    // In the second case two shorts take 4, the single byte is widened to 4 and three ints take
    // 12, which gives offsets 0, 4 and 8 and a stride of 20. In the third case three shorts take 6
    // bytes and the floats start at 6 without padding.
    const Case cases[] = {
        // 3 floats, 4 unsigned bytes, 2 unsigned bytes (taking 4).
        {{{kGLFloat, 3, 0}, {kGLUnsignedByte, 4, 12}, {kGLUnsignedByte, 2, 16}}, 20},
        {{{kGLShort, 2, 0}, {kGLByte, 1, 4}, {kGLInt, 3, 8}}, 20},
        {{{kGLUnsignedShort, 3, 0}, {kGLFloat, 2, 6}}, 14}, // only 8-bit streams are widened
        {{{9999, 3, 0}, {kGLFloat, 1, 4}}, 8},              // unknown codes count as bytes
        {{{kGLFloat, 0, 0}, {kGLFloat, 4, 0}}, 16},         // no dimensions: no room
    };
    for (const Case& c : cases)
    {
        HuxPtr<XPsGeoSet> set = Make<XPsGeoSet>();
        std::vector<HuxPtr<XPsVertexDataSet>> streams;
        for (const StreamLayout& layoutOf : c.streams)
        {
            // The streams carry no data, because the layout's offsets and stride follow from
            // format and dimensions alone.
            streams.push_back(Stream("s", layoutOf.format, layoutOf.dimensions, {}));
            Append(set.Get(), &XPsGeoSet::m_vertexData, streams.back());
        }
        XPsInterleavedLayout layout;
        // The call fills the layout and also writes the stride into the set and the offset and
        // stride into each stream, so all three places are checked.
        ASSERT_EQ(set->ComputeInterleavedLayout(&layout), S_OK);
        EXPECT_EQ(layout.stride, c.stride);
        EXPECT_EQ(set->m_vertexStride, c.stride);
        for (size_t i = 0; i < streams.size(); ++i)
        {
            EXPECT_EQ(streams[i]->m_interleavedOffset, c.streams[i].offset) << "stream " << i;
            EXPECT_EQ(streams[i]->m_interleavedStride, c.stride) << "stream " << i;
        }
    }
}

// The shared count is the smallest number of whole elements among the streams that have at least
// one. Positions give 36 / 12 = 3, colours 8 / 4 = 2 and flags 6 / 2 = 3; the uv stream has 5 of
// the 8 bytes it needs and is left out of the count. The result is 2.
TEST(XSPsGeoSet, UnequalStreamsInterleaveTheCountTheyShare)
{
    HuxPtr<XPsGeoSet> set = Make<XPsGeoSet>();
    // Three positions (12 bytes each), but colours for two vertices only and a stream too
    // short for one element.
    HuxPtr<XPsVertexDataSet> positions = Stream("position", kGLFloat, 3, Bytes(36, 1));
    HuxPtr<XPsVertexDataSet> colours = Stream("colour", kGLUnsignedByte, 4, Bytes(8, 101));
    HuxPtr<XPsVertexDataSet> cut = Stream("uv", kGLFloat, 2, Bytes(5, 201));
    HuxPtr<XPsVertexDataSet> narrow = Stream("flags", kGLUnsignedByte, 2, Bytes(6, 151));
    for (XPsVertexDataSet* stream : {positions.Get(), colours.Get(), cut.Get(), narrow.Get()})
        Append(set.Get(), &XPsGeoSet::m_vertexData, stream);

    XPsInterleavedLayout layout;
    ASSERT_EQ(set->ComputeInterleavedLayout(&layout), S_OK);
    EXPECT_EQ(layout.vertexCount, 2u);
    // The uv stream still takes its 8 bytes in every vertex although it adds nothing to the count.
    // The two flag bytes take 4, so the stride is 28 and the buffer 56 bytes.
    EXPECT_EQ(layout.stride, 12u + 4u + 8u + 4u);
    EXPECT_EQ(layout.byteSize, 2u * layout.stride);

    // One byte less than needed must be refused before anything is written: the first byte keeps
    // its filler and the set still asks for a rebuild.
    std::vector<uint8_t> small(layout.byteSize - 1, 0xEE);
    EXPECT_EQ(set->InterleaveVertices(small.data(), static_cast<uint32_t>(small.size()), nullptr),
              E_INVALIDARG);
    EXPECT_TRUE(set->NeedsVertexRebuild());
    EXPECT_EQ(small[0], 0xEE);

    // The buffer is filled with 0xEE so that the zeros expected below must have been written by
    // the copy.
    std::vector<uint8_t> buffer(layout.byteSize, 0xEE);
    ASSERT_EQ(set->InterleaveVertices(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr), S_OK);
    for (uint32_t v = 0; v < 2; ++v)
    {
        const uint8_t* vertex = buffer.data() + v * layout.stride;
        SCOPED_TRACE(v);
        // The expected bytes step by the element size in the source: vertex 1 starts at 13 in the
        // positions and at 105 in the colours.
        EXPECT_EQ(std::memcmp(vertex, Bytes(12, uint8_t(1 + 12 * v)).data(), 12), 0);
        EXPECT_EQ(std::memcmp(vertex + 12, Bytes(4, uint8_t(101 + 4 * v)).data(), 4), 0);
        EXPECT_EQ(std::vector<uint8_t>(vertex + 16, vertex + 24),
                  std::vector<uint8_t>(8, 0)); // too short: zeros
        // The flags are read from the source in steps of 2 but placed in slots of 4, so vertex 1
        // holds 153 and 154 followed by two zeros.
        EXPECT_EQ(vertex[24], uint8_t(151 + 2 * v));
        EXPECT_EQ(vertex[25], uint8_t(152 + 2 * v));
        EXPECT_EQ(vertex[26], 0); // padding
        EXPECT_EQ(vertex[27], 0);
    }
    // A successful copy clears the changed mark and records the buffer as built. Marking the set
    // as changed asks for a rebuild again, even though a buffer exists.
    EXPECT_FALSE(set->NeedsVertexRebuild());
    EXPECT_FALSE(XSIsChanged(set));
    EXPECT_TRUE(set->m_vertexBufferBuilt);
    EXPECT_EQ(set->m_vertexBufferSize, layout.byteSize);
    XSMarkChanged(set);
    EXPECT_TRUE(set->NeedsVertexRebuild());
}

TEST(XSPsMultiGeoSet, OnlySetsWithATrueVisibilityAreVisited)
{
    HuxPtr<XPsMultiGeoSet> multi = Make<XPsMultiGeoSet>();
    for (int i = 0; i < 3; ++i)
        Append(multi.Get(), &XPsMultiGeoSet::m_geosets, Make<XPsGeoSet>());
    // Three sets get just two entries, so the last set has none and counts as hidden.
    FillArray<uint8_t>(multi, "Visibilities", {2, 0}); // Boolean elements are one byte
    EXPECT_TRUE(multi->IsGeoSetVisible(0));             // any non-zero byte
    EXPECT_FALSE(multi->IsGeoSetVisible(1));
    EXPECT_FALSE(multi->IsGeoSetVisible(2)); // no entry
    // The third set is really there; it is hidden for want of an entry, not because the index is
    // out of range.
    EXPECT_NE(multi->GetGeoSet(2), nullptr);
}

// A tag of 0 on either side matches everything. Two non-zero tags must be equal, so a shadow shape
// is skipped in the reflection pass.
TEST(XSPsShape, PassTagPicksThePasses)
{
    constexpr uint32_t kShadow = 0x53484457;     // "SHDW"
    constexpr uint32_t kReflection = 0x5245464C; // "REFL"
    const struct
    {
        uint32_t shapeTag, passTag;
        bool drawn;
    } cases[] = {{0, 0, true},
                 {0, kShadow, true},
                 {kShadow, 0, true},
                 {kShadow, kShadow, true},
                 {kShadow, kReflection, false}};
    for (const auto& c : cases)
    {
        HuxPtr<XPsShape> shape = Make<XPsShape>();
        shape->m_passTag = c.shapeTag;
        EXPECT_EQ(shape->IsDrawnInPass(c.passTag), c.drawn) << c.shapeTag << " in " << c.passTag;
    }
}

// Stands in for the slot lookup. The untyped pointer is the caller's counter, which goes up with
// each name asked for; a name other than "position" gets -1.
int32_t SlotOfPosition(void* calls, const char* name)
{
    ++*static_cast<int*>(calls);
    return std::strcmp(name, "position") == 0 ? 2 : -1;
}

TEST(XSPsShape, GeometrySlotsAreLookedUpOncePerStream)
{
    HuxPtr<XPsGeoSet> set = Make<XPsGeoSet>();
    Append(set.Get(), &XPsGeoSet::m_vertexData, Stream("position", kGLFloat, 3, {}));
    Append(set.Get(), &XPsGeoSet::m_vertexData, Stream("tangent", kGLFloat, 3, {}));
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_geometry = static_cast<IXSerializable*>(set.Get());

    int calls = 0;
    // One stream is found and one is not. The miss is stored as kNoSlot, so the handles keep one
    // entry per stream and stay in stream order.
    ASSERT_EQ(shape->ResolveGeometrySlots(&SlotOfPosition, &calls), S_OK);
    ASSERT_EQ(shape->m_geometryParameterHandles.GetCount(), 2u);
    EXPECT_EQ(shape->m_geometryParameterHandles.GetElementsAs<uint32_t>()[0], 2u);
    EXPECT_EQ(shape->m_geometryParameterHandles.GetElementsAs<uint32_t>()[1], XPsShape::kNoSlot);
    EXPECT_TRUE(shape->m_geometryParameterHandlesValid);
    // The second call answers from the cache, so the counter stays at 2, one for each stream. The
    // missing "tangent" isn't looked up again either.
    ASSERT_EQ(shape->ResolveGeometrySlots(&SlotOfPosition, &calls), S_OK);
    EXPECT_EQ(calls, 2);

    // After a reset both streams are looked up once more, which takes the counter from 2 to 4.
    shape->ResetParameterHandles();
    EXPECT_FALSE(shape->m_geometryParameterHandlesValid);
    ASSERT_EQ(shape->ResolveGeometrySlots(&SlotOfPosition, &calls), S_OK);
    EXPECT_EQ(calls, 4);
}

HuxPtr<XBone> BoneAt(float x, float y, float z)
{
    HuxPtr<XBone> bone = Make<XBone>();
    // The translation is in the fourth row of the matrix, not in its fourth column.
    bone->m_transform.m[3][0] = x;
    bone->m_transform.m[3][1] = y;
    bone->m_transform.m[3][2] = z;
    bone->m_transform.m[0][3] = 99.0f; // the fourth column is not carried
    return bone;
}

// Each bone is stored as four rows of three floats, which is 48 bytes, so three bones take 144.
// The frame number passed in decides whether the block is rebuilt.
TEST(XSPsSkinShape, BoneTransformsAreBuiltOnceAFrame)
{
    HuxPtr<XPsSkinShape> shape = Make<XPsSkinShape>();
    EXPECT_EQ(shape->m_lastFrameProcessed, XPsSkinShape::kNeverBuilt);
    std::vector<HuxPtr<XBone>> bones = {BoneAt(1, 2, 3), BoneAt(4, 5, 6), BoneAt(7, 8, 9)};
    for (XBone* bone : bones)
        Append(shape.Get(), &XPsSkinShape::m_bones, bone);

    ASSERT_EQ(shape->UpdateBoneTransforms(10), S_OK);
    ASSERT_EQ(shape->m_boneTransforms.GetCount(), 144u);
    float block[36];
    // The array holds bytes, so they are copied into floats before they are read; the 36 floats
    // are exactly the 144 bytes checked above.
    std::memcpy(block, shape->m_boneTransforms.GetElementsAs<uint8_t>(), sizeof(block));
    // Bone 1: rows of three, the identity's, then its translation.
    const float bone1[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6};
    // Bone 1 starts at float 12. Its fourth float is the start of the second row, so a carried
    // fourth column would put 99 there in place of 0.
    EXPECT_EQ(std::memcmp(block + 12, bone1, sizeof(bone1)), 0);
    EXPECT_EQ(block[0], 1.0f);
    // Float 9 is the x translation of bone 0, after three rows of three; float 35 is the z of bone
    // 2.
    EXPECT_EQ(block[9], 1.0f);
    EXPECT_EQ(block[35], 9.0f);
    EXPECT_EQ(shape->m_lastFrameProcessed, 10u);

    // A second cull in the same frame leaves the block alone.
    bones[0]->m_transform.m[3][0] = -1.0f;
    // S_FALSE says that nothing was built. The bone already has x = -1, but the block shows 1
    // until a call with another frame number rebuilds it.
    EXPECT_EQ(shape->UpdateBoneTransforms(10), S_FALSE);
    std::memcpy(block, shape->m_boneTransforms.GetElementsAs<uint8_t>(), sizeof(block));
    EXPECT_EQ(block[9], 1.0f);
    ASSERT_EQ(shape->UpdateBoneTransforms(11), S_OK);
    std::memcpy(block, shape->m_boneTransforms.GetElementsAs<uint8_t>(), sizeof(block));
    EXPECT_EQ(block[9], -1.0f);
}
} // namespace
