// The landscape objects' placement on the real turn round with the data set's rows and the
// shipped collision masks: the search each sort of object asks for, the settle onto the land
// below the place found, the drop of a stored object, the names the event system learns, and
// what happens when the pool or the search runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Objects/ObjectsTestKit.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/ES_EntityManager.h"

using namespace ObjectsTestKit;

namespace
{
constexpr uint32_t kCreaturesAndStaticGuns = 0x80004u;
// The bits of kCreaturesAndStaticGuns are already among these, so the union written in the mine
// rows below has this same value.
constexpr uint32_t kMineTriggerGroups = 0x4C003Cu;
// A landscape object above the lower floor, world coordinates (y up).
XVector2f Above(float x, float height)
{
    // Landscape rows grow downward, so a point 30 above the floor is row kLowerTop - 30, and the
    // world coordinate is its negative. A negative height gives a point inside the floor: -6 is
    // six rows below its top.
    return {x, -(float(kLowerTop) - height)};
}

PayloadSpawnDesc Stored(uint32_t kind, XVector2f world, int32_t scriptId = -1)
{
    PayloadSpawnDesc description(kind, world, -1);
    description.ScriptObjectId = scriptId;
    return description;
}

// Rests on the land: the row below no longer fits.
void ExpectResting(BasePayload* payload)
{
    // Payload positions have y growing downward, so one more is the row below. Both checks are
    // needed: a payload buried in the land would pass the first alone, and one hanging in the air
    // would pass the second alone.
    XVector2f below = payload->GetPosition();
    below.y += 1.0f;
    EXPECT_TRUE(payload->IsPositionBlocked(below));
    EXPECT_FALSE(payload->IsPositionBlocked(payload->GetPosition()));
}

// What the event system holds for a payload.
const void* Named(BasePayload* payload)
{
    // The parameter turns a MinePayload or BarrelPayload pointer into a BasePayload pointer before
    // the type is dropped. With several bases the two addresses could differ, so comparing a
    // derived pointer as const void directly might fail for the right object.
    return payload;
}

float WorldWidth()
{
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    return bounds.right - bounds.left;
}

// One row of the table: the first fields set up the round and its mask, count is the number of
// objects that share the level, and the fields from clearance on are what the request must hold.
// Width and height are not read when mask is null.
struct RequestCase
{
    const char* name;
    uint32_t kind;
    Tweaks tweaks;
    // The shipped mask of that name made this size (none: as shipped).
    const char* mask;
    int width, height;
    std::string vars;
    uint32_t count;
    float clearance;
    uint32_t avoidGroups;
    uint8_t avoidMagnets;
    const char* logName;
};

TEST(PayloadManPlacementTest, EachSortAsksForItsClearanceGroupsSpacingAndName)
{
    const std::string farAvoid = "LandscapeObjects = { StaticGuns = { AvoidRadius = 80.0; } }";
    // The expected clearances follow one pattern: a reach plus 25, or the avoid radius where that
    // is larger. The mine gives 40 + 25 = 65 and the sentry gun 300 + 25 = 325. A barrel's reach
    // is 0.6 of its larger side, so 10 by 14 gives 8.4 + 25 = 33.4 and 20 by 28 gives 16.8 + 25 =
    // 41.8. The 2 by 2 barrel reaches just 26.2, so 80 wins.
    const std::vector<RequestCase> cases = {
        {"a mine of trigger radius 40", kPayload_Mine, {{"Mine", {{"MineArmRadius", "40.0"}}}}, nullptr, 0, 0, "", 3,
         65.0f, kMineTriggerGroups | kCreaturesAndStaticGuns, 1, "Payload Mine"},
        {"the same mine past a larger avoid radius", kPayload_Mine, {{"Mine", {{"MineArmRadius", "40.0"}}}}, nullptr, 0,
         0, farAvoid, 3, 80.0f, kMineTriggerGroups | kCreaturesAndStaticGuns, 1, "Payload Mine"},
        {"a 10 by 14 barrel", kPayload_OilBarrel, {}, "OilBarrel", 10, 14, "", 1, 33.4f, 0xC0004u, 0,
         "Payload Barrel/Magnet"},
        {"the shipped 20 by 28 barrel", kPayload_OilBarrel, {}, nullptr, 0, 0, "", 7, 41.8f, 0xC0004u, 0,
         "Payload Barrel/Magnet"},
        {"a barrel too small to clear the avoid radius", kPayload_OilBarrel, {}, "OilBarrel", 2, 2, farAvoid, 1, 80.0f,
         0xC0004u, 0, "Payload Barrel/Magnet"},
        {"the shipped magnet", kPayload_Electromagnet, {}, nullptr, 0, 0, "", 2, 0.6f * 30.0f + 25.0f, 0xC0004u, 0,
         "Payload Barrel/Magnet"},
        {"a sentry gun of armed radius 300", kPayload_SentryGun, {{"SentryGun", {{"ArmedRadius", "300.0"}}}}, nullptr,
         0, 0, "", 4, 325.0f, kCreaturesAndStaticGuns, 0, "Payload Sentry"},
    };
    for (const RequestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ObjectRound r(c.tweaks, false, RealTurnKit::DefaultPlacements(), c.vars);
        if (c.mask != nullptr)
            CarryShippedMasks(r.round, c.vars, Resized(ShippedCollisionMasks(), c.mask, c.width, c.height));
        BasePayload* payload = r.payloads().GetPooledPayload(c.kind, 0);
        ASSERT_NE(payload, nullptr);
        const char* logName = nullptr;
        const PlacementRequest request = PayloadMan::DescribeLandscapePlacement(*payload, c.count, &logName);
        EXPECT_NEAR(request.AvoidRadius, c.clearance, 1e-4f);
        EXPECT_EQ(request.MinSpacingRadius, request.AvoidRadius);
        EXPECT_EQ(request.AvoidGroups, c.avoidGroups);
        EXPECT_EQ(request.AvoidElectromagnets, c.avoidMagnets);
        // Half of an even share of the world's width, with one share more than there are objects:
        // a count of 3 gives an eighth of the width, a count of 1 a quarter. The width is read
        // here, while this case's round is standing.
        EXPECT_FLOAT_EQ(request.SpacingRadius, WorldWidth() / float(c.count + 1) * 0.5f);
        EXPECT_EQ(request.TriesPerRadius, 100u);
        EXPECT_EQ(request.PlacedEntity, payload);
        EXPECT_EQ(request.SimulationIndex, -1);
        EXPECT_EQ(request.StaticGunClearance, 0);
        EXPECT_EQ(request.VehicleBuildingsOnly, 0);
        ASSERT_NE(logName, nullptr);
        EXPECT_STREQ(logName, c.logName);
    }
}

TEST(PayloadManPlacementTest, APlaceFoundIsSettledOntoTheLandAQuietObjectNamedToTheEventSystem)
{
    ObjectRound r;
    // The search hands these places out in order: the mine gets the one 30 above the floor and
    // must come down, the barrel the one 6 inside it and must go up.
    r.round.harness.landscape->placements = {Above(kLowerFloorX, 30.0f), Above(kLowerFloorX + 80.0f, -6.0f)};
    PayloadSpawnDesc mine = Stored(kPayload_Mine, {0.0f, 0.0f}, 17);
    // The first flag asks for a drop of a stored object and the second for a search. With a search
    // the position in the description does not matter, so it is left at zero.
    ASSERT_TRUE(r.payloads().PlaceLandscapeObject(mine, false, true, 2));
    MinePayload* placed = r.Pooled<MinePayload>(kPayload_Mine, 0);
    ASSERT_TRUE(IsAlive(placed));
    EXPECT_EQ(r.round.harness.landscape->lastRequest.PlacedEntity, placed);
    EXPECT_NEAR(placed->GetPosition().x, kLowerFloorX, 0.5f);
    ExpectResting(placed);
    EXPECT_FALSE(placed->IsActivityBusy()) << "it never holds the turn";
    EXPECT_EQ(placed->GetActivityInterest(), 2);
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Mine, 17)), Named(placed));

    // A place found inside the floor: up until it fits.
    ASSERT_TRUE(r.payloads().PlaceLandscapeObject(Stored(kPayload_OilBarrel, {0.0f, 0.0f}, 5), false, true, 1));
    BarrelPayload* barrel = r.Pooled<BarrelPayload>(kPayload_OilBarrel, 0);
    ASSERT_TRUE(IsAlive(barrel));
    ExpectResting(barrel);
    EXPECT_LT(barrel->GetPosition().y, float(kLowerTop)) << "above the floor's top";
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Barrel, 5)), Named(barrel));
    EXPECT_EQ(barrel->GetPhysicsBlock().previousPosition[1], barrel->GetPosition().y) << "the settled state is stored";
}

