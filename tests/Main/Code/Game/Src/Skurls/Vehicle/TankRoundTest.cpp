// The game's tank in a round played by the game's own turn logic on the whole-turn land with
// the data set's definitions: the turn's creature gets in by the real enter input, the tank is
// driven up the slope by the vehicle node's input events (nose up there, level again past it),
// jumps, double-jumps and lands; the creature gets out and back in, and the tank's gun fires the
// data set's shell through the game's payload manager, which flies out of the hull. The same round run twice, inline and with the threaded collision step,
// ends on the same tree; one saved in the air and loaded into a round built afresh too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Vehicle/TankVehicle.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "Skurls/Vehicle/WalkingVehiclePart.h"
#include "TankRoundKit.h"
#include "VehicleWorld.h"

using namespace WholeTurnKit;
using WP = WalkingVehiclePart;

namespace
{
constexpr int kFrames = 560;
constexpr int kInAir = 262;
// Standing on the flat past the ledge: the creature gets out, back in, and fires.
constexpr int kOut = 400;
constexpr int kBackIn = 412;
constexpr int kFire = 430;

const std::vector<Input>& DriveScript()
{
    static const std::vector<Input> script = TankRoundKit::EnterThenDriveRight({
        {250, kPress, kNode_Vehicle, "SkurlJumpPrimary"},
        {251, kRelease, kNode_Vehicle, "SkurlJumpPrimary"},
        {275, kPress, kNode_Vehicle, "SkurlUp"},
        {278, kRelease, kNode_Vehicle, "SkurlUp"},
        {380, kRelease, kNode_Vehicle, "SkurlRight"},
        {kOut, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kOut, kPress, kNode_Vehicle, "SkurlEnterExitVehicle"},
        {kOut + 1, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kOut + 1, kRelease, kNode_Vehicle, "SkurlEnterExitVehicle"},
        {kBackIn, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kBackIn + 1, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire, kPress, kNode_Vehicle, "SkurlFireWeapon"},
        {kFire + 20, kRelease, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 20, kRelease, kNode_Vehicle, "SkurlFireWeapon"},
    });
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
    bool occupiedAfterExit = true;
    bool occupiedToFire = false;
    float angleOnSlope = 0.0f;
    float angleAtEnd = 1.0f;
    uint32_t shell = 0; // the handle the tank's gun made
    int launched = 0;
    XVector2f launchedFrom{0.0f, 0.0f}; // world
    XVector2f shellInFlight{0.0f, 0.0f}; // world
    int explosionsBeforeFlight = -1;
};

Result RunRound(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                int loadFrame = 0)
{
    Result result;
    ReleaseVehicleDefinitions();
    // Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded,
                         SchemeTestKit::BundleScripts());
    ObjectsTestKit::CarryShippedMasks(r, "VPadUpThrustForHorizontalMove_Vehicle = 0.5; AdditionalVehicleBounds = { x = 100.0; y = 400.0; }");
    TankRoundKit::DescribeTheTank();
    HuxPtr<PayloadMan> payloads;
    {
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    const uint32_t gun = GetEquipIndex("TankGun");
    HuxPtr<VehicleMan> vehicles;
    TankVehicle* tank = TankRoundKit::MakeTheTank(r, &vehicles);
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
        const auto* launcher = dynamic_cast<const ProjectileGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(gun)));
        if (result.shell == 0 && launcher != nullptr && launcher->GetLaunchBlock().lastPayload != 0)
        {
            result.shell = launcher->GetLaunchBlock().lastPayload;
            result.launched = frame;
            const float* kept = launcher->GetLaunchBlock().lastLaunchPosition; // world
            result.launchedFrom = {kept[0], kept[1]};
        }
        if (result.shell != 0 && frame == result.launched + 15)
        {
            payloads->GetPayloadWorldPosition(result.shell, &result.shellInFlight);
            result.explosionsBeforeFlight = r.explosions->triggered;
        }
        if (frame == kBackIn - 1)
            result.occupiedAfterExit = tank->HasOccupant();
        if (frame == kFire - 1)
            result.occupiedToFire = tank->HasOccupant();
        if (frame == 240)
            result.angleOnSlope = tank->GetBodyAngle();
        if (frame == TankRoundKit::kDriveAt - 1)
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
    result.angleAtEnd = tank->GetBodyAngle();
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
        // Nose up on the slope, at most the slope's own angle (its rear track is still on the floor).
        EXPECT_GT(run.angleOnSlope, 0.2f);
        EXPECT_LT(run.angleOnSlope, 0.4637f);
        EXPECT_LT(std::fabs(run.angleAtEnd), 0.02f) << "level again on the flat past the ledge";
        EXPECT_EQ(run.shell >> 8, kPayload_TankGun) << "the tank's gun made the shell";
        EXPECT_GE(run.launched, kFire);
        EXPECT_LT(run.launched, kFire + 10);
        // Out of the hull and on its way a quarter second later: a shell that burst in the
        // tank's own body cut the land where it was made, the frame after.
        EXPECT_EQ(run.explosionsBeforeFlight, 0);
        const float dx = run.shellInFlight.x - run.launchedFrom.x;
        const float dy = run.shellInFlight.y - run.launchedFrom.y;
        EXPECT_GT(dx * dx + dy * dy, 40.0f * 40.0f);
        EXPECT_FALSE(run.occupiedAfterExit) << "got out by the exit input";
        EXPECT_TRUE(run.occupiedToFire) << "back in by the enter input";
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
