// The landscape, water and girder handlers on the recording back end: counts past what a set
// holds or its capacity allow, the uniform values they write, a range of their own for each
// draw, and a record drawn once on the frame it is first prepared.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "WorldSetTestKit.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/world/XGirderSetDraw.h"
#include "XRender/world/XLandscapeSetDraw.h"
#include "XRender/world/XWaterSetDraw.h"
#include "XRender/world/XWaterWaves.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/XWorldDrawUniforms.h"
#include "XRender/world/XWorldSetBuffers.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsParticleSet.h"

using WorldSetTest::Resize;

namespace
{
// Copies the value out byte by byte, so the offset may be unaligned and the buffer needs no cast
// to a foreign type. The offset counts bytes, not elements, and is not checked against the end of
// the buffer.
template <class T> T At(const void* bytes, uint32_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(bytes) + offset, sizeof(value));
    return value;
}

// Adds nothing of its own. The texture, device and hostDevice the tests use are inherited from the
// fixture it derives from.
class WorldSetsTest : public WorldSetTest::WhiteTextureTest
{
};

// One row of the drawn-count table: count is what the set claims and may be negative, records is
// how many girders are really filled in, and drawn is the smallest of count, capacity and records,
// with a negative count taken as zero.
struct GirderCountCase
{
    int32_t count;
    uint32_t capacity;
    uint32_t records;
    uint32_t drawn;
};
} // namespace

// Each row is checked twice, through XGirderDrawnCount and through the draws recorded, so the
// count function and the handler cannot drift apart.
TEST_F(WorldSetsTest, GirdersDrawnStayWithinCapacityAndRecords)
{
    // In turn these are held back by the capacity (60 claimed, 50 fit), by the records (10
    // claimed, 5 exist), by a negative count, by the count itself, and by a capacity of zero.
    const GirderCountCase cases[] = {
        {60, 50, 60, 50}, {10, 50, 5, 5}, {-3, 50, 5, 0}, {3, 50, 3, 3}, {3, 0, 3, 0}};
    for (const GirderCountCase& c : cases)
    {
        SCOPED_TRACE(c.count);
        HuxPtr<XGirderGeomSet> set = WorldSetTest::Girders(c.records, texture);
        set->m_girdersCount = c.count;
        set->m_capacity = c.capacity;
        EXPECT_EQ(XGirderDrawnCount(*set), c.drawn);
        DrawTest::OffscreenPass pass(true);
        WorldSetTest::Record record("WSGirder", "WSGirder", WorldSetTest::ScreenMatrix64());
        ASSERT_EQ(XMetalDrawGirderSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
        EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), c.drawn);
        EXPECT_EQ(pass.Finish(), 0u);
    }
    // More girders than the buffer's ranges hold, with a capacity whose ranges no buffer can
    // hold (its size would wrap to 1,024 bytes): nothing is drawn, frame after frame, rather
    // than writing past the buffer.
    HuxPtr<XGirderGeomSet> set = WorldSetTest::Girders(70, texture);
    // At 64 bytes a girder, 0x400001 girders take 0x10000040 bytes. Sixteen such ranges come to
    // 2^32 + 1,024, of which 32 bits keep just the 1,024.
    set->m_capacity = 0x400001u;
    // The capacity is far above 70, so the count alone does not stop these draws. The handler has
    // to refuse when it sizes the buffer, and it still returns S_OK.
    EXPECT_EQ(XGirderDrawnCount(*set), 70u);
    WorldSetTest::Record record("WSGirder", "WSGirder", WorldSetTest::ScreenMatrix64());
    for (int frame = 0; frame < 2; ++frame)
    {
        DrawTest::OffscreenPass pass(true);
        ASSERT_EQ(XMetalDrawGirderSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
        EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 0u);
        pass.Finish();
    }
}

