// The touch-control widget: which button a touch goes to (dead zones, priorities, list order, a
// kept drag), the fades of its buttons, a quick tap on empty screen during a crate drop pressing
// "A" for exactly one frame, and a change of set releasing the old set's buttons before the new
// ones exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Camera/HUDTestWorld.h"
#include "../Landscape/LandscapeKit.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/SkurlHUDMobileControls.h"
#include "Skurls/Input/SkurlHUDMobileTouchControl.h"
#include "Skurls/Input/TCtrlFootState.h"
#include "Skurls/Input/TCtrlVehicleState.h"
#include "TouchControlSetsFixture.h"

namespace
{
using Lines = std::vector<std::string>;
using TouchControlKit::TouchSetsTest;

class TouchWidgetTest : public TouchSetsTest
{
protected:
    void SetUp() override
    {
        TouchSetsTest::SetUp();
        SkurlHUDMobileTouchControl::ResetRenderClock();
        control.Initialise();
        TouchControlInfo& i = control.Info();
        i.flags = TouchControlInfo::kFlag_Creature | TouchControlInfo::kFlag_OnScreen | TouchControlInfo::kFlag_Reticle;
        // The jump area lies on the fire button; the aim button on the right walk area.
        i.creatureScreen = {800.0f, -400.0f, 0.0f};
        i.aimButton = {720.0f, 0.0f, 0.0f};
        control.ChooseSet(control.GetFootSet());
        control.Update();
    }
    void TearDown() override
    {
        control.Shutdown();
        TouchSetsTest::TearDown();
    }
    TouchButton* Slot(uint32_t slot) const { return Button(*control.GetFootSet(), slot); }

    SkurlHUDMobileTouchControl control;
};

TEST_F(TouchWidgetTest, ATouchGoesToTheFirstEnabledButtonOfHighestPriorityOutsideTheDeadZones)
{
    struct Case
    {
        const char* name;
        XVector2f at;
        int32_t slot; // -1: not taken
    };
    const Case cases[] = {
        {"dead zone B, over the right walk area", {914.0f, -45.0f}, -1},
        {"dead zone A, over the left walk area", {-718.0f, 437.0f}, -1},
        {"just outside dead zone B", {967.0f, -45.0f}, -1},
        {"just left of dead zone B", {861.0f, -45.0f}, TCtrlFootState::kSlot_WalkRight},
        {"jump and fire, equal priority: the first listed", {800.0f, -400.0f}, TCtrlFootState::kSlot_Jump},
        {"fire alone", {870.0f, -470.0f}, TCtrlFootState::kSlot_Fire},
        {"the aim button over everything", {720.0f, 0.0f}, TCtrlFootState::kSlot_Aim},
        {"a disabled alternate button is passed over", {800.0f, -200.0f}, TCtrlFootState::kSlot_WalkRight},
        {"empty screen", {0.0f, 0.0f}, -1},
        {"left walk area", {-700.0f, 0.0f}, TCtrlFootState::kSlot_WalkLeft},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool taken = true;
        TouchButton* hit = control.HitTest(9, c.at, &taken);
        EXPECT_EQ(hit, c.slot < 0 ? nullptr : Slot(uint32_t(c.slot)));
        EXPECT_EQ(taken, c.slot >= 0);
    }
}

TEST_F(TouchWidgetTest, ADragOfTheAimButtonKeepsItsTouchOffTheButton)
{
    EXPECT_TRUE(control.OnTouch(5, SkurlHUDMobileControlInterface::kPhase_Began, {720.0f, 0.0f}));
    control.Update();
    bool taken = false;
    EXPECT_EQ(control.HitTest(5, {-300.0f, 300.0f}, &taken), Slot(TCtrlFootState::kSlot_Aim));
    EXPECT_TRUE(taken);
    // Another finger there is on empty screen.
    EXPECT_EQ(control.HitTest(6, {-300.0f, 300.0f}, &taken), nullptr);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(control.OnTouch(5, SkurlHUDMobileControlInterface::kPhase_Moved, {-300.0f, 300.0f}));
    EXPECT_EQ(Slot(TCtrlFootState::kSlot_Aim)->GetTouchX(), -300.0f);
    // Disabled, the widget takes nothing.
    control.SetEnabled(false, true);
    EXPECT_FALSE(control.IsEnabled());
    EXPECT_FALSE(control.OnTouch(5, SkurlHUDMobileControlInterface::kPhase_Moved, {720.0f, 0.0f}));
}

TEST_F(TouchWidgetTest, ButtonsFadeUpGraduallyDropAtOnceAndFadeOutWhileDisabled)
{
    TouchButton* fire = Slot(TCtrlFootState::kSlot_Fire);
    // Fade rate 2 per second (the layout's ControlsAlphaFadeScalar).
    EXPECT_EQ(control.GetFadeRate(), 2.0f);
    control.SetEnabled(false, false);
    control.Render(0.1f);
    EXPECT_FLOAT_EQ(fire->GetAlpha(), 0.3f);
    control.Render(0.5f);
    EXPECT_EQ(fire->GetAlpha(), 0.0f);
    control.SetEnabled(true, true);
    control.Render(0.6f);
    EXPECT_FLOAT_EQ(fire->GetAlpha(), 0.2f);
    control.Render(1.0f);
    EXPECT_EQ(fire->GetAlpha(), 0.5f);
    // Pressed: the update sets the pressed alpha at once; released, the idle alpha at once.
    fire->TouchedBy(1, fire->GetX(), fire->GetY());
    control.Update();
    control.Render(1.01f);
    EXPECT_EQ(fire->GetAlpha(), 1.0f);
    fire->TouchEnded(fire->GetX(), fire->GetY());
    control.Update();
    control.Render(1.02f);
    EXPECT_EQ(fire->GetAlpha(), 0.5f);
}

TEST_F(TouchWidgetTest, ANewWidgetFadesUpFromItsOwnFirstFrameWhenTheRenderClockRestarts)
{
    // The last match ran its render clock to 100 s; the next match's clock starts again near 0.
    control.Render(100.0f);
    control.Shutdown();
    SkurlHUDMobileTouchControl next;
    next.Initialise();
    next.ChooseSet(next.GetFootSet());
    next.Update();
    TouchButton* fire = Button(*next.GetFootSet(), TCtrlFootState::kSlot_Fire);
    next.Render(0.1f);
    EXPECT_GE(fire->GetAlpha(), 0.0f);
    EXPECT_LE(fire->GetAlpha(), fire->GetTargetAlpha());
    // Fade rate 2 per second: 0.9 s later the button is at its idle alpha.
    next.Render(1.0f);
    EXPECT_EQ(fire->GetAlpha(), 0.5f);
    next.Shutdown();
}

TEST_F(TouchWidgetTest, EnteringAVehicleReleasesEveryFootButtonBeforeTheVehicleButtonsAreBuilt)
{
    TouchButton* right = Slot(TCtrlFootState::kSlot_WalkRight);
    right->TouchedBy(1, 700.0f, 0.0f);
    control.Update();
    pad.Take();
    const uint32_t pooled = TouchButtonPool::GetCount();
    control.ChooseSet(control.GetVehicleSet());
    const Lines events = pad.Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "A0=0");
    EXPECT_EQ(control.GetCurrentSet(), control.GetVehicleSet());
    uint32_t count = 0;
    control.GetVehicleSet()->GetButtons(&count);
    // Seven back, the vehicle's (no vehicle: a gun's three) taken.
    EXPECT_EQ(TouchButtonPool::GetCount(), pooled + TCtrlFootState::kSlotCount - count);
    EXPECT_EQ(count, 3u);
}

