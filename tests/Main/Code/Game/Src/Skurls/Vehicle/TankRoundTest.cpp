// The game's tank in a round played by the game's own turn logic on the whole-turn land with
// the data set's definitions: the turn's creature gets in by the real enter input, the tank is
// driven up the slope by the vehicle node's input events, jumps, double-jumps, lands and the
// creature gets out. The same round run twice, inline and with the threaded collision step,
// ends on the same tree; one saved in the air and loaded into a round built afresh too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Vehicle/TankVehicle.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "Skurls/Vehicle/WalkingVehiclePart.h"
#include "VehicleWorld.h"

using namespace WholeTurnKit;
using WP = WalkingVehiclePart;

namespace
{
// Left of the shooter, so that it stands within the entry distance.
const XVector2f kTankAt{kStartX - 20.0f, -float(kFloorTop) + 8.0f};
constexpr int kFrames = 560;
constexpr int kInAir = 262;

const std::vector<Input>& DriveScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {133, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {150, kPress, kNode_Vehicle, "SkurlRight"},
        {250, kPress, kNode_Vehicle, "SkurlJumpPrimary"},
        {251, kRelease, kNode_Vehicle, "SkurlJumpPrimary"},
        {275, kPress, kNode_Vehicle, "SkurlUp"},
        {278, kRelease, kNode_Vehicle, "SkurlUp"},
        {380, kRelease, kNode_Vehicle, "SkurlRight"},
        {470, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {470, kPress, kNode_Vehicle, "SkurlEnterExitVehicle"},
        {471, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {471, kRelease, kNode_Vehicle, "SkurlEnterExitVehicle"},
    };
    return script;
}

struct Result
{
    std::vector<uint32_t> checksums;
    std::vector<int32_t> walkStates;
    uint32_t endHash = 0;
    bool occupiedWhileDriving = false;
    float xBeforeDrive = 0.0f;
    float xAfterDrive = 0.0f;
    float highestY = -1e9f;
    float groundY = 0.0f;
    bool occupiedAtEnd = true;
};

Result RunRound(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                int loadFrame = 0)
{
    Result result;
    ReleaseVehicleDefinitions();
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), threaded, SchemeTestKit::BundleScripts());
    ObjectsTestKit::CarryShippedMasks(r, "VPadUpThrustForHorizontalMove_Vehicle = 0.5; AdditionalVehicleBounds = { x = 100.0; y = 400.0; }");
    MatchSpec::SetNumVehicles(1);
    MatchSpec::SetVehicleType(0, kVehicle_Tank);
    MatchSpec::SetVehiclePosition(0, kTankAt);
    MatchSpec::SetVehicleFacing(0, 1);
    MatchSpec::SetVehicleHealth(0, 0);
    MatchSpec::SetVehicleMaxHealth(0, 0);
    HuxPtr<VehicleMan> vehicles = r.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    EXPECT_TRUE(vehicles);
    if (!vehicles)
        return result;
    TankVehicle* tank = dynamic_cast<TankVehicle*>(vehicles->GetVehicle(0));
    EXPECT_NE(tank, nullptr) << "the pool made the game's tank";
    if (tank == nullptr)
        return result;
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] { SendInputs(frame, DriveScript(), [] {}); });
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        result.checksums.push_back(r.harness.checksums.back());
        const auto* walker = dynamic_cast<const WP*>(tank->GetMainPart());
        result.walkStates.push_back(walker != nullptr ? walker->GetWalkState() : -1);
        const XVector2f at = tank->GetWorldPosition();
        if (frame == 149)
        {
            result.xBeforeDrive = at.x;
            result.groundY = at.y;
        }
        if (frame == 240)
            result.occupiedWhileDriving = tank->HasOccupant();
        if (frame == 248)
            result.xAfterDrive = at.x;
        if (frame > 250 && frame < 380)
            result.highestY = std::max(result.highestY, at.y);
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    result.occupiedAtEnd = tank->HasOccupant();
    result.endHash = HashNow();
    ReleaseVehicleDefinitions();
    return result;
}

bool Saw(const Result& run, int32_t state)
{
    return std::find(run.walkStates.begin(), run.walkStates.end(), state) != run.walkStates.end();
}

TEST(TankRound, TheTurnsCreatureDrivesUpTheSlopeJumpsAndDoubleJumpsTheSameEachRun)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded collision" : "inline collision");
        const Result run = RunRound(threaded);
        ASSERT_EQ(run.checksums.size(), size_t(kFrames));
        EXPECT_TRUE(run.occupiedWhileDriving) << "got in by the enter input";
        EXPECT_GT(run.xAfterDrive, run.xBeforeDrive + 40.0f) << "driven right";
        EXPECT_GT(run.highestY, run.groundY + 10.0f) << "in the air";
        EXPECT_TRUE(Saw(run, WP::kState_Walking));
        EXPECT_TRUE(Saw(run, WP::kState_Jumping));
        EXPECT_TRUE(Saw(run, WP::kState_DoubleJumping));
        EXPECT_TRUE(run.walkStates.back() == WP::kState_Standing || run.walkStates.back() == WP::kState_Walking)
            << WP::GetWalkStateName(run.walkStates.back());
        const Result again = RunRound(threaded);
        EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, run.endHash);
    }
}

TEST(TankRound, ARoundSavedInTheAirAndLoadedIntoAFreshRoundEndsOnTheSameTree)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        {{kInAir, "in the air"}},
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame)
        { return RunRound(false, saves, load, loadFrame); },
        [](const Result& unbroken, const Result& loaded) { EXPECT_EQ(loaded.walkStates.back(), unbroken.walkStates.back()); });
}
} // namespace
