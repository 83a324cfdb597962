// A sheep of the data set's row in a whole turn of the game's own turn logic: released in the
// shooter's turn as the placed gadget describes it, it walks up the slope, jumps off the plateau's
// edge, walks the lower floor to a crate it collects for its owner, and explodes on the fire
// button sent to the payload node. The run is the same twice, inline and with the collision
// step threaded; saves taken mid-walk and mid-jump, each loaded into a world built afresh, run
// on bit for bit: the loaded sheep listens on the payload node again and explodes on the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../Schemes/SchemeTestKit.h"
#include "AnimalTestKit.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace AnimalTestKit;
using namespace WholeTurnKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
constexpr int kLaunch = 140;
constexpr int kFire = 420;
constexpr int kFrames = 600;
const XVector2f kCratePlace = {1540.0f, float(kLowerTop) - 6.0f};

// The row's keys as the bundle's file writes them.
std::string SheepRow()
{
    std::ifstream file(SchemeTestKit::BundleScripts() + "/Scripts/Equip/Sheep.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t open = text.find('{');
    const size_t close = text.rfind('}');
    EXPECT_NE(open, std::string::npos);
    return text.substr(open + 1, close - open - 1);
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int jumped = 0;
    int landed = 0;
    int gone = 0;
    int collected = 0;
    bool collectedForOwner = false;
    float maxX = 0.0f;
    int explosions = 0;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    MissileRound r({{"Sheep", SheepRow()}}, threaded);
    CountingCratesIn crates(r.round);
    Buttons buttons(r.round);
    HuxPtr<PhysicsTestKit::TestCrate> crate = r.Body(kGroup_Crate, kCratePlace);
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    SheepPayload* sheep = r.Pooled<SheepPayload>(kPayload_Sheep);
    Trace trace;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            PayloadSpawnDesc placed = Release(kPayload_Sheep, {kStartX + 20.0f, float(kFloorTop) - 10.0f}, 1.0f);
            placed.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            EXPECT_EQ(r.Launch<SheepPayload>(placed), sheep);
        }
        if (frame == kFire)
            buttons.Press("SkurlFireWeapon");
        if (frame == kFire + 1)
            buttons.Release("SkurlFireWeapon");
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (frame <= kLaunch)
            continue;
        if (IsAlive(sheep))
        {
            trace.maxX = std::max(trace.maxX, sheep->GetPosition().x);
            const bool inAir = sheep->GetVelocity().y != 0.0f;
            if (trace.jumped == 0 && sheep->GetState() == AnimalPayload::kState_Jump && inAir &&
                sheep->GetPosition().x > float(kLedgeEdge) - 10.0f)
                trace.jumped = frame;
            if (trace.jumped != 0 && trace.landed == 0 && sheep->GetState() == AnimalPayload::kState_Run)
                trace.landed = frame;
        }
        else if (trace.gone == 0)
            trace.gone = frame;
        if (trace.collected == 0 && !crates.crates->collected.empty())
        {
            trace.collected = frame;
            trace.collectedForOwner = static_cast<BaseEntity*>(crates.crates->collected[0].first) == Owner() &&
                                      crates.crates->collected[0].second == crate.Get();
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.explosions = r.explosions();
    return trace;
}

TEST(SheepTurnTest, TheSheepWalksJumpsOffTheEdgeCollectsACrateForItsOwnerAndExplodesOnTheButton)
{
    const Trace run = RunTurn(false);
    EXPECT_GT(run.jumped, kLaunch) << "it jumped at the plateau's edge";
    EXPECT_GT(run.landed, run.jumped) << "and walked on below";
    EXPECT_GT(run.maxX, kCratePlace.x - 20.0f);
    EXPECT_GT(run.collected, run.landed) << "it reached the crate";
    EXPECT_TRUE(run.collectedForOwner) << "for the creature that released it";
    EXPECT_EQ(run.gone, kFire + 1) << "the button set it off in that frame";
    EXPECT_EQ(run.explosions, 1);
}

TEST(SheepTurnTest, TheTurnRunsTheSameTwiceAndTheSameWithTheCollisionStepThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.gone, first.gone);
        EXPECT_EQ(first.gone, kFire + 1);
    }
}

TEST(SheepTurnTest, SavesMidWalkAndMidJumpLoadIntoAWorldBuiltAfreshWhoseSheepStillExplodesOnTheButton)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.jumped, kLaunch);
    const std::map<int, const char*> points = {{kLaunch + 40, "mid-walk"}, {plain.jumped + 2, "mid-jump"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace&, const Trace& loaded) {
            EXPECT_EQ(loaded.gone, kFire + 1) << "the loaded sheep heard the button";
        });
}
} // namespace
