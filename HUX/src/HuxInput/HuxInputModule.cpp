/*
 * Registers the input module's record at load time and formats warnings onto its log context.
 */
#include "HuxInput/HuxInputModule.h"

#include <cstdarg>

#include "XBase/XBaseLog.h"

const GUID GUID_HuxInput = {0x2B7E4C90, 0x61A3, 0x4D05, {0x9E, 0x28, 0x47, 0xC1, 0x0D, 0x5A, 0x83, 0x16}};

constinit XUnitContext g_HuxInputUnitContext;
// Log set 1: the application channel, whose warnings read "! ".
constinit HuxModule g_HuxInputModule = {
    "HuxInput", nullptr, nullptr, &GUID_HuxInput, 0, &g_HuxInputUnitContext, 0, 1};

namespace
{
// Runs during static initialisation; the record is constinit, so it is already filled in by then.
HuxModuleRegistrar s_registrar(&g_HuxInputModule);
} // namespace

void HuxInputLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_HuxInputUnitContext.GetWarning(), format, args);
    va_end(args);
}
