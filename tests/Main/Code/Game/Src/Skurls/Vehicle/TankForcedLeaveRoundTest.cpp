// The game's tank on its shipped meshes (the In-Game bundle loaded as the match loads it) in a
// round played by the game's own turn logic: the turn's creature gets in by the enter input and
// drives, so the tank's move clip plays on its base channel and the tank is busy; sunk or blown
// up then, mid-clip, the tank lets its rider out at once, and the turn goes on to the other
// team's. The same round run twice ends on the same tree.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/TankVehicle.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "TankRoundKit.h"
#include "VehicleWorld.h"
#include "Xrm/XGraphicalResourceManager.h"

using namespace WholeTurnKit;

namespace
{
constexpr const char* kBundle = "bundles:/In-Game.bdl";
// Driving right from kDriveAt: the forced path comes while it drives.
constexpr int kForcedAt = 200;
static_assert(kForcedAt > TankRoundKit::kDriveAt);
constexpr int kFrames = 1500;

const std::vector<Input>& DriveScript()
{
    static const std::vector<Input> script =
        TankRoundKit::EnterThenDriveRight({{kForcedAt + 30, kRelease, kNode_Vehicle, "SkurlRight"}});
    return script;
}

enum class Forced
{
    Sink,
    Explode,
    KillRider,     // the rider dies (a kill of the creature itself)
    SurrenderRider // the rider's team gives up
};

struct Result
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    bool clipBeforeForced = false; // the move clip played on the base channel
    bool busyBeforeForced = false;
    bool seatedBeforeForced = false;
    int32_t riderVehicleAfter = 0;
    int32_t riderStateAfter = -1;
    bool tankOccupiedAfter = true;
    int32_t firstTeam = -1;
    int nextTeamFrame = -1; // the frame the other team's turn began
};

// The shipped In-Game bundle in the graphical resource manager, as the match's load leaves it
// (the stage meshes find their clips there): loaded once the round has made the manager, gone
// before the round goes.
struct ShippedMeshes
{
    ShippedMeshes()
    {
        manager = XGraphicalResourceManager::GetInstance();
        std::ifstream file(std::string(HUX_BUNDLE_SOURCE_DIR) + "/DataIOS/Bundles/In-Game.bdl", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        loaded = !bytes.empty() && manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())) == S_OK;
    }
    ~ShippedMeshes()
    {
        manager->UnloadBundle(kBundle);
    }
    XGraphicalResourceManager* manager = nullptr;
    bool loaded = false;
};

Result RunRound(Forced forced)
{
    Result result;
    ReleaseVehicleDefinitions();
    {
        // Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
        RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                             SchemeTestKit::BundleScripts());
        auto meshes = std::make_unique<ShippedMeshes>();
        EXPECT_TRUE(meshes->loaded);
        ObjectsTestKit::CarryShippedMasks(r);
        TankRoundKit::DescribeTheTank();
        HuxPtr<VehicleMan> vehicles;
        TankVehicle* tank = TankRoundKit::MakeTheTank(r, &vehicles);
        if (tank == nullptr)
        {
            TaskMan::BroadcastReleaseReferences(r.harness.root);
            return result;
        }
        EXPECT_NE(tank->GetStageMesh(0), nullptr);
        EXPECT_TRUE(tank->GetStageMesh(0) != nullptr && tank->GetStageMesh(0)->HasAnimationSet())
            << "the stage mesh has the shipped clips";
        r.Open();
        result.firstTeam = r.turn().GetCurrentTeam();
        int frame = 0;
        Skurl* rider = nullptr;
        r.EndInputFrames([&] { SendInputs(frame, DriveScript(), [] {}); });
        for (; frame < kFrames;)
        {
            if (frame == kForcedAt)
            {
                rider = tank->GetOccupant();
                result.seatedBeforeForced = rider != nullptr;
                const BaseVehicle::AnimChannel* base = tank->GetChannel(0);
                result.clipBeforeForced = base != nullptr && base->animation != -1 &&
                                          base->animation == tank->GetStageMesh(0)->GetAnimationIndex("MoveRight");
                result.busyBeforeForced = tank->IsBusy();
                if (forced == Forced::Sink)
                    tank->Sink();
                else if (forced == Forced::KillRider)
                {
                    if (rider != nullptr)
                        rider->Kill();
                }
                else if (forced == Forced::SurrenderRider)
                {
                    if (rider != nullptr)
                        rider->SetSurrendered(true);
                }
                else
                {
                    // As the vehicle's frame sets a due explosion off: at its landscape place,
                    // then the wreck.
                    const XVector2f at = tank->GetWorldPosition();
                    tank->Explode({at.x, -at.y});
                    tank->Kill();
                }
                if (rider != nullptr)
                {
                    result.riderVehicleAfter = rider->GetVehicleIndex();
                    result.riderStateAfter = rider->GetState();
                }
                result.tankOccupiedAfter = tank->HasOccupant();
            }
            r.Frame();
            ++frame;
            result.checksums.push_back(r.harness.checksums.back());
            if (result.nextTeamFrame == -1 && frame > kForcedAt && r.turn().GetCurrentTeam() != result.firstTeam &&
                r.state() == uint32_t(TurnLogic::kMainState_InTurn))
                result.nextTeamFrame = frame;
        }
        result.endHash = HashNow();
        TaskMan::BroadcastReleaseReferences(r.harness.root);
        meshes.reset();
    }
    ReleaseVehicleDefinitions();
    return result;
}

