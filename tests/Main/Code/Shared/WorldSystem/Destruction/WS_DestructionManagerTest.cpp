// The world system's destruction manager over the bundle's scene script: explosions and beam
// cuts taken into the queue or refused, what one world update hands to the damage set and marks
// for the collision map, a frame that cannot hold everything, and the buildings explosions hit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSNew.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/textures/XTextureMap.h"
#include "Main/Code/Shared/WorldSystem/Destruction/DestructionTestKit.h"

using namespace NodeTest;
using namespace DestructionTest;

// Three results are told apart for each call: the returned record, the growth of the queue and the
// growth of the world's message count. Indestructible land is the case that splits them, since the
// explosion is still announced there but leaves no record, unless a non-zero force overrides the
// flag.
TEST_F(Destruction, ExplosionsAreTakenRefusedOrOnlyAnnounced)
{
    Start();
    struct Case
    {
        const char* what;
        float x, y;
        int32_t force;
        bool indestructible;
        bool recorded;
        bool message;
    };
    // At x -4100 the centre lies 4 units past the map's left edge at -4096, so a blast of size 20
    // still reaches in to -4080. At -5000 the same blast ends at -4980 and touches nothing, so not
    // even a message is sent.
    const Case cases[] = {
        {"in the world", 0, 0, 0, false, true, true},
        {"centre outside, reaching in", -4100, 0, 0, false, true, true},
        {"wholly outside", -5000, 0, 0, false, false, false},
        {"indestructible land", 0, 0, 0, true, false, true},
        {"indestructible but forced", 0, 0, 1, true, true, true},
    };
    for (const Case& c : cases)
    {
        manager().SetLandIndestructible(c.indestructible);
        // Both counts are read just before the call, so each case is judged by its own growth and
        // the cases before it can stay queued.
        const uint32_t queued = manager().GetQueueCount();
        const uint32_t messages = Messages();
        const WS_ExplosionRecord* record = Explode(c.x, c.y, 10.0f, c.force);
        EXPECT_EQ(record != nullptr, c.recorded) << c.what;
        EXPECT_EQ(manager().GetQueueCount(), queued + (c.recorded ? 1u : 0u)) << c.what;
        EXPECT_EQ(Messages(), messages + (c.message ? 1u : 0u)) << c.what;
        // The old count is the index of the message just added. The second half of the condition
        // keeps that index in range if the expectation above has failed.
        if (c.message && Messages() > messages)
        {
            EXPECT_EQ(WS_System::GetInstance()->GetRunTimeSceneGraph()->GetQueuedMessage(messages).radius, 20.0f)
                << c.what << ": the radius field holds the size";
        }
        if (record != nullptr)
        {
            // The record holds twice the radius passed in, 10 giving 20. With strength 0 the
            // cut-out stays at its full 1.
            EXPECT_EQ(record->gpu.radius, 20.0f) << c.what;
            EXPECT_EQ(record->gpu.cutOut, 1.0f) << c.what;
        }
    }
    // The last case leaves the flag set. The unforced explosions below would then return null, and
    // their records are read without a check.
    manager().SetLandIndestructible(false);
    // The rim angle: (x + y) x 10 as an unsigned whole number, modulo 360; negative gives 0.
    EXPECT_EQ(Explode(20.5f, 20.5f, 4.0f)->gpu.angleDegrees, 50.0f);
    // The sum above is 41, so 410 modulo 360 leaves 50. Here it is -20, so the product is -200 and
    // the angle falls to 0 instead of wrapping round.
    EXPECT_EQ(Explode(-20.5f, 0.5f, 4.0f)->gpu.angleDegrees, 0.0f);
    // Strength takes away half its own value from the cut-out: 0.6 leaves 0.7.
    EXPECT_EQ(Explode(0.5f, 0.5f, 4.0f, 0, 0.6f)->gpu.cutOut, 1.0f - 0.5f * 0.6f);
}

