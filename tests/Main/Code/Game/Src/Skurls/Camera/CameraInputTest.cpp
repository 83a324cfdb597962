// The camera's input handler on the router's camera node and its manual-control step: the
// flag bytes, the stick ramp, the zoom keys and toggle, the drag and blocked input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Main/Code/Game/Src/Skurls/Camera/CameraRig.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Online/NetGame.h"

namespace
{
using CameraTestKit::CameraRig;

// Each device has a different move speed, so the distance of a pan tells which one's tuning was
// used. AnimTime is 15 frames.
constexpr const char* kTuning =
    "GameVars = { Camera = { Zoom = { CloseDistance = 100; FarDistance = 5000; InputFactorConsole = 2;"
    " ToggleThresholdDistance = 1000; AnimTime = 0.25; } IntroCameraEndZoomMod = 1;"
    " Input = { Keyboard = { MoveSpeed = 4; AccelerationFactor = 1; DecelerationFactor = 1; }"
    " StickPC = { MoveSpeed = 8; AccelerationFactor = 1; DecelerationFactor = 1; }"
    " Mouse = { MoveSpeed = 2; AccelerationFactor = 1; DecelerationFactor = 1; } } } }";

// The camera's actions registered as the program registers them at start-up.
struct Actions
{
    Actions()
    {
        ClearInputActions();
        for (const char* name : {"SkurlFireWeapon", "CameraRight", "CameraAxisX", "PointerDeltaX", "CameraZoomToggle",
                                 "CameraZoomIn", "CameraZoomOut", "AnyInput"})
            RegisterInputAction(name);
    }
    ~Actions() { ClearInputActions(); }
    // Ids are looked up by name, so the tests do not depend on the order of registration.
    static int32_t Of(const char* name) { return FindInputAction(name); }
};

// The order of the bases matters: Actions is built first, so the names exist before the camera
// does, and it is destroyed last.
struct InputRig : Actions, CameraRig
{
    InputRig() : CameraRig(kTuning)
    {
        camera->JumpTo({0.0f, 0.0f, 1000.0f});
        Frames(1);
    }
};

TEST(CameraInputTest, EventsSetTheFlagBytesAsTheTableSays)
{
    InputRig rig;
    const int32_t zoomIn = Actions::Of("CameraZoomIn");
    struct Step
    {
        int32_t kind;
        float value;
        uint8_t flags;
    };
    // The steps share one slot, so each row builds on the one before. Kinds 16, 15 and 14 put
    // 0x01, 0x02 or 0x04 in the low bits in place of each other, and add 0x20, 0x40 or 0x80, which
    // stay. Kind 17 adds 0x10, 18 adds 0x08, and 13 changes the value alone. Kind -1 leaves just
    // 0x04, and the next press gives 0x21 again.
    const Step steps[] = {
        {16, 0.5f, 0x21}, {15, 0.25f, 0x62}, {14, 0.75f, 0xE4}, {17, 1.0f, 0xF4},
        {18, 2.0f, 0xFC}, {13, 3.0f, 0xFC}, {-1, 3.0f, 0x04}, {16, 4.0f, 0x21},
    };
    for (const Step& s : steps)
    {
        // Kind -1 is sent without an action, yet slot 15 must still answer to it.
        rig.camera->OnInputEvent(s.kind, s.kind < 0 ? -1 : zoomIn, s.value);
        EXPECT_EQ(rig.camera->GetInputBlock().flags[15], s.flags) << "kind " << s.kind;
        EXPECT_EQ(rig.camera->GetInputBlock().values[15], s.value) << "kind " << s.kind;
    }
    // Through the router's camera node, as the program delivers them.
    LogicalGuiInput::DeliverToNode(kNode_CameraMan, 15, zoomIn, 0.125f);
    EXPECT_EQ(rig.camera->GetInputBlock().values[15], 0.125f);
    rig.camera->OnInputEvent(-2, -1, 0.0f);
    EXPECT_EQ(rig.camera->GetInputBlock().values[15], 0.0f) << "the saved value back";
    EXPECT_EQ(rig.camera->GetInputBlock().flags[15], 0);
    EXPECT_EQ(rig.camera->GetInputBlock().values[10], 0.5f);
    // Outside the map, or no camera action: nothing.
    const CameraMan::InputBlock before = rig.camera->GetInputBlock();
    // Three ids that belong to no slot, and one registered action that the camera does not use.
    for (const int32_t action : {200, 129, -5, Actions::Of("SkurlFireWeapon")})
        rig.camera->OnInputEvent(16, action, 9.0f);
    // The whole block is compared, so a write into a neighbouring slot would show as well.
    EXPECT_EQ(std::memcmp(&before, &rig.camera->GetInputBlock(), sizeof(before)), 0);
}

// At namespace scope, so that the lambda given to SetClock can read it without a capture.
double g_clock = 0.0;

TEST(CameraInputTest, TheStickRampsFromAnEighthToFullOverOneSecond)
{
    InputRig rig;
    g_clock = 0.0;
    rig.camera->SetClock([] { return g_clock; });
    rig.camera->OnInputEvent(13, Actions::Of("CameraAxisX"), 1.0f);
    // Each frame 100 ms of the clock: the factor of the timer before each step.
    const float expected[] = {0.125f, 0.125f, 0.2125f, 0.3f, 0.3875f, 0.475f, 0.5625f};
    for (const float factor : expected)
    {
        rig.Frames(1);
        g_clock += 100.0;
        EXPECT_NEAR(rig.camera->GetRampFactor(), factor, 1e-5f);
    }
    for (int frame = 0; frame < 6; ++frame)
    {
        rig.Frames(1);
        g_clock += 100.0;
    }
    // After 13 frames the timer is past 1 s, and the factor is held at 1.
    EXPECT_EQ(rig.camera->GetRampFactor(), 1.0f);
    EXPECT_EQ(rig.camera->GetRampState(), 2);
    EXPECT_TRUE(rig.camera->IsStickPanning());
    EXPECT_GT(rig.camera->GetPosition().x, 0.0f);
    // Let go: the way back down.
    rig.camera->OnInputEvent(13, Actions::Of("CameraAxisX"), 0.0f);
    rig.Frames(1);
    // State 2 is the full ramp; -1 is the way down after the stick is let go.
    EXPECT_EQ(rig.camera->GetRampState(), -1);
    rig.camera->SetClock(nullptr);
}

TEST(CameraInputTest, ZoomStepsByTheConsoleFactorAndDoesNothingAtItsLimits)
{
    struct Case
    {
        const char* action;
        float restZ;
        bool changes;
        float endZ;
    };
    // The factor of 2 halves the distance going in and doubles it going out: 1000 gives 500 or
    // 2000. From 4000 the step would reach 8000 and is held to 5000. At a limit nothing changes
    // and the call returns false.
    const Case cases[] = {
        {"CameraZoomIn", 1000.0f, true, 500.0f},  {"CameraZoomOut", 1000.0f, true, 2000.0f},
        {"CameraZoomIn", 100.0f, false, 100.0f},  {"CameraZoomOut", 5000.0f, false, 5000.0f},
        {"CameraZoomOut", 4000.0f, true, 5000.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.action << " from " << c.restZ);
        InputRig rig;
        // A glide of no duration is a jump that also sets the rest position, which the zoom steps
        // from. JumpTo alone would leave the rest distance at far.
        rig.camera->StartGlide(rig.camera->GetPosition(), {0.0f, 0.0f, c.restZ}, 0.0f, 0.0f);
        rig.camera->OnInputEvent(16, Actions::Of(c.action), 1.0f);
        EXPECT_EQ(rig.camera->UpdateZoomInput(), c.changes);
        // The key is let go before the frames run, or each of them could take another step.
        rig.camera->OnInputEvent(15, Actions::Of(c.action), 0.0f);
        rig.Frames(30);
        EXPECT_EQ(rig.camera->GetPosition().z, c.endZ);
    }
}

TEST(CameraInputTest, WithoutAnAnimationTimeAZoomArrivesAtOnce)
{
    Actions actions;
    CameraRig rig("GameVars = { Camera = { Zoom = { CloseDistance = 100; FarDistance = 5000; "
                  "InputFactorConsole = 2; } } }");
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.Frames(1);
    rig.camera->OnInputEvent(16, Actions::Of("CameraZoomIn"), 1.0f);
    rig.Frames(1);
    // 5000 / 2, not 1000 / 2: JumpTo moved the camera but not its rest distance.
    EXPECT_EQ(rig.camera->GetPosition().z, 2500.0f) << "a step in from the far rest distance";
    EXPECT_TRUE(std::isfinite(rig.camera->GetPosition().x));
}

TEST(CameraInputTest, AToggleTakesTheFramesInputButItsPanStillApplies)
{
    InputRig rig;
    // Held off the interest tracking, which would centre the camera once the zoom glide ends.
    rig.camera->SetCandidateMode(2);
    rig.camera->OnInputEvent(16, Actions::Of("CameraRight"), 1.0f);
    rig.camera->OnInputEvent(16, Actions::Of("CameraZoomToggle"), 1.0f);
    rig.Frames(1);
    // One frame at the keyboard's MoveSpeed of 4.
    EXPECT_EQ(rig.camera->GetPosition().x, 4.0f) << "the pan of the toggling frame";
    // The toggle empties every slot, so the pan key, though not released by an event, counts as up
    // from the next frame.
    for (uint32_t slot = 0; slot < CameraMan::kInputSlotCount; ++slot)
    {
        EXPECT_EQ(rig.camera->GetInputBlock().values[slot], 0.0f) << slot;
        EXPECT_EQ(rig.camera->GetInputBlock().flags[slot], 0) << slot;
    }
    rig.Frames(30);
    EXPECT_EQ(rig.camera->GetPosition().z, 5000.0f) << "1000 is not above the threshold: out to far";
    EXPECT_EQ(rig.camera->GetPosition().x, 4.0f) << "released: no more pan";
}

TEST(CameraInputTest, ADragDecaysAndStops)
{
    InputRig rig;
    const int32_t delta = Actions::Of("PointerDeltaX");
    rig.camera->OnInputEvent(13, delta, 10.0f);
    rig.Frames(1);
    EXPECT_TRUE(rig.camera->IsPointerPanning());
    const float first = rig.camera->GetPosition().x;
    EXPECT_LT(first, 0.0f) << "dragged right, the view goes left";
    // The pointer has stopped, so movement from here on is the drag's own decay.
    rig.camera->OnInputEvent(13, delta, 0.0f);
    float last = first;
    int moving = 0;
    for (int frame = 0; frame < 20; ++frame)
    {
        rig.Frames(1);
        // Counts the frames in which x changed; between 1 and 9 of the 20 is accepted.
        moving += rig.camera->GetPosition().x != last ? 1 : 0;
        last = rig.camera->GetPosition().x;
    }
    EXPECT_GT(moving, 0) << "it glides on a little";
    EXPECT_LT(moving, 10) << "and stops";
    EXPECT_FALSE(rig.camera->IsPointerPanning());
    const float stopped = rig.camera->GetPosition().x;
    // Checked again later, so that a drag that merely paused would be caught.
    rig.Frames(10);
    EXPECT_EQ(rig.camera->GetPosition().x, stopped);
}

TEST(CameraInputTest, BlockedInputEndsAGlideAndTheIntro)
{
    struct Case
    {
        uint32_t reason;
        bool blocks;
    };
    // Reason 0 may be set without blocking the camera; 1 to 3 each end the glide and the intro.
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "reason " << c.reason);
        InputRig rig;
        rig.camera->SetIntroCameraAnimation({0.0f, 0.0f}, 1, {300.0f, 0.0f}, 0, false, 0.0f, 1.0f, 0.0f);
        rig.Frames(5);
        // The intro must be gliding already, or the check after the lock would prove nothing.
        ASSERT_EQ(rig.camera->GetGlideState(), 2u);
        NetGame::SetInputLockFlag(c.reason, true, false);
        rig.Frames(1);
        EXPECT_EQ(rig.camera->GetGlideState() == 0, c.blocks);
        EXPECT_EQ(rig.camera->IsIntroRunning(), !c.blocks);
        EXPECT_EQ(rig.camera->GetInputState() == 0, c.blocks);
        // The lock flags outlive the rig, so each pass takes back the one it set.
        NetGame::SetInputLockFlag(c.reason, false, false);
        EXPECT_EQ(NetGame::GetInputLockMask(false), 0u);
    }
    // The mask has 32 bits, and a shift by 40 would be undefined, so such a reason must be
    // dropped.
    NetGame::SetInputLockFlag(40, true, true);
    EXPECT_EQ(NetGame::GetInputLockMask(true), 0u) << "no reason past 31";
}
} // namespace

