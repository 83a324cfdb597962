// The camera's glides and the round's intro shot, stepped by the harness's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Main/Code/Game/Src/Skurls/Camera/CameraRig.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
using CameraTestKit::CameraRig;

// Close and far distances of 100 and 5000 are the z values the tests expect. The loading time of
// 0.5 s is added to a glide's hold.
constexpr const char* kTuning = "GameVars = { Camera = {"
                                " Zoom = { CloseDistance = 100; FarDistance = 5000; AnimTime = 0.5; }"
                                " IntroCameraEndZoomMod = 1; LoadingTransactionTime = 0.5; } }";

// The derivative of the curve's cubic at its elapsed time, in units per second.
float SlopeAt(const CameraMan::GlideCurve& c)
{
    const float u = c.elapsed;
    return c.slope + 3.0f * c.cubic * u * u + 2.0f * c.square * u;
}

// A glide runs from the frame after it is asked; each frame after that is 1/60 s of it.
TEST(CameraGlideTest, AGlideIsACubicThatArrivesWithZeroSlope)
{
    CameraRig rig(kTuning);
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.camera->StartGlide({0.0f, 0.0f, 1000.0f}, {100.0f, 0.0f, 1000.0f}, 1.0f, 0.0f);
    // The state is 1 when a glide is asked for, 2 while it runs and 0 when there is none.
    EXPECT_EQ(rig.camera->GetGlideState(), 1u);
    rig.Frames(31);
    const CameraMan::GlideCurve& x = rig.camera->GetCurve(0);
    EXPECT_NEAR(x.elapsed, 0.5f, 1e-5f);
    // With no slope at either end the curve over 1 s is 300u² - 200u³, which at u = 0.5 gives 75 -
    // 25 = 50.
    EXPECT_NEAR(x.value, 50.0f, 1e-3f) << "half way in half the time";
    // Compared exactly although the curve is only near 50: the small float error must not reach
    // the position.
    EXPECT_EQ(rig.camera->GetPosition().x, 50.0f);
    EXPECT_EQ(rig.camera->GetGlideState(), 2u);
    // Sixty steps of 1/60 s in float fall a hair short of 1 s: the end comes one frame later.
    rig.Frames(30);
    EXPECT_NEAR(x.value, 100.0f, 1e-3f);
    rig.Frames(1);
    // The last step sets the end value itself, so no rounding error is left behind.
    EXPECT_EQ(x.value, 100.0f);
    EXPECT_EQ(x.active, 0);
    // 600u - 600u² is zero at u = 1.
    EXPECT_NEAR(SlopeAt(x), 0.0f, 1e-3f);
    EXPECT_EQ(rig.camera->GetGlideState(), 0u);
    EXPECT_EQ(rig.camera->GetPosition().x, 100.0f);
    // The rest position and the tracking target move to the glide's end too, so that neither still
    // holds the place where it began.
    EXPECT_EQ(rig.camera->GetRestPosition().x, 100.0f);
    EXPECT_EQ(rig.camera->GetTrackingTarget().x, 100.0f) << "tracking goes on from the end";
}

TEST(CameraGlideTest, AGlideOverARunningOneStartsWithItsSlope)
{
    CameraRig rig(kTuning);
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.camera->StartGlide({0.0f, 0.0f, 1000.0f}, {100.0f, 0.0f, 1000.0f}, 1.0f, 0.0f);
    // One frame to start and 15 to run, 0.25 s: the slope is then 150 - 37.5 = 112.5, well over
    // the bound of 50 below.
    rig.Frames(16);
    const float running = SlopeAt(rig.camera->GetCurve(0));
    ASSERT_GT(running, 50.0f);
    // Copied out first, because the next StartGlide sets the same curve anew.
    const float value = rig.camera->GetCurve(0).value;
    rig.camera->StartGlide({value, 0.0f, 1000.0f}, {400.0f, 0.0f, 1000.0f}, 1.0f, 0.0f);
    EXPECT_EQ(rig.camera->GetCurve(0).slope, running) << "no kink where the glides meet";
    // Both glides keep z at 1000, so curve 2 had nothing to run.
    EXPECT_EQ(rig.camera->GetCurve(2).slope, 0.0f) << "the zoom curve was idle: no slope";
    EXPECT_EQ(rig.camera->GetCurve(0).value, value) << "from where the camera is";
}

