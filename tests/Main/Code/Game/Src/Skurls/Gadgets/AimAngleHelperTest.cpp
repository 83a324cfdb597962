// The aim angle helper: input to aim position through its styles, the wedge ends by loop
// style, the angle for each side, direct angles, the data limits, the reticle and the HUD
// memory, offsets and the animation blend.
#include <cmath>
#include <functional>

#include "HelperTestKit.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XMath/XFastMath.h"

using namespace HelperTestKit;
namespace Events = InputChannelBits;

namespace
{
constexpr float kRad = XMath::kPi / 180.0f;
// Stands for "position not checked". The aim positions expected here are zero or more, so it
// cannot be mistaken for one.
constexpr float kNoCheck = -1000.0f;

// A position carries the wedge's index in its whole part, and its fraction runs from 0 at the
// wedge's start to 0.5 at its end. On this wedge 0.25 is 90 degrees, 0.125 is 45 and 0.5 is 180.
constexpr const char* kHalfCircle = "Wedges = { W = { Dir = \"MinToMax\"; Min = 0; Max = 180; Anim = \"Aim\"; } } ";
// On the thirds, position 2.5 is the end of wedge 2, 180 degrees, and 0.0 is the start of wedge 0.
constexpr const char* kThirds = "Wedges = { A = { Dir = \"MinToMax\"; Min = 0; Max = 60; } "
                                "B = { Dir = \"MinToMax\"; Min = 60; Max = 120; } "
                                "C = { Dir = \"MinToMax\"; Min = 120; Max = 180; } } ";
// On the halves, 90 degrees is both the end of wedge 0, position 0.5, and the start of wedge 1,
// position 1.0.
constexpr const char* kHalves = "Wedges = { A = { Dir = \"MinToMax\"; Min = 0; Max = 90; } "
                                "B = { Dir = \"MinToMax\"; Min = 90; Max = 180; } } ";

// The members are public because the table's lambdas further down reach the helper and the control
// from outside the class.
class AimAngleHelperTest : public ::testing::Test
{
public:
    AimAngleHelperTest()
    {
        aim = round.harness.Attach<AimAngleHelper>(CLSID_AimAngleHelper);
        // Status 15 lets aim input through: with it off, held input moves nothing and the reticle
        // is hidden.
        control.SetStatus(15, true);
        control.facingRight = 1;
    }

    // Loads the "AimAngleHelper" section's body (and the gadget's other keys) and activates
    // the helper at x.
    void Use(const std::string& body, float x = 0.0f, const std::string& gadgetKeys = "")
    {
        // The gadget's other keys go beside the helper's section and not inside it, which is where
        // the drop offsets are read from.
        HuxPtr<HuxScript::Datum> gadget = Gadget("AimAngleHelper = { " + body + " } " + gadgetKeys);
        aim->Load(gadget.Get(), 1, 0.0f);
        // Activation comes after the load, since x is a position on the wedges just loaded: 0.25
        // starts the half circle at 90 degrees.
        aim->Activate(x);
    }
    // Frames with the channel's value held.
    void Hold(const char* action, float value, int frames = 1)
    {
        // The value is sent again before every frame, but nothing lets it go at the end. A test
        // that needs a release holds a value at or below the dead zone next, as the channel keeps
        // its last value.
        for (int i = 0; i < frames; ++i)
        {
            Send(Events::kEvent_Value, action, value);
            Frame();
        }
    }
    void Frame()
    {
        // Requests are cleared before the update, so TestRequest after a frame answers for that
        // frame and not for an earlier one.
        control.ResetCommands();
        aim->Update(&control);
    }
    // A direct angle: the angle channel's value, then the set channel's.
    void Direct(float a)
    {
        // The angle is in position units, not degrees: 0.125 on the half circle gives 45. It goes
        // out before the set channel's value, so that the frame finds both.
        Send(Events::kEvent_Value, "SkurlAimAngle", a);
        Send(Events::kEvent_Value, "SkurlAimAngleSet", 1.0f);
        Frame();
    }
    float Angle(int32_t facing = 1) { return aim->GetAimAngle(facing, nullptr); }