TEST(PayloadManPlacementTest, AStoredObjectStandsWhereStoredOrDropsOntoTheLandAndAnswersFalse)
{
    ObjectRound r;
    const XVector2f at = Above(kLowerFloorX, 40.0f);
    // False does not mean failure here: without a search the answer is false even though the
    // payload is made and alive. A caller cannot use it to tell whether a stored object was
    // placed.
    EXPECT_FALSE(r.payloads().PlaceLandscapeObject(Stored(kPayload_Mine, at), false, false, 2));
    MinePayload* held = r.Pooled<MinePayload>(kPayload_Mine, 0);
    ASSERT_TRUE(IsAlive(held));
    EXPECT_EQ(held->GetPosition().y, -at.y) << "read as a world position";
    EXPECT_EQ(held->GetPosition().x, at.x);

    EXPECT_FALSE(r.payloads().PlaceLandscapeObject(Stored(kPayload_Mine, {kLowerFloorX + 60.0f, at.y}), true, false, 2));
    MinePayload* dropped = r.Pooled<MinePayload>(kPayload_Mine, 1);
    ASSERT_TRUE(IsAlive(dropped));
    ExpectResting(dropped);
    // The start was 40 above the floor, so a fall of more than 20 is asked for; the rest leaves
    // room for the mine's own height.
    EXPECT_GT(dropped->GetPosition().y, -at.y + 20.0f) << "it came down onto the floor";
    EXPECT_EQ(r.round.harness.landscape->placementCalls, 0u) << "no search for a stored object";

    // Stored a few pixels inside the floor: lifted out of it there, not left at the mirrored
    // place the description's landscape reading gives.
    const XVector2f buriedAt = Above(kLowerFloorX - 60.0f, -3.0f);
    EXPECT_FALSE(r.payloads().PlaceLandscapeObject(Stored(kPayload_Mine, buriedAt), false, false, 3));
    MinePayload* buried = r.Pooled<MinePayload>(kPayload_Mine, 2);
    ASSERT_TRUE(IsAlive(buried));
    EXPECT_EQ(buried->GetPosition().x, buriedAt.x);
    EXPECT_LT(buried->GetPosition().y, float(kLowerTop));
    // The lift must be a short one: the mine ends above the floor's top but less than 12 rows from
    // it.
    EXPECT_GT(buried->GetPosition().y, float(kLowerTop) - 12.0f);
    EXPECT_FALSE(buried->IsPositionBlocked(buried->GetPosition()));
}

