// The bomb drop as the round drives it: the row's start, its drift correction, the plane's run
// and the bombs it releases, the drop without a plane, the simulated run, the reset delay, the
// row's cap and the definitions whose run would never end; and the plane across loads, into a
// world built afresh or back into the one that flew on, and a task part a plane record short.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "XMath/XFastMath.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
using namespace StrikeTesting;
using Rig = StrikeRig<BombDropGadget>;

constexpr float kStep = 1.0f / 60.0f;
// World top 1000, plane offset 100: the plane flies at 1500, the bombs leave 10 below it.
constexpr float kDropHeight = 1490.0f;

std::string Keys(const std::vector<std::pair<std::string, std::string>>& changes = {})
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
                               changes);
}

// Frames until the state is reached (or the frame limit); the time after the last frame.
float RunUntil(Rig& rig, int32_t state, float time, int limit = 2000)
{
    for (int i = 0; i < limit && rig.gadget->GetStrikeState() != state; ++i)
    {
        rig.Frame(time);
        time += kStep;
    }
    return time;
}

std::vector<float> DropXs(const Rig& rig)
{
    std::vector<float> xs;
    for (const PayloadSpawnDesc& spawn : rig.payloads->created)
        xs.push_back(spawn.Position.x);
    return xs;
}

TEST(BombDropGadgetTest, APlaneReleasesTheRowOneBombAFrameFromSixtyBeforeTheTarget)
{
    Rig rig(CLSID_BombDropGadget, Keys());
    ASSERT_NE(rig.gadget->GetPlaneMesh(), nullptr);
    rig.Frame(0.0f);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Targeting);
    EXPECT_EQ(rig.target->GetStrikeDirection(), 1);
    rig.Choose(0.0f, -200.0f);
    rig.Frame(kStep);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Approach);
    // Toward +x the plane starts one world width left and is mirrored.
    const float* at = rig.gadget->GetPlaneMesh()->GetPosition();
    EXPECT_EQ(at[0], -4000.0f);
    EXPECT_EQ(at[1], 1500.0f);
    EXPECT_TRUE(rig.gadget->GetPlaneMesh()->IsVisible());
    EXPECT_EQ(rig.gadget->GetStrikeBlock().dropStart[0], -60.0f);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().dropStart[1], kDropHeight);

    const float end = RunUntil(rig, BombDropGadget::kBombDrop_Leaving, 2.0f * kStep);
    ASSERT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Leaving);
    EXPECT_GE(end, 5.0f);
    EXPECT_EQ(DropXs(rig), (std::vector<float>{-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}));
    for (size_t i = 0; i < rig.payloads->created.size(); ++i)
    {
        const PayloadSpawnDesc& spawn = rig.payloads->created[i];
        SCOPED_TRACE(i);
        // Only the first entry is named; the others are 0, the equipment's own kind.
        EXPECT_EQ(spawn.PayloadKind, i == 0 ? FindPayloadKind("kPayload_Grenade") : GetEquipPayloadKind(AirStrikeEquip()));
        EXPECT_EQ(spawn.Position.y, -kDropHeight);
        EXPECT_EQ(spawn.Direction.x, 0.0f);
        EXPECT_EQ(spawn.Direction.y, 5.0f);
        EXPECT_EQ(spawn.LaunchVelocity.y, 5.0f);
        EXPECT_EQ(spawn.LaunchVelocity.z, 0.0f);
        // The aim record every dropped bomb carries: a quarter turn in its second entry.
        EXPECT_EQ(spawn.AimDirection.x, 0.0f);
        EXPECT_EQ(spawn.AimDirection.y, 1.5707964f);
        EXPECT_EQ(spawn.AimDirection.z, 0.0f);
        EXPECT_EQ(spawn.MinePreArmed, 1);
        EXPECT_EQ(spawn.LauncherPhysicsIndex, 7);
        EXPECT_EQ(spawn.OwnerTeam, 0);
        EXPECT_EQ(spawn.EquipDatum, rig.definition.Get());
        EXPECT_EQ(spawn.FuseTime, -1.0f);
        // One bomb a frame at most: every launch time is another frame's.
        if (i > 0)
        {
            EXPECT_GT(spawn.LaunchTime, rig.payloads->created[i - 1].LaunchTime);
        }
    }
    // Leaving at once after a normal run, then the reset delay; one use, so done at its end.
    rig.Frame(end);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_ResetDelay);
    EXPECT_FALSE(rig.gadget->GetPlaneMesh()->IsVisible());
    rig.Frame(end + kStep);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Done);
}

