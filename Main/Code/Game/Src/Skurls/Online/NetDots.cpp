#include "Skurls/Online/NetDots.h"

#include "Skurls/App/GameApp.h"
#include "XBase/HuxClock.h"

namespace
{
struct State
{
    uint32_t showTick = NetDots::kNoTick;
    uint32_t beginTick = 0;
    int32_t nesting = 0;
    int32_t reason = NetDots::kReason_Unknown;
    bool atOnce = false;
    bool showing = false;
    bool enabled = false;
    NetDots::StallReport lastReport;
};
State s_state;

uint32_t Now()
{
    return static_cast<uint32_t>(HuxGetTickCount());
}

void ResetDisplay()
{
    s_state.showTick = NetDots::kNoTick;
    s_state.nesting = 0;
    s_state.atOnce = false;
    s_state.showing = false;
}

// The tick wraps every 49.7 days: the show tick is due when the tick has come up to it,
// measured as a difference, never as a plain comparison that a wrap between the two turns
// around. An open stall is known by its count, so no tick value can pass for "none".
bool ShowTickDue(uint32_t now)
{
    return s_state.atOnce || static_cast<int32_t>(now - s_state.showTick) >= 0;
}
} // namespace

namespace NetDots
{
void Enable()
{
    ResetDisplay();
    s_state.enabled = true;
}

void Disable()
{
    ResetDisplay();
    s_state.enabled = false;
}

bool IsEnabled()
{
    return s_state.enabled;
}

void Update()
{
    UpdateAt(Now());
}

void UpdateAt(uint32_t now)
{
    if (s_state.enabled)
        s_state.showing = s_state.nesting > 0 && ShowTickDue(now);
}

bool IsShowing()
{
    return s_state.showing;
}

bool IsStalled()
{
    return s_state.nesting > 0;
}

int32_t GetNestingCount()
{
    return s_state.nesting;
}

void BeginStall(int32_t reason, bool atOnce)
{
    BeginStallAt(reason, atOnce, Now());
}

void BeginStallAt(int32_t reason, bool atOnce, uint32_t now)
{
    s_state.reason = reason;
    s_state.beginTick = now;
    if (s_state.nesting++ == 0)
    {
        s_state.showTick = now + kShowDelayMs;
        s_state.atOnce = false;
    }
    if (atOnce)
        s_state.atOnce = true;
}

void EndStall(bool force)
{
    EndStallAt(force, Now());
}

void EndStallAt(bool force, uint32_t now)
{
    // A stall never begun (or already closed) has no length to report.
    if (s_state.nesting <= 0)
    {
        ResetDisplay();
        return;
    }
    const int32_t was = s_state.nesting--;
    if (was >= 2 && !force)
        return;
    s_state.nesting = 0;
    s_state.showTick = kNoTick;
    s_state.atOnce = false;
    const uint32_t elapsed = now - s_state.beginTick;
    if (elapsed < kReportMs)
        return;
    s_state.lastReport.reason = s_state.reason;
    s_state.lastReport.seconds = static_cast<int32_t>(elapsed / 1000u);
    if (GameApp* app = GameApp::GetGameInstance())
        app->LogAnalyticsEvent(GetReasonName(s_state.reason), "NetDotsStall", nullptr, s_state.lastReport.seconds);
}

const char* GetReasonName(int32_t reason)
{
    switch (reason)
    {
    case kReason_Unknown:
        return "Unknown";
    case kReason_WaitForPlayer:
        return "Wait For Player";
    case kReason_Desync:
        return "Desync";
    default:
        return "Invalid";
    }
}

StallReport GetLastReport()
{
    return s_state.lastReport;
}

void Reset()
{
    s_state = State();
}
} // namespace NetDots
