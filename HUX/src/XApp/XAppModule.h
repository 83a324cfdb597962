// The line writers through which the application bases and the frame report what they do at
// start-up and what fails, on the "XApp" module's streams (the module's record and context live
// with the task framework, XTask/XTaskModule.h). Lines go to the module's streams once the
// module start pass has opened them; before that they are dropped.
#pragma once

#include "XTask/XTaskModule.h"

// One line on the module's log stream (a newline is added).
void XAppLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's warning stream.
void XAppLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the module's error stream.
void XAppLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
