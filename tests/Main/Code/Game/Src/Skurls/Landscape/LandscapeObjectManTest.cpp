// The landscape objects a round starts with, on fake payload, crate and vehicle managers and a
// fake placement search: the calls they receive as golden text for placed and random objects of
// every kind, the weighted lottery, the caps on placed records, the dud roll, a count of
// 2^32 - 1, the snapshot byte, and the round's notice that puts them down.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LandscapeObjectMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchRecord.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "WorldSystem/ES_EntityManager.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"

using namespace MatchHarness;

namespace
{
// Answers the queued results in turn (nullopt: no place), then none; logs every request.
class ObjectLandscape : public LandscapeMan
{
public:
    // On success the fake writes the place and marks it open above. On failure it leaves both
    // outputs as the caller had them, so a caller that went on to use the place would show it in
    // the log.
    bool FindPlacement(PlacementRequest& r, XVector2f* position, uint8_t* openAbove, const char* tag,
                       const PlacementArea* zones) override
    {
        // Floats are logged with %g, which keeps six significant digits; that is why the golden
        // text reads 1365.33 and 110.703 where the values have more digits.
        Record("FindPlacement %s size %g x %g group %d with %#x centred %u anchor %g avoid %#x %g spacing %g "
               "min %g tries %u vehicleBuildings %u gunClearance %u sim %d zones %s",
               tag, r.Size[0], r.Size[1], r.CollisionGroup, r.CollideWithGroups, r.Centred, r.AnchorFraction,
               r.AvoidGroups, r.AvoidRadius, r.SpacingRadius, r.MinSpacingRadius, r.TriesPerRadius,
               r.VehicleBuildingsOnly, r.StaticGunClearance, r.SimulationIndex,
               zones != nullptr ? "some" : "none");
        // The empty test has to come first, since front() on an empty deque is undefined. A queued
        // nullopt and a queue that has run out both end in a refusal, but only the nullopt is
        // taken off.
        if (answers.empty() || !answers.front())
        {
            if (!answers.empty())
                answers.pop_front();
            return false;
        }
        *position = *answers.front();
        *openAbove = 1;
        answers.pop_front();
        return true;
    }
    // One entry is used up per search, in call order. A test must queue at least as many places as
    // it expects searches to succeed, or the later ones are refused.
    std::deque<std::optional<XVector2f>> answers;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new ObjectLandscape); }
    static HuxClass* GetStaticClass();

protected:
    ObjectLandscape() : LandscapeMan(GetStaticClass()) {}
};

class ObjectPayloads : public PayloadMan
{
public:
    bool PlaceLandscapeObject(const PayloadSpawnDesc& d, bool placeOnGround, bool randomPlacement,
                              uint32_t count) override
    {
        // Quiet mode is for a test that needs only the number of spawns. It reports success just
        // as the logging path does, so the caller takes the same course either way.
        if (quiet)
        {
            ++spawned;
            return true;
        }
        Record(
            "Payload kind %u at %g,%g owner %d scene %d dud %u attract %u everlasting %u ground %u random %u "
            "count %u launch %g fuse %g setting %u sim %d",
            d.PayloadKind, d.Position.x, d.Position.y, d.OwnerTeam, d.ScriptObjectId, d.MineDud, d.MagnetAttract,
            d.MagnetPermanent, placeOnGround, randomPlacement, count, d.LaunchTime, d.FuseTime, d.Facing,
            d.SimulationIndex);
        return true;
    }
    // Counts the spawns instead of logging them.
    bool quiet = false;
    uint32_t spawned = 0;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new ObjectPayloads); }
    static HuxClass* GetStaticClass();

protected:
    ObjectPayloads() : PayloadMan(GetStaticClass()) {}
};

class TestCrate : public BaseCrate
{
public:
    // The number is the crate's place in the list of crates made, which ties an AddContent line in
    // the log to the crate that received it.
    explicit TestCrate(uint32_t n) : BaseCrate(nullptr), number(n) {}
    void AddContent(uint32_t content, uint32_t ammo) override
    {
        Record("Crate %u AddContent %u %u", number, content, ammo);
    }
    uint32_t number;
};

