#include "HuxScript/DatumError.h"

#include <cstdarg>
#include <mutex>

#include "XBase/HuxStringHelpers.h"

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
}
} // namespace HuxScript