TEST(PayloadManPlacementTest, SurplusObjectsFailWhileThePlacedStayAndNoSentryGunIsNamed)
{
    ObjectRound r;
    const uint32_t pool = r.payloads().GetPoolSize(kPayload_SentryGun);
    ASSERT_EQ(pool, 8u);
    std::vector<XVector2f> places;
    // Nine places for a pool of eight, 50 apart from 1440 to 1840, so the last object has a place
    // to go to and can fail for want of a slot alone.
    for (uint32_t i = 0; i <= pool; ++i)
        places.push_back(Above(1440.0f + 50.0f * float(i), 20.0f));
    r.round.harness.landscape->placements = places;
    const uint32_t before = ES_EntityManager::GetCount();
    for (uint32_t i = 0; i <= pool; ++i)
    {
        SCOPED_TRACE(i);
        PayloadSpawnDesc gun = Stored(kPayload_SentryGun, {0.0f, 0.0f}, int32_t(30 + i));
        EXPECT_EQ(r.payloads().PlaceLandscapeObject(gun, false, true, pool + 1), i < pool);
    }
    for (uint32_t i = 0; i < pool; ++i)
    {
        SCOPED_TRACE(i);
        BasePayload* gun = r.payloads().GetPooledPayload(kPayload_SentryGun, i);
        ASSERT_TRUE(IsAlive(gun));
        EXPECT_NEAR(gun->GetPosition().x, places[i].x, 0.5f);
    }
    // The guns were given script ids 30 to 38, yet the count of named entities has not moved.
    EXPECT_EQ(ES_EntityManager::GetCount(), before);
}

