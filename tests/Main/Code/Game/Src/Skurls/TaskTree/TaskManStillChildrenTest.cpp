// The frame's walks over a long list of children most of which lie frozen (a manager's pool):
// what is visited, and in what order, must be what a walk that reads every child in turn would
// do, whatever the visits change on the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingTask.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"

namespace
{
using Log = std::vector<std::string>;

constexpr int kPoolSize = 40;

// root > pool > p0..p39. Running: p3, p17, p30. p10 is frozen and does work while frozen; p5
// is neither running nor frozen; p25 waits for a deferred pause; every other child is frozen
// and quiet.
struct PoolTree
{
    PoolTree()
    {
        Game::ResetPauseState();
        tasks = HuxCreateObjectOf<TaskMan>();
        root = MakeTask("root", &log);
        tasks->SetRootTask(root);
        pool = MakeTask("pool", &log);
        root->AddChild(pool);
        for (int i = 0; i < kPoolSize; ++i)
        {
            children.push_back(MakeTask(("p" + std::to_string(i)).c_str(), &log, i != 10));
            pool->AddChild(children.back());
        }
        for (int i = 0; i < kPoolSize; ++i)
        {
            if (i != 3 && i != 17 && i != 30 && i != 5 && i != 25)
                children[i]->PauseNow();
        }
        const uint8_t idle = 0x20;
        children[5]->LoadSnapshot(&idle);
        children[25]->SetPauseDeferred();
        children[25]->ready = 0;
        children[25]->Pause();
        log.clear();
    }
    ~PoolTree() { Game::ResetPauseState(); }

    RecordingTask* P(int i) { return children[size_t(i)].Get(); }

    // One logic and one render frame: what each walk did.
    std::pair<Log, Log> Frame()
    {
        log.clear();
        tasks->Update(0.0f);
        Log updated;
        updated.swap(log);
        tasks->Render(0.0f);
        Log rendered;
        rendered.swap(log);
        return {updated, rendered};
    }

