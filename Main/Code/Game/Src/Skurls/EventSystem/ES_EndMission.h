// ES_EndMission: the "End Mission" script action. Optionally marks the mission failed (with a
// failure title for the front end), then ends the turn and the round with result 3 and shuts
// every vehicle down; the round logic then closes the mission.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_EndMission : public ES_Actor
{
public:
    ES_EndMission();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_EndMission; }

private:
    bool m_failMission = false;
    XString m_failReason;
};
