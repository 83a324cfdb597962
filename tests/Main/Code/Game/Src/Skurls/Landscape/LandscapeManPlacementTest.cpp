// The placement search with a seeded logic random generator on small drawn worlds: what it
// answers, where, whether the place is open above, and how many numbers it drew, for the default
// request, zones, a cavern's ceiling, water, slopes, creatures without spacing, crates beside
// vehicle parts, static-gun rays, the open-side rule and a thing of no width.
#include <cmath>
#include <vector>

#include "../Physics/FixtureLand.h"
#include "../Physics/PhysicsTestKit.h"
#include "LandscapeManKit.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "../Vehicle/VehicleTestKit.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"

using namespace LandscapeManKit;

namespace
{
constexpr uint32_t kSeed = 7;

// Adds a land scene, a test body class and one seeded way into the search to the shared round. The
// Round base, and the harness in it, is built before this class's members and constructor body and
// destroyed after them, so the body class is registered and unregistered while the harness is
// alive.
class LandscapeManPlacementTest : public Round
{
protected:
    LandscapeManPlacementTest()
    {
        Huxmo::GetInstance()->RegisterCreatableClass(PhysicsTestKit::TestCrate::GetStaticClass());
    }
    ~LandscapeManPlacementTest() override
    {
        Huxmo::GetInstance()->UnregisterCreatableClass(PhysicsTestKit::TestCrate::GetStaticClass());
    }
    // A body of the test box class (mask 3) in the group, at a landscape position.
    HuxPtr<PhysicsTestKit::TestCrate> Body(int32_t group, float x, float y)
    {
        HuxPtr<PhysicsTestKit::TestCrate> body = harness.Attach<PhysicsTestKit::TestCrate>(PhysicsTestKit::CLSID_TestCrate);
        body->SetCollision(group, 3);
        body->SetCollidable(true);
        body->AddToCollisionGroup();
        // Landscape y runs down, so a body given y 97 stands at world y -97, just over the floor's
        // top row at -100.
        body->SetPosition({x, y});
        return body;
    }
    // The floor most tests stand on: land up to y -100 across the world.
    static void Floor() { Fill(-1000, -500, 1000, -100); }
    // Runs one search from a fixed seed, so a test can replay its draws. The first call also makes
    // the manager, after the seeding, so the draw counts below hold only while making it draws
    // nothing.
    bool Find(PlacementRequest& request, const PlacementArea* zones = nullptr)
    {
        LogicalRandom::Seed(kSeed);
        // Both answers start at values that no search in these small worlds gives, which lets a
        // test tell an untouched result from a written one.
        found = {-12345.0f, -12345.0f};
        open = 77;
        return Land()->FindPlacement(request, &found, &open, "Test", zones);
    }

    FixtureLand::Scene scene;
    XVector2f found{};
    uint8_t open = 0;
};
} // namespace

TEST_F(LandscapeManPlacementTest, ADefaultRequestWithNoFitMakes101CandidatesOfTwoFloats)
{
    PlacementRequest request;
    EXPECT_FALSE(Find(request));
    // Two floats for each of 101 candidates make 202 draws; without zones no integer is drawn.
    EXPECT_TRUE(DrewExactly(kSeed, 202));
    EXPECT_EQ(found.x, -12345.0f) << "nothing written on failure";
    EXPECT_EQ(open, 77);
}

TEST_F(LandscapeManPlacementTest, OnAFloorTheFirstCandidateIsDroppedOntoIt)
{
    Floor();
    PlacementRequest request;
    ASSERT_TRUE(Find(request));
    EXPECT_TRUE(DrewExactly(kSeed, 2));
    LogicalRandom::Seed(kSeed);
    // This repeats the search's arithmetic in the same order, since the result is compared by
    // bits. A margin of 16 is kept at each side: a draw of 0 gives -984, a draw of 0.5 gives 0.
    const float x = -1000.0f + 16.0f + LogicalRandom::GetFloat() * (2000.0f - 32.0f);
    EXPECT_EQ(Bits(found.x), Bits(x)) << "a 1 x 1 box settles straight down";
    EXPECT_GT(found.y, -100.0f);
    EXPECT_LT(found.y, -96.0f);
    EXPECT_EQ(Bits(found.y), 3267429388u) << found.y << ": two above where its row first changed";
    EXPECT_EQ(open, 1);
    // The same seed finds the same place.
    const XVector2f first = found;
    // Find puts the marker values back first, so equal bits mean that the second search wrote the
    // place again.
    ASSERT_TRUE(Find(request));
    EXPECT_EQ(Bits(found.x), Bits(first.x));
    EXPECT_EQ(Bits(found.y), Bits(first.y));
}

