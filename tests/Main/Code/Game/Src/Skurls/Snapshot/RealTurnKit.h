// A round on the whole-turn land played through the game's own turn logic: the round and match
// statistics, the activity table, the turn ender, the turn logic, the team logic, the weapon
// table, the gadget, creature, crafting and payload managers, the match statistics manager, the
// interface settings and the round ender, each made by class id in the round logic's order,
// the creatures made by the creature manager from a match description of two teams of two,
// and the program's turn services (none installed). Frames end their input frame before the
// script's input, as the program's logic frame does. Gadget and payload tests extend it with
// their own equipment and scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../Creature/SkurlTestKit.h"
#include "../Match/Flow/TurnLogicTestKit.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/PlacerCreatures.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "WorldSystem/ES_EntityManager.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMultiStorage.h"
#include "WholeTurnKit.h"

namespace RealTurnKit
{
// Where each creature of the description stands (landscape coordinates) and with what health.
struct Placement
{
    uint32_t team;
    uint32_t member;
    XVector2f at;
    uint32_t health;
};

// Team 1 on the floor the scripts walk from, a team-mate behind it; team 0 on the lower floor
// past the ledge. Seed 1's shuffled alliance order plays team 0 first: a round whose script
// acts in the first turn takes TeamsSwapped, which puts the first team on the floor.
inline std::vector<Placement> DefaultPlacements()
{
    using namespace WholeTurnKit;
    return {{1, 0, {kStartX, float(kFloorTop)}, 100},
            {1, 1, {1170.0f, float(kFloorTop)}, 100},
            {0, 0, {kTargetX, float(kLowerTop)}, 100},
            {0, 1, {1860.0f, float(kLowerTop)}, 100}};
}

// The placements with the two teams' places swapped, for a round whose logical sequence plays
// team 0 first: its creatures stand where team 1's stood.
inline std::vector<Placement> TeamsSwapped(std::vector<Placement> placements)
{
    for (Placement& p : placements)
        p.team = 1 - p.team;
    return placements;
}

// The shooter walks and jumps right, takes the gun and fires at the target. Frames counted from
// the round's opening; the first turn's InTurn begins at frame 122.
inline const std::vector<WholeTurnKit::Input>& VolleyScript()
{
    using namespace WholeTurnKit;
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlRight"},
        {152, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {153, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
        {352, kRelease, kNode_Skurl, "SkurlRight"},
        {362, kSelectGun, 0, nullptr},
        {442, kPress, kNode_Skurl, "SkurlFireWeapon"},
        {442, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {443, kRelease, kNode_Skurl, "SkurlFireWeapon"},
        {443, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    return script;
}

// The turn's keys beside the creature's: a short death delay and grace period.
constexpr const char* kTurnVars = "SkurlDeathDelaySecs = 0.5; EndOfTurnGracePeriod = 1; WarningTime = 3.0; "
                                  "WaterRiseAmount_Slow = 10.0; WaterRiseAmount_Medium = 25.0; "
                                  "WaterRiseAmount_Fast = 50.0; DefaultRetreatTimeSecs = 3;";

inline MatchHarness::HarnessOptions Options(const char* vars, bool realTargetHelper = false)
{
    MatchHarness::HarnessOptions options;
    options.realTargetHelper = realTargetHelper;
    options.hud = true;
    options.crates = true;
    options.gameVars = vars;
    return options;
}

struct Round
{
    // threaded: the collision step on the general pool's workers rather than inline.
    // equipScripts: a folder mounted as "scripts" before the equipment definitions load (the
    // data set's, say); none by default, so every row but the kit's gun has no definition.
    // realTargetHelper: the game's own target helper under the gadget manager, not the fake.
    // extraVars: game-variable keys of the test's own beside the turn's (a camera section, say).
    explicit Round(const std::vector<Placement>& placements = DefaultPlacements(), bool threaded = false,
                   const std::string& equipScripts = "", bool realTargetHelper = false, const char* extraVars = "")
        : vars((WholeTurnKit::FreshRegistries(), SkurlTestKit::Vars(threaded, (std::string(kTurnVars) + extraVars).c_str()))),
          harness(Options(vars.c_str(), realTargetHelper))
    {
        WholeTurnKit::DrawLand();
        WholeTurnKit::RegisterActions();
        harness.physics->Initialise();
        land = MatchHarness::Harness::Make<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        land->Initialise();
        Describe(placements);
        // Every seat signed in: a team whose player is gone surrenders.
        for (uint32_t t = 0; t < 4; ++t)
            harness.users.gamerNames[t] = "Player" + std::to_string(t);
        harness.users.Seat();
        round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
        match = harness.Attach<BaseMatchStats>(CLSID_BaseMatchStats);
        activities = harness.Attach<ActivityMan>(CLSID_ActivityMan);
        ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        logic = harness.Attach<TurnLogic>(CLSID_TurnLogic);
        if (logic && ender)
            logic->SetEnder(ender.Get());
        harness.MakeLandscape();
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        legacy = harness.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
        auto* vfs = dynamic_cast<XMultiStorage*>(GetDefaultStorage());
        if (!equipScripts.empty() && vfs != nullptr)
        {
            EXPECT_EQ(vfs->SetMount("scripts", (equipScripts + "/").c_str(), nullptr), S_OK);
        }
        // The definitions are in before the gadget manager loads its aim helpers from them.
        // A load held for the world, as the boot holds one: the gadget manager's own load is then
        // nested and leaves the definition put in here.
        LoadEquipDefinitions();
        // The round's gun is the "Shotgun" row: the data set's own when one is mounted (a round
        // of play uses the shipped rows), else the kit's two-bullet gun, the only definition of a
        // round with none.
        gun = GetEquipIndex("Shotgun");
        kitGun = GetEquipDatum(gun) == nullptr;
        if (kitGun)
            SetEquipDefinition(gun, WholeTurnKit::SharedGun());
        explosions = WholeTurnKit::AttachExplosions(harness);
        gadgets = harness.Attach<GadgetMan>(CLSID_GadgetMan);
        {
            MatchHarness::ClassSwap game(SkurlMan::GetStaticClass(), SkurlMan::GetStaticClass());
            skurls = harness.Attach<SkurlMan>(CLSID_SkurlMan);
        }
        // As the round's placement leaves them: each stands where described, and from there the
        // water may drown it.
        for (uint32_t i = 0; skurls && i < skurls->GetCount(); ++i)
            PlacerCreatures::EndWait(dynamic_cast<PhysicsEntity*>(skurls->GetSkurl(i)));
        // After the definitions are in, as the round makes it: it reads every row's recipe.
        crafting = harness.Attach<CraftingMan>(CLSID_CraftingMan);
        payloads = harness.Attach<PayloadMan>(CLSID_PayloadMan);
        stats = harness.Attach<StatsMan>(CLSID_StatsMan);
        settings = harness.Attach<UISettings>(CLSID_UISettings);
        WholeTurnKit::LevelFirstAims(*settings);
        roundEnder = harness.Attach<BaseRoundEnder>(CLSID_BaseRoundEnder);
    }
    ~Round()
    {
        ES_EntityManager::Clear();
        if (kitGun)
            SetEquipDefinition(gun, nullptr);
        UnloadEquipDefinitions();
        ClearInputActions();
    }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    static void Describe(const std::vector<Placement>& placements)
    {
        TurnKit::Setup setup;
        setup.matchType = 0;
        setup.turnSecs = 45;
        setup.hotSeatSecs = 1;
        setup.extra = [&] {
            for (const Placement& p : placements)
            {
                MatchSpec::SetSkurlCanWalk(p.team, p.member, true);
                MatchSpec::SetSkurlFacing(p.team, p.member, 1);
                MatchSpec::SetSkurlPosition(p.team, p.member, p.at);
                MatchSpec::SetSkurlHealth(p.team, p.member, p.health);
                MatchSpec::SetSkurlId(p.team, p.member, int32_t(100 + 10 * p.team + p.member));
            }
            MatchSpec::SetFallDamage(true);
            MatchSpec::SetNumCratesPerTurn(0);
        };
        TurnKit::Describe(setup);
    }

    // Each frame as the program's: the end of the input frame, then the step's input.
    void EndInputFrames(std::function<void()> step)
    {
        harness.endInputFrames = true;
        harness.guiStep = std::move(step);
    }
    // Ready and opened, as the round logic opens its turn logic; the first team given the gun.
    void Open()
    {
        harness.Frames(2);
        logic->Open();
        for (uint32_t t = 0; t < 2; ++t)
            teams->SetAmmo(t, gun, 3);
    }
    void Frame() { harness.Frame(); }
    uint32_t state() const { return logic->GetMainState(); }
    BaseTurnStats& turn() { return *BaseTurnStats::GetInstance(); }
    Skurl* Creature(int32_t index) const { return skurls->GetCreature(index); }
    Skurl* Current() const { return skurls->GetCurrentCreature(); }

    std::string vars;
    FixtureLand::Scene scene;
    MatchHarness::Harness harness;
    HuxPtr<LandPhysicsEntity> land;
    HuxPtr<SeenLandCuts> explosions;
    HuxPtr<BaseRoundStats> round;
    HuxPtr<BaseMatchStats> match;
    HuxPtr<ActivityMan> activities;
    HuxPtr<BaseTurnEnder> ender;
    HuxPtr<TurnLogic> logic;
    HuxPtr<TeamLogic> teams;
    HuxPtr<LegacyWeaponData> legacy;
    HuxPtr<GadgetMan> gadgets;
    HuxPtr<SkurlMan> skurls;
    HuxPtr<CraftingMan> crafting;
    HuxPtr<PayloadMan> payloads;
    HuxPtr<StatsMan> stats;
    HuxPtr<UISettings> settings;
    HuxPtr<BaseRoundEnder> roundEnder;
    uint32_t gun = 0;
    bool kitGun = false;
};
} // namespace RealTurnKit
