/*
 * Defines the game's module record and log context, and puts the record on the module list through
 * a static registrar. The log writers pass their arguments to the shared line writer, differing
 * only in the stream they pick from the context.
 */
#include "Skurls/App/SkurlsModule.h"

#include <cstdarg>

#include "XBase/HuxLogLineGuard.h"
#include "XBase/XBaseLog.h"
#include "XBase/XEventLogStream.h"

const GUID GUID_Game = {0x3A8E5C19, 0x7D02, 0x4B64, {0xB9, 0x2E, 0x61, 0xF0, 0x4D, 0xA7, 0x85, 0x3C}};

// Being constinit, the context and the module are ready before any registrar in another file takes
// their address.
constinit XUnitContext g_GameUnitContext;
// Log set 0: the engine channel, whose warnings and errors read "***Warning : " and "***Error   : ".
constinit HuxModule g_GameModule = {"Game", nullptr, nullptr, &GUID_Game, 0, &g_GameUnitContext, 0, 0};

namespace
{
HuxModuleRegistrar s_registrar(&g_GameModule);
} // namespace

void GameLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_GameUnitContext.GetLog(), format, args);
    va_end(args);
}

void GameDebugPrint(const char* text)
{
    XEventLogStream* stream = g_GameUnitContext.GetDebug();
    if (stream == nullptr || text == nullptr)
        return;
    // Whole, whatever other threads log meanwhile.
    HuxLogLineGuard guard;
    // Passing the text as an argument keeps a percent sign in it, as in "100%", from being read as
    // a format.
    stream->Printf("%s", text);
}

void GameLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_GameUnitContext.GetWarning(), format, args);
    va_end(args);
}

void GameLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_GameUnitContext.GetError(), format, args);
    va_end(args);
}
