// The touch-controls entity as the HUD makes it: the scheme from the front-end cache's byte, the
// conditions under which the controls may be used, the tracker's fingers handed to the scheme, a
// single tap on empty screen pressing "SingleTap" for exactly one frame, and the pinch tuning
// the tracker is given for the match and loses after it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Camera/HUDTestWorld.h"
#include "../Landscape/LandscapeKit.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/SkurlHUDMobileControls.h"
#include "Skurls/Input/SkurlHUDMobileTouchControl.h"
#include "Skurls/Input/SkurlHUDMobileVirtualGamePad.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Input/TCtrlFootState.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "TouchControlSetsFixture.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

namespace
{
using Lines = std::vector<std::string>;
using TouchControlKit::SchemeChoice;
using TouchControlKit::TouchSetsTest;

constexpr const char* kVars =
    "GameOptions = { DefaultButtonAlpha = 0.5; PressedButtonAlpha = 1.0; ControlsAlphaFadeScalar = 2.0; "
    "DefaultButtonWidth = 160.0; DefaultButtonHeight = 160.0; SkurlJumpBtnSize = 75.0; VehicleJumpBtnSize = 125.0; "
    "FireBtnPos = { x = 800.0; y = -400.0; } AltBtnPos = { x = 800.0; y = -200.0; } "
    "VehicleBtnPos = { x = 620.0; y = -420.0; } ReticuleBtnSize = 100.0; SingleTapThreshold = 0.5; "
    "PinchZoomScalar = 0.25; PinchZoomMinDistTolerance = 3.0; PinchZoomMinSpeed = 0.125; PinchZoomMaxSpeed = 4.0; }";

// Render pixels and the 2D frame alike: a touch's pixel is its centred point moved by half the
// 1920 x 1080 screen, y down.
void SameFrames(RawInputTranslator::Frames* frames)
{
    *frames = {1920.0f, 1080.0f, 1920.0f, 1080.0f};
}

// A match channel that says whose turn it is and carries nothing.
struct TurnChannel : NetGame::MatchChannel
{
    bool IsLocalTurn() override { return local; }
    void SendMatchBuffer(const char*, const uint8_t*, uint32_t) override {}
    bool TakeMatchBuffer(const char*, std::vector<uint8_t>*) override { return false; }
    void SendEventData(uint32_t, const uint8_t*, uint32_t) override {}
    bool TakeDueEvent(uint32_t*, std::vector<uint8_t>*) override { return false; }
    bool local = true;
};

class MobileControlsTest : public TouchSetsTest
{
protected:
    void SetUp() override
    {
        TouchSetsTest::SetUp();
        if (RawInputTranslator::GetInstance() == nullptr)
            ownTranslator = LandscapeKit::MakeByClassId<RawInputTranslator>(CLSID_RawInputTranslator);
        ASSERT_NE(RawInputTranslator::GetInstance(), nullptr);
        RawInputTranslator::SetFrameSource(&SameFrames);
        tracker = RawInputTranslator::GetInstance()->GetTouchTracker();
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        ResetInGameHud();
    }
    void TearDown() override
    {
        // Every finger up before the world goes, so the next test's tracker starts empty.
        TearDownWorld();
        ResetInGameHud();
        RawInputTranslator::SetFrameSource(nullptr);
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        TouchSetsTest::TearDown();
    }
    void Make(int32_t schemeByte = SkurlHUDMobileControls::kSchemeByte_Touch)
    {
        choice = std::make_unique<SchemeChoice>(schemeByte);
        world = std::make_unique<HUDTesting::HUDWorld>(kVars);
        camera = world->harness.Attach<CameraMan>(CLSID_CameraMan);
        world->turn->SetTurnInProgress(true);
        world->turn->IncrementTurnNumber();
        controls = world->HUD().GetMobileControls();
        ASSERT_NE(controls, nullptr);
        controls->SetClock([this] { return now; });
        pad.Take();
    }
    void Touch(uint32_t finger, uint32_t phase, const XVector2f& centred)
    {
        tracker->HandleTouch(finger, phase, centred.x + 960.0f, 540.0f - centred.y);
    }
    void TearDownWorld()
    {
        if (tracker == nullptr)
            return;
        for (uint32_t finger = 0; finger < TouchTracker::kMaxTouches; ++finger)
            tracker->HandleTouch(finger, TouchTracker::kPhase_Up, 0.0f, 0.0f);
        tracker->Update();
        tracker->Update();
        camera.Reset();
        world.reset();
        choice.reset();
        controls = nullptr;
        now = 100.0;
        secondsPerFrame = 1.0 / 60.0;
        pad.Take();
    }
    // One program frame: the tracker's fixed step, then the tree's frame; the clock moves on by
    // the frame. The single-tap events it queued.
    Lines Frame()
    {
        tracker->Update();
        world->harness.Frame();
        now += secondsPerFrame;
        Lines taps;
        for (const std::string& e : pad.Take())
            if (e.rfind("B13=", 0) == 0)
                taps.push_back(e);
        return taps;
    }