TEST_F(WorldSetsTest, GirderBlocks)
{
    HuxPtr<XGirderGeomSet> set = WorldSetTest::Girders(1, texture);
    // A copy, so changing the flag and angle below leaves the set's own record as it was.
    XGirderRecord girder = set->m_girderData.GetData()[0];
    // The angle goes in as degrees and comes out as radians: 180 gives pi, whose float bits are
    // 0x40490FDB. Green drops to 0 for a flag of exactly 1; 7 also has its lowest bit set yet
    // keeps green at 1, so the flag is compared as a number and not tested as a bit.
    const struct
    {
        uint32_t flag;
        float angle;
        float green;
        uint32_t angleBits;
    } cases[] = {{1, 180, 0, 0x40490FDBu}, {0, 180, 1, 0x40490FDBu}, {7, 0, 1, 0}};
    for (const auto& c : cases)
    {
        girder.flag = c.flag;
        girder.angleDegrees = c.angle;
        // Cleared for each case, so a field the writer skips cannot pass on a value left by the
        // case before.
        uint8_t block[kGirderBlockBytes] = {};
        XGirderWriteBlock(*set, girder, block);
        // Compared as bits, so a conversion that is off by one rounding step fails here.
        EXPECT_EQ(At<uint32_t>(block, 12), c.angleBits);
        EXPECT_EQ(At<float>(block, 16), 0.5f);
        EXPECT_EQ(At<float>(block, 20), c.green);
        EXPECT_EQ(At<float>(block, 24), 0.5f);
        EXPECT_EQ(At<float>(block, 28), 0.5f);
        // uvMultiplier: the size over the kind's texture size.
        EXPECT_EQ(At<float>(block, 40), 3.0f);
        EXPECT_EQ(At<float>(block, 44), 3.0f);
    }
}

// The same set and record are drawn in two passes. If the second draw reused the first range, it
// would overwrite girder blocks that the first pass's commands still point to.
TEST_F(WorldSetsTest, EachGirderDrawTakesARangeNoEarlierDrawReads)
{
    HuxPtr<XGirderGeomSet> set = WorldSetTest::Girders(2, texture);
    WorldSetTest::Record record("WSGirder", "WSGirder", WorldSetTest::ScreenMatrix64());
    for (int frame = 0; frame < 2; ++frame)
    {
        DrawTest::OffscreenPass pass(true);
        ASSERT_EQ(XMetalDrawGirderSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
        EXPECT_EQ(pass.Finish(), 0u);
    }
    // The log holds both passes, so it is read once at the end. A range spans the full capacity,
    // not the two girders drawn: 50 * 64 = 3200 is where the second range begins, and its second
    // girder sits at 3264.
    const std::string log = hostDevice->GetRecordingLog();
    // Two girders a frame at 64 bytes; the second frame's range starts past the first's 50.
    for (const char* offset :
         {"offset=0 index=2", "offset=64 index=2", "offset=3200 index=2", "offset=3264 index=2"})
        EXPECT_NE(log.find(offset), std::string::npos) << offset;
}

TEST_F(WorldSetsTest, APreparedRecordIsGivenItsBufferAndDrawnOnce)
{
    HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(2, texture);
    HuxPtr<XGirderGeomSet> girders = WorldSetTest::Girders(2, texture);
    DrawTest::OffscreenPass pass(true);
    WorldSetTest::Record landRecord("WSLandscape", "WSLandscape", WorldSetTest::ScreenMatrix64());
    WorldSetTest::Record girderRecord("WSGirder", "WSGirder", WorldSetTest::ScreenMatrix64());
    // With the second argument true, the context asks for preparation: the handler fills in the
    // record's vertex buffer and succeeds without drawing. The later calls leave it out and do
    // draw.
    ASSERT_EQ(XMetalDrawLandscapeSet(landRecord.Context(pass.GetEncoder(), true), land.Get()), S_OK);
    ASSERT_EQ(XMetalDrawGirderSet(girderRecord.Context(pass.GetEncoder(), true), girders.Get()), S_OK);
    EXPECT_NE(landRecord.vertexBuffer, nullptr);
    EXPECT_NE(girderRecord.vertexBuffer, nullptr);
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 0u);
    ASSERT_EQ(XMetalDrawLandscapeSet(landRecord.Context(pass.GetEncoder()), land.Get()), S_OK);
    ASSERT_EQ(XMetalDrawGirderSet(girderRecord.Context(pass.GetEncoder()), girders.Get()), S_OK);
    // Two landscape cells and two girders, once each. A draw made during preparation as well would
    // raise this to 8.
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 4u);
    EXPECT_EQ(pass.Finish(), 0u);
    // Without a record or a shape: refused.
    EXPECT_EQ(XMetalDrawLandscapeSet(XWorldDrawContext{}, land.Get()), E_FAIL);
    // The record is otherwise already prepared, so the missing shape is what sets this call apart.
    landRecord.record.shape = nullptr;
    EXPECT_EQ(XMetalDrawGirderSet(landRecord.Context(nullptr), girders.Get()), E_FAIL);
}

