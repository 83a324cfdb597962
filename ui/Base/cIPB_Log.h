// The UI base library's log: errors, warnings and plain messages are formatted here and handed
// to one replaceable text callback; by default that goes on to the info log of the path system,
// which writes only at level 2. The UI flow's preload thread logs too, so the callback is an
// atomic pointer and the functions keep no state of their own between calls.
#pragma once

#include <atomic>
#include <cstdint>

#include "ui/Base/cIPB_String.h"

typedef void (*cIPB_TextCallbackFunc)(const char* text);

// Where every error, warning and plain message ends; cIPB_DefaultTextCallback unless replaced.
extern std::atomic<cIPB_TextCallbackFunc> cIPB_TextCallback;

// Errors and warnings keep at most 4,094 characters of their message, plain messages 8,094.
void cIPB_LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void cIPB_LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void cIPB_LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Passes a non-null text to the path system's info log, with no file name and line -1.
void cIPB_DefaultTextCallback(const char* text);

// The date and the time of day this library was built, as the log lines show them.
const char* cIPB_GetBuildDate();
const char* cIPB_GetBuildTime();

class cIPB_Log
{
public:
    cIPB_Log() { Reset(); }

    // Writes the message at level 2 only; with a file name, that file and line are shown too.
    void Info(const char* message, const char* fileName, int32_t line);
    void Info(const char* message) { Info(message, nullptr, -1); }
    // One finished line: printed as it is; in output mode 2 also appended to the log file.
    void Write(const char* text);
    // Level 1, output mode 1.
    void Reset();

    void SetLevel(int32_t level) { m_level.store(level); }
    int32_t GetLevel() const { return m_level.load(); }
    void SetOutputMode(int32_t mode) { m_outputMode.store(mode); }
    void SetLogFilePath(const char* path) { m_logFilePath.Set(path); }

private:
    std::atomic<int32_t> m_level{1};
    std::atomic<int32_t> m_outputMode{1};
    cIPB_String m_logFilePath;
};
