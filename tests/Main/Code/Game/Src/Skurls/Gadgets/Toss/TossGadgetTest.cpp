// The toss: the launch delay and the facing that cuts it short, the drop point and velocity
// mirrored by the current and the pressed facing, the jump velocity, the placement that may move
// the drop point or refuse it, one completion a use, and the turn's end before a toss.
#include <gtest/gtest.h>

#include "TossRig.h"
#include "Skurls/Payload/PayloadKinds.h"

using namespace TossTesting;

namespace
{
// A manager whose placement check lifts the drop point out of the land by 10 pixels.
class LiftingPayloads : public LaunchPayloads
{
public:
    bool CheckPlacement(PayloadSpawnDesc* description) override
    {
        ++placements;
        description->Position.y -= 10.0f;
        return true;
    }

};
} // namespace

TEST(TossGadgetTest, TheLaunchDelayIsCountedInFramesAndAChangedFacingTossesAtOnce)
{
    struct Row
    {
        const char* name;
        int turnOnFrame; // 0: the facing never changes
        int tossFrame;   // frames after the press
    };
    for (const Row& row : {Row{"the whole delay", 0, 30}, Row{"turned on frame 5", 5, 5}})
    {
        SCOPED_TRACE(row.name);
        TossRig<> rig("LaunchDelay = 0.5;");
        rig.Ready();
        rig.Click();
        rig.Frame();
        ASSERT_EQ(rig.State(), TossGadget::kState_Tossing);
        int tossed = 0;
        for (int i = 1; i <= 40 && tossed == 0; ++i)
        {
            if (i == row.turnOnFrame)
                rig.control.facingRight = 0;
            rig.Frame();
            if (!rig.payloads->created.empty())
                tossed = i;
        }
        EXPECT_EQ(tossed, row.tossFrame);
        ASSERT_EQ(rig.payloads->created.size(), 1u);
        EXPECT_EQ(rig.payloads->created[0].PayloadKind, kPayload_Dynamite);
    }
}

