// Two players on one phone, as the phone starts it: two host controllers connected at launch, the
// program's own sign-in on the start screen (start pressed on the first controller), a third controller plugged in and out while the
// front end shows, then a match of two human teams (one creature each) on a world baked in the
// running program. In each team's turn the first controller's d-pad walks the team's creature.
// The sign-in runs on a clock fixed so that the second slot takes the signed-in player, as a real
// start does eleven times in twelve: the slot before it stays free.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/worldkit/StagedWorldRun.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace
{
using host::GCController;

// A floor of four middle-land tiles, the two creatures on it well apart.
const std::vector<WorldKit::Tile> kTiles = {
    {1, 2, -512.0f, -256.0f, {70, 90, 70, 255}},
    {2, 2, -384.0f, -256.0f, {70, 90, 70, 255}},
    {3, 2, 256.0f, -256.0f, {70, 90, 70, 255}},
    {4, 2, 384.0f, -256.0f, {70, 90, 70, 255}},
};
constexpr float kStandAt[2] = {-448.0f, 320.0f};
constexpr float kStandAbove = float(WorldKit::kTextureSize) + 24.0f;
constexpr uint32_t kFrameLimit = 3000;
// The sign-in's clock: the scan of the pads for the first slot starts at pad 3.
constexpr int64_t kSignInMicroseconds = 3;
// Front-end frames between plugging the third controller in, reading the count, and pulling it out.
constexpr uint32_t kPlugFrames = 12;
// A turn's walk: frames the d-pad is held, frames to settle after it.
constexpr uint32_t kWalkFrames = 50;
constexpr uint32_t kSettleFrames = 20;
// Rendering only every few frames: the match's logic does not wait on the drawing.
constexpr uint32_t kDrawEvery = 8;

int64_t SignInClock()
{
    return kSignInMicroseconds;
}

// One team's turn as the probe saw it.
struct Turn
{
    int32_t team = -1;
    uint32_t user = UserMan::kNoUser;
    int32_t pad = -1;
    int32_t owner = -1;
    bool guest = false;
    float before = 0.0f, after = 0.0f;        // the walker's x
    float otherBefore = 0.0f, otherAfter = 0.0f; // the other creature's
};

float CreatureX(uint32_t index)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    auto* body = skurls != nullptr ? dynamic_cast<PhysicsEntity*>(skurls->GetSkurl(index)) : nullptr;
    if (body == nullptr)
        return 0.0f;
    XVector2f position = body->GetPosition();
    return LegacyLandscape::LandscapeToWorld(position).x;
}

class HotSeatProbe : public WorldProbe
{
public:
    HotSeatProbe() : WorldProbe(kTiles, kFrameLimit, true) {}

    std::shared_ptr<GCController> first, second, third;
    // The front end: pads counted with two controllers, with the third plugged in, and after it.
    int32_t frontEndFrame = -1;
    uint32_t countBefore = 0, countPlugged = 0, countUnplugged = 0;
    int32_t thirdSourceState = -1;
    // The sign-in.
    uint32_t primary = UserMan::kNoUser;
    int32_t primaryPad = -1;
    bool primarySlotZeroFree = false;
    // The match.
    HRESULT levelLoaded = E_FAIL;
    uint32_t requestFrame = 0;
    std::vector<Turn> turns;
    std::string trace;

    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (frames % kDrawEvery != 0 && XMetalRenderManager::GetInstance() != nullptr && started)
            XMetalRenderManager::GetInstance()->SetRenderingPaused(1);
        else if (XMetalRenderManager::GetInstance() != nullptr)
            XMetalRenderManager::GetInstance()->SetRenderingPaused(0);
        FrontEnd();
        WorldProbe::OnDisplayFrame();
    }

