// ES_InStaticGunQuerist: the "Is in Static Gun" script condition: 1 when the id's creature is at a static gun.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_InStaticGunQuerist : public ES_QueristFunction
{
public:
    ES_InStaticGunQuerist();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_InStaticGunQuerist; }

private:
    XID m_id;
};
