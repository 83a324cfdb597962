// The W1 rocket through its own gadget in whole turns of the game's own turn logic: a creature
// takes the data set's row, confirms the cursor where it starts (over its own ground, the wind
// stilled, so the rocket falls onto land), and the delayed bomb drop's
// plane places one rocket waiting the fuse helper's first number of turns, one. The first turn
// end passes it by; the next team's turn, short by the match's turn time, ends on its timer, and
// that second turn end launches the rocket and holds the turn until the rocket has burst. The
// run is the same with the collision step threaded.
#include <gtest/gtest.h>

#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/W1RocketPayload.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kCaller = 2; // team 1's first, who plays first
constexpr int kSelect = 362;
constexpr int kConfirm = 410;
constexpr int kFrames = 3000;
constexpr uint8_t kShortTurnSecs = 3;

struct Trace
{
    int placed = 0;
    uint32_t placedTurns = 0;
    int turnEndsAtPlacing = -1;
    int turnEnds = 0;
    int launched = 0;
    int turnEndsAtLaunch = 0;
    uint32_t stateAtLaunch = 0;
    int gone = 0;
    int nextTurnAfterLaunch = 0;
    bool turnHeldWhileFlying = true;
};

W1RocketPayload* LiveRocket(PayloadMan& payloads)
{
    for (uint32_t i = 0; i < 6; ++i)
    {
        auto* rocket = dynamic_cast<W1RocketPayload*>(payloads.GetPooledPayload(kPayload_W1Rocket, i));
        if (rocket != nullptr && rocket->GetLifeState() == DestructibleEntity::kLife_Alive)
            return rocket;
    }
    return nullptr;
}

Trace RunTurns(bool threaded)
{
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                         true);
    for (const char* name : TargetHelper::kActionNames)
        if (FindInputAction(name) < 0)
            UserMan::RegisterAction(name, true, true);
    // The game's own payload manager in place of the round's stand-in.
    MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
    HuxPtr<PayloadMan> payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    r.harness.physics->windScale = 0.0f;
    const uint32_t equip = GetEquipIndex("W1Rocket");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, equip, 3);
    // The holy hand grenade turn's walk and jump first: a creature reports standing once it has
    // landed, and the plane is called only by one standing.
    const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlRight"},
        {152, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {153, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
        {352, kRelease, kNode_Skurl, "SkurlRight"},
        {kSelect, kSelectGun, 0, nullptr},
        {kConfirm, kPress, kNode_Gadget, "TargetSelect"},
        {kConfirm + 1, kRelease, kNode_Gadget, "TargetSelect"},
    };
    int frame = 0;
    r.EndInputFrames([&] {
        SendInputs(frame, script, [&] { r.Creature(kCaller)->RequestCurrentEquip(int32_t(equip), true); });
    });
    Trace trace;
    W1RocketPayload* rocket = nullptr;
    uint32_t lastState = r.state();
    for (; frame < kFrames && trace.nextTurnAfterLaunch == 0;)
    {
        r.Frame();
        ++frame;
        // The turns after the one already timed are short.
        if (frame == kSelect)
            MatchSpec::SetTurnTimeSecs(kShortTurnSecs);
        const uint32_t state = r.state();
        if (state == TurnLogic::kMainState_EndingTurn && lastState != state)
            ++trace.turnEnds;
        if (rocket == nullptr && (rocket = LiveRocket(*payloads)) != nullptr)
        {
            trace.placed = frame;
            trace.placedTurns = rocket->GetRocketBlock().turnsLeft;
            trace.turnEndsAtPlacing = trace.turnEnds;
        }
        if (rocket != nullptr && trace.launched == 0 && rocket->GetRocketBlock().launched != 0)
        {
            trace.launched = frame;
            trace.turnEndsAtLaunch = trace.turnEnds;
            trace.stateAtLaunch = state;
        }
        if (trace.launched != 0 && trace.gone == 0)
        {
            if (rocket->GetLifeState() != DestructibleEntity::kLife_Alive)
                trace.gone = frame;
            else if (state == TurnLogic::kMainState_InTurn || state == TurnLogic::kMainState_HotSeat)
                trace.turnHeldWhileFlying = false;
        }
        if (trace.gone != 0 && (state == TurnLogic::kMainState_HotSeat || state == TurnLogic::kMainState_InTurn))
            trace.nextTurnAfterLaunch = frame;
        lastState = state;
    }
    MatchSpec::SetTurnTimeSecs(45);
    return trace;
}

TEST(W1RocketDropTurnTest, ThePlanePlacesARocketWithOneTurnThatTheSecondTurnEndLaunchesAndWaitsFor)
{
    std::vector<Trace> runs;
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        runs.push_back(RunTurns(threaded));
        const Trace& run = runs.back();
        ASSERT_GT(run.placed, kConfirm) << "the plane placed a rocket";
        EXPECT_EQ(run.placedTurns, 1u) << "the fuse helper's first number of turns";
        EXPECT_EQ(run.turnEndsAtPlacing, 0) << "placed in the first turn";
        ASSERT_GT(run.launched, run.placed) << "and it launched";
        EXPECT_EQ(run.turnEndsAtLaunch, 2) << "at the second turn end";
        EXPECT_EQ(run.stateAtLaunch, uint32_t(TurnLogic::kMainState_ApplyingDamage1))
            << "the turn end's actions launched it and the damage phase followed in that frame";
        ASSERT_GT(run.gone, run.launched) << "it burst";
        EXPECT_TRUE(run.turnHeldWhileFlying) << "no turn began while it flew";
        EXPECT_GT(run.nextTurnAfterLaunch, run.gone) << "the next turn began after the burst";
    }
    // The collision step on the workers changes nothing of it.
    EXPECT_EQ(runs[1].placed, runs[0].placed);
    EXPECT_EQ(runs[1].launched, runs[0].launched);
    EXPECT_EQ(runs[1].gone, runs[0].gone);
}
} // namespace