class ObjectCrates : public CrateMan
{
public:
    BaseCrate* SpawnCrate(uint32_t type, const XVector2f& at, bool onGround, uint32_t content, int32_t ammo,
                          bool vital, bool silent, float height, bool parachute, bool indestructible, bool fromPosition,
                          int32_t alliance, uint32_t sceneId) override
    {
        Record("SpawnCrate type %u at %g,%g ground %u content %u ammo %d vital %u silent %u height %g parachute %u "
               "indestructible %u from %u alliance %d scene %#x",
               type, at.x, at.y, onGround, content, ammo, vital, silent, height, parachute, indestructible,
               fromPosition, alliance, sceneId);
        // The counter drops on every call, so a value of n refuses the next n crates and then lets
        // the rest through; going below zero does no harm. The request is logged before this test,
        // so refused crates still show a SpawnCrate line.
        if (refuse-- > 0)
            return nullptr;
        // The number is the list's size before the push, so a refused crate uses none up: with
        // refuse = 1 the second request makes crate 0. The list holds a reference, which keeps the
        // raw pointer returned below valid for the rest of the test.
        made.push_back(HuxPtr<TestCrate>(new TestCrate(uint32_t(made.size()))));
        return made.back().Get();
    }
    int refuse = 0;
    std::vector<HuxPtr<TestCrate>> made;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new ObjectCrates); }
    static HuxClass* GetStaticClass();

protected:
    ObjectCrates() : CrateMan(GetStaticClass()) {}
};

// These records pair each fake with the game class it stands in for and that class's id. Together
// with the ClassSwap members of the fixture they let Attach by the game's id yield the fake.
HARNESS_FAKE_RECORD(ObjectLandscape, XEntityClass, LandscapeMan, CLSID_LandscapeMan)
HARNESS_FAKE_RECORD(ObjectPayloads, XEntityClass, PayloadMan, CLSID_PayloadMan)
HARNESS_FAKE_RECORD(ObjectCrates, XEntityClass, CrateMan, CLSID_CrateMan)

class PoolVehicle : public BaseVehicle
{
public:
    PoolVehicle(uint32_t slot, uint32_t type) : m_slot(slot) { SetVehicleType(type); }
    // A vehicle is loaded at the origin first and again at the place found, so a placed vehicle
    // logs two of these lines and an unplaced one a single line at 0,0.
    void LoadDefinition(const XVector2f& at, int32_t facing, uint32_t, uint32_t) override
    {
        Record("Vehicle %u LoadDefinition %g,%g facing %d", m_slot, at.x, at.y, facing);
        // Resetting the damage state makes the vehicle alive, which takes its slot out of the pool
        // until Free kills it again.
        DestructibleEntity::ResetDamageState();
    }
    // The searches ask for these extents scaled up: 40 x 20 becomes 60 x 30 for a vehicle (1.5
    // times) and 44 x 22 for a static gun (1.1 times). Changing them changes the golden text.
    XVector2f GetCollisionExtents() override { return {40.0f, 20.0f}; }
    XVector2f GetCollisionOffset() override { return {0.0f, 5.0f}; }
    uint32_t GetPartsCollideWithGroups() override { return 0x30; }
    void SetHeld(bool held) override { Record("Vehicle %u SetHeld %u", m_slot, held); }
    void SetStateBit(uint32_t bit, bool value) override
    {
        Record("Vehicle %u SetStateBit %u %u", m_slot, bit, value);
    }
    void DestroyParts() override
    {
        Record("Vehicle %u DestroyParts", m_slot);
        // A vehicle that found no place must go back to the pool here, or its slot would stay
        // taken and later draws of its type would run out too early.
        Free();
    }
    // Back in the pool, not alive.
    void Free() { DestructibleEntity::Kill(); }

private:
    uint32_t m_slot;
};