TEST(BombDropGadgetTest, TheRowStartsFromTheTargetLessTheDriftOfTheLaunch)
{
    struct Case
    {
        int32_t facing;
        float angle;
        float targetY;
        bool overrideTarget;
    };
    const Case cases[] = {{1, 0.0f, -200.0f, false}, {1, 30.0f, -200.0f, false}, {0, 30.0f, -200.0f, false},
                          {1, 45.0f, 300.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        Rig rig(CLSID_BombDropGadget,
                Keys({{"BombDropAngleDegs", std::to_string(c.angle)},
                      {"OverrideTargetPosition", c.overrideTarget ? "true" : "false"}}));
        rig.control.facingRight = c.facing;
        rig.Frame(0.0f);
        rig.Choose(100.0f, c.targetY);
        rig.Frame(kStep);
        const float row = c.facing == 1 ? 100.0f - 60.0f : 100.0f + 60.0f;
        float expected = row;
        if (c.angle != 0.0f)
        {
            XVector2f velocity = {0.0f, 0.0f};
            XMath::FastSinCos(&velocity.x, &velocity.y, c.angle * 3.14159265f / 180.0f);
            velocity = {(c.facing == 1 ? 5.0f : -5.0f) * velocity.x, 5.0f * velocity.y};
            XVector2f from = {0.0f, kDropHeight};
            // A grenade without a prototype falls as a plain body.
            rig.round.harness.physics->TraceBackToHeight(&velocity, &from, 0.0f, 1.0f, 1.0f,
                                                        c.overrideTarget ? 1000.0f : c.targetY);
            ASSERT_NE(from.x, 0.0f);
            // The drift goes the way the plane flies; the start is moved back against it.
            EXPECT_EQ(from.x < 0.0f, c.facing == 1);
            expected = row + from.x;
        }
        EXPECT_EQ(rig.gadget->GetStrikeBlock().dropStart[0], expected);
        EXPECT_EQ(rig.gadget->GetStrikeBlock().dropStart[1], kDropHeight);
    }
}

TEST(BombDropGadgetTest, WithoutAPlaneTheBombsFallFromTheTopOneAFrameThenTheResetDelay)
{
    for (const char* automatic : {"true", "false"})
    {
        SCOPED_TRACE(automatic);
        Rig rig(CLSID_BombDropGadget,
                Keys({{"DroppedByPlane", "false"}, {"DeploymentLimit", "2"}, {"AutoBombDrop", automatic}}));
        rig.Frame(0.0f);
        rig.Choose(250.0f, -100.0f);
        rig.Frame(kStep);
        EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_BombRun);
        EXPECT_FALSE(rig.gadget->GetPlaneMesh()->IsVisible());
        float time = 2.0f * kStep;
        for (int i = 1; i <= 5; ++i, time += kStep)
        {
            rig.Frame(time);
            EXPECT_EQ(rig.payloads->created.size(), size_t(i));
        }
        // The fifth frame's drop ends the run; without a plane straight to the reset delay.
        EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_ResetDelay);
        EXPECT_EQ(DropXs(rig), std::vector<float>(5, 250.0f));
        EXPECT_EQ(rig.payloads->created[0].Position.y, -1000.0f);
        EXPECT_EQ(rig.payloads->created[0].MinePreArmed, 0);
        EXPECT_FALSE(rig.target->IsTargeting());
        // A second use is left: after the delay the gadget is ready again in the same turn.
        rig.Frame(time + 0.5f);
        EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_ResetDelay);
        rig.Frame(time + 1.0f);
        EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Ready);
        rig.Frame(time + 1.0f + kStep);
        EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Targeting);
        EXPECT_EQ(rig.payloads->created.size(), 5u);
    }
}

