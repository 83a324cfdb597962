// AITurnCommands: the computer player's command handlers. Think commands decide what the turn
// does (the creature, a crate walk, the equipment to test, the shot and the retreat); move
// commands take the creature along the movement search's nodes; wait, pad and shot commands
// press the creature's inputs and hold the plan until the world has reacted.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIProcessor.h"
#include "XMath/XVector.h"

class BaseVehicle;
class MobileVehicle;
struct AIShot;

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
    // What a move step reads of the creature: its vehicle (null on foot), that vehicle as a
    // driveable one, and the position of whichever carries it.
    struct MoveBody
    {
        Skurl* skurl;
        BaseVehicle* vehicle;
        MobileVehicle* mobile;
        XVector2f position;
    };
    MoveBody ReadBody(AIProcessor& processor, Skurl& skurl);
    // The command on top came there since the last step of these families: it differs from the
    // processor's previous command, or it is not the command the last step left on top. (The
    // think loop records every top it reads as the previous command, so that record alone
    // cannot tell a command entered from one carried on.)
    bool IsEntering(const AIProcessor& processor) const;
    // One step of the wait, move, pad or shot family, from its dispatch to its return.
    struct StepScope
    {
        StepScope(AITurnCommands& commands, AIProcessor& processor);
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;
        AITurnCommands& commands;
        AIProcessor& processor;
    };
    // The move watch after a step, and the fire deadline it starts at the shot's launch node.
    void KeepMoveWatch(AIProcessor& processor, uint32_t command, int32_t node);
    // AIMoveCommands.cpp
    void GroundMove(AIProcessor& processor, const MoveBody& body, uint32_t command, int32_t node);
    // The settle, turn, take-off, in-air and landing commands of a jump, glide or flip.
    void LayJump(AIProcessor& processor, const MoveBody& body, uint32_t command, int32_t node);
    void EnterOrExitVehicle(AIProcessor& processor, bool enter, int32_t node);
    void DeactivateJetPack(AIProcessor& processor, Skurl& skurl);
    void WalkTo(AIProcessor& processor, uint32_t command);
    // AIMoveFlight.cpp
    void Fly(AIProcessor& processor, const MoveBody& body, int32_t node);
    void Hover(AIProcessor& processor, const MoveBody& body, bool start);
    void Dig(AIProcessor& processor, const MoveBody& body);
    void CheckResult(AIProcessor& processor, const MoveBody& body, int32_t node);
    // The body set down exactly on the node (a vehicle also at its heading when asked).
    void PlaceOnNode(AIProcessor& processor, const MoveBody& body, int32_t node, bool heading);
    // AIWaitCommands.cpp
    void WaitGlideRelease(AIProcessor& processor, Skurl& skurl, BaseVehicle* vehicle);
    // AIPadCommands.cpp: false while the fire hold still waits; the first pass sets the aim
    // refresh flag.
    bool PassFireHold(AIProcessor& processor, bool skip);
    void SetButton(AIProcessor& processor, uint32_t button, float value);
    // AIShotCommands.cpp
    void SelectEquip(AIProcessor& processor, Skurl& skurl);
    void Aim(AIProcessor& processor, Skurl& skurl);
    void AdjustAim(AIProcessor& processor, Skurl& skurl);
    void PowerUp(AIProcessor& processor, Skurl& skurl);
    void FaceShotDirection(AIProcessor& processor, Skurl& skurl);
    // AIPlanShot.cpp: the equipment's own commands; false for an equipment without a sequence.
    bool LayShotSequence(AIProcessor& processor, const AIShot& shot, uint32_t command);

    // The last step's command, the stack's size and turn clock when it began, and whether it
    // was still on top when it returned; whether this step's command is entered.
    uint32_t m_stepTop = ~0u;
    int32_t m_stepDepth = 0;
    float m_stepClock = -1.0f;
    bool m_stepStayed = false;
    bool m_entering = true;
    // The move watch's last command; the node and position of the last move step.
    int32_t m_watchCommand = -1;
    int32_t m_stepNode = -1;
    int32_t m_stepCommand = -1;
    XVector2f m_lastPosition{0.0f, 0.0f};
    // The fire hold let the aim pass without waiting (the adjust-aim loop).
    bool m_skipHold = false;
    // Charging pressed fire.
    bool m_charging = false;
    // The take-shot command being expanded (a follow-up shot lays another sequence).
    uint32_t m_shotCommand = kAICommand_Shot_TakeShot;
};
