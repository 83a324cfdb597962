// ES_StopHUXAnimation: the "Stop HUX Animation" script action. It stops the animation of an
// engine-object node. Its event also runs every frame.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"
#include "WorldSystem/Ids/XID.h"

class ES_StopHUXAnimation : public ES_Actor
{
public:
    ES_StopHUXAnimation();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_StopHUXAnimation; }

private:
    XID m_id;
};