TEST_F(WorldSetsTest, LandscapeCountsPastTheSetAreCut)
{
    HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(2, texture);
    // Cell 5 does not exist; 0 is listed twice; the list claims more entries than it holds.
    uint32_t* list = Resize(land->m_linearIndexData, 3);
    list[0] = 0;
    list[1] = 5;
    list[2] = 0;
    land->m_numLinearIndex = 40;
    // Twenty fades where the block holds fifteen.
    float* fades = Resize(land->m_buildingFadeData, 20);
    for (uint32_t i = 0; i < 20; ++i)
        fades[i] = float(i + 1);
    land->m_numBuildingFades = 20;
    // More vertices and indices than the data holds.
    land->m_numVertices = 1000;
    land->m_numIndices = 1000;
    DrawTest::OffscreenPass pass(true);
    WorldSetTest::Record record("WSLandscape", "WSLandscape", WorldSetTest::ScreenMatrix64());
    ASSERT_EQ(XMetalDrawLandscapeSet(record.Context(pass.GetEncoder()), land.Get()), S_OK);
    // The claimed 40 entries are cut to the 3 held. Cell 5 is skipped without ending the list, and
    // the repeated 0 is not merged, so cell 0 is drawn twice.
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 2u);
    EXPECT_EQ(pass.Finish(), 0u);
    auto* vertices = static_cast<HMetalBuffer*>(land->m_renderCache.vertexBuffer);
    ASSERT_NE(vertices, nullptr);
    // Sized from the data and not from the claimed 1000: two cells of four vertices at 20 bytes
    // make 160 bytes. The index buffer likewise is two cells of seven 16-bit indices, 28 bytes.
    EXPECT_EQ(vertices->GetLength(), 2u * 4 * 20);
    EXPECT_EQ(static_cast<HMetalBuffer*>(land->m_indexBuffer)->GetLength(), 2u * 7 * 2);
    // The block: screen size, fifteen fades, the water height and the soil switch.
    const auto* uniforms = static_cast<const HMetalBuffer*>(land->m_drawUniforms.buffer);
    ASSERT_NE(uniforms, nullptr);
    const void* block = uniforms->GetContents();
    EXPECT_EQ(At<float>(block, 64), 64.0f);
    EXPECT_EQ(At<float>(block, 68), -64.0f);
    // Fade 14 sits at 72 + 56 = 128, the last four bytes before the next field at 132. A sixteenth
    // fade would overwrite that field.
    for (uint32_t i = 0; i < 15; ++i)
        EXPECT_EQ(At<float>(block, 72 + 4 * i), float(i + 1)) << i;
    EXPECT_EQ(At<float>(block, 132), (-15.0f + 2048.0f) / 4096.0f);
    EXPECT_EQ(At<uint32_t>(block, 136), 1u);
    // The shape's matrix came along.
    EXPECT_EQ(At<float>(block, 0), 2.0f / 64);
}

// Editing the data in place is not enough for a refresh. The set has to be marked changed, and the
// next draw then copies vertices and indices again and clears the mark.
TEST_F(WorldSetsTest, ALandscapeMarkedChangedRefreshesBothBuffers)
{
    HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(1, texture);
    WorldSetTest::Record record("WSLandscape", "WSLandscape", WorldSetTest::ScreenMatrix64());
    {
        DrawTest::OffscreenPass pass(true);
        ASSERT_EQ(XMetalDrawLandscapeSet(record.Context(pass.GetEncoder()), land.Get()), S_OK);
        pass.Finish();
    }
    reinterpret_cast<float*>(land->m_vertexData.GetData())[0] = 99;
    // Index 3 is still within the cell's four vertices, so the draw's index check accepts it.
    land->m_indexData.GetData()[0] = 3;
    XSMarkChanged(land.Get());
    DrawTest::OffscreenPass pass(true);
    ASSERT_EQ(XMetalDrawLandscapeSet(record.Context(pass.GetEncoder()), land.Get()), S_OK);
    pass.Finish();
    EXPECT_FALSE(XSIsChanged(land.Get()));
    EXPECT_EQ(At<float>(static_cast<HMetalBuffer*>(land->m_renderCache.vertexBuffer)->GetContents(), 0),
              99.0f);
    EXPECT_EQ(At<uint16_t>(static_cast<HMetalBuffer*>(land->m_indexBuffer)->GetContents(), 0), 3u);
}

namespace
{
// The clock is set as a plain function pointer, which cannot carry captured state, so the time it
// reports is kept here.
int64_t s_seconds = 0;
int64_t s_microseconds = 0;
void TestClock(int64_t* seconds, int64_t* microseconds)
{
    *seconds = s_seconds;
    *microseconds = s_microseconds;
}
} // namespace

