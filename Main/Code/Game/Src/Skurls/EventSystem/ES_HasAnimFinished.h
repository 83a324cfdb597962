// ES_HasAnimFinished: the "Has Animation Finished" script condition: 1 once the animation time of
// the id's engine-object node has reached the length of AnimName (which need not be the one
// playing). A name the node's mesh lacks never finishes.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_HasAnimFinished : public ES_QueristFunction
{
public:
    ES_HasAnimFinished();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_HasAnimFinished; }

private:
    XID m_id;
    XString m_animName;
};
