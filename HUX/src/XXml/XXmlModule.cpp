/*
 * Defines the module's static records and its process-wide tagging flag. The start record carries
 * StartTagging, which reads the setting and stores the flag through XXmlSetTaggingEnabled; the two
 * log functions hand their arguments to the error or warning stream of g_XXmlUnitContext.
 */
#include "XXml/XXmlModule.h"

#include <atomic>
#include <cstdarg>

#include "XBase/HuxModuleStartRecord.h"
#include "XBase/XBaseLog.h"

const GUID GUID_XXml = {0x2D7F4C90, 0x6B1E, 0x4A83, {0x9C, 0x52, 0x0E, 0x7A, 0x3B, 0xD1, 0x64, 0xF8}};

// constinit sets these objects up before any dynamic initialiser runs, so the registrar and start
// record below are given a module record that is ready.
constinit XUnitContext g_XXmlUnitContext;
// Log set 0: the engine channel whose errors read "***Error   : ".
constinit HuxModule g_XXmlModule = {"XXml", nullptr, nullptr, &GUID_XXml, 0, &g_XXmlUnitContext, 0, 0};

namespace
{
// Written once by the start pass; relaxed is enough, writers run after it.
std::atomic<bool> s_taggingEnabled{false};

HRESULT StartTagging()
{
    XXmlSetTaggingEnabled(XXmlReadTaggingSetting(GetEngineSettings()));
    return S_OK;
}

HuxModuleRegistrar s_registrar(&g_XXmlModule);
HuxModuleStartRecord s_tagging(&g_XXmlModule, "XXml_tagging", &StartTagging, nullptr, 0);
} // namespace

bool XXmlIsTaggingEnabled()
{
    return s_taggingEnabled.load(std::memory_order_relaxed);
}

void XXmlSetTaggingEnabled(bool enabled)
{
    s_taggingEnabled.store(enabled, std::memory_order_relaxed);
}

bool XXmlReadTaggingSetting(const EngineSetting* table)
{
    return XEngineSettings::GetIntFrom(table, kXXmlTaggingSetting, 0) != 0;
}

void XXmlLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XXmlUnitContext.GetError(), format, args);
    va_end(args);
}

void XXmlLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XXmlUnitContext.GetWarning(), format, args);
    va_end(args);
}
