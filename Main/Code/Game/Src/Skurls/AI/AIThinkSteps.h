// AIThinkSteps: the small pieces the think family's commands share: pushing a command under its
// own name, the clocks they read, the one expensive step a logic frame, and where a search of
// the creature's surroundings starts.
#pragma once

#include <cstdint>

#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/AICommandStack.h"

class Skurl;

namespace AIThinkSteps
{
// Where a movement search starts: the vehicle the creature could enter now, the one it sits in,
// and the vehicle's place and angle, or the creature's place and angle 0.
struct SearchOrigin
{
    int32_t enterableVehicle = -1;
    int32_t vehicle = -1;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

void Push(AIPlanStack& plan, AICommand command);
// The equipment operand, then the test command over it.
void PushEquipTest(AIPlanStack& plan, uint32_t equip, const char* label);
// The game time; 0 without a task manager.
float GameNow();
// The turn's time left; 0 outside a turn's statistics.
float TurnTimeLeft();
// Asked before each expensive step: true when this frame's step is spent. Without a service
// only the first step of a slice runs.
bool IsThinkStepSpent(bool firstOfSlice);
SearchOrigin GetSearchOrigin(Skurl* creature);
} // namespace AIThinkSteps
