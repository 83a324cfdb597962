// A crate's presentation and end on a tuning of the test's own: the crate and spawn-effect
// meshes, the sounds of each state, the landing's impact, the blast and its chained payloads,
// the destroyed crate's tally, explosions that never push it, and the two bounded pixel walks
// (the teleport's rise out of land and the spawner's sink onto it), and loaded blocks a damaged save
// could hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "../Match/Harness/Fakes.h"
#include "../Vehicle/VehicleWorld.h"
#include "CrateTestKit.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/WS_System.h"

using namespace VehicleWorld;

namespace
{
std::string Tuning(const char* chained, uint32_t count)
{
    return std::string("Crates = {\n"
                       "    Health = 30; ExplodeDelay = 0.5; ParachuteSpawnHeight = 400.0; ParachuteDropHeight = 20.0;\n"
                       "    ParachuteDropSpeed = 2.0; PickupRadius = 24.0; MaxCratesOnLandscape = 5; CrateZPos = 10.0;\n"
                       "    Mass = 1.0; BounceLevel = 0.2; BounceFriction = 0.6; AirFriction = 1.0; GravityResponse = 1.0;\n"
                       "    ShockRangeMin = 10.0; ShockRangeMax = 60.0; ShockDamageMin = 10.0; ShockDamageMax = 40.0;\n"
                       "    PushRangeMin = 10.0; PushRangeMax = 70.0; PushForceMin = 2.0; PushForceMax = 8.0;\n"
                       "    LandGougeRadius = 30.0; ExplosionParticleName = \"CrateBlast\";\n"
                       "    ChainedPayloadID = \"") +
           chained + "\"; ChainedPayloads = " + std::to_string(count) +
           "; ChainedPower = 50.0;\n"
           "    ChainedPowerVariance = 20.0; ChainedSprayAngle = 90.0; ChainedDirection = 0.0;\n"
           "    SpawnEffect = \"CrateBeam\"; LandParticle = \"CrateDust\"; CollectParticle = \"CrateSparkle\";\n"
           "    WeaponCrate = {\n"
           "        Sounds = { ParachuteSpawn = \"ChuteOpen\"; TeleportSpawn = \"Beam\"; ParachuteClose = \"ChuteClose\";\n"
           "                   Impact = \"Thud\"; Collect = \"Pickup\"; Destroyed = \"Boom\"; }\n"
           "        Weightings = { Bazooka = 1; }\n"
           "    }\n"
           "}\n";
}

// Keeps what it is told of crates.
class HeardCrates : public TallyMan
{
public:
    void OnCrateEvent(const TallyCrateEvent& event) override { events.push_back(event); }
    std::vector<TallyCrateEvent> events;
};

struct PresentedCrates
{
    explicit PresentedCrates(const char* chained = "kPayload_Grenade", uint32_t count = 4)
    {
        world.folder.Write("Scripts/Crates.txt", Tuning(chained, count));
        payloads = world.round.harness.Attach<MatchHarness::FakePayloadMan>(CLSID_PayloadMan);
        crates = world.round.harness.MakeCrates();
    }
    BaseCrate* Crate() const { return crates->GetPooledCrate(BaseCrate::kCrate_Weapon, 0); }
    bool Playing(uint32_t sound) const
    {
        const BaseSound* made = Crate()->GetSound(sound);
        return made != nullptr && made->IsPlaying();
    }
    // A weapon crate at the world position: by parachute, teleported, or placed at rest.
    BaseCrate* Spawn(const XVector2f& at, bool parachute, bool silent, bool indestructible = false)
    {
        CrateContentList list;
        list.SetWeight(0, 1);
        BaseCrate* crate = Crate();
        EXPECT_TRUE(crate->Spawn(at, list, -1, parachute, silent, false, indestructible, -1.0f, false, -1, 0));
        return crate;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Frame();
    }
    float Now() { return TaskMan::GetInstance()->GetGameTime(); }