TEST_F(TouchWidgetTest, AFireOnReleaseTapReadsOneForOneFrameThenZero)
{
    control.Info().equipment = 8;
    TouchButton* fire = Slot(TCtrlFootState::kSlot_Fire);
    control.Update();
    EXPECT_TRUE(control.OnTouch(3, SkurlHUDMobileControlInterface::kPhase_Began, {870.0f, -470.0f}));
    control.Update();
    EXPECT_TRUE(control.OnTouch(3, SkurlHUDMobileControlInterface::kPhase_Ended, {870.0f, -470.0f}));
    EXPECT_FALSE(fire->IsTouched());
    pad.Take();
    control.Update();
    EXPECT_EQ(pad.Take(), (Lines{"B0=1"}));
    control.Update();
    EXPECT_EQ(pad.Take(), (Lines{"B0=0"}));
    control.Update();
    EXPECT_TRUE(pad.Take().empty());
}

TEST_F(TouchWidgetTest, AOneFramePressStillOpenWhenTheWidgetShutsDownIsLetGo)
{
    control.Info().equipment = 8;
    control.Update();
    EXPECT_TRUE(control.OnTouch(3, SkurlHUDMobileControlInterface::kPhase_Began, {870.0f, -470.0f}));
    control.Update();
    EXPECT_TRUE(control.OnTouch(3, SkurlHUDMobileControlInterface::kPhase_Ended, {870.0f, -470.0f}));
    control.Update();
    pad.Take();
    // The match ends on the frame the fire press went out: nothing would ever send its release.
    control.Shutdown();
    EXPECT_EQ(pad.Take(), (Lines{"B0=0"}));
    // The next widget starts with nothing left to let go.
    SkurlHUDMobileTouchControl next;
    next.Initialise();
    next.ChooseSet(next.GetFootSet());
    pad.Take();
    next.Update();
    EXPECT_TRUE(pad.Take().empty());
    next.Shutdown();
}