class LandscapeObjectManTest : public ::testing::Test
{
protected:
    LandscapeObjectManTest()
    {
        // Slots are grouped by type, kPerType in a row, with types counted from 1. With four to a
        // type, slots 0 to 3 are type 1, the tanks, and slot 16 is 16 / 4 + 1 = 5, the static
        // mortar of the golden text.
        for (uint32_t slot = 0; slot < VehicleMan::kPooledVehicles; ++slot)
            pool.push_back(HuxPtr<PoolVehicle>(new PoolVehicle(slot, slot / VehicleMan::kPerType + 1)));
    }
    void SetUp() override
    {
        // The event system is static and outlives a test, so its ids and entities are dropped both
        // before and after; an id left taken would shift the scene numbers the tests expect.
        ES_EntityManager::ResetPools();
        ES_EntityManager::Clear();
        land = harness.Attach<ObjectLandscape>(CLSID_LandscapeMan);
        payloads = harness.Attach<ObjectPayloads>(CLSID_PayloadMan);
        crates = harness.Attach<ObjectCrates>(CLSID_CrateMan);
        vehicles = harness.Attach<VehicleMan>(CLSID_VehicleMan);
        for (uint32_t slot = 0; slot < VehicleMan::kPooledVehicles; ++slot)
        {
            // The pool is built once per fixture while some tests run SetUp again for each case,
            // so vehicles brought to life by an earlier case are freed before they are handed
            // over.
            pool[slot]->Free();
            vehicles->SetVehicle(slot, pool[slot].Get());
        }
        MatchSpec::Invalidate();
        MatchSpec::Reset();
        // The description is left open for editing so that a test can call the MatchSpec setters
        // straight away; Finish closes it.
        MatchSpec::BeginEdit();
        m_finished = false;
    }
    void TearDown() override
    {
        ES_EntityManager::ResetPools();
        ES_EntityManager::Clear();
    }
    // Ends the description; what a test writes into it afterwards stands as a loaded
    // description would hold it.
    void Finish()
    {
        // Tests that write raw records call Finish themselves and Spawn calls it again. The second
        // call must do nothing, so that validation does not run over the values written in
        // between.
        if (m_finished)
            return;
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        m_finished = true;
    }
    // Ends the description, makes the manager by class id with these game variables, and spawns.
    void Spawn(const char* vars = "GameVars = { }")
    {
        // The order matters: the description is closed and the game variables are set before the
        // manager is made, so both are in place whenever it reads them.
        Finish();
        Harness::SetGameVars(vars);
        objects = harness.Attach<LandscapeObjectMan>(CLSID_LandscapeObjectMan);
        ASSERT_TRUE(objects);
        // Seeding comes after the manager is made, so that numbers drawn during its making cannot
        // count towards the draws a test checks.
        LogicalRandom::Seed(kSeed);
        // Clearing here leaves only the calls made by SpawnObjects in the log, which is what lets
        // the golden text start at its first line.
        ClearLog();
        objects->SpawnObjects();
    }
    // Whether the generator stands where seeding and drawing n numbers leaves it (every int
    // draw is one float draw scaled).
    static bool Drew(uint32_t n)
    {
        // The state is copied because the comparison reseeds the generator that is being checked.
        // The whole state is compared, so one draw too many or too few shows.
        const LogicalRandomState now = *LogicalRandom::GetState();
        LogicalRandom::Seed(kSeed);
        for (uint32_t i = 0; i < n; ++i)
            LogicalRandom::GetFloat();
        const bool same = std::memcmp(&now, LogicalRandom::GetState(), sizeof now) == 0;
        // Putting the state back lets a test go on, or ask again, as if nothing had been drawn.
        LogicalRandom::SetState(now);
        return same;
    }

    static constexpr uint32_t kSeed = 11;
    // Declared ahead of the harness and the manager pointers. Members are destroyed in reverse
    // order, so the vehicles outlive the manager that was given raw pointers to them.
    std::vector<HuxPtr<PoolVehicle>> pool;
    Harness harness;
    // The fakes made by the game's class ids while the test lives.
    ClassSwap landSwap{ObjectLandscape::GetStaticClass(), LandscapeMan::GetStaticClass()};
    ClassSwap payloadSwap{ObjectPayloads::GetStaticClass(), PayloadMan::GetStaticClass()};
    ClassSwap crateSwap{ObjectCrates::GetStaticClass(), CrateMan::GetStaticClass()};
    HuxPtr<ObjectLandscape> land;
    HuxPtr<ObjectPayloads> payloads;
    HuxPtr<ObjectCrates> crates;
    HuxPtr<VehicleMan> vehicles;
    HuxPtr<LandscapeObjectMan> objects;

private:
    // Set by Finish and cleared by SetUp, so each case of a looping test can close its own
    // description once.
    bool m_finished = false;
};

