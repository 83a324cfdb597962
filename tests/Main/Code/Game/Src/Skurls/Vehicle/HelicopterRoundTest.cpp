// The game's helicopter in a round played by the game's own turn logic on the whole-turn land
// with the data set's definitions: the turn's creature gets in by the real enter input, holds
// up on the vehicle node to take off and fly, drifts right firing its gun's volley of shells,
// lets go and comes down to land (Landed once at rest). The same round run twice, inline and
// with the threaded collision step, ends on the same tree; one saved mid-flight and loaded into
// a round built afresh too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Vehicle/HelicopterVehicle.h"
#include "Skurls/Vehicle/HoverVehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "RoundVehicleKit.h"
#include "VehicleWorld.h"

using namespace WholeTurnKit;
using HP = HoverVehiclePart;

namespace
{
// Beside the shooter, within the entry distance, its middle half its height above the floor.
const XVector2f kHeliAt{kStartX - 20.0f, -float(kFloorTop) + 16.0f};
// The last input is the release of up at 280, which leaves 340 frames to come down and settle.
constexpr int kFrames = 620;
// Up and right are both held here and the gun fires only at 240, so the whole volley falls after
// the save.
constexpr int kMidFlight = 230;
// In flight, drifting right.
constexpr int kFire = 240;

// Right is let go 20 frames before up, so the sideways thrust ends while the lift is still on.
// Fire goes to both the gadget node and the vehicle node in the same frame.
const std::vector<Input>& FlyScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {133, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {150, kPress, kNode_Vehicle, "SkurlUp"},
        {200, kPress, kNode_Vehicle, "SkurlRight"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire, kPress, kNode_Vehicle, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Vehicle, "SkurlFireWeapon"},
        {260, kRelease, kNode_Vehicle, "SkurlRight"},
        {280, kRelease, kNode_Vehicle, "SkurlUp"},
    };
    return script;
}

struct Result
{
    std::vector<uint32_t> checksums;
    // One entry for each frame run, -1 where there is no hover part.
    std::vector<int32_t> states;
    uint32_t endHash = 0;
    bool occupied = false;
    float groundY = 0.0f;
    float highestY = -1e9f;
    float xBefore = 0.0f;
    float xAtEnd = 0.0f;
    // The lowest body angle seen. It starts at 0 and only falls, so a lean the other way leaves it
    // at 0.
    float mostBank = 0.0f;
    int landedFrame = 0;
    int shells = 0;
    uint32_t lastShell = 0;
};

