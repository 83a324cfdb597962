// ES_SetTimeScale: the "Set Time Scale" script action. It sets the application's time scale to
// Amount as it is; the frame step already turns a step that is not positive into its minimum,
// so no scale runs time backwards.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_SetTimeScale : public ES_Actor
{
public:
    ES_SetTimeScale();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_SetTimeScale; }

private:
    float m_amount = 1.0f;
};
