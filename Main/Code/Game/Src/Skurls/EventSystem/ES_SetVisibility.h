// ES_SetVisibility: the "Set Visibility" script action. It shows or hides a scene node and with
// it enables or disables the node: a hidden trigger no longer fires, a hidden particle or sound
// node stops. The runner goes straight on to the next event.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"
#include "WorldSystem/Ids/XID.h"

class ES_SetVisibility : public ES_Actor
{
public:
    ES_SetVisibility();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_SetVisibility; }

private:
    XID m_id;
    bool m_isVisible = false;
};