protected:
    void OnWorldStarted() override { WS_System::GetInstance()->GetCollisionManager()->StartForWorld(); }

    void OnStartedFrame() override
    {
        if (requestFrame == 0)
        {
            // The match waits for the front end's pads to have been counted.
            if (RoundServices::Get().IsCollisionReady() && frontEndFrame >= 0 &&
                frames > uint32_t(frontEndFrame) + 2 * kPlugFrames + 2)
                RequestMatch();
            return;
        }
        Play();
    }

private:
    void FrontEnd()
    {
        if (frontEndFrame < 0)
        {
            if (!FrontEndReady())
                return;
            frontEndFrame = int32_t(frames);
            countBefore = UserMan::CountConnectedPads();
            primary = UserMan::GetPrimaryUser();
            primaryPad = UserMan::GetUserPadIndex(primary);
            primarySlotZeroFree = !UserMan::IsUserActive(0);
            third = GCController::Make("Third", false, false, true);
            GCController::Connect(third);
            return;
        }
        const uint32_t since = frames - uint32_t(frontEndFrame);
        if (since == kPlugFrames)
        {
            countPlugged = UserMan::CountConnectedPads();
            const InputSource* source = FindInputSource("GamePad4");
            thirdSourceState = source != nullptr ? source->GetDeviceState() : -1;
            GCController::Disconnect(third.get());
        }
        else if (since == 2 * kPlugFrames)
        {
            countUnplugged = UserMan::CountConnectedPads();
        }
    }

    void RequestMatch()
    {
        requestFrame = frames;
        std::vector<std::pair<float, float>> at;
        for (float x : kStandAt)
            at.push_back({x, -256.0f + kStandAbove});
        levelLoaded = WorldKit::RequestQuickMatch(at);
    }

    void Play()
    {
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        const std::string seen = step != nullptr ? step : "-";
        if (seen != m_lastStep)
            trace += std::to_string(frames) + ": " + seen + "\n";
        m_lastStep = seen;
        if (step == nullptr || std::strcmp(step, "RunMatch") != 0)
        {
            if (step != nullptr && std::strcmp(step, "EndMatch") == 0)
                End();
            return;
        }
        const CameraMan* camera = CameraMan::GetInstance();
        const BaseTurnStats* stats = BaseTurnStats::GetInstance();
        SkurlMan* skurls = SkurlMan::GetInstance();
        if (camera == nullptr || camera->IsIntroRunning() || stats == nullptr || skurls == nullptr)
            return;
        const int32_t team = BaseTurnStats::GetCurrentTeam();
        // A turn starts once a creature of a team not yet played is current.
        if (m_walkFrame == 0)
        {
            if (team < 0 || skurls->GetCurrentCreature() == nullptr || (!stats->IsTurnInProgress() && !stats->IsInHotSeat()))
                return;
            for (const Turn& played : turns)
                if (played.team == team)
                    return;
            Turn turn;
            turn.team = team;
            turn.user = UserMan::GetPlayerUser(uint32_t(team));
            turn.pad = UserMan::GetUserPadIndex(turn.user);
            turn.owner = UserMan::GetOwnerUser(turn.user);
            turn.guest = UserMan::IsGuestUser(turn.user);
            turn.before = CreatureX(uint32_t(team));
            turn.otherBefore = CreatureX(uint32_t(1 - team));
            turns.push_back(turn);
            m_walkFrame = frames;
            first->extendedGamepad()->dpad()->right()->setValue(1.0f);
            return;
        }
        const uint32_t since = frames - m_walkFrame;
        if (since == kWalkFrames)
            first->extendedGamepad()->dpad()->right()->setValue(0.0f);
        if (since < kWalkFrames + kSettleFrames)
            return;
        Turn& turn = turns.back();
        turn.after = CreatureX(uint32_t(turn.team));
        turn.otherAfter = CreatureX(uint32_t(1 - turn.team));
        m_walkFrame = 0;
        if (turns.size() == 2)
            return End();
        if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
            ender->SetResult(3);
    }

    void End()
    {
        first->extendedGamepad()->dpad()->right()->setValue(0.0f);
        done = true;
        host::DisplayLink::Main().Stop();
    }

    uint32_t m_walkFrame = 0;
    std::string m_lastStep;
};

