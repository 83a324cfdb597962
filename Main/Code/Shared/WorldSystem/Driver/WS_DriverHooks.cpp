/*
 * Keeps two file-local function pointers, both null at start; a setter swaps one and returns the
 * old pointer for later restoring, and a report with no hook does nothing.
 */
#include "WorldSystem/Driver/WS_DriverHooks.h"

#include <utility>

namespace
{
WS_ErrorHookFunc g_errorHook = nullptr;
WS_StepTraceFunc g_stepTrace = nullptr;
} // namespace

WS_ErrorHookFunc WS_SetErrorHook(WS_ErrorHookFunc hook)
{
    return std::exchange(g_errorHook, hook);
}

WS_StepTraceFunc WS_SetStepTrace(WS_StepTraceFunc observer)
{
    return std::exchange(g_stepTrace, observer);
}

void WS_ReportError(int32_t level, const char* text)
{
    if (g_errorHook != nullptr)
        g_errorHook(level, text);
}

void WS_TraceStep(const char* step)
{
    if (g_stepTrace != nullptr)
        g_stepTrace(step);
}