// The mine and barrel pools hand out their oldest live object once full, as a thrown one takes
// the place of an old one; a landscape object must not: the surplus fails, stored or searched.
TEST(PayloadManPlacementTest, ARecyclablePoolFullOfPlacedObjectsMovesNoneOfThemForTheSurplus)
{
    for (const uint32_t kind : {uint32_t(kPayload_Mine), uint32_t(kPayload_OilBarrel)})
        for (const bool search : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (search ? " searched" : " stored"));
            ObjectRound r;
            // Without this the test would prove nothing, since a pool that cannot be recycled
            // refuses the surplus anyway.
            ASSERT_TRUE(r.payloads().IsPoolRecyclable(kind));
            const uint32_t pool = r.payloads().GetPoolSize(kind);
            std::vector<XVector2f> places;
            for (uint32_t i = 0; i <= pool; ++i)
                places.push_back(Above(1430.0f + 28.0f * float(i), 20.0f));
            if (search)
                r.round.harness.landscape->placements = places;
            for (uint32_t i = 0; i <= pool; ++i)
            {
                SCOPED_TRACE(i);
                const PayloadSpawnDesc object = Stored(kind, search ? XVector2f{0.0f, 0.0f} : places[i]);
                // A searched object answers true while the pool has room and false for the
                // surplus. A stored one answers false in both cases, so for it the proof lies in
                // the loop below, where each slot must still be alive at its own place.
                EXPECT_EQ(r.payloads().PlaceLandscapeObject(object, false, search, pool + 1), search && i < pool);
            }
            for (uint32_t i = 0; i < pool; ++i)
            {
                SCOPED_TRACE(i);
                BasePayload* placed = r.payloads().GetPooledPayload(kind, i);
                ASSERT_TRUE(IsAlive(placed));
                EXPECT_NEAR(placed->GetPosition().x, places[i].x, 0.5f) << "still where it was put";
            }
        }
}

TEST(PayloadManPlacementTest, OnAFortsLevelASentryGunIsTurnedTowardTheMiddle)
{
    struct Case
    {
        bool forts;
        float x;
        uint32_t facing;
        float angle;
    };
    // Without forts the angle follows the facing: 0 gives 180 degrees and 1 gives 0. With forts
    // the place decides, and both rows ask for the facing that points the other way, so each angle
    // comes out reversed: 0 on the first floor, 180 on the lower one.
    const Case cases[] = {
        {false, MissileTestKit::kFloorX, 0, 180.0f},
        {true, MissileTestKit::kFloorX, 0, 0.0f},
        {false, kLowerFloorX, 1, 0.0f},
        {true, kLowerFloorX, 1, 180.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.forts << " at " << c.x);
        ObjectRound r;
        WS_System::GetInstance()->SetFortMode(c.forts);
        PayloadSpawnDesc gun = Stored(kPayload_SentryGun, Above(c.x, 20.0f));
        gun.Facing = c.facing;
        EXPECT_FALSE(r.payloads().PlaceLandscapeObject(gun, true, false, 1));
        // The mode is held by a singleton, so it is switched back before the ASSERT below, which
        // would leave the test at once on failure.
        WS_System::GetInstance()->SetFortMode(false);
        SentryGunPayload* placed = r.Pooled<SentryGunPayload>(kPayload_SentryGun, 0);
        ASSERT_TRUE(IsAlive(placed));
        EXPECT_EQ(placed->GetSentryBlock().currentAngle, c.angle);
    }
}

