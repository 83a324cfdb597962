// GameApp's analytics wrappers: the screens, events, exceptions and timings other parts of the
// game report. Each goes to the analytics manager with the primary user's gamer; this system
// makes no analytics manager, so each finds none and does nothing, and its callers keep their
// calls for the day one exists.
#include "Skurls/GameApp.h"

namespace
{
// The manager the reports would go to; the task application makes none.
bool HasAnalyticsManager()
{
    return HuxHelp::GetAnalyticsManager(0) != nullptr;
}
} // namespace

void GameApp::LogAnalyticsScreen(const char*)
{
    if (!HasAnalyticsManager())
        return;
}

void GameApp::LogAnalyticsEvent(const char*, const char*, const char*, int32_t)
{
    if (!HasAnalyticsManager())
        return;
}

void GameApp::LogAnalyticsException(const char*)
{
    if (!HasAnalyticsManager())
        return;
}

void GameApp::LogAnalyticsTiming(const char*, const char*, const char*, int32_t)
{
    if (!HasAnalyticsManager())
        return;
}
