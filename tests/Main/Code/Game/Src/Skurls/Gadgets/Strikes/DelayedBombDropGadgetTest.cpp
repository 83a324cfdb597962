// The delayed bomb drop: every bomb of the row carries the fuse chosen while aiming, the plane
// waits at the world's side (mirrored for a target on the left), its timed effects run between
// their start and end, a definition without AutoBombDrop ends its run instead of hanging, and an
// effect name loaded from a snapshot is never read past its own bytes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/Strikes/DelayedBombDropGadget.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"

namespace
{
using namespace StrikeTesting;
using Rig = StrikeRig<DelayedBombDropGadget>;

constexpr float kStep = 1.0f / 60.0f;

std::string Keys(const std::vector<std::pair<std::string, std::string>>& changes = {})
{
    return StrikeTesting::Keys({{"NumBombsPerDrop", "4"},
                                {"Payloads", "{ Payload1 = \"kPayload_Grenade\"; }"},
                                {"PlaneXMovement", "10"},
                                {"ForceTargetPositionValid", "false"},
                                {"HideTargetFromEnemies", "false"},
                                {"EntranceAnim", "\"Enter\""},
                                {"FlyTime", "2"},
                                {"ExitTime", "1"},
                                {"ResetDelaySecs", "1"},
                                {"AutoBombDrop", "true"},
                                {"BombGapX", "25"},
                                {"BombWindowSizeBefore", "0"},
                                {"BombDropAngleDegs", "0"},
                                {"InitialSpeed", "3"},
                                {"OverrideTargetPosition", "false"},
                                {"PlaneOffsetAboveLandscape", "0"},
                                {"TimeToImpactSecs", "1"},
                                {"DeploymentLimit", "1"},
                                {"FuseTimeHelper", "{ a = 1; b = 2; c = 3; d = 5; }"}},
                               changes);
}

// Keeps the effects' creations, attachments and releases in order.
class HeardEffects : public EffectsMan
{
public:
    HeardEffects() : EffectsMan(GetStaticClass()) {}
    std::vector<std::string> calls;

protected:
    int32_t DoCreateEffect(const char* name, int32_t flags, const float*) override
    {
        calls.push_back(std::string("create ") + name + " " + std::to_string(flags));
        return ++m_handles;
    }
    void DoAttachEffectToMesh(int32_t handle, BaseEntity*, const char* locator, bool mirrored, bool, bool,
                              float rotation) override
    {
        calls.push_back("attach " + std::to_string(handle) + " " + locator + (mirrored ? " mirrored " : " ") +
                        std::to_string(int(rotation)));
    }
    void DoReleaseEffect(int32_t handle) override { calls.push_back("release " + std::to_string(handle)); }

private:
    int32_t m_handles = 0;
};

struct FusedRig : Rig
{
    explicit FusedRig(const std::string& keys, bool simulated = false) : Rig(CLSID_DelayedBombDropGadget, keys, simulated)
    {
        fuse = round.harness.Attach<FuseTimeHelper>(CLSID_FuseTimeHelper);
        fuse->Load(gadget->GetGadgetSection(), 2);
        gadget->SetFuseHelper(fuse.Get());
    }
    // Frames until the state (or the limit); the time after the last.
    float RunUntil(int32_t state, float time, int limit = 1000)
    {
        for (int i = 0; i < limit && gadget->GetStrikeState() != state; ++i, time += kStep)
            Frame(time);
        return time;
    }
    HuxPtr<FuseTimeHelper> fuse;
};

TEST(DelayedBombDropGadgetTest, EveryBombOfTheRowCarriesTheFuseChosenWhileAiming)
{
    for (bool simulated : {false, true})
    {
        SCOPED_TRACE(simulated);
        FusedRig rig(Keys(), simulated);
        ASSERT_EQ(rig.fuse->GetValue(), 3.0f);
        rig.Frame(0.0f);
        rig.Choose(800.0f, -300.0f);
        const float end = rig.RunUntil(DelayedBombDropGadget::kBombDrop_Leaving, kStep);
        ASSERT_EQ(rig.gadget->GetStrikeState(), DelayedBombDropGadget::kBombDrop_Leaving);
        // Not before the fly time in the real world; at once in a simulation.
        if (simulated)
            EXPECT_LT(end, 0.2f);
        else
            EXPECT_GE(end, 2.0f);
        ASSERT_EQ(rig.payloads->created.size(), 4u);
        // Direction 1: from 37.5 before the target, 25 apart, 10000 above the world's top.
        const float xs[] = {762.5f, 787.5f, 812.5f, 837.5f};
        for (size_t i = 0; i < 4; ++i)
        {
            const PayloadSpawnDesc& spawn = rig.payloads->created[i];
            EXPECT_EQ(spawn.FuseTime, 3.0f);
            EXPECT_EQ(spawn.MinePreArmed, 1);
            EXPECT_EQ(spawn.Position.x, xs[i]);
            EXPECT_EQ(spawn.Position.y, -11000.0f);
        }
    }
}

TEST(DelayedBombDropGadgetTest, ThePlaneWaitsAtTheSideOfTheTargetOnTheWaterLine)
{
    struct Case
    {
        float targetX;
        float planeX;
        float scaleX;
    };
    // World -2000..2000: 4000 wide, the plane 300 in from its width.
    const Case cases[] = {{500.0f, 3700.0f, 2.0f}, {-500.0f, -3700.0f, -2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.targetX);
        FusedRig rig(Keys({{"PlaneMeshScale", "{ x = 2; y = 3; }"}}));
        BaseTurnStats::SetWaterLevel(false, -150.0f);
        rig.Frame(0.0f);
        rig.Choose(c.targetX, 0.0f);
        rig.Frame(kStep);
        EXPECT_EQ(rig.gadget->GetStrikeState(), DelayedBombDropGadget::kBombDrop_Approach);
        const BaseMesh* plane = rig.gadget->GetPlaneMesh();
        ASSERT_NE(plane, nullptr);
        EXPECT_TRUE(plane->IsVisible());
        EXPECT_EQ(plane->GetPosition()[0], c.planeX);
        EXPECT_EQ(plane->GetPosition()[1], -150.0f);
        EXPECT_EQ(plane->GetScale()[0], c.scaleX);
        EXPECT_EQ(plane->GetScale()[1], 3.0f);
    }
}

TEST(DelayedBombDropGadgetTest, PlaneEffectsRunBetweenTheirTimesAfterTheFlightStarts)
{
    HuxPtr<HeardEffects> effects(new HeardEffects);
    FusedRig rig(Keys({{"FlyTime", "3"},
                       {"ParticleList",
                        "{ A = { Name = \"Smoke\"; Locator = \"Wing\"; StartTime = 0.5; EndTime = 1; Rotation = 90; } "
                        "B = { Name = \"Flash\"; StartTime = 1.5; EndTime = 4; } "
                        "C = { Name = \"AVeryLongEffectNameOfMoreThanThirtyOne\"; StartTime = 0; EndTime = 9; } }"}}));
    const auto& entries = rig.gadget->GetStrikeBlock().particles;
    EXPECT_STREQ(entries[2].name, "");
    EXPECT_EQ(entries[3].valid, 0);
    rig.Frame(0.0f);
    rig.Choose(-700.0f, 0.0f);
    rig.Frame(1.0f);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().flightStartTime, 1.0f);
    std::vector<std::pair<float, std::vector<std::string>>> expected = {
        {1.2f, {}},
        {1.5f, {"create Smoke 4", "attach 1 Wing mirrored 90"}},
        {1.9f, {}},
        {2.1f, {"release 1"}},
        {2.6f, {"create Flash 4"}},
    };
    for (const auto& [time, calls] : expected)
    {
        SCOPED_TRACE(time);
        effects->calls.clear();
        rig.Frame(time);
        EXPECT_EQ(effects->calls, calls);
    }
    // The flight's end releases what still runs.
    const float end = rig.RunUntil(DelayedBombDropGadget::kBombDrop_ResetDelay, 2.7f);
    EXPECT_EQ(rig.gadget->GetStrikeState(), DelayedBombDropGadget::kBombDrop_ResetDelay);
    EXPECT_LT(end, 6.0f);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().flightStartTime, -1.0f);
    EXPECT_FALSE(rig.gadget->GetPlaneMesh()->IsVisible());
    EXPECT_EQ(effects->calls.back(), "release 2");
}