    HuxPtr<RawInputTranslator> ownTranslator;
    // Kept past the world by a test that detaches the controls itself (the HUD still names them).
    HuxPtr<SkurlHUDMobileControls> detached;
    TouchTracker* tracker = nullptr;
    std::unique_ptr<SchemeChoice> choice;
    std::unique_ptr<HUDTesting::HUDWorld> world;
    HuxPtr<CameraMan> camera;
    SkurlHUDMobileControls* controls = nullptr;
    double now = 100.0;
    double secondsPerFrame = 1.0 / 60.0;
};

TEST_F(MobileControlsTest, TheCachesSchemeByteChoosesTheSchemeAndAMissingInputMethod)
{
    struct Case
    {
        int32_t byte;
        int32_t kind;
        uint32_t method;
    };
    const Case cases[] = {
        {SkurlHUDMobileControls::kSchemeByte_Touch, SkurlHUDMobileControls::kScheme_Touch,
         RawInputTranslator::kInputMethod_TouchControls},
        {SkurlHUDMobileControls::kSchemeByte_VirtualPad, SkurlHUDMobileControls::kScheme_VirtualPad,
         RawInputTranslator::kInputMethod_VirtualPad},
        // Saved values no scheme has: the low byte of 257 and of -255 is the touch value.
        {257, SkurlHUDMobileControls::kScheme_VirtualPad, RawInputTranslator::kInputMethod_VirtualPad},
        {-255, SkurlHUDMobileControls::kScheme_VirtualPad, RawInputTranslator::kInputMethod_VirtualPad},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.byte));
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        Make(c.byte);
        EXPECT_EQ(controls->GetSchemeKind(), c.kind);
        EXPECT_EQ(controls->GetTouchScheme() != nullptr, c.kind == SkurlHUDMobileControls::kScheme_Touch);
        EXPECT_EQ(controls->GetVirtualPad() != nullptr, c.kind == SkurlHUDMobileControls::kScheme_VirtualPad);
        EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), c.method);
        TearDownWorld();
    }
    // A method already known is kept.
    RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_GamePad);
    Make(SkurlHUDMobileControls::kSchemeByte_Touch);
    EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), RawInputTranslator::kInputMethod_GamePad);
}

