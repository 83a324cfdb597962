// AITurnCommands: the computer player's command handlers. Think commands decide what the turn
// does (the creature, a crate walk, the equipment to test, the shot and the retreat); move
// commands take the creature along the movement search's nodes; wait, pad and shot commands
// press the creature's inputs and hold the plan until the world has reacted.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIProcessor.h"

class AITurnCommands : public AICommandHandlers
{
public:
    AITurnCommands() = default;
    ~AITurnCommands() override = default;
    AITurnCommands(const AITurnCommands&) = delete;
    AITurnCommands& operator=(const AITurnCommands&) = delete;

    // ---- think (AIThinkCommands.cpp) ----
    void DoThink(AIProcessor& processor) override;
    // One slice of a movement search; true when it has finished and its command was popped.
    bool Search(AIProcessor& processor, uint32_t budgetMode, float budgetSecs);
    // One slice of the shot tests of one equipment.
    void TestEquip(AIProcessor& processor, uint32_t equip);

    // ---- move (AIMoveCommands.cpp, AIPlanPath.cpp) ----
    void DoMove(AIProcessor& processor) override;
    // Pushes the commands that take the creature from its place to the node.
    void PlanPath(AIProcessor& processor, int32_t node);

    // ---- wait, pad and shot (AIWaitCommands.cpp, AIPadCommands.cpp, AIShotCommands.cpp) ----
    void DoWait(AIProcessor& processor) override;
    void DoPad(AIProcessor& processor) override;
    void DoShot(AIProcessor& processor) override;
    // Expands the chosen shot into its command sequence.
    void PlanShot(AIProcessor& processor);

private:
    // ---- the think family's own ----
    // Search's budget modes: the budget is the whole slice allowance, or what is left of it
    // after the time the search has run.
    static constexpr uint32_t kBudget_Fixed = 0;
    static constexpr uint32_t kBudget_CountElapsed = 1;
    // The turn clock below which the turn logic has not stepped the turn yet.
    static constexpr float kTurnStartClock = 0.007f;

    // clamp(the match's turn time - the turn clock - 1.5, 0, 15) seconds.
    static float GetFullSearchBudget(const AIProcessor& processor);
    void ThinkReset(AIProcessor& processor);
    void NoSearch(AIProcessor& processor);
    void PickEquip(AIProcessor& processor);
    void AssessSituation(AIProcessor& processor);
    // The creature-select presses that cycle to the best member (AssessSituation's step 5).
    void PushSkurlCycle(AIProcessor& processor);
    void RetreatQuick(AIProcessor& processor);
    void RetreatFull(AIProcessor& processor);

    // ---- the move, wait, pad and shot families' own ----
};
