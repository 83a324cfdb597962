// ES_SetTimeScale: the "Set Time Scale" script action. It sets the application's time scale to
// Amount, held to the scales a mission may ask for: from 0 (the frame step then turns into its
// minimum, so time crawls but never runs backwards) to kMaxScale. An amount outside that, or one
// that is no number, is logged and held at the nearer end (no number: normal speed), so a
// mission file cannot ask one frame for a flood of logic steps.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_SetTimeScale : public ES_Actor
{
public:
    static constexpr float kMinScale = 0.0f;
    static constexpr float kMaxScale = 4.0f;

    ES_SetTimeScale();
    bool Run() override;

    // The scale an amount sets.
    static float HeldScale(float amount);

    static ES_BaseFunction* Make() { return new ES_SetTimeScale; }

    // The round's end: normal speed again when a mission set the scale, so a mission that ends
    // in its slow motion does not leave the menus and the next match at it. A scale no mission
    // set is left as it is.
    static void RestoreAfterRound();

private:
    float m_amount = 1.0f;
};
