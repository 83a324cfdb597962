// ES_CheckYPositionQueriest: the "Check Y Position" script condition: the world y (up) of the id's object against YPosition; an id naming nothing reads 1.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_CheckYPositionQueriest : public ES_QueristFunction
{
public:
    ES_CheckYPositionQueriest();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_CheckYPositionQueriest; }

private:
    XID m_id;
    float m_yPosition = 0.0f;
};