TEST_F(LandscapeObjectManTest, EveryKindPlacedAndRandomReachesItsManagerInOrder)
{
    MatchSpec::SetRandomVehicleCount(2);
    MatchSpec::SetRandomStaticGunCount(1);
    MatchSpec::SetRandomSentryGunCount(1);
    MatchSpec::SetRandomElectromagnetCount(1);
    MatchSpec::SetRandomBarrelCount(1);
    MatchSpec::SetRandomMineCount(1);
    MatchSpec::SetRandomTankMineCount(1);
    MatchSpec::SetDudMinesEnabled(true);
    MatchSpec::SetNumSentryGuns(2);
    // A negative team comes out as owner -1 in the golden text, while team 2 of the next gun is
    // passed on as it is.
    MatchSpec::SetSentryGun(0, -3, {10.0f, 20.0f}, true);
    MatchSpec::SetSentryGun(1, 2, {30.0f, -40.0f}, false);
    MatchSpec::SetNumElectromagnets(1);
    MatchSpec::SetElectromagnet(0, true, true, {50.0f, 60.0f}, false);
    MatchSpec::SetNumOilBarrels(1);
    // Only the counts are set here for barrels and mines; their records are written straight into
    // the slots after Finish.
    MatchSpec::SetNumMines(1);
    MatchSpec::SetNumCrates(2);
    MatchSpec::SetCrate(0, {110.0f, 120.0f}, true, 2, 17, 3, true, false);
    // Of the three content and ammo pairs only 21 with 1 reaches AddContent. The second has the
    // content 0xFFFFFFFF and the third has no ammo, and neither leaves a line in the log.
    MatchSpec::SetCrateContents(0, 21, 1, 0xFFFFFFFFu, 5, 30, 0);
    MatchSpec::SetCrate(1, {130.0f, 140.0f}, false, 1, 4, 1, false, true);
    Finish();
    // Id 5 is not the lowest free one, which shows that the random barrel after it takes id 1
    // rather than counting on from the placed record.
    g_Ms.m_Match.OilBarrels.Slots[0] = {5, {70.0f, 80.0f}, true};
    // The third value is the dud mark and the fourth the ground flag: the log shows dud 1 and
    // ground 0 for this mine.
    g_Ms.m_Match.Mines.Slots[0] = {3, {90.0f, 100.0f}, true, false};
    g_Ms.m_Match.Crates.Slots[0].ID = 7;
    g_Ms.m_Match.Crates.Slots[0].Alliance = 1;
    g_Ms.m_Match.Crates.Slots[1].ID = 8;
    crates->refuse = 0;
    // The first tank finds a place left of the middle, the second none; the static gun one.
    land->answers = {XVector2f{-100.0f, 50.0f}, std::nullopt, XVector2f{300.0f, 10.0f}};
    // The two StaticGuns values show up in the static gun's search alone, as avoid 12.5 and tries
    // 7; the tanks' searches keep 60 and 100.
    Spawn("GameVars = { VehicleSpawnWeightings = { Tank = 5; StaticMortar = 2; } ChanceOfDudMine = 100; "
          "LandscapeObjects = { StaticGuns = { AvoidRadius = 12.5; AttemptsPerRadius = 7; } } }");

    // The expected spacing is 4096 / (count + 1): two vehicles give 4096 / 3 = 1365.33, one static
    // gun 4096 / 2 = 2048. A place at x -100 gives facing 1 and one at x 300 facing 0. The text
    // stops in the middle of the random electromagnet's line because the polarity that follows
    // depends on the seed.
    const std::string golden =
        "Vehicle 0 LoadDefinition 0,0 facing 1\n"
        "FindPlacement Vehicle size 60 x 30 group 18 with 0x30 centred 0 anchor 0.25 avoid 0 60 spacing "
        "1365.33 "
        "min 60 tries 100 vehicleBuildings 1 gunClearance 0 sim -1 zones none\n"
        "Vehicle 0 LoadDefinition -100,50 facing 1\n"
        "Vehicle 0 SetHeld 0\n"
        "Vehicle 0 SetStateBit 17 1\n"
        "Vehicle 1 LoadDefinition 0,0 facing 1\n"
        "FindPlacement Vehicle size 60 x 30 group 18 with 0x30 centred 0 anchor 0.25 avoid 0 60 spacing "
        "1365.33 "
        "min 60 tries 100 vehicleBuildings 1 gunClearance 0 sim -1 zones none\n"
        "Vehicle 1 DestroyParts\n"
        "Vehicle 16 LoadDefinition 0,0 facing 1\n"
        "FindPlacement StaticGun size 44 x 22 group 19 with 0x30 centred 0 anchor 0.5 avoid 0 12.5 spacing "
        "2048 "
        "min -1 tries 7 vehicleBuildings 0 gunClearance 1 sim -1 zones none\n"
        "Vehicle 16 LoadDefinition 300,10 facing 0\n"
        "Vehicle 16 SetHeld 0\n"
        "Payload kind 25 at 10,20 owner -1 scene -1 dud 0 attract 1 everlasting 0 ground 1 random 0 count 2 "
        "launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 25 at 30,-40 owner 2 scene -1 dud 0 attract 1 everlasting 0 ground 0 random 0 count 2 "
        "launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 25 at 0,-2000 owner -1 scene -1 dud 0 attract 1 everlasting 0 ground 0 random 1 count 1 "
        "launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 29 at 50,60 owner -1 scene -1 dud 0 attract 1 everlasting 1 ground 0 random 0 count 1 "
        "launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 29 at 0,-2000 owner -1 scene -1 dud 0 attract ";
    const std::string text = Text();
    // This has to be an ASSERT: the later substr at golden.size() throws if the log is shorter
    // than the golden text.
    ASSERT_EQ(text.substr(0, golden.size()), golden) << text;
    // The polarity is the one float drawn after the two lotteries and the static gun's.
    LogicalRandom::Seed(kSeed);
    // The draws are replayed in spawn order with the same bounds: 5 is the tank's weight, drawn
    // once for each of the two vehicles, and 2 the static mortar's. The three results below must
    // keep their order too, as each takes the next number.
    LogicalRandom::GetInt(5);
    LogicalRandom::GetInt(5);
    LogicalRandom::GetInt(2);
    const uint32_t attract = LogicalRandom::GetFloat() >= 0.5f ? 1 : 0;
    const uint32_t mineDud = LogicalRandom::GetInt(100) <= 100 ? 1 : 0;
    const uint32_t tankDud = LogicalRandom::GetInt(100) <= 100 ? 1 : 0;
    // The second half is formatted at run time because its three seeded values are known only now.
    // Text beyond the buffer would be cut off by snprintf and fail the comparison.
    char rest[2048];
    std::snprintf(
        rest, sizeof rest,
        "%u everlasting 0 ground 0 random 1 count 1 launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 21 at 70,80 owner -1 scene 5 dud 0 attract 1 everlasting 0 ground 1 random 0 "
        "count 1 launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 21 at 0,-2000 owner -1 scene 1 dud 0 attract 1 everlasting 0 ground 0 random 1 "
        "count 1 launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 19 at 90,100 owner -1 scene 3 dud 1 attract 1 everlasting 0 ground 0 random 0 "
        "count 1 launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 19 at 0,-2000 owner -1 scene 1 dud %u attract 1 everlasting 0 ground 0 random 1 "
        "count 1 launch 0 fuse -1 setting 2 sim -1\n"
        "Payload kind 48 at 0,-2000 owner -1 scene 2 dud %u attract 1 everlasting 0 ground 0 random 1 "
        "count 1 launch 0 fuse -1 setting 2 sim -1\n"
        "SpawnCrate type 2 at 110,120 ground 1 content 17 ammo 3 vital 1 silent 1 height -1 parachute 0 "
        "indestructible 0 from 0 alliance 1 scene 0x32db0007\n"
        "Crate 0 AddContent 21 1\n"
        "SpawnCrate type 1 at 130,140 ground 0 content 4 ammo 1 vital 0 silent 1 height -1 parachute 0 "
        "indestructible 1 from 0 alliance -1 scene 0x32db0008\n",
        attract, mineDud, tankDud);
    EXPECT_EQ(text.substr(golden.size()), rest);
    EXPECT_TRUE(Drew(6));
    EXPECT_TRUE(pool[0]->IsAlive());
    // Vehicle 1 drew the tank but found no place, so DestroyParts has sent it back to the pool.
    EXPECT_FALSE(pool[1]->IsAlive());

    // The placed crates are the event system's under their ids; the ids stay taken.
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Crate, 7)), crates->made[0].Get());
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Crate, 8)), crates->made[1].Get());
    EXPECT_TRUE(ES_EntityManager::Find(ES_EntityManager::kType_Barrel)->IsIDUsed(5));
    EXPECT_TRUE(ES_EntityManager::Find(ES_EntityManager::kType_Mine)->IsIDUsed(3));
    // The random mine and the random tank mine share this pool and hold ids 1 and 2. With 3 kept
    // for the placed mine the next free id is 4; if the placed id were not marked as used, it
    // would be 3.
    EXPECT_EQ(ES_EntityManager::Find(ES_EntityManager::kType_Mine)->PeekNextID(), 4u);
}

