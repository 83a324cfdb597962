// The damage set: occluder trapezoids and their rounding as numbers, the 56-byte blocks of each
// kind, the ring that refuses (and counts) what a frame cannot hold, and the queue drawn by the
// handler in the occluder pass and the damage pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "../WorldSetTestKit.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/world/damage/XDamageBlocks.h"
#include "XRender/world/damage/XDamageGeometry.h"
#include "XRender/world/damage/XDamageSetDraw.h"
#include "XS/gamegeometry/XDamageGeomSet.h"

using WorldSetTest::Resize;

namespace
{
// Reads a field by copying its bytes, so the block needs no particular alignment and is never
// accessed through a pointer of the wrong type. The offset is in bytes and is not checked against
// the block's size.
template <class T> T At(const uint8_t* block, uint32_t offset)
{
    T value;
    std::memcpy(&value, block + offset, sizeof(value));
    return value;
}
} // namespace

TEST(DamageGeometry, RoundsByAddingJustOverAHalfThenTruncating)
{
    const struct
    {
        // The first two inputs bracket the added amount: 10.49999 has to reach 11 and 10.4999 must
        // not, so it lies between about 0.50001 and 0.5001. Truncation then goes towards zero:
        // -3.7 becomes about -3.2 and ends at -3, where rounding to nearest would give -4.
        float in, out;
    } cases[] = {{10.4999f, 10}, {10.49999f, 11}, {-3.7f, -3}, {0.0f, 0}, {-0.6f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(XDamageRound(c.in), c.out) << c.in;
}

TEST(DamageGeometry, AnOccluderIsATrapezoidAQuarterAsWideAtItsFarEdge)
{
    XDamageFrame occluder;
    occluder.x = 100;
    occluder.y = 50;
    occluder.z = 0.25f;
    // The fraction is dropped before the corners are worked out: 10.9 counts as 10, giving x = 100
    // - 10 and 100 + 10 at the near edge. Width and height therefore reach that far to each side
    // of the centre. The far edge uses 10 / 4 cut down to 2, hence 98 and 102.
    occluder.width = 10.9f;
    occluder.height = 2;
    XDamagePoint corners[6];
    XDamageOccluderCorners(occluder, corners);
    // Two triangles in drawing order, points 0 to 2 and 3 to 5. They share the diagonal from (110,
    // 48) to (98, 52), so those two corners appear twice.
    const float expected[6][2] = {{110, 48}, {90, 48}, {98, 52}, {102, 52}, {110, 48}, {98, 52}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(corners[i].x, expected[i][0]) << i;
        EXPECT_EQ(corners[i].y, expected[i][1]) << i;
        EXPECT_EQ(corners[i].z, 0.25f);
    }
    // Width 3: Q = 0, the far edge is a point.
    occluder.width = 3;
    // 3 / 4 truncates to 0, so both far corners fall on x = 100 and the second triangle has no
    // area.
    XDamageOccluderCorners(occluder, corners);
    EXPECT_EQ(corners[2].x, corners[3].x);
    EXPECT_EQ(corners[2].y, corners[3].y);
}

TEST(DamageGeometry, TheShapeTriangleIsScaledTurnedAndPlaced)
{
    XDamageFrame header;
    header.x = 20;
    header.y = 10;
    header.width = 8;
    header.height = 4;
    header.angle = 1.5707964f; // a quarter turn
    // Unlike an occluder's, these extents are full ones: 0.5 x 8 and -0.5 x 4 give (4, -2). The
    // last point is the origin, which scaling and turning leave alone, so it lands exactly on the
    // header's position (20, 10).
    const XDamagePoint templ[3] = {{0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 0, 0}};
    XDamagePoint triangle[3];
    XDamageShapeTriangle(header, templ, triangle);
    // (4, -2) turned a quarter is (2, 4).
    EXPECT_EQ(triangle[0].x, 22);
    EXPECT_EQ(triangle[0].y, 14);
    EXPECT_EQ(triangle[2].x, 20);
    EXPECT_EQ(triangle[2].y, 10);
}

TEST(DamageBlocks, ExplosionAndGirderFields)
{
    uint8_t block[XDamageBlockLayout::kBytes];
    // A recognisable filler, so that a field the writers leave alone can be told from one they set
    // to zero.
    std::memset(block, 0xAB, sizeof(block));
    XDamageExplosion explosion;
    explosion.radius = 40;
    explosion.angleDegrees = 45.7f;
    explosion.cutOut = 0.5f;
    const float world[2] = {8192, 4096};
    XDamageWriteMode(block, kDamageModeExplosion);
    XDamageWriteExplosion(block, explosion, world);
    EXPECT_EQ(At<int32_t>(block, XDamageBlockLayout::kMode), 1);
    // Angles are stored as whole degrees, cut towards zero: 45.7 becomes 45, and -12.9 further
    // down becomes -12, not -13.
    EXPECT_EQ(At<int32_t>(block, XDamageBlockLayout::kAngle), 45);
    EXPECT_EQ(At<float>(block, XDamageBlockLayout::kRadius), 40.0f);
    // The explosion's position is left at its default, and the centroid comes out at half the
    // world size, 8192 / 2 and 4096 / 2.
    EXPECT_EQ(At<float>(block, XDamageBlockLayout::kScreenCentroid), 4096.0f);
    EXPECT_EQ(At<float>(block, XDamageBlockLayout::kScreenCentroid + 4), 2048.0f);
    // Fields the kind does not set keep what the ring held.
    EXPECT_EQ(At<uint32_t>(block, XDamageBlockLayout::kDimensions), 0xABABABABu);

    XDamageGirderStamp girder;
    girder.width = 30;
    girder.height = 6;
    girder.x = 1;
    girder.y = 2;
    girder.angleDegrees = -12.9f;
    // The same block is reused without clearing, as happens with ring memory, so the mode has to
    // be written again along with the new kind's fields.
    XDamageWriteMode(block, kDamageModeGirder);
    XDamageWriteGirder(block, girder);
    EXPECT_EQ(At<int32_t>(block, XDamageBlockLayout::kMode), 5);
    EXPECT_EQ(At<int32_t>(block, XDamageBlockLayout::kAngle), -12);
    EXPECT_EQ(At<float>(block, XDamageBlockLayout::kDimensions), 30.0f);
    EXPECT_EQ(At<float>(block, XDamageBlockLayout::kDimensions + 4), 6.0f);
}

namespace
{
constexpr uint32_t kRingBytes = 4194304;
// The division drops a remainder: 74,898 blocks fill 4,194,288 bytes, and the last 16 are too
// short for another block.
constexpr uint32_t kRingBlocks = kRingBytes / 56; // 74,898

// Gives each test a fresh damage set with its own full-size ring on the recording device, so ring
// offsets and drop counts start anew.
class DamageSetTest : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the ring is created through its device.
        RecordingDeviceTest::SetUp();
        set = DrawTest::Make<XDamageGeomSet>();
        ASSERT_NE(set.Get(), nullptr);
        set->m_uniformRing = device->CreateBuffer(nullptr, kRingBytes, 0);
        set->m_worldSize[0] = 8192;
        set->m_worldSize[1] = 4096;
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the set, which refers to a buffer made by the device, is let go
        // before the base fixture is taken down.
        set.Reset();
        RecordingDeviceTest::TearDown();
    }

    // Queues n explosions.
    void Explosions(uint32_t n)
    {
        // A queue entry holds only a kind and an index into that kind's own record array, so both
        // arrays are filled in step.
        XDamageExplosion* records = Resize<XDamageExplosion>(set->m_submissionQueueBLAST, n);
        XDamageSubmission* queue = Resize<XDamageSubmission>(set->m_submissionQueue, n);
        for (uint32_t i = 0; i < n; ++i)
        {
            records[i].radius = 10;
            queue[i] = {XDamageSubmission::kExplosion, i};
        }
        // Both counts matter: one says how many entries to walk, the other how many explosion
        // records are in use. An entry whose index is not below the second count is dropped.
        set->m_submissionQueueCount = set->m_submissionQueueCountBLAST = n;
    }

    HuxPtr<XDamageGeomSet> set;
};
} // namespace

