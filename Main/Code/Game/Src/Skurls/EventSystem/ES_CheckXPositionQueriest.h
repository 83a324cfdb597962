// ES_CheckXPositionQueriest: the "Check X Position" script condition: the world x of the id's object against XPosition; an id naming nothing reads 1.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_CheckXPositionQueriest : public ES_QueristFunction
{
public:
    ES_CheckXPositionQueriest();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_CheckXPositionQueriest; }

private:
    XID m_id;
    float m_xPosition = 0.0f;
};
