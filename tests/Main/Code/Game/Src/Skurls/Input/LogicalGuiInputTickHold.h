// The tests' steppers that hand a frame's input in before the logic frame (the match harness)
// hold the routing's tick and end each input frame themselves, before that input; a stepper that
// runs the program's frames lets it go. The hold is the steppers' alone: the program never holds it.
#pragma once

#include "Skurls/Input/LogicalGuiInput.h"

class LogicalGuiInputTickHold
{
public:
    static void Hold() { LogicalGuiInput::HoldTick(true); }
    static void Release() { LogicalGuiInput::HoldTick(false); }
};
