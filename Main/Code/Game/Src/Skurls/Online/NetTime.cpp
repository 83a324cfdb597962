#include "Skurls/Online/NetTime.h"

#include "Skurls/Flow/GamePause.h"
#include "XApp/HuxTaskAppBase.h"

namespace
{
bool s_reasons[NetTime::kHoldReasons] = {};
} // namespace

namespace NetTime
{
void SetHoldReason(uint32_t reason, bool set)
{
    if (reason >= kHoldReasons)
        return;
    const bool wasHeld = IsHeld();
    s_reasons[reason] = set;
    const bool held = IsHeld();
    if (HuxHelp::HuxTaskAppBase* app = HuxHelp::HuxTaskAppBase::GetInstance())
        app->SetTimeScale(held ? 0.0f : 1.0f);
    if (!wasHeld && held)
        Game::Pause();
    else if (wasHeld && !held && Game::IsPaused())
        Game::Unpause();
}

bool IsHoldReasonSet(uint32_t reason)
{
    return reason < kHoldReasons && s_reasons[reason];
}

bool IsHeld()
{
    return s_reasons[0] || s_reasons[1];
}

void ResetHoldReasons()
{
    s_reasons[0] = false;
    s_reasons[1] = false;
}
} // namespace NetTime
