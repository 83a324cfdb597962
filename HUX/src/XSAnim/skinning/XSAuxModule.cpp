/*
 * Defines the skinning module's identity, log context and record, hands the record's address to a
 * registrar during static initialisation, and sends printf-style error lines to the context's
 * error stream.
 */
#include "XSAnim/skinning/XSAuxModule.h"

#include <cstdarg>

#include "XBase/XBaseLog.h"

const GUID GUID_XSAux = {0x6B0E2F94, 0xC3A7, 0x4D18, {0x9F, 0x55, 0x0A, 0x71, 0xE8, 0x2C, 0xB6, 0x43}};

constinit XUnitContext g_XSAuxUnitContext;
constinit HuxModule g_XSAuxModule = {"XSAux", nullptr, nullptr, &GUID_XSAux, 0, &g_XSAuxUnitContext, 0, 1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XSAuxModule);
} // namespace

void XSAuxLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XSAuxUnitContext.GetError(), format, args);
    va_end(args);
}
