// The driveable vehicle's inputs on the game's tank: the "MobileVehicle" handler's event table
// (and the values it refuses to take in as they come), and the drive-input step from inputs,
// permissions and jump phase to the main part's drive input and the jump phase and kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <limits>
#include <vector>

#include "Skurls/Creature/InputSlots.h"
#include "Skurls/Input/InputActions.h"
#include "TankWorld.h"

using TankWorld::Round;
using MV = MobileVehicle;

namespace
{
// Looks the index up by name, so the tests follow the action table if its order changes.
int32_t Action(const char* name)
{
    return FindInputAction(name);
}

// One event sent to one input. The states are bit sets, and the rows show the layout: the low
// three bits hold the level (0x04 active, 0x02 released, 0x01 third state), and each level's edge
// is the same bit five places up (0x80, 0x40, 0x20). 0x10 and 0x08 are edges that leave the level
// alone.
struct EventRow
{
    const char* label;
    uint8_t stateBefore;
    int32_t kind;
    float value;
    uint8_t stateAfter;
    float valueAfter;
};

TEST(MobileVehicleInput, TheHandlerAppliesEachEventKindToTheMappedInput)
{
    Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Kinds 14, 15 and 16 replace the level and add its edge, while edges already set stay.
    // Released on 0x94 clears level 0x04, sets level 0x02 and edge 0x40, and keeps 0x80 and 0x10,
    // which gives 0xD2. Kind 13 changes the value alone.
    const std::vector<EventRow> rows = {
        {"value only", 0x02, 13, 0.5f, 0x02, 0.5f},
        {"active with its edge", 0x12, 14, 0.7f, 0x94, 0.7f},
        {"released with its edge, the press edge kept", 0x94, 15, 0.0f, 0xD2, 0.0f},
        {"released twice: no carry into a press edge", 0x42, 15, 0.0f, 0x42, 0.0f},
        {"third state twice: no carry into the released level", 0x21, 16, -0.5f, 0x21, -0.5f},
        {"third state with its edge", 0x02, 16, -0.4f, 0x21, -0.4f},
        {"edge 0x10", 0x04, 17, 0.2f, 0x14, 0.2f},
        {"edge 0x08", 0x04, 18, 0.3f, 0x0C, 0.3f},
        {"a value past 1 is held to 1", 0x02, 14, 1e30f, 0x84, 1.0f},
        {"below -1 is held to -1", 0x02, 16, -1e30f, 0x21, -1.0f},
        {"not a number reads 0", 0x02, 13, nan, 0x02, 0.0f},
    };
    // The handler ignores a negative index, so without this check a missing name would show up as
    // a failure in every row.
    const int32_t right = Action("SkurlRight");
    ASSERT_GE(right, 0);
    for (const EventRow& row : rows)
    {
        // State and value are both set again for each row, because edges pile up and one row's
        // result would otherwise leak into the next.
        MV::MobileBlock& m = tank->MutableMobileBlock();
        m.states[MV::kInput_Right] = row.stateBefore;
        m.values[MV::kInput_Right] = 0.0f;
        tank->HandleInputEvent(row.kind, right, row.value);
        EXPECT_EQ(m.states[MV::kInput_Right], row.stateAfter) << row.label;
        // An exact comparison also covers the not-a-number row: a stored NaN is unequal to
        // everything, so only a real 0 passes.
        EXPECT_EQ(m.values[MV::kInput_Right], row.valueAfter) << row.label;
    }
}

TEST(MobileVehicleInput, TheSixActionsMapInOrderAndEveryOtherIndexIsIgnored)
{
    Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    const char* names[MV::kInputCount] = {"SkurlUp", "SkurlDown", "SkurlLeft", "SkurlRight", "SkurlJumpPrimary",
                                          "SkurlJumpSecondary"};
    // The enum order is the contract here: the position in the names array must equal the input
    // index that the lookup returns.
    for (uint32_t i = 0; i < MV::kInputCount; ++i)
        EXPECT_EQ(MV::GetInputForAction(Action(names[i])), i) << names[i];
    // A copy by value, taken before any event, so that the byte comparison at the end covers every
    // field of the block and not only states and values.
    const MV::MobileBlock before = tank->GetMobileBlock();
    // Two real actions that this handler does not map, then indexes below and far above the mapped
    // ones. Each must give 255, the answer for no input, and the handler must drop the event
    // before it uses that 255 as an array index. Kind 14 with 1.0 is sent because it would change
    // both a state and a value if it were accepted.
    for (int32_t action : {Action("SkurlFireWeapon"), Action("SkurlFlipFace"), -1, 129, 130, 200, 1 << 30})
    {
        EXPECT_EQ(MV::GetInputForAction(action), 255u) << action;
        tank->HandleInputEvent(14, action, 1.0f);
    }
    EXPECT_EQ(std::memcmp(&before, &tank->GetMobileBlock(), sizeof before), 0) << "nothing changed";
}

// Kinds -1 and -2 are frame and reset commands, not input events, so their action and value
// arguments are plain zeros.
TEST(MobileVehicleInput, TheEndOfAFrameKeepsLevelsAndAResetGivesBackTheRestValues)
{
    Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    tank->HandleInputEvent(14, Action("SkurlLeft"), 0.8f);
    // Moved away from 0xFF so that the reset has something to restore.
    tank->MutableMobileBlock().enableMask = 0x01;
    tank->HandleInputEvent(-1, 0, 0.0f);
    // The press left 0x84; the end of the frame drops edge 0x80 and keeps level 0x04 together with
    // the held value.
    EXPECT_EQ(tank->GetMobileBlock().states[MV::kInput_Left], 0x04);
    EXPECT_EQ(tank->GetMobileBlock().values[MV::kInput_Left], 0.8f);
    tank->HandleInputEvent(-2, 0, 0.0f);
    EXPECT_EQ(tank->GetMobileBlock().states[MV::kInput_Left], 0);
    EXPECT_EQ(tank->GetMobileBlock().values[MV::kInput_Left], 0.0f);
    EXPECT_EQ(tank->GetMobileBlock().enableMask, 0xFF);
}

// SetInput takes no event kind: the sign of the value picks the level. Above 0 is active (0x84),
// below 0 is the third state (0x21) and 0 is released (0x42). Not a number is turned into 0 first,
// so it reads as released.
TEST(MobileVehicleInput, SetInputTakesTheSameClampedValuesAsTheHandler)
{
    Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    const struct
    {
        float in;
        uint8_t state;
        float value;
    } rows[] = {{0.5f, 0x84, 0.5f}, {-0.5f, 0x21, -0.5f}, {0.0f, 0x42, 0.0f},
                {std::numeric_limits<float>::infinity(), 0x84, 1.0f},
                {std::numeric_limits<float>::quiet_NaN(), 0x42, 0.0f}};
    for (const auto& row : rows)
    {
        // Started from no level and no edge, so the state read back is wholly what this call
        // wrote.
        tank->MutableMobileBlock().states[MV::kInput_Up] = 0;
        tank->SetInput(MV::kInput_Up, row.in);
        EXPECT_EQ(tank->GetMobileBlock().states[MV::kInput_Up], row.state) << row.in;
        EXPECT_EQ(tank->GetMobileBlock().values[MV::kInput_Up], row.value) << row.in;
    }
    // Valid indexes run from 0 to 5. One past the end and the largest unsigned value must both be
    // turned away without a write outside the arrays.
    tank->SetInput(6, 1.0f);
    tank->SetInput(uint32_t(-1), 1.0f);
    tank->ReleaseInput(MV::kInput_Up);
    // The mask 0x47 keeps the three level bits and the release edge, so the check does not depend
    // on which other edges are still set.
    EXPECT_EQ(tank->GetMobileBlock().states[MV::kInput_Up] & 0x47, 0x42);
}

// ---- the drive-input step ----

struct DriveRow
{
    const char* label;
    int32_t facing;
    bool bothDirections;
    float left;
    float right;
    float expectedX;
};

TEST(MobileVehicleDrive, DeadZonesAndDirectionPermissionDecideTheDriveInput)
{
    // The dead zone is a strict comparison: 0.3 is still at rest and 0.31 gives the full -1, so
    // the drive is not scaled by how far the stick is pushed.
    const std::vector<DriveRow> rows = {
        {"left at the dead zone requests nothing", 0, true, 0.3f, 0.0f, 0.0f},
        {"left past the dead zone drives left", 0, true, 0.31f, 0.0f, -1.0f},
        {"right past the dead zone drives right", 1, true, 0.0f, 0.9f, 1.0f},
        {"facing right without both directions ignores left", 1, false, 0.9f, 0.0f, 0.0f},
        {"facing right with both directions drives left", 1, true, 0.9f, 0.0f, -1.0f},
        {"both held cancel", 1, true, 0.9f, 0.9f, 0.0f},
    };
    for (const DriveRow& row : rows)
    {
        // A new round for each row, since the drive input and move direction left by one row would
        // be the starting point of the next.
        Round r;
        HuxPtr<TankVehicle> tank = r.Tank(TankWorld::OnFloor(), row.facing);
        ASSERT_TRUE(tank);
        Round::Activate(*tank);
        // The permission to drive against the facing comes from the control state, not from the
        // vehicle's own block.
        tank->GetControlState().SetMode(3, row.bothDirections);
        tank->MutableMobileBlock().moveDirection = MV::kMoveNone;
        // Written straight into the values, past SetInput, so the step is shown to judge direction
        // by the value and not by the state bits.
        tank->MutableMobileBlock().values[MV::kInput_Left] = row.left;
        tank->MutableMobileBlock().values[MV::kInput_Right] = row.right;
        tank->StepDriveInput();
        EXPECT_EQ(tank->GetMainPart()->GetDriveInput().x, row.expectedX) << row.label;
        // A request is counted per side before the two sides are summed. With both held at 0.9 the
        // x parts cancel to 0, but y is still 0.5; with left held while facing right and no
        // permission, nothing is requested and y stays 0.
        const bool requested = (row.left > 0.3f && (row.facing == 0 || row.bothDirections)) ||
                               (row.right > 0.3f && (row.facing == 1 || row.bothDirections));
        EXPECT_EQ(tank->GetMainPart()->GetDriveInput().y, requested ? 0.5f : 0.0f)
            << row.label << ": a sideways stick climbs at the horizontal thrust";
    }
}

// The input is held in every row, so only the gate can make the result 0. A turn time of exactly 0
// closes it, while a negative time means the turn has no clock and leaves it open.
TEST(MobileVehicleDrive, NoInputIsReadWhileTheVehicleIsNotActiveOrTheTurnHasRunOut)
{
    const struct
    {
        const char* label;
        bool active;
        float turnTime;
        float expectedX;
    } rows[] = {{"active with time left", true, 10.0f, 1.0f},
                {"not active", false, 10.0f, 0.0f},
                {"the turn clock at 0", true, 0.0f, 0.0f},
                {"an untimed turn", true, -1.0f, 1.0f}};
    for (const auto& row : rows)
    {
        Round r;
        HuxPtr<TankVehicle> tank = r.Tank();
        ASSERT_TRUE(tank);
        if (row.active)
            Round::Activate(*tank);
        r.world.round.turn->SetTurnTime(row.turnTime);
        tank->SetInput(MV::kInput_Right, 1.0f);
        tank->StepDriveInput();
        EXPECT_EQ(tank->GetMainPart()->GetDriveInput().x, row.expectedX) << row.label;
    }
}

// Walks one jump through its phases by calling the step by hand, with no frames in between, so the
// pre-jump timer moves only when the test sets it.
TEST(MobileVehicleDrive, AJumpEdgeStartsThePreJumpAndASecondOneMakesItStraightUp)
{
    Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    Round::Activate(*tank);
    // A jump starts from the ground, so the tank is first given time to come to rest on the floor.
    r.Frames(30);
    ASSERT_TRUE(tank->IsOnGround());
    tank->SetInput(MV::kInput_JumpPrimary, 1.0f);
    tank->StepDriveInput();
    EXPECT_EQ(tank->GetMobileBlock().jumpPhase, MV::kPhase_PreJump);
    EXPECT_EQ(tank->GetMobileBlock().jumpKind, MV::kJump_Forward);
    EXPECT_EQ(tank->GetMobileBlock().preJumpTimer, 0.05f);
    EXPECT_EQ(tank->GetMainPart()->GetDriveInput().x, 0.0f);
    // The first press still has its edge set. It is cleared so that the next step reacts to the
    // second press and not to the first one again.
    tank->ClearInputEdges();
    tank->SetInput(MV::kInput_JumpPrimary, 1.0f);
    tank->StepDriveInput();
    EXPECT_EQ(tank->GetMobileBlock().jumpKind, MV::kJump_StraightUp) << "pressed again in the pre-jump";
    // Ends the pre-jump at once instead of running frames for its 0.05 seconds. The edges are
    // cleared too, so this step sees an expired timer and no new press.
    tank->MutableMobileBlock().preJumpTimer = 0.0f;
    tank->ClearInputEdges();
    tank->StepDriveInput();
    EXPECT_EQ(tank->GetMobileBlock().jumpPhase, MV::kPhase_Started);
    // The kind is used up when the jump is handed to the walking part, which from here on carries
    // the jump in its own state and jump vector.
    EXPECT_EQ(tank->GetMobileBlock().jumpKind, MV::kJump_None);
    EXPECT_EQ(Round::Walker(*tank)->GetWalkState(), WalkingVehiclePart::kState_PreJump);
    EXPECT_EQ(Round::Walker(*tank)->GetWalkBlock().jumpVector[0], 0.0f) << "straight up";
    EXPECT_EQ(Round::Walker(*tank)->GetWalkBlock().jumpVector[1], 10.0f);
    EXPECT_TRUE(tank->HasWaterContact()) << "a straight-up jump rights the tank in the air";
}

// The secondary jump is straight up from its first press, unlike the primary one, which needs a
// second press. Both runs do the same things and differ only in the definition key.
TEST(MobileVehicleDrive, FiringInThePreJumpCancelsItUnlessTheVehicleMayJumpWhenFiring)
{
    for (const bool canJumpWhenFiring : {false, true})
    {
        Round r(TankWorld::TankText(canJumpWhenFiring ? "CanJumpWhenFiring = true;" : ""));
        HuxPtr<TankVehicle> tank = r.Tank();
        ASSERT_TRUE(tank);
        Round::Activate(*tank);
        r.Frames(30);
        tank->SetInput(MV::kInput_JumpSecondary, 1.0f);
        tank->StepDriveInput();
        ASSERT_EQ(tank->GetMobileBlock().jumpPhase, MV::kPhase_PreJump);
        EXPECT_EQ(tank->GetMobileBlock().jumpKind, MV::kJump_StraightUp);
        // The gadget flag and the weapon-ready bit are set together to put the tank in its firing
        // condition while the pre-jump is still running.
        tank->GetControlState().SetGadgetFlag(6, true);
        tank->SetStateBit(BaseVehicle::kBit_WeaponReady, true);
        // Without this the old press edge would still be there, and the step could take it for a
        // new jump press just as the cancel is being checked.
        tank->ClearInputEdges();
        tank->StepDriveInput();
        EXPECT_EQ(tank->GetMobileBlock().jumpPhase, canJumpWhenFiring ? MV::kPhase_PreJump : MV::kPhase_None)
            << canJumpWhenFiring;
        EXPECT_EQ(tank->GetMobileBlock().jumpKind, canJumpWhenFiring ? MV::kJump_StraightUp : MV::kJump_None);
    }
}

// Runs the same drive twice, by hand and by a move order, and compares the held state and the
// resulting drive input.
TEST(MobileVehicleDrive, DriveTowardsHoldsTheSameInputsAsSetInput)
{
    const struct
    {
        int32_t kind;
        float dx;
        uint32_t held;
        float x;
    } rows[] = {{13, 200.0f, MV::kInput_Right, 1.0f}, {12, -200.0f, MV::kInput_Left, -1.0f}};
    for (const auto& row : rows)
    {
        uint8_t heldByHand = 0;
        float xByHand = 0.0f;
        {
            // The inner scope ends the first round before the second one is built, so only plain
            // numbers are carried over for the comparison.
            Round a;
            HuxPtr<TankVehicle> byHand = a.Tank();
            ASSERT_TRUE(byHand);
            Round::Activate(*byHand);
            byHand->SetInput(row.held, 1.0f);
            byHand->StepDriveInput();
            heldByHand = byHand->GetMobileBlock().states[row.held];
            xByHand = byHand->GetMainPart()->GetDriveInput().x;
        }
        Round b;
        HuxPtr<TankVehicle> byMove = b.Tank();
        ASSERT_TRUE(byMove);
        Round::Activate(*byMove);
        const XVector2f at = byMove->GetWorldPosition();
        // The target lies 50 above the tank, yet the up input must stay released: these two kinds
        // steer by x alone. No StepDriveInput follows, so the call itself has to bring the drive
        // input to the main part.
        byMove->DriveTowards(row.kind, {at.x + row.dx, at.y + 50.0f});
        EXPECT_EQ(byMove->GetMobileBlock().states[row.held], heldByHand) << row.kind;
        EXPECT_EQ(byMove->GetMobileBlock().states[MV::kInput_Up] & 0x07, 0x02) << "drive kinds push no y";
        EXPECT_EQ(byMove->GetMainPart()->GetDriveInput().x, row.x) << row.kind;
        EXPECT_EQ(xByHand, row.x) << row.kind;
        EXPECT_TRUE(byMove->IsMainPartAtFullDrive() || Round::Walker(*byMove)->GetWalkBlock().walkSpeed == row.x)
            << "the main part starts at full drive";
    }
}

// Zero, negative and tiny keys are all raised to 0.01, while 0.02 and 2.0 pass through unchanged.
// The limit holds for acceleration and deceleration separately.
TEST(MobileVehicleDrive, TheDriveLimitsNeverReadBelowAHundredthOfASecond)
{
    const struct
    {
        const char* keys;
        float accel;
        float decel;
    } rows[] = {{"0.0 0.0", 0.01f, 0.01f}, {"-3.0 1e-12", 0.01f, 0.01f}, {"0.02 2.0", 0.02f, 2.0f}};
    for (const auto& row : rows)
    {
        const std::string keys = row.keys;
        // Each row packs two key values into one string: "0.02 2.0" splits at index 4 into "0.02"
        // and "2.0".
        const size_t space = keys.find(' ');
        Round r(TankWorld::TankText("", keys.substr(0, space), keys.substr(space + 1)));
        HuxPtr<TankVehicle> tank = r.Tank();
        ASSERT_TRUE(tank);
        EXPECT_EQ(tank->GetCurrentAccel(), row.accel) << row.keys;
        EXPECT_EQ(tank->GetCurrentDecel(), row.decel) << row.keys;
    }
}
} // namespace
