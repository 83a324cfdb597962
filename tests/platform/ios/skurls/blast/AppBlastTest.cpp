// A payload fired in a running match carves the land the program draws: on a world loaded and
// baked as the loading screen will load it, a level text of our own starts a match of two teams of
// one creature each; once its round runs, the camera is moved over a third tile no creature stands
// on and the data set's bazooka shell is fired straight down onto it through the match's own
// payload manager. The shell bursts on the tile's top through the match's explosion manager; the
// world's collision map then holds fewer solid pixels in the hole, and the canvas the device drew
// (read back) no longer shows the tile's colour there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/metal/HMetalTexture.h"
#include "host/DisplayLink.h"
#include "metal/MTLTexture.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace
{
// The two creatures' tiles, and the tile the shell is fired at, far from both.
const std::vector<WorldKit::Tile> kTiles = {
    {1, 2, -1536.0f, -256.0f, {200, 60, 40, 255}},
    {2, 2, 1024.0f, 0.0f, {40, 160, 220, 255}},
    {3, 2, -512.0f, -256.0f, {90, 200, 70, 255}},
};
constexpr size_t kTarget = 2;
constexpr uint32_t kFrameLimit = 2400;
constexpr uint32_t kSettleFrames = 3;
constexpr float kStandAbove = 96.0f;
// The shell starts this far above the tile's top and falls three pixels a frame.
constexpr float kDropHeight = 120.0f;
// The square of the collision map read below the point the shell meets, and how long the cut
// may take to reach the map.
constexpr int32_t kHalfSquare = 8;
constexpr float kSquareBelowTop = 14.0f;
constexpr uint32_t kCutWait = 300;

uint32_t TurnState()
{
    GameFlow* flow = GameFlow::GetInstance();
    const auto* match = flow != nullptr ? dynamic_cast<BaseMatchLogic*>(flow->GetMatchLogic()) : nullptr;
    const auto* round = match != nullptr ? dynamic_cast<BaseRoundLogic*>(match->GetRoundLogic()) : nullptr;
    const auto* turns = round != nullptr ? dynamic_cast<TurnLogic*>(round->GetTurnLogic()) : nullptr;
    return turns != nullptr ? turns->GetMainState() : ~0u;
}

class BlastProbe : public WorldProbe
{
public:
    BlastProbe() : WorldProbe(kTiles, kFrameLimit, true) {}

    HRESULT levelLoaded = E_FAIL;
    uint32_t requestFrame = 0, runningFrame = 0, firedFrame = 0, burstFrame = 0, cutFrame = 0;
    bool fired = false;
    uint32_t width = 0, height = 0;
    // The tile's top and the point read on the canvas, in the world.
    float topY = 0.0f, holeX = 0.0f, readY = 0.0f;
    uint32_t solidBefore = 0, solidAfter = 0;
    int32_t sequenceBefore = -1, sequenceAfter = -1;
    float burstY = 0.0f;
    std::vector<uint8_t> texelBefore, texelAfter;
    std::string trace;

protected:
    void OnWorldStarted() override { WS_System::GetInstance()->GetCollisionManager()->StartForWorld(); }

    void OnStartedFrame() override
    {
        if (requestFrame == 0)
        {
            if (RoundServices::Get().IsCollisionReady())
                RequestMatch();
            return;
        }
        CameraMan* camera = CameraMan::GetInstance();
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        if (step != nullptr && std::strcmp(step, "EndMatch") == 0)
            return End("the match ended");
        if (runningFrame == 0)
        {
            if (camera == nullptr || step == nullptr || std::strcmp(step, "RunMatch") != 0 || camera->IsIntroRunning() ||
                camera->GetGlideState() == 2 || TurnState() != TurnLogic::kMainState_InTurn)
                return;
            runningFrame = frames;
            const auto [x, y] = centresWorld[kTarget];
            holeX = x;
            topY = y + float(WorldKit::kTextureSize) / 2.0f;
            readY = topY - 2.0f * kSquareBelowTop;
            Look(camera);
            return;
        }
        const uint32_t since = frames - runningFrame;
        if (since == kSettleFrames)
        {
            sequenceBefore = WS_System::GetInstance()->GetDestructionManager().GetSequence();
            Fire();
            return;
        }
        if (!fired)
            return;
        PayloadMan* payloads = PayloadMan::Get();
        BasePayload* shell = payloads != nullptr ? payloads->GetPooledPayload(kPayload_Bazooka, 0) : nullptr;
        // The wind carries the shell a little: the hole is read where it burst, in the frame it
        // burst (the cut is still queued then, the land drawn whole).
        if (burstFrame == 0 && shell != nullptr && shell->GetLifeState() != DestructibleEntity::kLife_Alive)
        {
            burstFrame = frames;
            const XVector2f at = shell->GetLandscapePosition();
            holeX = at.x;
            burstY = -at.y;
            texelBefore = At(WorldToScreen(holeX, readY));
            solidBefore = SolidInSquare();
            trace += std::to_string(frames) + ": burst at " + std::to_string(at.x) + ", " + std::to_string(-at.y) +
                     " (top " + std::to_string(topY) + ") sequence before " + std::to_string(sequenceBefore) + "\n";
        }
        if (burstFrame != 0 && cutFrame == 0)
        {
            if (SolidInSquare() < solidBefore)
            {
                cutFrame = frames;
                Look(camera);
            }
            else if (frames > burstFrame + kCutWait)
                return End("the hole never reached the collision map");
            return;
        }
        if (cutFrame != 0 && frames == cutFrame + kSettleFrames)
        {
            solidAfter = SolidInSquare();
            sequenceAfter = WS_System::GetInstance()->GetDestructionManager().GetSequence();
            texelAfter = At(WorldToScreen(holeX, readY));
            return End("");
        }
        if (burstFrame == 0 && frames > firedFrame + kCutWait)
            return End("the shell never burst");
    }

private:
    static WS_CollisionManager& Map() { return *WS_System::GetInstance()->GetCollisionManager(); }

    void RequestMatch()
    {
        requestFrame = frames;
        std::vector<std::pair<float, float>> at;
        for (size_t i = 0; i < 2; ++i)
            at.push_back({centresWorld[i].first, centresWorld[i].second + kStandAbove});
        levelLoaded = WorldKit::RequestMatch(WorldKit::LevelText(at));
    }

    void Look(CameraMan* camera)
    {
        if (camera == nullptr)
            return;
        camera->MoveTo(holeX, readY);
        // Held off the activity records, the camera stays where it is moved.
        camera->HoldPosition();
    }

    // The data set's shell, straight down onto the tile from above it, as a launcher describes a
    // shot: the turn's team and creature its owners, the launch at the round's time.
    void Fire()
    {
        PayloadMan* payloads = PayloadMan::Get();
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        if (payloads == nullptr || turn == nullptr)
            return End("no payload manager in the running match");
        PayloadSpawnDesc shot(kPayload_Bazooka, {holeX, -(topY + kDropHeight)}, -1);
        shot.Direction = {0.0f, 0.25f};
        shot.LaunchTime = TaskMan::GetInstance()->GetGameTime();
        shot.DeploymentId = 1;
        shot.OwnerTeam = turn->GetCurrentTeam();
        shot.OwnerSkurlId = turn->GetCurrentSkurl();
        fired = payloads->CreatePayload(shot) != nullptr;
        firedFrame = frames;
        if (!fired)
            End("the payload manager gave no shell");
    }

    uint32_t SolidInSquare() const
    {
        uint32_t solid = 0;
        const int32_t x = int32_t(holeX);
        const int32_t y = int32_t(topY - kSquareBelowTop);
        for (int32_t dy = -kHalfSquare; dy <= kHalfSquare; ++dy)
            for (int32_t dx = -kHalfSquare; dx <= kHalfSquare; ++dx)
                solid += Map().IsPointSolid(x + dx, y + dy) ? 1u : 0u;
        return solid;
    }

    // The canvas at a normalised screen point; nothing off the canvas.
    std::vector<uint8_t> At(const XVector2f& screen)
    {
        if (const HMetalTexture* canvas = WorldKit::Canvas())
        {
            width = uint32_t(canvas->GetMTLTexture()->width());
            height = uint32_t(canvas->GetMTLTexture()->height());
        }
        const float column = screen.x * float(width);
        const float row = (1.0f - screen.y) * float(height);
        if (width == 0 || !(column >= 0.0f && row >= 0.0f && column < float(width) && row < float(height)))
            return {};
        return WorldKit::CanvasTexel(uint32_t(column), uint32_t(row));
    }

    // The run ends after this frame, the match still running: the program's exit takes it down.
    void End(const char* why)
    {
        if (why[0] != '\0')
            trace += std::to_string(frames) + ": " + why + "\n";
        done = true;
        host::DisplayLink::Main().Stop();
    }
};

struct BlastRun : ProgramRunKit::StagedRun
{
    BlastProbe probe;
};

BlastRun& RunOnce()
{
    static BlastRun* run = [] {
        auto* made = new BlastRun;
        static TempDir bundle;
        WorldKit::StageBundle(bundle.Path(), kTiles);
        ProgramRunKit::RunOnStagedBundle(bundle.Path(), &made->probe, kFrameLimit, made);
        return made;
    }();
    return *run;
}

int Farthest(const std::vector<uint8_t>& texel, const uint8_t* colour)
{
    int farthest = 0;
    for (size_t c = 0; c < 3; ++c)
        farthest = std::max(farthest, std::abs(int(texel[c]) - int(colour[c])));
    return farthest;
}
} // namespace

