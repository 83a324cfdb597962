// TallyAnalytics: the analytics manager the tallies send their events to. The application makes
// none, so nothing is sent; a manager installed here (a recording one in tests) receives every
// event the tallies would send.
#pragma once

#include <cstdint>

class TallyAnalytics
{
public:
    virtual ~TallyAnalytics() = default;
    // label may be null.
    virtual void LogEvent(uint64_t serverCode, const char* action, const char* category, const char* label,
                          int32_t value) = 0;

    // The installed manager; null when none (the caller keeps it alive while installed).
    static TallyAnalytics* Get();
    static void Install(TallyAnalytics* manager);
};
