// The line writers through which XBase code (the object archives, the streams) reports
// damaged input and refused work. Lines go to the module's warning and error streams once the
// module start pass has opened them; before that they are dropped.
#pragma once

#include <cstdarg>

class XEventLogStream;

// One line on any module's log stream (a newline is added), whole whatever other threads log;
// nothing, and no lock taken, when the stream is not open. Every module's line writers share it.
void XLogLineV(XEventLogStream* stream, const char* format, va_list args);
void XLogLine(XEventLogStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// One line on the XBase module's warning stream (a newline is added).
void XBaseLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on the XBase module's error stream (a newline is added).
void XBaseLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
