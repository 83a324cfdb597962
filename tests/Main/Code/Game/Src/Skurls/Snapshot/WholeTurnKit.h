// What the whole-turn tests share: the turn's land in a stretch of x the fixture leaves empty,
// the two-bullet gun, the round's explosion manager with the land cuts it makes seen,
// the scripted inputs (a press or release on a routing node, or the weapon menu's choice), the
// creature's input actions, the whole-game snapshot's hash, the per-process registries started
// as the game's start-up starts them, and the first frame at which two runs' checksums part.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../Creature/InputKit.h"
#include "../Gadgets/GadgetFixture.h"
#include "../Explosion/SeenLandCuts.h"
#include "../Match/Harness/ClassSwap.h"
#include "../Match/Harness/MatchHarness.h"
#include "../Physics/FixtureLand.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/Trackable.h"

namespace WholeTurnKit
{
// The turn's land (landscape y down): a floor, a slope rising a pixel every two, a plateau
// whose right edge drops 30 pixels to a lower floor, and the water well below.
constexpr int32_t kFloorFrom = 1150;
constexpr int32_t kFloorTop = 100;
constexpr int32_t kSlopeFrom = 1300;
constexpr int32_t kSlopeTo = 1400;
constexpr int32_t kPlateauTop = kFloorTop - (kSlopeTo - kSlopeFrom) / 2;
constexpr int32_t kLedgeEdge = 1420;
constexpr int32_t kLowerTop = kPlateauTop + 30;
constexpr int32_t kLowerTo = 1900;
constexpr float kStartX = 1260.0f;
constexpr float kTargetX = 1620.0f;
constexpr float kWater = 400.0f;

inline void DrawLand()
{
    FixtureLand::Fill(kFloorFrom, kFloorTop, kSlopeFrom, kFloorTop + 20);
    for (int32_t x = kSlopeFrom; x <= kSlopeTo; ++x)
        FixtureLand::Fill(x, kFloorTop - (x - kSlopeFrom) / 2, x, kFloorTop + 20);
    FixtureLand::Fill(kSlopeTo, kPlateauTop, kLedgeEdge, kFloorTop + 20);
    FixtureLand::Fill(kLedgeEdge + 1, kLowerTop, kLowerTo, kLowerTop + 20);
    FixtureLand::Scene::SetWater(kWater);
}

// The gun: two bullets a volley, six frames apart; its aim starts level (the team has no
// remembered aim yet) and goes no higher. Its blast falls off from 15 at 2 to 5 at 12 and
// gouges a hole of 16.
constexpr const char* kGun = "AimAngleHelper = { Wedges = { W = { Dir = \"MinToMax\"; Min = 90; Max = 180; } } } "
                             "NumBullets = 2; DelayBetweenBullets = 0.1; DeploymentLimit = 1; "
                             "DirectFireMaxRange = 1000; ShockRangeMin = 2; ShockRangeMax = 12; "
                             "ShockDamageMin = 5; ShockDamageMax = 15; PushRangeMin = 8; PushRangeMax = 12; "
                             "PushForceMin = 1; PushForceMax = 2; LandGougeRadius = 16;";
constexpr int32_t kBulletDamage = 15;
// The volley on the target: the first bullet's full damage, the second's a point short, its
// blast a little farther from the target the first one pushed.
constexpr int32_t kVolleyDamage = 29;

// The round's explosion manager, made by class id as the round makes it, the cuts it hands to
// the land's destruction seen.
inline HuxPtr<SeenLandCuts> AttachExplosions(MatchHarness::Harness& harness)
{
    MatchHarness::ClassSwap swap(SeenLandCuts::GetStaticClass(), ExplosionMan::GetStaticClass());
    return harness.Attach<SeenLandCuts>(CLSID_ExplosionMan);
}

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

// The script's input of the frame: the weapon choice through choose(), the rest to the router.
template <class Choose> void SendInputs(int frame, const std::vector<Input>& script, Choose choose)
{
    for (const Input& in : script)
    {
        if (in.frame != frame)
            continue;
        if (in.kind == kSelectGun)
            choose();
        else
            InputKit::Send(in.node, in.kind, in.action, in.kind == kPress ? 1.0f : 0.0f);
    }
}

inline void RegisterActions()
{
    ClearInputActions();
    for (const char* name : {"SkurlLeft", "SkurlRight", "SkurlJumpPrimary", "SkurlJumpSecondary", "SkurlUp",
                             "SkurlDown", "SkurlFireWeapon", "SkurlEnterExitVehicle", "SkurlFlipFace",
                             "SkurlAltFireWeapon", "FuseNext", "SkurlAimAngle", "SkurlAimAngleSet"})
        UserMan::RegisterAction(name, true, true);
}

// Every creature's first aim level (aim value 0), as these turns were laid out: a creature that
// never aimed otherwise starts at the settings' own first aim.
inline void LevelFirstAims(UISettings& settings)
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    ASSERT_NE(turn, nullptr);
    const int32_t current = turn->GetCurrentSkurl();
    for (int32_t creature = 0; creature < int32_t(UISettings::kCreatures); ++creature)
    {
        turn->SetCurrentSkurl(creature);
        settings.SetAimValue(0.0f);
    }
    turn->SetCurrentSkurl(current);
}

inline uint32_t HashNow()
{
    GameSnapshot snapshot;
    EXPECT_EQ(snapshot.Save(kSnapshot_ReplayFileCheck), S_OK);
    return snapshot.GetHash();
}

// The gun's definition, one datum for every world of the process: the registry answers a datum
// its first id, so each world's gun has the id an earlier world's had, whether or not a load
// held since (a game's boot) kept the registry from starting again.
inline const HuxScript::Datum* SharedGun()
{
    static const HuxPtr<HuxScript::Datum> gun = GadgetTesting::Definition(kGun);
    return gun.Get();
}

// Entity handles are numbered by a registry of the whole process; each run starts it as the
// game's start-up does, so that its handles are another process's. Definition ids need no such
// step: the worlds share one gun definition, which keeps its first id (SharedGun).
inline void FreshRegistries()
{
    Trackable::ResetRegistry();
}

// The first frame (counted from 1 at the run's start) whose checksum differs between a run
// loaded at frame `from` and the unbroken one; 0 when none does.
inline int FirstDifferingFrame(const std::vector<uint32_t>& unbroken, const std::vector<uint32_t>& loaded, int from)
{
    for (size_t i = 0; i < loaded.size(); ++i)
        if (size_t(from) + i >= unbroken.size() || loaded[i] != unbroken[size_t(from) + i])
            return from + int(i) + 1;
    return 0;
}
} // namespace WholeTurnKit
