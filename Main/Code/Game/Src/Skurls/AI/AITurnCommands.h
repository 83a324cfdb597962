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

    // ---- the move, wait, pad and shot families' own ----
};
