/*
 * Checks how a geometry set's vertex streams and an index set become Metal buffers, and how those
 * buffers are described and drawn. Laying out the streams gives each an offset and a common
 * stride, interleaving copies their bytes by that layout, and the build step leaves the resulting
 * buffer in the set's render cache. Index sets are built into a cache of their own, which the
 * range check is then asked about. The descriptor and draw tests build the vertex buffer first,
 * because both steps come after it. Changes are made by editing an array, marking its owner
 * changed and building again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/XMetalVertexData.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalKeys.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/geometry/XGeometry.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "metal/MTLBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

using namespace DrawTest;

namespace
{
// Each test starts with an empty geometry set on a recording device. Tests that go through several
// layouts replace the set, since streams only accumulate in it.
class XMetalVertexDataTest : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    void SetUp() override
    {
        RecordingDeviceTest::SetUp();
        set = Make<XPsGeoSet>();
    }

    // A stream of the GL type and dimensions whose bytes count up from first.
    XPsVertexDataSet* AddStream(int32_t format, int32_t dimensions, uint32_t bytes, uint8_t first = 0)
    {
        // The contents are a counter from first, so a copied byte tells which stream and position
        // it came from. The counter is cut to 8 bits and starts over after 255.
        HuxPtr<XPsVertexDataSet> stream = Make<XPsVertexDataSet>();
        stream->m_format = format;
        stream->m_dimensions = dimensions;
        auto* data = static_cast<uint8_t*>(HuxArray::Resize(stream->m_data.GetField(), bytes, 1, 0));
        for (uint32_t i = 0; i < bytes; ++i)
            data[i] = static_cast<uint8_t>(first + i);
        // The returned pointer owns nothing. It outlives the local reference, so it is good only
        // while the set holds the stream; replacing the set ends that.
        Append(set.Get(), &XPsGeoSet::m_vertexData, stream.Get());
        return stream.Get();
    }

    HuxPtr<XPsGeoSet> set;
};

// Builds an index set of 16-bit indices. The array is sized first, with 2 bytes per element, and
// then filled through the pointer that Resize returns.
HuxPtr<XIndexSet> IndexSet(std::initializer_list<uint16_t> indices)
{
    HuxPtr<XIndexSet> set = Make<XIndexSet>();
    auto* to =
        static_cast<uint16_t*>(HuxArray::Resize(set->m_index.GetField(), uint32_t(indices.size()), 2, 0));
    std::copy(indices.begin(), indices.end(), to);
    return set;
}
} // namespace

TEST(XMetalVertexFormats, EachTypeAndDimensionHasItsFormat)
{
    // Besides the regular pairs, the table pins the fallbacks. A dimension outside 1 to 4 gives
    // the type's fallback format, as with five unsigned shorts (47) or zero floats (36), and a
    // type the function does not know gives 44 whatever its dimensions.
    const struct
    {
        int32_t glFormat;
        int32_t dimensions;
        uint32_t format;
    } cases[] = {
        {kGLByte, 2, 4},
        {kGLByte, 3, 5},
        {kGLByte, 4, 6},
        {kGLByte, 1, 44},
        {kGLUnsignedByte, 2, 1},
        {kGLUnsignedByte, 4, 3},
        {kGLUnsignedByte, 1, 43},
        {kGLShort, 2, 16},
        {kGLShort, 4, 18},
        {kGLShort, 1, 48},
        {kGLUnsignedShort, 3, 14},
        {kGLUnsignedShort, 5, 47},
        {kGLInt, 2, 33},
        {kGLInt, 1, 32},
        {kGLUnsignedInt, 4, 39},
        {kGLUnsignedInt, 1, 36},
        {kGLFloat, 1, 28},
        {kGLFloat, 2, 29},
        {kGLFloat, 3, 30},
        {kGLFloat, 4, 31},
        // Five floats have no format of their own: read as words.
        {kGLFloat, 5, 36},
        {kGLFloat, 0, 36},
        {5130, 3, 44},
        {0, 2, 44},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XMetalVertexFormat(c.glFormat, c.dimensions), c.format)
            << c.glFormat << " x " << c.dimensions;
}

TEST_F(XMetalVertexDataTest, StreamsLieSideBySideInEachVertex)
{
    // Each offset is the sum of the widths before it. In the third case one byte is widened to 4,
    // the short adds 2 and the four bytes add 4, so the offsets are 0, 4 and 6 and the stride is
    // 10. In the last case the unknown type counts one byte per component and is not widened: 6 +
    // 2 = 8.
    const struct
    {
        std::vector<std::pair<int32_t, int32_t>> streams; // type, dimensions
        std::vector<uint32_t> offsets;
        uint32_t stride;
    } cases[] = {
        {{{kGLFloat, 3}, {kGLFloat, 2}}, {0, 12}, 20},
        // Byte streams narrower than 4 bytes take 4; shorts do not.
        {{{kGLUnsignedByte, 3}, {kGLFloat, 2}}, {0, 4}, 12},
        {{{kGLByte, 1}, {kGLShort, 1}, {kGLUnsignedByte, 4}}, {0, 4, 6}, 10},
        {{{kGLUnsignedShort, 3}, {5130, 2}}, {0, 6}, 8},
    };
    for (const auto& c : cases)
    {
        set = Make<XPsGeoSet>();
        std::vector<XPsVertexDataSet*> streams;
        // Empty streams are enough here: offset and stride follow from type and dimensions alone.
        for (const auto& [type, dimensions] : c.streams)
            streams.push_back(AddStream(type, dimensions, 0));
        XMetalVertexLayout layout;
        ASSERT_TRUE(XMetalLayOutVertices(set.Get(), &layout));
        EXPECT_EQ(layout.stride, c.stride);
        for (size_t i = 0; i < streams.size(); ++i)
        {
            // The layout call also writes its result into the streams themselves, not just into
            // the layout it returns.
            EXPECT_EQ(streams[i]->m_interleavedOffset, c.offsets[i]) << "stream " << i;
            EXPECT_EQ(streams[i]->m_interleavedStride, c.stride);
        }
    }
}

TEST_F(XMetalVertexDataTest, TheBufferHoldsEveryVertexOfTheLongestStream)
{
    // 300 bytes of three-byte vertices take 400 bytes.
    AddStream(kGLUnsignedByte, 3, 300);
    XMetalVertexLayout layout;
    ASSERT_TRUE(XMetalLayOutVertices(set.Get(), &layout));
    EXPECT_EQ(layout.size, 400u);

    // Streams of unequal length: the longer one's last vertex must fit.
    set = Make<XPsGeoSet>();
    AddStream(kGLFloat, 2, 8 * 4);  // 4 vertices at offset 0
    AddStream(kGLFloat, 1, 4 * 10); // 10 vertices at offset 8
    ASSERT_TRUE(XMetalLayOutVertices(set.Get(), &layout));
    EXPECT_EQ(layout.stride, 12u);
    // Nine whole strides, then the tenth vertex up to the end of its own float: 108 + 8 + 4 = 120.
    // The shorter stream ends at 3 * 12 + 8 = 44 and does not decide the size.
    EXPECT_EQ(layout.size, 9u * 12 + 8 + 4);
}

TEST_F(XMetalVertexDataTest, InterleavingCopiesWholeVerticesAndLeavesPadding)
{
    AddStream(kGLUnsignedByte, 3, 6, 10); // two vertices: 10 11 12, 13 14 15
    AddStream(kGLShort, 1, 6, 100);       // three vertices
    AddStream(kGLFloat, 1, 3, 200);       // shorter than one vertex: placed, copies nothing
    XMetalVertexLayout layout;
    ASSERT_TRUE(XMetalLayOutVertices(set.Get(), &layout));
    ASSERT_EQ(layout.stride, 10u);
    // The third short ends the buffer: it starts at 2 * 10 + 4 and is 2 bytes long, 26 in all. The
    // last vertex is not filled up to the stride.
    ASSERT_EQ(layout.size, 2u * 10 + 4 + 2);
    // The filler byte occurs in none of the streams, so wherever it survives nothing was written.
    std::vector<uint8_t> buffer(layout.size, 0xEE);
    XMetalInterleaveVertices(*set, layout, buffer.data());
    // Byte 3 of a vertex is the padding of the widened stream, and bytes 6 to 9 belong to the
    // float that has no whole vertex. The third vertex has only its short, as the byte stream ends
    // after two.
    const std::vector<uint8_t> expected = {10,   11,   12,   0xEE, 100, 101, 0xEE, 0xEE, 0xEE, 0xEE, //
                                           13,   14,   15,   0xEE, 102, 103, 0xEE, 0xEE, 0xEE, 0xEE, //
                                           0xEE, 0xEE, 0xEE, 0xEE, 104, 105};
    EXPECT_EQ(buffer, expected);
}

TEST_F(XMetalVertexDataTest, TheVertexBufferIsMadeLargerOnlyWhenItNoLongerFits)
{
    XPsVertexDataSet* positions = AddStream(kGLFloat, 3, 12 * 4);
    ASSERT_TRUE(XMetalBuildVertexBuffer(set.Get(), nullptr));
    auto* buffer = static_cast<HMetalBuffer*>(set->m_renderCache.vertexBuffer);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetLength(), 48u);
    EXPECT_TRUE(set->m_vertexBufferBuilt);
    EXPECT_FALSE(XSIsChanged(set.Get()));
    // Kept only to compare identity: the wrapper can stay the same while the Metal buffer inside
    // it is replaced.
    const host::MTLBuffer* first = buffer->GetMTLBuffer().get();

    // Fewer vertices: the same buffer, rewritten.
    HuxArray::Resize(positions->m_data.GetField(), 24, 1, 0);
    // The elements are fetched again after the resize instead of through an older pointer, which a
    // resize may leave stale.
    positions->m_data->GetElementsAs<uint8_t>()[0] = 99;
    XSMarkChanged(set.Get());
    ASSERT_TRUE(XMetalBuildVertexBuffer(set.Get(), nullptr));
    EXPECT_EQ(buffer->GetMTLBuffer().get(), first);
    EXPECT_EQ(static_cast<uint8_t*>(buffer->GetContents())[0], 99);

    // More: the wrapper stays, its Metal buffer is made anew at the size.
    HuxArray::Resize(positions->m_data.GetField(), 96, 1, 0);
    XSMarkChanged(set.Get());
    ASSERT_TRUE(XMetalBuildVertexBuffer(set.Get(), nullptr));
    // The cache still points to the same wrapper, so the pointer taken before the growth can be
    // used to read the new length.
    EXPECT_EQ(set->m_renderCache.vertexBuffer, buffer);
    EXPECT_EQ(buffer->GetLength(), 96u);
}

TEST_F(XMetalVertexDataTest, IndexSetsAreRefreshedOnlyWhenDynamic)
{
    HuxPtr<XIndexSet> fixed = IndexSet({0, 1, 2});
    HuxPtr<XIndexSet> dynamic = IndexSet({0, 1, 2});
    // This flag is the only difference between the two sets, and it is what makes one dynamic.
    dynamic->m_bufferCache.refresh = true;
    for (XIndexSet* indices : {fixed.Get(), dynamic.Get()})
    {
        XMetalBuildIndexBuffer(indices, nullptr);
        ASSERT_TRUE(indices->m_bufferCache.made);
        ASSERT_NE(indices->m_bufferCache.deviceBuffer, nullptr);
        EXPECT_EQ(indices->m_bufferCache.indexCount, 3u);
        EXPECT_FALSE(XSIsChanged(indices));
    }
    auto* fixedBuffer = static_cast<HMetalBuffer*>(fixed->m_bufferCache.deviceBuffer);
    auto* dynamicBuffer = static_cast<HMetalBuffer*>(dynamic->m_bufferCache.deviceBuffer);
    const host::MTLBuffer* dynamicMetal = dynamicBuffer->GetMTLBuffer().get();

    // The same change to both: the fixed set keeps its buffer untouched and loses its mark.
    for (XIndexSet* indices : {fixed.Get(), dynamic.Get()})
    {
        HuxArray::Resize(indices->m_index.GetField(), 2, 2, 0);
        indices->m_index->GetElementsAs<uint16_t>()[0] = 7;
        XSMarkChanged(indices);
        XMetalBuildIndexBuffer(indices, nullptr);
        // The mark goes even where the change was ignored, so a cleared mark does not prove that
        // the buffer matches the array.
        EXPECT_FALSE(XSIsChanged(indices));
    }
    EXPECT_EQ(static_cast<uint16_t*>(fixedBuffer->GetContents())[0], 0);
    EXPECT_EQ(fixed->m_bufferCache.indexCount, 3u);
    EXPECT_EQ(static_cast<uint16_t*>(dynamicBuffer->GetContents())[0], 7);
    EXPECT_EQ(dynamic->m_bufferCache.indexCount, 2u);
    EXPECT_EQ(dynamicBuffer->GetMTLBuffer().get(), dynamicMetal) << "it still fits";

    // A dynamic set that grew past its buffer gets a new one.
    HuxArray::Resize(dynamic->m_index.GetField(), 9, 2, 0);
    XSMarkChanged(dynamic.Get());
    XMetalBuildIndexBuffer(dynamic.Get(), nullptr);
    EXPECT_EQ(dynamic->m_bufferCache.indexCount, 9u);
    EXPECT_EQ(dynamicBuffer->GetLength(), 18u);
}

TEST_F(XMetalVertexDataTest, IndicesAreDrawnOnlyWhenTheyNameHeldVertices)
{
    // Only the first count indices matter, and each must be below vertices. 0xFFFF is skipped in a
    // strip, but in a list it is the ordinary index 65535, far past 4. With no vertices even index
    // 0 is out of range.
    const struct
    {
        const char* what;
        std::initializer_list<uint16_t> indices;
        uint32_t count;
        bool strip;
        uint64_t vertices;
        bool within;
    } cases[] = {
        {"every index below the count", {0, 1, 2, 2, 1, 3}, 6, false, 4, true},
        {"one index past the vertices", {0, 1, 2, 2, 1, 4}, 6, false, 4, false},
        {"the bad index beyond the indices drawn", {0, 1, 2, 2, 1, 4}, 3, false, 4, true},
        {"a strip restarts at the all-ones index", {0, 1, 2, 0xFFFF, 1, 3}, 6, true, 4, true},
        {"a list has no restart", {0, 1, 2, 0xFFFF, 1, 3}, 6, false, 4, false},
        {"no vertices at all", {0, 0, 0}, 3, false, 0, false},
    };
    for (const auto& c : cases)
    {
        HuxPtr<XIndexSet> indices = IndexSet(c.indices);
        XMetalBuildIndexBuffer(indices.Get(), nullptr);
        EXPECT_EQ(XMetalIndicesWithin(indices.Get(), c.count, c.strip, c.vertices), c.within) << c.what;
    }
    // A refill is looked at again.
    HuxPtr<XIndexSet> dynamic = IndexSet({0, 1, 2});
    dynamic->m_bufferCache.refresh = true;
    XMetalBuildIndexBuffer(dynamic.Get(), nullptr);
    EXPECT_TRUE(XMetalIndicesWithin(dynamic.Get(), 3, false, 3));
    // Index 9 is past the three vertices. The earlier answer for the same arguments was true, so
    // it must not outlive the rebuild.
    dynamic->m_index->GetElementsAs<uint16_t>()[1] = 9;
    XSMarkChanged(dynamic.Get());
    XMetalBuildIndexBuffer(dynamic.Get(), nullptr);
    EXPECT_FALSE(XMetalIndicesWithin(dynamic.Get(), 3, false, 3));
}

TEST_F(XMetalVertexDataTest, ADrawReachesOnlyTheVerticesEveryAttributeHolds)
{
    // Positions for four vertices, coordinates for three: the fourth vertex's coordinates would
    // lie past the buffer (stride 20, 72 bytes), so a strip of four is not drawn and one of three is.
    const float positions[12] = {};
    const float uvs[6] = {};
    AddStream(kGLFloat, 3, sizeof(positions));
    AddStream(kGLFloat, 2, sizeof(uvs));
    ASSERT_TRUE(XMetalBuildVertexBuffer(set.Get(), nullptr));
    // The last position ends at 3 * 20 + 12 = 72 and the last coordinate at 2 * 20 + 12 + 8 = 60.
    // A fourth coordinate would take bytes 72 to 79, wholly outside.
    ASSERT_EQ(set->m_vertexBufferSize, 72u);
    HMetalRenderPass* pass = device->CreateRenderPass("Pass");
    ASSERT_EQ(device->BindDrawable(pass), 0);
    HMetalCommandBuffer* commands = device->CreateCommandBuffer(false);
    HMetalRenderEncoder* encoder = device->CreateRenderEncoder(commands, pass);
    ASSERT_NE(encoder, nullptr);
    set->m_type = kPsGeoType_IndexedTriangleStrip;
    // A strip of n triangles takes n + 2 vertices: two triangles need the fourth vertex, one stops
    // at the third.
    set->m_primitiveCount = 2;
    EXPECT_FALSE(XMetalDrawGeoSet(encoder, *set));
    set->m_primitiveCount = 1;
    EXPECT_TRUE(XMetalDrawGeoSet(encoder, *set));
    // Metal requires an encoder to be ended before it is released, even when the test looks no
    // further at the pass.
    encoder->GetMTLEncoder()->endEncoding();
}

TEST_F(XMetalVertexDataTest, NothingIsMadeWithoutAnInitialisedDevice)
{
    // The fixture has already brought the device up, so it is shut down here. Both builders must
    // then leave their caches empty.
    device->Shutdown();
    HuxPtr<XIndexSet> indices = IndexSet({0, 1, 2});
    XMetalBuildIndexBuffer(indices.Get(), nullptr);
    EXPECT_FALSE(indices->m_bufferCache.made);
    AddStream(kGLFloat, 3, 12);
    EXPECT_FALSE(XMetalBuildVertexBuffer(set.Get(), nullptr));
    EXPECT_EQ(set->m_renderCache.vertexBuffer, nullptr);
}

TEST_F(XMetalVertexDataTest, TheDescriptorPlacesEachAttributeAtItsIndex)
{
    // The core shader reads the texture coordinate as attribute 4.
    AddStream(kGLFloat, 3, 12 * 4)->m_psParameterName = "INvert.Position";
    AddStream(kGLFloat, 2, 8 * 4)->m_psParameterName = "INvert.TexCoord1";
    // A name without an attribute still takes room in the vertex: the stride below is 12 + 8 + 16
    // = 36, although only two attributes are described.
    AddStream(kGLFloat, 4, 16 * 4)->m_psParameterName = "INvert.Unknown";
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_geometry = Ref(set.Get());
    ASSERT_TRUE(XMetalBuildVertexBuffer(set.Get(), nullptr));
    // Names are resolved for this shader before the descriptor is built, as the descriptor takes
    // the shape as well as the set.
    XMetalResolveGeometryHandles(shape.Get(), "Root|CoreShaders|Trans_Emis");
    XMetalBuildVertexDescriptor(set.Get(), *shape);

    const XGeometryRenderCache& block = set->m_renderCache;
    EXPECT_EQ(block.attributeCount, 5u) << "up to the highest index used";
    EXPECT_EQ(block.attributes[0].attributeIndex, 0);
    EXPECT_EQ(block.attributes[0].format, 30u); // Float3
    EXPECT_EQ(block.attributes[4].attributeIndex, 4);
    EXPECT_EQ(block.attributes[4].offset, 12u);
    EXPECT_EQ(block.attributes[4].format, 29u); // Float2
    // Indices 1 to 3 are gaps inside the count of five and 5 lies just past it; format 0 marks a
    // slot as unused.
    for (uint32_t unused : {1u, 2u, 3u, 5u})
        EXPECT_EQ(block.attributes[unused].format, 0u) << unused;
    // One layout serves both attributes, because the streams are interleaved in a single buffer.
    EXPECT_EQ(block.layouts[0].bufferIndex, 0u);
    EXPECT_EQ(block.layouts[0].stride, 36u);
    EXPECT_EQ(block.layouts[0].stepRate, 1u);
    EXPECT_EQ(block.layouts[0].state, 1) << "per vertex";

    PipelineKey key;
    // The result tells whether the key changed, not whether the copy succeeded: true for the fresh
    // key, false once it already holds the same description.
    EXPECT_TRUE(XMetalCopyVertexDescriptor(block, &key));
    EXPECT_EQ(key.attributeCount, 5u);
    EXPECT_EQ(key.attributes[1].attributeIndex, -1) << "described as none";
    EXPECT_EQ(key.attributes[4].offset, 12u);
    EXPECT_EQ(key.layoutCount, 1u);
    EXPECT_EQ(key.layouts[0].stride, 36u);
    EXPECT_FALSE(XMetalCopyVertexDescriptor(block, &key)) << "the same again changes nothing";
}
