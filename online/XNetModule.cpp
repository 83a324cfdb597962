/*
 * Defines the XNet module record and its context, both constant-initialised and so ready before
 * any registrar's constructor runs.
 */
#include "online/XNetModule.h"

const GUID GUID_XNet = {0xA94D1E07, 0x6C28, 0x4B3F, {0xB1, 0x5A, 0xE8, 0x43, 0x0F, 0x7D, 0x26, 0x91}};

constinit XUnitContext g_XNetUnitContext;
constinit HuxModule g_XNetModule = {"XNet", nullptr, nullptr, &GUID_XNet, 0, &g_XNetUnitContext, 0, 1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XNetModule);
} // namespace