TEST(WaterWaves, TimeFromAWholeSecondAndSignedOffsets)
{
    XWaterSetClock(&TestClock);
    s_seconds = 1000;
    s_microseconds = 750000;
    // Time is counted from the start of the whole second of the first reading, not from the
    // reading itself, so the first result is already 750.
    EXPECT_EQ(XWaterReadMilliseconds(), 750u);
    s_seconds = 1002;
    s_microseconds = 250000;
    // 1002 - 1000 seconds gives 2000, plus 250 from the microseconds. Counting from the first
    // reading would give 1500.
    EXPECT_EQ(XWaterReadMilliseconds(), 2250u);
    // Puts the real clock back, so later tests do not run on the frozen one, and starts the count
    // over: the next reading holds just the part of a second that has passed, hence less than
    // 1000.
    XWaterSetClock(nullptr);
    EXPECT_LT(XWaterReadMilliseconds(), 1000u);
    const double t = XWaterSlowTime(20000);
    EXPECT_EQ(t, 1.0);
    float offsets[4];
    // Each offset is speed * scale * time with its whole part dropped and its sign kept. -1.5 * 1
    // * 1.5 = -2.25 gives -0.25, not 0.75; 1 * 0.25 * 1.5 stays 0.375; 2 * 1 * 1.5 = 3 gives 0; -1
    // * 0.5 * 1.5 stays -0.75.
    XWaterWaveOffsets({-1.5f, 1.0f, 2.0f, -1.0f}, {1.0f, 0.25f, 1.0f, 0.5f}, 1.5, offsets);
    EXPECT_EQ(offsets[0], -0.25f);
    EXPECT_EQ(offsets[1], 0.375f);
    EXPECT_EQ(offsets[2], 0.0f);
    EXPECT_EQ(offsets[3], -0.75f);
}

TEST_F(WorldSetsTest, WaterWithoutAReflectionTextureUsesItsLowPipelineAndWritesItsBlock)
{
    HuxPtr<XWaterGeomSet> water = WorldSetTest::WaterSquare();
    water->m_numIndices = 60; // more than the data holds: six are drawn
    water->m_waterLevel = 3;
    water->m_waterFrontLevel = 4;
    DrawTest::OffscreenPass pass(true);
    WorldSetTest::Record record("WSWaterLow", "WSWaterLow", WorldSetTest::ScreenMatrix64());
    ASSERT_EQ(XMetalDrawWaterSet(record.Context(pass.GetEncoder()), water.Get()), S_OK);
    EXPECT_EQ(water->m_samplerHandleReflectionLand, -1);
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 1u);
    EXPECT_EQ(pass.Finish(), 0u);
    const std::string log = hostDevice->GetRecordingLog();
    // The space after the number matters: without it, an uncut count of 60 would match as well.
    EXPECT_NE(log.find("drawIndexedPrimitives type=3 count=6 "), std::string::npos);
    const void* block = static_cast<const HMetalBuffer*>(water->m_drawUniforms.buffer)->GetContents();
    EXPECT_EQ(At<float>(block, 0), 1.0f); // the model matrix
    EXPECT_EQ(At<float>(block, 192), water->m_waveScale.x);
    EXPECT_EQ(At<float>(block, 256), 3.0f);
    EXPECT_EQ(At<float>(block, 260), 4.0f);
}

