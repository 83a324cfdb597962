// Turn after turn of the game's own turn logic, each turn's creature takes the data set's Shotgun,
// which may not be fired off the ground, and fires its two rounds, a press each: standing still it
// fires, on every turn,
// also on a creature's second turn, after the turn's end has started its control record afresh;
// in the middle of a jump it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Flow/TurnLogic.h"

using namespace WholeTurnKit;

namespace
{
constexpr uint8_t kAmmo = 9;
// Frames counted from each turn's InTurn.
constexpr int kSelect = 20;
constexpr int kFire = 90;
// The second round's press: the first round's blast has settled by then.
constexpr int kSecondFire = kFire + 60;
constexpr int kTurns = 5;
constexpr int kFrameCap = 9000;

struct TurnSeen
{
    int32_t creature = -1;
    uint32_t team = 0;
    bool groundedAtFire = false; // the record's on-the-ground bit as fire is pressed
    bool fired = false;          // the team's ammo of the gun fell during the turn
};

// jumpAtTurn: the turn (0-based) whose creature jumps just before it fires; -1 none.
std::vector<TurnSeen> PlayTurns(int jumpAtTurn)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                         std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    const uint32_t gun = r.gun;
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, gun, kAmmo);
    std::vector<TurnSeen> seen;
    int since = -1; // frames since the current turn's InTurn began
    uint32_t lastState = r.state();
    uint8_t ammoAtStart = 0;
    r.EndInputFrames([&] {
        if (since < 0 || seen.empty())
            return;
        Skurl* creature = r.Current();
        if (creature == nullptr)
            return;
        const bool jump = int(seen.size()) - 1 == jumpAtTurn;
        if (since == kSelect)
            creature->RequestCurrentEquip(int32_t(gun), true);
        if (jump && since == kFire - 12)
            InputKit::Send(kNode_Skurl, kPress, "SkurlJumpPrimary", 1.0f);
        if (jump && since == kFire - 11)
            InputKit::Send(kNode_Skurl, kRelease, "SkurlJumpPrimary", 0.0f);
        if (since == kFire)
        {
            seen.back().groundedAtFire = creature->GetControlState().TestStatus(0);
            for (uint32_t node : {kNode_Skurl, kNode_Gadget})
                InputKit::Send(node, kPress, "SkurlFireWeapon", 1.0f);
        }
        // A creature that jumped presses once, in the air: a later press on the ground would fire.
        if (!jump && since == kSecondFire)
            for (uint32_t node : {kNode_Skurl, kNode_Gadget})
                InputKit::Send(node, kPress, "SkurlFireWeapon", 1.0f);
        if (since == kFire + 1 || since == kSecondFire + 1)
            for (uint32_t node : {kNode_Skurl, kNode_Gadget})
                InputKit::Send(node, kRelease, "SkurlFireWeapon", 0.0f);
    });
    for (int frame = 0; frame < kFrameCap; ++frame)
    {
        r.Frame();
        const uint32_t state = r.state();
        if (state == TurnLogic::kMainState_InTurn && lastState != TurnLogic::kMainState_InTurn)
        {
            if (int(seen.size()) == kTurns)
                break;
            TurnSeen turn;
            Skurl* creature = r.Current();
            turn.creature = creature != nullptr ? creature->GetSkurlIndex() : -1;
            turn.team = creature != nullptr ? uint32_t(creature->GetTeamIndex()) : 0;
            ammoAtStart = r.teams->GetAmmo(turn.team, gun);
            seen.push_back(turn);
            since = 0;
        }
        else if (since >= 0)
            ++since;
        if (!seen.empty() && r.teams->GetAmmo(seen.back().team, gun) < ammoAtStart)
            seen.back().fired = true;
        lastState = state;
    }
    return seen;
}

TEST(GroundedGunTurnTest, ACreatureStandingStillFiresTheGunOnEveryTurnAlsoOnItsSecondTurn)
{
    const std::vector<TurnSeen> turns = PlayTurns(-1);
    EXPECT_EQ(int(turns.size()), kTurns) << "each shot ends its turn";
    bool secondTurn = false;
    for (size_t i = 0; i < turns.size(); ++i)
    {
        SCOPED_TRACE("turn " + std::to_string(i) + ", creature " + std::to_string(turns[i].creature));
        EXPECT_TRUE(turns[i].groundedAtFire);
        EXPECT_TRUE(turns[i].fired);
        for (size_t j = 0; j < i; ++j)
            secondTurn = secondTurn || turns[j].creature == turns[i].creature;
    }
    EXPECT_TRUE(secondTurn) << "a creature came round again";
}

TEST(GroundedGunTurnTest, ACreatureInTheMiddleOfAJumpCannotFireTheGun)
{
    for (const int jumpAt : {0, 4})
    {
        SCOPED_TRACE("jump on turn " + std::to_string(jumpAt));
        const std::vector<TurnSeen> turns = PlayTurns(jumpAt);
        ASSERT_GT(int(turns.size()), jumpAt);
        // The ground bit is the cached probe's, up to half a second old: the jump itself refuses.
        EXPECT_FALSE(turns[size_t(jumpAt)].fired);
    }
}
// A jump in the first turn: from the landing on, every frame's record says the creature is on
// the ground, not only once the ground probe's cache runs out.
TEST(GroundedGunTurnTest, FromTheLandingOnTheRecordSaysOnTheGround)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                         std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    r.Open();
    int since = -1;
    r.EndInputFrames([&] {
        if (since == 20)
            InputKit::Send(kNode_Skurl, kPress, "SkurlJumpPrimary", 1.0f);
        if (since == 21)
            InputKit::Send(kNode_Skurl, kRelease, "SkurlJumpPrimary", 0.0f);
    });
    bool airborne = false;
    int landed = -1;
    std::string after;
    for (int frame = 0; frame < kFrameCap && since < 200; ++frame)
    {
        r.Frame();
        if (since < 0 && r.state() == TurnLogic::kMainState_InTurn)
            since = 0;
        else if (since >= 0)
            ++since;
        Skurl* creature = r.Current();
        if (since < 0 || creature == nullptr)
            continue;
        const int32_t state = creature->GetState();
        airborne = airborne || state == kSkurlState_Jumping || state == kSkurlState_Falling;
        if (airborne && landed < 0 && (state == kSkurlState_Landing || state == kSkurlState_Standing))
            landed = since;
        if (landed >= 0 && since > landed && since <= landed + 40)
            after += creature->GetControlState().TestStatus(0) ? '1' : '0';
    }
    ASSERT_TRUE(airborne) << "the creature jumped";
    ASSERT_GE(landed, 0) << "and landed";
    EXPECT_EQ(after, std::string(after.size(), '1')) << "each frame after the landing, 1 on the ground";
}
} // namespace