    Log log;
    HuxPtr<TaskMan> tasks;
    HuxPtr<RecordingTask> root, pool;
    std::vector<HuxPtr<RecordingTask>> children;
};

const Log kUpdated = {"root:update", "pool:update", "p3:update", "p10:paused", "p17:update", "p30:update"};
const Log kRendered = {"root:render", "pool:render", "p3:render", "p17:render", "p25:render", "p30:render"};

Log RenderedFromP4()
{
    Log rendered = {"root:render", "pool:render", "p3:render"};
    for (int i = 4; i < kPoolSize; ++i)
        rendered.push_back("p" + std::to_string(i) + ":render");
    return rendered;
}

struct Case
{
    const char* what;
    // Done before the second frame (hooks set here run inside its visits).
    std::function<void(PoolTree&)> arrange;
    Log updated, rendered;           // the second frame
    Log updatedAfter, renderedAfter; // the third, the hooks gone
};

TEST(TaskManStillChildrenTest, TheWalksVisitWhatAWalkReadingEveryChildWould)
{
    const std::vector<Case> cases = {
        {"nothing changes", [](PoolTree&) {}, kUpdated, kRendered, kUpdated, kRendered},
        {"a visit pauses a later sibling", [](PoolTree& t) { t.P(3)->onUpdate = [&t] { t.P(17)->PauseNow(); }; },
         {"root:update", "pool:update", "p3:update", "p10:paused", "p30:update"},
         {"root:render", "pool:render", "p3:render", "p25:render", "p30:render"},
         {"root:update", "pool:update", "p3:update", "p10:paused", "p30:update"},
         {"root:render", "pool:render", "p3:render", "p25:render", "p30:render"}},
        {"a visit resumes a later frozen sibling", [](PoolTree& t) { t.P(3)->onUpdate = [&t] { t.P(20)->Resume(); }; },
         {"root:update", "pool:update", "p3:update", "p10:paused", "p17:update", "p20:update", "p30:update"},
         {"root:render", "pool:render", "p3:render", "p17:render", "p20:render", "p25:render", "p30:render"},
         {"root:update", "pool:update", "p3:update", "p10:paused", "p17:update", "p20:update", "p30:update"},
         {"root:render", "pool:render", "p3:render", "p17:render", "p20:render", "p25:render", "p30:render"}},
        // The walk goes on from the sibling held before the visit, which has no next one now.
        {"a visit detaches the next sibling",
         [](PoolTree& t) { t.P(3)->onUpdate = [&t] { TaskMan::DetachChild(t.pool, t.P(4)); }; },
         {"root:update", "pool:update", "p3:update", "p4:detached"}, kRendered, kUpdated, kRendered},
        {"a visit adds a child, met at the end",
         [](PoolTree& t)
         {
             t.P(3)->onUpdate = [&t]
             {
                 t.children.push_back(MakeTask("late", &t.log));
                 t.pool->AddChild(t.children.back());
                 t.P(3)->onUpdate = nullptr;
             };
         },
         {"root:update", "pool:update", "p3:update", "late:init", "p10:paused", "p17:update", "p30:update",
          "late:update"},
         {"root:render", "pool:render", "p3:render", "p17:render", "p25:render", "p30:render", "late:render"},
         {"root:update", "pool:update", "p3:update", "p10:paused", "p17:update", "p30:update", "late:update"},
         {"root:render", "pool:render", "p3:render", "p17:render", "p25:render", "p30:render", "late:render"}},
        {"a visit forces every task drawn",
         [](PoolTree& t) { t.P(3)->onRender = [&t] { t.tasks->SetRenderFrames(1); }; }, kUpdated,
         RenderedFromP4(), kUpdated, kRendered},
        {"a snapshot load writes the flags between frames",
         [](PoolTree& t)
         {
             const uint8_t running = 0x21, idle = 0x20;
             t.P(20)->LoadSnapshot(&running);
             t.P(17)->LoadSnapshot(&idle);
         },
         {"root:update", "pool:update", "p3:update", "p10:paused", "p20:update", "p30:update"},
         {"root:render", "pool:render", "p3:render", "p20:render", "p25:render", "p30:render"},
         {"root:update", "pool:update", "p3:update", "p10:paused", "p20:update", "p30:update"},
         {"root:render", "pool:render", "p3:render", "p20:render", "p25:render", "p30:render"}},
        {"a deferred pause completes in its render visit", [](PoolTree& t) { t.P(25)->ready = 1; }, kUpdated,
         kRendered, kUpdated, {"root:render", "pool:render", "p3:render", "p17:render", "p30:render"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PoolTree tree;
        // The first frame reads the list as it stands.
        const auto first = tree.Frame();
        EXPECT_EQ(first.first, kUpdated);
        EXPECT_EQ(first.second, kRendered);
        c.arrange(tree);
        const auto second = tree.Frame();
        EXPECT_EQ(second.first, c.updated);
        EXPECT_EQ(second.second, c.rendered);
        for (auto& child : tree.children)
            child->onUpdate = child->onRender = nullptr;
        const auto third = tree.Frame();
        EXPECT_EQ(third.first, c.updatedAfter);
        EXPECT_EQ(third.second, c.renderedAfter);
    }
}

// A list let go of whole (its parent's last reference gone, never detached) leaves its
// children free of it: a child someone still holds changes its flags without reaching it
// (the sanitizer sees any read of the parent).
TEST(TaskManStillChildrenTest, AChildOutlivingItsParentChangesStateSafely)
{
    Log log;
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<RecordingTask> kept;
    {
        HuxPtr<RecordingTask> parent = MakeTask("parent", &log);
        for (int i = 0; i < 20; ++i)
        {
            HuxPtr<RecordingTask> child = MakeTask("c", &log, true);
            parent->AddChild(child);
            if (i == 7)
                kept = child;
        }
    }
    kept->PauseNow();
    kept->Resume();
    EXPECT_EQ(kept->GetFlags() & (kTaskFlag_Running | kTaskFlag_Frozen), kTaskFlag_Running);
}
} // namespace