TEST(DelayedBombDropGadgetTest, WithoutAutoBombDropTheRunEndsWithoutABomb)
{
    for (bool simulated : {false, true})
    {
        SCOPED_TRACE(simulated);
        FusedRig rig(Keys({{"AutoBombDrop", "false"}}), simulated);
        rig.Frame(0.0f);
        rig.Choose(0.0f, 0.0f);
        const float end = rig.RunUntil(DelayedBombDropGadget::kBombDrop_Done, kStep);
        EXPECT_EQ(rig.gadget->GetStrikeState(), DelayedBombDropGadget::kBombDrop_Done);
        EXPECT_LT(end, 5.0f);
        EXPECT_TRUE(rig.payloads->created.empty());
    }
}

// The strike's 500 bytes, then the plane's 32 (position, scale, step, shown, padding).
TEST(DelayedBombDropGadgetTest, TheBlockIs532BytesWithItsPaddingAndUnusedWordsKept)
{
    FusedRig rig(Keys({{"NumBombsPerDrop", "9"}}));
    EXPECT_EQ(rig.gadget->GetStrikeBlock().bombsPerDrop, 5);
    std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
    ASSERT_GE(bytes.size(), 532u + 576u);
    rig.gadget->SaveSnapshot(bytes.data());
    for (uint32_t offset : {17u, 19u, 40u, 47u, 68u + 78u, 68u + 79u, 493u, 495u, 529u, 531u})
        EXPECT_EQ(bytes[offset], 0xCD) << offset;
    // A cleared entry: start and end -1, no effect.
    EXPECT_EQ(rig.gadget->GetStrikeBlock().particles[4].startTime, -1.0f);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().particles[4].effect, -1);
    EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(531), "DelayedBombDropGadget");
}

