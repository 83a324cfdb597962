/*
 * Drives the application through start-up, messages, pauses, frames and shutdown, and checks what
 * each leaves behind. Time enters through a replaceable engine clock or directly as a frame
 * length; Tick and Update pass it on to the game time, the task manager's logic steps and the
 * renderer. Messages and display calls partly act at once and partly leave requests that a later
 * Update serves. Tests that replace the global clock put it back before they check results.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "TestApp.h"
#include "XApp/Hux3dAppBase.h"
#include "XRender/XMetalRenderManager.h"
#include "XS/actions/camera/XCamera.h"
#include "XRender/scenescript/SceneScript.h"
#include "XTask/Message.h"
#include "XTask/TaskManager.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/data/XDataResourceManager.h"
#include "online/XHttpManager.h"

using HuxHelp::Hux3dAppBase;

namespace
{
// A clock the test moves by hand.
float s_now = 0.0f;
// Widens a float, so its readings have float precision: near 10 s that is about a millionth of a
// second, fine enough for 60 Hz frames.
double FakeClock()
{
    return s_now;
}

// Keeps one entry for each logic step. The value is the step's time on the task clock, not its
// length.
class StepRecorder : public IXTaskDisplays
{
public:
    void OnLogicStep(float stepTime) override { steps.push_back(stepTime); }
    std::vector<float> steps;
};
} // namespace

// The frame time is capped at 0.15, then scaled, then raised to at least 0.001, while a pause
// gives 0 whatever the rest. The order shows in 2.0 at scale 0.5: capping first gives 0.075,
// scaling first would give 0.15. The cap does not apply to the scaled result, so 0.1 at scale 2
// stays 0.2.
TEST(StepRuleTest, ClampScaleAndPause)
{
    struct Case
    {
        float dt;
        float scale;
        bool paused;
        float step;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f, false, 1.0f / 60.0f},
        {0.15f, 1.0f, false, 0.15f},
        {2.0f, 1.0f, false, 0.15f},        // back from the background
        {2.0f, 0.5f, false, 0.15f * 0.5f}, // clamped first, scaled after
        {0.1f, 2.0f, false, 0.1f * 2.0f},
        {0.0f, 1.0f, false, 0.001f},  // two frames within one clock tick
        {0.05f, 0.0f, false, 0.001f}, // a time scale of 0
        {0.05f, 1.0f, true, 0.0f},    // paused: exactly 0
        {0.0f, 1.0f, true, 0.0f},
        {-0.5f, 1.0f, false, 0.001f}, // a wall clock set back
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hux3dAppBase::ComputeStep(c.dt, c.scale, c.paused), c.step)
            << c.dt << " x " << c.scale << (c.paused ? " paused" : "");
}

TEST(AppDefaultsTest, BeforeInitialise)
{
    TestApp fresh;
    EXPECT_EQ(fresh.GetWidth(), 1920u);
    EXPECT_EQ(fresh.GetHeight(), 1080u);
    EXPECT_EQ(fresh.GetWindowMode(), 2u);
    EXPECT_EQ(fresh.GetVSync(), 1u);
    EXPECT_EQ(fresh.GetRefreshA(), 30);
    EXPECT_EQ(fresh.GetTimeScale(), 1.0f);
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_TRUE(fresh.IsInputEnabled());
    // The instance is already published by construction, before any start.
    EXPECT_EQ(HuxHelp::HuxTaskAppBase::GetInstance(), &fresh);

    // Message 0x200 ends the run even for an application that was never initialised, and Tick then
    // answers 0.
    Message close(0x200);
    EXPECT_EQ(fresh.HandleMessage(&close), 0);
    EXPECT_TRUE(fresh.IsQuitting());
    EXPECT_EQ(fresh.Tick(), 0);
}

TEST_F(StartedAppTest, AfterInitialise)
{
    EXPECT_EQ(app->GetWidth(), 640u);
    EXPECT_EQ(app->GetHeight(), 480u);
    ASSERT_NE(app->GetTaskManager(), nullptr);
    EXPECT_TRUE(app->GetTaskManager()->UsesUpdateFlags());
    ASSERT_NE(app->GetRenderManager(), nullptr);
    EXPECT_TRUE(app->GetRenderManager()->IsInitialised());
    EXPECT_EQ(app->GetRenderManager()->GetPendingDisplayMode().Width, 640u);
    EXPECT_NE(app->GetCamera(), nullptr);
    ASSERT_NE(app->GetDataResourceManager(), nullptr);
    EXPECT_TRUE(app->GetDataResourceManager()->IsInitialised());
    EXPECT_EQ(HuxHelp::HuxTaskAppBase::GetInstance(), app.get()) << "the newest application is published";
    // The first task under the root has to be the timer service.
    BaseTask* first =
        app->GetTaskManager()->FindTask(app->GetTaskManager()->GetTable().GetFirstChild(kTaskHandle_Root));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetClass()->GetDescriptor()->name, "TimerService");
}

// The task application makes the graphical resource manager as it initialises, with the pool
// sizes of the engine settings, and at its shutdown shuts it down (bundles out, idle pools
// freed) before the registry lets it go: at once when nothing else holds it, and shut down all
// the same when something does.
TEST_F(StartedAppTest, TheApplicationCameraLooksThroughThePerspectiveRectangle)
{
    XCamera* camera = app->GetCamera();
    ASSERT_NE(camera, nullptr);
    const XCameraProjection* projection = camera->GetProjection();
    // Left, right, bottom, top, near, far. The rectangle is 1.28 by 0.96, the 4:3 shape of the 640
    // by 480 window.
    const float expected[6] = {-0.64f, 0.64f, -0.48f, 0.48f, 1.0f, 1000.0f};
    const float got[6] = {projection->Left, projection->Right, projection->Bottom,
                          projection->Top,  projection->Near,  projection->Far};
    // Comparing bit patterns demands the exact float, with no rounding tolerance.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(expected[i])) << i;
    EXPECT_EQ(projection->Orthographic, 0);
    EXPECT_EQ(projection->Screen, 0);
    // The matrix is the perspective one of that rectangle, not the identity it starts with.
    const XMatrix4f& matrix = *camera->GetProjectionMatrix();
    // These two entries make w the negated depth; an identity matrix would hold 0 and 1 here.
    EXPECT_EQ(matrix.m[2][3], -1.0f);
    EXPECT_EQ(matrix.m[3][3], 0.0f);
    EXPECT_EQ(matrix.m[0][0], 2.0f / (0.64f - -0.64f));
    EXPECT_EQ(matrix.m[2][2], -(1000.0f + 1.0f) / (1000.0f - 1.0f));
    EXPECT_EQ(matrix.m[3][2], -2.0f * 1000.0f * 1.0f / (1000.0f - 1.0f));
}

TEST(AppResourcesTest, TheGraphicalResourceManagerLivesFromInitialiseToShutdown)
{
    for (const bool heldElsewhere : {false, true})
    {
        SCOPED_TRACE(heldElsewhere ? "held elsewhere" : "held by the application only");
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        auto started = std::make_unique<TestApp>();
        HuxAppDesc description;
        description.Name = "Test";
        ASSERT_EQ(HuxHelp::HuxAppBase::Start(started.get(), &description), S_OK);
        XGraphicalResourceManager* manager = started->GetGraphicalResources();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager, XGraphicalResourceManager::PeekInstance()) << "the registry's one instance";
        const uint32_t sizes[6] = {50, 1500, 1500, 120, 500, 10};
        for (uint32_t kind = 0; kind < 6; ++kind)
            EXPECT_EQ(manager->GetInstanceCapacity(kind), sizes[kind]) << kind;
        // The renderer initialises it with its cull-and-sort action; none is needed here.
        ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
        // Stands for another user of the manager in the second round and is empty in the first.
        HuxPtr<XGraphicalResourceManager> holder(heldElsewhere ? manager : nullptr);

        HuxHelp::HuxAppBase::Finish(started.get());
        EXPECT_EQ(started->GetGraphicalResources(), nullptr);
        if (heldElsewhere)
        {
            // The raw pointer may still be used here because holder keeps the object alive;
            // without a holder the manager is already gone after Finish.
            EXPECT_EQ(XGraphicalResourceManager::PeekInstance(), manager) << "still in use";
            EXPECT_FALSE(manager->IsInitialised()) << "shut down before the registry was asked";
            EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_Mesh), 0u) << "idle pools freed";
            // The last outside reference has to go first, since the registry releases the
            // singleton only when it is unused.
            holder.Reset();
            EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager), S_OK);
        }
        EXPECT_EQ(XGraphicalResourceManager::PeekInstance(), nullptr) << "released when unused";
        started.reset();
        SetDefaultStorage(nullptr);
    }
}

TEST_F(StartedAppTest, MessagesEndTheFrameOrChangeTheWindow)
{
    struct Case
    {
        uint16_t type;
        int32_t answer;
        bool running;
    };
    // The row that stops the application comes last, because the rows before it expect it to be
    // running.
    const Case cases[] = {
        {0x105, 1, true}, {0x106, 1, true}, {0x201, 1, true}, {0x300, 1, true}, {0x100, 0, false}};
    for (const Case& c : cases)
    {
        Message message(c.type);
        EXPECT_EQ(app->HandleMessage(&message), c.answer) << std::hex << c.type;
        EXPECT_EQ(app->IsRunning(), c.running) << std::hex << c.type;
    }
    // A stopped application still handles messages: the window mode changes to 0 although Tick
    // refuses to run.
    Message windowed(0x105);
    app->HandleMessage(&windowed);
    EXPECT_EQ(app->GetWindowMode(), 0u);
    EXPECT_EQ(app->Tick(), 0) << "a stopped application does not tick";
}

// A toggle is kept as a flag, not a count, so the second message adds nothing. The first Update
// changes mode 2 to 0 and clears the flag, and the next one has nothing left to do.
TEST_F(StartedAppTest, TwoTogglesBeforeAFrameToggleOnce)
{
    Message toggle(0x201);
    app->HandleMessage(&toggle);
    app->HandleMessage(&toggle);
    EXPECT_EQ(app->GetWindowMode(), 2u);
    app->Update(1.0f / 60.0f);
    EXPECT_EQ(app->GetWindowMode(), 0u);
    EXPECT_FALSE(app->IsToggleRequested());
    app->Update(1.0f / 60.0f);
    EXPECT_EQ(app->GetWindowMode(), 0u);
}

// With both requests pending, the mode change is served first and the reset stays for the
// following Update.
TEST_F(StartedAppTest, OneDisplayRequestIsServedPerFrame)
{
    app->SetDisplayMode(800, 600, 60, 16, 0, 0);
    app->RequestRendererReset();
    app->Update(0.01f);
    EXPECT_FALSE(app->IsModeChangeRequested());
    EXPECT_TRUE(app->IsResetRequested()) << "the reset waits for the next frame";
    DisplayModeRecord mode;
    app->GetRenderManager()->GetDisplayMode(&mode);
    EXPECT_EQ(mode.Width, 800u);
    EXPECT_EQ(mode.RefreshB, 60u);
    app->Update(0.01f);
    EXPECT_FALSE(app->IsResetRequested());
}

// Pauses are counted. Only the outermost Pause and the Resume that matches it answer S_OK; the
// inner ones answer S_FALSE. The manager's state is read after a logic step, in which it can take
// up the change.
TEST_F(StartedAppTest, NestedPausesPauseOnceAndResumeOnce)
{
    TaskManager* manager = app->GetTaskManager();
    EXPECT_EQ(app->Pause(), S_OK);
    EXPECT_EQ(app->Pause(), S_FALSE);
    manager->RunLogicStep(0.0f);
    EXPECT_TRUE(manager->IsPaused());
    EXPECT_EQ(app->Resume(), S_FALSE);
    manager->RunLogicStep(0.0f);
    EXPECT_TRUE(manager->IsPaused()) << "one resume of two pauses leaves it paused";
    EXPECT_EQ(app->Resume(), S_OK);
    manager->RunLogicStep(0.0f);
    EXPECT_FALSE(manager->IsPaused());
}

TEST_F(StartedAppTest, AResumeWithoutAPauseChangesNothing)
{
    // The count must stay at 0. If it went below, the next Pause would no longer count as the
    // outermost one.
    EXPECT_EQ(app->Resume(), S_FALSE);
    EXPECT_EQ(app->GetPauseCount(), 0u);
    EXPECT_EQ(app->Pause(), S_OK) << "the next pause is still the outermost one";
    EXPECT_EQ(app->GetPauseCount(), 1u);
}

TEST_F(StartedAppTest, FramesAdvanceGameTimeAndLogicStepsAtTheFixedStep)
{
    HuxHelp::SetEngineClock(&FakeClock);
    s_now = 10.0f;
    // The render manager's time runs while it has a scene script to draw.
    app->GetRenderManager()->SetSceneScript(HuxPtr<SceneScript>(new SceneScript(640, 480)).Get());
    // The fake clock must be in place and set to 10 before the run begins, or the first frame
    // would be measured from another clock's reading.
    app->BeginRun();
    TaskManager* manager = app->GetTaskManager();
    StepRecorder recorder;
    manager->SetDisplays(&recorder);
    for (int frame = 1; frame <= 120; ++frame)
    {
        // Computed afresh from the frame number, so rounding errors do not add up over the 120
        // frames.
        s_now = 10.0f + static_cast<float>(frame) / 60.0f;
        EXPECT_EQ(app->Tick(), 1);
    }
    HuxHelp::SetEngineClock(nullptr);
    EXPECT_NEAR(app->GetGameTime(), 2.0f, 0.001f);
    EXPECT_EQ(Hux3dAppBase::GetFrameStatistics().FrameCounter, 120u);
    // The recorder is a local object, so it is detached before an ASSERT can leave the test and
    // destroy it.
    manager->SetDisplays(nullptr);
    // The first frame only sets the first step's time; every later frame runs about one step,
    // step k a fixed k steps of 1/60 s after the first.
    EXPECT_NEAR(static_cast<double>(recorder.steps.size()), 119.0, 1.0);
    const TaskTable& table = manager->GetTable();
    ASSERT_EQ(table.GetStepCount(), recorder.steps.size());
    // Works back from the next step's time to the first step's by taking off one step length for
    // each step run.
    const double first = table.GetNextStepClock() - static_cast<double>(table.GetStepCount()) * kTaskStepLength;
    // Exact equality holds only if step times are computed in double and narrowed once; a float
    // sum would drift.
    for (size_t i = 0; i < recorder.steps.size(); ++i)
        EXPECT_EQ(recorder.steps[i], static_cast<float>(first + static_cast<double>(i) * kTaskStepLength)) << i;
    EXPECT_EQ(app->GetRenderManager()->GetFrameCounter(), 120u);
    EXPECT_NEAR(app->GetRenderManager()->GetRenderTime(), 2.0f, 0.001f);
}

// The frame's clock and the task clock after long uptimes: a float clock's step there is
// 1/32 s at 100 hours, so frame lengths, the task clock and the steps taken from it drift.
// Ten seconds of 60 Hz frames run 600 logic steps (one either way for where the window
// starts) whatever the uptime.
class LongUptimeAppTest : public StartedAppTest, public ::testing::WithParamInterface<double>
{
};

// Kept in double because at 360000 s neighbouring floats are 1/32 s apart, more than a whole 1/60
// s frame.
double s_wallClock = 0.0;
double WallClock()
{
    return s_wallClock;
}

TEST_P(LongUptimeAppTest, TenSecondsOfFramesRunSixHundredLogicSteps)
{
    const double uptime = GetParam();
    HuxHelp::SetEngineClock(&WallClock);
    s_wallClock = uptime;
    // Moves the application's time to the uptime before the run begins. The cast loses nothing, as
    // the uptimes used are whole seconds that a float holds exactly.
    app->Reschedule(static_cast<float>(uptime));
    app->BeginRun();
    TaskManager* manager = app->GetTaskManager();
    StepRecorder recorder;
    manager->SetDisplays(&recorder);
    size_t first = 0;
    for (int frame = 1; frame <= 11 * 60; ++frame)
    {
        s_wallClock = uptime + static_cast<double>(frame) / 60.0;
        app->Tick();
        // The first second is a warm-up. Steps are counted from frame 60 to frame 660, which is
        // 600 frames or ten seconds.
        if (frame == 60)
            first = recorder.steps.size();
    }
    HuxHelp::SetEngineClock(nullptr);
    manager->SetDisplays(nullptr);
    const size_t steps = recorder.steps.size() - first;
    EXPECT_GE(steps, 599u);
    EXPECT_LE(steps, 601u);
    // Covers all 660 frames, warm-up included, hence 11 seconds beyond the uptime.
    EXPECT_NEAR(app->GetGameTime() - uptime, 11.0, 0.001);
}

// Uptimes of 0, 1, 11 and 100 hours, in seconds.
INSTANTIATE_TEST_SUITE_P(Uptimes, LongUptimeAppTest, ::testing::Values(0.0, 3600.0, 39600.0, 360000.0));

TEST_F(StartedAppTest, PausedTimeGrowsInsteadOfGameTime)
{
    app->Pause();
    // The pause is requested above; this step lets the task manager take it up before the frame is
    // measured.
    app->GetTaskManager()->RunLogicStep(0.0f);
    ASSERT_TRUE(app->GetTaskManager()->IsPaused());
    const float game = app->GetGameTime();
    app->UpdateFrame(0.25f);
    EXPECT_EQ(app->GetGameTime(), game);
    // The whole 0.25 s is added, although a running frame's step would be capped at 0.15.
    EXPECT_EQ(app->GetPausedTime(), 0.25f);
}

TEST_F(StartedAppTest, TheHttpManagerGetsWholeMilliseconds)
{
    ASSERT_EQ(app->CreateHttpManager(nullptr), S_OK);
    app->UpdateFrame(0.0169f);
    app->UpdateFrame(0.0011f);
    // Each frame is cut to whole milliseconds by itself: 16.9 gives 16 and 1.1 gives 1, so the sum
    // is 17 and not the 18 that the two frames last together.
    EXPECT_EQ(app->GetHttpManager()->GetElapsedMs(), 16u + 1u);
}