struct HotSeatRun : ProgramRunKit::StagedRun
{
    HotSeatProbe probe;
};

// Two controllers connected at launch and the sign-in's clock for the run; none after it.
struct TwoControllers
{
    template <class Go> void operator()(HotSeatRun& run, Go go) const
    {
        GCController::DisconnectAll();
        run.probe.first = GCController::Make("First", false, false, true);
        run.probe.second = GCController::Make("Second", false, false, true);
        GCController::Connect(run.probe.first);
        GCController::Connect(run.probe.second);
        run.probe.press = TitlePressKit::StartPress(TitlePressKit::By::kPad);
        run.probe.press.UsePad(run.probe.first);
        UserMan::SetMicrosecondSource(&SignInClock);
        go();
        UserMan::SetMicrosecondSource(nullptr);
        GCController::DisconnectAll();
    }
};

HotSeatRun& RunOnce()
{
    return WorldKit::RunOnceOnStagedWorld<HotSeatRun>(kTiles, {}, kFrameLimit, WorldKit::RunClocks::Stepped,
                                                      TwoControllers{});
}
} // namespace

// Start pressed on the first controller signs its player in on the first pad, the one that
// controller feeds, on the second slot: the first slot is left free.
TEST(AppHotSeatTest, TheSignInLeavesThePlayerOnTheFirstPadAndTheSlotBeforeItFree)
{
    const HotSeatRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const HotSeatProbe& probe = run.probe;
    ASSERT_GE(probe.frontEndFrame, 0) << "the front end never showed\n" << run.log;
    EXPECT_EQ(probe.press.Presses(), 1u) << "one press signs the player in";
    EXPECT_GT(probe.press.signedInAt, probe.press.firstPressAt);
    EXPECT_EQ(probe.primaryPad, 2);
    EXPECT_NE(probe.primary, 0u);
    EXPECT_TRUE(probe.primarySlotZeroFree);
}

// Each host controller is a pad connected: two at launch, a third plugged in while the front end
// shows, counted while it is in and not once it is out.
TEST(AppHotSeatTest, AControllerPluggedInMidFrontEndIsCountedAndItsGoingToo)
{
    const HotSeatRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const HotSeatProbe& probe = run.probe;
    ASSERT_GE(probe.frontEndFrame, 0) << run.log;
    EXPECT_EQ(probe.countBefore, 2u);
    EXPECT_EQ(probe.countPlugged, 3u);
    EXPECT_EQ(probe.thirdSourceState, InputSource::kDeviceState_Connected);
    EXPECT_EQ(probe.countUnplugged, 2u);
}

// Both human teams are played from the host pad: the second team's player is a guest of the
// signed-in player, reads its pad, and the d-pad walks that team's creature in its turn as it
// walks the first team's in the turn before; the creature whose turn it is not stays put.
TEST(AppHotSeatTest, EachHumanTeamsCreatureWalksFromTheHostPadOnItsTurn)
{
    const HotSeatRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const HotSeatProbe& probe = run.probe;
    EXPECT_EQ(probe.levelLoaded, S_OK);
    ASSERT_EQ(probe.turns.size(), 2u) << probe.trace << run.log;
    EXPECT_NE(probe.turns[0].team, probe.turns[1].team);
    for (const Turn& turn : probe.turns)
    {
        const std::string team = "team " + std::to_string(turn.team);
        EXPECT_EQ(turn.pad, 2) << team;
        EXPECT_GT(turn.after - turn.before, 10.0f) << team << " walked from " << turn.before << " to " << turn.after;
        EXPECT_NEAR(turn.otherAfter, turn.otherBefore, 1.0f) << team;
    }
    const Turn& guest = probe.turns[0].guest ? probe.turns[0] : probe.turns[1];
    EXPECT_TRUE(guest.guest);
    EXPECT_EQ(guest.owner, int32_t(probe.primary));
    EXPECT_NE(guest.user, probe.primary);
}
