// The bomb drop's plane across a load, where the flight begins and ends and while the plane is
// hidden: a load at any of those frames into a world built afresh goes on as the unbroken run, a
// load back to a moment when the plane was hidden hides it again on a plane that is flying, and
// a task part one plane record short is refused without a byte of the strike changed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
using namespace StrikeTesting;
using Rig = StrikeRig<BombDropGadget>;

std::string Keys()
{
    return StrikeTesting::Keys({{"DroppedByPlane", "true"},
                                {"NumBombsPerDrop", "5"},
                                {"Payloads", "{ Payload1 = \"kPayload_Grenade\"; }"},
                                {"PlaneXMovement", "40"},
                                {"ForceTargetPositionValid", "false"},
                                {"HideTargetFromEnemies", "false"},
                                {"FlyTime", "5"},
                                {"ResetDelaySecs", "1"},
                                {"PlaneOffsetAboveLandscape", "100"},
                                {"AutoBombDrop", "true"},
                                {"BombGapX", "30"},
                                {"BombWindowSizeBefore", "50"},
                                {"BombDropAngleDegs", "0"},
                                {"InitialSpeed", "5"},
                                {"OverrideTargetPosition", "false"},
                                {"TimeToImpactSecs", "1"},
                                {"DeploymentLimit", "1"}},
                               {});
}

StrikeRun<BombDropGadget> FlightRun()
{
    StrikeRun<BombDropGadget> run;
    run.target = {0.0f, -200.0f};
    run.made = [](Rig& r) { return BombsMade(r); };
    run.mesh = [](Rig& r, int m) -> const BaseMesh* { return m == 0 ? r.gadget->GetPlaneMesh() : nullptr; };
    return run;
}

constexpr int kFrames = 420;

// The frames at the edges of the flight: the first and last with the plane shown, the ones just
// outside them (plane hidden), the first and last bomb.
std::vector<int> EdgeFrames(const std::vector<Sight>& frames)
{
    int firstShown = -1, lastShown = -1, firstBomb = -1, lastBomb = -1;
    for (int i = 0; i < int(frames.size()); ++i)
    {
        if (frames[size_t(i)].meshes[0][3] != 0.0f)
        {
            firstShown = firstShown < 0 ? i : firstShown;
            lastShown = i;
        }
        if (frames[size_t(i)].made != 0)
        {
            firstBomb = firstBomb < 0 ? i : firstBomb;
            lastBomb = i;
        }
    }
    return {0, 1, firstShown - 1, firstShown, firstShown + 1, firstBomb - 1, firstBomb, lastBomb,
            lastBomb + 1, lastShown - 1, lastShown, lastShown + 1};
}
} // namespace

TEST(BombDropReviewProbeTest, ALoadAtEachEdgeOfTheFlightGoesOnAsTheUnbrokenRun)
{
    const StrikeRun<BombDropGadget> run = FlightRun();
    Rig whole(CLSID_BombDropGadget, Keys());
    const std::vector<Sight> unbroken = run.Frames(whole, 0, kFrames);
    ASSERT_EQ(unbroken.back().state, BombDropGadget::kBombDrop_Done);
    const std::vector<int> edges = EdgeFrames(unbroken);
    ASSERT_GE(edges[3], 1) << "the plane shows only once the target is chosen";
    ASSERT_LT(edges[10] + 1, kFrames - 1) << "and is hidden again before the run ends";
    ASSERT_EQ(unbroken[size_t(edges[11])].meshes[0][3], 0.0f);
    for (int saved : edges)
    {
        SCOPED_TRACE("saved after frame " + std::to_string(saved));
        Rig before(CLSID_BombDropGadget, Keys());
        run.Frames(before, 0, saved + 1);
        Rig fresh(CLSID_BombDropGadget, Keys());
        CarryOver(before, fresh);
        const std::vector<Sight> loaded = run.Frames(fresh, saved + 1, kFrames);
        for (size_t i = 0; i < loaded.size(); ++i)
            ASSERT_EQ(loaded[i], unbroken[size_t(saved) + 1 + i]) << "frame " << saved + 1 + int(i);
    }
}

// An instant replay loads a moment of the turn back into the world that has since flown on.
TEST(BombDropReviewProbeTest, ALoadBackToAHiddenPlaneHidesTheFlyingOneWhereItWas)
{
    const StrikeRun<BombDropGadget> run = FlightRun();
    Rig rig(CLSID_BombDropGadget, Keys());
    run.Frames(rig, 0, 1);
    const BaseMesh* plane = rig.gadget->GetPlaneMesh();
    ASSERT_NE(plane, nullptr);
    ASSERT_FALSE(plane->IsVisible());
    std::vector<uint8_t> early(rig.gadget->GetSnapshotSize(0));
    ASSERT_EQ(rig.gadget->SaveSnapshot(early.data()), early.size());
    const float x = plane->GetPosition()[0];
    const float scale = plane->GetScale()[0];

    const std::vector<Sight> flying = run.Frames(rig, 1, 150);
    ASSERT_EQ(flying.back().meshes[0][3], 1.0f);
    ASSERT_NE(plane->GetPosition()[0], x);

    rig.gadget->PreSnapshotLoad();
    ASSERT_EQ(rig.gadget->LoadSnapshot(early.data()), early.size());
    rig.gadget->PostSnapshotLoad();
    EXPECT_FALSE(plane->IsVisible());
    EXPECT_EQ(plane->GetPosition()[0], x);
    EXPECT_EQ(plane->GetScale()[0], scale);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Targeting);
}

// A task part saved when the block was a plane record shorter does not fit this tree.
TEST(BombDropReviewProbeTest, ATaskPartOfTheOldBlockSizeIsRefusedAndChangesNothing)
{
    const StrikeRun<BombDropGadget> run = FlightRun();
    Rig rig(CLSID_BombDropGadget, Keys());
    run.Frames(rig, 0, 100);
    TaskMan* tasks = TaskMan::GetInstance();
    ASSERT_NE(tasks, nullptr);
    const uint32_t size = tasks->GetSnapshotSize(0);
    std::vector<uint8_t> part(size);
    ASSERT_TRUE(SUCCEEDED(tasks->SaveSnapshot(part.data(), size, 0, nullptr, nullptr)));
    std::vector<uint8_t> block(rig.gadget->GetSnapshotSize(0));
    rig.gadget->SaveSnapshot(block.data());
    const float planeX = rig.gadget->GetPlaneMesh()->GetPosition()[0];

    run.Frames(rig, 100, 110);
    std::vector<uint8_t> now(block.size());
    rig.gadget->SaveSnapshot(now.data());
    ASSERT_NE(now, block);
    EXPECT_EQ(tasks->LoadSnapshot(part.data(), size - uint32_t(sizeof(MeshPlacement)), 0, nullptr), E_INVALIDARG);
    std::vector<uint8_t> after(block.size());
    rig.gadget->SaveSnapshot(after.data());
    EXPECT_EQ(after, now) << "a refused part changes no task";
    EXPECT_NE(rig.gadget->GetPlaneMesh()->GetPosition()[0], planeX);
}