// Each case sets weights and counts, then checks which pool slots were tried, that each of them
// led to one search, and how many numbers were drawn.
TEST_F(LandscapeObjectManTest, TheLotteryDrawsOncePerVehicleAndTypeNoneMakesNothing)
{
    struct Case
    {
        const char* name;
        const char* vars;
        uint32_t vehicles;
        uint32_t guns;
        // Pool slots given a definition at the origin, in order.
        std::vector<uint32_t> made;
        // One draw for each vehicle and each gun asked for, whether or not anything came of it:
        // three vehicles and two guns without weights still draw 5.
        uint32_t draws;
    };
    const Case cases[] = {
        {"no weights", "GameVars = { }", 3, 2, {}, 5},
        {"only the tank", "GameVars = { VehicleSpawnWeightings = { Tank = 5; } }", 3, 0, {0, 1, 2}, 3},
        // "None" is no driveable type: its weight lands in the static-gun table, and the type it
        // draws makes nothing (its pool slots would lie before the table).
        {"only none", "GameVars = { VehicleSpawnWeightings = { None = 4; } }", 1, 2, {}, 3},
        // Five tanks asked of four pooled: the fifth finds none free and is not retried.
        {"pool empty", "GameVars = { VehicleSpawnWeightings = { Tank = 1; } }", 5, 0, {0, 1, 2, 3}, 5},
        // The first type with a weight wins one value more than its weight: at 1 and 1 the draw
        // (0 or 1) always reaches the tank's running sum, and no helicopter comes.
        {"tank and helicopter at one each",
         "GameVars = { VehicleSpawnWeightings = { Tank = 1; Helicopter = 1; } }",
         4,
         0,
         {0, 1, 2, 3},
         4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt for each case, since the tanks placed by one case would otherwise
        // still fill their slots in the next.
        TearDown();
        SetUp();
        MatchSpec::SetRandomVehicleCount(c.vehicles);
        MatchSpec::SetRandomStaticGunCount(c.guns);
        // Eight places are more than any case here can use, so no vehicle is missing for want of a
        // place.
        land->answers.assign(8, XVector2f{1.0f, 2.0f});
        Spawn(c.vars);
        std::vector<uint32_t> made;
        // Each placed vehicle is loaded a second time at 1,2, so filtering on the origin counts it
        // once. The slot number is read from just after the word Vehicle, and stoul stops at the
        // space behind it.
        for (const std::string& line : LinesWith("LoadDefinition 0,0"))
            made.push_back(uint32_t(std::stoul(line.substr(std::strlen("Vehicle ")))));
        EXPECT_EQ(made, c.made);
        // A draw that yields type none, or a type whose slots are all taken, ends before any
        // search is made.
        EXPECT_EQ(LinesWith("FindPlacement").size(), c.made.size());
        EXPECT_TRUE(Drew(c.draws));
    }
}

TEST_F(LandscapeObjectManTest, PlacedRecordsStopAtTheirCaps)
{
    // Counts as a loaded description could hold them, past the slots the game reads.
    MatchSpec::SetNumMines(16);
    MatchSpec::SetNumOilBarrels(16);
    MatchSpec::SetNumSentryGuns(8);
    Finish();
    for (uint32_t i = 0; i < 16; ++i)
    {
        // The ids run from 1 to 16, so no two records of a kind claim the same one.
        g_Ms.m_Match.Mines.Slots[i].ID = int32_t(i + 1);
        g_Ms.m_Match.OilBarrels.Slots[i].ID = int32_t(i + 1);
    }
    // The counts are raised only after Finish and written directly, so they reach the manager as
    // they stand and the cap on placed records is what holds them back.
    g_Ms.m_Match.Mines.Count = 20;
    g_Ms.m_Match.OilBarrels.Count = 20;
    g_Ms.m_Match.SentryGuns.Count = 10;
    Spawn();
    EXPECT_EQ(LinesWith("Payload kind 19").size(), 16u);
    EXPECT_EQ(LinesWith("Payload kind 21").size(), 16u);
    EXPECT_EQ(LinesWith("Payload kind 25").size(), 8u);
    // The count handed to the payload manager is the capped one too: 16 mines and 16 barrels give
    // 32 lines that say 16, not 20.
    EXPECT_EQ(LinesWith("count 16").size(), 32u);
    EXPECT_EQ(LinesWith("count 8").size(), 8u);
}

TEST_F(LandscapeObjectManTest, ACrateTheManagerRefusesIsSkippedAndTheNextStillComes)
{
    MatchSpec::SetNumCrates(2);
    MatchSpec::SetCrate(0, {1.0f, 2.0f}, false, 1, 3, 4, false, false);
    MatchSpec::SetCrateContents(0, 5, 6, 7, 8, 9, 10);
    MatchSpec::SetCrate(1, {3.0f, 4.0f}, false, 1, 3, 4, false, false);
    MatchSpec::SetCrateContents(1, 5, 6, 7, 8, 9, 10);
    Finish();
    g_Ms.m_Match.Crates.Slots[0].ID = 1;
    g_Ms.m_Match.Crates.Slots[1].ID = 2;
    // The first of the two crates is refused. Both records have the same contents, so AddContent
    // lines for the refused one would show up as duplicates.
    crates->refuse = 1;
    Spawn();
    EXPECT_EQ(LinesWith("SpawnCrate").size(), 2u);
    // These lines belong to the second record: it is the first crate actually made and so has
    // number 0. All three pairs hold a content and some ammo, so all three arrive, in record
    // order.
    EXPECT_EQ(LinesWith("AddContent"),
              (std::vector<std::string>{"Crate 0 AddContent 5 6", "Crate 0 AddContent 7 8",
                                        "Crate 0 AddContent 9 10"}));
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Crate, 1)), nullptr);
    EXPECT_EQ(ES_EntityManager::Find(XID(ES_EntityManager::kType_Crate, 2)), crates->made[0].Get());
}