// Explosions and damage shapes share this condition. A refusal must leave the queue empty, so
// nothing taken too early can turn up once the rims are loaded.
TEST_F(Destruction, NothingIsTakenBeforeTheFourRimsExist)
{
    EXPECT_EQ(Explode(0, 0, 10), nullptr) << "not started";
    Start(false);
    EXPECT_FALSE(manager().HasRimTextures());
    EXPECT_EQ(Explode(0, 0, 10), nullptr);
    WS_DamageShape shape;
    shape.header = {0, 0, 0, 10, 10, 0};
    EXPECT_EQ(manager().AddDamageShape(shape, 1.0f), nullptr);
    EXPECT_EQ(manager().GetQueueCount(), 0u);
    // Loading can be tried again after it found no textures. Nothing else is restarted before the
    // next explosion is taken.
    s_themeLoaded = true;
    manager().LoadThemeTextures();
    EXPECT_NE(Explode(0, 0, 10), nullptr);
}

TEST_F(Destruction, TwoExplosionsInAFrameAreDrawnInOrderAndReadBackAsOneRegion)
{
    Start();
    ASSERT_NE(Explode(-100, 0, 5), nullptr);
    ASSERT_NE(Explode(100, 50, 5), nullptr);
    // The set is left undrawn, because drawing sets its counts to zero and the checks below read
    // them.
    Frame(false);
    const XDamageGeomSet* set = manager().GetGeometrySet();
    ASSERT_EQ(set->m_submissionQueueCount, 2u);
    EXPECT_EQ(set->m_submissionQueueCountBLAST, 2u);
    // The second submission carries index 1, the place of the second explosion in the blast queue,
    // so the order of the calls is kept.
    EXPECT_EQ(set->m_submissionQueue.GetData()[1].index, 1u);
    EXPECT_EQ(set->m_submissionQueueBLAST.GetData()[0].x, -100.0f);
    EXPECT_EQ(set->m_submissionQueueBLAST.GetData()[1].x, 100.0f);
    EXPECT_TRUE(collision().IsDirty());
    // x -110..110, y -10..60 in pixels: left 3986, top 2108, 220 x 70.
    const WS_CollisionDirtyRect& region = collision().GetDirtyRect();
    // A column is one byte of eight pixels. 3986 / 8 is 498.25, so the region starts in column
    // 498. Its right edge, 3986 + 220 = 4206, falls in column 525, which makes 28 columns. The end
    // row is y 60 plus the origin's 2048, and 70 rows back from it is y -10.
    EXPECT_EQ(region.column, 498);
    EXPECT_EQ(region.endRow, 2108);
    EXPECT_EQ(region.width, 28);
    EXPECT_EQ(region.rows, 70);
    EXPECT_FALSE(manager().IsQueuePending());
    // The next update reads it back first and switches the pass group off.
    Drawn();
    // The count is taken here because the start-up has already read the whole map back. One more
    // read must cover both explosions.
    const int before = reads->reads;
    Frame();
    EXPECT_EQ(reads->reads, before + 1);
    EXPECT_FALSE(collision().IsDirty());
    EXPECT_FALSE(collision().IsPassGroupOn());
}

TEST_F(Destruction, AnExplosionInOpenSkyIsDrawnButNotReadBack)
{
    Start();
    // A null mask replaces the all-land tiles from the start-up with none. The explosion is still
    // drawn, but it has no land to change.
    manager().BuildTileMapFromMask(nullptr);
    ASSERT_NE(Explode(0, 0, 10), nullptr);
    Frame(false);
    EXPECT_EQ(manager().GetGeometrySet()->m_submissionQueueCountBLAST, 1u);
    EXPECT_FALSE(collision().IsDirty());
    // The rectangle was reset: the next explosion's region is its own alone.
    std::vector<uint8_t> land(size_t(WS_CollisionManager::kPlaneBytes), 0xFF);
    manager().BuildTileMapFromMask(land.data());
    Drawn();
    ASSERT_NE(Explode(1000, 0, 10), nullptr);
    Frame(false);
    // The size is 20, so the region starts at x 980, in column 634. Had the first explosion's
    // rectangle been kept, it would start at x -20, in column 509.
    EXPECT_EQ(collision().GetDirtyRect().column, (4096 + 980) / 8);
}

