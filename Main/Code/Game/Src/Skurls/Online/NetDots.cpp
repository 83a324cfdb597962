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
    s_state.showing = false;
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
        s_state.showing = now >= s_state.showTick;
}

bool IsShowing()
{
    return s_state.showing;
}

bool IsStalled()
{
    return s_state.showTick != kNoTick;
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
        s_state.showTick = now + kShowDelayMs;
    if (atOnce)
        s_state.showTick = 0;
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