// The offset follows the facing on the toss frame, the velocity the facing at the press; a jump
// on the toss frame takes the jumping velocity.
TEST(TossGadgetTest, TheDropPointAndVelocityAreMirroredAndAJumpTakesTheJumpingVelocity)
{
    struct Row
    {
        const char* name;
        int32_t pressFacing;
        int32_t tossFacing;
        bool jumping;
        float x;  // landscape drop point
        float vx; // world velocity
        float vy;
    };
    const Row rows[] = {
        {"right, standing", 1, 1, false, 109.0f, 1.0f, 0.5f},
        {"left, standing", 0, 0, false, 91.0f, -1.0f, 0.5f},
        {"right, jumping", 1, 1, true, 109.0f, 2.0f, 3.0f},
        {"left, jumping", 0, 0, true, 91.0f, -2.0f, 3.0f},
        {"pressed right, turned left", 1, 0, false, 91.0f, 1.0f, 0.5f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TossRig<> rig("LaunchDelay = 0.25;");
        rig.control.facingRight = row.pressFacing;
        rig.Ready();
        rig.Click();
        rig.Frame();
        rig.control.facingRight = row.tossFacing;
        if (row.jumping)
            rig.control.SetStatus(3, true);
        for (int i = 0; i < 20 && rig.payloads->created.empty(); ++i)
            rig.Frame();
        ASSERT_EQ(rig.payloads->created.size(), 1u);
        const PayloadSpawnDesc& spawn = rig.payloads->created[0];
        EXPECT_EQ(spawn.Position.x, row.x);
        EXPECT_EQ(spawn.Position.y, 196.0f);
        EXPECT_EQ(spawn.LaunchVelocity.x, row.vx);
        EXPECT_EQ(spawn.LaunchVelocity.y, row.vy);
        EXPECT_EQ(spawn.Direction.x, row.vx);
        EXPECT_EQ(spawn.Direction.y, -row.vy);
        EXPECT_EQ(spawn.PlacementOffset.x, row.tossFacing == 0 ? -9.0f : 9.0f);
        EXPECT_EQ(spawn.Facing, uint32_t(row.pressFacing));
        EXPECT_EQ(spawn.MagnetAttract, 1u);
        EXPECT_EQ(spawn.OwnerTeam, 0);
        EXPECT_EQ(spawn.LauncherPhysicsIndex, 7);
        EXPECT_EQ(spawn.EquipDatum, rig.definition.Get());
    }
}

TEST(TossGadgetTest, ThePlacementCheckMayMoveTheDropPointAndTheMovedPointIsUsed)
{
    TossRig<TossGadget, LiftingPayloads> rig("");
    LiftingPayloads* lifting = rig.payloads.Get();
    rig.Ready();
    rig.Click();
    rig.Frames(2);
    ASSERT_EQ(lifting->created.size(), 1u);
    EXPECT_EQ(lifting->placements, 1);
    EXPECT_EQ(lifting->created[0].Position.y, 186.0f);
}

// No room: refused once, the turn clock runs again, the gadget is ready for another try.
TEST(TossGadgetTest, AFullSpotIsRefusedOnceAndTheGadgetIsReadyAgain)
{
    TossRig<> rig("");
    rig.payloads->fits = false;
    rig.round.turn->SetTurnClockRunning(true);
    rig.Ready();
    rig.Click();
    rig.Frame();
    EXPECT_FALSE(rig.round.turn->IsTurnClockRunning());
    rig.Frame();
    EXPECT_EQ(rig.payloads->placements, 1);
    EXPECT_TRUE(rig.payloads->created.empty());
    EXPECT_TRUE(rig.round.turn->IsTurnClockRunning());
    EXPECT_EQ(rig.State(), TossGadget::kState_Ready);
    rig.Frames(10);
    EXPECT_EQ(rig.payloads->placements, 1);
    rig.payloads->fits = true;
    rig.Click();
    rig.Frames(2);
    EXPECT_EQ(rig.payloads->created.size(), 1u);
}

// A use completes once however long the gadget stays done, and with two deployments allowed a
// toss still ends the use: another press tosses nothing until the gadget is equipped again.
TEST(TossGadgetTest, AUseCompletesOnceAndEndsWithItsToss)
{
    for (const char* keys : {"DeploymentLimit = 1;", "DeploymentLimit = 2;"})
    {
        SCOPED_TRACE(keys);
        TossRig<> rig(keys);
        CompletionLog log;
        rig.Ready();
        rig.Click();
        for (int i = 0; i < 60; ++i)
        {
            if (i == 20)
                rig.Click();
            rig.Frame();
        }
        EXPECT_EQ(rig.payloads->created.size(), 1u);
        EXPECT_EQ(rig.State(), TossGadget::kState_Done);
        EXPECT_EQ(log.completions, 1);
        EXPECT_TRUE(rig.round.turn->IsRetreatRequested());
    }
}

// The turn ends before a toss: the use completes, once; a toss under way is left to finish.
TEST(TossGadgetTest, TheTurnsEndCompletesAnUntossedUseOnce)
{
    struct Row
    {
        const char* name;
        bool pressed;
        int32_t state;
        int completions;
    };
    for (const Row& row : {Row{"ready", false, TossGadget::kState_Done, 1},
                           Row{"waiting out the delay", true, TossGadget::kState_Tossing, 0}})
    {
        SCOPED_TRACE(row.name);
        TossRig<> rig("LaunchDelay = 5;");
        CompletionLog log;
        rig.Ready();
        if (row.pressed)
        {
            rig.Click();
            rig.Frame();
        }
        rig.gadget->OnTurnEndSignalled();
        rig.Frames(60);
        EXPECT_EQ(rig.State(), row.state);
        EXPECT_EQ(log.completions, row.completions);
    }
}

// The owner sinking: the gadget finishes, and completes once when the sinking stops.
TEST(TossGadgetTest, ASinkingOwnerFinishesTheUse)
{
    TossRig<> rig("");
    CompletionLog log;
    rig.Ready();
    rig.control.SetStatus(9, true);
    rig.Frames(10);
    EXPECT_EQ(log.completions, 0);
    rig.control.SetStatus(9, false);
    rig.Frames(10);
    EXPECT_EQ(log.completions, 1);
    EXPECT_TRUE(rig.payloads->created.empty());
}