TEST_F(DamageSetTest, TheRingRefusesTheBlockPastItsEndAndCountsIt)
{
    uint32_t offset = 0;
    for (uint32_t i = 0; i < kRingBlocks; ++i)
        ASSERT_NE(XDamageTakeBlock(set.Get(), &offset), nullptr) << i;
    EXPECT_EQ(offset, (kRingBlocks - 1) * 56);
    EXPECT_EQ(set->m_droppedSubmissions, 0u);
    // A refused request returns null and raises the drop count, but leaves the ring offset where
    // it was, at 4,194,288.
    EXPECT_EQ(XDamageTakeBlock(set.Get(), &offset), nullptr);
    EXPECT_EQ(set->m_droppedSubmissions, 1u);
    EXPECT_EQ(set->m_uniformRingOffset, kRingBlocks * 56);
}

TEST_F(DamageSetTest, AFrameOf75000ExplosionsDrawsWhatTheRingHoldsAndCountsTheRest)
{
    Explosions(75000);
    DrawTest::OffscreenPass pass(false);
    WorldSetTest::Record record("WSDamage", "WSDamage", WorldSetTest::ScreenMatrix64());
    XWorldDrawContext context = record.Context(pass.GetEncoder());
    ASSERT_EQ(XMetalDrawDamageSet(context, set.Get()), S_OK);
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), kRingBlocks);
    // 75,000 - 74,898 = 102 explosions dropped. Running out of ring is no error for the caller:
    // the draw still returns S_OK.
    EXPECT_EQ(set->m_droppedSubmissions, 75000 - kRingBlocks);
    // The queue is consumed: a second draw in the frame draws nothing.
    EXPECT_EQ(set->m_submissionQueueCount, 0u);
    EXPECT_EQ(set->m_submissionQueueCountBLAST, 0u);
    EXPECT_EQ(set->m_uniformRingOffset, 0u);
    ASSERT_EQ(XMetalDrawDamageSet(context, set.Get()), S_OK);
    // The encoder's count is cumulative, so an unchanged number means the second call added no
    // draws.
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), kRingBlocks);
    pass.Finish();
}