TEST(BombDropGadgetTest, ASimulatedRunHasNoFlightAndDropsTheRowOnConsecutiveFrames)
{
    Rig rig(CLSID_BombDropGadget, Keys(), true);
    EXPECT_EQ(rig.gadget->GetPlaneMesh(), nullptr);
    rig.Frame(0.0f);
    rig.Choose(0.0f, -200.0f);
    rig.Frame(kStep);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_BombRun);
    float time = 2.0f * kStep;
    for (int i = 0; i < 5; ++i, time += kStep)
        rig.Frame(time);
    EXPECT_EQ(DropXs(rig), (std::vector<float>{-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}));
    EXPECT_EQ(rig.payloads->created[0].SimulationIndex, 0);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Leaving);
    rig.Frame(time);
    rig.Frame(time + kStep);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Done);
}

TEST(BombDropGadgetTest, TheRowIsCutToTheKindTableAndUnknownKindsAreSkipped)
{
    std::string payloads = "{ ";
    for (int i = 1; i <= 25; ++i)
        payloads += "Payload" + std::to_string(i) + " = \"" + (i == 2 ? "NoSuchPayload" : "kpayload_mine") + "\"; ";
    payloads += "}";
    Rig rig(CLSID_BombDropGadget,
            Keys({{"DroppedByPlane", "false"}, {"NumBombsPerDrop", "25"}, {"Payloads", payloads}}));
    EXPECT_EQ(rig.gadget->GetStrikeBlock().bombsPerDrop, 20);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().payloadKinds[1], kPayload_Max);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().payloadKinds[19], FindPayloadKind("kPayload_Mine"));
    rig.Frame(0.0f);
    rig.Choose(0.0f, 0.0f);
    const float end = RunUntil(rig, BombDropGadget::kBombDrop_ResetDelay, kStep, 100);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_ResetDelay);
    EXPECT_LT(end, 30.0f * kStep);
    // Twenty bombs counted, the unknown one not made.
    EXPECT_EQ(rig.payloads->created.size(), 19u);
}

TEST(BombDropGadgetTest, AMissingFirstEntryStopsTheReadingAndZeroMeansTheEquipmentsKind)
{
    Rig rig(CLSID_BombDropGadget,
            Keys({{"DroppedByPlane", "false"},
                  {"NumBombsPerDrop", "2"},
                  {"Payloads", "{ Payload2 = \"kPayload_Mine\"; }"}}));
    EXPECT_EQ(rig.gadget->GetStrikeBlock().payloadKinds[1], 0u);
    rig.Frame(0.0f);
    rig.Choose(0.0f, 0.0f);
    RunUntil(rig, BombDropGadget::kBombDrop_ResetDelay, kStep, 10);
    ASSERT_EQ(rig.payloads->created.size(), 2u);
    EXPECT_EQ(rig.payloads->created[0].PayloadKind, GetEquipPayloadKind(AirStrikeEquip()));
    EXPECT_EQ(rig.payloads->created[1].PayloadKind, GetEquipPayloadKind(AirStrikeEquip()));
}

TEST(BombDropGadgetTest, ACancelledTargetUnequipsWithoutAStrike)
{
    Rig rig(CLSID_BombDropGadget, Keys());
    rig.Frame(0.0f);
    rig.target->cancelled = true;
    rig.Frame(kStep);
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Done);
    EXPECT_TRUE(rig.payloads->created.empty());
    EXPECT_TRUE(rig.control.TestMode(1) && rig.control.TestMode(2) && rig.control.TestMode(3));
}

