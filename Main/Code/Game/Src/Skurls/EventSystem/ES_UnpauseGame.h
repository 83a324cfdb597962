// ES_UnpauseGame: the "Unpause The Game" script action. It takes one pause level away while the
// game is paused; the game runs again once no other pauser holds it.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_UnpauseGame : public ES_Actor
{
public:
    ES_UnpauseGame();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_UnpauseGame; }
};
