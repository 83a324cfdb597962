// A whole turn on the match harness, repeated bit for bit: the current creature walks right,
// jumps onto a slope, walks off a low ledge and drops unharmed, takes a two-bullet gun from the
// weapon menu and fires it, aimed level, into a creature of the other team. Every frame's tree
// checksum and the whole-game snapshot's hash at frames 0, 300 and 600 agree over two runs, with
// the collision step inline and on eight workers, and a snapshot saved at frame 300 and loaded
// into a world built afresh runs on to the same frame 600.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Creature/InputKit.h"
#include "../Creature/SkurlTestKit.h"
#include "../Gadgets/GadgetFixture.h"
#include "../Match/Harness/PoolRun.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/Trackable.h"

using namespace SkurlTestKit;

namespace
{
constexpr int kFrames = 600;
constexpr int kSaveFrame = 300;

// The turn's land, in a stretch of x the shared fixture leaves empty (landscape y down): a
// floor, a slope rising a pixel every two, a plateau whose right edge drops 30 pixels to a lower
// floor, and the water well below.
constexpr int32_t kFloorTop = 100;
constexpr int32_t kSlopeFrom = 1300;
constexpr int32_t kSlopeTo = 1400;
constexpr int32_t kPlateauTop = kFloorTop - (kSlopeTo - kSlopeFrom) / 2;
constexpr int32_t kLedgeEdge = 1420;
constexpr int32_t kLowerTop = kPlateauTop + 30;
constexpr float kStartX = 1260.0f;
constexpr float kTargetX = 1620.0f;
constexpr float kWater = 400.0f;

void DrawLand()
{
    FixtureLand::Fill(1150, kFloorTop, kSlopeFrom, kFloorTop + 20);
    for (int32_t x = kSlopeFrom; x <= kSlopeTo; ++x)
        FixtureLand::Fill(x, kFloorTop - (x - kSlopeFrom) / 2, x, kFloorTop + 20);
    FixtureLand::Fill(kSlopeTo, kPlateauTop, kLedgeEdge, kFloorTop + 20);
    FixtureLand::Fill(kLedgeEdge + 1, kLowerTop, 1900, kLowerTop + 20);
    FixtureLand::Scene::SetWater(kWater);
}

// The gun: two bullets a volley, six frames apart; its aim starts level (the team has no
// remembered aim yet) and goes no higher.
constexpr const char* kGun = "AimAngleHelper = { Wedges = { W = { Dir = \"MinToMax\"; Min = 90; Max = 180; } } } "
                             "NumBullets = 2; DelayBetweenBullets = 0.1; DeploymentLimit = 1; "
                             "DirectFireMaxRange = 1000; ShockRangeMin = 8; ShockRangeMax = 12; "
                             "ShockDamageMin = 15; ShockDamageMax = 15; PushRangeMin = 8; PushRangeMax = 12; "
                             "PushForceMin = 1; PushForceMax = 2;";

// The explosion manager of the round until its own explosions land: a gun's explosion goes to
// the bodies in reach through the physics world, as the full one hands it on. The damage by
// distance is the full one's too; here every body in reach takes the shock damage at the centre.
class RelayedExplosions : public ExplosionMan
{
public:
    void TriggerExplosion(const ExplosionDesc& description) override
    {
        ++triggered;
        ExplosionDesc flat = description;
        flat.shockDamage = flat.shockDamageNear;
        if (PhysicsMan* physics = PhysicsMan::Get())
            physics->ApplyExplosion(flat);
    }
    int triggered = 0;
};

// What the scripted turn did, read frame by frame.
struct Story
{
    float mostX = -1e9f;
    bool jumped = false;
    bool fell = false;
    bool landedAfterFall = false;
    int32_t shooterHealth = -1;
    int32_t targetDamage = 0;
    int bullets = 0;
};

struct Trace
{
    std::vector<uint32_t> checksums; // one a frame, frames 1..600 (or 301..600 after a load)
    std::vector<uint32_t> hashes;    // at frames 0, 300, 600 (300 and 600 after a load)
    Story story;
};

// One scripted input: a press or release on a routing node, or the weapon menu's choice.
enum Kind
{
    kPress = 14,
    kRelease = 15,
    kSelectGun = 100,
};

struct Input
{
    int frame;
    Kind kind;
    uint32_t node;
    const char* action;
};

const std::vector<Input>& Script()
{
    static const std::vector<Input> script = {
        {10, kPress, kNode_Skurl, "SkurlRight"},
        {30, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {31, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
        {230, kRelease, kNode_Skurl, "SkurlRight"},
        {240, kSelectGun, 0, nullptr},
        {320, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {321, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    return script;
}

void RegisterActions()
{
    ClearInputActions();
    for (const char* name : {"SkurlLeft", "SkurlRight", "SkurlJumpPrimary", "SkurlJumpSecondary", "SkurlUp",
                             "SkurlDown", "SkurlFireWeapon", "SkurlEnterExitVehicle", "SkurlFlipFace",
                             "SkurlAltFireWeapon", "FuseNext", "SkurlAimAngle", "SkurlAimAngleSet"})
        RegisterInputAction(name, true);
}

uint32_t HashNow()
{
    GameSnapshot snapshot;
    EXPECT_EQ(snapshot.Save(kSnapshot_ReplayFileCheck), S_OK);
    return snapshot.GetHash();
}

// The round of the turn: the creature world, the weapon table, the gadget manager, the
// payloads, the landscape manager and the explosions; the shooter (team 0) and its target
// (team 1) placed; the turn statistics as a turn's start leaves them.
struct TurnWorld
{
    explicit TurnWorld(bool threaded) : w((FreshRegistries(), threaded))
    {
        DrawLand();
        RegisterActions();
        Harness& h = w.world.round.harness;
        h.MakeLandscape();
        h.teamLogic.Initialise();
        legacy = h.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
        payloads = h.Attach<PayloadMan>(CLSID_PayloadMan);
        // The definitions are in before the gadget manager loads its aim helpers from them.
        gun = GetEquipIndex("Shotgun");
        SetEquipDefinition(gun, GadgetTesting::Definition(kGun).Get());
        gadgets = h.Attach<GadgetMan>(CLSID_GadgetMan);
        memory = h.Attach<UISettings>(CLSID_UISettings);
        h.teamLogic.SetAmmo(0, gun, 3);
        shooter = w.Creature(0, {kStartX, float(kFloorTop)});
        target = w.Creature(4, {kTargetX, float(kLowerTop)});
        // The creature manager gives each its health from the match description.
        shooter->SetHealth(100);
        target->SetHealth(100);
        BaseTurnStats& turn = *w.world.round.turn;
        turn.SetCurrentTeam(0);
        turn.SetCurrentSkurl(0);
        turn.SetCurrentSkurlIndex(0);
        turn.SetTurnInProgress(true);
        turn.SetTurnFrameCount(0);
        turn.SetInHotSeat(false);
        turn.SetTurnClockRunning(true);
        turn.SetTurnTime(45.0f);
        turn.SetReplayable(false);
        turn.SetWeaponChangeAllowed(true);
        shooter->SetIsCurrent(true);
        shooter->OnTurnStart();
        shooter->OnTurnBegins();
    }
    ~TurnWorld()
    {
        SetEquipDefinition(gun, nullptr);
        DefinitionRegistry::Clear();
        ClearInputActions();
    }
    using Harness = MatchHarness::Harness;
    // Entity handles and definition ids are numbered by registries of the whole process; each
    // run starts them as the game's start-up does, so that its ids are another process's.
    static void FreshRegistries()
    {
        Trackable::ResetRegistry();
        DefinitionRegistry::Clear();
    }

    void Inputs(int frame)
    {
        for (const Input& in : Script())
        {
            if (in.frame != frame)
                continue;
            if (in.kind == kSelectGun)
                shooter->RequestCurrentEquip(int32_t(gun), true);
            else
                InputKit::Send(in.node, in.kind, in.action, in.kind == kPress ? 1.0f : 0.0f);
        }
    }

    void Read(Story& story)
    {
        const XVector2f at = shooter->GetLandscapePosition();
        story.mostX = std::max(story.mostX, at.x);
        const int32_t state = shooter->GetState();
        story.jumped = story.jumped || state == kSkurlState_Jumping;
        story.fell = story.fell || state == kSkurlState_Falling;
        story.landedAfterFall = story.landedAfterFall || (story.fell && state == kSkurlState_Landing);
        story.shooterHealth = shooter->GetHealth() - shooter->GetPendingDamage();
        story.targetDamage = target->GetPendingDamage();
        story.bullets = explosions->triggered;
    }

    CreatureWorld w;
    HuxPtr<RelayedExplosions> explosions{new RelayedExplosions};
    HuxPtr<LegacyWeaponData> legacy;
    HuxPtr<PayloadMan> payloads;
    HuxPtr<GadgetMan> gadgets;
    HuxPtr<UISettings> memory;
    uint32_t gun = 0;
    HuxPtr<Skurl> shooter;
    HuxPtr<Skurl> target;
};

// The scripted turn from frame 0, saving at frame 300 when asked; or, given a snapshot, built
// afresh, loaded at frame 300 and run on from there.
Trace RunTurn(bool threaded, GameSnapshot* save = nullptr, GameSnapshot* load = nullptr)
{
    TurnWorld world(threaded);
    EXPECT_EQ(world.w.Physics()->IsThreaded(), threaded);
    Trace trace;
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = kSaveFrame;
    }
    trace.hashes.push_back(HashNow());
    for (; frame < kFrames;)
    {
        world.Inputs(frame);
        world.w.Frame();
        ++frame;
        trace.checksums.push_back(world.w.world.round.harness.checksums.back());
        world.Read(trace.story);
        if (frame == kSaveFrame)
        {
            trace.hashes.push_back(HashNow());
            if (save != nullptr)
            {
                EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
            }
        }
    }
    trace.hashes.push_back(HashNow());
    return trace;
}

void ExpectTheStory(const Story& story)
{
    EXPECT_GT(story.mostX, float(kLedgeEdge)) << "walked right from x " << kStartX << ", up the slope and off the ledge";
    EXPECT_TRUE(story.jumped);
    EXPECT_TRUE(story.fell) << "off the ledge";
    EXPECT_TRUE(story.landedAfterFall);
    EXPECT_EQ(story.shooterHealth, 100) << "the drop did no damage";
    EXPECT_EQ(story.bullets, 2);
    EXPECT_EQ(story.targetDamage, 30) << "both bullets hit the target";
}

void ExpectSameTrace(const Trace& a, const Trace& b, const char* what)
{
    PoolRun::ExpectSame(a.checksums, b.checksums, what);
    ASSERT_EQ(a.hashes, b.hashes) << what;
}

// Two runs and a load into a fresh world in one collision setting.
void RunBothWays(bool threaded)
{
    GameSnapshot saved;
    const Trace first = RunTurn(threaded, &saved);
    ASSERT_EQ(first.checksums.size(), size_t(kFrames));
    ASSERT_EQ(first.hashes.size(), 3u);
    ExpectTheStory(first.story);
    ExpectSameTrace(RunTurn(threaded), first, "a second run");
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(threaded, nullptr, &saved);
    ASSERT_EQ(loaded.checksums.size(), size_t(kFrames - kSaveFrame));
    for (size_t i = 0; i < loaded.checksums.size(); ++i)
        ASSERT_EQ(loaded.checksums[i], first.checksums[size_t(kSaveFrame) + i]) << "frame " << kSaveFrame + i + 1;
    EXPECT_EQ(loaded.hashes[0], first.hashes[1]) << "the loaded world is the saved one";
    EXPECT_EQ(loaded.hashes[1], first.hashes[2]) << "and it ends where the first run ended";
    EXPECT_EQ(loaded.story.bullets, 2) << "the loaded world fired the volley itself";
    EXPECT_EQ(loaded.story.targetDamage, 30);
}
} // namespace

// Run by the threaded test below in a process of its own, its pool of eight workers started.
TEST(WholeTurnDeterminismTest, DISABLED_PoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_WHOLE_TURN_POOL", "HUX_WHOLE_TURN_TRACE");
    ASSERT_FALSE(path.empty());
    RunBothWays(true);
    if (!HasFailure())
        PoolRun::WriteTrace(path, {1});
}

TEST(WholeTurnDeterminismTest, InlineCollisionRepeatsAndLoadsBitForBit)
{
    RunBothWays(false);
}

TEST(WholeTurnDeterminismTest, ThreadedCollisionOnEightWorkersRepeatsAndLoadsBitForBit)
{
    const PoolRun::Trace done =
        PoolRun::InChild("WholeTurnDeterminismTest.DISABLED_PoolRun", "HUX_WHOLE_TURN_POOL", "HUX_WHOLE_TURN_TRACE", 8);
    EXPECT_EQ(done, PoolRun::Trace{1}) << "the child ran the turn to its end";
}