    // Declared first because the constructor attaches the helper through it, and because members
    // go in reverse order, so the helper's pointer is dropped while the round still stands.
    Round round;
    HuxPtr<AimAngleHelper> aim;
    ControlState control;
};

TEST_F(AimAngleHelperTest, ItIsMadeByClassIdAndItsHandlerTakesInputOnlyWhileActiveAndGoesWithIt)
{
    ASSERT_TRUE(aim);
    EXPECT_STREQ(aim->GetClass()->GetDescriptor()->name, "AimAngleHelper");
    // 2 is neither side, so the first frame after this counts as a change of side; the reticle
    // test relies on that.
    EXPECT_EQ(aim->GetBlock().lastFacing, 2);
    EXPECT_EQ(aim->GetBlock().channelMask, 0xFF) << "the input starts reset";
    const int32_t id = aim->GetHandlerId();
    EXPECT_NE(id, 0);
    Use(std::string("Style = \"Press\"; Speed = 2; ") + kHalfCircle, 0.25f);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "AimAngleHelper", id));
    Send(Events::kEvent_Value, "SkurlUp", 0.75f);
    Send(Events::kEvent_PressedPositive, "SkurlUp", 0.75f);
    Send(Events::kEvent_Value, "SkurlFireWeaponNotAnAimChannel", 9.0f);
    EXPECT_EQ(aim->GetBlock().inputValues[0], 0.75f);
    // 0x84 is bits 2 and 7, both from the positive press. Channel 0 is SkurlUp and channel 1 is
    // SkurlDown.
    EXPECT_EQ(aim->GetBlock().channelBits[0], 0x84);
    EXPECT_EQ(aim->GetBlock().inputValues[1], 0.0f) << "another action's event is not an aim channel's";

    aim->Deactivate();
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "AimAngleHelper", id));
    EXPECT_EQ(aim->GetBlock().inputValues[0], 0.0f) << "inputs reset";
    EXPECT_EQ(aim->GetBlock().channelBits[0], 0);
    EXPECT_EQ(aim->GetBlock().channelMask, 0xFF);

    // A helper that goes is no longer called, even from a node it was left on.
    aim->Activate(0.25f);
    // Taken out of the tree before the fixture's pointer is dropped, so that neither still holds
    // the helper when the next event is sent.
    TaskMan::DetachChild(round.harness.root.Get(), aim.Get());
    aim.Reset();
    Send(Events::kEvent_Value, "SkurlUp", 1.0f);
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "AimAngleHelper", id));
}

TEST_F(AimAngleHelperTest, EventsClearAndResetTheChannels)
{
    Use(std::string("Style = \"Click\"; Speed = 2; ") + kHalfCircle);
    Send(Events::kEvent_PressedPositive, "SkurlUp", 1.0f);
    Send(Events::kEvent_ReleasedPositive, "SkurlUp", 0.0f);
    Send(Events::kEvent_PressedNegative, "SkurlDown", -1.0f);
    // The press gives 0x84 and the release adds bit 4, which makes 0x94. The negative press on the
    // down channel sets bits 0 and 5, 0x21.
    EXPECT_EQ(aim->GetBlock().channelBits[0], 0x94);
    EXPECT_EQ(aim->GetBlock().channelBits[1], 0x21);
    // No action is named, and both channels are cleared. What is left are the low three bits: 0x94
    // becomes 0x04 and 0x21 becomes 0x01.
    Send(Events::kEvent_Clear, nullptr, 0.0f);
    EXPECT_EQ(aim->GetBlock().channelBits[0], 0x04) << "bits 3..7 go";
    EXPECT_EQ(aim->GetBlock().channelBits[1], 0x01);
    // No value event was sent for this channel, so the -1 was stored from the press event itself.
    EXPECT_EQ(aim->GetBlock().inputValues[1], -1.0f) << "values stay";
    Send(Events::kEvent_Reset, nullptr, 0.0f);
    EXPECT_EQ(aim->GetBlock().channelBits[0], 0);
    EXPECT_EQ(aim->GetBlock().inputValues[1], 0.0f);
    EXPECT_EQ(aim->GetBlock().channelMask, 0xFF);
}

// One row of the table: the helper is loaded with the body and activated at x, act drives it, and
// then the angle for facing 1 is compared. The position is compared too when the row gives one.
struct AimCase
{
    const char* name;
    std::string body;
    float x;
    std::function<void(AimAngleHelperTest&)> act;
    float angle;
    float position = kNoCheck;
};