// A pad or pointer that reports no number (a driver's glitch) on any of the camera's inputs, held
// for many frames and then let go: the camera stays somewhere and moves again afterwards.
TEST(CameraInputTest, AnInputThatIsNoNumberLeavesTheCameraSomewhere)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const char* action : {"CameraRight", "CameraAxisX", "PointerDeltaX", "CameraZoomIn", "CameraZoomOut"})
    {
        for (const float value : {nan, inf, -inf})
        {
            InputRig rig;
            // The same bad value is sent as a press and as an axis move, so both ways into the
            // slot are covered.
            for (const int32_t kind : {16, 13})
                rig.camera->OnInputEvent(kind, Actions::Of(action), value);
            for (int frame = 0; frame < 30; ++frame)
            {
                rig.Frames(1);
                const XVector3f& at = rig.camera->GetPosition();
                const bool finite = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
                EXPECT_TRUE(finite) << action << " at " << value << ", frame " << frame;
                // One failure per input is enough; the frames after it would repeat the same
                // message.
                if (!finite)
                    break;
            }
            // Let go with an ordinary 0, after which the camera must work from a finite state.
            rig.camera->OnInputEvent(14, Actions::Of(action), 0.0f);
            rig.Frames(5);
            const XVector3f& at = rig.camera->GetPosition();
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << action << " at " << value;
            // The velocity carries over from frame to frame. A NaN kept there would not decay and
            // would spoil the position on a later pan, even if the position is finite now.
            EXPECT_TRUE(std::isfinite(rig.camera->GetPanVelocity().x) && std::isfinite(rig.camera->GetPanVelocity().y))
                << action << " at " << value;
        }
    }
}