// The strike's 148 bytes, then the plane's 32 (position, scale, step, shown, padding).
TEST(BombDropGadgetTest, TheBlockIs180BytesWithItsPaddingKeptAndDescribedByItsChecksum)
{
    Rig rig(CLSID_BombDropGadget, Keys());
    std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
    ASSERT_GE(bytes.size(), 180u + 576u);
    rig.gadget->SaveSnapshot(bytes.data());
    for (uint32_t offset : {5u, 6u, 7u, 21u, 37u, 141u, 143u, 177u, 178u, 179u})
        EXPECT_EQ(bytes[offset], 0xCD) << offset;
    EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(179), "BombDropGadget");
    char expected[16];
    std::snprintf(expected, sizeof(expected), " %08x ", Snapshot::ChecksumKeeping(bytes.data(), 180, 0, 0));
    EXPECT_EQ(std::string(rig.gadget->DescribeSnapshot()).substr(0, 10), expected);
}

// Counts a loaded snapshot brings back: a count past the kind table reads no kind beyond it,
// and the run still ends.
TEST(BombDropGadgetTest, ARestoredCountPastTheKindTableMakesNoBombOfAKindReadBeyondIt)
{
    struct Case
    {
        int32_t bombsPerDrop;
        int32_t bombsDropped;
    };
    const Case cases[] = {{400, 0}, {30, 18}, {3, -2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bombsPerDrop) + " " + std::to_string(c.bombsDropped));
        Rig rig(CLSID_BombDropGadget, Keys({{"DroppedByPlane", "false"}, {"NumBombsPerDrop", "2"}}));
        rig.Frame(0.0f);
        rig.Choose(0.0f, 0.0f);
        rig.Frame(kStep);
        ASSERT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_BombRun);
        std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
        rig.gadget->SaveSnapshot(bytes.data());
        std::memcpy(bytes.data() + offsetof(BombDropGadget::Block, bombsPerDrop), &c.bombsPerDrop, 4);
        std::memcpy(bytes.data() + offsetof(BombDropGadget::Block, bombsDropped), &c.bombsDropped, 4);
        rig.gadget->LoadSnapshot(bytes.data());
        float time = 2.0f * kStep;
        for (int i = 0; i < 1000 && rig.gadget->GetStrikeState() == BombDropGadget::kBombDrop_BombRun; ++i)
        {
            rig.Frame(time);
            time += kStep;
        }
        EXPECT_NE(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_BombRun);
        // Only kinds the table holds are made: the grenade, or the equipment's own for an empty entry.
        for (const PayloadSpawnDesc& spawn : rig.payloads->created)
            EXPECT_TRUE(spawn.PayloadKind == FindPayloadKind("kPayload_Grenade") ||
                        spawn.PayloadKind == GetEquipPayloadKind(AirStrikeEquip()))
                << spawn.PayloadKind;
        EXPECT_LE(rig.payloads->created.size(), 20u);
    }
}

StrikeRun<BombDropGadget> FlightRun()
{
    StrikeRun<BombDropGadget> run;
    run.target = {0.0f, -200.0f};
    run.made = [](Rig& r) { return BombsMade(r); };
    run.mesh = [](Rig& r, int m) -> const BaseMesh* { return m == 0 ? r.gadget->GetPlaneMesh() : nullptr; };
    return run;
}

constexpr int kFlightFrames = 420;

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

