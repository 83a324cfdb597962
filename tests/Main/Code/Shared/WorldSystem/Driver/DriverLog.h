// Collects, while it lives, the steps the world driver names to its step trace and the reports
// it gives its error hook, so a test reads which steps ran in what order; the previous hooks
// come back when it goes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "WorldSystem/Driver/WS_DriverHooks.h"

class DriverLog
{
public:
    typedef std::pair<int32_t, std::string> Report;

    DriverLog() : m_previousTrace(WS_SetStepTrace(&Step)), m_previousHook(WS_SetErrorHook(&Hook)) { Clear(); }
    ~DriverLog()
    {
        WS_SetStepTrace(m_previousTrace);
        WS_SetErrorHook(m_previousHook);
        Clear();
    }
    DriverLog(const DriverLog&) = delete;
    DriverLog& operator=(const DriverLog&) = delete;

    // The steps since the last call, which starts a new list.
    std::vector<std::string> TakeSteps() { return std::exchange(s_steps, {}); }
    std::vector<Report> TakeReports() { return std::exchange(s_reports, {}); }
    void Clear()
    {
        s_steps.clear();
        s_reports.clear();
    }

private:
    static void Step(const char* step) { s_steps.push_back(step); }
    static void Hook(int32_t level, const char* text) { s_reports.emplace_back(level, text); }

    inline static std::vector<std::string> s_steps;
    inline static std::vector<Report> s_reports;
    WS_StepTraceFunc m_previousTrace;
    WS_ErrorHookFunc m_previousHook;
};
