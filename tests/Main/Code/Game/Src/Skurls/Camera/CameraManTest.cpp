/*
 * Runs a real camera manager inside a match harness and checks its tuning, zoom, bounds clamp,
 * moves, input block, replay state and notices. A Rig loads a text of game variables and attaches
 * the camera; tests that look at the scene cameras make a TestView before the harness. Moves and
 * jumps change the camera's own pose at once, but the scene camera, listener and pads get it after
 * Update and then RenderUpdate, in that order. The input actions, the world and the audio manager
 * are shared by the whole process, so the tests that change them clean up at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/MatchHarness.h"
#include "Main/Code/Game/Src/Skurls/Physics/Collision/MaskTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Render/BackgroundMan.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/Huxmo.h"
#include "XSound/IXListener.h"
#include "XSound/XAudioManager.h"

namespace
{
using CameraTestKit::TestView;

// The values are picked so that a mixed-up key shows. Each shake number is different, and each
// timeout equals the number of its interest level, which lets the timeout test compare against the
// level itself. Close 100 and far 1100 give a range of 1000, so z = 600 is a zoom fraction of
// exactly 0.5.
constexpr const char* kTuning =
    "GameVars = { Camera = {"
    " Zoom = { CloseDistance = 100; FarDistance = 1100; MinZoomFactor = 0.5; }"
    " LerpSpeed = { MaxSpeedClose = 8; MaxSpeedFar = 40; BorderTracking = 0.25; }"
    " TargetYOffset = 50;"
    " Shake = { MagnitudeX = 3; MagnitudeY = 4; FrequencyX = 5; FrequencyY = 6; ShakeDuration = 7; FadeDuration = 8; }"
    " ManualControlTimeout = { Lowest = 3; VeryLow = 4; Low = 5; Medium = 6; SkurlAiming = 7; SkurlFiring = 8;"
    " High = 9; VeryHigh = 10; SkurlMoving = 11; Max = 12; } } }";
// The straight-down view: no look offset, so the view's corners are its extents times z.
constexpr const char* kFlat = "GameVars = { Camera = { Zoom = { CloseDistance = 100; FarDistance = 5000; } } }";

// Owns a harness and the camera attached to it. Members are destroyed in reverse order, so the
// camera reference goes before the harness it came from; keep harness declared first. Tests that
// reset by hand follow the same order.
struct Rig
{
    explicit Rig(const char* vars)
    {
        MatchHarness::HarnessOptions options;
        // Set before the harness is built, so the variables are in place when the camera is
        // attached.
        options.gameVars = vars;
        harness = std::make_unique<MatchHarness::Harness>(options);
        camera = harness->Attach<CameraMan>(CLSID_CameraMan);
    }
    std::unique_ptr<MatchHarness::Harness> harness;
    HuxPtr<CameraMan> camera;
};

TEST(CameraManTest, TheTuningComesFromTheCameraSectionAndAMissingKeyReadsZero)
{
    struct Case
    {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so one table can read
        // both the tuned and the bare camera.
        float (*read)(const CameraMan&);
        float tuned, missing;
    };
    // The last three rows expect the same number in both columns: the look timer and the pointer
    // start from fixed defaults and don't depend on the Camera section.
    const Case cases[] = {
        {"Zoom.CloseDistance", [](const CameraMan& c) { return c.GetCloseDistance(); }, 100.0f, 0.0f},
        {"Zoom.FarDistance", [](const CameraMan& c) { return c.GetFarDistance(); }, 1100.0f, 0.0f},
        {"rest z is the far distance", [](const CameraMan& c) { return c.GetRestPosition().z; }, 1100.0f, 0.0f},
        {"Shake.MagnitudeY", [](const CameraMan& c) { return c.GetShake().magnitude.y; }, 4.0f, 0.0f},
        {"Shake.FrequencyX", [](const CameraMan& c) { return c.GetShake().frequency.x; }, 5.0f, 0.0f},
        {"Shake.ShakeDuration", [](const CameraMan& c) { return c.GetShake().duration; }, 7.0f, 0.0f},
        {"Shake.FadeDuration", [](const CameraMan& c) { return c.GetShake().fadeOffDuration; }, 8.0f, 0.0f},
        {"look timer", [](const CameraMan& c) { return c.GetLookTimer(); }, 1000.0f, 1000.0f},
        {"pointer x", [](const CameraMan& c) { return c.GetInputBlock().values[10]; }, 0.5f, 0.5f},
        {"saved pointer y", [](const CameraMan& c) { return c.GetInputBlock().saved[11]; }, 0.5f, 0.5f},
    };
    Rig tuned(kTuning);
    for (const Case& c : cases)
        EXPECT_EQ(c.read(*tuned.camera), c.tuned) << c.what;
    EXPECT_EQ(tuned.camera->GetShake().state, 0u);
    EXPECT_EQ(tuned.camera->GetTrackingMode(), 1u);
    EXPECT_EQ(tuned.camera->GetCandidateMode(), 1u);
    EXPECT_EQ(tuned.camera->GetInputState(), 2);
    EXPECT_EQ(tuned.camera->GetMaxTrackingSpeed(), 1e16f);
    // The first camera and harness are taken down here, so the two harnesses don't exist side by
    // side.
    tuned.camera.Reset();
    tuned.harness.reset();
    Rig bare("GameVars = { }");
    for (const Case& c : cases)
        EXPECT_EQ(c.read(*bare.camera), c.missing) << c.what << " without the key";
}

TEST(CameraManTest, ManualControlTimesOutByTheLevelsShortNameAndNeverBelowLowest)
{
    Rig rig(kTuning);
    // Levels 0 to 2 lie below Lowest and have no timeout key; the largest float means manual
    // control effectively doesn't time out for them.
    for (int32_t level = 0; level < 3; ++level)
        EXPECT_EQ(rig.camera->GetManualControlTimeout(level), std::numeric_limits<float>::max()) << level;
    // From 3 up, the level's short name picks the key. Level 7 is SkurlAiming, which the tuning
    // sets to 7, so a level that read its neighbour's key would be off by one.
    for (int32_t level = 3; level < kInterestLevelCount; ++level)
        EXPECT_EQ(rig.camera->GetManualControlTimeout(level), float(level)) << GetInterestShortName(level);
}

TEST(CameraManTest, TheZoomFractionRunsFromCloseToFarAndIsZeroWithoutARange)
{
    TestView kit;
    Rig rig(kTuning);
    // Bounds this wide keep the clamp from moving the camera, so the zoom below is exactly the z
    // that was asked for.
    rig.camera->SetBounds({-100000.0f, -100000.0f}, {100000.0f, 100000.0f});
    rig.camera->JumpTo({0.0f, 0.0f, 600.0f});
    // (600 - 100) / (1100 - 100) = 0.5.
    EXPECT_EQ(rig.camera->GetZoomFraction(), 0.5f);
    // A move is pushed and sets the tracking speed for the zoom: c + f (far - c), c = 0.5 * 8 * 0.5.
    rig.camera->Update(0.0f);
    // With c = 2 and far = 40 this is 2 + 0.5 * 38 = 21. The speed is worked out in Update, not in
    // JumpTo, so the call above is needed.
    EXPECT_EQ(rig.camera->GetMaxTrackingSpeed(), 2.0f + 0.5f * (40.0f - 2.0f));
    rig.camera.Reset();
    rig.harness.reset();
    // One range is empty and one is reversed. At z = 700 the reversed one would give (700 - 900) /
    // (300 - 900), about 0.33, if it were simply divided out; the expected 0 shows that a range
    // that isn't positive counts as none.
    for (const char* vars : {"GameVars = { Camera = { Zoom = { CloseDistance = 500; FarDistance = 500; } } }",
                             "GameVars = { Camera = { Zoom = { CloseDistance = 900; FarDistance = 300; } } }"})
    {
        Rig flat(vars);
        flat.camera->SetBounds({-100000.0f, -100000.0f}, {100000.0f, 100000.0f});
        flat.camera->JumpTo({0.0f, 0.0f, 700.0f});
        EXPECT_EQ(flat.camera->GetZoomFraction(), 0.0f) << vars;
        flat.camera->Update(0.0f);
        // These variables have no LerpSpeed, so both speeds read zero. Dividing by the empty range
        // would give infinity, and infinity times a zero speed span is NaN, which would then
        // spread through the tracking.
        EXPECT_FALSE(std::isnan(flat.camera->GetMaxTrackingSpeed())) << vars;
    }
}

TEST(CameraManTest, InterestLevelsAndTheirNames)
{
    struct Case
    {
        const char* text;
        int32_t level;
    };
    // Letter case is ignored. Empty or unknown text falls back to 12, the same level as Max, while
    // a null pointer gives 2, the level of None, so null and empty text are not interchangeable.
    const Case cases[] = {{"skurlaiming", 7}, {"SKURLMOVING", 11}, {"Offscreen", 0}, {"None", 2},
                          {"veryhigh", 10},   {"Max", 12},         {"max", 12},       {"", 12},
                          {"Nonsense", 12},   {nullptr, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(CameraInterestFromName(c.text), c.level) << (c.text != nullptr ? c.text : "null");
    EXPECT_STREQ(GetInterestName(7), "kInterest_SkurlAiming");
    EXPECT_STREQ(GetInterestShortName(12), "Max");
    // 13 is the first number past the last level. Out-of-range levels, negative ones included,
    // give a printable placeholder and not null, so the result can go straight into a message.
    for (int32_t level : {13, -1, 1000})
    {
        EXPECT_STREQ(GetInterestName(level), "[unknown interest id]") << level;
        EXPECT_STREQ(GetInterestShortName(level), "[unknown interest id]") << level;
    }
    // Every short name reads back as its own level but Max, which every unknown text gives.
    for (int32_t level = 0; level < kInterestLevelCount; ++level)
        EXPECT_EQ(CameraInterestFromName(GetInterestShortName(level)), level);
    EXPECT_EQ(CameraMan::GetInterestColour(12)[1], 1.0f);
    EXPECT_EQ(CameraMan::GetInterestColour(0)[2], 0.1f);
}

// The view from z = 1000 straight down is 1000 tan a wide each side of the camera.
TEST(CameraManTest, TheClampKeepsTheViewInsideTheBounds)
{
    TestView kit;
    Rig rig(kFlat);
    const float halfX = 1000.0f * GameApp::kHalfWidthFactor;
    // The vertical half follows from the horizontal one by the screen's height over its width.
    const float halfY = halfX * CameraTestKit::kHeight / CameraTestKit::kWidth;
    struct Case
    {
        const char* what;
        XVector2f minimum, maximum;
        XVector3f asked, expected;
    };
    const XVector2f low{-1000.0f, -500.0f}, high{1000.0f, 500.0f};
    // Where the view fits, the camera stops half a view short of the edge. Where it is larger than
    // the bounds on an axis, that axis goes to the middle whichever way was asked: x from 0 to 200
    // gives 100, y from -500 to -300 gives -400. All three coordinates are then rounded, with
    // halves going away from zero: 10.5 becomes 11, -10.5 becomes -11 and 2.5 becomes 3, where
    // rounding to even would give 10, -10 and 2.
    const Case cases[] = {
        {"inside", low, high, {10.0f, -20.0f, 1000.0f}, {10.0f, -20.0f, 1000.0f}},
        {"top right", low, high, {5000.0f, 5000.0f, 1000.0f},
         {std::round(1000.0f - halfX), std::round(500.0f - halfY), 1000.0f}},
        {"bottom left", low, high, {-5000.0f, -5000.0f, 1000.0f},
         {std::round(-1000.0f + halfX), std::round(-500.0f + halfY), 1000.0f}},
        {"top left", low, high, {-5000.0f, 5000.0f, 1000.0f},
         {std::round(-1000.0f + halfX), std::round(500.0f - halfY), 1000.0f}},
        {"bottom right", low, high, {5000.0f, -5000.0f, 1000.0f},
         {std::round(1000.0f - halfX), std::round(-500.0f + halfY), 1000.0f}},
        {"narrow: the middle", {0.0f, -500.0f}, {200.0f, 500.0f}, {-3000.0f, 0.0f, 1000.0f},
         {100.0f, 0.0f, 1000.0f}},
        {"narrow, asked the other way", {0.0f, -500.0f}, {200.0f, 500.0f}, {3000.0f, 0.0f, 1000.0f},
         {100.0f, 0.0f, 1000.0f}},
        {"low: the middle in y", low, {1000.0f, -300.0f}, {0.0f, 900.0f, 1000.0f}, {0.0f, -400.0f, 1000.0f}},
        {"halves away from zero", {-100.0f, -100.0f}, {100.0f, 100.0f}, {10.5f, -10.5f, 2.5f}, {11.0f, -11.0f, 3.0f}},
        {"negative half on z", {-100.0f, -100.0f}, {100.0f, 100.0f}, {-0.5f, 0.5f, -2.5f}, {-1.0f, 1.0f, -3.0f}},
    };
    for (const Case& c : cases)
    {
        // Setting new bounds replaces the old ones, so a single camera serves the whole table.
        rig.camera->SetBounds(c.minimum, c.maximum);
        XVector3f at = c.asked;
        // The clamp works in place on the vector it is given, so no row has to move the camera
        // itself.
        rig.camera->ClampToBounds(&at);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
        EXPECT_EQ(at.z, c.expected.z) << c.what;
    }
}

TEST(CameraManTest, TheFarLimitFitsTheLargestLandscapeOrAUnitSquareWithoutIt)
{
    TestView kit;
    const XCameraProjection p = CameraTestKit::GamePerspective();
    {
        Rig rig(kFlat);
        rig.camera->SetBounds({0.0f, 0.0f}, {1.0f, 1.0f});
        // Without a MaxLandscapeSize key the size counts as 1 by 1. The larger of the two ratios
        // is taken, so that width and height both fit.
        EXPECT_FLOAT_EQ(rig.camera->GetFarLandscapeLimit(), std::max(1.0f / (p.Right - p.Left), 1.0f / (p.Top - p.Bottom)));
    }
    Rig sized("GameVars = { Camera = { MaxLandscapeSize = { x = 8192; y = 4096; } } }");
    // The same tiny bounds as in the first half, yet a different limit is expected: it comes from
    // the size key and not from the bounds.
    sized.camera->SetBounds({0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(sized.camera->GetFarLandscapeLimit(),
                    std::max(8192.0f / (p.Right - p.Left), 4096.0f / (p.Top - p.Bottom)));
}

TEST(CameraManTest, AMoveWithinOneUnitOfTheLastRequestDoesNothingEvenAfterTheCameraMoved)
{
    TestView kit;
    Rig rig(kTuning);
    rig.camera->SetBounds({-100000.0f, -100000.0f}, {100000.0f, 100000.0f});
    rig.camera->JumpTo({0.0f, 0.0f, 600.0f});
    // The camera stands at the rounded 300, but the request is remembered as it was asked, 300.2.
    // The checks below measure from that remembered value.
    rig.camera->MoveTo(300.2f, 100.0f);
    EXPECT_EQ(rig.camera->GetPosition().x, 300.0f);
    EXPECT_EQ(rig.camera->GetLookPoint().y, 150.0f) << "the look point sits TargetYOffset above";
    EXPECT_EQ(rig.camera->GetRestPosition().x, 300.0f);
    // A jump moves the camera without touching the remembered request, which is what makes the
    // next move a useful check.
    rig.camera->JumpTo({-50.0f, -50.0f, 600.0f});
    // Only 0.7 and 0.3 away from the remembered (300.2, 100), so it is dropped although the camera
    // stands some 350 units off in x.
    rig.camera->MoveTo(300.9f, 100.3f);
    EXPECT_EQ(rig.camera->GetPosition().x, -50.0f) << "within 1 unit of the last request";
    // 1.1 away from 300.2, so it is taken. It is just 0.4 away from the dropped 300.9, which shows
    // that a dropped request isn't remembered; otherwise a slow drift could be ignored for ever.
    rig.camera->MoveTo(301.3f, 100.0f);
    EXPECT_EQ(rig.camera->GetPosition().x, 301.0f);
    EXPECT_EQ(rig.camera->GetPosition().z, 600.0f) << "the zoom stays";
}

TEST(CameraManTest, ARenderPushesThePoseToTheCamerasTheListenerAndTheRumble)
{
    TestView kit;
    Rig rig(kTuning);
    HuxPtr<PadInteractionMan> pads = rig.harness->Attach<PadInteractionMan>(CLSID_PadInteractionMan);
    HuxPtr<TaskObject> background = rig.harness->Attach<TaskObject>(CLSID_BackgroundMan);
    XAudioManager* audio = XAudioManager::GetInstance();
    ASSERT_NE(audio, nullptr);
    // The manager has to be initialised before the listener is asked for, and before the render
    // that is to reach it.
    ASSERT_EQ(audio->Initialise(), S_OK);
    ASSERT_NE(audio->GetListener(), nullptr);
    rig.camera->SetBounds({-100000.0f, -100000.0f}, {100000.0f, 100000.0f});
    rig.camera->JumpTo({0.0f, 0.0f, 600.0f});
    rig.camera->MoveTo(123.4f, 56.7f);
    // A render straight after a move: the new pose waits for the next Update, so the scene camera
    // must still be at its start.
    rig.camera->RenderUpdate(0.0f);
    EXPECT_EQ(kit.scene->GetPosition()->x, 0.0f) << "nothing is pushed before the logic step";
    rig.camera->Update(0.0f);
    rig.camera->RenderUpdate(0.0f);
    const XVector3f eye = *kit.scene->GetPosition();
    const XVector3f look = *kit.scene->GetTarget();
    EXPECT_EQ(eye.x, 123.0f);
    EXPECT_EQ(eye.y, 57.0f);
    EXPECT_EQ(eye.z, 600.0f);
    EXPECT_EQ(look.x, 123.0f);
    // The look point is the rounded eye y plus TargetYOffset, 57 + 50 = 107, on the world plane at
    // z = 0.
    EXPECT_EQ(look.y, 107.0f);
    EXPECT_EQ(look.z, 0.0f);
    // The background keeps its own x and y and takes the scene's z, eye and target.
    EXPECT_EQ(kit.background->GetPosition()->x, 11.0f);
    EXPECT_EQ(kit.background->GetPosition()->y, 22.0f);
    EXPECT_EQ(kit.background->GetPosition()->z, 600.0f);
    EXPECT_EQ(kit.background->GetTarget()->x, 13.0f);
    EXPECT_EQ(kit.background->GetTarget()->z, 0.0f);
    if (background)
    {
        // (600 - 100) / 1000, from the tuning's close and far distances.
        const float fraction = 0.5f;
        EXPECT_EQ(rig.camera->GetRenderZoomFraction(), fraction);
        EXPECT_EQ(kit.third->GetPosition()->x, 123.0f);
        // The third camera shares the zoom fraction but spreads it over its own range, from the
        // close distance 100 up to the far landscape limit, so it zooms at a different rate from
        // the scene.
        EXPECT_EQ(kit.third->GetPosition()->z,
                  100.0f + fraction * (rig.camera->GetFarLandscapeLimit() - 100.0f));
        EXPECT_EQ(kit.third->GetTarget()->y, 107.0f);
    }
    else
        ADD_FAILURE() << "no background manager by its class id";
    XVector3f heard{}, forward{}, up{};
    audio->GetListener()->GetPosition(&heard);
    audio->GetListener()->GetOrientation(&forward, &up);
    // The listener sits at the look point, one unit off the world plane, and not at the eye.
    // Sounds are therefore heard from what the screen is centred on, whatever the zoom.
    EXPECT_EQ(heard.x, 123.0f);
    EXPECT_EQ(heard.y, 107.0f);
    EXPECT_EQ(heard.z, 1.0f);
    // The listener faces from the eye to the look point, (0, 50, -600), scaled to length one.
    const float length = std::sqrt(50.0f * 50.0f + 600.0f * 600.0f);
    EXPECT_FLOAT_EQ(forward.y, 50.0f / length);
    EXPECT_FLOAT_EQ(forward.z, -600.0f / length);
    EXPECT_EQ(up.y, 1.0f) << "the scene camera's up, normalised";
    EXPECT_EQ(pads->GetCameraLook().x, 123.0f);
    EXPECT_EQ(pads->GetCameraLook().y, 107.0f);
    // 600 / 100 = 6, a plain ratio and not the zoom fraction used above.
    EXPECT_EQ(pads->GetCameraZoomRatio(), 6.0f) << "eye z over the close distance";
    // Nothing changed: the next render pushes nothing over what a test put there.
    kit.scene->SetPosition({1.0f, 2.0f, 3.0f});
    rig.camera->Update(0.0f);
    rig.camera->RenderUpdate(0.0f);
    EXPECT_EQ(kit.scene->GetPosition()->x, 1.0f);
    // Lets go of the audio manager that this test initialised; the raw pointer must not be used
    // after this.
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XAudioManager);
}

// The input block, byte for byte as the peers checksum it.
TEST(CameraManTest, TheChecksumCoversTheInputBlockOnly)
{
    // Starts from an empty list of actions, so what earlier tests registered can't change the
    // indices.
    ClearInputActions();
    for (const char* name : {"SkurlFireWeapon", "CameraZoomOut", "CameraZoomIn"})
        RegisterInputAction(name);
    Rig rig(kTuning);
    // The block as bytes: 22 current values as floats from 0, the 22 saved values from 88, one
    // flag byte per slot from 176, and the rest from 198 up to 204. A change to the camera's input
    // block that moves any of these changes the checksum, and peers would then disagree.
    std::vector<uint8_t> golden(204, 0);
    const float half = 0.5f;
    // The two pointer slots start at 0.5 in both halves. Slot 10 is bytes 40 to 43 of the current
    // values and 128 to 131 of the saved ones.
    for (uint32_t slot : {10u, 11u})
    {
        std::memcpy(&golden[slot * 4], &half, 4);
        std::memcpy(&golden[88 + slot * 4], &half, 4);
    }
    golden[198] = 0xFF;
    golden[199] = 0xFF;
    golden[200] = 0x3F;
    EXPECT_EQ(rig.camera->GetSnapshotChecksum(), Snapshot::Checksum(golden.data(), 204));
    char text[16];
    // Eight hex digits with a space on each side: ten characters and the terminator, which fit the
    // 16 bytes.
    std::snprintf(text, sizeof text, " %08x ", Snapshot::Checksum(golden.data(), 204));
    EXPECT_STREQ(static_cast<const char*>(rig.camera->DescribeSnapshot()), text);
    // A press of "CameraZoomIn" (slot 15) at 0.75: the value and the pressed-edge flags.
    const int32_t zoomIn = FindInputAction("CameraZoomIn");
    ASSERT_GE(zoomIn, 0);
    // The event carries the action's index in the registered list, while the value has to land in
    // the block's own slot 15; the two numberings are separate.
    rig.camera->OnInputEvent(16, zoomIn, 0.75f);
    const float value = 0.75f;
    // Just the current value changes, at bytes 60 to 63. The saved copy of slot 15 stays zero,
    // which the reset below relies on.
    std::memcpy(&golden[15 * 4], &value, 4);
    golden[176 + 15] = 0x21;
    EXPECT_EQ(rig.camera->GetSnapshotChecksum(), Snapshot::Checksum(golden.data(), 204));
    // The end of the input frame keeps the level, the turn's start restores the saved values.
    rig.camera->OnInputEvent(-1, -1, 0.0f);
    // 0x21 becomes 0x01: the edge bit 0x20 lasts for one input frame, while the held bit 0x01
    // stays until something releases it.
    EXPECT_EQ(rig.camera->GetInputBlock().flags[15], 0x01);
    // Copies the saved half over the current one, so slot 15 goes from 0.75 back to 0, and clears
    // its flag.
    rig.camera->ResetInput();
    EXPECT_EQ(rig.camera->GetInputBlock().values[15], 0.0f);
    EXPECT_EQ(rig.camera->GetInputBlock().flags[15], 0x00);
    // Left out of the snapshot walks.
    EXPECT_EQ(rig.camera->IsSnapshotEnabled(), 0);
    EXPECT_EQ(rig.camera->GetSnapshotSize(0), 0u);
    EXPECT_EQ(rig.camera->GetRunState(), 3);
    ClearInputActions();
}

TEST(CameraManTest, AReplayShowsTheRecordedCameraAndGivesTheLiveOneBack)
{
    Rig rig(kTuning);
    // Magnitude, frequency, duration and fade, in that order. Numbers 1 to 6 mark the recorded
    // shake and 7 to 12 the live one, so each check can tell which state it sees.
    rig.camera->StartShake({1.0f, 2.0f}, {3.0f, 4.0f}, 5.0f, 6.0f);
    // Writes the state into area 0, the recording. The tracking mode is still the starting 1 here,
    // which is what the replay must show later.
    rig.camera->SaveReplayState();
    EXPECT_EQ(rig.camera->GetReplayArea(0).shake.magnitude.y, 2.0f);
    rig.camera->StartShake({7.0f, 8.0f}, {9.0f, 10.0f}, 11.0f, 12.0f);
    rig.camera->SetTrackingMode(2);
    // Puts the live state into area 1 first and then loads area 0. The other order would overwrite
    // the live state before it was kept.
    rig.camera->EnterReplayState();
    EXPECT_EQ(rig.camera->GetShake().magnitude.x, 1.0f) << "the recording's start";
    EXPECT_EQ(rig.camera->GetShake().duration, 5.0f);
    EXPECT_EQ(rig.camera->GetTrackingMode(), 1u);
    EXPECT_EQ(rig.camera->GetReplayArea(1).shake.magnitude.x, 7.0f) << "the live state kept";
    // A change made during the replay. Leaving takes the state back from area 1, so this 0 is lost
    // and the mode is 2 again.
    rig.camera->SetTrackingMode(0);
    rig.camera->LeaveReplayState();
    EXPECT_EQ(rig.camera->GetShake().magnitude.x, 7.0f);
    EXPECT_EQ(rig.camera->GetShake().fadeOffDuration, 12.0f);
    EXPECT_EQ(rig.camera->GetTrackingMode(), 2u);
}

TEST(CameraManTest, TrackingAndInputControls)
{
    Rig rig(kTuning);
    // The state starts at 2, as the tuning test checks; disabling gives 0 and enabling gives 1, so
    // the starting 2 is a state of its own.
    rig.camera->SetInputEnabled(false);
    EXPECT_EQ(rig.camera->GetInputState(), 0);
    rig.camera->SetInputEnabled(true);
    EXPECT_EQ(rig.camera->GetInputState(), 1);
    rig.camera->SetInputEnabled(true);
    EXPECT_EQ(rig.camera->GetInputState(), 1) << "already enabled";
    rig.camera->SetTrackingMode(2);
    // Mode 2 has to survive both resets; of the calls in this test, it is the hold and the round
    // reset that change it.
    rig.camera->ResetLookTimer();
    rig.camera->ResetTracking();
    EXPECT_EQ(rig.camera->GetTrackingMode(), 2u);
    rig.camera->HoldPosition();
    EXPECT_EQ(rig.camera->GetTrackingMode(), 0u);
    rig.camera->StartShake({1.0f, 1.0f}, {1.0f, 1.0f}, 1.0f, 1.0f);
    // A new round undoes what play changed: tracking returns to 1, the shake stops and takes the
    // tuning's numbers again, and the rest position goes back out to the far distance.
    rig.camera->ResetForRound();
    EXPECT_EQ(rig.camera->GetTrackingMode(), 1u);
    EXPECT_EQ(rig.camera->GetShake().state, 0u);
    EXPECT_EQ(rig.camera->GetShake().magnitude.x, 3.0f) << "the tuning's default again";
    EXPECT_EQ(rig.camera->GetRestPosition().z, 1100.0f);
}
// The round and turn logic reach the camera through their notices.
TEST(CameraManTest, TheRoundAndTurnNoticesReachTheCamera)
{
    ClearInputActions();
    RegisterInputAction("CameraCentre");
    Rig rig(kTuning);
    // Neither service is handed the camera: a notice told to them finds it through the running
    // game, so the Rig has to exist before the first Tell.
    TurnServices turn;
    RoundServices round;
    // Puts a value into slot 20, so the turn-start notice has something to clear.
    rig.camera->OnInputEvent(16, FindInputAction("CameraCentre"), 1.0f);
    turn.Tell(TurnServices::kNotice_CameraTurnStarts, 0);
    EXPECT_EQ(rig.camera->GetInputBlock().values[20], 0.0f) << "the input starts afresh";
    EXPECT_EQ(rig.camera->GetInputBlock().flags[20], 0);
    // Mode 1 is set first, so the 0 after the hold notice can only come from that notice.
    rig.camera->SetTrackingMode(1);
    turn.Tell(TurnServices::kNotice_CameraHoldPosition, 0);
    EXPECT_EQ(rig.camera->GetTrackingMode(), 0u);
    turn.Tell(TurnServices::kNotice_CameraHotSeat, 0);
    EXPECT_EQ(rig.camera->GetLookTimer(), 1000.0f);
    // The notice's number is the switch: 0 takes control from the player and 1 gives it back, with
    // the same input states as SetInputEnabled.
    round.Tell(RoundServices::kNotice_CameraPlayerControl, 0);
    EXPECT_EQ(rig.camera->GetInputState(), 0);
    round.Tell(RoundServices::kNotice_CameraPlayerControl, 1);
    EXPECT_EQ(rig.camera->GetInputState(), 1);
    EXPECT_EQ(rig.camera->GetPosition().z, 0.0f);
    // The intro is prepared but held at its start. Two notices are needed in this order: the
    // round's to set it up and the turn's to let it run.
    round.Tell(RoundServices::kNotice_CameraIntro, -1);
    EXPECT_TRUE(rig.camera->IsIntroStartPaused()) << "and waits for the turn logic's cue";
    turn.Tell(TurnServices::kNotice_CameraResumeIntro, 0);
    EXPECT_FALSE(rig.camera->IsIntroStartPaused());
    ClearInputActions();
}
// A closed cavern keeps the screen inside the landscape itself; its top shows the overscan only
// once the water stands at or above the landscape's middle.
TEST(CameraManTest, ACavernKeepsTheViewInsideTheLandscapeAndItsTopOverscanWaitsForTheWater)
{
    TestView kit;
    Rig rig("GameVars = { Camera = { Overscan = { CavernTop = 40; } } }");
    WS_System* world = WS_System::GetInstance();
    // Marked as a cavern before the landscape is made; the assertion after it confirms that the
    // landscape took this over.
    world->GetWorldInfo().SetCavern(true, true);
    // Kept so that the level can be put back at the end, since the world outlives this test.
    const float water = world->GetWaterLevel();
    rig.harness->MakeLandscape();
    ASSERT_TRUE(LandscapeMan::Get()->IsCavern());
    // Far wider than the landscape, so the edges found below come from the landscape's rectangle
    // and not from these bounds.
    rig.camera->SetBounds({-100000.0f, -100000.0f}, {100000.0f, 100000.0f});
    const WS_Rect rect = LandscapeMan::GetWorldBounds();
    const float halfX = 1000.0f * GameApp::kHalfWidthFactor;
    const float halfY = halfX * CameraTestKit::kHeight / CameraTestKit::kWidth;
    const float middle = (rect.top + rect.bottom) * 0.5f;
    struct Case
    {
        float waterLevel;
        XVector3f asked, expected;
    };
    // y grows upwards, so the overscan is added to the top limit. One unit below the middle the
    // top gets nothing; at the middle and above it the view may go 40 units higher. The side
    // limits don't gain anything from the water.
    const Case cases[] = {
        {middle - 1.0f, {-100000.0f, 100000.0f, 1000.0f},
         {std::round(rect.left + halfX), std::round(rect.top - halfY), 1000.0f}},
        {middle + 1.0f, {100000.0f, 100000.0f, 1000.0f},
         {std::round(rect.right - halfX), std::round(rect.top - halfY + 40.0f), 1000.0f}},
        {middle, {0.0f, 100000.0f, 1000.0f}, {0.0f, std::round(rect.top - halfY + 40.0f), 1000.0f}},
    };
    for (const Case& c : cases)
    {
        world->SetWaterLevel(c.waterLevel);
        XVector3f at = c.asked;
        rig.camera->ClampToBounds(&at);
        EXPECT_NEAR(at.x, c.expected.x, 1.0f) << c.waterLevel;
        EXPECT_NEAR(at.y, c.expected.y, 1.0f) << c.waterLevel;
    }
    world->SetWaterLevel(water);
    world->GetWorldInfo().SetCavern(false, false);
}
} // namespace

namespace
{
// On the shipped tuning and the game's tilted camera, a camera asked anywhere, close in or far
// out, is pushed to a pose whose four screen corners land inside the bounds (within the clamp's
// rounding): the clamp's view of the corners and the pushed view agree.
TEST(CameraManTest, OnTheShippedTuningThePushedViewsCornersStayInsideTheBounds)
{
    TestView kit;
    MatchHarness::Harness harness{MatchHarness::HarnessOptions{}};
    HuxPtr<CameraMan> camera;
    {
        // The bundle stays mounted just for this block. The options file is loaded before the
        // camera is attached, so the camera starts with the shipped values, and nothing after the
        // block reads from the bundle.
        MaskTestKit::MountedBundle bundle;
        ASSERT_EQ(GameVars::LoadFile("bootScripts:/Scripts/GameOptions.txt"), S_OK);
        camera = harness.Attach<CameraMan>(CLSID_CameraMan);
        ASSERT_TRUE(camera);
        camera->AttachSceneCamera();
    }
    const XVector2f low{-2048.0f, -1024.0f}, high{2048.0f, 1024.0f};
    camera->SetBounds(low, high);
    // Makes sure the loop below really tries two different zooms, the nearest and the farthest.
    ASSERT_GT(camera->GetFarDistance(), camera->GetCloseDistance()) << "the data's far above the derived close";
    for (const float z : {camera->GetCloseDistance(), camera->GetFarDistance()})
        for (const XVector2f asked : {XVector2f{5000.0f, 5000.0f}, XVector2f{-5000.0f, -5000.0f},
                                      XVector2f{-5000.0f, 5000.0f}, XVector2f{5000.0f, -5000.0f}})
        {
            SCOPED_TRACE(testing::Message() << "z " << z << " asked " << asked.x << ", " << asked.y);
            // Each ask lies well outside the bounds on both axes, so both limits of the clamp are
            // used: two zooms times four directions make eight poses.
            camera->JumpTo({asked.x, asked.y, z});
            // Both steps are needed: until the render, the scene camera that is measured below
            // still holds the previous pose.
            camera->Update(0.0f);
            camera->RenderUpdate(0.0f);
            for (const float u : {0.0f, 1.0f})
                for (const float v : {0.0f, 1.0f})
                {
                    // Goes back from the screen to the world through the scene camera, apart from
                    // the clamp's own arithmetic. u and v of 0 and 1 are the screen's edges, and
                    // the one unit of slack covers the clamp's rounding of the position.
                    const XVector2f corner = ScreenToWorld(kit.scene.Get(), u, v);
                    EXPECT_GE(corner.x, low.x - 1.0f) << "u " << u << " v " << v;
                    EXPECT_LE(corner.x, high.x + 1.0f) << "u " << u << " v " << v;
                    EXPECT_GE(corner.y, low.y - 1.0f) << "u " << u << " v " << v;
                    EXPECT_LE(corner.y, high.y + 1.0f) << "u " << u << " v " << v;
                }
        }
}
} // namespace

// One pose of the scene camera and one point on the world plane, with the answer expected for it.
struct OffScreenCase
{
    XVector3f eye, target;
    float x, y;
    bool off;
};

// A camera with no zoom yet has its eye on the world plane and sees none of it: every point is
// off screen, whether it looks along the plane or at its own eye, and a zoomed camera still sees
// the point below it and not one far beside it.
TEST(CameraManTest, ACameraOnTheWorldPlaneHasEveryPointOffScreen)
{
    TestView kit;
    Rig rig(kTuning);
    // The first row has no view direction at all, since eye and target are the same point. The
    // next three look along the plane, and the fourth asks about the eye's own spot. The last two
    // share a pose 600 above the plane, so just the point's distance decides between them.
    const OffScreenCase cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, true},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, 0.0f, 0.0f, true},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, 100.0f, 50.0f, true},
        {{30.0f, 40.0f, 0.0f}, {30.0f, 90.0f, 0.0f}, 30.0f, 40.0f, true},
        {{0.0f, 0.0f, 600.0f}, {0.0f, 50.0f, 0.0f}, 0.0f, 0.0f, false},
        {{0.0f, 0.0f, 600.0f}, {0.0f, 50.0f, 0.0f}, 5000.0f, 0.0f, true},
    };
    for (const OffScreenCase& c : cases)
    {
        // The pose goes straight to the scene camera, past the manager's moves and clamp, because
        // the off-screen check reads that camera. No Update or render is needed, and one would
        // risk pushing the manager's own pose over it.
        kit.scene->SetPosition(c.eye);
        kit.scene->SetTarget(c.target);
        EXPECT_EQ(rig.camera->IsOffScreen(c.x, c.y), c.off)
            << "eye z " << c.eye.z << " target y " << c.target.y << " point (" << c.x << ", " << c.y << ")";
    }
}
