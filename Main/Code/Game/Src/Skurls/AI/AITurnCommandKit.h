// The few lookups every family of the computer player's command handlers makes: the shot tester
// and gadget manager in use, the game clock, and pushes that name what they push. Internal to
// the handlers' files.
#pragma once

#include <cstdint>

#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/AIProcessor.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIThinkSteps.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace AITurnCommandKit
{
// A committed shot's press waits this long with time to spare; a gadget that has just taken its
// target's confirm turns its aim no later than this either.
constexpr float kFireHoldSecs = 0.5f;

// The published tester (a driver's own, when it made one), else the processor's.
inline AIShotMan& Shots(AIProcessor& processor)
{
    AIShotMan* published = AIShotMan::GetInstance();
    return published != nullptr ? *published : processor.GetShots();
}

// The chosen shot; null for the empty record.
inline AIShot* ChosenShot(AIProcessor& processor)
{
    return Shots(processor).GetChosenShot();
}

using AIThinkSteps::GameNow;
using AIThinkSteps::Push;

inline void PushNode(AIPlanStack& plan, int32_t node)
{
    plan.Push(uint32_t(node), "uNodeId");
}

// The operand under the command on top, or -1 when the stack holds only the command.
inline int32_t OperandNode(AIPlanStack& plan)
{
    return plan.GetCount() > 1 ? int32_t(plan.Peek(-1)) : -1;
}
} // namespace AITurnCommandKit