TEST_F(LandscapeManPlacementTest, AZoneCandidateOnLandIsRejectedWhereItFell)
{
    Floor();
    // The zone runs from y -200 down to -300, wholly inside the floor's land, so no candidate in
    // it starts in free air.
    const WS_WorldInfo::FortSpawnRect rects[1] = {{-100, -200, 100, -300}};
    const PlacementArea zones{rects, 1};
    PlacementRequest request;
    EXPECT_FALSE(Find(request, &zones));
    // Each candidate: the zone, then x and y.
    LogicalRandomState after = *LogicalRandom::GetState();
    LogicalRandom::Seed(kSeed);
    // DrewExactly takes all its floats before its integers, so the order used with zones is
    // replayed by hand. The zone's integer is drawn even when there is only one zone to choose.
    for (int i = 0; i < 101; ++i)
    {
        LogicalRandom::GetInt(1);
        LogicalRandom::GetFloat();
        LogicalRandom::GetFloat();
    }
    EXPECT_EQ(std::memcmp(&after, LogicalRandom::GetState(), sizeof after), 0);

    // A zone in the air above the floor: the candidate drops onto it.
    const WS_WorldInfo::FortSpawnRect air[1] = {{-100, 0, 100, -50}};
    const PlacementArea airZones{air, 1};
    ASSERT_TRUE(Find(request, &airZones));
    EXPECT_GE(found.x, -100.0f);
    EXPECT_LE(found.x, 100.0f);
    EXPECT_LT(found.y, -96.0f);
}

TEST_F(LandscapeManPlacementTest, ACavernsCeilingCandidateIsPushedThroughOntoTheFloor)
{
    Floor();
    Fill(-1000, 100, 1000, 499);
    // A seed whose first candidate lies inside the ceiling's upper part (the top third).
    uint32_t seed = 0;
    float cx = 0.0f;
    for (uint32_t s = 1; s < 200 && seed == 0; ++s)
    {
        LogicalRandom::Seed(s);
        const float x = -1000.0f + 16.0f + LogicalRandom::GetFloat() * 1968.0f;
        const float y = -500.0f + LogicalRandom::GetFloat() * 1000.0f;
        // The first seed that fits ends the loop, and 0 stands for none found. Heights span 1000
        // from -500, so y passes 200 when the second draw is above 0.7.
        if (y > 200.0f)
            seed = s, cx = x;
    }
    ASSERT_NE(seed, 0u);
    struct Case
    {
        bool cavern;
        bool firstCandidate;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}})
    {
        // The second argument makes the flag stand as given. Left to the rays, the ceiling's row
        // 499 just under the top would make the world a cavern in both cases.
        WS_System::GetInstance()->GetWorldInfo().SetCavern(c.cavern, true);
        // The cavern is decided when a manager initialises, so each case needs a new one; Find
        // would keep using the first and would seed with kSeed.
        HuxPtr<LandscapeMan> made = harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
        PlacementRequest request;
        LogicalRandom::Seed(seed);
        ASSERT_TRUE(made->FindPlacement(request, &found, &open, "Test", nullptr)) << c.cavern;
        EXPECT_EQ(DrewExactly(seed, 2), c.firstCandidate) << "a lifted ceiling candidate is above the world";
        if (c.firstCandidate)
        {
            // The same x to the bit shows that the candidate was moved only up or down.
            EXPECT_EQ(Bits(found.x), Bits(cx));
        }
        EXPECT_LT(found.y, -96.0f) << "on the cave's floor";
        EXPECT_EQ(open, 0) << "under the ceiling";
    }
}

