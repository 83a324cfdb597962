// ES_CollectedQuerist: the "Check Collected" script condition: 1 when the id's crate is gone: collected, exploded or sunk.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_CollectedQuerist : public ES_QueristFunction
{
public:
    ES_CollectedQuerist();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_CollectedQuerist; }

private:
    XID m_id;
};