// Three draws of one set, each with its own height, share one uniform buffer. Reading the buffer
// after the last draw shows whether the earlier blocks survived.
TEST_F(WorldSetsTest, ALaterDrawLeavesTheBlockAnEarlierDrawBoundIntact)
{
    HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(1, texture);
    WorldSetTest::Record record("WSLandscape", "WSLandscape", WorldSetTest::ScreenMatrix64());
    const float heights[3] = {-15, -5, 7};
    for (float height : heights)
    {
        land->m_waterHeight = height;
        DrawTest::OffscreenPass pass(true);
        ASSERT_EQ(XMetalDrawLandscapeSet(record.Context(pass.GetEncoder()), land.Get()), S_OK);
        pass.Finish();
    }
    const auto* uniforms = static_cast<const HMetalBuffer*>(land->m_drawUniforms.buffer);
    ASSERT_NE(uniforms, nullptr);
    // The block is 140 bytes long but takes a range of 256, so the three draws start at 0, 256 and
    // 512.
    const uint32_t range = XWorldDrawUniforms::RangeBytes(140);
    EXPECT_EQ(range, 256u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(At<float>(uniforms->GetContents(), i * range + 132), heights[i]) << i;
    const std::string log = hostDevice->GetRecordingLog();
    // The third draw must also bind its own range, 2 * 256 = 512, and not merely write there.
    EXPECT_NE(log.find("offset=512 index=1"), std::string::npos);
}

TEST(WorldGeometry, EachGameSetGoesToItsHandlerAndOtherGeometryToNone)
{
    HuxPtr<XLandscapeGeomSet> land = DrawTest::Make<XLandscapeGeomSet>();
    // Counts above zero, so the refusal below cannot be put down to an empty set. The water set
    // gets the same.
    land->m_numVertices = land->m_numIndices = 4;
    HuxPtr<XWaterGeomSet> water = DrawTest::Make<XWaterGeomSet>();
    water->m_numVertices = water->m_numIndices = 4;
    const HuxPtr<XContainer> sets[] = {land, water, DrawTest::Make<XGirderGeomSet>(),
                                       DrawTest::Make<XDamageGeomSet>(), DrawTest::Make<XPsParticleSet>()};
    // Without a current record every handler refuses.
    for (const HuxPtr<XContainer>& set : sets)
    {
        ASSERT_NE(set.Get(), nullptr);
        EXPECT_TRUE(XWorldIsSelfDrawnGeometry(set.Get()));
        EXPECT_EQ(XWorldDrawGeometry(XWorldDrawContext{}, set.Get()), E_FAIL);
    }
    HuxPtr<XPsGeoSet> plain = DrawTest::Make<XPsGeoSet>();
    EXPECT_FALSE(XWorldIsSelfDrawnGeometry(plain.Get()));
    // A different code from the E_FAIL above: E_NOTIMPL tells the caller that no handler takes
    // this geometry, while E_FAIL means its handler took it and could not draw.
    EXPECT_EQ(XWorldDrawGeometry(XWorldDrawContext{}, plain.Get()), E_NOTIMPL);
    EXPECT_FALSE(XWorldIsSelfDrawnGeometry(nullptr));
}

// Every girder draw of a frame has a range of its own, the buffer growing for them; past the
// most a frame may take the draws are refused and counted, and the next frame starts over.
TEST_F(WorldSetsTest, GirderDrawsPastTheFramesRangesAreRefusedAndCounted)
{
    HuxPtr<XGirderGeomSet> set = WorldSetTest::Girders(1, texture);
    WorldSetTest::Record record("WSGirder", "WSGirder", WorldSetTest::ScreenMatrix64());
    // Begins a new frame, so ranges taken before this point do not count towards the limit.
    device->IncrementFrameNumber();
    DrawTest::OffscreenPass pass(true);
    // The counter keeps running across frames and sets, so the checks below compare differences
    // with this starting value.
    const uint64_t refusedBefore = XGirderRefusedDraws();
    constexpr uint32_t kMostAFrame = 1024;
    // 1,027 draws in one frame. The last three get no range, yet they return S_OK like the rest,
    // so the refusal shows in the draw count and the counter alone.
    for (uint32_t i = 0; i < kMostAFrame + 3; ++i)
        ASSERT_EQ(XMetalDrawGirderSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), kMostAFrame);
    EXPECT_EQ(XGirderRefusedDraws() - refusedBefore, 3u);
    pass.Finish();

    device->IncrementFrameNumber();
    DrawTest::OffscreenPass next(true);
    ASSERT_EQ(XMetalDrawGirderSet(record.Context(next.GetEncoder()), set.Get()), S_OK);
    EXPECT_EQ(WorldSetTest::DrawCount(next.GetEncoder()), 1u) << "a new frame takes its ranges afresh";
    // Still 3: the new frame's draw was not refused, and beginning a frame does not reset the
    // counter.
    EXPECT_EQ(XGirderRefusedDraws() - refusedBefore, 3u);
    next.Finish();
}