class AimCases : public AimAngleHelperTest
{
public:
    void Run(const AimCase& c)
    {
        // The rows share one helper and one control, so whatever the last row left behind goes
        // first: a row may have switched status 15 off, and held values stay in the channels until
        // a reset.
        control = ControlState();
        control.SetStatus(15, true);
        control.facingRight = 1;
        Send(Events::kEvent_Reset, nullptr, 0.0f);
        // The reset above is sent before this load, so the row starts from its own wedges and its
        // own x with empty channels.
        Use(c.body, c.x);
        c.act(*this);
        EXPECT_FLOAT_EQ(Angle(1), c.angle) << c.name;
        if (c.position != kNoCheck)
        {
            EXPECT_FLOAT_EQ(aim->GetAimPosition(), c.position) << c.name;
        }
    }
};

TEST_F(AimCases, EachStyleLoopStyleAndDirectAngleMovesTheAimAsItShould)
{
    // Without an acceleration time the speed is in degrees a frame at full input: 2 takes 90 to
    // 92, and an input of 0.5 moves 1 degree.
    const std::string press = std::string("Style = \"Press\"; Speed = 2; ") + kHalfCircle;
    const std::string onPress = std::string("Style = \"OnPress\"; Speed = 10; ") + kHalfCircle;
    const std::string click = std::string("Style = \"Click\"; Speed = 10; ") + kHalfCircle;
    const std::string autoStyle = std::string("Style = \"Auto\"; Speed = 2; ") + kHalfCircle;
    const std::string loop = std::string("Style = \"Press\"; LoopStyle = \"Loop\"; Speed = 10; ") + kHalfCircle;
    const std::string none = std::string("Style = \"Press\"; LoopStyle = \"None\"; Speed = 10; ") + kHalfCircle;
    const std::string cycle = std::string("Style = \"Press\"; LoopStyle = \"Cycle\"; Speed = 10; ") + kThirds;
    using T = AimAngleHelperTest;
    const AimCase cases[] = {
        {"Press: up held one frame from 90 gives 92", press, 0.25f, [](T& t) { t.Hold("SkurlUp", 1.0f); }, 92.0f},
        {"Press: down at its dead zone does nothing", press, 0.25f, [](T& t) { t.Hold("SkurlDown", 0.25f); }, 90.0f},
        {"Press: down held at 0.5 moves half a step", press, 0.25f, [](T& t) { t.Hold("SkurlDown", 0.5f); }, 89.0f},
        {"Press: no aim input allowed, nothing moves", press, 0.25f,
         [](T& t)
         {
             // Switched off after the load, so the helper is active and the status alone stops the
             // input.
             t.control.SetStatus(15, false);
             t.Hold("SkurlUp", 1.0f);
         },
         90.0f},
        {"OnPress: a held press moves once", onPress, 0.25f, [](T& t) { t.Hold("SkurlUp", 1.0f, 3); }, 100.0f},
        {"OnPress: back to the dead zone, a new press moves again", onPress, 0.25f,
         [](T& t)
         {
             // Two held frames move once, 90 to 100. The 0.25 is the dead zone itself and counts
             // as let go, so the next press moves on to 110.
             t.Hold("SkurlUp", 1.0f, 2);
             t.Hold("SkurlUp", 0.25f);
             t.Hold("SkurlUp", 1.0f);
         },
         110.0f},
        {"Click: both clicks in one frame move down", click, 0.25f,
         [](T& t)
         {
             // The Click style acts on releases. The two do not cancel out to 90: the down click
             // wins, and 90 less 10 is 80.
             Send(Events::kEvent_ReleasedPositive, "SkurlUp", 0.0f);
             Send(Events::kEvent_ReleasedNegative, "SkurlDown", 0.0f);
             t.Frame();
         },
         80.0f},
        {"Click: a click moves once, its bits go with the frame", click, 0.25f,
         [](T& t)
         {
             // The second frame brings no new event. Had the bits outlived the first, the aim
             // would reach 110.
             Send(Events::kEvent_ReleasedPositive, "SkurlUp", 0.0f);
             t.Frame();
             t.Frame();
         },
         100.0f},
        {"Auto: held input does nothing", autoStyle, 0.25f, [](T& t) { t.Hold("SkurlUp", 1.0f, 3); }, 90.0f},
        {"Auto: a direct angle overrides the position", autoStyle, 0.25f, [](T& t) { t.Direct(0.125f); }, 45.0f,
         0.125f},
        {"Loop: past the max back to the min", loop, 0.0f,
         [](T& t)
         {
             // 175 plus 10 is past 180, and the aim lands on the minimum exactly; the 5 degrees
             // left over are not carried on.
             t.aim->SetAimAngle(1, 175.0f);
             t.Hold("SkurlUp", 1.0f);
         },
         0.0f},
        {"Loop: below the min on to the max", loop, 0.0f,
         [](T& t)
         {
             // 5 less 10 is below 0, and here too the aim lands on the far end itself, not on 175.
             t.aim->SetAimAngle(1, 5.0f);
             t.Hold("SkurlDown", 1.0f);
         },
         180.0f},
        {"None: held at the max", none, 0.0f,
         [](T& t)
         {
             // The first step is cut from 185 to 180, and two more frames must not push the
             // position past 0.5, the wedge's end.
             t.aim->SetAimAngle(1, 175.0f);
             t.Hold("SkurlUp", 1.0f, 3);
         },
         180.0f, 0.5f},
        {"Cycle: from wedge 2 on to wedge 0", cycle, 0.0f,
         [](T& t)
         {
             // 175 lies in the last third. Cycling up from it enters the first wedge at its start,
             // position 0.0.
             t.aim->SetAimAngle(1, 175.0f);
             t.Hold("SkurlUp", 1.0f);
         },
         0.0f, 0.0f},
        {"Cycle: from wedge 0 back to wedge 2", cycle, 0.0f,
         [](T& t)
         {
             // 5 lies in the first third. Cycling down enters the last wedge at its end, so the
             // position is 2 plus 0.5.
             t.aim->SetAimAngle(1, 5.0f);
             t.Hold("SkurlDown", 1.0f);
         },
         180.0f, 2.5f},
        {"MaxToMin: up moves toward the min",
         "Style = \"Press\"; Speed = 2; Wedges = { W = { Dir = \"MaxToMin\"; Min = 0; Max = 180; } }", 0.25f,
         [](T& t) { t.Hold("SkurlUp", 1.0f); }, 88.0f},
        {"SetAimAngle(1, 450) lands at 90", press, 0.0f, [](T& t) { t.aim->SetAimAngle(1, 450.0f); }, 90.0f, 0.25f},
        {"AddAimAngle for facing 1 stops at 180", press, 0.25f, [](T& t) { t.aim->AddAimAngle(1, 500.0f); },
         180.0f},
        {"AddAimAngle for facing 1 stops at 0", press, 0.25f, [](T& t) { t.aim->AddAimAngle(1, -500.0f); }, 0.0f},
        {"A degenerate wedge gives k + 0.25",
         "Style = \"Press\"; Speed = 0; Wedges = { A = { Min = 0; Max = 90; } B = { Min = 100; Max = 100; } }", 0.0f,
         [](T& t) { t.aim->SetAimAngle(1, 100.0f); }, 100.0f, 1.25f},
        {"Direct a = 5 on two wedges stays on the last", std::string("Style = \"Press\"; Speed = 2; ") + kHalves, 0.0f,
         [](T& t) { t.Direct(5.0f); }, 90.0f, 1.0f},
        {"Direct a = -0.5 stays at 0", std::string("Style = \"Press\"; Speed = 2; ") + kHalves, 0.25f,
         [](T& t) { t.Direct(-0.5f); }, 0.0f, 0.0f},
        {"Direct on a zero-span wedge gives k + 0.25",
         "Style = \"Press\"; Speed = 2; Wedges = { W = { Min = 30; Max = 30; } }", 0.0f,
         [](T& t) { t.Direct(0.5f); }, 30.0f, 0.25f},
        {"OnPress snaps a direct angle to its speed", onPress, 0.0f, [](T& t) { t.Direct(0.13f); }, 50.0f},
        {"No wedges: angle 0", "Style = \"Press\"; Speed = 2;", 0.0f,
         [](T& t)
         {
             // With nothing to map onto, setting an angle and holding an input both leave the
             // angle at 0.
             t.aim->SetAimAngle(1, 50.0f);
             t.Hold("SkurlUp", 1.0f);
         },
         0.0f, 0.25f},
    };
    for (const AimCase& c : cases)
        Run(c);
}

