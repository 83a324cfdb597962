// The engine's loading-progress callback: one process-wide function pointer, null unless the
// application installs one (a loading screen that wants to redraw). Long loads call it with
// (0, 0) now and then; readers call HuxReportLoadProgress and need not test for it.
#pragma once

#include <cstdint>

typedef void (*HuxLoadProgressFunc)(uint32_t done, uint32_t total);

// Installs the callback (null removes it); answers the previous one.
HuxLoadProgressFunc HuxSetLoadProgressCallback(HuxLoadProgressFunc callback);
HuxLoadProgressFunc HuxGetLoadProgressCallback();
// Calls the installed callback, if any, with (done, total).
void HuxReportLoadProgress(uint32_t done, uint32_t total);