// The widget in a HUD world whose turn statistics say a crate is falling, with the translator's
// touch tracker marking the quick release.
TEST_F(TouchSetsTest, AQuickTapOnEmptyScreenDuringACrateDropPressesAOnceForOneFrame)
{
    HUDTesting::HUDWorld world(TouchControlKit::kLayoutVars);
    HuxPtr<RawInputTranslator> own;
    if (RawInputTranslator::GetInstance() == nullptr)
        own = LandscapeKit::MakeByClassId<RawInputTranslator>(CLSID_RawInputTranslator);
    ASSERT_NE(RawInputTranslator::GetInstance(), nullptr);
    TouchTracker* tracker = RawInputTranslator::GetInstance()->GetTouchTracker();
    SkurlHUDMobileTouchControl control;
    control.Initialise();
    world.turn->SetCrateDropInProgress(true);
    control.Update();
    EXPECT_EQ(control.GetTapMode(), SkurlHUDMobileTouchControl::kTap_Jump);
    control.SetEnabled(false, false);

    // Held longer than 0.1 s: no tap.
    tracker->HandleTouch(0, TouchTracker::kPhase_Down, 100.0f, 100.0f);
    for (int step = 0; step < 10; ++step)
        tracker->Update();
    tracker->HandleTouch(0, TouchTracker::kPhase_Up, 100.0f, 100.0f);
    tracker->Update();
    EXPECT_FALSE(control.OnTouch(0, SkurlHUDMobileControlInterface::kPhase_Ended, {0.0f, 0.0f}));
    tracker->Update();
    EXPECT_TRUE(pad.Take().empty());

    // A quick one.
    tracker->HandleTouch(0, TouchTracker::kPhase_Down, 100.0f, 100.0f);
    tracker->Update();
    tracker->HandleTouch(0, TouchTracker::kPhase_Up, 100.0f, 100.0f);
    tracker->Update();
    ASSERT_EQ(tracker->GetTouch(0)->state, TouchTracker::kState_Tapped);
    EXPECT_FALSE(control.OnTouch(0, SkurlHUDMobileControlInterface::kPhase_Ended, {0.0f, 0.0f}));
    EXPECT_EQ(pad.Take(), (Lines{"B1=1"}));
    control.Update();
    EXPECT_EQ(pad.Take(), (Lines{"B1=0"}));
    control.Update();
    EXPECT_TRUE(pad.Take().empty());
    // Not during a crate drop and without a creature: no tap rule at all.
    world.turn->SetCrateDropInProgress(false);
    control.Update();
    EXPECT_EQ(control.GetTapMode(), SkurlHUDMobileTouchControl::kTap_None);
    control.Shutdown();
}
} // namespace

namespace
{
// The HUD made as the round makes it starts the touch controls among its children; the task
// tree's frame updates the scheme, so a finger held on fire presses "X" while it stays and lets
// go when it lifts, and the frame after the release queues nothing.
TEST_F(TouchSetsTest, TheHUDsTouchControlsAreDrivenByTheFrame)
{
    TouchControlKit::SchemeChoice touchScheme(SkurlHUDMobileControls::kSchemeByte_Touch);
    HUDTesting::HUDWorld world(TouchControlKit::kLayoutVars);
    // The player's turn: the controls are theirs to use.
    world.turn->SetTurnInProgress(true);
    SkurlHUDMobileControls* controls = world.HUD().GetMobileControls();
    ASSERT_NE(controls, nullptr);
    SkurlHUDMobileTouchControl* scheme = controls->GetTouchScheme();
    ASSERT_NE(scheme, nullptr);
    EXPECT_GE(TouchButtonPool::GetCount(), SkurlHUDMobileControls::kPooledButtons);
    scheme->ChooseSet(scheme->GetFootSet());
    world.harness.Frame();
    TouchButton* fire = Button(*scheme->GetFootSet(), TCtrlFootState::kSlot_Fire);
    const XVector2f at = {fire->GetX() + 10.0f, fire->GetY() - 10.0f};
    pad.Take();
    Lines seen;
    for (int frame = 0; frame < 4; ++frame)
    {
        const int32_t phase = frame == 0 ? SkurlHUDMobileControlInterface::kPhase_Began
                                         : (frame == 3 ? SkurlHUDMobileControlInterface::kPhase_Ended
                                                       : SkurlHUDMobileControlInterface::kPhase_Moved);
        EXPECT_TRUE(scheme->OnTouch(2, phase, at));
        world.harness.Frame();
        for (const std::string& e : pad.Take())
            seen.push_back(e);
    }
    world.harness.Frame();
    EXPECT_TRUE(pad.Take().empty());
    EXPECT_EQ(seen, (Lines{"B0=1", "B0=1", "B0=1", "B0=0"}));
}
} // namespace
