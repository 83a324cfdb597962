/*
 * Defines the module's id, log context and record, and hands the record to a registrar during
 * static initialization.
 */
#include "XZip/XZipModule.h"

const GUID GUID_XZip = {0x9B3E61D0, 0x4C7A, 0x4F25, {0xA8, 0x6E, 0x1D, 0x02, 0xF5, 0x39, 0xC4, 0x7B}};

constinit XUnitContext g_XZipUnitContext;
constinit HuxModule g_XZipModule = {"XZip", nullptr, nullptr, &GUID_XZip, 0, &g_XZipUnitContext, 0, 1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XZipModule);
} // namespace