TEST_F(AimAngleHelperTest, AccelerationRampsTheStepUpToSpeedTimesTheLogicStep)
{
    Use(std::string("Style = \"Press\"; Speed = 2; AccelerationTime = 0.5; ") + kHalfCircle, 0.0f);
    // The first step is the speed over the wedge's 180 degree span, scaled by the share of the
    // acceleration time that one logic step takes.
    const float rate = 2.0f / 180.0f;
    Hold("SkurlUp", 1.0f);
    EXPECT_EQ(Bits(aim->GetBlock().currentStep), Bits(0.0f + rate * (kLogicStep / 0.5f)));
    float most = 0.0f;
    // The limit is 90 times the first step, so 200 frames leave room to reach it. The largest step
    // is kept as well as the last, to catch a step that overshoots and comes back.
    for (int i = 0; i < 200; ++i)
    {
        Hold("SkurlUp", 1.0f);
        most = std::fmax(most, aim->GetBlock().currentStep);
    }
    EXPECT_EQ(Bits(most), Bits(kLogicStep * 2.0f));
    EXPECT_EQ(Bits(aim->GetBlock().currentStep), Bits(kLogicStep * 2.0f));
    // Letting go drops the step to 0 in one frame; there is no ramp down.
    Hold("SkurlUp", 0.0f);
    EXPECT_EQ(aim->GetBlock().currentStep, 0.0f) << "no input, no step";
}

