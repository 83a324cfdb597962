#include "Skurls/Online/NetTime.h"

#include "Skurls/Flow/GamePause.h"
#include "Skurls/Online/NetDots.h"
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
    {
        Game::Pause();
        NetDots::BeginStall(NetDots::kReason_WaitForPlayer, false);
    }
    else if (wasHeld && !held)
    {
        if (Game::IsPaused())
            Game::Unpause();
        NetDots::EndStall(false);
    }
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
    NetDots::Reset();
}
} // namespace NetTime
