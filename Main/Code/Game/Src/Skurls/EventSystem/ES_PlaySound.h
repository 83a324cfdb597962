// ES_PlaySound: the "Play Sound" script action. It plays the named sound event; cancelling it
// stops every playing instance of that sound, and the action stays started.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_PlaySound : public ES_Actor
{
public:
    ES_PlaySound();
    bool Run() override;
    void Cancel() override;

    static ES_BaseFunction* Make() { return new ES_PlaySound; }

private:
    XString m_soundName;
};
