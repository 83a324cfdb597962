// ES_PauseGame: the "Pause The Game" script action. It pauses the game unless it is paused
// already, so a script holds at most one pause level however often it runs.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_PauseGame : public ES_Actor
{
public:
    ES_PauseGame();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_PauseGame; }
};
