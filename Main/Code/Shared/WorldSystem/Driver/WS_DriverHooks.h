// The world driver's two process-wide hooks, none installed by default. The error hook takes a
// level and a text: the driver's two run-mode reports go through it, and the game installs
// none, so they are dropped. The step trace is named each per-frame step the driver runs (the
// managers' updates, the bake jobs, the renders), so tests see which steps a run mode takes and
// in what order while the managers behind them do nothing visible yet.
#pragma once

#include <cstdint>

typedef void (*WS_ErrorHookFunc)(int32_t level, const char* text);
typedef void (*WS_StepTraceFunc)(const char* step);

// Each installs its hook (null removes it) and answers the one it replaces.
WS_ErrorHookFunc WS_SetErrorHook(WS_ErrorHookFunc hook);
WS_StepTraceFunc WS_SetStepTrace(WS_StepTraceFunc observer);
// Hand the text or the step to the hook when one is installed.
void WS_ReportError(int32_t level, const char* text);
void WS_TraceStep(const char* step);