    World world;
    bool optionsCopied = std::filesystem::copy_file(CrateTestKit::ShippedOptions(), world.folder.path + "/Scripts/GameOptions.txt",
                                                    std::filesystem::copy_options::overwrite_existing);
    HuxPtr<CollisionMasks> masks = CrateTestKit::UseShippedMasks();
    HuxPtr<MatchHarness::FakePayloadMan> payloads;
    CrateMan* crates = nullptr;
};

// World positions (y up) over the fixture's floor, whose top is at landscape y 100: in the air,
// and resting on it (a crate is 24 pixels tall).
constexpr XVector2f kAbove{FixtureLand::kFloorX, -FixtureLand::kFloorTop + 60.0f};
constexpr XVector2f kOnFloor{FixtureLand::kFloorX, -FixtureLand::kFloorTop + 12.0f};

TEST(CratePresentationTest, EachArrivalShowsTheTypesMeshAndPlaysItsOwnSound)
{
    struct Case
    {
        const char* name;
        bool parachute;
        bool silent;
        int32_t state;
        int32_t sound; // -1 none
        bool spawnEffect;
    };
    const Case cases[] = {
        {"parachute", true, false, BaseCrate::kCrateState_Spawn, CrateDesc::kSound_ParachuteSpawn, true},
        {"teleport", false, false, BaseCrate::kCrateState_TeleportIn, CrateDesc::kSound_TeleportSpawn, true},
        {"placed", false, true, BaseCrate::kCrateState_Idle, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresentedCrates p;
        ASSERT_NE(p.Crate()->GetCrateMesh(), nullptr);
        EXPECT_FALSE(p.Crate()->GetCrateMesh()->IsVisible()) << "dormant";
        for (uint32_t s = 0; s < CrateDesc::kSoundCount; ++s)
            ASSERT_NE(p.Crate()->GetSound(s), nullptr) << "one sound a named event";
        EXPECT_EQ(p.Crate()->GetSound(CrateDesc::kSound_Impact)->GetEventName(), XString("Skurls/Weapons/Thud"));
        BaseCrate* crate = p.Spawn(kAbove, c.parachute, c.silent);
        EXPECT_EQ(crate->GetState(), c.state);
        const BaseMesh* mesh = crate->GetCrateMesh();
        EXPECT_STREQ(mesh->GetMeshName(), "WeaponCrate");
        EXPECT_TRUE(mesh->IsVisible());
        EXPECT_FLOAT_EQ(mesh->GetPosition()[2], 0.1f) << "CrateZPos x 0.01";
        EXPECT_EQ(crate->GetSpawnEffectMesh()->IsVisible(), c.spawnEffect);
        if (c.spawnEffect)
        {
            EXPECT_STREQ(crate->GetSpawnEffectMesh()->GetMeshName(), "CrateBeam");
        }
        for (uint32_t s = 0; s < CrateDesc::kSoundCount; ++s)
            EXPECT_EQ(p.Playing(s), int32_t(s) == c.sound) << "sound " << s;
    }
}

TEST(CratePresentationTest, ATeleportedCrateLandsWithAnImpactAsLoudAsItsSpeedAndIdlesWithoutTheSpawnEffect)
{
    PresentedCrates p;
    BaseCrate* crate = p.Spawn(kAbove, false, false);
    while (crate->GetState() != BaseCrate::kCrateState_Idle && p.Now() < 8.0f)
        p.Frames(1);
    ASSERT_EQ(crate->GetState(), BaseCrate::kCrateState_Idle);
    EXPECT_EQ(crate->GetCrateBlock().impactEffectShown, 1u) << "the landing was seen";
    const BaseSound::Block& thud = crate->GetSound(CrateDesc::kSound_Impact)->GetBlock();
    EXPECT_STREQ(thud.parameterName, "Velocity");
    EXPECT_GT(thud.parameterValue, 0.0f);
    EXPECT_LE(thud.parameterValue, 1.0f);
    EXPECT_FALSE(crate->GetSpawnEffectMesh()->IsVisible()) << "idle hides the spawn effect";
    EXPECT_TRUE(crate->GetCrateMesh()->IsVisible());
}

TEST(CratePresentationTest, CollectionPlaysTheCollectSoundAndHidesTheMesh)
{
    PresentedCrates p;
    BaseCrate* crate = p.Spawn(kOnFloor, false, true);
    crate->Collect(nullptr);
    EXPECT_FALSE(crate->IsActive());
    EXPECT_TRUE(p.Playing(CrateDesc::kSound_Collect));
    p.Frames(1);
    EXPECT_FALSE(crate->GetCrateMesh()->IsVisible()) << "out of play, out of sight";
}

// A destroyed crate names the team that dealt the blow, waits its delay, then blows up with its
// own blast and sprays its chained payloads: each at the formula's speed and point for its angle.
TEST(CratePresentationTest, ADestroyedCrateIsTalliedToItsAttackerAndBurstsIntoItsChainedPayloads)
{
    PresentedCrates p;
    HuxPtr<HeardCrates> tally(new HeardCrates);
    BaseCrate* crate = p.Spawn(kOnFloor, false, true);
    BaseTurnStats::GetInstance()->SetAttacker(2, 5);
    crate->AddPendingDamage(30, 0);
    p.Frames(1);
    ASSERT_EQ(crate->GetState(), BaseCrate::kCrateState_Destroyed);
    ASSERT_EQ(tally->events.size(), 1u);
    EXPECT_EQ(tally->events[0].m_Kind, 1) << "destroyed";
    EXPECT_EQ(tally->events[0].m_TeamIndex, 2) << "the attacker's team";
    EXPECT_EQ(tally->events[0].m_EquipIndex, 50);
    const XVector2f at = crate->GetLandscapePosition();
    ExplosionDesc blast;
    ASSERT_TRUE(crate->FillExplosionDesc(blast, at));
    EXPECT_EQ(blast.shockDamageNear, 40.0f);
    EXPECT_EQ(blast.pushForceFar, 2.0f);
    EXPECT_EQ(blast.GetRadius(), 70.0f);
    EXPECT_STREQ(blast.soundName, "Skurls/Weapons/Boom");
    EXPECT_EQ(blast.particleHash, ExplosionDesc::HashName("CrateBlast"));
    while (crate->IsActive() && p.Now() < 3.0f)
        p.Frames(1);
    ASSERT_FALSE(crate->IsActive()) << "out of play once it blows";
    ASSERT_EQ(p.payloads->created.size(), 4u);
    const float power = 0.5f;
    for (const PayloadSpawnDesc& made : p.payloads->created)
    {
        EXPECT_EQ(made.PayloadKind, kPayload_Grenade);
        const float speed = std::sqrt(made.Direction.x * made.Direction.x + made.Direction.y * made.Direction.y);
        EXPECT_GE(speed, power * 0.8f - 1e-5f);
        EXPECT_LE(speed, power + 1e-5f);
        const float s = made.Direction.x / speed;
        const float c = -made.Direction.y / speed;
        EXPECT_GE(c, std::cos(3.14159265f / 4.0f) - 1e-4f) << "within 45 degrees of straight up";
        EXPECT_NEAR(made.Position.x - at.x, 8.0f * s, 1e-3f);
        EXPECT_NEAR(made.Position.y - at.y, -20.0f * c, 1e-3f);
    }
}

TEST(CratePresentationTest, NoChainedPayloadsForAKindPastTheLastOrACountOfNone)
{
    struct Case
    {
        const char* kind;
        uint32_t count;
    };
    for (const Case& c : {Case{"NoSuchPayload", 4}, Case{"kPayload_Max", 4}, Case{"kPayload_Grenade", 0}})
    {
        SCOPED_TRACE(c.kind);
        PresentedCrates p(c.kind, c.count);
        HuxPtr<HeardCrates> tally(new HeardCrates);
        BaseCrate* crate = p.Spawn(kOnFloor, false, true);
        crate->AddPendingDamage(30, 0);
        while (crate->IsActive() && p.Now() < 3.0f)
            p.Frames(1);
        EXPECT_FALSE(crate->IsActive());
        EXPECT_TRUE(p.payloads->created.empty());
    }
}

// A blast damages a crate but never pushes it; an indestructible crate takes no damage.
TEST(CratePresentationTest, ExplosionsDamageButNeverPushAndSpareTheIndestructible)
{
    for (const bool indestructible : {false, true})
    {
        SCOPED_TRACE(indestructible ? "indestructible" : "plain");
        PresentedCrates p;
        BaseCrate* crate = p.Spawn(kOnFloor, false, true, indestructible);
        // One step, so the body knows where it was.
        p.Frames(1);
        const XVector2f at = crate->GetLandscapePosition();
        ExplosionDesc blast(XVector2f{at.x, at.y + 4.0f});
        blast.shockRangeMin = 0.0f;
        blast.shockRangeMax = 50.0f;
        blast.shockDamageNear = 20.0f;
        blast.shockDamageFar = 10.0f;
        blast.pushRangeMin = 0.0f;
        blast.pushRangeMax = 50.0f;
        blast.pushForceNear = 9.0f;
        blast.pushForceFar = 9.0f;
        blast.ComputeRadius();
        const XVector2f before = crate->GetVelocity();
        crate->ApplyExplosion(blast);
        EXPECT_EQ(crate->GetVelocity().x, before.x);
        EXPECT_EQ(crate->GetVelocity().y, before.y);
        crate->ApplyPendingDamage();
        EXPECT_EQ(crate->GetHealth() < 30, !indestructible);
        EXPECT_TRUE(crate->IsActive());
    }
}

// Buried in land up to the world's top, the teleport's rise gives up at the edge and leaves the
// crate where it was; with no water the spawner's sink stops at the world's bottom edge.
TEST(CratePresentationTest, ThePixelWalksStopAtTheWorldsEdges)
{
    PresentedCrates p;
    MatchHarness::FakePhysicsMan& physics = *p.world.round.harness.physics;
    const WS_Rect bounds = WS_System::GetInstance()->GetWorldBounds();
    {
        BaseCrate* crate = p.Spawn(kOnFloor, false, true);
        const XVector2f from = crate->GetLandscapePosition();
        constexpr uint32_t kAlways = 1000000;
        physics.hits = kAlways;
        crate->SetState(BaseCrate::kCrateState_TeleportIn);
        const uint32_t asked = kAlways - physics.hits;
        physics.hits = 0;
        EXPECT_EQ(crate->GetLandscapePosition().x, from.x);
        EXPECT_EQ(crate->GetLandscapePosition().y, from.y) << "left where it was";
        // A spot's answer may take more than one question; the walk is what is bounded.
        const float pixels = from.y + bounds.top;
        EXPECT_LE(float(asked), 2.0f * pixels + 4.0f) << "no step far past the top";
        EXPECT_GE(float(asked), pixels - 2.0f) << "every pixel up to it";
        crate->Collect(nullptr);
    }
    {
        WS_System::GetInstance()->SetWaterLevel(-1.0e7f);
        constexpr uint32_t kAlways = 1000000;
        physics.hits = kAlways;
        const XVector2f start{kOnFloor.x, 100.0f};
        p.crates->SpawnCrate(BaseCrate::kCrate_Weapon, start, true, 0, 1, false, true, -1.0f, false, false, false, -1,
                             0);
        const uint32_t asked = kAlways - physics.hits;
        physics.hits = 0;
        const float pixels = -start.y - bounds.bottom;
        EXPECT_LE(float(asked), 2.0f * pixels + 4.0f) << "no step far past the bottom";
        EXPECT_GE(float(asked), pixels - 2.0f) << "every pixel down to it";
    }
}

// The crate's saved bytes, and the same loaded back into it after the change.
std::vector<uint8_t> Saved(BaseCrate* crate)
{
    std::vector<uint8_t> bytes(crate->GetSnapshotSize(0));
    EXPECT_EQ(crate->SaveSnapshot(bytes.data()), bytes.size());
    int32_t state = 0;
    std::memcpy(&state, bytes.data() + offsetof(BaseCrate::CrateBlock, state), sizeof(state));
    EXPECT_EQ(state, crate->GetState()) << "the crate's block leads its snapshot";
    return bytes;
}
void LoadBack(BaseCrate* crate, std::vector<uint8_t> bytes, size_t at, const void* value, size_t size)
{
    std::memcpy(bytes.data() + at, value, size);
    ASSERT_EQ(crate->LoadSnapshot(bytes.data()), bytes.size());
    crate->PostSnapshotLoad();
}

// A damaged save naming a state no crate has would leave the crate in play in a step that never
// moves on, and the crate phase would wait on it for ever.
TEST(CrateLoadTest, ALoadedStateTheCrateDoesNotKnowTakesItOutOfPlayAndTheCratesSettle)
{
    for (const int32_t state : {8, 99, -1, std::numeric_limits<int32_t>::min()})
    {
        SCOPED_TRACE(state);
        PresentedCrates p;
        BaseCrate* crate = p.Spawn(kAbove, false, false);
        ASSERT_EQ(crate->GetState(), BaseCrate::kCrateState_TeleportIn);
        EXPECT_FALSE(p.crates->AreCratesSettled());
        LoadBack(crate, Saved(crate), offsetof(BaseCrate::CrateBlock, state), &state, sizeof(state));
        EXPECT_FALSE(crate->IsActive());
        EXPECT_TRUE(p.crates->AreCratesSettled());
        p.Frames(2);
        EXPECT_FALSE(crate->GetCrateMesh()->IsVisible());
        EXPECT_EQ(p.crates->CountActiveCrates(), 0u);
    }
}

// Times that are not numbers in a loaded block (the close's end, the state's start) end their
// wait rather than holding the crate in the air or the beam for ever.
TEST(CrateLoadTest, ATimeThatIsNoNumberInALoadedBlockEndsItsWait)
{
    struct Case
    {
        const char* name;
        bool parachute;
        int32_t state;
        size_t at;
    };
    const Case cases[] = {
        {"closing", true, BaseCrate::kCrateState_ParachuteClose,
         sizeof(BaseCrate::CrateBlock) + offsetof(BaseCrate::ContentBlock, closeEnd)},
        {"teleporting", false, BaseCrate::kCrateState_TeleportIn, offsetof(BaseCrate::CrateBlock, stateTime)},
        {"landing", false, BaseCrate::kCrateState_Landing, offsetof(BaseCrate::CrateBlock, stateTime)},
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PresentedCrates p;
        BaseCrate* crate = p.Spawn(kAbove, c.parachute, false);
        crate->SetDropNow();
        while (crate->GetState() != c.state && p.Now() < 4.0f)
            p.Frames(1);
        ASSERT_EQ(crate->GetState(), c.state);
        LoadBack(crate, Saved(crate), c.at, &nan, sizeof(nan));
        ASSERT_EQ(crate->GetState(), c.state);
        const float end = p.Now() + 8.0f;
        while (crate->GetState() != BaseCrate::kCrateState_Idle && p.Now() < end)
            p.Frames(1);
        EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_Idle);
        EXPECT_TRUE(p.crates->AreCratesSettled());
    }
}

// A crate saved mid-teleport and loaded over a crate that was placed at rest in a world built
// afresh lands and idles on the frame the saved one does, with the same bytes.
TEST(CrateLoadTest, ACrateSavedMidTeleportLoadsIntoAFreshWorldAndIdlesOnTheSameFrame)
{
    constexpr int kSaveAt = 10;
    std::vector<uint8_t> bytes;
    int idleAt = 0;
    uint32_t checksum = 0;
    {
        PresentedCrates p;
        BaseCrate* crate = p.Spawn(kAbove, false, false);
        p.Frames(kSaveAt);
        ASSERT_EQ(crate->GetState(), BaseCrate::kCrateState_TeleportIn);
        bytes = Saved(crate);
        while (crate->GetState() != BaseCrate::kCrateState_Idle && idleAt < 600)
            p.Frames(1), ++idleAt;
        ASSERT_EQ(crate->GetState(), BaseCrate::kCrateState_Idle);
        checksum = crate->GetSnapshotChecksum();
    }
    PresentedCrates p;
    BaseCrate* crate = p.Spawn(kOnFloor, false, true);
    p.Frames(kSaveAt);
    ASSERT_EQ(crate->LoadSnapshot(bytes.data()), bytes.size());
    crate->PostSnapshotLoad();
    EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_TeleportIn);
    int frames = 0;
    while (crate->GetState() != BaseCrate::kCrateState_Idle && frames < 600)
        p.Frames(1), ++frames;
    EXPECT_EQ(frames, idleAt);
    EXPECT_EQ(crate->GetSnapshotChecksum(), checksum);
    EXPECT_TRUE(crate->GetCrateMesh()->IsVisible());
}
} // namespace
