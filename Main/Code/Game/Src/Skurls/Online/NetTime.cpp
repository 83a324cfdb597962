#include "Skurls/Online/NetTime.h"

#include "Skurls/Flow/GamePause.h"
#include "Skurls/Online/NetDots.h"
#include "XApp/HuxTaskAppBase.h"

namespace
{
bool s_reasons[NetTime::kHoldReasons] = {};
float s_timeScale = 1.0f;

// The game's time scale, 0 or 1: the change pauses or resumes the game and opens or closes the
// stall; the application itself is left at full speed.
void SetTimeScale(float scale)
{
    if (scale != 0.0f && s_timeScale == 0.0f)
    {
        if (Game::IsPaused())
            Game::Unpause();
        NetDots::EndStall(false);
    }
    else if (scale == 0.0f && s_timeScale != 0.0f)
    {
        Game::Pause();
        NetDots::BeginStall(NetDots::kReason_WaitForPlayer, false);
    }
    s_timeScale = scale;
    if (HuxHelp::HuxTaskAppBase* app = HuxHelp::HuxTaskAppBase::GetInstance())
        app->SetTimeScale(1.0f);
}
} // namespace

namespace NetTime
{
void SetHoldReason(uint32_t reason, bool set)
{
    if (reason >= kHoldReasons)
        return;
    s_reasons[reason] = set;
    SetTimeScale(IsHeld() ? 0.0f : 1.0f);
}

bool IsHoldReasonSet(uint32_t reason)
{
    return reason < kHoldReasons && s_reasons[reason];
}

bool IsHeld()
{
    return s_reasons[0] || s_reasons[1];
}

float GetTimeScale()
{
    return s_timeScale;
}

void ResetHoldReasons()
{
    s_reasons[0] = false;
    s_reasons[1] = false;
    s_timeScale = 1.0f;
    NetDots::Reset();
}
} // namespace NetTime
