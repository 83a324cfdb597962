/*
 * Runs the AI's shot commands through a plan and checks which buttons they press, how many updates
 * they take, what they trace and which follow-up commands they lay. The plan is a stack: the
 * command pushed last is at Peek(0) and runs first, so many tests push a plain command as a marker
 * and the command under test above it. FrameUpdate works on the top command, after which the tests
 * read the processor's input, the plan's names and the rig's traces. Where an aim must turn or a
 * charge must grow, the test itself carries the buttons over to the helper or the creature after
 * the update. Table tests build a new rig for each row, so plan, clock and buttons start afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../Gadgets/HelperTestKit.h"
#include "AITurnCommandsKit.h"
#include "Skurls/AI/AIShotLaunchMath.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/AngledGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Match/TeamLogic.h"

using AITestKit::PlanNames;
using AITurnCommandsKit::Bits;

namespace
{
// The service's processor with the program's handlers in place of the rig's scripted ones.
struct ShotRig : AITurnCommandsKit::BootInput, AITestKit::Rig
{
    // The bases and the commands member are already built when this body runs, so the processor is
    // given the address of a complete object. Each rig drives its own set of handlers.
    ShotRig() { processor().SetHandlers(&commands); }
    // The command lands on top of what is already there, so a sequence has to be pushed in the
    // reverse of the order in which it should run.
    void Push(uint32_t command) { processor().GetPlan().Push(command, GetAICommandName(command)); }
    AIShotMan& Shots() { return *AIShotMan::GetInstance(); }
    AITurnCommands commands;
};
} // namespace

// The hold depends on two things at once: the shot must be committed and the turn's clock must
// leave room. The rows pair 4 s with 6 s for a committed shot, then repeat 6 s uncommitted, so
// that each condition is seen to matter by itself.
TEST(AIShotCommandsTest, AFirePressOfACommittedShotWaitsHalfASecondOnlyWithTimeToSpare)
{
    struct Row
    {
        const char* name;
        float turnLeft;
        bool committed;
        // Counted from 1. At 60 updates a second a hold of 0.5 s takes 30 updates without a press,
        // which makes the press fall on update 31.
        int updates;  // the update that presses
    };
    const std::vector<Row> rows = {
        {"4 s left: at once", 4.0f, true, 1},
        {"6 s left: after 0.5 s", 6.0f, true, 31},
        {"not committed: at once", 6.0f, false, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShotRig rig;
        rig.turn->SetTurnTime(row.turnLeft);
        rig.processor().GetState().shotCommitted = row.committed;
        // The marker below the command under test. One update would be enough to pop it, so
        // finding it still in place proves that the update which pressed did not go on to the next
        // command.
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(kAICommand_Pad_PressFireBtn);
        int pressed = 0;
        // Stops at the first press, and gives up after one second of updates. If no press comes,
        // pressed stays 0 and matches none of the rows.
        for (int i = 1; i <= 60 && pressed == 0; ++i)
        {
            rig.processor().FrameUpdate();
            if (rig.processor().GetInput().GetButton(AISkurlMan::kButton_Fire) != 0.0f)
                pressed = i;
        }
        EXPECT_EQ(pressed, row.updates);
        EXPECT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"});
    }
}

// A helper that never moves is taken for stuck once a fire hold has passed: the exact angle is
// forced with the trace.
TEST(AIShotCommandsTest, AimingWithoutProgressForcesTheAngleWithItsTrace)
{
    // No aim helper is set up here, so the presses have nothing to turn and the angle read by the
    // command cannot change. That is the standstill the command has to detect and end by itself.
    ShotRig rig;
    AIShot shot = AITurnCommandsKit::Shot("Bazooka");
    shot.aimAngle = 30.0f;
    // The level's aim error keeps the angle within the launcher's wedge.
    shot.wedgeMin = 0.0f;
    // The shot's 30 degrees lies well inside this wedge, so the target in the trace below is the
    // angle that was asked for.
    shot.wedgeMax = 90.0f;
    shot.facing = 1;
    AITurnCommandsKit::Choose(rig.Shots(), shot);
    AITurnCommandsKit::Face(*rig.skurl, true);
    rig.Push(kAICommand_Wait_OneUpdate);
    rig.Push(kAICommand_Shot_Aim);
    // This first update is run apart from the counted loop, to catch the press while the command
    // is still trying to move the aim. The count below therefore starts one update after the first
    // press.
    rig.processor().FrameUpdate();
    // No helper reads as straight up: the aim comes down toward the shot, which an up press does.
    EXPECT_EQ(rig.processor().GetInput().GetButton(AISkurlMan::kButton_Up), 1.0f) << "the aim moves toward the shot";
    int updates = 0;
    // The limit of 60 only keeps the test from hanging. A command that never gives up leaves
    // itself on top of the plan, which the comparison after the loop reports.
    for (; updates < 60 && rig.processor().GetPlan().Peek(0) == kAICommand_Shot_Aim; ++updates)
        rig.processor().FrameUpdate();
    EXPECT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"});
    // With 60 updates a second, 0.5 s is 30 updates. Together with the upper limit of 32 this
    // leaves a small window for rounding and for the update that was run before the loop.
    EXPECT_GE(float(updates) * kLogicStep, 0.5f) << "forced only once a fire hold has passed";
    EXPECT_LE(updates, 32);
    // The trace shows both ends of the failure: 90.00 is the straight-up reading without a helper
    // and 30.00 the shot's angle. The whole line is matched, so a change in its wording or number
    // format shows up here.
    EXPECT_NE(rig.traces.Text().find("AI failed to aim properly! Stuck at angle: 90.00 - target angle: 30.00 (offset 0.00)\n"),
              std::string::npos)
        << rig.traces.Text();
    // Ending the aim must also let go of the direction buttons. A press left behind would still be
    // held when the next command in the plan runs.
    EXPECT_EQ(rig.processor().GetInput().GetButton(AISkurlMan::kButton_Down), 0.0f);
    EXPECT_EQ(rig.processor().GetInput().GetButton(AISkurlMan::kButton_Up), 0.0f);
}

// The aim is brought to the shot by the command's own presses on a real helper that follows
// the facing (an up press moves it from straight up toward straight down on either side): the
// presses alone come within a step of the shot, the end sets it, and nothing is stuck.
TEST(AIShotCommandsTest, AimingPressesTheRealHelperToTheShotsDirectionOnEitherSide)
{
    struct Row
    {
        // Degrees above level, whereas the helper counts degrees from straight up. An elevation of
        // 30 is thus 60 from straight up, positive to the right and negative to the left.
        float elevation;
        bool right;
        float start; // the helper's aim position: 0.05 is 18 degrees from straight up, 0.45 is 162
    };
    std::vector<Row> rows;
    // Three elevations, two sides and two starts give 12 rows. One start lies above each of the
    // targets and the other below, so both an up press and a down press are needed across the
    // table.
    for (const float elevation : {10.0f, 30.0f, 60.0f})
        for (const bool right : {true, false})
            for (const float start : {0.05f, 0.45f})
                rows.push_back({elevation, right, start});
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << "elevation " << row.elevation << (row.right ? " right" : " left")
                                          << " from " << row.start);
        ShotRig rig;
        rig.turn->SetWeaponChangeAllowed(true);
        HuxPtr<GadgetMan> gadgets = rig.harness.Attach<GadgetMan>(CLSID_GadgetMan);
        const uint32_t bazooka = GetEquipIndex("Bazooka");
        AimAngleHelper* helper = gadgets->GetAimHelperFor(int32_t(bazooka));
        ASSERT_NE(helper, nullptr);
        // The helper prepared below has to be the one in current use, since the aim command is not
        // told which helper to read. With another helper current, the test would turn one and the
        // command would watch the other.
        ASSERT_EQ(gadgets->GetCurrentAimHelper(), helper);
        // Speed 0.5 is in turns of the aim position, where 1.0 is 360 degrees: 180 degrees a
        // second, or 3 degrees in one update at 60 a second. The wedge from 0 to 180 reaches from
        // straight up to straight down.
        HuxPtr<HuxScript::Datum> gadget = HelperTestKit::Gadget(
            "AimAngleHelper = { Style = \"Press\"; Speed = 0.5; AccelerationTime = 0.25; UseFacing = true; "
            "Wedges = { W = { Dir = \"MinToMax\"; Min = 0.0; Max = 180.0; } } }");
        helper->Load(gadget.Get(), int32_t(bazooka), 0.0f);
        // Starts the helper at the row's position, not at the target, so that the command has real
        // ground to cover before it may end.
        helper->Activate(row.start);
        const int32_t facing = row.right ? 1 : 0;
        ControlState control;
        control.SetStatus(15, true);
        control.facingRight = facing;

        AIShot shot = AITurnCommandsKit::Shot("Bazooka");
        shot.aimAngle = row.elevation;
        shot.wedgeMin = 0.0f;
        // The shot's wedge is as wide as the helper's, so neither of them cuts the aim short in
        // this test.
        shot.wedgeMax = 180.0f;
        shot.facing = facing;
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        // The creature, the shot and the control state all have to agree on the side, because the
        // helper follows the facing and mirrors its angle to the left.
        AITurnCommandsKit::Face(*rig.skurl, row.right);
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(kAICommand_Shot_Aim);
        AISkurlMan& input = rig.processor().GetInput();
        bool pressed = false;
        // Holds the latest angle reached by presses alone. It begins with the start angle, so a
        // command that ends without pressing leaves it far from the shot.
        float byPresses = helper->GetAimAngle(facing, nullptr);
        // 400 updates are far more than the turn needs: even 144 degrees, from 18 to 162, takes 48
        // updates at full speed, with some added for the acceleration.
        for (int i = 0; i < 400 && rig.processor().GetPlan().Peek(0) == kAICommand_Shot_Aim; ++i)
        {
            rig.processor().FrameUpdate();
            // The command sets the exact angle as it ends. Leaving before the helper is read again
            // keeps that last correction out of byPresses, which would otherwise hide presses that
            // stopped far from the shot.
            if (rig.processor().GetPlan().Peek(0) != kAICommand_Shot_Aim)
                break;
            const float up = input.GetButton(AISkurlMan::kButton_Up);
            const float down = input.GetButton(AISkurlMan::kButton_Down);
            pressed = pressed || up != 0.0f || down != 0.0f;
            // Both values are sent in each pass, zeros included. The helper has to be told of a
            // release as well, or it would go on turning with the last press it heard of.
            HelperTestKit::Send(InputChannelBits::kEvent_Value, "SkurlUp", up);
            HelperTestKit::Send(InputChannelBits::kEvent_Value, "SkurlDown", down);
            // Cleared before the helper runs, so that the commands in the control state belong to
            // this update alone.
            control.ResetCommands();
            helper->Update(&control);
            byPresses = helper->GetAimAngle(facing, nullptr);
        }
        EXPECT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"});
        EXPECT_TRUE(pressed);
        EXPECT_EQ(rig.traces.Text().find("AI failed to aim properly!"), std::string::npos) << rig.traces.Text();
        // The chosen shot is read back and used in place of the row's elevation, because the
        // level's aim error may have changed the angle on the way.
        const AIShot* chosen = rig.Shots().GetChosenShot();
        ASSERT_NE(chosen, nullptr);
        const XVector2f wanted = AIShotLaunchMath::Direction(chosen->aimAngle, facing);
        // The arguments are x first and then y, which measures from straight up, not from level,
        // and keeps the sign of the side. That matches what GetAimAngle returns, so the two can be
        // compared directly.
        const float wantedDegrees = std::atan2(wanted.x, wanted.y) * 180.0f / 3.14159265f;
        // One frame's step of the full-speed press is 3 degrees.
        EXPECT_NEAR(byPresses, wantedDegrees, 3.5f) << "by the presses";
        XVector2f fired{0.0f, 0.0f};
        helper->GetAimAngle(facing, &fired);
        // After the command has ended the direction must be closer than one step of the presses,
        // hence the tighter limit of 1 degree.
        EXPECT_NEAR(std::atan2(fired.x, fired.y) * 180.0f / 3.14159265f, wantedDegrees, 1.0f);
        EXPECT_GT(fired.y, 0.0f) << "above level";
        // Left and right have the same y, so only the sign of x tells a shot to the proper side
        // from its mirror image.
        EXPECT_EQ(fired.x > 0.0f, row.right) << "toward the facing";
        EXPECT_EQ(input.GetButton(AISkurlMan::kButton_Up), 0.0f);
        EXPECT_EQ(input.GetButton(AISkurlMan::kButton_Down), 0.0f);
        helper->Deactivate();
    }
}

// A shot the level's aim error raised past straight up lies past the helper's wedge end, where the
// helper stops: the aim brings it to the end by its presses and settles there, never found
// standing still and forced, on either side.
TEST(AIShotCommandsTest, AnAimPastTheHelpersWedgeEndIsBroughtToTheEndAndNotForced)
{
    // 90.11 is barely past straight up and 100 is 10 degrees past it. The near case is less than
    // one 3 degree step beyond the end, the far one is several steps beyond, and both have to
    // settle at the same place.
    for (const float elevation : {90.11f, 100.0f})
        for (const bool right : {true, false})
        {
            SCOPED_TRACE(::testing::Message() << "elevation " << elevation << (right ? " right" : " left"));
            ShotRig rig;
            rig.turn->SetWeaponChangeAllowed(true);
            HuxPtr<GadgetMan> gadgets = rig.harness.Attach<GadgetMan>(CLSID_GadgetMan);
            const uint32_t bazooka = GetEquipIndex("Bazooka");
            AimAngleHelper* helper = gadgets->GetAimHelperFor(int32_t(bazooka));
            ASSERT_NE(helper, nullptr);
            HuxPtr<HuxScript::Datum> gadget = HelperTestKit::Gadget(
                "AimAngleHelper = { Style = \"Press\"; Speed = 0.5; AccelerationTime = 0.25; UseFacing = true; "
                "Wedges = { W = { Dir = \"MinToMax\"; Min = 0.0; Max = 180.0; } } }");
            helper->Load(gadget.Get(), int32_t(bazooka), 0.0f);
            // 0.25 is level, 90 degrees from straight up. The helper therefore has a long way to
            // move before it meets the wedge's end, and has to be seen moving first.
            helper->Activate(0.25f);
            const int32_t facing = right ? 1 : 0;
            ControlState control;
            control.SetStatus(15, true);
            control.facingRight = facing;
            AIShot shot = AITurnCommandsKit::Shot("Bazooka");
            shot.aimAngle = elevation;
            shot.wedgeMin = 0.0f;
            // The shot's own wedge admits 100 degrees, so it is the helper's end at 0, not the
            // shot's limits, that stops the aim.
            shot.wedgeMax = 180.0f;
            shot.facing = facing;
            // Set here but not in the other aim tests, because the row's elevation is already the
            // angle after the error.
            shot.errorsApplied = 1;
            AITurnCommandsKit::Choose(rig.Shots(), shot);
            AITurnCommandsKit::Face(*rig.skurl, right);
            rig.Push(kAICommand_Wait_OneUpdate);
            rig.Push(kAICommand_Shot_Aim);
            AISkurlMan& input = rig.processor().GetInput();
            float byPresses = helper->GetAimAngle(facing, nullptr);
            for (int i = 0; i < 400 && rig.processor().GetPlan().Peek(0) == kAICommand_Shot_Aim; ++i)
            {
                rig.processor().FrameUpdate();
                // As the command's end may set the angle itself, the pass is left before the
                // helper is read, and byPresses keeps the last angle that the presses brought
                // about.
                if (rig.processor().GetPlan().Peek(0) != kAICommand_Shot_Aim)
                    break;
                HelperTestKit::Send(InputChannelBits::kEvent_Value, "SkurlUp", input.GetButton(AISkurlMan::kButton_Up));
                HelperTestKit::Send(InputChannelBits::kEvent_Value, "SkurlDown",
                                    input.GetButton(AISkurlMan::kButton_Down));
                control.ResetCommands();
                helper->Update(&control);
                byPresses = helper->GetAimAngle(facing, nullptr);
            }
            EXPECT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"});
            // Standing at the end of the wedge looks like a helper that is stuck, as neither moves
            // any more. The missing trace shows that the command told the two apart.
            EXPECT_EQ(rig.traces.Text().find("AI failed to aim properly!"), std::string::npos) << rig.traces.Text();
            // One frame's step of the full-speed press is 3 degrees.
            EXPECT_NEAR(byPresses, 0.0f, 3.5f) << "brought up by the presses";
            // Compared without a tolerance: a helper held at its wedge's end is exactly at 0, on
            // the left side as well as on the right.
            EXPECT_EQ(helper->GetAimAngle(facing, nullptr), 0.0f) << "settled straight up";
            helper->Deactivate();
        }
}

// An untimed turn has no fire hold: a homing shot's aim begins the update after its target select's
// release, while the gadget is still taking the confirm and its helper does not turn
// yet. The aim waits for the helper to move (up to a fire hold) and then brings it to the shot;
// a helper that never moves is forced after the hold.
TEST(AIShotCommandsTest, AnUntimedHomingShotsAimWaitsForTheHelperStillTakingTheConfirm)
{
    struct Row
    {
        // The update that releases the target select counts as 0. With 3, the helper is left alone
        // in updates 0, 1 and 2 and turns for the first time in update 3. The value 20 is still
        // short of the 30 updates in a fire hold.
        int stillFor; // updates after the fire release in which the helper does not turn (-1: never)
        bool forced;
    };
    for (const Row& row : {Row{0, false}, Row{3, false}, Row{20, false}, Row{-1, true}})
    {
        SCOPED_TRACE(::testing::Message() << "the helper still for " << row.stillFor << " updates");
        ShotRig rig;
        rig.turn->SetWeaponChangeAllowed(true);
        // A negative clock marks the turn as untimed.
        rig.turn->SetTurnTime(-1.0f);
        HuxPtr<GadgetMan> gadgets = rig.harness.Attach<GadgetMan>(CLSID_GadgetMan);
        const uint32_t homing = GetEquipIndex("HomingMissile");
        AimAngleHelper* helper = gadgets->GetAimHelperFor(int32_t(homing));
        ASSERT_NE(helper, nullptr);
        HuxPtr<HuxScript::Datum> gadget = HelperTestKit::Gadget(
            "AimAngleHelper = { Style = \"Press\"; Speed = 0.5; AccelerationTime = 0.25; UseFacing = true; "
            "Wedges = { W = { Dir = \"MinToMax\"; Min = 0.0; Max = 180.0; } } }");
        helper->Load(gadget.Get(), int32_t(homing), 0.0f);
        // The start is 18 degrees from straight up, while an elevation of 64 is 26 degrees from
        // it. The way is short, so what the rows differ in is the wait and not the turning.
        helper->Activate(0.05f);
        ControlState control;
        control.SetStatus(15, true);
        control.facingRight = 1;
        AIShot shot = AITurnCommandsKit::Shot("HomingMissile");
        shot.aimAngle = 64.0f;
        shot.wedgeMin = 0.0f;
        shot.wedgeMax = 180.0f;
        shot.facing = 1;
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        AITurnCommandsKit::Face(*rig.skurl, true);
        rig.processor().GetState().shotCommitted = true;
        // The homing list's confirm and aim, as the planner lays them.
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(kAICommand_Shot_Aim);
        rig.Push(kAICommand_Pad_ReleaseTargetSelect);
        // Pushed last and therefore run first: press, release, aim, and then the marker on which
        // the loop stops.
        rig.Push(kAICommand_Pad_PressTargetSelect);
        AISkurlMan& input = rig.processor().GetInput();
        float byPresses = helper->GetAimAngle(1, nullptr);
        // -1 until the release has been seen, and from then on the number of updates since it.
        int sinceRelease = -1;
        int aimUpdates = 0;
        for (int i = 0; i < 400 && rig.processor().GetPlan().Peek(0) != kAICommand_Wait_OneUpdate; ++i)
        {
            // Read before the update, since the plan may have moved on afterwards. In this way the
            // update in which the aim ends is counted too.
            const bool aiming = rig.processor().GetPlan().Peek(0) == kAICommand_Shot_Aim;
            rig.processor().FrameUpdate();
            aimUpdates += aiming ? 1 : 0;
            // A released button is not enough as a sign, because it also reads 0 before the press.
            // Only with the aim on top of the plan as well has the confirm been given and let go.
            if (sinceRelease < 0 && input.GetButton(AISkurlMan::kButton_TargetSelect) == 0.0f &&
                rig.processor().GetPlan().Peek(0) == kAICommand_Shot_Aim)
                sinceRelease = 0;
            else if (sinceRelease >= 0)
                ++sinceRelease;
            // Skipping the helper's update is what keeps it still. The command goes on pressing or
            // waiting meanwhile, and its buttons do not reach the helper.
            if (sinceRelease < 0 || row.stillFor < 0 || sinceRelease < row.stillFor)
                continue;
            HelperTestKit::Send(InputChannelBits::kEvent_Value, "SkurlUp", input.GetButton(AISkurlMan::kButton_Up));
            HelperTestKit::Send(InputChannelBits::kEvent_Value, "SkurlDown", input.GetButton(AISkurlMan::kButton_Down));
            control.ResetCommands();
            helper->Update(&control);
            // Once the aim has left the plan, the angle may be the one set by the command's end,
            // so it no longer counts as reached by presses.
            if (rig.processor().GetPlan().Peek(0) == kAICommand_Shot_Aim)
                byPresses = helper->GetAimAngle(1, nullptr);
        }
        EXPECT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"});
        EXPECT_EQ(rig.traces.Text().find("AI failed to aim properly!") != std::string::npos, row.forced)
            << rig.traces.Text();
        // A forced aim gets there without any help from the presses, so only its duration is
        // checked. The other rows have to show that the helper was really turned.
        if (row.forced)
        {
            EXPECT_GE(float(aimUpdates) * kLogicStep, 0.5f) << "forced only once a fire hold has passed";
        }
        else
        {
            // The shot as aimed, its level's error applied.
            const AIShot* chosen = rig.Shots().GetChosenShot();
            ASSERT_NE(chosen, nullptr);
            const XVector2f wanted = AIShotLaunchMath::Direction(chosen->aimAngle, 1);
            const float wantedDegrees = std::atan2(wanted.x, wanted.y) * 180.0f / 3.14159265f;
            // One frame's step of the full-speed press is 3 degrees.
            EXPECT_NEAR(byPresses, wantedDegrees, 3.5f) << "turned by the presses";
        }
        helper->Deactivate();
    }
}

// The aim's first press waits, at most a fire hold, until the shot's gadget takes it: while the
// creature does not hold the shot's equipment yet (the creature is asked for it again), and while
// a homing gadget still takes its target's confirm. Once the gadget aims, the press goes at once.
TEST(AIShotCommandsTest, TheAimsFirstPressWaitsForTheShotsGadgetToTakeIt)
{
    struct Row
    {
        const char* name;
        const char* held;  // the equipment the creature holds
        int32_t state;     // the held gadget's state (-1: as selected)
        // Counted in finished updates: with 5 the state changes just before update 6, and the
        // press is expected in that same update 6.
        int aimsAt;        // the update after which the gadget aims (-1: never)
        // 31 is a full fire hold of 30 updates followed by the press. Waiting has an end, so a
        // gadget that never gets ready delays the aim but does not block the plan.
        int presses;       // the update that presses
    };
    const std::vector<Row> rows = {
        {"the shot's homing gadget aiming: at once", "HomingMissile", AngledGadget::kState_Triggered, 0, 1},
        {"the homing gadget taking its confirm for 5 updates", "HomingMissile", AngledGadget::kState_Four, 5, 6},
        {"the homing gadget never taking it: after a fire hold", "HomingMissile", AngledGadget::kState_Four, -1, 31},
        {"another equipment held: after a fire hold", "Bazooka", -1, -1, 31},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShotRig rig;
        rig.turn->SetWeaponChangeAllowed(true);
        rig.turn->SetTurnTime(-1.0f);
        HuxPtr<GadgetMan> gadgets = rig.harness.Attach<GadgetMan>(CLSID_GadgetMan);
        // Asking for a helper also puts the row's equipment in hand, which the lookup of the
        // current gadget just below relies on.
        ASSERT_NE(gadgets->GetAimHelperFor(int32_t(GetEquipIndex(row.held))), nullptr);
        // May be null, as the held gadget need not be of this type. Rows that set a state insist
        // on it, and the loop tests it again before use.
        auto* angled = dynamic_cast<AngledGadget*>(gadgets->GetCurrentGadget());
        if (row.state >= 0)
        {
            ASSERT_NE(angled, nullptr);
            angled->SetState(nullptr, row.state);
        }
        // The shot is for the homing missile in all rows, whatever the creature holds. In the last
        // row the two differ on purpose.
        AIShot shot = AITurnCommandsKit::Shot("HomingMissile");
        shot.aimAngle = 30.0f;
        shot.wedgeMin = 0.0f;
        shot.wedgeMax = 180.0f;
        shot.facing = 1;
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        AITurnCommandsKit::Face(*rig.skurl, true);
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(kAICommand_Shot_Aim);
        int pressed = 0;
        for (int i = 1; i <= 60 && pressed == 0; ++i)
        {
            // i counts from 1, so i - 1 is the number of updates already done. A row with -1 never
            // matches and its gadget stays as it is.
            if (i - 1 == row.aimsAt && angled != nullptr)
                angled->SetState(nullptr, AngledGadget::kState_Triggered);
            rig.processor().FrameUpdate();
            AISkurlMan& input = rig.processor().GetInput();
            // Either direction counts as the press. The question here is when the aim begins, and
            // the helper is not turned at all.
            if (input.GetButton(AISkurlMan::kButton_Up) != 0.0f || input.GetButton(AISkurlMan::kButton_Down) != 0.0f)
                pressed = i;
        }
        EXPECT_EQ(pressed, row.presses);
        if (std::string(row.held) != "HomingMissile")
        {
            // The wait alone would not help a creature with the wrong equipment in hand. The
            // command also has to put the shot's equipment into the creature's request.
            EXPECT_EQ(rig.skurl->GetSkurlBlock().requestedEquip, int32_t(GetEquipIndex("HomingMissile")))
                << "asked again for the shot's equipment";
        }
    }
}

TEST(AIShotCommandsTest, ChargingStopsAtThePowerAndSetsItExactlyNeverPastFull)
{
    struct Row
    {
        const char* name;
        float power;
        // The power that is finally set: the row's power, but no more than 1.0.
        float set;
    };
    const std::vector<Row> rows = {
        {"half power", 0.5f, 0.5f},
        {"0.98 raised past full fires at full charge", 1.23f, 1.0f},
        {"full power", 1.0f, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShotRig rig;
        AIShot shot = AITurnCommandsKit::Shot("Bazooka");
        shot.power = row.power;
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(kAICommand_Shot_PowerUp);
        // The gadget charges a tenth a step while fire is held, up to full.
        float charge = 0.0f;
        int updates = 0;
        // A command that waited for 1.23 would never end, since the charge stops at 1.0. The limit
        // of 40 turns that into a failure rather than a hang.
        while (rig.processor().GetPlan().Peek(0) == kAICommand_Shot_PowerUp && updates < 40)
        {
            rig.processor().FrameUpdate();
            if (rig.processor().GetInput().GetButton(AISkurlMan::kButton_Fire) != 0.0f)
                charge = std::min(charge + 0.1f, 1.0f);
            // The new charge is handed over after the update, so the command sees it one update
            // later. For a power of 0.5 the charge gets there in the fifth pass, and the command
            // can act on it in the sixth.
            AITurnCommandsKit::Charge(*rig.skurl, charge);
            ++updates;
        }
        ASSERT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"}) << "charging ended";
        EXPECT_EQ(rig.processor().GetInput().GetButton(AISkurlMan::kButton_Fire), 0.0f);
        // Adding 0.1 repeatedly in floating point can end a hair below the wanted value, which the
        // small allowance takes up.
        EXPECT_GE(charge + 1e-6f, row.set) << "fire held until the charge reached the power";
        EXPECT_LE(charge, row.set + 0.1f) << "released as the charge reached the power";
        // The charge grows in tenths and may overshoot, but the shot must not. Comparing bit
        // patterns leaves no tolerance: the forced power is the wanted value itself and not the
        // charge at the moment of release.
        EXPECT_EQ(Bits(rig.skurl->GetControlState().forcedPower), Bits(row.set));
    }
}

// A charge is begun only with the time on the turn's clock to finish it (the bazooka's full
// charge takes its "PowerUpTime"), never once the turn's end is signalled; an untimed turn always
// has the time. A charge not begun presses nothing and leaves the rest of the plan to go on.
TEST(AIShotCommandsTest, AChargeIsBegunOnlyWithTheTimeToFinishIt)
{
    struct Row
    {
        const char* name;
        float left;    // the turn's clock (-1 untimed)
        float power;
        bool signalled;
        bool begun;
    };
    // The time needed is the power times the full charge time of 1.0 s, so 0.9 needs 0.9 s and 0.3
    // needs 0.3 s. The same 0.5 s on the clock is too short for the first and enough for the
    // second. In the last row the time would do, and only the signal stops the charge.
    const std::vector<Row> rows = {
        {"2 s left for a charge of 0.9 s", 2.0f, 0.9f, false, true},
        {"0.5 s left for a charge of 0.9 s", 0.5f, 0.9f, false, false},
        {"0.5 s left for a charge of 0.3 s", 0.5f, 0.3f, false, true},
        {"untimed", -1.0f, 1.0f, false, true},
        {"the turn's end signalled", 2.0f, 0.3f, true, false},
    };
    const uint32_t bazooka = GetEquipIndex("Bazooka");
    const std::string text = "Bazooka = { Gadget = { PowerUpTime = 1.0; } }";
    // Loaded from a begin and an end pointer. The pointer is held outside the loop, so the
    // definition lasts through all the rows that use it.
    HuxPtr<HuxScript::Datum> definition = HuxScript::Datum::Load("bazooka", text.data(), text.data() + text.size());
    LoadEquipDefinitions();
    // Comes after the table has been loaded, so that this entry stands in it for the rows below.
    // It is shared by the rows and not part of any rig.
    SetEquipDefinition(bazooka, definition.Get());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShotRig rig;
        rig.turn->SetTurnTime(row.left);
        rig.turn->SetTurnEndSignalled(row.signalled);
        AIShot shot = AITurnCommandsKit::Shot("Bazooka");
        shot.power = row.power;
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(kAICommand_Shot_PowerUp);
        rig.processor().FrameUpdate();
        EXPECT_EQ(rig.processor().GetInput().GetButton(AISkurlMan::kButton_Fire) != 0.0f, row.begun);
        if (!row.begun)
        {
            // The command has to pop in the same update in which it declines. If it stayed on top,
            // the plan would be stuck behind a charge that cannot start.
            EXPECT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"});
        }
    }
    // The entry is taken out before the table is unloaded and before the definition goes. The
    // checks in the loop are of the kind that let the test run on, so a failing row still gets
    // here; a fatal one would leave the function and skip it.
    SetEquipDefinition(bazooka, nullptr);
    UnloadEquipDefinitions();
}

TEST(AIShotCommandsTest, TheShotPlannerLaysEachEquipmentsSequence)
{
    struct Row
    {
        const char* name;
        const char* equip;
        uint8_t powerRange;
        std::vector<std::string> plan;  // from the top down
    };
    // The lists differ where the equipment is worked differently. A charging Bazooka has no fire
    // press or release of its own, as the power-up command holds and lets go of fire, while the
    // Grenade without a power range needs the pair with an update between. The Sheep skips fuse
    // and aim, and needs a second press to go off.
    const std::vector<Row> rows = {
        {"a Sheep fires twice, the second after its detonation time", "Sheep", 0,
         {"kAICommand_Move_ShotWalk", "kAICommand_Shot_SelectEquip", "kAICommand_Shot_FaceShotDirection",
          "kAICommand_Pad_PressFireBtn", "kAICommand_Pad_ReleaseFireBtn", "kAICommand_Wait_DetonationTime",
          "kAICommand_Pad_PressFireBtn", "kAICommand_Pad_ReleaseFireBtn", "kAICommand_Think_RetreatFull"}},
        {"a Bazooka with a power range charges", "Bazooka", 1,
         {"kAICommand_Move_ShotWalk", "kAICommand_Shot_SelectEquip", "kAICommand_Shot_SetFuseTime",
          "kAICommand_Shot_FaceShotDirection", "kAICommand_Shot_Aim", "kAICommand_Shot_PowerUp",
          "kAICommand_Wait_EquipDeployed", "kAICommand_Wait_OneUpdate", "kAICommand_Think_RetreatQuick"}},
        {"a Grenade without one presses once", "Grenade", 0,
         {"kAICommand_Move_ShotWalk", "kAICommand_Shot_SelectEquip", "kAICommand_Shot_SetFuseTime",
          "kAICommand_Shot_FaceShotDirection", "kAICommand_Shot_Aim", "kAICommand_Pad_PressFireBtn",
          "kAICommand_Wait_OneUpdate", "kAICommand_Pad_ReleaseFireBtn", "kAICommand_Wait_EquipDeployed",
          "kAICommand_Wait_OneUpdate", "kAICommand_Think_RetreatQuick"}},
        {"a creature select lays the turn anew", "SkurlSelect", 0,
         {"kAICommand_Shot_SelectEquip", "kAICommand_Wait_OneSecond", "kAICommand_Shot_SkurlSelectTarget",
          "kAICommand_Wait_OneSecond", "kAICommand_Pad_PressSkurlSelectSelect", "kAICommand_Wait_GadgetResponded",
          "kAICommand_Pad_ReleaseSkurlSelectSelect", "kAICommand_Wait_OneSecond", "kAICommand_Think_Reset",
          "kAICommand_Think_AssessSituation", "kAICommand_Think_CrateSearch", "kAICommand_Think_FindBestShot",
          "kAICommand_Pad_CancelHotseat", "kAICommand_Shot_TakeShot"}},
        {"a Girder has no sequence: a new plan", "Girder", 0,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Think_FindBestShot", "kAICommand_Shot_TakeShot"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShotRig rig;
        rig.processor().SetInTurn(true);
        AIShot shot = AITurnCommandsKit::Shot(row.equip);
        // Decides between charging and a single press, so it has to be set before the shot is
        // chosen and planned.
        shot.hasPowerRange = row.powerRange;
        AITurnCommandsKit::Choose(rig.Shots(), shot);
        // There is no marker below it: the plan after one update is the laid list and nothing
        // else, which also shows that the planning command removed itself.
        rig.Push(kAICommand_Shot_TakeShot);
        rig.processor().FrameUpdate();
        EXPECT_EQ(PlanNames(rig.processor()), row.plan);
        const bool unsupported = std::string(row.equip) == "Girder";
        // The number in brackets is looked up, so that the test does not depend on where the
        // equipment stands in the table.
        const std::string line = "AI tried to use an UNSUPPORTED equip! -- Girder[" +
                                 std::to_string(GetEquipIndex("Girder")) + "]\n";
        EXPECT_EQ(rig.traces.Text().find(line) != std::string::npos, unsupported) << rig.traces.Text();
        // Only the creature select raises this mark. Its list ends by thinking the turn through
        // again, and the mark carries over to that second round.
        EXPECT_EQ(rig.processor().GetState().skurlSelectDone, std::string(row.equip) == "SkurlSelect");
    }
}

TEST(AIShotCommandsTest, WaitsEndOnTheirConditionOrTimeOut)
{
    struct Row
    {
        const char* name;
        uint32_t command;
        int updates;  // the update that pops it
    };
    // The rig's creature stands still in the air: it never settles, lands or leaves the ground.
    const std::vector<Row> rows = {
        {"one second", kAICommand_Wait_OneSecond, 60},
        {"one update", kAICommand_Wait_OneUpdate, 1},
        {"gadget completion times out after 15 s", kAICommand_Wait_EquipDeployed, 901},
        {"in turn", kAICommand_Wait_InTurn, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShotRig rig;
        rig.processor().SetInTurn(true);
        // A different marker than elsewhere, because the one-update wait is itself a row here.
        // With two equal commands on the plan, Peek(0) would look the same after the pop and the
        // end would be missed.
        rig.Push(kAICommand_Pad_ReleaseLeft);
        rig.Push(row.command);
        int popped = 0;
        // The limit lies above the longest row's 901 updates. A wait that never ends leaves popped
        // at 0.
        for (int i = 1; i <= 1000 && popped == 0; ++i)
        {
            rig.processor().FrameUpdate();
            if (rig.processor().GetPlan().Peek(0) != row.command)
                popped = i;
        }
        // A long wait's sum of steps may round to one update either side.
        EXPECT_NEAR(popped, row.updates, row.updates > 60 ? 1 : 0);
    }
}

TEST(AIShotCommandsTest, EachPadCommandSetsItsButtonAndPops)
{
    struct Row
    {
        uint32_t command;
        uint32_t button;
        float value;
    };
    // Two commands may share a button: the creature select's confirm is fire, and its cycling is
    // the same button as the next fuse. One command may also clear two buttons, so the up and down
    // release has a row for each.
    const std::vector<Row> rows = {
        {kAICommand_Pad_PressLeft, AISkurlMan::kButton_Left, 1.0f},
        {kAICommand_Pad_PressDown, AISkurlMan::kButton_Down, 1.0f},
        {kAICommand_Pad_PressJumpBtn, AISkurlMan::kButton_JumpPrimary, 1.0f},
        {kAICommand_Pad_PressBackflipBtn, AISkurlMan::kButton_JumpSecondary, 1.0f},
        {kAICommand_Pad_PressTargetSelect, AISkurlMan::kButton_TargetSelect, 1.0f},
        {kAICommand_Pad_PressSkurlSelectSelect, AISkurlMan::kButton_Fire, 1.0f},
        {kAICommand_Pad_PressSkurlSelectCycle, AISkurlMan::kButton_FuseNext, 1.0f},
        {kAICommand_Pad_PressFuseNext, AISkurlMan::kButton_FuseNext, 1.0f},
        {kAICommand_Pad_PressSkurlEnterExitVehicle, AISkurlMan::kButton_EnterExitVehicle, 1.0f},
        {kAICommand_Pad_ReleaseUpDown, AISkurlMan::kButton_Up, 0.0f},
        {kAICommand_Pad_ReleaseUpDown, AISkurlMan::kButton_Down, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(GetAICommandName(row.command));
        ShotRig rig;
        // Every button starts held, so a release shows as well as a press.
        for (uint32_t button = 0; button < AISkurlMan::kButtonCount; ++button)
            rig.processor().GetInput().SetButton(button, 1.0f - row.value);
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(row.command);
        rig.processor().FrameUpdate();
        EXPECT_EQ(rig.processor().GetInput().GetButton(row.button), row.value);
        EXPECT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"});
    }
}

TEST(AIShotCommandsTest, TheShotPlannerLaysTheListsOfASampleOfEquipmentRows)
{
    struct Row
    {
        const char* name;
        const char* equip;
        uint32_t command;
        // This is the order in which the planner pushes, so the last name runs first. It is the
        // reverse of the order in the earlier sequence test.
        std::vector<std::string> pushed;  // bottom first, as laid
        float threshold;                  // the time-left threshold afterwards (-1: untouched)
        uint32_t phase;
    };
    // Read from the end: wait a second, press, let one update pass, release. The update between
    // keeps the press and the release from being set one directly over the other.
    const std::string fire[] = {"kAICommand_Pad_ReleaseFireBtn", "kAICommand_Wait_OneUpdate", "kAICommand_Pad_PressFireBtn",
                                "kAICommand_Wait_OneSecond"};
    // Ends a list and so runs first: the walk to the firing spot, then the equipment. Lists that
    // need another start, such as the jet pack's or the homing missile's, spell it out themselves.
    const std::vector<std::string> tail = {"kAICommand_Shot_SelectEquip", "kAICommand_Move_ShotWalk"};
    // Puts the parts together in the order given, keeping each part's own order, so the first part
    // ends up at the bottom of the plan.
    auto join = [](std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const std::vector<std::string>& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> fireRun(std::begin(fire), std::end(fire));
    // The shotgun's second shot does not use the shared start: it looks for its next shot and
    // walks, without selecting the equipment again. Its first shot leaves the command for the
    // second at the bottom, after the waits that let the first one finish.
    const std::vector<Row> rows = {
        {"a machine gun re-aims while it fires", "Uzi", kAICommand_Shot_TakeShot,
         join({{"kAICommand_Think_RetreatFull", "kAICommand_Wait_EquipDeployed", "kAICommand_Wait_OneSecond",
                "kAICommand_Wait_OneUpdate", "kAICommand_Shot_AdjustAim", "kAICommand_Pad_ReleaseFireBtn",
                "kAICommand_Wait_GadgetResponded", "kAICommand_Pad_PressFireBtn", "kAICommand_Shot_Aim",
                "kAICommand_Shot_FaceShotDirection"},
               tail}),
         -1.0f, 0},
        {"a static gun settles after aiming", "StaticMachineGun", kAICommand_Shot_TakeShot,
         join({{"kAICommand_Think_RetreatFull", "kAICommand_Wait_EquipDeployed", "kAICommand_Wait_OneSecond",
                "kAICommand_Wait_OneUpdate", "kAICommand_Shot_AdjustAim", "kAICommand_Pad_ReleaseFireBtn",
                "kAICommand_Wait_GadgetResponded", "kAICommand_Pad_PressFireBtn", "kAICommand_Shot_Aim",
                "kAICommand_Wait_OneSecond", "kAICommand_Wait_OneUpdate", "kAICommand_Wait_OneSecond",
                "kAICommand_Shot_FaceShotDirection"},
               tail}),
         -1.0f, 0},
        {"a static mortar without a power range", "StaticMortarGun", kAICommand_Shot_TakeShot,
         join({{"kAICommand_Think_RetreatQuick", "kAICommand_Wait_OneUpdate", "kAICommand_Wait_EquipDeployed",
                "kAICommand_Pad_ReleaseFireBtn", "kAICommand_Wait_OneUpdate", "kAICommand_Pad_PressFireBtn",
                "kAICommand_Shot_Aim", "kAICommand_Wait_OneSecond", "kAICommand_Wait_OneUpdate",
                "kAICommand_Wait_OneSecond", "kAICommand_Shot_FaceShotDirection", "kAICommand_Shot_SetFuseTime"},
               tail}),
         -1.0f, 0},
        {"a shotgun's first shot lays its second", "Shotgun", kAICommand_Shot_TakeShot,
         join({{"kAICommand_Shot_TakeNextShot", "kAICommand_Wait_InTurn", "kAICommand_Wait_SkurlIdle",
                "kAICommand_Wait_OneSecond", "kAICommand_Wait_EquipDeployed"},
               fireRun,
               {"kAICommand_Shot_Aim", "kAICommand_Shot_FaceShotDirection"},
               tail}),
         0.0f, 0},
        {"a shotgun's second shot", "Shotgun", kAICommand_Shot_TakeNextShot,
         join({{"kAICommand_Think_RetreatFull", "kAICommand_Wait_EquipDeployed"},
               fireRun,
               {"kAICommand_Shot_Aim", "kAICommand_Shot_FaceShotDirection", "kAICommand_Move_ShotWalk",
                "kAICommand_Think_FindNextShot"}}),
         -1.0f, 2},
        {"a shotgun at the third take-shot code lays nothing", "Shotgun", 0x5004, {}, -1.0f, 0},
        {"a skip on foot presses fire", "SkipGo", kAICommand_Shot_TakeShot,
         join({{"kAICommand_Pad_ReleaseFireBtn", "kAICommand_Wait_OneUpdate", "kAICommand_Wait_OneUpdate",
                "kAICommand_Wait_OneUpdate", "kAICommand_Pad_PressFireBtn", "kAICommand_Wait_OneSecond"},
               tail}),
         -1.0f, 0},
        {"a jet pack flies, then thinks again", "Jetpack", kAICommand_Shot_TakeShot,
         {"kAICommand_Shot_TakeShot", "kAICommand_Think_ChooseShot", "kAICommand_Think_TestSkipGo",
          "kAICommand_Think_TestSkurlSelect", "kAICommand_Think_PickEquip", "kAICommand_Think_ForbidUtilities",
          "kAICommand_Think_NoSearch", "kAICommand_Think_Reset", "kAICommand_Think_Start", "kAICommand_Wait_SkurlIdle",
          "kAICommand_Pad_ReleaseFireBtn", "kAICommand_Pad_PressFireBtn", "kAICommand_Move_JetPack",
          "kAICommand_Pad_ReleaseFireBtn", "kAICommand_Pad_PressFireBtn", "kAICommand_Shot_SelectEquip"},
         10.0f, 0},
        {"a strike from the sky targets and waits for the gadget", "OMGStrike", kAICommand_Shot_TakeShot,
         join({{"kAICommand_Think_RetreatQuick", "kAICommand_Wait_EquipDeployed", "kAICommand_Pad_ReleaseTargetSelect",
                "kAICommand_Wait_OneUpdate", "kAICommand_Wait_OneUpdate", "kAICommand_Wait_OneUpdate",
                "kAICommand_Pad_PressTargetSelect", "kAICommand_Wait_OneSecond", "kAICommand_Wait_OneSecond",
                "kAICommand_Shot_Target", "kAICommand_Shot_SetAirRaidDirection", "kAICommand_Wait_GadgetResponded"},
               tail}),
         -1.0f, 0},
        // The target select's confirm takes the gadget into its aim, where a fire press would
        // launch the missile unaimed: no fire press comes between the confirm and the aim.
        {"a homing missile aims and charges right after its target's confirm", "HomingMissile",
         kAICommand_Shot_TakeShot,
         {"kAICommand_Think_RetreatQuick", "kAICommand_Wait_OneUpdate", "kAICommand_Wait_OneUpdate",
          "kAICommand_Wait_EquipDeployed", "kAICommand_Shot_PowerUp", "kAICommand_Shot_Aim",
          "kAICommand_Pad_ReleaseTargetSelect", "kAICommand_Wait_GadgetResponded", "kAICommand_Pad_PressTargetSelect",
          "kAICommand_Wait_OneSecond", "kAICommand_Wait_OneSecond", "kAICommand_Shot_Target",
          "kAICommand_Shot_SelectEquip", "kAICommand_Shot_FaceShotDirection", "kAICommand_Move_ShotWalk"},
         -1.0f, 0},
        {"dynamite is laid and walked away from", "Dynamite", kAICommand_Shot_TakeShot,
         join({{"kAICommand_Move_RetreatWalk", "kAICommand_Think_ScoreDynamiteWalk", "kAICommand_Wait_EquipDeployed",
                "kAICommand_Pad_ReleaseFireBtn", "kAICommand_Wait_OneUpdate", "kAICommand_Wait_OneUpdate",
                "kAICommand_Wait_OneUpdate", "kAICommand_Pad_PressFireBtn", "kAICommand_Think_Dynamite",
                "kAICommand_Shot_FaceShotDirection"},
               tail}),
         -1.0f, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShotRig rig;
        rig.processor().SetInTurn(true);
        // Set to a value that is not a threshold the lists write. The shotgun writes 0 and the jet
        // pack 10, so both can be told from a list that left it alone.
        rig.processor().GetState().timeLeftThreshold = -1.0f;
        // The shot keeps the kit's settings, so a row tests the planner's choice by equipment and
        // command only.
        AITurnCommandsKit::Choose(rig.Shots(), AITurnCommandsKit::Shot(row.equip));
        rig.Push(row.command);
        rig.processor().FrameUpdate();
        // The rows are written as pushed, and the plan is read from the top, so one of the two has
        // to be turned round. For the row that lays nothing both are empty.
        const std::vector<std::string> top(row.pushed.rbegin(), row.pushed.rend());
        EXPECT_EQ(PlanNames(rig.processor()), top);
        EXPECT_EQ(rig.processor().GetState().timeLeftThreshold, row.threshold);
        EXPECT_EQ(rig.Shots().GetShotPhase(), row.phase);
        // Expected in every row, even where nothing is laid: the shot counts as committed once the
        // command has run, whichever list it chose.
        EXPECT_TRUE(rig.processor().GetState().shotCommitted);
        // Laying nothing is not the same as having no sequence. The empty row must stay silent
        // too, unlike the Girder.
        EXPECT_EQ(rig.traces.Text().find("UNSUPPORTED"), std::string::npos) << rig.traces.Text();
    }
}

TEST(AIShotCommandsTest, AShotWithAnEquipmentTheTeamMayNotUseNowIsTraced)
{
    struct Row
    {
        const char* name;
        const char* equip;
        uint8_t ammo;
        uint32_t phase;
        bool line;
    };
    // Only a first shot, phase 0, with equipment that is subject to the check and has run out gets
    // the line. Each of the other rows changes one of these conditions.
    const std::vector<Row> rows = {
        {"none left", "Bazooka", 0, 0, true},
        {"some left", "Bazooka", 3, 0, false},
        {"a follow-up shot is not checked", "Bazooka", 0, 1, false},
        {"a skip is never checked", "SkipGo", 0, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShotRig rig;
        rig.processor().SetInTurn(true);
        const uint32_t equip = GetEquipIndex(row.equip);
        TeamLogic::Get()->SetAmmo(0, equip, row.ammo);
        AITurnCommandsKit::Choose(rig.Shots(), AITurnCommandsKit::Shot(row.equip));
        rig.Shots().SetShotPhase(row.phase);
        rig.Push(kAICommand_Shot_TakeShot);
        rig.processor().FrameUpdate();
        // The ammo is written as 0 because the only row that expects the line has none left. Index
        // and delay are looked up, so other tables do not upset the comparison.
        const std::string line = std::string("AI is using an equip ") + row.equip + "[" + std::to_string(equip) +
                                 "] that it's not allowed to use! (ammo:0, delay:" +
                                 std::to_string(int(TeamLogic::Get()->GetDelay(0, equip))) + ")";
        EXPECT_EQ(rig.traces.Text().find(line) != std::string::npos, row.line) << rig.traces.Text();
        // The full line cannot occur with ammo 3, so the check above proves little for that row.
        // Looking for a part of the text catches the message with any numbers in it.
        EXPECT_EQ(rig.traces.Text().find("not allowed") != std::string::npos, row.line) << rig.traces.Text();
        // The trace only reports. The planner lays the shot in spite of it, so a wrong ammo count
        // does not leave the AI without a plan.
        EXPECT_FALSE(rig.processor().GetPlan().IsEmpty()) << "the shot is still laid";
    }
}
