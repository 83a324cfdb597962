/*
 * Formats both printers' messages in Emit on the stack and shows each to the installed handler, if
 * there is one.
 */
#include "WorldSystem/Files/WSRM_Printf.h"

#include <cstdarg>

#include "XBase/HuxStringHelpers.h"

namespace
{
constexpr unsigned kDiagnosticBytes = 1024;

constinit WSRM_DiagnosticFunc g_handler = nullptr;

void Emit(bool error, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
void Emit(bool error, const char* format, va_list args)
{
    char text[kDiagnosticBytes];
    // A null format or a failed one becomes an empty text, which the handler still receives.
    if (format == nullptr || HuxVsprintfBounded(text, sizeof(text), format, args) < 0)
        text[0] = '\0';
    // The text lives only for this call; a handler that keeps it must copy it.
    if (g_handler != nullptr)
        g_handler(text, error);
}
} // namespace

void WSRM_Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Emit(false, format, args);
    va_end(args);
}

void WSRM_PrintError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Emit(true, format, args);
    va_end(args);
}

WSRM_DiagnosticFunc WSRM_SetDiagnosticHandler(WSRM_DiagnosticFunc handler)
{
    const WSRM_DiagnosticFunc previous = g_handler;
    g_handler = handler;
    return previous;
}
