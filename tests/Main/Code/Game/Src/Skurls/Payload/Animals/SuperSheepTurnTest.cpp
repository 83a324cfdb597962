// A super sheep of the data set's row in a whole turn of the game's own turn logic: released as
// the placed gadget describes it, it walks up the slope, takes off on the fire button sent to the
// payload node, is steered over the land's end, dives into the water, turns under it, surfaces
// and flies into the end of the lower floor, where it explodes and cuts a hole. The steering is
// read from the sheep's own state each frame, so a loaded run steers as the unbroken one. The
// run is the same twice, inline and threaded; saves in flight and under water, each loaded into
// a world built afresh, run on bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../../Physics/FixtureLand.h"
#include "../../Schemes/SchemeTestKit.h"
#include "AnimalTestKit.h"
#include "Skurls/Payload/Animals/SuperSheepPayload.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace AnimalTestKit;
using namespace WholeTurnKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
constexpr int kLaunch = 140;
constexpr int kFire = 240;
constexpr int kFrames = 900;
// Past the lower floor's end the air goes down to the water.
constexpr float kOpenSea = float(kLowerTo) + 40.0f;

std::string DataRow(const std::string& name)
{
    std::ifstream file(SchemeTestKit::BundleScripts() + "/Scripts/Equip/" + name + ".txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t open = text.find('{');
    const size_t close = text.rfind('}');
    EXPECT_NE(open, std::string::npos);
    return text.substr(open + 1, close - open - 1);
}

// The direction the pilot holds after this frame: +1 right, -1 left, 0 none, from the flight alone.
int Steering(SuperSheepPayload* sheep)
{
    const SuperSheepPayload::Block& b = sheep->GetSuperSheepBlock();
    if (!IsAlive(sheep) || b.mode != SuperSheepPayload::kMode_Flying)
        return 0;
    const XVector2f p = sheep->GetLandscapePosition();
    const float h = b.heading;
    if (p.x < float(kLowerTo))
        return p.y < 0.0f && h < 0.25f ? 1 : 0;
    if (p.x < kOpenSea)
        return 0;
    if (b.underWater == 0 && h > 0.2f && h < 0.5f)
        return 1;
    if (b.underWater != 0 && p.y > kWater + 40.0f && h > 0.0f)
        return -1;
    if (b.underWater == 0 && p.y < float(kLowerTop) + 80.0f && h < 0.1f && h > -0.2f)
        return -1;
    return 0;
}

void Steer(SuperSheepPayload* sheep, Buttons& buttons)
{
    const int want = Steering(sheep);
    const PayloadInputLatch<4>& latch = sheep->GetSuperSheepBlock().input;
    const struct
    {
        int side;
        uint32_t slot;
        const char* action;
    } sides[] = {{-1, SuperSheepPayload::kAction_Left, "SkurlLeft"}, {1, SuperSheepPayload::kAction_Right, "SkurlRight"}};
    for (const auto& s : sides)
    {
        const bool held = latch.IsHeld(s.slot);
        if (want == s.side && !held)
            buttons.Press(s.action);
        else if (want != s.side && held)
            buttons.Release(s.action);
    }
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int tookOff = 0;
    int steered = 0;
    int dived = 0;
    int surfaced = 0;
    int gone = 0;
    int explosions = 0;
    XVector2f last = {0.0f, 0.0f};
    bool walked = false;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    MissileRound r({{"SuperSheep", DataRow("SuperSheep")}}, threaded);
    Buttons buttons(r.round);
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    SuperSheepPayload* sheep = r.Pooled<SuperSheepPayload>(kPayload_SuperSheep);
    Trace trace;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            PayloadSpawnDesc placed = Release(kPayload_SuperSheep, {kStartX + 20.0f, float(kFloorTop) - 10.0f}, 1.0f);
            placed.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            EXPECT_EQ(r.Launch<SuperSheepPayload>(placed), sheep);
        }
        if (frame == kFire)
            buttons.Press("SkurlFireWeapon");
        if (frame == kFire + 1)
            buttons.Release("SkurlFireWeapon");
        if (frame > kFire + 1)
            Steer(sheep, buttons);
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (frame <= kLaunch)
            continue;
        const SuperSheepPayload::Block& b = sheep->GetSuperSheepBlock();
        if (IsAlive(sheep))
        {
            trace.last = sheep->GetLandscapePosition();
            if (frame < kFire && trace.last.x > kStartX + 30.0f)
                trace.walked = true;
            if (trace.tookOff == 0 && b.mode == SuperSheepPayload::kMode_Flying)
                trace.tookOff = frame;
            if (trace.steered == 0 && b.heading != 0.0f)
                trace.steered = frame;
            if (trace.dived == 0 && b.underWater != 0)
                trace.dived = frame;
            if (trace.dived != 0 && trace.surfaced == 0 && b.underWater == 0)
                trace.surfaced = frame;
        }
        else if (trace.gone == 0)
            trace.gone = frame;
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

TEST(SuperSheepTurnTest, TheSheepWalksTakesOffOnTheButtonDivesSurfacesAndCutsAHoleWhereItHits)
{
    const Trace run = RunTurn(false);
    EXPECT_TRUE(run.walked) << "it walked before the button";
    EXPECT_EQ(run.tookOff, kFire + 1) << "the button sent to the payload node took it off";
    EXPECT_GT(run.steered, run.tookOff);
    EXPECT_GT(run.dived, run.steered) << "steered over the sea and into it";
    EXPECT_GT(run.surfaced, run.dived) << "and out again";
    EXPECT_GT(run.gone, run.surfaced) << "then into the land, last at " << run.last.x << ", " << run.last.y;
    EXPECT_EQ(run.explosions, 1);
    EXPECT_FALSE(FixtureLand::IsLand(int32_t(run.last.x), int32_t(run.last.y)));
    EXPECT_FALSE(FixtureLand::IsLand(kLowerTo - 2, int32_t(run.last.y))) << "the hole where it hit";
}

TEST(SuperSheepTurnTest, TheTurnRunsTheSameTwiceAndTheSameWithTheCollisionStepThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.gone, first.gone);
        EXPECT_GT(first.gone, 0);
    }
}

TEST(SuperSheepTurnTest, SavesInFlightAndUnderWaterLoadIntoAWorldBuiltAfreshThatFliesOnAlike)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.dived, 0);
    const std::map<int, const char*> points = {{plain.steered + 3, "in flight, turning"},
                                               {plain.dived + 4, "under water"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace& unbroken, const Trace& loaded) {
            EXPECT_EQ(loaded.gone, unbroken.gone) << "the loaded sheep flew the same way";
            EXPECT_EQ(loaded.surfaced, unbroken.surfaced);
        });
}
} // namespace
