// AIRopeMan: the planner the computer player consults for moves on the ninja rope, a member of
// the turn processor and published while it lives. It never has a rope plan: asked for one it
// is ready at once, and a rope move that reaches it is done on the update it starts, so the rope
// step costs one update and the plan goes on.
#pragma once

#include <cstdint>

#include "Skurls/AI/AICommandStack.h"
#include "Skurls/AI/AIPathPlanner.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class AIRopeMan : public AIPathPlanner, public PublishedInstance<AIRopeMan>
{
public:
    // The values of the rope list.
    enum RopeCommand : uint32_t
    {
        kCommand_Cancel = 0,
        kCommand_ReelOut = 1,
        kCommand_Swing = 2,
        kCommand_ReelIn = 3,
        kCommand_Fire = 4,
        kCommand_Select = 5,
        kCommand_Aim = 6,
        kCommand_Extend = 9,
    };
    struct Plan
    {
        uint64_t values[3];
    };

    AIRopeMan();
    ~AIRopeMan() override;

    // Ready with any start and goal: there is no rope plan to search for.
    bool IsReady() override { return true; }
    // Finished at once.
    bool Step(bool* found) override;
    // The pending plan becomes the saved one.
    bool BuildPath() override;

    // The rope move is entered: the saved plan is pending again and the rope list laid, so it
    // runs select, aim, fire, extend, reel in, swing, reel out, cancel.
    void RestartRope();
    // Done.
    bool UpdateRope() { return true; }
    // The plan's reset: the rope list and state, not the plans.
    void ResetRope();

    const AICommandStack& GetRopeCommands() const { return m_commands; }
    const int32_t* GetRopeState() const { return m_state; }
    const Plan& GetPendingPlan() const { return m_pending; }
    const Plan& GetSavedPlan() const { return m_saved; }
    void SetPendingPlan(const Plan& plan) { m_pending = plan; }

private:
    void ResetState();

    AICommandStack m_commands;
    int32_t m_state[5] = {};
    Plan m_pending = {};
    Plan m_saved = {};
};