// Builds a whole round from nothing and plays it to kFrames, saving at each frame named in saves.
// With a snapshot to load it starts counting at loadFrame, so a load at 230 records 390 frames,
// not 620. If the pool gives no helicopter it returns early with empty lists.
Result RunRound(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                int loadFrame = 0)
{
    Result result;
    // The definitions outlive a round, so they are dropped at the start and again at the end, and
    // no run reads those of the one before.
    ReleaseVehicleDefinitions();
    // The helicopter stands beside the creature at the start position; the teams are swapped so
    // that the turn falls to that one.
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded,
                         SchemeTestKit::BundleScripts());
    ObjectsTestKit::CarryShippedMasks(r, "VPadUpThrustForHorizontalMove_Vehicle = 0.5; AdditionalVehicleBounds = { x = 100.0; y = 400.0; }");
    // The match must describe the vehicle before the manager is attached, as the pool is asked for
    // it straight afterwards.
    RoundVehicleKit::DescribeOneVehicle(kVehicle_Helicopter, kHeliAt);
    HuxPtr<VehicleMan> vehicles = r.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    EXPECT_TRUE(vehicles);
    if (!vehicles)
        return result;
    auto* heli = dynamic_cast<HelicopterVehicle*>(vehicles->GetVehicle(VehicleMan::SlotOf(kVehicle_Helicopter, 0)));
    EXPECT_NE(heli, nullptr) << "the pool made the game's helicopter";
    if (heli == nullptr)
        return result;
    // The game's own payload manager, so the gun's shells fly.
    {
        // The swap lives only to the end of this block, so the manager has to be attached inside
        // it, and before the round opens.
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        r.payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    const uint32_t weapon = GetEquipIndex("HelicopterGun");
    int lastFired = 0;
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    // The lambda holds frame by reference and runs before the count goes up, so an input listed at
    // 150 is sent in the pass recorded as frame 151.
    r.EndInputFrames([&] { SendInputs(frame, FlyScript(), [] {}); });
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        result.checksums.push_back(r.harness.checksums.back());
        const HP* hover = heli->GetHoverPart();
        result.states.push_back(hover != nullptr ? hover->GetHoverState() : -1);
        const XVector2f at = heli->GetWorldPosition();
        // The last frame before up is pressed. A run loaded at 230 never passes it, so its ground
        // height, start x and occupied flag keep their defaults.
        if (frame == 149)
        {
            result.groundY = at.y;
            result.xBefore = at.x;
            result.occupied = heli->HasOccupant();
        }
        if (frame > 150)
            result.highestY = std::max(result.highestY, at.y);
        if (frame > 200 && frame < 260)
            result.mostBank = std::min(result.mostBank, heli->GetBodyAngle());
        // The helicopter also stands on the ground before take-off; waiting until after 300 counts
        // only the landing that follows the release of up.
        if (result.landedFrame == 0 && frame > 300 && hover != nullptr && hover->IsLanded())
            result.landedFrame = frame;
        if (const auto* gun = dynamic_cast<const ProjectileGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(weapon))))
        {
            const int fired = gun->GetLaunchBlock().bulletsFired;
            // Only rises are added, so a counter that is reset costs nothing: readings of 0, 4,
            // 10, 0 give 4 + 6 = 10.
            if (fired > lastFired)
                result.shells += fired - lastFired;
            lastFired = fired;
            if (gun->GetLaunchBlock().lastPayload != 0 && frame >= kFire)
                result.lastShell = gun->GetLaunchBlock().lastPayload;
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    result.xAtEnd = heli->GetWorldPosition().x;
    // Hashed while the round and its definitions are still in place.
    result.endHash = HashNow();
    ReleaseVehicleDefinitions();
    return result;
}

bool Saw(const Result& run, int32_t state)
{
    return std::find(run.states.begin(), run.states.end(), state) != run.states.end();
}

TEST(HelicopterRound, TheTurnsCreatureTakesTheHelicopterUpFliesAndLandsTheSameEachRun)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded collision" : "inline collision");
        const Result run = RunRound(threaded);
        // Must hold before states.back() is read below, since a run that returned early has an
        // empty list.
        ASSERT_EQ(run.checksums.size(), size_t(kFrames));
        EXPECT_TRUE(run.occupied) << "got in by the enter input";
        EXPECT_TRUE(Saw(run, HP::kHover_Flying));
        EXPECT_GT(run.highestY, run.groundY + 40.0f) << "up in the air";
        EXPECT_GT(run.xAtEnd, run.xBefore + 20.0f) << "flown right";
        EXPECT_LT(run.mostBank, -0.05f) << "banked against the thrust";
        EXPECT_GT(run.landedFrame, 0) << "down again and landed";
        EXPECT_EQ(run.shells, 10) << "the gun's whole volley of shells, fired in flight";
        EXPECT_NE(run.lastShell, 0u) << "a shell the payload manager made";
        EXPECT_EQ(run.states.back(), HP::kHover_Landed) << HP::GetHoverStateName(run.states.back());
        // The repeat uses the same collision mode, so inline is compared with inline and threaded
        // with threaded, not one with the other.
        const Result again = RunRound(threaded);
        EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, run.endHash);
    }
}

TEST(HelicopterRound, ARoundSavedMidFlightAndLoadedIntoAFreshRoundEndsOnTheSameTree)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        {{kMidFlight, "mid-flight"}},
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame)
        { return RunRound(false, saves, load, loadFrame); },
        [](const Result& unbroken, const Result& loaded)
        {
            // Only end values are compared, because the loaded run's lists begin after the save
            // and are shorter.
            EXPECT_EQ(loaded.states.back(), unbroken.states.back());
            EXPECT_EQ(loaded.xAtEnd, unbroken.xAtEnd);
            EXPECT_EQ(loaded.shells, unbroken.shells);
        });
}
} // namespace
