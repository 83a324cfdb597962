// ES_IsTeamsTurn: the "Is Teams Turn" script condition: 1 while it is the turn of the id's team.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_IsTeamsTurn : public ES_QueristFunction
{
public:
    ES_IsTeamsTurn();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_IsTeamsTurn; }

private:
    XID m_id;
};