// An index naming a vertex the set lacks is found when the index buffer is made: the draws
// stop before the cell or triangle that holds it, until the set is filled again.
TEST_F(WorldSetsTest, IndicesPastTheVerticesEndTheDrawsWhenTheBuffersAreMade)
{
    // Three cells of four vertices and seven indices: 12 vertices, so 11 is the highest index
    // allowed, and 21 indices in all.
    HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(3, texture);
    // Cell 1 names vertex 12 of 12; the undrawn seventh index (0xFFFF) of each cell is no fault.
    land->m_indexData.GetData()[7 + 2] = 12;
    WorldSetTest::Record record("WSLandscape", "WSLandscape", WorldSetTest::ScreenMatrix64());
    // Draws the landscape in a pass of its own and returns the number of draws. It uses EXPECT
    // because the ASSERT macros return without a value, which a lambda returning a count does not
    // allow.
    auto draws = [&]
    {
        DrawTest::OffscreenPass pass(true);
        EXPECT_EQ(XMetalDrawLandscapeSet(record.Context(pass.GetEncoder()), land.Get()), S_OK);
        const uint64_t count = WorldSetTest::DrawCount(pass.GetEncoder());
        EXPECT_EQ(pass.Finish(), 0u);
        return count;
    };
    // Cell 2 is not drawn either, though its own indices are in range: drawing stops at the first
    // bad cell instead of skipping it. The drawable count of 7 is one whole cell.
    EXPECT_EQ(draws(), 1u) << "cell 0 only";
    EXPECT_EQ(land->m_drawableIndices, 7u);
    // Mended in the data alone: the buffer still holds what was checked.
    land->m_indexData.GetData()[7 + 2] = 6;
    EXPECT_EQ(draws(), 1u);
    // Makes the next draw rebuild the index buffer and check it again, which brings back all three
    // cells and 3 * 7 = 21 drawable indices.
    XSMarkChanged(land.Get());
    EXPECT_EQ(draws(), 3u);
    EXPECT_EQ(land->m_drawableIndices, 21u);

    // The second triangle names vertex 4 of 4.
    HuxPtr<XWaterGeomSet> water = WorldSetTest::WaterSquare();
    // Water indices are 32 bits wide here, unlike the landscape's 16. Entry 5 is the last corner
    // of the second triangle, and a square of four vertices allows up to 3.
    reinterpret_cast<uint32_t*>(water->m_indexData.GetData())[5] = 4;
    DrawTest::OffscreenPass pass(true);
    WorldSetTest::Record waterRecord("WSWaterLow", "WSWaterLow", WorldSetTest::ScreenMatrix64());
    // Clears out the landscape draws above, so the search below sees the water draw alone.
    hostDevice->ClearRecordingLog();
    ASSERT_EQ(XMetalDrawWaterSet(waterRecord.Context(pass.GetEncoder()), water.Get()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    EXPECT_NE(hostDevice->GetRecordingLog().find("drawIndexedPrimitives type=3 count=3 "), std::string::npos)
        << "the first triangle alone";
}

TEST(WorldSetBuffers, DrawableIndicesStopAtTheFirstGroupNamingAMissingVertex)
{
    // Two landscape cells of seven indices, six drawn and one not. The 0xFFFF in each seventh
    // place would fail against every vertex count below if it were checked.
    const uint16_t small[] = {0, 1, 2, 0, 2, 3, 0xFFFF, 4, 5, 9, 4, 6, 7, 0xFFFF};
    const uint32_t large[] = {0, 1, 2, 2, 1, 3, 3, 4, 1};
    const struct
    {
        const char* what;
        const void* indices;
        uint32_t count, bytes;
        // The first number is the step from one group to the next, the second how many indices at
        // the start of each group are drawn and so checked: {7, 6} for cells, {3, 3} for
        // triangles.
        XWorldIndexPattern pattern;
        uint32_t vertices, drawable;
    } cases[] = {
        {"all within", small, 6, 2, {7, 6}, 4, 6},
        {"the second cell names vertex 9 of 8", small, 14, 2, {7, 6}, 8, 7},
        {"ten vertices", small, 14, 2, {7, 6}, 10, 14},
        {"undrawn indices are not read", small, 7, 2, {7, 6}, 4, 7},
        {"triangles: the third names vertex 4 of 4", large, 9, 4, {3, 3}, 4, 6},
        {"no vertices", large, 9, 4, {3, 3}, 0, 0},
        {"no indices", large, 0, 4, {3, 3}, 4, 0},
    };
    // The result is an index count that ends where a bad group begins. With 8 vertices, the 9 in
    // the second cell cuts 14 to 7; with 10 vertices all 14 stay. A last group without its undrawn
    // index still counts, so 6 indices give 6.
    for (const auto& c : cases)
        EXPECT_EQ(XWorldDrawableIndices(c.indices, c.count, c.bytes, c.pattern, c.vertices), c.drawable) << c.what;
}
