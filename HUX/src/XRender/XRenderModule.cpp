/*
 * Holds the module's record and log context, plus two printf-style writers that differ only in
 * which log they take from that context.
 */
#include "XRender/XRenderModule.h"

#include <cstdarg>

#include "XBase/XBaseLog.h"

const GUID GUID_XRender = {0x4B9C2D71, 0x0E35, 0x4A6F, {0x8D, 0x52, 0xC1, 0x7A, 0x03, 0xE9, 0x2B, 0x46}};

constinit XUnitContext g_XRenderUnitContext;
// constinit makes the record complete before any dynamic initialisation, so s_registrar below is
// never given a half-built one.
constinit HuxModule g_XRenderModule = {"XRender", nullptr, nullptr, &GUID_XRender, 0, &g_XRenderUnitContext,
                                       0,         1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XRenderModule);
} // namespace

void XRenderLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XRenderUnitContext.GetLog(), format, args);
    va_end(args);
}

void XRenderLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XRenderUnitContext.GetError(), format, args);
    va_end(args);
}