TEST_F(LandscapeManPlacementTest, NothingAtOrBelowTheWater)
{
    Floor();
    // A box on this floor settles between -100 and -96, below a water level of -90, so every
    // candidate is refused.
    BaseTurnStats::SetWaterLevel(false, -90.0f);
    PlacementRequest request;
    EXPECT_FALSE(Find(request));
}

TEST_F(LandscapeManPlacementTest, SlopesSteeperThanFortyFiveDegreesAreRefused)
{
    SetWorld({-40.0f, 500.0f, 40.0f, -500.0f}, 100.0f);
    struct Case
    {
        int32_t rise;  // pixels up per run pixels right
        int32_t run;
        bool expected;
    };
    for (const Case& c : {Case{2, 1, false}, Case{1, 3, true}})
    {
        Map().Reset();
        // The land reaches 40 pixels past the bounds on both sides, so a box near an edge still
        // stands on the slope. At x 10 the surface is at -80 for 2/1 and at -97 for 1/3, where the
        // division drops the fraction.
        for (int32_t x = -80; x <= 80; ++x)
            Fill(x, -500, x, -100 + x * c.rise / c.run);
        PlacementRequest request;
        request.Size[0] = 10.0f;
        request.Size[1] = 10.0f;
        EXPECT_EQ(Find(request), c.expected) << c.rise << "/" << c.run;
    }
}

TEST_F(LandscapeManPlacementTest, ACreatureWithoutSpacingIgnoresOtherCreatures)
{
    // With the margin of 16, candidates fall on x -24 to 24, all well within the avoid radius of
    // 100 around the creature at 0.
    SetWorld({-40.0f, 500.0f, 40.0f, -500.0f}, 100.0f);
    Floor();
    HuxPtr<PhysicsTestKit::TestCrate> other = Body(kGroup_Skurl, 0.0f, 97.0f);
    struct Case
    {
        float spacing;
        bool expected;
        uint32_t avoidAfter;
    };
    const uint32_t creature = 1u << kGroup_Skurl;
    const uint32_t mine = 1u << kGroup_Mine;
    for (const Case& c : {Case{-1.0f, true, mine}, Case{5.0f, false, creature | mine}})
    {
        // The request is made anew for each case because the search writes to it: a negative
        // spacing takes the creature bit out of AvoidGroups and leaves the mine bit.
        PlacementRequest request;
        request.CollisionGroup = kGroup_Skurl;
        request.CollideWithGroups = creature | (1u << kGroup_Land);
        request.AvoidGroups = creature | mine;
        request.AvoidRadius = 100.0f;
        request.SpacingRadius = c.spacing;
        request.MinSpacingRadius = c.spacing;
        EXPECT_EQ(Find(request), c.expected) << c.spacing;
        EXPECT_EQ(request.AvoidGroups, c.avoidAfter) << "the request keeps the change";
    }
}

TEST_F(LandscapeManPlacementTest, ACrateKeepsItsEdgesOutOfLiveVehicleParts)
{
    SetWorld({-30.0f, 500.0f, 30.0f, -500.0f}, 100.0f);
    Floor();
    // Candidates fall on x -14..14; parts 14 wide at -10, 0 and 10 cover every crate edge.
    HuxPtr<VehicleTesting::PartsVehicle> vehicle = VehicleTesting::PartsVehicle::Make();
    // The parts span x -17 to 17 together. They are far from the floor's surface in y, so it is
    // their x that refuses the crate.
    for (float x : {-10.0f, 0.0f, 10.0f})
        ASSERT_NE(vehicle->AddPart(kGroup_Vehicle, 3, {x, 300.0f}), nullptr);
    PlacementRequest request;
    request.CollisionGroup = kGroup_Crate;
    request.SpacingRadius = 5.0f;
    request.MinSpacingRadius = 5.0f;
    EXPECT_TRUE(Find(request)) << "no vehicle manager";
    HuxPtr<VehicleMan> vehicles = harness.Attach<VehicleMan>(CLSID_VehicleMan);
    // The search learns of vehicles through the manager, so the same parts count only once the
    // vehicle has a slot there.
    vehicles->SetVehicle(35, vehicle.Get());
    EXPECT_FALSE(Find(request));
    vehicle->MarkDying();
    EXPECT_TRUE(Find(request)) << "a dead vehicle's parts do not count";
    vehicles->SetVehicle(35, nullptr);
}

