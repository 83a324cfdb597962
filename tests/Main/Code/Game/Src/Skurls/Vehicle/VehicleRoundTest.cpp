// The vehicle manager in a round played by the game's own turn logic on the whole-turn land,
// with the data set's vehicle definitions, the game's own tank and a test class under the machine
// gun's class id: the manager pools and places the match's vehicles; a tank brought to no
// health explodes alone in the turn's damage phase, is left a wreck, and the other team's turn
// follows; the same round run twice ends on the same tree, and so does one saved before and
// after the hit and loaded into a round built afresh.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "VehicleWorld.h"

using namespace WholeTurnKit;
using TL = TurnLogic;

namespace
{
// Where the match places a tank and a machine gun: on the lower floor, past the target.
const XVector2f kTankAt{1720.0f, -float(kLowerTop) + 20.0f};
const XVector2f kGunAt{1800.0f, -float(kLowerTop) + 20.0f};
// A frame of the first turn's InTurn: the tank is brought to no health.
constexpr int kHitFrame = 200;
// The next team is in its turn by about frame 1225: the damage phases wait while the damage
// numbers rise.
constexpr int kFrames = 1320;

// The volley's keys, then the shipped Shotgun's second round 60 frames after its first: the
// turn ends once both are fired.
const std::vector<WholeTurnKit::Input>& TwoRoundScript()
{
    using namespace WholeTurnKit;
    static const std::vector<Input> script = [] {
        std::vector<Input> keys = RealTurnKit::VolleyScript();
        keys.push_back({502, kPress, kNode_Skurl, "SkurlFireWeapon"});
        keys.push_back({502, kPress, kNode_Gadget, "SkurlFireWeapon"});
        keys.push_back({503, kRelease, kNode_Skurl, "SkurlFireWeapon"});
        keys.push_back({503, kRelease, kNode_Gadget, "SkurlFireWeapon"});
        return keys;
    }();
    return script;
}

struct Result
{
    std::vector<uint32_t> checksums;
    std::vector<uint32_t> mainStates;
    uint32_t endHash = 0;
    int32_t endTeam = -1;
    bool tankAliveAfterPlacement = false;
    bool gunAliveAfterPlacement = false;
    bool tankWreck = false;
    bool gunWreck = false;
    int32_t dueWhenScheduled = -1;
};

// The machine gun is a test class standing in for the game's; the tank is the game's own.
struct Classes
{
    Classes()
    {
        Huxmo::GetInstance()->RegisterCreatableClass(VehicleWorld::SimulatedPart::GetStaticClass());
        ReleaseVehicleDefinitions();
    }
    ~Classes()
    {
        ReleaseVehicleDefinitions();
        Huxmo::GetInstance()->UnregisterCreatableClass(VehicleWorld::SimulatedPart::GetStaticClass());
    }
    VehicleWorld::StandInClass gun{VehicleWorld::PoolVehicle<&CLSID_StaticMachineGun>::GetStaticClass()};
};

Result RunRound(const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr, int loadFrame = 0)
{
    Classes classes;
    Result result;
    // Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                         SchemeTestKit::BundleScripts());
    // The game's tank stands on its parts' shipped masks.
    ObjectsTestKit::CarryShippedMasks(r);
    MatchSpec::SetNumVehicles(2);
    const XVector2f at[2] = {kTankAt, kGunAt};
    const uint32_t types[2] = {kVehicle_Tank, kVehicle_StaticMachineGun};
    for (uint32_t i = 0; i < 2; ++i)
    {
        MatchSpec::SetVehicleType(i, types[i]);
        MatchSpec::SetVehiclePosition(i, at[i]);
        MatchSpec::SetVehicleFacing(i, 0);
        MatchSpec::SetVehicleHealth(i, 0);
        MatchSpec::SetVehicleMaxHealth(i, 0);
    }
    HuxPtr<VehicleMan> vehicles = r.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    EXPECT_TRUE(vehicles);
    if (!vehicles)
        return result;
    BaseVehicle* tank = vehicles->GetVehicle(0);
    BaseVehicle* gun = vehicles->GetVehicle(12);
    EXPECT_TRUE(tank != nullptr && gun != nullptr);
    if (tank == nullptr || gun == nullptr)
        return result;
    result.tankAliveAfterPlacement = tank->IsAlive();
    result.gunAliveAfterPlacement = gun->IsAlive();
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, TwoRoundScript(),
                   [&] { r.Creature(0)->RequestCurrentEquip(int32_t(r.gun), true); });
        if (frame == kHitFrame)
            tank->AddPendingDamage(tank->GetHealth(), 0);
    });
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        result.checksums.push_back(r.harness.checksums.back());
        result.mainStates.push_back(r.state());
        if (result.dueWhenScheduled == -1 && tank->IsExplosionScheduled())
            result.dueWhenScheduled = vehicles->FindVehicleDueToExplode();
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    result.tankWreck = tank->IsWreck();
    result.gunWreck = gun->IsWreck();
    result.endHash = HashNow();
    result.endTeam = r.turn().GetCurrentTeam();
    return result;
}
} // namespace

TEST(VehicleRoundTest, TheRoundPlacesItsVehiclesAndATankWithNoHealthExplodesAloneInTheDamagePhase)
{
    const Result run = RunRound();
    EXPECT_TRUE(run.tankAliveAfterPlacement);
    EXPECT_TRUE(run.gunAliveAfterPlacement);
    EXPECT_TRUE(run.tankWreck) << "exploded and left a wreck";
    EXPECT_FALSE(run.gunWreck);
    EXPECT_EQ(run.dueWhenScheduled, -1) << "no other vehicle was due while it waited to explode";
    EXPECT_NE(std::find(run.mainStates.begin(), run.mainStates.end(), uint32_t(TL::kMainState_ApplyingDamage2)),
              run.mainStates.end());
    EXPECT_EQ(run.endTeam, 1) << "the other team's turn";
    EXPECT_EQ(run.mainStates.back(), uint32_t(TL::kMainState_InTurn));

    const Result again = RunRound();
    EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
    EXPECT_EQ(again.endHash, run.endHash);
}

TEST(VehicleRoundTest, ARoundSavedBeforeAndAfterTheHitAndLoadedIntoAFreshRoundEndsOnTheSameTree)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        {{kHitFrame - 50, "before the hit"}, {kHitFrame + 1, "with the damage pending"}},
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame)
        { return RunRound(saves, load, loadFrame); },
        [](const Result& unbroken, const Result& loaded)
        {
            EXPECT_EQ(loaded.tankWreck, unbroken.tankWreck);
            EXPECT_EQ(loaded.gunWreck, unbroken.gunWreck);
            EXPECT_EQ(loaded.endTeam, unbroken.endTeam);
        });
}