TEST_F(AimAngleHelperTest, UseFacingMirrorsTheAngleAndTheDirectionIsItsSineAndCosine)
{
    Use(std::string("Style = \"Press\"; Speed = 0; UseFacing = true; ") + kHalfCircle, 0.0f);
    aim->SetAimAngle(1, 60.0f);
    aim->SetAngleOffset(5.0f);
    EXPECT_FLOAT_EQ(Angle(1), 65.0f);
    // The angle is mirrored first and the offset added afterwards: -60 plus 5 is -55, not -65.
    EXPECT_FLOAT_EQ(Angle(0), -55.0f);
    EXPECT_FLOAT_EQ(Angle(2), 5.0f) << "any other side answers 0 plus the offset";
    aim->SetAimAngle(0, -30.0f);
    // Setting -30 for facing 0 stores 30, and facing 1 then reads 30 plus 5.
    EXPECT_FLOAT_EQ(Angle(1), 35.0f) << "a left angle is stored mirrored";
    // The sum is stopped at -180 before the offset is added, so the answer is -175.
    aim->AddAimAngle(0, -500.0f);
    EXPECT_FLOAT_EQ(Angle(0), -175.0f) << "facing 0 stays in -180..0";

    aim->SetAngleOffset(0.0f);
    aim->SetAimAngle(1, 90.0f);
    // Starts far from any sine or cosine, so a direction left unwritten would show.
    XVector2f direction(9.0f, 9.0f);
    const float angle = aim->GetAimAngle(1, &direction);
    float sine = 0.0f;
    float cosine = 0.0f;
    // The same fast routine gives the exact expected values; the looser checks below tie them to
    // the true sine and cosine of 90 degrees.
    XMath::FastSinCos(&sine, &cosine, angle * kRad);
    EXPECT_EQ(Bits(direction.x), Bits(sine)) << "x is the sine: 0 is straight up";
    EXPECT_EQ(Bits(direction.y), Bits(cosine));
    EXPECT_NEAR(direction.x, 1.0f, 1e-3f) << "90 is level to the right";
    EXPECT_NEAR(direction.y, 0.0f, 1e-3f);
}

