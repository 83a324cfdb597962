// ES_IsValidEntity: the "Is Valid Entity" script condition: 1 when the id names a registered object of any type.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_IsValidEntity : public ES_QueristFunction
{
public:
    ES_IsValidEntity();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_IsValidEntity; }

private:
    XID m_id;
};