void ExpectLetOut(const Result& run)
{
    ASSERT_EQ(run.checksums.size(), size_t(kFrames));
    ASSERT_TRUE(run.seatedBeforeForced) << "got in by the enter input";
    EXPECT_TRUE(run.clipBeforeForced) << "the move clip plays on the base channel";
    EXPECT_TRUE(run.busyBeforeForced) << "the tank is busy with it";
    EXPECT_EQ(run.riderVehicleAfter, -1) << "the rider is out";
    EXPECT_NE(run.riderStateAfter, int32_t(kSkurlState_InVehicle));
    EXPECT_FALSE(run.tankOccupiedAfter) << "the tank let it go";
    EXPECT_NE(run.nextTeamFrame, -1) << "the other team's turn came";
}
} // namespace

TEST(TankForcedLeaveRound, ATankSunkMidMoveLetsItsRiderOutAndTheTurnGoesOn)
{
    const Result run = RunRound(Forced::Sink);
    ExpectLetOut(run);
    const Result again = RunRound(Forced::Sink);
    EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
    EXPECT_EQ(again.endHash, run.endHash);
}

TEST(TankForcedLeaveRound, ATankBlownUpMidMoveLetsItsRiderOutAndTheTurnGoesOn)
{
    const Result run = RunRound(Forced::Explode);
    ExpectLetOut(run);
    const Result again = RunRound(Forced::Explode);
    EXPECT_EQ(FirstDifferingFrame(run.checksums, again.checksums, 0), 0);
    EXPECT_EQ(again.endHash, run.endHash);
}

// The rider's own end is no leave the moving tank may refuse: killed or surrendered mid-move, it
// is out and in its final state, not seated in a tank it no longer drives.
TEST(TankForcedLeaveRound, ARiderKilledOrSurrenderedMidMoveIsOutInItsFinalState)
{
    struct Case
    {
        Forced forced;
        int32_t state;
    };
    for (const Case& c : {Case{Forced::KillRider, int32_t(kSkurlState_Dead)},
                          Case{Forced::SurrenderRider, int32_t(kSkurlState_Surrendered)}})
    {
        SCOPED_TRACE(c.state);
        const Result run = RunRound(c.forced);
        ASSERT_TRUE(run.seatedBeforeForced);
        EXPECT_TRUE(run.busyBeforeForced) << "the tank is busy with its move clip";
        EXPECT_EQ(run.riderVehicleAfter, -1) << "the rider is out";
        EXPECT_EQ(run.riderStateAfter, c.state);
        EXPECT_FALSE(run.tankOccupiedAfter);
    }
}