// One update can submit as many explosions as the uniform ring has blocks. The queue takes more
// than that, and the rest wait in it for the next update.
TEST_F(Destruction, AFullFrameGoesOnAtTheNextUpdate)
{
    Start();
    const uint32_t blocks = WS_DestructionManager::kUniformRingBytes / WS_DestructionManager::kBlockBytes;
    ASSERT_EQ(blocks, 74898u);
    for (uint32_t i = 0; i < blocks + 2; ++i)
        ASSERT_NE(Explode(float(i % 4000), 0, 1), nullptr) << i;
    Frame(false);
    const XDamageGeomSet* set = manager().GetGeometrySet();
    EXPECT_EQ(set->m_submissionQueueCount, blocks);
    EXPECT_EQ(set->m_submissionQueueCountBLAST, blocks);
    EXPECT_TRUE(manager().IsQueuePending());
    // Emptying the set stands for the renderer's draw. Without it the two explosions carried over
    // would be counted on top of the full frame.
    Drawn();
    Frame(false);
    EXPECT_EQ(set->m_submissionQueueCount, 2u);
    EXPECT_FALSE(manager().IsQueuePending());
    // The overflow has to be held back in the manager's queue. Handing it to a full set would show
    // up in this count.
    EXPECT_EQ(set->m_droppedSubmissions, 0u);
}

// What a full frame leaves for the next update is still read back once it is drawn: the region
// of a shape carried over is marked again in the update that draws it.
TEST_F(Destruction, WhatAFullFrameCarriesOverIsReadBackWhenDrawn)
{
    Start();
    WS_DamageShape shape;
    shape.header = {0.0f, 0.0f, 0.0f, 8.0f, 4.0f, 0.0f};
    for (uint32_t i = 0; i < WS_DestructionManager::kShapes; ++i)
        ASSERT_NE(manager().AddDamageShape(shape, 1.0f), nullptr) << i;
    // The extra shape lies far from the others, which sit at x 0 in column 512. A region left over
    // from them could not reach its column, 887.
    shape.header.x = 3000.0f;
    ASSERT_NE(manager().AddDamageShape(shape, 1.0f), nullptr);
    Frame(false);
    EXPECT_EQ(manager().GetGeometrySet()->m_submissionQueueCountOMG, WS_DestructionManager::kShapes);
    ASSERT_TRUE(manager().IsQueuePending());
    Drawn();
    Frame(false);
    EXPECT_EQ(manager().GetGeometrySet()->m_submissionQueueCountOMG, 1u) << "the carried shape drawn";
    EXPECT_TRUE(collision().IsDirty()) << "and its region marked for the read-back";
    const WS_CollisionDirtyRect& region = collision().GetDirtyRect();
    const int32_t column = (3000 + 4096) / 8;
    // The carried shape's column has to lie inside the region. The exact edges are left open.
    EXPECT_LE(region.column, column);
    EXPECT_GT(region.column + region.width, column);
}

// Positions and sizes lose their fraction towards zero, so -4.2 becomes -4 and not -5, while
// angles keep theirs. The second argument scales the header's height alone: the first occluder's
// 5.5 becomes 5, not 11.
TEST_F(Destruction, DamageShapesAreCutToWholeUnitsAndAPeersCountIsChecked)
{
    Start();
    WS_DamageShape shape;
    shape.header = {10.6f, -4.2f, 0.9f, 7.9f, 10.0f, 0.25f};
    shape.occluderCount = 2;
    shape.occluders[0] = {3.7f, -2.5f, 0.0f, 4.4f, 5.5f, 1.5f};
    shape.occluders[1] = {1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    shape.occluders[2] = {9.9f, 9.9f, 0.0f, 9.9f, 9.9f, 0.0f}; // past the count: copied as it is
    const WS_DamageShape* taken = manager().AddDamageShape(shape, 2.0f);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->header.x, 10.0f);
    EXPECT_EQ(taken->header.y, -4.0f);
    EXPECT_EQ(taken->header.z, 0.0f);
    EXPECT_EQ(taken->header.width, 7.0f);
    EXPECT_EQ(taken->header.height, 20.0f) << "10 doubled";
    EXPECT_EQ(taken->header.angle, 0.25f);
    EXPECT_EQ(taken->occluders[0].x, 3.0f);
    EXPECT_EQ(taken->occluders[0].y, -2.0f);
    EXPECT_EQ(taken->occluders[0].height, 5.0f);
    EXPECT_EQ(taken->occluders[0].angle, 1.5f);
    EXPECT_EQ(taken->occluders[2].x, 9.9f);

    // The sequence is read after the one accepted shape, so any refused shape that still used up a
    // number would show.
    const uint32_t sequence = uint32_t(manager().GetSequence());
    struct Refused
    {
        const char* what;
        uint32_t count;
        float value;
    };
    // Read as a signed number, 0xFFFFFFFF would be -1 and pass a check against an upper limit
    // alone. The NaN and infinity cases have counts that are accepted, and their bad value sits in
    // the first occluder, inside the count, so it is the value that gets them refused.
    for (const Refused& r : {Refused{"a count of 65", 65, 1.0f}, Refused{"a count far too large", 0xFFFFFFFFu, 1.0f},
                             Refused{"NaN in a sub-rectangle", 2, std::numeric_limits<float>::quiet_NaN()},
                             Refused{"infinity in a sub-rectangle", 1, std::numeric_limits<float>::infinity()}})
    {
        WS_DamageShape bad = shape;
        bad.occluderCount = r.count;
        bad.occluders[0].width = r.value;
        EXPECT_EQ(manager().AddDamageShape(bad, 2.0f), nullptr) << r.what;
    }
    EXPECT_EQ(uint32_t(manager().GetSequence()), sequence) << "nothing taken";
    manager().SetLandIndestructible(true);
    // A damage shape has no force argument, so unlike an explosion it cannot override the flag.
    EXPECT_EQ(manager().AddDamageShape(shape, 2.0f), nullptr) << "never forced";
    manager().SetLandIndestructible(false);
    Frame(false);
    EXPECT_EQ(manager().GetGeometrySet()->m_submissionQueueCountOMG, 1u);
    // The height reaches the set as 20: it was scaled when the shape was taken and is not scaled
    // again on submission.
    EXPECT_EQ(manager().GetGeometrySet()->m_submissionQueueOMG.GetData()[0].header.height, 20.0f);
}

