// The game's drill boat in a round played by the game's own turn logic on the whole-turn land
// with the data set's definitions: the turn's creature gets in by the real enter input, drives
// towards the plateau's edge, and fires the drill, which drives the boat on by itself and gouges into
// that hill (the land cut out of the map as the program's destruction does) until its duration
// ends. The same round run twice, inline and with the threaded collision step, ends on the same
// tree; one saved mid-drill and loaded into a round built afresh too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/Melee/VehicleDrillGadget.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"
#include "Skurls/Vehicle/DrillBoatVehicle.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "VehicleWorld.h"

using namespace WholeTurnKit;

namespace
{
// On the lower floor just left of the turn's creature (the sequence this match draws gives the
// turn to the creature at the target), facing the plateau's edge: the hill.
const XVector2f kBoatAt{kTargetX - 20.0f, -float(kLowerTop) + 8.0f};
constexpr int kFrames = 700;
constexpr int kFire = 310;
constexpr int kMidDrill = 430;

// Right off the lower floor's end into the water, which stands just below the floor, and back.
const std::vector<Input>& WaterScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {133, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {150, kPress, kNode_Vehicle, "SkurlRight"},
        {480, kRelease, kNode_Vehicle, "SkurlRight"},
        {500, kPress, kNode_Vehicle, "SkurlLeft"},
        {690, kRelease, kNode_Vehicle, "SkurlLeft"},
    };
    return script;
}

const std::vector<Input>& DrillScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {133, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {150, kPress, kNode_Vehicle, "SkurlLeft"},
        {300, kRelease, kNode_Vehicle, "SkurlLeft"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire, kPress, kNode_Vehicle, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Vehicle, "SkurlFireWeapon"},
    };
    return script;
}

// The land cuts the saving run had made by its save: the fresh world's fixture land gets them
// before the load, as the holes the program's destruction had drawn.
std::vector<SeenLandCuts::Seen>& CutsAtSave()
{
    static std::vector<SeenLandCuts::Seen> cuts;
    return cuts;
}

// What the round adds to the land and the pool's drill boat: a tank, or the water raised to just
// below the lower floor, with the ocean's body, the boat beside the creature facing the water.
struct Extras
{
    const XVector2f* tankAt = nullptr;
    bool water = false;
};

struct Result
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    bool occupied = false;
    float xAtFire = 0.0f;
    float xAfterDrill = 0.0f;
    int drillingFrames = 0;
    int autoDriveFrames = 0;
    bool dug = false;
    size_t cuts = 0;
    int32_t drillState = -1;
    int biteFrame = 0;
    int autoDriveAfterBite = 0;
    bool bitAtDrillEnd = false;
    bool bitAfter = false;
    float xAtEnd = 0.0f;
    int waterFrames = 0;
    bool waterAsWater = true;
    float furthest = 0.0f;
    bool landAgain = false;
};

