/*
 * Defines the module record and its log context, registers the module and three start records
 * during static initialisation, and forwards formatted lines to the context's warning and error
 * streams.
 */
#include "XTask/XTaskModule.h"

#include <cstdarg>

#include "XBase/HuxModuleStartRecord.h"
#include "XBase/XBaseLog.h"

const GUID GUID_XApp = {0x2E7D4A90, 0x51C3, 0x4B8E, {0x9F, 0x26, 0x73, 0x0A, 0xD4, 0x18, 0xE5, 0x6C}};

// Built at compile time, like the module record that points to it, so static initialisers in other
// units can use both whatever order they run in.
constinit XUnitContext g_XAppUnitContext;
// Log set 1: the application channel, whose lines read "+ ", "! " and "* ".
constinit HuxModule g_XAppModule = {"XApp", nullptr, nullptr, &GUID_XApp, 0, &g_XAppUnitContext, 0, 1};

namespace
{
// Stands before the start records because objects in one unit are constructed in order of
// definition.
HuxModuleRegistrar s_registrar(&g_XAppModule);

// The meta-records of the task kinds need nothing at start or stop.
HuxModuleStartRecord s_entityClass(&g_XAppModule, "XEntityClass", &HuxModuleNoOperation, &HuxModuleNoOperation,
                                   0);
HuxModuleStartRecord s_logicEntityClass(&g_XAppModule, "XLogicEntityClass", &HuxModuleNoOperation,
                                        &HuxModuleNoOperation, 0);
HuxModuleStartRecord s_serviceClass(&g_XAppModule, "XServiceClass", &HuxModuleNoOperation, &HuxModuleNoOperation,
                                    0);
} // namespace

void XTaskLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XAppUnitContext.GetWarning(), format, args);
    va_end(args);
}

void XTaskLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XAppUnitContext.GetError(), format, args);
    va_end(args);
}
