/*
 * Answers the caller's own file pointer unchanged and ignores the line.
 */
#include "XBase/HuxTrace.h"

const char* HuxTraceLocation(const char* file, int /*line*/) { return file; }
