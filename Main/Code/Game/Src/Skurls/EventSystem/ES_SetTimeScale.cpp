/*
 * Holds a script's amount within limits, applies it to the application and notes in a file-level
 * flag that a mission did so. The round's end reads that flag to decide whether to go back to
 * normal speed.
 */
#include "Skurls/EventSystem/ES_SetTimeScale.h"

#include <cmath>

#include "Skurls/App/SkurlsModule.h"
#include "XApp/HuxTaskAppBase.h"

namespace
{
// A mission's scale is in force: set by a script and not yet given back by its round's end.
bool s_missionScale = false;
} // namespace

ES_SetTimeScale::ES_SetTimeScale()
{
    SetFunctionName("Set Time Scale");
    AddArgument("Amount", "float32", &m_amount, 4);
}

float ES_SetTimeScale::HeldScale(float amount)
{
    // A NaN fails both comparisons below and would come back unchanged, so it is caught first.
    if (std::isnan(amount))
        return 1.0f;
    return amount < kMinScale ? kMinScale : amount > kMaxScale ? kMaxScale : amount;
}

bool ES_SetTimeScale::Run()
{
    const float scale = HeldScale(m_amount);
    // An amount of 6 is held at 4; the two differ, so the warning is logged.
    if (!(scale == m_amount))
        GameLogWarning("ES_SetTimeScale: the amount %g is outside %g to %g: the time scale is %g", double(m_amount),
                       double(kMinScale), double(kMaxScale), double(scale));
    if (HuxHelp::HuxTaskAppBase* app = HuxHelp::HuxTaskAppBase::GetInstance())
    {
        app->SetTimeScale(scale);
        // Set only once an application took the scale, so there is something to give back.
        s_missionScale = true;
    }
    return true;
}

void ES_SetTimeScale::RestoreAfterRound()
{
    if (!s_missionScale)
        return;
    s_missionScale = false;
    if (HuxHelp::HuxTaskAppBase* app = HuxHelp::HuxTaskAppBase::GetInstance())
        app->SetTimeScale(1.0f);
}