TEST_F(Destruction, BuildingPointsCountAsDestroyedNearTheExplosionsThatHitThem)
{
    Start();
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    const float bounds[4] = {-50.0f, 50.0f, 100.0f, 100.0f};
    manager().RegisterBuilding(0, 3, bounds, identity);
    manager().RegisterBuilding(7, 4, bounds, identity); // no such slot
    manager().SetBuildingCount(9);
    // A count above the number of slots is cut to 7, which makes 6 the last slot and 7 the first
    // one refused.
    EXPECT_EQ(manager().GetBuildingCount(), 7u);
    manager().SetBuildingCount(1);
    ASSERT_NE(Explode(0.0f, 0.0f, 10.0f, 0, 1.0f), nullptr); // size 20, falloff 0.5
    // The hit list is filled by the update, not by the call that adds the explosion, so a frame
    // has to pass before the queries.
    Frame();
    ASSERT_EQ(manager().GetBuildingHits().size(), 1u);
    EXPECT_EQ(manager().GetBuildingHits()[0].building, 3);
    struct Case
    {
        const char* what;
        float x;
        int32_t building;
        bool destroyed;
    };
    // The distance is measured against the size of 20: 10 is half of it and leaves f at 0.5, 14 is
    // 0.7 of it and leaves 0.3, below the limit of 0.4. The last case repeats the destroyed point
    // for another building, because a hit counts for the building it was recorded against.
    const Case cases[] = {
        {"building 0 always", 500.0f, 0, true},
        {"0.5 size from the centre: f 0.5 above 0.4", 10.0f, 3, true},
        {"0.7 size, falloff 0.5: f 0.3", 14.0f, 3, false},
        {"beyond the size", 25.0f, 3, false},
        {"another building", 10.0f, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager().IsBuildingPointDestroyed(c.x, 0.0f, c.building), c.destroyed) << c.what;
    float rect[4] = {};
    manager().GetBuildingRect(3, rect);
    EXPECT_EQ(rect[2], 100.0f);
    // The array still holds building 3's rectangle, so the zeros show that an unknown building
    // overwrites it. Building 4 is unknown because its slot was refused.
    manager().GetBuildingRect(4, rect);
    EXPECT_EQ(rect[0] + rect[1] + rect[2] + rect[3], 0.0f);
}

TEST_F(Destruction, AClearEmptiesEverythingAndRunsTheStartUpAgain)
{
    Start();
    ASSERT_NE(Explode(0, 0, 10), nullptr);
    manager().Clear();
    EXPECT_EQ(manager().GetQueueCount(), 0u);
    // A countdown of 3 means the start-up has yet to run. The geometry set itself outlives the
    // clear and is only emptied.
    EXPECT_EQ(manager().GetCountdown(), 3);
    EXPECT_TRUE(manager().GetBuildingHits().empty());
    EXPECT_EQ(manager().GetGeometrySet()->m_submissionQueueCount, 0u);
    // The start-up marks the whole map for the collision pass.
    ASSERT_TRUE(manager().Update());
    EXPECT_TRUE(collision().IsDirty());
    // The width is in bytes: 1024 of them are the map's 8192 pixels.
    EXPECT_EQ(collision().GetDirtyRect().width, 1024);
    EXPECT_EQ(collision().GetDirtyRect().rows, 4096);
}

// The tile map needs neither the fixture nor a started manager. Tiles are 64 pixels a side, and
// the low bit of a mask byte is its leftmost pixel.
TEST(DestructionTiles, AMaskMarksTheTilesThatHoldLand)
{
    WS_DestructionManager manager;
    std::vector<uint8_t> mask(size_t(WS_CollisionManager::kPlaneBytes), 0);
    mask[size_t(100) * 1024 + 70] = 0x10; // pixel 564 of row 100: tile (8, 1)
    // Bit 7 of the last byte is pixel 8191 of row 4095, the map's far corner. It falls in tile
    // (127, 63), the last one both ways.
    mask[size_t(4095) * 1024 + 1023] = 0x80;
    EXPECT_TRUE(manager.BuildTileMapFromMask(mask.data()));
    EXPECT_TRUE(manager.IsTileLand(8, 1));
    EXPECT_TRUE(manager.IsTileLand(127, 63));
    EXPECT_FALSE(manager.IsTileLand(9, 1));
    EXPECT_FALSE(manager.IsTileLand(8, 0));
    // Without a mask the call returns false and also clears what the earlier mask had marked.
    EXPECT_FALSE(manager.BuildTileMapFromMask(nullptr));
    EXPECT_FALSE(manager.IsTileLand(8, 1));
}

// The world system outlives a game, its scene script does not: a game stopped and another
// started gives the render manager a script of its own while this manager keeps running. The
// new script's damage pass gets the manager's camera, and the start-up countdown and each frame
// with requests switch that pass, never the first script's, which went with its game.
TEST_F(Destruction, AScriptMadeAgainUnderTheManagerHasItsOwnDamagePassDriven)
{
    // The fixture's Start is not used here, because it runs the countdown out and the script has
    // to change while it is still running.
    ASSERT_TRUE(manager().Update());
    manager().CreateDamageGeometry(nullptr);
    manager().LoadThemeTextures();
    ScenePass* first = script->FindPass(WS_DestructionManager::kDamagePassName);
    ASSERT_NE(first, nullptr);
    // The first pass goes away with its script, so its camera is noted now. Later the pointer is
    // only compared, and the first pass is not used again.
    XCamera* camera = first->GetCamera();
    ASSERT_NE(camera, nullptr);

    script = BundleSceneScript(1024, 768);
    XMetalRenderManager::GetInstance()->SetSceneScript(script.Get()); // the first script is freed
    ScenePass* second = script->FindPass(WS_DestructionManager::kDamagePassName);
    ASSERT_NE(second, nullptr);
    // The new pass must begin with a different camera, or the check after the update would hold
    // without the manager doing anything.
    ASSERT_NE(second->GetCamera(), camera);
    ASSERT_GT(manager().GetCountdown(), 0) << "the start-up countdown runs on under the new script";
    ASSERT_TRUE(manager().Update());
    EXPECT_EQ(second->GetCamera(), camera);

    while (manager().GetCountdown() > 0)
        ASSERT_TRUE(manager().Update());
    std::vector<uint8_t> land(size_t(WS_CollisionManager::kPlaneBytes), 0xFF);
    manager().BuildTileMapFromMask(land.data());
    ASSERT_NE(Explode(0, 0, 10), nullptr);
    // The pass is switched off by hand, so finding it enabled after the update shows that the
    // explosion's frame switched it on, not the countdown before it.
    second->SetEnabled(0);
    manager().SetSimulationAdvanced(1);
    ASSERT_TRUE(manager().Update());
    EXPECT_TRUE(second->IsEnabled()) << "the frame's requests are drawn by the new script's pass";
}
