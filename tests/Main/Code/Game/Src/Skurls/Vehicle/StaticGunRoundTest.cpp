// The game's static machine gun in a round played by the game's own turn logic on the
// whole-turn land with the data set's definitions: the turn's creature mans the gun by the real
// enter input, its sight line shows from the fifth frame after it is in, the fire input fires
// the built direct-fire gun's volley in the data set's bullet rhythm, and the creature gets out
// by the exit input. The same
// round run twice, inline and with the threaded collision step, ends on the same tree; one
// saved while manned and loaded into a round built afresh too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Vehicle/StaticMachineGun.h"
#include "Skurls/Vehicle/StaticVehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "RoundVehicleKit.h"
#include "VehicleWorld.h"

using namespace WholeTurnKit;

namespace
{
// Beside the shooter, within the entry distance, standing on the floor.
const XVector2f kGunAt{kStartX - 20.0f, -float(kFloorTop) + 16.0f};
constexpr int kFrames = 420;
constexpr int kFire = 200;
constexpr int kOut = 330;
constexpr int kManned = 180;

const std::vector<Input>& GunScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {133, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire, kPress, kNode_Vehicle, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Vehicle, "SkurlFireWeapon"},
        {kOut, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kOut, kPress, kNode_Vehicle, "SkurlEnterExitVehicle"},
        {kOut + 1, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kOut + 1, kRelease, kNode_Vehicle, "SkurlEnterExitVehicle"},
    };
    return script;
}

struct Result
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    // The sight line in each frame from the first with the occupant in place.
    std::vector<bool> sightLine;
    bool mannedToFire = false;
    bool weaponCurrent = false;
    int bulletsFired = 0;
    int volley = 0;
    float bulletDelay = 0.0f;
    bool occupiedAtEnd = true;
    int32_t partState = -1;
    // A bullet of the volley met a body (neither the land nor nothing).
    bool hitABody = false;
    uint32_t targetHealth = 0;
};

// Another team's creature on the floor right of the gun, in the line of its level aim.
constexpr int32_t kInLine = 3;
std::vector<RealTurnKit::Placement> InLinePlacements()
{
    std::vector<RealTurnKit::Placement> placements = RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements());
    placements[size_t(kInLine)].at = {1290.0f, float(kFloorTop)};
    return placements;
}

Result RunRound(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                int loadFrame = 0,
                const std::vector<RealTurnKit::Placement>& placements =
                    RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()))
{
    Result result;
    ReleaseVehicleDefinitions();
    RealTurnKit::Round r(placements, threaded, SchemeTestKit::BundleScripts());
    ObjectsTestKit::CarryShippedMasks(r, "VPadUpThrustForHorizontalMove_Vehicle = 0.5; AdditionalVehicleBounds = { x = 100.0; y = 400.0; }");
    RoundVehicleKit::DescribeOneVehicle(kVehicle_StaticMachineGun, kGunAt);
    HuxPtr<VehicleMan> vehicles = r.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    EXPECT_TRUE(vehicles);
    if (!vehicles)
        return result;
    auto* gun = dynamic_cast<StaticMachineGun*>(vehicles->GetVehicle(VehicleMan::SlotOf(kVehicle_StaticMachineGun, 0)));
    EXPECT_NE(gun, nullptr) << "the pool made the game's machine gun";
    if (gun == nullptr)
        return result;
    const uint32_t weapon = GetEquipIndex("StaticMachineGun");
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] { SendInputs(frame, GunScript(), [] {}); });
    int lastBullets = -1;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        result.checksums.push_back(r.harness.checksums.back());
        if (gun->HasOccupant() && !gun->IsEnterOrExitAnimPlaying() && frame < kOut && result.sightLine.size() < 8)
            result.sightLine.push_back(gun->IsSightLineShown());
        if (frame == kFire - 1)
            result.mannedToFire = gun->HasOccupant();
        if (frame == kFire + 3)
            result.weaponCurrent = r.gadgets->GetCurrentEquip() == int32_t(weapon);
        const auto* fire = dynamic_cast<const DirectFireGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(weapon)));
        if (fire != nullptr && frame >= kFire)
        {
            const int left = fire->GetFireBlock().bulletsLeft;
            if (lastBullets >= 0 && left < lastBullets)
                result.bulletsFired += lastBullets - left;
            lastBullets = left;
            result.volley = std::max(result.volley, int(fire->GetFireBlock().bulletsPerVolley));
            const int32_t kind = fire->GetFireBlock().hitKind;
            if (frame < kOut && kind != DirectFireGadget::kHit_None && kind != DirectFireGadget::kHit_Land &&
                kind != DirectFireGadget::kHit_Water)
                result.hitABody = true;
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    result.occupiedAtEnd = gun->HasOccupant();
    result.bulletDelay = gun->GetRhythm().bulletDelay;
    if (const auto* part = dynamic_cast<const StaticVehiclePart*>(gun->GetMainPart()))
        result.partState = part->GetStaticState();
    if (const Skurl* target = r.Creature(kInLine))
        result.targetHealth = target->GetHealth() - target->GetPendingDamage();
    result.endHash = HashNow();
    ReleaseVehicleDefinitions();
    return result;
}

TEST(StaticGunRound, TheTurnsCreatureMansTheGunSeesItsSightLineFiresAndGetsOutTheSameEachRun)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded collision" : "inline collision");
        const Result run = RunRound(threaded);
        ASSERT_EQ(run.checksums.size(), size_t(kFrames));
        EXPECT_TRUE(run.mannedToFire) << "in by the enter input";
        ASSERT_GE(run.sightLine.size(), 6u);
        EXPECT_EQ(std::vector<bool>(run.sightLine.begin(), run.sightLine.begin() + 6),
                  (std::vector<bool>{false, false, false, false, true, true}))
            << "hidden four frames, shown from the fifth";
        EXPECT_TRUE(run.weaponCurrent) << "the gun's weapon is the occupant's equipment";
        EXPECT_EQ(run.volley, 8) << "the data set's volley";
        EXPECT_EQ(run.bulletsFired, 8) << "every bullet of it";
        EXPECT_EQ(run.bulletDelay, 0.12f) << "the rhythm of the data set's weapon";
        EXPECT_FALSE(run.occupiedAtEnd) << "out by the exit input";
        EXPECT_EQ(run.partState, StaticVehiclePart::kStatic_Standing);
        const Result again = RunRound(threaded);
        EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, run.endHash);
    }
}

TEST(StaticGunRound, TheMannedGunsVolleyHitsAnotherTeamsCreatureInItsLine)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded collision" : "inline collision");
        const Result run = RunRound(threaded, {}, nullptr, 0, InLinePlacements());
        EXPECT_EQ(run.bulletsFired, 8);
        EXPECT_TRUE(run.hitABody) << "the level aim clears the land under the gun";
        EXPECT_LT(run.targetHealth, 100u) << "the volley wounds the creature it meets";
    }
}

TEST(StaticGunRound, ARoundSavedWhileMannedAndLoadedIntoAFreshRoundEndsOnTheSameTree)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        {{kManned, "manned"}},
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame)
        { return RunRound(false, saves, load, loadFrame); },
        [](const Result& unbroken, const Result& loaded) { EXPECT_EQ(loaded.occupiedAtEnd, unbroken.occupiedAtEnd); });
}
} // namespace