// The payload manager reads a landscape object's position as a world position and turns it into
// landscape coordinates itself: a placed object's description carries the record's position as
// stored, so that it lands where the record says (not mirrored about the horizon); a random
// object's start is only a start, given in landscape coordinates.
TEST_F(LandscapeObjectManTest, APlacedObjectsDescriptionCarriesItsStoredWorldPosition)
{
    MatchSpec::SetNumSentryGuns(1);
    MatchSpec::SetSentryGun(0, 1, {-250.0f, 300.0f}, true);
    MatchSpec::SetNumElectromagnets(1);
    MatchSpec::SetElectromagnet(0, false, false, {40.0f, -75.0f}, false);
    MatchSpec::SetNumOilBarrels(1);
    MatchSpec::SetNumMines(1);
    // Two random mines are asked for so that the step between their starts can be seen: the first
    // starts at x 0, the second at x 200, both at y -2000.
    MatchSpec::SetRandomMineCount(2);
    Finish();
    g_Ms.m_Match.OilBarrels.Slots[0] = {2, {600.0f, 125.0f}, true};
    g_Ms.m_Match.Mines.Slots[0] = {4, {-10.0f, -20.0f}, false, false};
    Spawn();
    std::vector<std::string> at;
    // Each line is cut before the owner, leaving only kind and position to compare.
    for (const std::string& line : LinesWith("Payload kind"))
        at.push_back(line.substr(0, line.find(" owner")));
    EXPECT_EQ(at, (std::vector<std::string>{"Payload kind 25 at -250,300", "Payload kind 29 at 40,-75",
                                            "Payload kind 21 at 600,125", "Payload kind 19 at -10,-20",
                                            "Payload kind 19 at 0,-2000", "Payload kind 19 at 200,-2000"}));
}