// The edge cases of the single tap: each a gesture on the screen's centre (empty under the foot
// set), one frame after another; the frames at which "SingleTap" was queued.
TEST_F(MobileControlsTest, ASingleTapIsOneQuickStillFingerOutsideThePlayersControls)
{
    struct Step
    {
        int frame;
        uint32_t finger;
        uint32_t phase;
        XVector2f at;
    };
    struct Case
    {
        const char* name;
        bool playersTurn;
        double secondsPerFrame;
        std::vector<Step> touches;
        Lines expected;
    };
    constexpr uint32_t kDown = TouchTracker::kPhase_Down;
    constexpr uint32_t kUp = TouchTracker::kPhase_Up;
    const Case cases[] = {
        {"a quick tap during the opponent's turn", false, 1.0 / 60.0,
         {{0, 0, kDown, {0.0f, 0.0f}}, {2, 0, kUp, {0.0f, 0.0f}}}, {"2:B13=1", "3:B13=0"}},
        {"two fingers that begin and end together", false, 1.0 / 60.0,
         {{0, 0, kDown, {0.0f, 0.0f}}, {0, 1, kDown, {10.0f, 0.0f}}, {2, 0, kUp, {0.0f, 0.0f}}, {2, 1, kUp, {10.0f, 0.0f}}},
         {}},
        {"held 0.6 s", false, 0.2, {{0, 0, kDown, {0.0f, 0.0f}}, {3, 0, kUp, {0.0f, 0.0f}}}, {}},
        {"held 0.4 s", false, 0.2, {{0, 0, kDown, {0.0f, 0.0f}}, {2, 0, kUp, {0.0f, 0.0f}}}, {"2:B13=1", "3:B13=0"}},
        {"moved 35 units", false, 1.0 / 60.0, {{0, 0, kDown, {0.0f, 0.0f}}, {2, 0, kUp, {35.0f, 0.0f}}}, {}},
        {"moved 34 units", false, 1.0 / 60.0, {{0, 0, kDown, {0.0f, 0.0f}}, {2, 0, kUp, {0.0f, 34.0f}}},
         {"2:B13=1", "3:B13=0"}},
        {"the player's turn: the scheme is enabled when the finger lifts", true, 1.0 / 60.0,
         {{0, 0, kDown, {0.0f, 0.0f}}, {2, 0, kUp, {0.0f, 0.0f}}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make();
        secondsPerFrame = c.secondsPerFrame;
        if (!c.playersTurn)
            world->turn->SetTurnInProgress(false);
        Lines seen;
        for (int frame = 0; frame < 8; ++frame)
        {
            for (const Step& t : c.touches)
                if (t.frame == frame)
                    Touch(t.finger, t.phase, t.at);
            for (const std::string& tap : Frame())
                seen.push_back(std::to_string(frame) + ":" + tap);
            if (frame == 0)
            {
                EXPECT_EQ(controls->IsActive(), c.playersTurn);
            }
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(controls->IsSingleTapHeld());
        TearDownWorld();
    }
}

// Between turns the tap needs a turn played and a camera out of its intro.
TEST_F(MobileControlsTest, NoSingleTapBeforeTheFirstTurnOrWithoutACamera)
{
    for (int which = 0; which < 2; ++which)
    {
        SCOPED_TRACE(which == 0 ? "turn 0" : "no camera");
        choice = std::make_unique<SchemeChoice>(SkurlHUDMobileControls::kSchemeByte_Touch);
        world = std::make_unique<HUDTesting::HUDWorld>(kVars);
        if (which == 0)
            camera = world->harness.Attach<CameraMan>(CLSID_CameraMan);
        else
            world->turn->IncrementTurnNumber();
        controls = world->HUD().GetMobileControls();
        controls->SetClock([this] { return now; });
        Lines seen;
        for (int frame = 0; frame < 5; ++frame)
        {
            if (frame == 0 || frame == 2)
                Touch(0, frame == 0 ? TouchTracker::kPhase_Down : TouchTracker::kPhase_Up, {0.0f, 0.0f});
            for (const std::string& tap : Frame())
                seen.push_back(tap);
        }
        EXPECT_TRUE(seen.empty());
        TearDownWorld();
    }
}

// A finger dragged on empty screen fades the player's controls out while it moves; they come
// back on the frame it lifts. A finger on a button is the scheme's: gestures stop while it stays.
TEST_F(MobileControlsTest, ADragOnEmptyScreenDisablesTheSchemeAndAFingerOnAButtonStopsGestures)
{
    Make();
    SkurlHUDMobileTouchControl* scheme = controls->GetTouchScheme();
    ASSERT_NE(scheme, nullptr);
    scheme->ChooseSet(scheme->GetFootSet());
    Frame();
    std::vector<int> enabled;
    for (int frame = 0; frame < 6; ++frame)
    {
        if (frame == 0)
            Touch(0, TouchTracker::kPhase_Down, {0.0f, 0.0f});
        if (frame > 0 && frame < 4)
            Touch(0, TouchTracker::kPhase_Moved, {frame * 100.0f, 0.0f});
        if (frame == 4)
            Touch(0, TouchTracker::kPhase_Up, {300.0f, 0.0f});
        EXPECT_TRUE(Frame().empty());
        enabled.push_back(scheme->IsEnabled() ? 1 : 0);
        EXPECT_FALSE(controls->IsTouchOnControl());
        EXPECT_TRUE(tracker->AreGesturesAllowed());
    }
    EXPECT_EQ(enabled, (std::vector<int>{0, 0, 0, 0, 1, 1}));

    TouchButton* fire = TouchSetsTest::Button(*scheme->GetFootSet(), TCtrlFootState::kSlot_Fire);
    ASSERT_NE(fire, nullptr);
    const XVector2f on = {fire->GetX() + 10.0f, fire->GetY() - 10.0f};
    Touch(3, TouchTracker::kPhase_Down, on);
    Frame();
    EXPECT_TRUE(controls->IsTouchOnControl());
    EXPECT_FALSE(tracker->AreGesturesAllowed()) << "no pinch or pan under a held button";
    EXPECT_TRUE(scheme->IsEnabled());
    EXPECT_EQ(tracker->GetTouch(0)->taken, 1);
    // The button takes the lift too; the finger is gone the frame after.
    Touch(3, TouchTracker::kPhase_Up, on);
    Frame();
    EXPECT_TRUE(controls->IsTouchOnControl());
    Frame();
    EXPECT_FALSE(controls->IsTouchOnControl());
    EXPECT_TRUE(tracker->AreGesturesAllowed());
}

// Each condition alone takes the controls away, and giving it back restores them; the scheme
// follows each change.
TEST_F(MobileControlsTest, EachActivationConditionAloneTurnsTheControlsOff)
{
    EXPECT_FALSE(SkurlHUDMobileControls::AreControlsUsable(RawInputTranslator::GetInstance()))
        << "no turn statistics";
    Make();
    cIP2_2DWeaponPanel panel;
    cIP2_2DWeaponPanel pause;
    TurnChannel channel;
    struct Case
    {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mend;
    };
    BaseTurnStats& turn = *world->turn;
    const Case cases[] = {
        {"the weapon panel open",
         [&] {
             panel.Open(0);
             StageHudItems(&panel, nullptr);
         },
         [&] {
             panel.Close(0);
             StageHudItems(nullptr, nullptr);
         }},
        {"the pause menu up",
         [&] {
             pause.SetFlagBits(cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_ParentActive, true);
             StageHudItems(nullptr, &pause);
         },
         [&] { pause.SetFlagBits(cIP2_2DP::kFlag_Active, false); }},
        {"the HUD scene in state 7", [] { StageHudState(kHud_TurnEnded); },
         [] { StageHudState(kHud_Start); }},
        {"a computer's team", [] { MatchSpec::SetTeamAICharacter(0, "Bot"); },
         [] { MatchSpec::SetTeamAICharacter(0, ""); }},
        {"another machine's online turn",
         [&] {
             channel.local = false;
             NetGame::SetMatchChannel(&channel);
             MatchSpec::BeginEdit();
             MatchSpec::SetNetworkGame(true);
             MatchSpec::EndEdit();
         },
         [&] {
             MatchSpec::BeginEdit();
             MatchSpec::SetNetworkGame(false);
             MatchSpec::EndEdit();
             NetGame::SetMatchChannel(nullptr);
         }},
        {"no turn under way", [&] { turn.SetTurnInProgress(false); }, [&] { turn.SetTurnInProgress(true); }},
        {"the retreat's clock run out with nothing busy",
         [&] {
             turn.SetTurnInProgress(false);
             turn.SetInRetreatTime(true);
             turn.SetTurnTime(0.0f);
         },
         [&] {
             turn.SetInRetreatTime(false);
             turn.SetTurnTime(45.0f);
             turn.SetTurnInProgress(true);
         }},
    };
    EXPECT_TRUE(Frame().empty());
    ASSERT_TRUE(controls->IsActive());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.breakIt();
        Frame();
        EXPECT_FALSE(controls->IsActive());
        EXPECT_FALSE(controls->GetScheme()->IsEnabled());
        c.mend();
        Frame();
        EXPECT_TRUE(controls->IsActive());
        EXPECT_TRUE(controls->GetScheme()->IsEnabled());
    }
    // What keeps them on between turns: the retreat with its time left, the hot seat, the
    // match type that is always played.
    turn.SetTurnInProgress(false);
    turn.SetInRetreatTime(true);
    turn.SetTurnTime(3.0f);
    Frame();
    EXPECT_TRUE(controls->IsActive()) << "retreating";
    turn.SetInRetreatTime(false);
    turn.SetInHotSeat(true);
    Frame();
    EXPECT_TRUE(controls->IsActive()) << "hot seat";
    turn.SetInHotSeat(false);
    MatchSpec::SetMatchType(1);
    Frame();
    EXPECT_TRUE(controls->IsActive()) << "match type 1";
    MatchSpec::SetMatchType(0);
    Frame();
    EXPECT_FALSE(controls->IsActive());
    // A pad as the last method with none connected leaves them on.
    turn.SetTurnInProgress(true);
    RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_GamePad);
    Frame();
    EXPECT_TRUE(controls->IsActive());
}

// The pinch tuning goes to the tracker for the match; the detach clears it, gives gestures back
// and lets go of a "SingleTap" still held.
TEST_F(MobileControlsTest, ThePinchKeysTuneTheTrackerUntilTheControlsAreDetached)
{
    Make();
    const TouchTracker::PinchSettings& pinch = tracker->GetPinchSettings();
    EXPECT_EQ(pinch.scale, 0.25f);
    EXPECT_EQ(pinch.minDistance, 3.0f);
    EXPECT_EQ(pinch.minSpeed, 0.125f);
    EXPECT_EQ(pinch.maxSpeed, 4.0f);
    EXPECT_EQ(controls->GetSingleTapThreshold(), 0.5f);

    world->turn->SetTurnInProgress(false);
    Touch(0, TouchTracker::kPhase_Down, {0.0f, 0.0f});
    Frame();
    Touch(0, TouchTracker::kPhase_Up, {0.0f, 0.0f});
    EXPECT_EQ(Frame(), (Lines{"B13=1"}));
    ASSERT_TRUE(controls->IsSingleTapHeld());
    tracker->SetGesturesAllowed(false);
    // The end of the match takes the HUD's children away.
    detached = controls;
    TaskMan::DetachChild(&world->HUD(), controls);
    EXPECT_EQ(pad.Take(), (Lines{"B13=0"}));
    EXPECT_EQ(tracker->GetPinchSettings().scale, 0.0f);
    EXPECT_EQ(tracker->GetPinchSettings().maxSpeed, 0.0f);
    EXPECT_TRUE(tracker->AreGesturesAllowed());
    EXPECT_EQ(tracker->GetPinch(), 0.0f);
    EXPECT_EQ(TouchButtonPool::GetCount(), 0u);
}

// A press the last match's buttons left to be let go is not sent into the next match: the new
// controls start with nothing pending.
TEST_F(MobileControlsTest, ANewMatchsControlsSendNoReleaseTheLastMatchLeftPending)
{
    TouchButtonCallbacks::PressForOneFrame(kTouchPad_A);
    EXPECT_EQ(pad.Take(), (Lines{"B1=1"}));
    Make();
    TouchButtonCallbacks::FlushPendingReleases();
    EXPECT_TRUE(pad.Take().empty());
}
} // namespace

