/*
 * Checks how a chain of search nodes becomes a plan of commands, and how the move commands carry
 * that plan out through the pad. A case builds a rig, adds nodes whose parent links lead back to
 * the start at node 0, then either reads the plan the path planner lays or pushes a command and
 * runs updates. The plan is a stack: what is pushed last runs first, and its names are listed from
 * the top down, with a move's node number right after the command. Results are read from the plan,
 * the buttons, the creature's position and the trace text. Positions that must match exactly are
 * compared by their bits.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AITurnCommandsKit.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIInfluenceMapCell.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "WorldSystem/Driver/WS_System.h"

using AITestKit::PlanNames;
using AITurnCommandsKit::Bits;
using AITurnCommandsKit::MoveRig;

namespace
{
// A walker standing in for the creature's own legs: two pixels a step along the floor while
// the direction button is held.
void Walk(MoveRig& rig)
{
    // Runs after the processor's step, so it follows the button as that step left it. With neither
    // button held the creature stays where it is.
    const XVector2f at = rig.real->GetWorldPosition();
    if (rig.Button(AISkurlMan::kButton_Right) != 0.0f)
        rig.real->MoveTo({at.x + 2.0f, at.y});
    else if (rig.Button(AISkurlMan::kButton_Left) != 0.0f)
        rig.real->MoveTo({at.x - 2.0f, at.y});
}
} // namespace

TEST(AIMoveCommandsTest, ARunOfWalksHoldsTheButtonThroughAndSettlesOnTheLastNode)
{
    MoveRig rig;
    AITurnCommandsKit::Face(*rig.real, true);
    // Offsets are measured from the start, not from the parent, so the three nodes lie at 40, 80
    // and 120.
    const int32_t a = rig.Node(0, kAIMove_WalkRight, 40.0f);
    const int32_t b = rig.Node(a, kAIMove_WalkRight, 80.0f);
    const int32_t c = rig.Node(b, kAIMove_WalkRight, 120.0f);
    rig.commands.PlanPath(*rig.processor, c);
    ASSERT_EQ(PlanNames(*rig.processor),
              (std::vector<std::string>{"kAICommand_Move_WalkRight", std::to_string(a), "kAICommand_Move_WalkRight",
                                        std::to_string(b), "kAICommand_Move_WalkRight", std::to_string(c)}));
    // How far the creature had come when the button was first found up; 0 means not seen yet. A
    // reading at the start itself also gives 0, so an update before the first press is not taken
    // for a release.
    float firstRelease = 0.0f;
    int steps = 0;
    // At two pixels a step the 120 pixels take about 60 steps. The cap of 200 ends the loop if the
    // plan never empties.
    while (!rig.Plan().IsEmpty() && steps < 200)
    {
        rig.Step();
        if (firstRelease == 0.0f && rig.Button(AISkurlMan::kButton_Right) == 0.0f)
            firstRelease = rig.real->GetWorldPosition().x - rig.start.x;
        Walk(rig);
        ++steps;
    }
    ASSERT_TRUE(rig.Plan().IsEmpty()) << steps << " steps";
    // The button is let go only once the creature has left the second node behind.
    EXPECT_GE(firstRelease, 110.0f);
    EXPECT_EQ(Bits(rig.real->GetWorldPosition().x), Bits(rig.start.x + 120.0f)) << "placed on the last node";
    // Without this, a walk that gave up and was planned again could still end on the right spot
    // and pass.
    EXPECT_EQ(rig.traces.Text().find("RedoPlan"), std::string::npos) << rig.traces.Text();
}

TEST(AIMoveCommandsTest, AFortyNodeWalkIsPlannedWhole)
{
    MoveRig rig;
    int32_t node = 0;
    for (int i = 1; i <= 40; ++i)
        node = rig.Node(node, kAIMove_WalkRight, 5.0f * float(i));
    // The planner goes from the target back along the parents and pushes each move, so the
    // target's move ends up at the bottom and node 1 on top. Each move takes two entries, the
    // command and its node, which makes 80 for 40 nodes.
    rig.commands.PlanPath(*rig.processor, node);
    const std::vector<std::string> plan = PlanNames(*rig.processor);
    ASSERT_EQ(plan.size(), 80u);
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ(plan[size_t(2 * i)], "kAICommand_Move_WalkRight");
        EXPECT_EQ(plan[size_t(2 * i + 1)], std::to_string(i + 1)) << "the path runs from the start";
    }
}

TEST(AIMoveCommandsTest, AJumpTurnsTheCreatureFirstWhenItFacesTheOtherWay)
{
    struct Row
    {
        const char* name;
        uint32_t command;
        bool facesRight;
        std::vector<std::string> top;  // the plan from the top down to the landing wait
    };
    // Facing the wrong way puts a direction press and a wait for the new facing between the two
    // idle waits at the head; the first two rows differ in nothing else. The backflip needs no
    // turn when it goes left from a creature facing right.
    const std::vector<Row> rows = {
        {"left jump facing right", kAICommand_Move_JumpLeft, true,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Pad_PressLeft", "kAICommand_Wait_FacingLeft",
          "kAICommand_Wait_SkurlIdle", "kAICommand_Pad_PressJumpBtn", "kAICommand_Wait_SkurlLeftGround_ReleaseInputs",
          "kAICommand_Wait_SkurlLanded_ReleaseInputs"}},
        {"left jump facing left", kAICommand_Move_JumpLeft, false,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Wait_SkurlIdle", "kAICommand_Pad_PressJumpBtn",
          "kAICommand_Wait_SkurlLeftGround_ReleaseInputs", "kAICommand_Wait_SkurlLanded_ReleaseInputs"}},
        {"short left jump steers right in the air", kAICommand_Move_JumpLeft_MinTouch, false,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Wait_SkurlIdle", "kAICommand_Pad_PressJumpBtn",
          "kAICommand_Wait_SkurlLeftGround_ReleaseInputs", "kAICommand_Pad_PressRight",
          "kAICommand_Wait_SkurlLanded_ReleaseInputs"}},
        {"a glide waits for the top of the jump, opens and holds the glide", kAICommand_Move_GlideFwdRight, true,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Wait_SkurlIdle", "kAICommand_Pad_PressJumpBtn",
          "kAICommand_Wait_SkurlLeftGround_ReleaseInputs", "kAICommand_Wait_NotMovingUp", "kAICommand_Pad_PressUp",
          "kAICommand_Pad_PressRight", "kAICommand_Wait_OneUpdate", "kAICommand_Wait_GlideRelease", "1",
          "kAICommand_Wait_SkurlLanded_ReleaseInputs"}},
        {"a flip left backflips facing right", kAICommand_Move_FlipLeft, true,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Wait_SkurlIdle", "kAICommand_Pad_PressBackflipBtn",
          "kAICommand_Wait_SkurlLeftGround_ReleaseInputs", "kAICommand_Wait_SkurlLanded_ReleaseInputs"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        AITurnCommandsKit::Face(*rig.real, row.facesRight);
        // The same left-jump node serves every row, even the glide to the right: the steps follow
        // from the pushed command and the facing, not from the node's kind.
        const int32_t node = rig.Node(0, kAIMove_JumpLeft, -60.0f);
        rig.PushMove(row.command, node);
        // One step swaps the command for its sequence and stops at the idle wait on top, so the
        // whole sequence can still be read.
        rig.Step();
        std::vector<std::string> expected = row.top;
        // All the rows share this tail: wait until the creature is idle, then check where it came
        // down against the node.
        expected.insert(expected.end(), {"kAICommand_Wait_SkurlIdle", "kAICommand_Move_CheckResult", std::to_string(node)});
        EXPECT_EQ(PlanNames(*rig.processor), expected);
    }
}

TEST(AIMoveCommandsTest, ALandingFartherThanSixtyFromTheNodeRePlansANearerOneIsPlaced)
{
    struct Row
    {
        float dx;
        bool placed;
    };
    for (const Row row : {Row{61.0f, false}, Row{59.0f, true}, Row{-59.0f, true}})
    {
        SCOPED_TRACE(row.dx);
        MoveRig rig;
        // The creature is not moved before the step, so the offset is exactly its distance from
        // the node when the landing is judged.
        const int32_t node = rig.Node(0, kAIMove_FlyLanding, row.dx);
        rig.PushMove(kAICommand_Move_Fly, node);
        rig.Step();
        // The plan is empty whether the landing was accepted or not, so the trace and the position
        // have to tell the two apart.
        EXPECT_TRUE(rig.Plan().IsEmpty());
        const bool warned =
            rig.traces.Text().find("[kAICommand_Move_Fly] WARNING: landed nowhere near target node! Re-thinking plan.\n") !=
            std::string::npos;
        EXPECT_EQ(warned, !row.placed) << rig.traces.Text();
        const float x = rig.real->GetWorldPosition().x;
        // An accepted landing puts the creature on the node to the bit; a rejected one leaves it
        // off the node.
        EXPECT_EQ(Bits(x) == Bits(rig.Search().GetPosition(node).x), row.placed);
    }
}

TEST(AIMoveCommandsTest, ADigThatStopsClosingInForSevenUpdatesPressesFireToStop)
{
    struct Row
    {
        const char* name;
        float stepX;  // the creature's move each update; the target is to the right
        int updates;  // the updates after which the dig ends, 0 none within 20
    };
    // Receding by a pixel an update, the dig ends on the eighth: the first distance taken, then
    // seven that come no closer. Closing in at the same rate, it is still running after 20.
    const std::vector<Row> rows = {{"receding", -1.0f, 8}, {"closing in", 1.0f, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        AIShot shot = AITurnCommandsKit::Shot("BlowTorch");
        shot.targetPosition = {rig.start.x + 300.0f, rig.start.y};
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        // A marker under the dig. Finding it below the fire press and release shows that the dig
        // replaced only itself and kept the rest of the plan.
        rig.Plan().Push(kAICommand_Wait_OneUpdate, "bottom");
        rig.Plan().Push(kAICommand_Move_Dig, "dig");
        int ended = 0;
        for (int i = 1; i <= 20 && ended == 0; ++i)
        {
            const XVector2f at = rig.real->GetWorldPosition();
            rig.real->MoveTo({at.x + row.stepX, at.y});
            rig.processor->FrameUpdate();
            // Entry 0 is the top of the plan, so the dig is over as soon as something else lies
            // there.
            if (rig.Plan().Peek(0) != kAICommand_Move_Dig)
                ended = i;
        }
        EXPECT_EQ(ended, row.updates);
        if (row.updates != 0)
        {
            EXPECT_EQ(PlanNames(*rig.processor),
                      (std::vector<std::string>{"kAICommand_Pad_PressFireBtn", "kAICommand_Pad_ReleaseFireBtn",
                                                "kAICommand_Wait_OneUpdate"}));
        }
    }
}

TEST(AIMoveCommandsTest, EnteringOrLeavingAVehicleTheNodeDoesNotMatchPushesNothing)
{
    struct Row
    {
        const char* name;
        uint32_t command;
        std::vector<std::string> plan;  // the plan from the top down, the node written as "node"
    };
    // Only the entry is dropped at a node without a vehicle, leaving just the marker. The exit
    // does not depend on the node having one: it lays its full press, wait and release, then
    // checks the result.
    const std::vector<Row> rows = {
        {"enter at a node without a vehicle", kAICommand_Move_EnterVehicle, {"kAICommand_Wait_OneUpdate"}},
        {"leave at a node without a vehicle", kAICommand_Move_ExitVehicle,
         {"kAICommand_Pad_PressSkurlEnterExitVehicle", "kAICommand_Wait_OneSecond",
          "kAICommand_Pad_ReleaseSkurlEnterExitVehicle", "kAICommand_Wait_OneUpdate", "kAICommand_Wait_SkurlIdle",
          "kAICommand_Move_CheckResult", "node", "kAICommand_Wait_OneUpdate"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        const int32_t node = rig.Node(0, kAIMove_WalkRight, 40.0f);
        rig.Plan().Push(kAICommand_Wait_OneUpdate, "bottom");
        rig.PushMove(row.command, node);
        rig.Step();
        std::vector<std::string> expected = row.plan;
        // The node's number is known only once the rig has made it, so the placeholder is filled
        // in here.
        for (std::string& name : expected)
            if (name == "node")
                name = std::to_string(node);
        EXPECT_EQ(PlanNames(*rig.processor), expected);
    }
}

TEST(AIMoveCommandsTest, ThePathPlannerLaysTheNodesOwnExtras)
{
    struct Row
    {
        const char* name;
        std::vector<uint32_t> kinds;  // a chain from the start, 40 apart
        float glide;                  // the last node's glide time
        uint8_t parachute;            // the last node's parachute flag
        std::vector<std::string> plan;
    };
    // The planner reads more than the node's kind. A flip with a glide time of 0.5 becomes an
    // upward glide, while -1 means no glide and leaves it a flip. A parachute adds a selection
    // ahead of the jump. In a flight the jet pack is selected and fired once, before the first of
    // the three fly commands, and put away after the landing.
    const std::vector<Row> rows = {
        {"a flip with a glide time glides up", {kAIMove_FlipRight}, 0.5f, 0,
         {"kAICommand_Move_GlideUpRight", "1"}},
        {"a flip without one flips", {kAIMove_FlipRight}, -1.0f, 0, {"kAICommand_Move_FlipRight", "1"}},
        {"a parachute is selected before the move", {kAIMove_JumpRight}, -1.0f, 1,
         {"kAICommand_Move_SelectParachute", "kAICommand_Move_JumpRight", "1"}},
        {"the jet pack is lit before the flight and put away after the landing",
         {kAIMove_FlyStart, kAIMove_FlyRight, kAIMove_FlyLanding}, -1.0f, 0,
         {"kAICommand_Move_SelectJetpack", "kAICommand_Pad_PressFireBtn", "kAICommand_Pad_ReleaseFireBtn",
          "kAICommand_Move_Fly", "1", "kAICommand_Move_Fly", "2", "kAICommand_Move_Fly", "3",
          "kAICommand_Move_DeactivateJetPack"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        int32_t node = 0;
        // The nodes lie at 40, 80 and 120 to the right. Only a landing gets no vertical offset, so
        // a flight ends level with the start.
        for (size_t i = 0; i < row.kinds.size(); ++i)
            node = rig.Node(node, row.kinds[i], 40.0f * float(i + 1), row.kinds[i] == kAIMove_FlyLanding ? 0.0f : -40.0f);
        // Both extras go on the last node of the chain, and must be set before the planner reads
        // it.
        rig.Search().GetNode(node)->flightDuration = row.glide;
        rig.Search().GetNode(node)->parachute = row.parachute;
        rig.commands.PlanPath(*rig.processor, node);
        EXPECT_EQ(PlanNames(*rig.processor), row.plan);
    }
}

TEST(AIMoveCommandsTest, AShotFiredOnTheWayPressesFireAtItsPathNode)
{
    MoveRig rig;
    const int32_t a = rig.Node(0, kAIMove_WalkRight, 40.0f);
    const int32_t b = rig.Node(a, kAIMove_WalkRight, 80.0f);
    AIShot shot = AITurnCommandsKit::Shot("Bazooka", a);
    // The shot has two places: it is launched at the first node and fired again at the second. The
    // weapon is selected only at the first; at the second the plan just presses fire, waits an
    // update and lets go.
    shot.pathNode = b;
    AITurnCommandsKit::Choose(rig.Shots(), shot);
    rig.commands.PlanPath(*rig.processor, b);
    EXPECT_EQ(PlanNames(*rig.processor),
              (std::vector<std::string>{"kAICommand_Move_WalkRight", "1", "kAICommand_Shot_SelectEquip",
                                        "kAICommand_Pad_PressFireBtn", "kAICommand_Wait_OneUpdate",
                                        "kAICommand_Pad_ReleaseFireBtn", "kAICommand_Move_WalkRight", "2",
                                        "kAICommand_Pad_PressFireBtn", "kAICommand_Wait_OneUpdate",
                                        "kAICommand_Pad_ReleaseFireBtn"}));
}

TEST(AIMoveCommandsTest, APathWhoseParentsLoopIsLaidOnceAndEnds)
{
    MoveRig rig;
    const int32_t a = rig.Node(0, kAIMove_WalkRight, 40.0f);
    const int32_t b = rig.Node(a, kAIMove_WalkRight, 80.0f);
    // A corrupted table: a's parent is b.
    rig.Search().GetNode(a)->parent = b;
    rig.commands.PlanPath(*rig.processor, b);
    // At two entries a move, laying each node at most once cannot exceed twice the node count:
    // with the start and two nodes, 6 entries.
    EXPECT_LE(rig.Plan().GetCount(), 2 * int32_t(rig.Search().GetNodeCount()));
    // Entries below the top have negative positions, so a plan of 4 has its bottom at -3. The
    // bottom entry is a node number, since a move's node lies under its command.
    EXPECT_EQ(rig.Plan().Peek(-rig.Plan().GetCount() + 1), uint32_t(b)) << "the target's move is laid first";
}

TEST(AIMoveCommandsTest, ReachingTheShotsLaunchNodeStartsItsFireDeadline)
{
    // The deadline is the time the watch on the node began plus the shot's movement value, so 2
    // gives a deadline 2 after it. A value of -1 stands for none, and the deadline then reads -1
    // too.
    for (const float movement : {2.0f, -1.0f})
    {
        SCOPED_TRACE(movement);
        MoveRig rig;
        const int32_t a = rig.Node(0, kAIMove_WalkRight, 40.0f);
        AIShot shot = AITurnCommandsKit::Shot("Bazooka", a);
        shot.movementValue = movement;
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        rig.PushMove(kAICommand_Move_WalkRight, a);
        // A single step of the walk to the launch node is enough to start the watch and set the
        // deadline.
        rig.Step();
        const AITurnState& state = rig.processor->GetState();
        EXPECT_EQ(state.moveWatchNode, a);
        const float expected = movement == -1.0f ? -1.0f : state.moveWatchTime + movement;
        EXPECT_EQ(Bits(state.fireDeadline), Bits(expected)) << "a shot without a movement value sets none";
    }
}

TEST(AIMoveCommandsTest, AHelicopterShotIsFiredOnArrivingAtItsLaunchNode)
{
    MoveRig rig;
    const int32_t a = rig.Node(0, kAIMove_WalkRight, 40.0f);
    // The shot launches from the only node, so the plan is that walk followed by the firing.
    // Unlike the bazooka's, this firing is wrapped in hover mode: hover, wait three times a
    // second, select, press and release, wait until the equipment is deployed, and only then stop
    // hovering.
    AITurnCommandsKit::Choose(rig.Shots(), AITurnCommandsKit::Shot("HelicopterGun", a));
    rig.commands.PlanPath(*rig.processor, a);
    EXPECT_EQ(PlanNames(*rig.processor),
              (std::vector<std::string>{"kAICommand_Move_WalkRight", "1", "kAICommand_Move_StartHoverMode",
                                        "kAICommand_Wait_OneSecond", "kAICommand_Wait_OneUpdate",
                                        "kAICommand_Wait_OneSecond", "kAICommand_Wait_OneUpdate",
                                        "kAICommand_Wait_OneSecond", "kAICommand_Shot_SelectEquip",
                                        "kAICommand_Pad_PressFireBtn", "kAICommand_Pad_ReleaseFireBtn",
                                        "kAICommand_Wait_EquipDeployed", "kAICommand_Move_StopHoverMode"}));
}

TEST(AIMoveCommandsTest, ADigIsEndedByAFallInTheInfluenceReadingAfterItsRise)
{
    struct Row
    {
        const char* name;
        std::vector<uint8_t> readings;  // channel 9 at the creature, one an update
        int updates;                    // the update that ends the dig, 0 none
    };
    // The reading has to stay high for a while before a fall counts. Four readings of 60 and then
    // 30 end the dig on update 5, the first low one. Two readings of 60 are too few for the same
    // fall to matter, and a drop from 60 to 45 is too small.
    const std::vector<Row> rows = {
        {"high three times, then a fall of 30", {60, 60, 60, 60, 30, 30}, 5},
        {"high only twice before the fall", {60, 60, 30, 30, 30, 30}, 0},
        {"a fall of only 15", {60, 60, 60, 60, 45, 45}, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        // The map lays its grid over the landscape manager's world bounds.
        HuxPtr<LandscapeMan> land = rig.world.round.harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
        HuxPtr<AIInfluenceMap> map = rig.world.round.harness.Attach<AIInfluenceMap>(CLSID_AIInfluenceMap);
        ASSERT_NE(WS_System::GetInstance(), nullptr);
        // Set before the map's first update, because the grid takes its extent from these bounds.
        WS_System::GetInstance()->SetWorldBounds(WS_Rect{-2000.0f, 2000.0f, 2000.0f, -2000.0f}, 0.0f);
        // The map becomes ready through its updates. The cap of ten keeps the loop finite, and the
        // assertion after it stops the case if the map is still not ready.
        for (int i = 0; i < 10 && !map->IsReady(); ++i)
            map->Update(0.0f);
        ASSERT_TRUE(map->IsReady());
        // Writes one value into the whole grid, so the creature's own movement cannot change the
        // reading; only the next fill does.
        auto fill = [&](uint8_t value)
        {
            for (uint32_t column = 0; column < AIInfluenceGrid::kColumns; ++column)
                for (uint32_t row = 0; row < AIInfluenceGrid::kRows; ++row)
                {
                    uint32_t entry = 0;
                    // A place without a cell is skipped. The lookup also sets the entry, which
                    // says where in the cell the value belongs.
                    if (AIInfluenceMapCell* cell = map->FindCell(column, row, &entry))
                        cell->SetChannel(entry, AIInfluenceMapCell::kSlot_Darkside, value);
                }
        };
        AIShot shot = AITurnCommandsKit::Shot("BlowTorch");
        shot.targetPosition = {rig.start.x + 300.0f, rig.start.y};
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        rig.Plan().Push(kAICommand_Wait_OneUpdate, "bottom");
        rig.Plan().Push(kAICommand_Move_Dig, "dig");
        int ended = 0;
        for (size_t i = 0; i < row.readings.size() && ended == 0; ++i)
        {
            fill(row.readings[i]);
            // The value is written by slot name and read back as channel 9. Checking here keeps a
            // mismatch between the two from showing up as a dig that ends at the wrong update.
            ASSERT_EQ(map->GetChannelAt(rig.real->GetWorldPosition(), 9), row.readings[i]);
            // Closing in on the target: the distance never stalls the dig.
            const XVector2f at = rig.real->GetWorldPosition();
            rig.real->MoveTo({at.x + 1.0f, at.y});
            rig.processor->FrameUpdate();
            if (rig.Plan().Peek(0) != kAICommand_Move_Dig)
                ended = int(i) + 1;
        }
        EXPECT_EQ(ended, row.updates);
        if (row.updates != 0)
        {
            EXPECT_EQ(PlanNames(*rig.processor),
                      (std::vector<std::string>{"kAICommand_Pad_PressFireBtn", "kAICommand_Pad_ReleaseFireBtn",
                                                "kAICommand_Wait_OneUpdate"}));
        }
    }
}

TEST(AIMoveCommandsTest, AWalkThatSticksOrOvershootsRePlansWithItsTrace)
{
    struct Row
    {
        const char* name;
        uint32_t kind;
        float nodeDx;   // the node, right of the start
        float placeDx;  // where the creature is put before the first update
        std::string line;
        int updates;    // the update that re-plans
    };
    // The first update reports 0 updates, so the number in the trace is one behind the loop:
    // update 82 reports 81, the first count above 80. An overshoot is seen at once, on update 1.
    const std::vector<Row> rows = {
        {"stuck on foot past 80 updates", kAIMove_WalkRight, 40.0f, 0.0f, "AI RedoPlan [Walk]: got stuck (81 updates)", 82},
        {"past the node to the right", kAIMove_WalkRight, 40.0f, 80.0f, "", 1},
        {"past the node to the left", kAIMove_WalkLeft, -40.0f, -80.0f, "", 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        const int32_t node = rig.Node(0, row.kind, row.nodeDx);
        const XVector2f at = rig.Search().GetPosition(node);
        rig.real->MoveTo({rig.start.x + row.placeDx, rig.start.y});
        // Read back from the creature, so the expected text is built from the position it really
        // holds.
        const float x = rig.real->GetWorldPosition().x;
        char expected[160];
        // The node's radius is 30. With the node at 40, the limit on the right is 70 from the
        // start, and the creature at 80 is past it; the left walk mirrors this with -70 and -80.
        // The text depends on the rig's start, which is why the table leaves the line empty for
        // these rows.
        if (row.kind == kAIMove_WalkRight && row.placeDx != 0.0f)
            std::snprintf(expected, sizeof(expected), "AI RedoPlan [Walk]: overshot target (at %.0f > node+radius (%.0f+%.0f), %d updates)",
                          double(x), double(at.x), 30.0, 0);
        else if (row.kind == kAIMove_WalkLeft)
            std::snprintf(expected, sizeof(expected), "AI RedoPlan [Walk]: overshot target (at %.0f < node-radius (%.0f-%.0f), %d updates)",
                          double(x), double(at.x), 30.0, 0);
        else
            std::snprintf(expected, sizeof(expected), "%s", row.line.c_str());
        // A marker under the walk. If only the walk were popped, this would come to the top, which
        // the last check rules out.
        rig.Plan().Push(kAICommand_Wait_OneUpdate, "bottom");
        rig.PushMove(row.kind == kAIMove_WalkRight ? kAICommand_Move_WalkRight : kAICommand_Move_WalkLeft, node);
        int replanned = 0;
        // The bound of 120 lies well above the 82 updates the slowest row needs, and a result of 0
        // means the walk was never given up.
        for (int i = 1; i <= 120 && replanned == 0; ++i)
        {
            // The creature is held where it is: no frame moves it.
            rig.processor->FrameUpdate();
            // This part of the line is common to the stuck and the overshot trace, so one test
            // catches both.
            if (rig.traces.Text().find("RedoPlan [Walk]") != std::string::npos)
                replanned = i;
        }
        EXPECT_EQ(replanned, row.updates);
        EXPECT_NE(rig.traces.Text().find(expected), std::string::npos) << expected << "\n" << rig.traces.Text();
        EXPECT_TRUE(rig.Plan().IsEmpty() || rig.Plan().Peek(0) != kAICommand_Wait_OneUpdate) << "the plan is laid anew";
    }
}