TEST_F(LandscapeManPlacementTest, StaticGunRaysRefuseAPlaceFacingLand)
{
    // A low world: the floor, and land from 30 above it to past the top.
    SetWorld({-1000.0f, -50.0f, 1000.0f, -500.0f}, 100.0f);
    Floor();
    // Free rows are left only from -99 to -71, a low gap with land above it everywhere. The search
    // without clearance comes first, to show that the gap itself is a valid place.
    Fill(-1000, -70, 1000, 2000);
    PlacementRequest request;
    EXPECT_TRUE(Find(request));
    request.StaticGunClearance = 1;
    EXPECT_FALSE(Find(request));
}

TEST_F(LandscapeManPlacementTest, TheOpenSideRuleAsksForOneFreeDirection)
{
    SetWorld({-40.0f, 500.0f, 40.0f, -500.0f}, 100.0f);
    Floor();
    // Two walls and a lid close a chamber around the candidates, which fall on x -24 to 24.
    // Wherever one stands, the farther wall is more than 44 away, so a distance of 30 finds a free
    // side while 150 meets land all round. A distance of 0 asks for nothing, even with the rule
    // switched on.
    Fill(-200, -100, -45, 500);
    Fill(45, -100, 200, 500);
    Fill(-45, -60, 45, 500);
    struct Case
    {
        float distance;
        bool expected;
    };
    for (const Case& c : {Case{150.0f, false}, Case{30.0f, true}, Case{0.0f, true}})
    {
        PlacementRequest request;
        request.NeedsOpenSide = 1;
        request.OpenSideDistance = c.distance;
        EXPECT_EQ(Find(request), c.expected) << c.distance;
    }
}

TEST_F(LandscapeManPlacementTest, AThingOfNoWidthStillRunsOutOfPasses)
{
    PlacementRequest request;
    request.Size[0] = 0.0f;
    request.Size[1] = 10.0f;
    request.SpacingRadius = 50.0f;
    request.MinSpacingRadius = 0.0f;
    request.TriesPerRadius = 0;
    EXPECT_FALSE(Find(request));
    // One candidate a pass over the radii 50, 49 and so on to 0 gives 51 passes. Lowering the
    // radius by the width alone would take off nothing and never end.
    EXPECT_TRUE(DrewExactly(kSeed, 2 * 51)) << "radius 50 down to 0 by one a pass";
}

TEST_F(LandscapeManPlacementTest, AnEntityIsSettledAndItsGroupsRestored)
{
    Floor();
    // The land's own body, which the entity's moves collide with.
    HuxPtr<LandPhysicsEntity> ground = MatchHarness::Harness::Make<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
    ground->Initialise();
    HuxPtr<PhysicsTestKit::TestCrate> body = Body(kGroup_Crate, 0.0f, -300.0f);
    // The body collides with land only. The search may change this mask while it settles the body,
    // so the value is checked again afterwards.
    body->SetCollideWithGroups(1u << kGroup_Land);
    PlacementRequest request;
    request.PlacedEntity = body.Get();
    ASSERT_TRUE(Find(request));
    // The group and size were not set in the request; the search fills them in from the entity.
    EXPECT_EQ(request.CollisionGroup, kGroup_Crate);
    EXPECT_EQ(request.Size[0], 14.0f);
    EXPECT_EQ(request.Size[1], 10.0f);
    EXPECT_EQ(body->GetCollideWithGroups(), 1u << kGroup_Land);
    const XVector2f at = body->GetWorldPosition();
    EXPECT_EQ(Bits(at.x), Bits(found.x));
    EXPECT_EQ(Bits(at.y), Bits(found.y));
    EXPECT_GT(found.y, -100.0f) << "resting on the floor, not in it";
    EXPECT_LT(found.y, -80.0f);
}