// The match ends with a finger still on fire: the press the button made is let go with the
// controls, so the next match's pad does not start with fire held.
TEST_F(MobileControlsTest, AFingerHeldOnFireIsLetGoWhenTheControlsAreDetached)
{
    for (const uint8_t byte : {SkurlHUDMobileControls::kSchemeByte_Touch, SkurlHUDMobileControls::kSchemeByte_VirtualPad})
    {
        SCOPED_TRACE(int(byte));
        for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
            GetVirtualDPadSettings().entries[i] = {-800.0f + 240.0f * float(i % 4), i < 4 ? -300.0f : 0.0f, 1.0f};
        GetVirtualDPadSettings().entries[kVDPad_X] = {620.0f, -300.0f, 1.0f};
        Make(byte);
        XVector2f on = {620.0f, -300.0f};
        if (SkurlHUDMobileTouchControl* scheme = controls->GetTouchScheme())
        {
            scheme->ChooseSet(scheme->GetFootSet());
            Frame();
            const TouchButton* fire = TouchSetsTest::Button(*scheme->GetFootSet(), TCtrlFootState::kSlot_Fire);
            ASSERT_NE(fire, nullptr);
            on = {fire->GetX() + 10.0f, fire->GetY() - 10.0f};
        }
        Touch(0, TouchTracker::kPhase_Down, on);
        pad.Take();
        std::string pressed;
        for (int i = 0; i < 4; ++i)
        {
            tracker->Update();
            world->harness.Frame();
            for (const std::string& e : pad.Take())
                pressed += e + " ";
        }
        ASSERT_TRUE(controls->IsTouchOnControl());
        ASSERT_NE(pressed.find("B0=1"), std::string::npos) << "fire pressed: " << pressed;
        detached = controls;
        TaskMan::DetachChild(&world->HUD(), controls);
        std::string all;
        for (const std::string& e : pad.Take())
            all += e + " ";
        EXPECT_NE(all.find("B0=0"), std::string::npos) << "the detach lets fire go: " << all;
        TearDownWorld();
        detached.Reset();
        ResetVirtualDPadSettings();
    }
}

namespace
{
// A finger down and up again between two frames (a tap quicker than a frame) is still a tap.
TEST_F(MobileControlsTest, ATapQuickerThanAFrameIsStillASingleTap)
{
    Make();
    world->turn->SetTurnInProgress(false);
    Frame();
    Touch(0, TouchTracker::kPhase_Down, {0.0f, 0.0f});
    Touch(0, TouchTracker::kPhase_Up, {0.0f, 0.0f});
    Lines seen;
    for (int frame = 0; frame < 4; ++frame)
        for (const std::string& tap : Frame())
            seen.push_back(std::to_string(frame) + ":" + tap);
    EXPECT_EQ(seen.size(), 2u) << "pressed and let go once";
}
} // namespace
