// ES_IsDeadQuerist: the "Is Dead" script condition: 1 when the id's object is dead; an id naming nothing counts as dead.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_IsDeadQuerist : public ES_QueristFunction
{
public:
    ES_IsDeadQuerist();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_IsDeadQuerist; }

private:
    XID m_id;
};
