// Trace hook that rendering code calls with its own source file and line after it changes
// render state. Builds that want a trail put a breakpoint or logger here; it does nothing else.
#pragma once

// Answers the file name it was given.
const char* HuxTraceLocation(const char* file, int line);