TEST(DelayedBombDropGadgetTest, ALoadedEffectNameThatFillsItsBytesIsCutAndNeverReadOn)
{
    HuxPtr<HeardEffects> effects(new HeardEffects);
    FusedRig rig(Keys({{"FlyTime", "3"},
                       {"ParticleList", "{ A = { Name = \"Smoke\"; Locator = \"Wing\"; StartTime = 0.5; EndTime = 1; } }"}}));
    rig.Frame(0.0f);
    rig.Choose(-700.0f, 0.0f);
    rig.Frame(1.0f);
    ASSERT_EQ(rig.gadget->GetStrikeBlock().flightStartTime, 1.0f);
    // The snapshot as another machine or a damaged file could hand it over: the first entry's
    // name and locator (block bytes 68 and 100) fill their 32 bytes, the name running on into
    // the locator.
    std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
    rig.gadget->SaveSnapshot(bytes.data());
    const size_t name = offsetof(DelayedBombDropGadget::Block, particles) + offsetof(DelayedBombDropGadget::ParticleEntry, name);
    const size_t locator = name + DelayedBombDropGadget::kParticleNameSize;
    std::memset(bytes.data() + name, 'N', DelayedBombDropGadget::kParticleNameSize);
    std::memset(bytes.data() + locator, 'L', DelayedBombDropGadget::kParticleNameSize);
    rig.gadget->PreSnapshotLoad();
    ASSERT_EQ(rig.gadget->LoadSnapshot(bytes.data()), bytes.size());
    rig.gadget->PostSnapshotLoad();
    const DelayedBombDropGadget::ParticleEntry& entry = rig.gadget->GetStrikeBlock().particles[0];
    EXPECT_EQ(std::string(entry.name), std::string(31, 'N'));
    EXPECT_EQ(std::string(entry.locator), std::string(31, 'L'));
    effects->calls.clear();
    rig.Frame(1.5f);
    const std::vector<std::string> calls = {"create " + std::string(31, 'N') + " 4",
                                            "attach 1 " + std::string(31, 'L') + " mirrored 0"};
    EXPECT_EQ(effects->calls, calls);
}

// The plane waiting at the world's side is kept in the gadget's own block: saved while it waits
// out the fly time or in the middle of the row and loaded into a world built afresh, it shows
// where it stood, mirrored as it was, the camera tracks it there and the row falls on the same
// frames.
TEST(DelayedBombDropGadgetTest, APlaneLoadedIntoAFreshWorldStandsAndDropsAsInTheUnbrokenRun)
{
    StrikeRun<DelayedBombDropGadget> run;
    run.target = {-800.0f, -300.0f};
    run.made = [](Rig& r) { return BombsMade(r); };
    run.mesh = [](Rig& r, int m) -> const BaseMesh* { return m == 0 ? r.gadget->GetPlaneMesh() : nullptr; };
    constexpr int kFrames = 400;
    FusedRig whole(Keys());
    const std::vector<Sight> unbroken = run.Frames(whole, 0, kFrames);
    ASSERT_EQ(unbroken.back().state, DelayedBombDropGadget::kBombDrop_Done);
    const int first = FirstRelease(unbroken);
    ASSERT_GT(first, 70);
    ASSERT_EQ(unbroken[size_t(first) - 1].meshes[0][3], 1.0f) << "the plane shows while it waits";
    ExpectLoadsGoOnAsUnbroken(run, [] { return std::make_unique<FusedRig>(Keys()); }, unbroken,
                              {first - 60, first + 1});
}

} // namespace