TEST_F(DamageSetTest, APreparedRecordDrawsNothingAndEntriesWithoutARecordAreDropped)
{
    Explosions(2);
    set->m_submissionQueueCountBLAST = 1; // the second names a record not in use
    XDamageShape* shapes = Resize<XDamageShape>(set->m_submissionQueueOMG, 1);
    shapes[0].occluderCount = 100;
    for (XDamageFrame& o : shapes[0].occluders)
        o.width = o.height = 4;
    set->m_submissionQueueCountOMG = 1;
    XDamageSubmission* queue = Resize<XDamageSubmission>(set->m_submissionQueue, 3);
    queue[0] = {XDamageSubmission::kExplosion, 0};
    // Index 1 is not below the explosion count of 1, so this entry is dropped even though the
    // array behind it has two elements.
    queue[1] = {XDamageSubmission::kExplosion, 1};
    queue[2] = {XDamageSubmission::kDamageShape, 0};
    set->m_submissionQueueCount = 3;
    DrawTest::OffscreenPass pass(false);
    WorldSetTest::Record record("WSDamage", "WSDamage", WorldSetTest::ScreenMatrix64());
    // Preparing the record gives it the template buffer and draws nothing.
    EXPECT_EQ(XMetalDrawDamageSet(record.Context(pass.GetEncoder(), true), set.Get()), S_OK);
    EXPECT_NE(record.vertexBuffer, nullptr);
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 0u);
    // Preparing must leave the queue whole, or the real draw that follows would find nothing to
    // do.
    EXPECT_EQ(set->m_submissionQueueCount, 3u);
    ASSERT_EQ(XMetalDrawDamageSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
    // The explosion and the shape's triangle.
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 2u);
    // The stale entry lands in the same counter as blocks refused by a full ring.
    EXPECT_EQ(set->m_droppedSubmissions, 1u);
    pass.Finish();
}

TEST_F(DamageSetTest, NoRecordIsRefused)
{
    Explosions(1);
    // A context without a record fails before the queue is touched, so the entry is still there
    // for a later valid draw.
    EXPECT_EQ(XMetalDrawDamageSet(XWorldDrawContext{}, set.Get()), E_FAIL);
    EXPECT_EQ(set->m_submissionQueueCount, 1u);
}

