/*
 * Pins down how two planners behave when driven through the shared AIPathPlanner interface, each
 * being reachable through GetInstance while it lives. The first ends its search at once with no
 * path; the second is ready from the start, and its BuildPath saves the pending plan, which
 * RestartRope later makes pending again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Skurls/AI/AIAStarMan.h"
#include "Skurls/AI/AIRopeMan.h"

TEST(AIAStarManTest, EverySearchEndsAtItsFirstStepWithoutAPath)
{
    AIAStarMan planner;
    EXPECT_EQ(AIAStarMan::GetInstance(), &planner);
    AIPathPlanner& asked = planner;
    EXPECT_FALSE(asked.IsReady());
    // Starts true so that the false checked below can only have been written by Step, whose own
    // return value says the search is over, not that it succeeded.
    bool found = true;
    EXPECT_TRUE(asked.Step(&found));
    EXPECT_FALSE(found);
    EXPECT_FALSE(asked.BuildPath());
    EXPECT_TRUE(planner.GetPath().IsEmpty());
    EXPECT_EQ(planner.GetGoal(), -1);
    EXPECT_EQ(planner.GetOpenCount(), 0u);
    planner.ClearPath();
    EXPECT_TRUE(planner.GetPath().IsEmpty());
}

TEST(AIRopeManTest, TheRopeListRunsSelectFirstAndAResetKeepsThePlans)
{
    std::vector<uint32_t> run;
    {
        AIRopeMan rope;
        EXPECT_EQ(AIRopeMan::GetInstance(), &rope);
        AIPathPlanner& asked = rope;
        EXPECT_TRUE(asked.IsReady());
        bool found = true;
        EXPECT_TRUE(asked.Step(&found));
        AIRopeMan::Plan pending = {{1, 2, 3}};
        rope.SetPendingPlan(pending);
        EXPECT_TRUE(asked.BuildPath());
        EXPECT_EQ(rope.GetSavedPlan().values[2], 3u);

        // Blanks the pending plan so that the 1 read after RestartRope can only have come from the
        // saved copy.
        rope.SetPendingPlan(AIRopeMan::Plan{});
        rope.RestartRope();
        EXPECT_EQ(rope.GetPendingPlan().values[0], 1u) << "the saved plan is pending again";
        const AICommandStack& list = rope.GetRopeCommands();
        // Peek counts down from the top with zero or negative offsets, so run[0] is the top
        // command, the one that runs first. Copied out here because ResetRope empties the list.
        for (int32_t i = 0; i < list.GetCount(); ++i)
            run.push_back(list.Peek(-i));
        const int32_t* state = rope.GetRopeState();
        EXPECT_EQ(std::vector<int32_t>(state, state + 5), (std::vector<int32_t>{-1, 0, 0, 0, -1}));
        EXPECT_TRUE(rope.UpdateRope());

        rope.ResetRope();
        EXPECT_TRUE(rope.GetRopeCommands().IsEmpty());
        EXPECT_EQ(rope.GetSavedPlan().values[0], 1u);
    }
    EXPECT_EQ(AIRopeMan::GetInstance(), nullptr);
    using R = AIRopeMan;
    EXPECT_EQ(run, (std::vector<uint32_t>{R::kCommand_Select, R::kCommand_Aim, R::kCommand_Fire, R::kCommand_Extend,
                                          R::kCommand_ReelIn, R::kCommand_Swing, R::kCommand_ReelOut,
                                          R::kCommand_Cancel}));
}