TEST(PayloadManPlacementTest, NothingFoundKillsThePayloadAndAnswersFalse)
{
    ObjectRound r;
    r.round.harness.landscape->placements = {};
    EXPECT_FALSE(r.payloads().PlaceLandscapeObject(Stored(kPayload_Electromagnet, {0.0f, 0.0f}), false, true, 1));
    EXPECT_EQ(r.round.harness.landscape->placementCalls, 1u);
    BasePayload* magnet = r.payloads().GetPooledPayload(kPayload_Electromagnet, 0);
    ASSERT_NE(magnet, nullptr);
    EXPECT_FALSE(IsAlive(magnet));
    // Back in its pool once its removal is done: the next one takes the same slot.
    r.FramesUntil([&] { return magnet->GetLifeState() == DestructibleEntity::kLife_Dead; }, 60);
    ASSERT_EQ(magnet->GetLifeState(), DestructibleEntity::kLife_Dead);
    r.round.harness.landscape->placements = {Above(kLowerFloorX, 20.0f)};
    EXPECT_TRUE(r.payloads().PlaceLandscapeObject(Stored(kPayload_Electromagnet, {0.0f, 0.0f}), false, true, 1));
    EXPECT_TRUE(IsAlive(magnet));
}

// A barrel whose search finds nothing goes back to its pool without its script name, and the
// barrel that takes the slot next answers only to its own: no script reaches it by the old id.
TEST(PayloadManPlacementTest, APoolSlotFreedOrTakenAgainDropsItsOldScriptName)
{
    ObjectRound r;
    r.round.harness.landscape->placements = {};
    EXPECT_FALSE(r.payloads().PlaceLandscapeObject(Stored(kPayload_OilBarrel, {0.0f, 0.0f}, 4), false, true, 1));
    BasePayload* barrel = r.payloads().GetPooledPayload(kPayload_OilBarrel, 0);
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Barrel, 4)), nullptr);
    r.FramesUntil([&] { return barrel->GetLifeState() == DestructibleEntity::kLife_Dead; }, 60);
    ASSERT_EQ(barrel->GetLifeState(), DestructibleEntity::kLife_Dead);

    r.round.harness.landscape->placements = {Above(kLowerFloorX, 20.0f)};
    ASSERT_TRUE(r.payloads().PlaceLandscapeObject(Stored(kPayload_OilBarrel, {0.0f, 0.0f}, 5), false, true, 1));
    ASSERT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Barrel, 5)), Named(barrel));
    barrel->Kill();
    r.FramesUntil([&] { return barrel->GetLifeState() == DestructibleEntity::kLife_Dead; }, 60);
    ASSERT_EQ(barrel->GetLifeState(), DestructibleEntity::kLife_Dead);
    r.round.harness.landscape->placements = {Above(kLowerFloorX + 80.0f, 20.0f)};
    ASSERT_TRUE(r.payloads().PlaceLandscapeObject(Stored(kPayload_OilBarrel, {0.0f, 0.0f}, 6), false, true, 1));
    // The two look-ups below mean something just because the slot is shared: id 5 pointed at this
    // very object, and it must answer to 6 alone now.
    ASSERT_EQ(r.payloads().GetPooledPayload(kPayload_OilBarrel, 0), barrel) << "the same slot again";
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Barrel, 5)), nullptr);
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Barrel, 6)), Named(barrel));
}

TEST(PayloadManPlacementTest, APlaceWithNoLandBelowWithinTheBoundsKillsThePayload)
{
    ObjectRound r;
    // Past the lower floor's end the column is open down to the world's bottom.
    r.round.harness.landscape->placements = {Above(float(kLowerTo) + 200.0f, 20.0f)};
    // The search does find a place this time; it is the settling that fails. The outcome is the
    // same as for an empty search: false, and no live payload left behind.
    EXPECT_FALSE(r.payloads().PlaceLandscapeObject(Stored(kPayload_OilBarrel, {0.0f, 0.0f}), false, true, 1));
    EXPECT_FALSE(IsAlive(r.payloads().GetPooledPayload(kPayload_OilBarrel, 0)));
}
} // namespace