Result RunRound(bool threaded, bool carve, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                int loadFrame = 0, const Extras& setup = {})
{
    const XVector2f* tankAt = setup.tankAt;
    const bool water = setup.water;
    Result result;
    ReleaseVehicleDefinitions();
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), threaded, SchemeTestKit::BundleScripts());
    ObjectsTestKit::CarryShippedMasks(r, "VPadUpThrustForHorizontalMove_Vehicle = 0.5; AdditionalVehicleBounds = { x = 100.0; y = 400.0; }");
    r.explosions->carve = carve;
    MatchSpec::SetNumVehicles(1);
    MatchSpec::SetVehicleType(0, kVehicle_DrillBoat);
    MatchSpec::SetVehiclePosition(0, water ? XVector2f{kTargetX + 20.0f, kBoatAt.y} : kBoatAt);
    if (water)
        MatchSpec::SetVehicleFacing(0, 1);
    HuxPtr<OceanPhysicsEntity> ocean;
    if (water)
    {
        FixtureLand::Scene::SetWater(float(kLowerTop) + 4.0f);
        ocean = MatchHarness::Harness::Make<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
        ocean->Initialise();
    }
    MatchSpec::SetVehicleFacing(0, 0);
    MatchSpec::SetVehicleHealth(0, 0);
    MatchSpec::SetVehicleMaxHealth(0, 0);
    if (tankAt != nullptr)
    {
        MatchSpec::SetNumVehicles(2);
        MatchSpec::SetVehicleType(1, kVehicle_Tank);
        MatchSpec::SetVehiclePosition(1, *tankAt);
        MatchSpec::SetVehicleFacing(1, 1);
        MatchSpec::SetVehicleHealth(1, 0);
        MatchSpec::SetVehicleMaxHealth(1, 0);
    }
    HuxPtr<VehicleMan> vehicles = r.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    EXPECT_TRUE(vehicles);
    if (!vehicles)
        return result;
    auto* boat = dynamic_cast<DrillBoatVehicle*>(vehicles->GetVehicle(VehicleMan::SlotOf(kVehicle_DrillBoat, 0)));
    EXPECT_NE(boat, nullptr) << "the pool made the game's drill boat";
    if (boat == nullptr)
        return result;
    const uint32_t drill = GetEquipIndex("DrillBoatDrill");
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        if (carve)
            for (const SeenLandCuts::Seen& seen : CutsAtSave())
                SeenLandCuts::Carve(seen.cut);
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] { SendInputs(frame, water ? WaterScript() : DrillScript(), [] {}); });
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        result.checksums.push_back(r.harness.checksums.back());
        const auto* gadget = dynamic_cast<const VehicleDrillGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(drill)));
        if (gadget != nullptr && frame > kFire)
        {
            const VehicleDrillGadget::DrillBlock& d = gadget->GetDrillBlock();
            if (d.state == VehicleDrillGadget::kDrill_Drilling)
                ++result.drillingFrames;
            result.dug = result.dug || d.digging != 0;
            result.drillState = d.state;
        }
        if (boat->GetMobileBlock().autoDrive != 0)
            ++result.autoDriveFrames;
        if (boat->GetDrillBoatBlock().inWater != 0)
        {
            ++result.waterFrames;
            result.waterAsWater = result.waterAsWater && boat->GetMobileBlock().alternativeEngine != 0 &&
                                  boat->GetCurrentMaxSpeed() == 0.8f;
        }
        if (result.waterFrames > 0 && boat->GetDrillBoatBlock().inWater == 0)
            result.landAgain = boat->GetMobileBlock().alternativeEngine == 0 && boat->GetCurrentMaxSpeed() == 1.0f;
        result.furthest = std::max(result.furthest, boat->GetWorldPosition().x);
        if (result.biteFrame == 0 && boat->GetDrillBoatBlock().drillBitten != 0)
            result.biteFrame = frame;
        if (result.biteFrame != 0 && frame > result.biteFrame && boat->GetMobileBlock().autoDrive != 0)
            ++result.autoDriveAfterBite;
        if (frame == kFire + 290)
            result.bitAtDrillEnd = boat->IsDrilling();
        if (frame == kFire - 1)
        {
            result.xAtFire = boat->GetWorldPosition().x;
            result.occupied = boat->HasOccupant();
        }
        if (frame == kFire + 300)
            result.xAfterDrill = boat->GetWorldPosition().x;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
            CutsAtSave() = r.explosions->seen;
        }
    }
    result.cuts = r.explosions->seen.size();
    result.bitAfter = boat->IsDrilling();
    result.xAtEnd = boat->GetWorldPosition().x;
    result.endHash = HashNow();
    ReleaseVehicleDefinitions();
    return result;
}

TEST(DrillBoatRound, TheTurnsCreatureFiresTheDrillWhichDrivesTheBoatIntoTheHillTheSameEachRun)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded collision" : "inline collision");
        const Result run = RunRound(threaded, true);
        ASSERT_EQ(run.checksums.size(), size_t(kFrames));
        EXPECT_TRUE(run.occupied) << "got in by the enter input";
        EXPECT_NEAR(run.drillingFrames, 300, 2) << "the data set's five seconds";
        EXPECT_EQ(run.drillState, VehicleDrillGadget::kDrill_Finished);
        EXPECT_GT(run.autoDriveFrames, 100) << "driven on by itself while the drill runs";
        EXPECT_LT(run.xAfterDrill, run.xAtFire - 10.0f) << "into the hill";
        EXPECT_TRUE(run.dug) << "land in front of the blade";
        EXPECT_GE(run.cuts, size_t(4 * 70)) << "four cuts every fourth frame";
        const Result again = RunRound(threaded, true);
        EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, run.endHash);
    }
}

