// A holy hand grenade rests on a creature that a blast then pushes, in a whole turn of the game's
// own turn logic with the data set's rows: the grenade lands on the creature's head, a bazooka
// shell bursts at the creature's feet, a mortar bursts beside it and scatters its fragments, and
// a sheep walks past. Saves taken at several frames of the push, each loaded into a world built
// afresh, run on bit for bit to the end: what one body reads of another between their steps (the
// creature's state as the frame left it, which the grenade lying on it meets) travels in the save.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Payload/HolyHandGrenadePayload.h"
#include "Skurls/TaskTree/TaskMan.h"

using MissileTestKit::MissileRound;
using namespace WholeTurnKit;

namespace
{
// Team 0 plays first: the target, on the other team, is team 1's first, on the lower floor.
constexpr int32_t kTarget = 2;
constexpr int kDrop = 120;  // the grenade falls onto the creature's head
constexpr int kBlast = 140; // the shell, the mortar and the sheep
constexpr int kFrames = 520;

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int pushed = 0;   // the first frame the blast moved the creature from under the grenade
    int32_t targetHealth = 0;
    bool grenadeOnHead = false;
};

PayloadSpawnDesc Launched(uint32_t kind, XVector2f at, XVector2f velocity, float fuse, int32_t deployment)
{
    PayloadSpawnDesc description = MissileRound::Describe(kind, at, velocity, fuse);
    description.LaunchTime = TaskMan::GetInstance()->GetGameTime();
    description.DeploymentId = deployment;
    return description;
}

Trace RunTurn(const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr, int loadFrame = 0)
{
    MissileRound r({}, false, true, {"Sheep"}, RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()));
    r.round.harness.physics->windScale = 0.0f;
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    auto* grenade = r.Pooled<HolyHandGrenadePayload>(kPayload_HolyHandGrenade);
    Skurl* target = r.round.Creature(kTarget);
    Trace trace;
    XVector2f rest = target->GetLandscapePosition();
    for (; frame < kFrames;)
    {
        if (frame == kDrop)
        {
            const XVector2f head = target->GetLandscapePosition();
            EXPECT_NE(r.Launch(Launched(kPayload_HolyHandGrenade, {head.x, head.y - 40.0f}, {0.0f, 0.0f}, 5.0f, 1)),
                      nullptr);
        }
        if (frame == kBlast)
        {
            const XVector2f feet = target->GetLandscapePosition();
            // Level at the creature's feet from its left: the blast shoves it along under the grenade.
            EXPECT_NE(r.Launch(Launched(kPayload_Bazooka, {feet.x - 25.0f, feet.y - 4.0f}, {0.4f, 0.0f}, -1.0f, 2)),
                      nullptr);
            EXPECT_NE(r.Launch(Launched(kPayload_Mortar, {feet.x + 40.0f, feet.y - 40.0f}, {0.0f, 0.4f}, -1.0f, 3)),
                      nullptr);
            EXPECT_NE(r.Launch(Launched(kPayload_Sheep, {feet.x + 90.0f, feet.y - 10.0f}, {-1.0f, 0.0f}, 4.0f, 4)),
                      nullptr);
        }
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        const bool alive = MissileTestKit::IsAlive(grenade);
        const XVector2f at = target->GetLandscapePosition();
        if (frame == kBlast && alive && grenade->GetLandscapePosition().y < at.y &&
            std::abs(grenade->GetLandscapePosition().x - at.x) < 4.0f)
            trace.grenadeOnHead = true;
        if (frame == kBlast)
            rest = at;
        if (frame > kBlast && trace.pushed == 0 && std::abs(at.x - rest.x) > 0.5f)
            trace.pushed = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.targetHealth = target->GetHealth();
    return trace;
}

TEST(RidingGrenadeLoadTest, TheBlastPushesTheCreatureTheGrenadeRestsOn)
{
    const Trace run = RunTurn();
    EXPECT_TRUE(run.grenadeOnHead) << "it lies on the creature's head as the shell flies";
    EXPECT_GT(run.pushed, kBlast) << "the blast pushed the creature";
}

TEST(RidingGrenadeLoadTest, SavesDuringThePushLoadIntoAWorldBuiltAfreshAndRunOnFrameByFrame)
{
    const Trace plain = RunTurn();
    ASSERT_GT(plain.pushed, kBlast);
    // The grenade meets the creature again a frame into the push: saves on both sides of that.
    const std::map<int, const char*> points = {{kBlast + 1, "as the shell flies"},
                                               {plain.pushed - 1, "as the blast reaches the creature"},
                                               {plain.pushed, "as the creature starts to move"},
                                               {plain.pushed + 1, "as it shoves under the grenade"},
                                               {plain.pushed + 4, "while it is pushed"},
                                               {plain.pushed + 12, "later in the push"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points, [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(saves, load, loadFrame);
        },
        [](const Trace& first, const Trace& loaded) { EXPECT_EQ(loaded.targetHealth, first.targetHealth); });
}
} // namespace
