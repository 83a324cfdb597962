// ES_RespawnNode: the "Respawn Node" script action. It brings a destroyed trigger, particle,
// engine-object or sound node back, moved to Position; any other id changes nothing.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"
#include "WorldSystem/Ids/XID.h"
#include "XMath/XVector.h"

class ES_RespawnNode : public ES_Actor
{
public:
    ES_RespawnNode();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_RespawnNode; }

private:
    XID m_id;
    XVector2f m_position = {0.0f, 0.0f};
};