// The cases cover dud mines off, on with no chance set, and on with a chance that always hits.
TEST_F(LandscapeObjectManTest, TheDudRollIsDrawnOnlyWhileDudMinesAreOn)
{
    struct Case
    {
        // When this is false no number may be drawn, however high the chance, since an extra draw
        // would shift every later random result of the round.
        bool enabled;
        const char* vars;
        uint32_t draws;
    };
    const Case cases[] = {
        {false, "GameVars = { ChanceOfDudMine = 100; }", 0},
        {true, "GameVars = { }", 2},
        {true, "GameVars = { ChanceOfDudMine = 99; }", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vars);
        TearDown();
        SetUp();
        MatchSpec::SetDudMinesEnabled(c.enabled);
        MatchSpec::SetNumMines(1);
        MatchSpec::SetRandomMineCount(1);
        MatchSpec::SetRandomTankMineCount(1);
        Finish();
        g_Ms.m_Match.Mines.Slots[0] = {1, {0.0f, 0.0f}, true, false};
        Spawn(c.vars);
        // Two draws are one for the random mine and one for the random tank mine; the placed mine
        // draws none, as its record already says whether it is a dud. This check must come before
        // the reseeding below.
        EXPECT_TRUE(Drew(c.draws));
        // A placed mine marked a dud is one only while dud mines are on.
        ASSERT_EQ(LinesWith("ground 0 random 0").size(), 1u);
        EXPECT_NE(LinesWith("ground 0 random 0")[0].find(c.enabled ? "dud 1" : "dud 0"), std::string::npos);
        // Starts at 0 for the case that sets no ChanceOfDudMine. The roll still happens there, and
        // a draw of 0 makes a dud because the comparison includes equality.
        uint32_t chance = 0;
        GameVars::ToUint("ChanceOfDudMine", &chance);
        LogicalRandom::Seed(kSeed);
        // The kinds are listed in spawn order, mine before tank mine, so that each replayed draw
        // meets the object it decided. The position in the first pattern keeps the placed mine at
        // 0,0 out.
        for (const char* kind : {"Payload kind 19 at 0,-2000", "Payload kind 48"})
        {
            // The && skips the draw while dud mines are off, just as the spawn does. GetInt(100)
            // gives 0 to 99, so a chance of 99 already makes every roll a dud.
            const bool dud = c.enabled && LogicalRandom::GetInt(100) <= chance;
            ASSERT_EQ(LinesWith(kind).size(), 1u);
            EXPECT_NE(LinesWith(kind)[0].find(dud ? "dud 1" : "dud 0"), std::string::npos) << kind;
        }
    }
}