// The plane's flight is kept in the gadget's own block: saved 70 frames before the first bomb or
// in the middle of the row and loaded into a world built afresh, the plane flies on from where it
// was, drawn there and tracked there, and the bombs leave on the same frames at the same places.
TEST(BombDropGadgetTest, AFlightLoadedIntoAFreshWorldGoesOnFrameByFrameAsTheUnbrokenOne)
{
    const StrikeRun<BombDropGadget> run = FlightRun();
    Rig whole(CLSID_BombDropGadget, Keys());
    const std::vector<Sight> unbroken = run.Frames(whole, 0, kFlightFrames);
    ASSERT_EQ(unbroken.back().state, BombDropGadget::kBombDrop_Done);
    const int first = FirstRelease(unbroken);
    ASSERT_GT(first, 70);
    ASSERT_EQ(unbroken[size_t(first) + 4].made, 1u) << "a bomb a frame";
    ExpectLoadsGoOnAsUnbroken(run, [] { return std::make_unique<Rig>(CLSID_BombDropGadget, Keys()); }, unbroken,
                              {first - 70, first + 2});
}

// Saves where the flight begins and ends, with the plane just shown or just hidden, and at the
// first and last bomb, each go on as the unbroken run.
TEST(BombDropGadgetTest, ALoadAtEachEdgeOfTheFlightGoesOnAsTheUnbrokenRun)
{
    const StrikeRun<BombDropGadget> run = FlightRun();
    Rig whole(CLSID_BombDropGadget, Keys());
    const std::vector<Sight> unbroken = run.Frames(whole, 0, kFlightFrames);
    ASSERT_EQ(unbroken.back().state, BombDropGadget::kBombDrop_Done);
    const std::vector<int> edges = EdgeFrames(unbroken);
    ASSERT_GE(edges[3], 1) << "the plane shows only once the target is chosen";
    ASSERT_LT(edges[10] + 1, kFlightFrames - 1) << "and is hidden again before the run ends";
    ASSERT_EQ(unbroken[size_t(edges[11])].meshes[0][3], 0.0f);
    ExpectLoadsGoOnAsUnbroken(run, [] { return std::make_unique<Rig>(CLSID_BombDropGadget, Keys()); }, unbroken,
                              edges);
}

// An instant replay loads a moment of the turn back into the world that has since flown on.
TEST(BombDropGadgetTest, ALoadBackToAHiddenPlaneHidesTheFlyingOneWhereItWas)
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
TEST(BombDropGadgetTest, ATaskPartOfTheOldBlockSizeIsRefusedAndChangesNothing)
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

} // namespace

namespace
{
using RealRig = StrikeRig<BombDropGadget, TargetHelper>;

// Steering the game's own helper: 20 updates of "TargetRight" ramp the cursor to
// 0.3 + 0.6 + ... + 6.0 = 63 units right of the owner; "TargetSelect" takes the point.
TEST(BombDropGadgetTest, TheGamesHelperGivesTheRunItsTargetAtTheCursor)
{
    RealRig rig(CLSID_BombDropGadget, Keys());
    for (const char* name : TargetHelper::kActionNames)
        if (FindInputAction(name) < 0)
            UserMan::RegisterAction(name, true, true);
    const auto send = [](int32_t kind, const char* action)
    { LogicalGuiInput::DeliverToNode(kNode_Gadget, kind, FindInputAction(action), kind == 14 ? 1.0f : 0.0f); };
    float time = 0.0f;
    const auto frame = [&]()
    {
        rig.Frame(time);
        time += kStep;
        LogicalGuiInput::DeliverToNode(kNode_Gadget, -1, -1, 0.0f);
    };
    frame(); // the row starts: targeting
    ASSERT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Targeting);
    frame(); // the helper's first update
    const float startX = rig.target->GetTargetPosition().x;
    send(14, "TargetRight");
    for (int i = 0; i < 20; ++i)
        frame();
    send(15, "TargetRight");
    send(17, "TargetRight");
    const XVector2f cursor = rig.target->GetTargetPosition();
    EXPECT_NEAR(cursor.x - startX, 63.0f, 1e-3f);
    send(14, "TargetSelect");
    frame();
    EXPECT_TRUE(rig.target->IsTargetConfirmed());
    frame();
    ASSERT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Approach);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().dropStart[0], cursor.x - 60.0f) << "the row starts 60 before the point";
}
} // namespace