TEST_F(AimAngleHelperTest, TheDataIsKeptToEightWedgesAndNineteenCharacterNames)
{
    std::string wedges = "Wedges = { ";
    // Nine wedges, one more than is kept. The wedge at index 7 runs from 70 to 75, and the index 8
    // must answer 0 like an index far outside.
    for (int i = 0; i < 9; ++i)
        wedges += "W" + std::to_string(i) + " = { Min = " + std::to_string(i * 10) + "; Max = " +
                  std::to_string(i * 10 + 5) + "; Anim = \"AnAnimationNameOfTwentySix\"; } ";
    wedges += "} ";
    Use("Style = \"Press\"; Speed = 0; " + wedges, 0.0f);
    EXPECT_EQ(aim->GetWedgeCount(), 8u);
    EXPECT_EQ(aim->GetWedgeMax(7), 75.0f);
    // The first 19 of the name's 26 characters.
    EXPECT_STREQ(aim->GetBlock().wedges[7].name, "AnAnimationNameOfTw");
    for (uint32_t index : {8u, 9u, 200u})
    {
        EXPECT_EQ(aim->GetWedgeMin(index), 0.0f) << index;
        EXPECT_EQ(aim->GetWedgeMax(index), 0.0f) << index;
    }

    // 400 becomes 40 and -370 becomes -10. The second wedge is empty, to show what missing keys
    // load as.
    Use("Style = \"Press\"; Speed = 0; Wedges = { W = { Dir = \"MaxToMin\"; Min = 400; Max = -370; } V = { } }", 0.0f);
    EXPECT_EQ(aim->GetWedgeMin(0), 40.0f) << "reduced modulo 360";
    EXPECT_EQ(aim->GetWedgeMax(0), -10.0f) << "its sign kept";
    EXPECT_EQ(aim->GetBlock().wedges[0].direction, -1.0f);
    EXPECT_EQ(aim->GetWedgeMin(1), 0.0f) << "a missing Min";
    EXPECT_EQ(aim->GetBlock().wedges[1].direction, 1.0f) << "a missing Dir runs min to max";
    EXPECT_STREQ(aim->GetBlock().wedges[1].name, "");
}

TEST_F(AimAngleHelperTest, LoadReadsTheStylesTheOffsetsAndAComputerTeamPresses)
{
    Use(std::string("Style = \"OnPress\"; LoopStyle = \"Cycle\"; Speed = 3; AccelerationTime = 0.25; "
                    "ShowReticle = true; ShellOffset = { x = 1; y = 2; } ") +
            kHalfCircle,
        0.0f, "DropOriginOffset = { x = 7; y = 8; } MinShotPower = 0.5;");
    const AimAngleHelper::Block& block = aim->GetBlock();
    EXPECT_EQ(block.style, AimAngleHelper::kStyle_OnPress);
    EXPECT_EQ(block.loopStyle, AimAngleHelper::kLoop_Cycle);
    EXPECT_EQ(block.speed, 3.0f);
    EXPECT_EQ(block.accelerationTime, 0.25f);
    EXPECT_EQ(block.showReticle, 1);
    EXPECT_EQ(block.shellOffset[1], 2.0f);
    EXPECT_EQ(block.shellPositionOffset[0], 0.0f) << "missing: (0, 0)";
    EXPECT_EQ(block.dropOriginOffset[0], 7.0f) << "copied into the working offsets";
    // Neither this nor the dead zone is in the script above; they are there without the gadget
    // naming them.
    EXPECT_EQ(aim->GetConfig().worldGravity, 0.15f);
    EXPECT_EQ(aim->GetConfig().deadZoneUp, 0.25f);

    // Set before the load, because the team decides the style that the load leaves in the block:
    // Click is written in the script and Press comes out.
    Teams({0, 1}, false, 0);
    Use(std::string("Style = \"Click\"; Speed = 3; ") + kHalfCircle);
    EXPECT_EQ(aim->GetBlock().style, AimAngleHelper::kStyle_Press);
}

