// The error record of the datum language: every failure of a datum operation is recorded
// here as the qualified operation name, " : *** FAILURE ***\n\t..." and a detail line, and
// written as one line to the engine's error log (a missing key read without '?' included).
// At most 63 messages are kept, then a closing line; nothing more until it is cleared; the log
// goes on. Process-wide, guarded by its own recursive lock so failures can be reported anywhere.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

namespace HuxScript
{
// Levels below 3 are recorded; 4 continues the previous message and is recorded with it.
constexpr int32_t kErrorLevel_Failure = 1;
constexpr int32_t kErrorLevel_Quiet = 3;
constexpr int32_t kErrorLevel_Continuation = 4;

constexpr uint32_t kMaxErrorMessages = 63;
constexpr uint32_t kErrorRecordSize = 64;
constexpr uint32_t kErrorMessageBuffer = 1024;
inline constexpr const char* kErrorRecordFull = "Too many errors. Stopped recording\n";

// Formats printf-style into 1,024 bytes (longer messages are cut), records by level and logs
// what is not quiet.
void ReportError(int32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Entries recorded, the closing line included (0 to 64).
uint32_t GetErrorCount();
// A copy of entry index (empty past the count).
XString GetError(uint32_t index);
// Every entry emptied, count 0: recording starts again.
void ClearErrors();

// The record's own users, besides those counted by InitialiseDatums: the first start and the
// last stop clear it.
void InitialiseErrorRecord();
void ShutdownErrorRecord();
} // namespace HuxScript