// A tank on the floor beyond the hill: the drill comes out of the slope onto it and bites, the
// boat stops driving itself and stands while the drill runs on; the boat's drilling bit goes
// with the fire hold at the drill's end. The same inline and threaded, and saved after the bite.
const XVector2f kTankBeyondTheHill{1250.0f, -float(kFloorTop) + 8.0f};
constexpr int kAfterBite = 570;

TEST(DrillBoatRound, DrillingThroughTheHillOntoATankBitesAndTheBoatStopsDrivingItself)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded collision" : "inline collision");
        const Result run = RunRound(threaded, true, {}, nullptr, 0, Extras{&kTankBeyondTheHill});
        ASSERT_EQ(run.checksums.size(), size_t(kFrames));
        EXPECT_GT(run.biteFrame, kFire + 60) << "only once through the hill";
        EXPECT_LT(run.biteFrame, kAfterBite) << "before the drill's end";
        EXPECT_EQ(run.autoDriveAfterBite, 0) << "no driving by itself once bitten";
        EXPECT_TRUE(run.bitAtDrillEnd) << "the bite holds while the drill runs";
        EXPECT_FALSE(run.bitAfter) << "cleared with the fire hold";
        EXPECT_EQ(run.drillState, VehicleDrillGadget::kDrill_Finished);
    }
}

TEST(DrillBoatRound, ARoundSavedAfterTheBiteAndLoadedIntoAFreshRoundEndsOnTheSameTree)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        {{kAfterBite, "after the bite"}},
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame)
        { return RunRound(false, true, saves, load, loadFrame, Extras{&kTankBeyondTheHill}); },
        [](const Result& unbroken, const Result& loaded)
        {
            EXPECT_EQ(loaded.autoDriveAfterBite, 0);
            EXPECT_EQ(loaded.xAtEnd, unbroken.xAtEnd);
        });
}

// The data set's water limits and the alternative engine while it floats, the land's again once
// it has driven back up onto the floor; the same each run, inline and threaded, and from a save
// taken afloat loaded into a round built afresh.
constexpr int kAfloat = 520;

TEST(DrillBoatRound, TheTurnsCreatureDrivesTheBoatIntoTheWaterAndBackTheSameEachRun)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded collision" : "inline collision");
        const Result run = RunRound(threaded, false, {}, nullptr, 0, Extras{nullptr, true});
        ASSERT_EQ(run.checksums.size(), size_t(kFrames));
        EXPECT_GT(run.furthest, float(kLowerTo) + 20.0f) << "out over the water";
        EXPECT_GT(run.waterFrames, 60);
        EXPECT_TRUE(run.waterAsWater) << "afloat: the alternative engine and the water's top speed 0.8";
        EXPECT_TRUE(run.landAgain) << "back on the floor: the engine and the land's top speed";
        EXPECT_LT(run.xAtEnd, float(kLowerTo)) << "back on the floor";
        const Result again = RunRound(threaded, false, {}, nullptr, 0, Extras{nullptr, true});
        EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, run.endHash);
    }
}

TEST(DrillBoatRound, ARoundSavedAfloatAndLoadedIntoAFreshRoundEndsOnTheSameTree)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        {{kAfloat, "afloat"}},
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame)
        { return RunRound(false, false, saves, load, loadFrame, Extras{nullptr, true}); },
        [](const Result& unbroken, const Result& loaded)
        {
            EXPECT_TRUE(loaded.landAgain);
            EXPECT_EQ(loaded.xAtEnd, unbroken.xAtEnd);
        });
}

TEST(DrillBoatRound, ARoundSavedMidDrillAndLoadedIntoAFreshRoundEndsOnTheSameTree)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        {{kMidDrill, "mid-drill"}},
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame)
        { return RunRound(false, true, saves, load, loadFrame); },
        [](const Result& unbroken, const Result& loaded) { EXPECT_EQ(loaded.cuts > 0, unbroken.cuts > 0); });
}
} // namespace