TEST(CameraGlideTest, NoUsableDistanceOrDurationIsAJump)
{
    struct Case
    {
        const char* what;
        XVector3f to;
        float duration;
        bool glides;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first two rows lie on either side of the smallest squared distance that still glides.
    // The others are far enough apart but have a duration that cannot be divided into steps.
    const Case cases[] = {
        {"0.09 squared apart", {0.3f, 0.0f, 1000.0f}, 1.0f, false},
        {"0.1156 squared apart", {0.34f, 0.0f, 1000.0f}, 1.0f, true},
        {"no time", {300.0f, 0.0f, 2000.0f}, 0.0f, false},
        {"negative time", {300.0f, 0.0f, 2000.0f}, -1.0f, false},
        {"NaN time", {300.0f, 0.0f, 2000.0f}, nan, false},
        {"endless time", {300.0f, 0.0f, 2000.0f}, std::numeric_limits<float>::infinity(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CameraRig rig(kTuning);
        rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
        rig.camera->StartGlide({0.0f, 0.0f, 1000.0f}, c.to, c.duration, 0.0f);
        EXPECT_EQ(rig.camera->GetCurve(0).active != 0, c.glides);
        if (c.glides)
            continue;
        // A jump rounds x to a whole unit, so 0.3 becomes 0, and takes z as given.
        EXPECT_EQ(rig.camera->GetPosition().x, std::round(c.to.x));
        EXPECT_EQ(rig.camera->GetPosition().z, c.to.z);
        // Later frames must not take up a leftover curve and move the camera off the end or to no
        // number.
        rig.Frames(3);
        EXPECT_EQ(rig.camera->GetGlideState(), 0u);
        EXPECT_TRUE(std::isfinite(rig.camera->GetPosition().x) && std::isfinite(rig.camera->GetPosition().z));
        EXPECT_EQ(rig.camera->GetPosition().x, std::round(c.to.x)) << "the end reached, and kept";
    }
}

TEST(CameraGlideTest, AHoldWaitsTheLoadingTimeAndItsOwnBeforeMoving)
{
    CameraRig rig(kTuning);
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.camera->StartGlide({0.0f, 0.0f, 1000.0f}, {100.0f, 0.0f, 1000.0f}, 1.0f, 0.25f);
    // The loading time of 0.5 s plus the glide's own 0.25 s; both are exact in binary, so the sum
    // is compared exactly.
    EXPECT_EQ(rig.camera->GetGlideHoldTime(), 0.75f);
    // The first frame makes the glide run; 45 more spend the hold.
    rig.Frames(46);
    EXPECT_EQ(rig.camera->GetCurve(0).elapsed, 0.0f);
    EXPECT_EQ(rig.camera->GetPosition().x, 0.0f);
    // Two frames, not one, as the float countdown may leave a remainder after 45 steps.
    rig.Frames(2);
    EXPECT_GT(rig.camera->GetCurve(0).elapsed, 0.0f);
}

TEST(CameraGlideTest, GlidingOutToFarNeverMovesXOrY)
{
    CameraRig rig(kTuning);
    rig.camera->JumpTo({10.0f, 20.0f, 500.0f});
    rig.camera->StartGlide({10.0f, 20.0f, 500.0f}, {300.0f, 300.0f, 500.0f}, 2.0f, 0.0f);
    // The glide has run for 9 of its 120 steps, so x and y are moving when the next call comes.
    rig.Frames(10);
    const XVector3f at = rig.camera->GetPosition();
    rig.camera->GlideToFar(0.5f);
    // The x and y curves must be stopped at once, or they would carry the camera on towards 300.
    EXPECT_EQ(rig.camera->GetCurve(0).active, 0);
    EXPECT_EQ(rig.camera->GetCurve(1).active, 0);
    // 0.5 s is 30 steps; 40 frames leave room for the starting frame and the float remainder.
    for (int frame = 0; frame < 40; ++frame)
    {
        rig.Frames(1);
        EXPECT_EQ(rig.camera->GetPosition().x, at.x);
        EXPECT_EQ(rig.camera->GetPosition().y, at.y);
    }
    EXPECT_EQ(rig.camera->GetPosition().z, 5000.0f);
    EXPECT_EQ(rig.camera->GetGlideState(), 0u);
}

TEST(CameraGlideTest, GlideToTakesTheZoomOfItsKind)
{
    struct Case
    {
        int32_t kind;
        float z;
    };
    // Kinds 0 and 3 end at the close distance, 1 and 7 at the far one. Kind 2 is tested apart
    // below, since it needs a zoom from the caller.
    const Case cases[] = {{0, 100.0f}, {1, 5000.0f}, {3, 100.0f}, {7, 5000.0f}};
    for (const Case& c : cases)
    {
        CameraRig rig(kTuning);
        rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
        rig.camera->GlideTo(50.0f, 60.0f, c.kind, 0.5f);
        rig.Frames(40);
        EXPECT_EQ(rig.camera->GetPosition().z, c.z) << c.kind;
        EXPECT_EQ(rig.camera->GetPosition().x, 50.0f) << c.kind;
    }
    CameraRig rig(kTuning);
    EXPECT_EQ(rig.camera->ZoomOfKind(2, 50.0f), 100.0f) << "the explicit zoom held to the close distance";
    EXPECT_EQ(rig.camera->ZoomOfKind(2, 9000.0f), 5000.0f);
    // Between the limits the caller's zoom is taken unchanged.
    EXPECT_EQ(rig.camera->ZoomOfKind(2, 700.0f), 700.0f);
}

struct IntroRig : CameraRig
{
    IntroRig() : CameraRig(kTuning)
    {
        // From the origin at kind 1, the far zoom, to x = 200 at kind 0, the close one; paused, no
        // extra hold, 1 s long, and an explicit zoom that neither kind uses.
        camera->SetIntroCameraAnimation({0.0f, 0.0f}, 1, {200.0f, 0.0f}, 0, true, 0.0f, 1.0f, 0.0f);
    }
};

TEST(CameraGlideTest, APausedIntroWaitsForItsResumeAndThenGlides)
{
    IntroRig rig;
    // No frame has run yet: the call itself sets the pose, so the first picture is already right.
    EXPECT_EQ(rig.camera->GetPosition().z, 5000.0f) << "the start's far zoom at once";
    EXPECT_EQ(rig.view.scene->GetPosition()->z, 5000.0f) << "the scene camera too";
    // Two seconds, twice the glide's length, so an intro that ignored the pause would be over by
    // now.
    rig.Frames(120);
    EXPECT_TRUE(rig.camera->IsIntroRunning());
    EXPECT_EQ(rig.camera->GetPosition().x, 0.0f);
    rig.camera->ResumeIntroCam_WasPaused();
    rig.Frames(30);
    EXPECT_GT(rig.camera->GetPosition().x, 0.0f);
    EXPECT_TRUE(rig.camera->IsIntroRunning());
    // 70 frames since the resume, against the 60 steps the glide needs.
    rig.Frames(40);
    EXPECT_FALSE(rig.camera->IsIntroRunning());
    EXPECT_EQ(rig.camera->GetPosition().x, 200.0f);
    EXPECT_EQ(rig.camera->GetPosition().z, 100.0f);
}

TEST(CameraGlideTest, OnlineTheIntroRunsToTheSharedResumeTime)
{
    // The override is process-wide. It is set before the rig is made and lifted after the rig is
    // gone, so the camera sees one setting for its whole life.
    MatchSpec::SetNetworkGameOverride(true);
    {
        IntroRig rig;
        rig.Frames(10);
        EXPECT_TRUE(rig.camera->IsIntroRunning());
        rig.camera->ResumeIntroCam_WasPaused();
        const float resume = rig.camera->GetIntroResumeTime();
        EXPECT_NEAR(resume, rig.harness->tasks->GetGameTime() + 1.0f, 1e-5f);
        int frames = 0;
        // The limit of 200 frames ends the loop even if the intro never finishes.
        while (rig.camera->IsIntroRunning() && frames < 200)
        {
            rig.Frames(1);
            ++frames;
        }
        EXPECT_GT(rig.harness->tasks->GetGameTime(), resume);
        // The intro ends on the first frame past the shared time; the half frame extra allows for
        // rounding in the clock.
        EXPECT_LE(rig.harness->tasks->GetGameTime(), resume + 1.5f / 60.0f);
    }
    MatchSpec::SetNetworkGameOverride(false);
}

TEST(CameraGlideTest, AnyInputSkipsTheIntroOfflineButNotAPausedOneOnline)
{
    // The action registry is shared too, so it is emptied before and after.
    ClearInputActions();
    const int32_t any = RegisterInputAction("AnyInput");
    for (const bool online : {false, true})
    {
        SCOPED_TRACE(online ? "online" : "offline");
        MatchSpec::SetNetworkGameOverride(online);
        {
            IntroRig rig;
            rig.Frames(2);
            rig.camera->OnInputEvent(16, any, 1.0f);
            rig.Frames(1);
            // Both expectations use the loop's flag: online the paused intro and its curve go on,
            // offline one input ends both.
            EXPECT_EQ(rig.camera->IsIntroRunning(), online);
            EXPECT_EQ(rig.camera->GetCurve(0).active != 0, online);
        }
        MatchSpec::SetNetworkGameOverride(false);
    }
    ClearInputActions();
}

// Leaving a replay gives the live glide back whole: its curves, not the replay's.
TEST(CameraGlideTest, AZoomGlideLiveAtTheReplaysStartEndsAtItsOwnEndAfterIt)
{
    CameraRig rig(kTuning);
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.camera->StartGlide({0.0f, 0.0f, 1000.0f}, {0.0f, 0.0f, 2000.0f}, 1.0f, 0.0f);
    // The saved state holds a glide to 2000 with 9 of its 60 steps done.
    rig.Frames(10);
    rig.camera->SaveReplayState();
    rig.Frames(60);
    ASSERT_EQ(rig.camera->GetPosition().z, 2000.0f);
    // A second, live glide is under way when the replay begins, so the two curves differ in their
    // end: 4000 against 2000.
    rig.camera->StartGlide(rig.camera->GetPosition(), {0.0f, 0.0f, 4000.0f}, 1.0f, 0.0f);
    rig.Frames(10);
    rig.camera->EnterReplayState();
    EXPECT_EQ(rig.camera->GetCurve(2).end, 2000.0f) << "the replay shows the recorded glide";
    rig.Frames(20);
    rig.camera->LeaveReplayState();
    EXPECT_EQ(rig.camera->GetCurve(2).end, 4000.0f);
    // Enough frames for the 51 steps the live glide still lacks. Had the replay's curve stayed, z
    // would end at 2000.
    rig.Frames(70);
    EXPECT_EQ(rig.camera->GetGlideState(), 0u);
    EXPECT_EQ(rig.camera->GetPosition().z, 4000.0f);
}

TEST(CameraGlideTest, TheIntroIgnoresInputForItsTime)
{
    CameraRig rig("GameVars = { Camera = { IntroCameraInputIgnoreTime = 0.5; } }");
    rig.camera->StartIntroInputIgnore();
    EXPECT_EQ(rig.camera->GetIntroInputIgnoreTimer(), 0.5f);
    // 30 steps of 1/60 s use up the 0.5 s.
    rig.Frames(30);
    EXPECT_NEAR(rig.camera->GetIntroInputIgnoreTimer(), 0.0f, 1e-5f);
}
} // namespace

// The intro's points and explicit zoom come from the match description, which peers and replay
// files carry: a value that is no number must not reach the camera's pose.
TEST(CameraGlideTest, AnIntroFromAMatchDescriptionWithoutNumbersKeepsTheCameraFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        XVector2f from;
        XVector2f to;
        int32_t toKind;
        float explicitZoom;
        float hold;
    };
    // Two rows spoil the explicit zoom, which kind 2 reads, two spoil a point and two the hold.
    const Case cases[] = {
        {{0.0f, 0.0f}, {200.0f, 0.0f}, 2, nan, 0.0f},
        {{0.0f, 0.0f}, {200.0f, 0.0f}, 2, inf, 0.0f},
        {{nan, 0.0f}, {200.0f, 0.0f}, 0, 0.0f, 0.0f},
        {{0.0f, 0.0f}, {200.0f, inf}, 0, 0.0f, 0.0f},
        {{0.0f, 0.0f}, {200.0f, 0.0f}, 0, 0.0f, inf},
        {{0.0f, 0.0f}, {200.0f, 0.0f}, 0, 0.0f, nan},
    };
    for (const Case& c : cases)
    {
        CameraRig rig(kTuning);
        rig.camera->SetIntroCameraAnimation(c.from, 1, c.to, c.toKind, false, c.hold, 1.0f, c.explicitZoom);
        // A 1 s glide needs 60 steps, so 80 frames cover all of it and some frames at rest.
        for (int frame = 0; frame < 80; ++frame)
        {
            rig.Frames(1);
            const XVector3f at = rig.camera->GetPosition();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
                << "case " << (&c - cases) << " frame " << frame;
            // The scene camera holds a position of its own, so it is checked beside the logical
            // one.
            const XVector3f* eye = rig.view.scene->GetPosition();
            ASSERT_TRUE(std::isfinite(eye->x) && std::isfinite(eye->y) && std::isfinite(eye->z))
                << "case " << (&c - cases) << " frame " << frame;
        }
        // An endless or NaN hold must not keep the intro waiting for good.
        EXPECT_FALSE(rig.camera->IsIntroRunning()) << (&c - cases);
    }
}
