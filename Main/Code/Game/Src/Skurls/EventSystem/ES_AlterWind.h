// ES_AlterWind: the "Alter Wind" script action. It has the turn choose its wind anew: Direction
// picks the sign (0 at random, 1 positive, 2 negative, anything else no wind) and Speed the
// strength in tenths (0 a random one); a match without wind keeps none.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_AlterWind : public ES_Actor
{
public:
    ES_AlterWind();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_AlterWind; }

private:
    int32_t m_speed = 0;
    int32_t m_direction = 0;
};