// The largest 32-bit count checks that the limits, 36 for vehicles and for static guns and 64 for
// each payload kind, hold where adding one to the raw count would wrap to zero.
TEST_F(LandscapeObjectManTest, CountsOfTwoToTheThirtyTwoLessOneAreCutToWhatTheRoundHolds)
{
    const uint32_t most = 0xFFFFFFFFu;
    MatchSpec::SetRandomVehicleCount(most);
    MatchSpec::SetRandomStaticGunCount(most);
    MatchSpec::SetRandomSentryGunCount(most);
    MatchSpec::SetRandomElectromagnetCount(most);
    MatchSpec::SetRandomBarrelCount(most);
    MatchSpec::SetRandomMineCount(most);
    MatchSpec::SetRandomTankMineCount(most);
    // Forty places exceed the 36 vehicle tries, so only the pool limits how many tanks appear.
    land->answers.assign(40, XVector2f{1.0f, 2.0f});
    Spawn("GameVars = { VehicleSpawnWeightings = { Tank = 1; } }");
    // Every one of the 36 tries draws; only the four pooled tanks are placed, spread for 36.
    EXPECT_EQ(LinesWith("LoadDefinition 0,0").size(), 4u);
    // The spacing follows the cut count, not the four tanks that get placed: 4096 / (36 + 1) =
    // 110.703.
    for (const std::string& line : LinesWith("FindPlacement Vehicle"))
        EXPECT_NE(line.find("spacing 110.703"), std::string::npos) << line;
    EXPECT_EQ(LinesWith("Payload kind 25").size(), 64u);
    EXPECT_EQ(LinesWith("Payload kind 29").size(), 64u);
    EXPECT_EQ(LinesWith("Payload kind 21").size(), 64u);
    EXPECT_EQ(LinesWith("Payload kind 19").size(), 64u);
    EXPECT_EQ(LinesWith("Payload kind 48").size(), 64u);
    // Five payload kinds with 64 each, and every call carries the count after the cut.
    EXPECT_EQ(LinesWith("random 1 count 64").size(), 5u * 64u);
    // 36 vehicle and 36 static-gun lotteries, 64 polarities; dud mines are off.
    EXPECT_TRUE(Drew(36 + 36 + 64));
    // The random barrels, mines and tank mines take their pools' lowest free ids in turn.
    EXPECT_NE(LinesWith("Payload kind 21").back().find("scene 64 "), std::string::npos);
    // Tank mines draw on the same pool as mines: the mines hold 1 to 64 and the tank mines follow
    // with 65 to 128. The space after the number keeps a longer id from matching.
    EXPECT_NE(LinesWith("Payload kind 48").back().find("scene 128 "), std::string::npos);
}

// Each round's end clears the event system, whose pools then give the next round's random
// barrels the same ids again: five rounds of 64 take ids 1 to 64 each time, where ids kept
// across rounds would run the 200-id pool dry in the fourth.
TEST_F(LandscapeObjectManTest, FiveRoundsOfSixtyFourRandomBarrelsEachTakeIdsOneToSixtyFour)
{
    MatchSpec::SetRandomBarrelCount(64);
    land->answers.assign(64, XVector2f{1.0f, 2.0f});
    // The rounds run within one fixture without another SetUp, so the ids can be freed only by the
    // notice at the end of each round.
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE(round);
        Spawn();
        const std::vector<std::string> barrels = LinesWith("Payload kind 21");
        ASSERT_EQ(barrels.size(), 64u);
        EXPECT_NE(barrels.front().find("scene 1 "), std::string::npos) << barrels.front();
        EXPECT_NE(barrels.back().find("scene 64 "), std::string::npos) << barrels.back();
        // The notice is what clears the event system here; the check after it shows that id 1 is
        // free again before the next round starts.
        RoundServices::Get().Tell(RoundServices::kNotice_EventsClear, 0);
        EXPECT_FALSE(ES_EntityManager::Find(ES_EntityManager::kType_Barrel)->IsIDUsed(1));
        // The pointer to this round's manager is let go before Spawn attaches the next one.
        objects.Reset();
        land->answers.assign(64, XVector2f{1.0f, 2.0f});
    }
}

TEST_F(LandscapeObjectManTest, TheRoundsNoticePutsTheObjectsDownAndTheSnapshotIsOneByte)
{
    MatchSpec::SetRandomSentryGunCount(3);
    Spawn();
    ClearLog();
    // Switched on after the first spawn, so that spawned counts only the objects the notice puts
    // down: 3, not 6.
    payloads->quiet = true;
    RoundServices::Get().Tell(RoundServices::kNotice_LandscapeObjectsPlace, 0);
    EXPECT_EQ(payloads->spawned, 3u);

    EXPECT_EQ(objects->GetRunState(), 1);
    // Update returns a sixtieth of a second even when it is given no elapsed time.
    EXPECT_EQ(objects->Update(0.0f), 1.0f / 60.0f);
    HuxPtr<BaseManager> plain = harness.Attach<BaseManager>(CLSID_BaseManager);
    const uint32_t size = objects->GetSnapshotSize(0);
    ASSERT_EQ(size, plain->GetSnapshotSize(0) + 1);
    // The buffer is filled with a value other than 0, so the zero checked below must have been
    // written by SaveSnapshot.
    std::vector<uint8_t> bytes(size, 0xAB);
    ASSERT_EQ(objects->SaveSnapshot(bytes.data()), size);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_STREQ(objects->GetSnapshotFieldName(0), "LandscapeObjectMan");
}
} // namespace
