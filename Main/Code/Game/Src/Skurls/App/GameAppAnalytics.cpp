// GameApp's analytics wrappers: the screens, events, exceptions and timings other parts of the
// game report. Each goes to the analytics manager with the primary user's gamer; this system
// makes no analytics manager, so each finds none and does nothing, and its callers keep their
// calls for the day one exists.
#include "Skurls/App/GameApp.h"

namespace
{
// The manager the reports go to; the task application makes none, so there is nothing to pass
// a report on to.
void PassOnToAnalytics()
{
    if (HuxHelp::GetAnalyticsManager(0) == nullptr)
        return;
}
} // namespace

void GameApp::LogAnalyticsScreen(const char*)
{
    PassOnToAnalytics();
}

void GameApp::LogAnalyticsEvent(const char*, const char*, const char*, int32_t)
{
    PassOnToAnalytics();
}

void GameApp::LogAnalyticsException(const char*)
{
    PassOnToAnalytics();
}

void GameApp::LogAnalyticsTiming(const char*, const char*, const char*, int32_t)
{
    PassOnToAnalytics();
}
