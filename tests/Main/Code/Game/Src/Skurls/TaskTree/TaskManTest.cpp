/*
 * Checks how the game's task manager walks its tree, keeps its clocks, edits child lists and
 * broadcasts, first on its own and then driven by the engine's task manager. The fixture's tasks
 * write their calls into one shared log; a test builds the tree, acts on it, and takes the log,
 * which leaves it empty for the next step. The helpers of the cadence tests build their own
 * engine, feed it display times, and return the game times or the number of logic frames that came
 * of them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "RecordingTask.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XTask/TaskBirthMessage.h"
#include "XTask/TaskManager.h"

namespace
{
class TaskManTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pause state belongs to the game and not to the manager made below, so it is reset
        // both here and in TearDown; otherwise a pause left by one test would change the walks of
        // the next.
        Game::ResetPauseState();
        tasks = HuxCreateObjectOf<TaskMan>();
        ASSERT_TRUE(tasks);
        root = MakeTask("root", &log);
        tasks->SetRootTask(root);
        log.clear();
    }
    void TearDown() override { Game::ResetPauseState(); }

    // root: a (a1 frozen (a1x)), b (neither running nor frozen (b1)), c
    void BuildTree()
    {
        a = Add(root, "a");
        a1 = Add(a, "a1");
        a1x = Add(a1, "a1x");
        b = Add(root, "b");
        b1 = Add(b, "b1");
        c = Add(root, "c");
        // a1 does not cascade its pause, so a1x keeps its running flag. That lets a test tell a
        // walk that stops at a frozen task from one that merely skips frozen tasks.
        a1->PauseNow();
        // 0x20 is the restore bit alone: neither the running bit 0x01 nor the pause bits 0x0A.
        // Loading it as a snapshot puts b in a state that Pause and Resume do not give.
        const uint8_t idle = 0x20;
        b->LoadSnapshot(&idle);
        log.clear();
    }
    // The returned pointer is a second reference beside the one the tree holds, which is why a
    // removed task is expected to have a count of exactly 1.
    HuxPtr<RecordingTask> Add(RecordingTask* parent, const char* name)
    {
        HuxPtr<RecordingTask> task = MakeTask(name, &log);
        parent->AddChild(task);
        return task;
    }
    // Hands over the entries since the last call and leaves the log empty, so an expectation
    // covers one step and not the history before it.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
    HuxPtr<TaskMan> tasks;
    HuxPtr<RecordingTask> root, a, a1, a1x, b, b1, c;
};

TEST_F(TaskManTest, TheUpdateWalkVisitsRunningTasksInOrderAndStopsAtFrozenOnes)
{
    BuildTree();
    // 0x3C888889 is the bit pattern of the float nearest 1/60. Update returns this step and not
    // the time it was passed.
    EXPECT_EQ(std::bit_cast<uint32_t>(tasks->Update(0.0f)), 0x3C888889u);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root:update", "a:update", "a1:paused", "c:update"}))
        << "a frozen task's running child is not walked; an idle task is skipped with its subtree";
    tasks->Render(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root:render", "a:render", "c:render"}));
    EXPECT_EQ(tasks->GetFrameCount(), 1u);
}

TEST_F(TaskManTest, SixHundredLogicFramesAreTenSecondsOfGameTime)
{
    float expected = 0.0f;
    for (int frame = 0; frame < 600; ++frame)
    {
        // The passed times run at 1/30 s a frame, up to 599 / 30 = 19.97 s, while game time must
        // reach 10 s: it grows by the fixed step and does not follow the argument.
        tasks->Update(static_cast<float>(frame) / 30.0f);
        // Summed in the same order as the manager does it, because repeated float addition rounds
        // at each step; 600 * kLogicStep need not give the same bits.
        expected += kLogicStep;
    }
    EXPECT_EQ(tasks->GetFrameCount(), 600u);
    EXPECT_EQ(std::bit_cast<uint32_t>(tasks->GetGameTime()), std::bit_cast<uint32_t>(expected));
    // The tolerance is one float spacing at 10 for each addition: 600 * 2^-20, about 0.0006 s.
    EXPECT_NEAR(tasks->GetGameTime(), 10.0f, 600 * (std::nextafter(10.0f, 11.0f) - 10.0f));
    EXPECT_EQ(root->lastGameTime, tasks->GetGameTime()) << "the walk hands the tasks the game time";
}

TEST_F(TaskManTest, WhilePausedNothingAdvancesAndEveryTaskIsDrawn)
{
    BuildTree();
    // One live frame first, so that the frame count and game time have values other than zero to
    // hold during the pause.
    tasks->Update(0.0f);
    Game::Pause();
    Take();
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(std::bit_cast<uint32_t>(tasks->Update(0.0f)), 0x3C888889u);
    EXPECT_EQ(tasks->GetFrameCount(), 1u);
    EXPECT_EQ(tasks->GetGameTime(), kLogicStep);
    // b was idle when the game paused and still gets a paused visit. a1 gets none, since the walk
    // does not go below the frozen a.
    EXPECT_EQ(Take(), (std::vector<std::string>{"root:update", "a:paused", "b:paused", "c:paused",
                                                "root:update", "a:paused", "b:paused", "c:paused",
                                                "root:update", "a:paused", "b:paused", "c:paused"}))
        << "the root keeps running; its children are frozen";
    // Drawn twice, to show that the full drawing lasts as long as the pause and is not used up by
    // one frame.
    for (int frame = 0; frame < 2; ++frame)
    {
        tasks->Render(0.0f);
        EXPECT_EQ(Take(), (std::vector<std::string>{"root:render", "a:render", "a1:render", "a1x:render",
                                                    "b:render", "b1:render", "c:render"}));
    }
    Game::Unpause();
    tasks->Update(0.0f);
    EXPECT_EQ(tasks->GetFrameCount(), 2u);
}

TEST_F(TaskManTest, ForcedRenderFramesDrawEveryTaskForThatManyFrames)
{
    BuildTree();
    // Frames 0, 1 and 2 draw all 7 tasks and bring the counter to 0; frame 3 is back to the 3 of a
    // normal walk: root, a and c.
    tasks->SetRenderFrames(3);
    for (int frame = 0; frame < 4; ++frame)
    {
        tasks->Render(static_cast<float>(frame));
        const std::vector<std::string> drawn = Take();
        EXPECT_EQ(drawn.size(), frame < 3 ? 7u : 3u) << "frame " << frame;
    }
    EXPECT_EQ(tasks->GetRenderFrames(), 0);
    EXPECT_EQ(tasks->GetRenderTime(), 3.0f) << "render time follows the frame times";

    // A negative count is not counted down, so drawing everything goes on until another value is
    // set.
    tasks->SetRenderFrames(-1);
    for (int frame = 0; frame < 5; ++frame)
    {
        tasks->Render(0.0f);
        EXPECT_EQ(Take().size(), 7u);
    }
    EXPECT_EQ(tasks->GetRenderFrames(), -1);
}

TEST_F(TaskManTest, BroadcastsGoDepthFirstWithEachChildAfterItsSubtree)
{
    BuildTree();
    // Neither a frozen nor an idle task stops a broadcast, unlike the update walk: a1x and b1 are
    // both reached. The root passed in is not called itself.
    TaskMan::BroadcastShutdown(root);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1x:shutdown", "a1:shutdown", "a:shutdown", "b1:shutdown",
                                                "b:shutdown", "c:shutdown"}));
    TaskMan::BroadcastMarkClosing(a);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1x:closing", "a1:closing"})) << "not the task itself";
    EXPECT_EQ(a->GetFlags() & kTaskFlag_Closing, 0);
    EXPECT_EQ(a1x->GetFlags() & kTaskFlag_Closing, kTaskFlag_Closing);
    // A value other than zero, so that the reset made by ReleaseReferences can be seen.
    a1x->SetRestartFlag(7);
    TaskMan::BroadcastReleaseReferences(root);
    EXPECT_EQ(Take().size(), 6u);
    EXPECT_EQ(a1x->GetRestartFlag(), 0);
    TaskMan::BroadcastPause(root);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1x:pause", "a1:pause", "a:pause", "b1:pause", "b:pause",
                                                "c:pause"}));
}

TEST_F(TaskManTest, TreeEditsKeepTheListAndTheCounts)
{
    BuildTree();
    // Detaching a also takes its own subtree apart: the notices come from the bottom up, and a
    // loses its link to a1, though its child count stays at 1.
    TaskMan::DetachChild(root, a);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1x:detached", "a1:detached", "a:detached"}));
    EXPECT_EQ(root->GetFirstChild(), b.Get()) << "the second child is first now";
    EXPECT_EQ(root->GetChildCount(), 2u);
    EXPECT_EQ(a->GetNextSibling(), nullptr);
    EXPECT_EQ(a->GetFirstChild(), nullptr);
    EXPECT_EQ(a->GetChildCount(), 1u) << "the detached child keeps its count";
    EXPECT_EQ(a->GetRefCount(), 1u) << "only the test holds it now";

    // Here a is no longer in root's list. Both calls must leave the count alone and send no second
    // detached notice.
    TaskMan::DetachChild(root, a);
    TaskMan::MoveChildToEnd(root, a);
    EXPECT_EQ(root->GetChildCount(), 2u) << "a task not in the list changes nothing";
    EXPECT_TRUE(Take().empty());

    TaskMan::MoveChildToEnd(root, b);
    EXPECT_EQ(root->GetFirstChild(), c.Get());
    EXPECT_EQ(c->GetNextSibling(), b.Get());
    EXPECT_EQ(b->GetNextSibling(), nullptr);
    // The order is now c, b. The idle b leaves no entry, so the walk must get through the edited
    // list with c alone logged.
    tasks->Update(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root:update", "c:update"}));

    TaskMan::RemoveAllChildren(root);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:detached", "b1:detached", "b:detached"}));
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    EXPECT_EQ(b->GetRefCount(), 1u);
    EXPECT_EQ(c->GetRefCount(), 1u);
}

TEST_F(TaskManTest, ABirthMessageResetsTimesAndReleasesTheRoot)
{
    // Gives the frame count, both times and the forced frames values other than zero, so that a
    // field the birth message failed to reset would show.
    tasks->Update(0.5f);
    tasks->Render(0.5f);
    tasks->SetRenderFrames(4);
    TaskBirthMessage birth(0x00000123u);
    EXPECT_EQ(tasks->HandleMessage(&birth), 0);
    EXPECT_EQ(tasks->GetRootTask(), nullptr);
    EXPECT_EQ(root->GetRefCount(), 1u);
    EXPECT_EQ(tasks->GetFrameCount(), 0u);
    EXPECT_EQ(tasks->GetGameTime(), 0.0f);
    EXPECT_EQ(tasks->GetRenderTime(), 0.0f);
    EXPECT_EQ(tasks->GetRenderFrames(), 0);
    EXPECT_EQ(tasks->GetHandle(), 0x123u);
    tasks->Update(0.0f);
    tasks->Render(0.0f);
    EXPECT_EQ(tasks->GetFrameCount(), 1u) << "the walks take a null root";
}

// The offset is static, shared by all managers. It reads 1 during a task's update and must be back
// at 0 once the frame ends.
TEST_F(TaskManTest, TheFrameStampOffsetReturnsToZeroAfterTheFrame)
{
    EXPECT_EQ(TaskMan::GetFrameStampOffset(), 0);
    struct Probe : RecordingTask
    {
        Probe() : RecordingTask("probe", nullptr) {}
        float Update(float) override
        {
            seen = TaskMan::GetFrameStampOffset();
            return 1.0f;
        }
        // Starts at 9, which is neither expected value, so a probe that was not visited fails the
        // test.
        uint8_t seen = 9;
    };
    HuxPtr<Probe> probe(new Probe);
    root->AddChild(probe);
    tasks->Update(0.0f);
    EXPECT_EQ(probe->seen, 1);
    EXPECT_EQ(TaskMan::GetFrameStampOffset(), 0);
}

// The engine's task manager runs the tree in fixed logic steps of its clock: one logic frame
// per 1/60 s whatever the display rate, so the same clock span gives the same frames.
std::vector<float> GameTimesAtDisplayRate(float framesPerSecond)
{
    HuxPtr<TaskManager> engine(static_cast<TaskManager*>(
        static_cast<IXTypedObject*>(TaskManager::GetStaticClass()->CreateInstance())));
    EXPECT_EQ(engine->InitialiseFrom(nullptr), S_OK);
    engine->SetUseUpdateFlags(1);
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    engine->AddTask(tasks);
    std::vector<float> times;
    struct Clocked : RecordingTask
    {
        explicit Clocked(std::vector<float>* out) : RecordingTask("clocked", nullptr), times(out) {}
        float Update(float gameTime) override
        {
            // Written through a plain pointer to the vector of the enclosing function, so the
            // engine has to be shut down before that function returns.
            times->push_back(gameTime);
            return 1.0f;
        }
        std::vector<float>* times;
    };
    tasks->SetRootTask(HuxPtr<Clocked>(new Clocked(&times)));
    // The loop includes its last frame, so the clock runs from 1 s to 3 s at both rates. At 20 Hz
    // one engine update covers three logic steps; at 144 Hz it covers less than half a step, so
    // many updates run none.
    const int frames = static_cast<int>(framesPerSecond * 2.0f);
    for (int frame = 0; frame <= frames; ++frame)
        engine->Update(1.0f + static_cast<float>(frame) / framesPerSecond);
    engine->Shutdown();
    return times;
}

TEST(TaskManCadenceTest, OneLogicFramePerStepWhateverTheDisplayRate)
{
    const std::vector<float> slow = GameTimesAtDisplayRate(20.0f);
    const std::vector<float> fast = GameTimesAtDisplayRate(144.0f);
    ASSERT_GE(slow.size(), 118u);
    ASSERT_GE(fast.size(), 118u);
    const size_t common = std::min(slow.size(), fast.size());
    // Compared by bits: the same step must carry the same game time, with no rounding brought in
    // by the display rate.
    for (size_t i = 0; i < common; ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(slow[i]), std::bit_cast<uint32_t>(fast[i])) << i;
    // The two runs may differ by one step at the end of the span, where rounding decides whether
    // the last step is already due.
    EXPECT_LE(std::max(slow.size(), fast.size()) - common, 1u);
}
// Logic frames of the game in 10 s of the task clock, after warm-up, at a display rate and an
// uptime: the engine's task manager is set where a program that has run that long has it.
uint32_t LogicFramesInTenSeconds(double uptime, double framesPerSecond)
{
    HuxPtr<TaskManager> engine(static_cast<TaskManager*>(
        static_cast<IXTypedObject*>(TaskManager::GetStaticClass()->CreateInstance())));
    EXPECT_EQ(engine->InitialiseFrom(nullptr), S_OK);
    engine->SetUseUpdateFlags(1);
    // Moves the engine's schedule to the uptime before the first update, so that the steps are
    // counted from there and not from zero.
    engine->Reschedule(uptime);
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    engine->AddTask(tasks);
    tasks->SetRootTask(MakeTask("root", nullptr));
    // One second of display frames. At 30 Hz that is 30 frames of warm-up and 300 of window.
    const int warmUp = static_cast<int>(framesPerSecond);
    const int window = static_cast<int>(framesPerSecond * 10.0);
    uint32_t first = 0;
    for (int frame = 0; frame <= warmUp + window; ++frame)
    {
        engine->Update(uptime + static_cast<double>(frame) / framesPerSecond);
        // Read after this frame's update, so the difference covers exactly the window's frames, 10
        // s of clock, and leaves out any catching up at the start.
        if (frame == warmUp)
            first = tasks->GetFrameCount();
    }
    const uint32_t frames = tasks->GetFrameCount() - first;
    engine->Shutdown();
    return frames;
}

// A float clock rounds each step to its precision at the uptime: 604 frames in 10 s after an
// hour, 642 after eleven. Counted from their origin, the steps keep 1/60 s at any uptime.
TEST(TaskManCadenceTest, SixHundredLogicFramesPerTenSecondsAtAnyUptime)
{
    const double hour = 3600.0;
    // At 100 hours, 360000 s, neighbouring floats lie 1/32 s apart, wider than a whole 1/60 s
    // step, so this case fails clearly if the clock loses its double precision.
    for (double uptime : {0.0, hour, 11 * hour, 100 * hour})
    {
        for (double rate : {30.0, 60.0, 144.0})
        {
            const uint32_t frames = LogicFramesInTenSeconds(uptime, rate);
            // One frame of slack on either side of 600, for a step that falls right on an edge of
            // the window.
            EXPECT_GE(frames, 599u) << uptime / hour << " h at " << rate << " Hz";
            EXPECT_LE(frames, 601u) << uptime / hour << " h at " << rate << " Hz";
        }
    }
}
} // namespace