TEST_F(AimAngleHelperTest, TheReticleFollowsTheAimOnItsSideAndTheTeamRemembersThePosition)
{
    Use(std::string("Style = \"Press\"; Speed = 0; ShowReticle = true; ") + kHalfCircle, 0.0f,
        "DropOriginOffset = { x = 10; y = 5; }");
    SkurlHUDAimReticle* reticle = round.harness.hud->GetAimReticle();
    aim->SetAimAngle(1, 60.0f);
    control.position[0] = 100.0f;
    control.position[1] = 50.0f;
    // Nothing is shown or requested on this frame, since the last side is still 2. The same
    // happens on each change of side, so a test of the reticle needs two frames.
    Frame();
    EXPECT_FALSE(reticle->IsShown()) << "the first frame only learns the side";
    EXPECT_FALSE(control.TestRequest(15));

    Frame();
    EXPECT_TRUE(reticle->IsShown());
    EXPECT_EQ(reticle->GetPosition().x, 90.0f) << "owner in world (100, -50) + offset mirrored (-10, 5)";
    EXPECT_EQ(reticle->GetPosition().y, -45.0f);
    EXPECT_EQ(reticle->GetPosition().z, 3.5f);
    // The reticle is turned by 90 less the aim angle, here 30 degrees, because an aim of 90 is
    // level and 0 is straight up.
    EXPECT_EQ(Bits(reticle->GetRotation().z), Bits((90.0f - 60.0f) * kRad));
    EXPECT_TRUE(control.TestRequest(15));
    EXPECT_FLOAT_EQ(control.angleDegrees, 60.0f);
    EXPECT_EQ(round.settings->GetAimValue(), aim->GetAimPosition());

    control.facingRight = 0;
    // Moved together with the turn, so a reticle that still followed the owner on this frame would
    // leave x at 90.
    control.position[0] = 300.0f;
    Frame();
    EXPECT_EQ(reticle->GetPosition().x, 90.0f) << "the side changed: nothing this frame";
    EXPECT_FALSE(control.TestRequest(15));

    control.SetStatus(15, false);
    // The side was learned on the frame before, so it is the status that hides the reticle here.
    Frame();
    EXPECT_FALSE(reticle->IsShown()) << "no aim input: hidden";

    aim->SetShowReticle(false);
    // Index 0 already counts as a simulation; -1 stands for none.
    aim->SetSimulationIndex(0);
    aim->SetShowReticle(true);
    EXPECT_FALSE(aim->IsReticleShown()) << "a simulation leaves the reticle alone";
}

TEST_F(AimAngleHelperTest, ASimulatedHelperAimsWithoutTouchingTheHudOrTheTurn)
{
    Use(std::string("Style = \"Press\"; Speed = 0; ShowReticle = true; ") + kHalfCircle, 0.0f);
    aim->SetAimAngle(1, 60.0f);
    // The aim at 60 degrees is position 1/6, so a write to the team's memory would replace the
    // 0.75.
    round.settings->SetAimValue(0.75f);
    aim->SetSimulationIndex(2);
    EXPECT_EQ(aim->GetSimulationIndex(), 2);
    // Two frames, as the first one only learns the side and would prove nothing about the HUD.
    Frame();
    Frame();
    EXPECT_TRUE(control.TestRequest(15)) << "the simulated owner still learns the angle";
    EXPECT_FALSE(round.harness.hud->GetAimReticle()->IsShown());
    EXPECT_EQ(round.settings->GetAimValue(), 0.75f);
    // The speed is 0 and the aim does not move, so it is the input alone that marks the gadget
    // busy once the simulation is off.
    Hold("SkurlUp", 1.0f);
    EXPECT_FALSE(round.turn->IsGadgetBusy());

    aim->SetSimulationIndex(-1);
    Hold("SkurlUp", 1.0f);
    EXPECT_TRUE(round.turn->IsGadgetBusy());
}

TEST_F(AimAngleHelperTest, TheOffsetsTurnAndMirrorForTheSide)
{
    HuxPtr<HuxScript::Datum> gadget = Gadget(
        "AimAngleHelper = { ShellOffset = { x = 3; y = 4; } ShellPositionOffset = { x = 1; y = 2; } } "
        "DropOriginOffset = { x = 10; y = 5; } DropRadialOffset = { x = 6; y = 7; }");
    aim->Load(gadget.Get(), 1, 0.0f);
    aim->Activate(0.0f);
    aim->SetDropRadialOffset(XVector2f(6.0f, 7.0f));
    const float quarter = 90.0f * kRad;
    struct Row
    {
        const char* name;
        XVector2f turned;
        float x, y;
    };
    // Mirroring comes before the turn, which is counterclockwise: (1, 2) becomes (-1, 2) and then
    // (-2, -1). The shell offset is the other way round: (3, 4) turns to (-4, 3), and then y is
    // negated to -3.
    const Row rows[] = {
        {"origin, facing 1, unturned: x mirrored", aim->RotateDropOriginOffset(1, 0.0f), -10.0f, 5.0f},
        {"origin, facing 0, a quarter turn", aim->RotateDropOriginOffset(0, quarter), -5.0f, 10.0f},
        {"shell position, facing 1, a quarter turn", aim->RotateShellPositionOffset(1, quarter), -2.0f, -1.0f},
        {"radial, flag 0: y mirrored", aim->RotateDropRadialOffset(0, 0.0f), 6.0f, -7.0f},
        {"radial, flag 1, a quarter turn", aim->RotateDropRadialOffset(1, quarter), -7.0f, 6.0f},
        {"shell, a quarter turn: y negated", aim->RotateShellOffset(quarter), -4.0f, -3.0f},
    };
    for (const Row& row : rows)
    {
        EXPECT_NEAR(row.turned.x, row.x, 2e-3f) << row.name;
        EXPECT_NEAR(row.turned.y, row.y, 2e-3f) << row.name;
    }
}