TEST_F(DamageSetTest, TheOccluderPassDrawsOnlyOccludersAtMost64AndKeepsTheQueue)
{
    WorldSetTest::ShippedScript script;
    const ScenePass* occluderPass = script.OccluderPass();
    ASSERT_NE(occluderPass, nullptr);

    Explosions(1);
    XDamageShape* shapes = Resize<XDamageShape>(set->m_submissionQueueOMG, 2);
    shapes[0].occluderCount = 100; // more than the 64 slots a shape has
    shapes[1].occluderCount = 0;
    set->m_submissionQueueCountOMG = 2;
    XDamageSubmission* queue = Resize<XDamageSubmission>(set->m_submissionQueue, 3);
    queue[0] = {XDamageSubmission::kExplosion, 0};
    queue[1] = {XDamageSubmission::kDamageShape, 0};
    queue[2] = {XDamageSubmission::kDamageShape, 1};
    set->m_submissionQueueCount = 3;

    WorldSetTest::FormatPass occluders(2); // R8Unorm
    WorldSetTest::Record record("WSDamage", "WSDamage", WorldSetTest::ScreenMatrix64());
    XWorldDrawContext context = record.Context(occluders.GetEncoder());
    context.passCode = int32_t(*occluderPass->GetCode());
    ASSERT_EQ(XMetalDrawDamageSet(context, set.Get()), S_OK);
    // Each shape takes a block and issues one draw; the one without occluders draws no vertices,
    // which the encoder does not record. The explosion waits for the damage pass.
    EXPECT_EQ(WorldSetTest::DrawCount(occluders.GetEncoder()), 1u);
    EXPECT_EQ(set->m_submissionQueueCount, 3u);
    // Only the two shapes took blocks, the empty one included. The offset is not rewound here, as
    // it is once the damage pass has consumed the queue.
    EXPECT_EQ(set->m_uniformRingOffset, 2 * 56u);
    EXPECT_EQ(occluders.Finish(), 0u);

    DrawTest::OffscreenPass pass(false);
    context.encoder = pass.GetEncoder();
    context.passCode = 0;
    ASSERT_EQ(XMetalDrawDamageSet(context, set.Get()), S_OK);
    // Now all three entries draw: the explosion and one triangle for each shape, whether or not it
    // has occluders.
    EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 3u);
    EXPECT_EQ(set->m_submissionQueueCount, 0u);
    EXPECT_EQ(pass.Finish(), 0u);
    const std::string log = hostDevice->GetRecordingLog();
    // 64 occluders x 6 vertices = 384. Without the limit, a count of 100 would ask for 600 and
    // read past the shape's slots.
    EXPECT_NE(log.find("drawPrimitives type=3 start=0 count=384 "), std::string::npos);
    EXPECT_EQ(log.find("count=600"), std::string::npos);
}

TEST_F(DamageSetTest, EachShapeAndFrameDrawsFromVerticesOfItsOwn)
{
    // One record serves both frames, so the second continues with the vertex regions after those
    // the first used.
    WorldSetTest::Record record("WSDamage", "WSDamage", WorldSetTest::ScreenMatrix64());
    // 65 shapes in the first frame: the 65th has no region left and is dropped; one in the next.
    for (uint32_t shapes : {65u, 1u})
    {
        XDamageShape* records = Resize<XDamageShape>(set->m_submissionQueueOMG, shapes);
        XDamageSubmission* queue = Resize<XDamageSubmission>(set->m_submissionQueue, shapes);
        for (uint32_t i = 0; i < shapes; ++i)
        {
            records[i].header.width = records[i].header.height = 8;
            queue[i] = {XDamageSubmission::kDamageShape, i};
        }
        set->m_submissionQueueCount = set->m_submissionQueueCountOMG = shapes;
        DrawTest::OffscreenPass pass(false);
        ASSERT_EQ(XMetalDrawDamageSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
        // The limit on regions applies to each frame: 65 shapes give 64 draws, and the single
        // shape of the next frame gives 1.
        EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), std::min(shapes, kDamageShapeRegions));
        EXPECT_EQ(pass.Finish(), 0u);
    }
    // The count is not reset between frames, so 1 also shows that the second frame dropped
    // nothing. The ring is not the cause: 65 blocks take only 3,640 bytes of it.
    EXPECT_EQ(set->m_droppedSubmissions, 1u);
    const std::string log = hostDevice->GetRecordingLog();
    // 108 bytes a shape: the first frame's last shape, and the next frame's first past its 64.
    EXPECT_NE(log.find("offset=6804 index=0"), std::string::npos);
    // 63 x 108 = 6804 and 64 x 108 = 6912. Had the second frame started again at offset 0, it
    // would have overwritten vertices belonging to the first frame's draws.
    EXPECT_NE(log.find("offset=6912 index=0"), std::string::npos);
}
