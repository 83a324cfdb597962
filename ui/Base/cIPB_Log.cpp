#include "ui/Base/cIPB_Log.h"

#include <cstdarg>
#include <cstdio>

#include "XBase/HuxStringHelpers.h"
#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_PathSystem.h"

std::atomic<cIPB_TextCallbackFunc> cIPB_TextCallback{&cIPB_DefaultTextCallback};

namespace
{
constexpr size_t kDecoratedLimit = 4095; // 4,094 characters and the terminator
constexpr size_t kPlainLimit = 8095;

void Emit(const char* text)
{
    if (cIPB_TextCallbackFunc callback = cIPB_TextCallback.load(std::memory_order_acquire))
        callback(text);
}

void Decorated(const char* kind, const char* format, va_list args)
{
    char message[kDecoratedLimit + 1] = {};
    HuxVsnprintf(message, kDecoratedLimit, format, args);
    cIPB_String line;
    line.Format("[%s] [%s] --> ### %s ### --> [ %s ]", cIPB_GetBuildDate(), cIPB_GetBuildTime(), kind, message);
    Emit(line.GetString());
}
} // namespace

const char* cIPB_GetBuildDate()
{
    return __DATE__;
}

const char* cIPB_GetBuildTime()
{
    return __TIME__;
}

void cIPB_LogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Decorated("ERROR", format, args);
    va_end(args);
}

void cIPB_LogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Decorated("WARNING", format, args);
    va_end(args);
}

void cIPB_LogMessage(const char* format, ...)
{
    char message[kPlainLimit + 1] = {};
    va_list args;
    va_start(args, format);
    HuxVsnprintf(message, kPlainLimit, format, args);
    va_end(args);
    Emit(message);
}

void cIPB_DefaultTextCallback(const char* text)
{
    if (text != nullptr)
        cIPB_PathSystem::GetInstance()->GetLog().Info(text, nullptr, -1);
}

void cIPB_Log::Reset()
{
    m_level.store(1);
    m_outputMode.store(1);
}

void cIPB_Log::Info(const char* message, const char* fileName, int32_t line)
{
    const cIPB_String text(message);
    if (text.IsEmpty() || m_level.load() != 2)
        return;
    cIPB_String written;
    if (fileName != nullptr)
        written.Format("INFO: [%s] [%s] --> File: %s [ %d ]\n INFO MESSAGE: %s\n", cIPB_GetBuildDate(),
                       cIPB_GetBuildTime(), fileName, line, text.GetString());
    else
        written.Format("INFO: [%s] [%s] --> [%s]\n", cIPB_GetBuildDate(), cIPB_GetBuildTime(), text.GetString());
    Write(written.GetString());
}

void cIPB_Log::Write(const char* text)
{
    if (text == nullptr)
        return;
    if (m_outputMode.load() == 2)
    {
        XFile* file = cIPB_OpenFile(m_logFilePath.GetString(), cIPB_FileSystem::kMode_Append);
        if (file == nullptr)
            return;
        cIPB_FileSystem_IOS::GetInstance()->Write(file, text, 1, static_cast<uint32_t>(cIPB_String(text).GetLength()));
        cIPB_CloseFile(file);
    }
    std::printf("%s", text);
    std::fflush(stdout);
}