TEST_F(AimAngleHelperTest, TheBlendFollowsTheAngleAndComesBackOverTheTransition)
{
    Use(std::string("Style = \"Press\"; Speed = 0; AnimAngles = { Min = 0; Max = 180; } ") + kHalfCircle, 0.0f);
    aim->SetAimAngle(1, 45.0f);
    const char* name = nullptr;
    float blend = 0.0f;
    aim->GetAnimationBlend(&name, &blend);
    EXPECT_STREQ(name, "Aim");
    // The blend falls as the angle rises through the animation range: 1 less 45/180 is 0.75, and
    // the wedge's middle at 90 gives 0.5.
    EXPECT_FLOAT_EQ(blend, 0.75f);

    aim->StartAnimationTransition();
    EXPECT_FLOAT_EQ(aim->GetBlock().transitionStart, 0.5f) << "wedge 0's middle over the animation range";
    aim->GetAnimationBlend(&name, &blend);
    EXPECT_FLOAT_EQ(blend, 0.5f) << "starts from the transition's start";
    // 18 frames are 0.3 s, half of the 0.6 s transition, and 0.5 to 0.75 is half done at 0.625.
    // The 20 frames after that carry it past its end.
    round.harness.Frames(18);
    aim->GetAnimationBlend(&name, &blend);
    EXPECT_NEAR(blend, 0.625f, 1e-3f) << "half way after 0.3 s";
    round.harness.Frames(20);
    aim->GetAnimationBlend(&name, &blend);
    EXPECT_FLOAT_EQ(blend, 0.75f);
    EXPECT_EQ(aim->GetBlock().transitionEnd, 0.0f) << "ended";

    // Loaded again without AnimAngles: the range of the first load must not linger. The answer is
    // NaN, which equals nothing, so callers have to test for it as done here.
    Use(std::string("Style = \"Press\"; Speed = 0; ") + kHalfCircle, 0.0f);
    aim->GetAnimationBlend(&name, &blend);
    EXPECT_TRUE(std::isnan(blend)) << "no animation range, no blend";
}

// The wedge count comes back from the loaded bytes: one from a peer or a damaged snapshot far past
// the eight wedges must not carry the wedge arithmetic out of range.
TEST_F(AimAngleHelperTest, ALoadedWedgeCountPastTheEightWedgesIsCutToThem)
{
    Use(std::string("Style = \"Press\"; LoopStyle = \"Cycle\"; Speed = 2; ") + kHalves, 0.0f);
    std::vector<uint8_t> bytes = Saved(aim.Get());
    const uint32_t count = 0x80000000u;
    // The wedge count sits at byte 120 of the snapshot, so a change to the fields saved before it
    // moves this offset. The wedges loaded are two, so a write that missed the count would fail
    // the check for eight below.
    std::memcpy(bytes.data() + 120, &count, sizeof(count));
    ASSERT_EQ(aim->LoadSnapshot(bytes.data()), bytes.size());
    // The count is checked after both calls, the load and this step that follows it.
    aim->PostSnapshotLoad();
    EXPECT_EQ(aim->GetBlock().wedgeCount, AimAngleHelper::kMaxWedges);
    // Stepping down from position 0 in the Cycle style goes to the last wedge, which is found from
    // the count.
    Hold("SkurlDown", 1.0f);
    EXPECT_GE(aim->GetAimPosition(), 0.0f);
    EXPECT_LT(aim->GetAimPosition(), float(AimAngleHelper::kMaxWedges));
    // A direct angle far past the wedges is held to the last one, so it leans on the count as
    // well.
    Direct(50.0f);
    EXPECT_LT(aim->GetAimPosition(), float(AimAngleHelper::kMaxWedges));
}
} // namespace
