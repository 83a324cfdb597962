#include "HuxScript/DatumError.h"

#include <cstdarg>
#include <mutex>

#include "XBase/HuxStringHelpers.h"
#include "XBase/XBaseLog.h"

namespace HuxScript
{
namespace
{
struct ErrorRecord
{
    std::recursive_mutex lock;
    XString messages[kErrorRecordSize];
    uint32_t count = 0;
    bool previousRecorded = false;
    // Logging goes on after the record is full: a full record must not hide later failures.
    bool previousLogged = false;
};

ErrorRecord& Record()
{
    static ErrorRecord* record = new ErrorRecord; // outlives every static that may report
    return *record;
}

// Under the lock: appends one message, closing the record when it fills the last place.
bool Append(ErrorRecord& record, const char* message)
{
    if (record.count >= kMaxErrorMessages)
        return false;
    record.messages[record.count++] = message;
    if (record.count == kMaxErrorMessages)
        record.messages[record.count++] = kErrorRecordFull;
    return true;
}

// A message as one log line: its detail lines ("\n\t...") follow the operation's name after a
// space, and the closing line end is left to the log.
void LogOneLine(const char* message)
{
    char line[kErrorMessageBuffer];
    size_t length = 0;
    for (const char* c = message; *c != '\0' && length + 1 < sizeof(line); ++c)
    {
        if (*c == '\n' || *c == '\r' || (*c == '\t' && (c == message || c[-1] == '\n')))
        {
            if (length > 0 && line[length - 1] != ' ' && c[1] != '\0')
                line[length++] = ' ';
            continue;
        }
        line[length++] = *c;
    }
    while (length > 0 && line[length - 1] == ' ')
        --length;
    line[length] = '\0';
    XBaseLogError("%s", line);
}
} // namespace

void ReportError(int32_t level, const char* format, ...)
{
    char buffer[kErrorMessageBuffer];
    va_list args;
    va_start(args, format);
    HuxVsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);

    ErrorRecord& record = Record();
    std::lock_guard<std::recursive_mutex> guard(record.lock);
    bool recorded = false;
    if (level < kErrorLevel_Quiet)
        recorded = Append(record, buffer);
    else if (level == kErrorLevel_Continuation && record.previousRecorded)
        recorded = Append(record, buffer);
    record.previousRecorded = recorded;

    // Failures, and the continuation of a failure that was logged, reach the error log too, so
    // a missing key is seen where it happens, not only by whoever reads the record.
    const bool logged = level < kErrorLevel_Quiet || (level == kErrorLevel_Continuation && record.previousLogged);
    if (logged)
        LogOneLine(buffer);
    record.previousLogged = logged;
}

uint32_t GetErrorCount()
{
    ErrorRecord& record = Record();
    std::lock_guard<std::recursive_mutex> guard(record.lock);
    return record.count;
}

XString GetError(uint32_t index)
{
    ErrorRecord& record = Record();
    std::lock_guard<std::recursive_mutex> guard(record.lock);
    // A fresh copy: string counts are not atomic, so the caller must not share ours.
    return index < record.count ? XString(static_cast<const char*>(record.messages[index])) : XString();
}

void ClearErrors()
{
    ErrorRecord& record = Record();
    std::lock_guard<std::recursive_mutex> guard(record.lock);
    for (XString& message : record.messages)
        message = "";
    record.count = 0;
    record.previousRecorded = false;
    record.previousLogged = false;
}
} // namespace HuxScript