// The shell bursts on the tile and the hole it cuts reaches the world's collision map: the world's
// destruction takes the cut, and the square below the point the shell met is free.
TEST(AppBlastTest, AShellFiredInTheRunningMatchCutsAHoleIntoTheCollisionMap)
{
    const BlastRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const BlastProbe& probe = run.probe;
    ASSERT_TRUE(probe.started) << "the world never started\n" << run.log;
    EXPECT_EQ(probe.levelLoaded, S_OK);
    ASSERT_NE(probe.runningFrame, 0u) << "the match never ran\n" << probe.trace;
    ASSERT_TRUE(probe.fired) << probe.trace;
    ASSERT_NE(probe.burstFrame, 0u) << probe.trace;
    EXPECT_EQ(probe.solidBefore, uint32_t((2 * kHalfSquare + 1) * (2 * kHalfSquare + 1))) << "land under the tile's top";
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: the destruction is only recorded";
    ASSERT_NE(probe.cutFrame, 0u) << probe.trace;
    EXPECT_LT(probe.solidAfter, probe.solidBefore / 4) << "the hole is free";
    EXPECT_GT(probe.sequenceAfter, probe.sequenceBefore) << "the world's destruction took the cut";
}

// The canvas the device drew shows the tile's colour where the hole will be, and after the cut
// shows something else there: the hole is drawn, not only recorded.
TEST(AppBlastTest, TheDrawnLandShowsTheHoleWhereTheTileWas)
{
    const BlastRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const BlastProbe& probe = run.probe;
    if (probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    ASSERT_EQ(probe.texelBefore.size(), 4u) << probe.trace;
    EXPECT_LE(Farthest(probe.texelBefore, kTiles[kTarget].colour), 2) << "the tile before";
    ASSERT_EQ(probe.texelAfter.size(), 4u) << probe.trace;
    EXPECT_GT(Farthest(probe.texelAfter, kTiles[kTarget].colour), 16) << "the hole after";
}
