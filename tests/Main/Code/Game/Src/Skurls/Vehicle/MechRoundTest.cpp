// The game's mech in a round played by the game's own turn logic on the whole-turn land with
// the data set's definitions: the turn's creature gets in by the real enter input and fires
// the mech's slam, which writes the pound state into the mech's control state: the mech pounds
// (charging, the impact) and the pound finishes. The same round run twice, inline and with the
// threaded collision step, ends on the same tree; one saved mid-pound and loaded into a round
// built afresh too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Vehicle/MechVehicle.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "RoundVehicleKit.h"
#include "VehicleWorld.h"

using namespace WholeTurnKit;

namespace
{
// Beside the shooter, within the entry distance, its middle half its height above the floor.
const XVector2f kMechAt{kStartX - 20.0f, -float(kFloorTop) + 28.0f};
constexpr int kFrames = 420;
constexpr int kFire = 200;
constexpr int kMidPound = 206;

const std::vector<Input>& PoundScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {133, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire, kPress, kNode_Vehicle, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Vehicle, "SkurlFireWeapon"},
    };
    return script;
}

struct Result
{
    std::vector<uint32_t> checksums;
    std::vector<int32_t> pounds;
    uint32_t endHash = 0;
    bool occupied = false;
    int poundingFrames = 0;
    bool firingHeldWhilePounding = true;
};

Result RunRound(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                int loadFrame = 0)
{
    Result result;
    ReleaseVehicleDefinitions();
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded,
                         SchemeTestKit::BundleScripts());
    ObjectsTestKit::CarryShippedMasks(r, "VPadUpThrustForHorizontalMove_Vehicle = 0.5; AdditionalVehicleBounds = { x = 100.0; y = 400.0; }");
    RoundVehicleKit::DescribeOneVehicle(kVehicle_Mech, kMechAt);
    HuxPtr<VehicleMan> vehicles = r.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    EXPECT_TRUE(vehicles);
    if (!vehicles)
        return result;
    auto* mech = dynamic_cast<MechVehicle*>(vehicles->GetVehicle(VehicleMan::SlotOf(kVehicle_Mech, 0)));
    EXPECT_NE(mech, nullptr) << "the pool made the game's mech";
    if (mech == nullptr)
        return result;
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] { SendInputs(frame, PoundScript(), [] {}); });
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        result.checksums.push_back(r.harness.checksums.back());
        if (frame == kFire - 1)
            result.occupied = mech->HasOccupant();
        if (frame >= kFire)
        {
            const int32_t pound = mech->GetPoundState();
            if (result.pounds.empty() || result.pounds.back() != pound)
                result.pounds.push_back(pound);
            if (mech->IsPounding())
            {
                ++result.poundingFrames;
                result.firingHeldWhilePounding = result.firingHeldWhilePounding && mech->IsFiringHeld();
            }
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    result.endHash = HashNow();
    ReleaseVehicleDefinitions();
    return result;
}

TEST(MechRound, TheTurnsCreaturePoundsTheGroundWithTheMechsSlamTheSameEachRun)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded collision" : "inline collision");
        const Result run = RunRound(threaded);
        ASSERT_EQ(run.checksums.size(), size_t(kFrames));
        EXPECT_TRUE(run.occupied) << "got in by the enter input";
        EXPECT_GT(run.poundingFrames, 0) << "the slam's pound state reached the mech";
        EXPECT_TRUE(run.firingHeldWhilePounding);
        EXPECT_NE(std::find(run.pounds.begin(), run.pounds.end(), int32_t(MechVehicle::kPound_Impact)), run.pounds.end())
            << "the impact";
        EXPECT_FALSE(run.pounds.empty());
        const Result again = RunRound(threaded);
        EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, run.endHash);
    }
}

TEST(MechRound, ARoundSavedMidPoundAndLoadedIntoAFreshRoundEndsOnTheSameTree)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        {{kMidPound, "mid-pound"}},
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame)
        { return RunRound(false, saves, load, loadFrame); },
        [](const Result& unbroken, const Result& loaded) { EXPECT_EQ(loaded.pounds.back(), unbroken.pounds.back()); });
}
} // namespace
