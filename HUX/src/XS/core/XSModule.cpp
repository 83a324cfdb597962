#include "XS/core/XSModule.h"

const GUID GUID_XS = {0x9B3E51D2, 0x6A0C, 0x4F87, {0xB2, 0x44, 0x1D, 0x8E, 0x73, 0xC5, 0x0A, 0x69}};

constinit XUnitContext g_XSUnitContext;
constinit HuxModule g_XSModule = {"XS", nullptr, nullptr, &GUID_XS, 0, &g_XSUnitContext, 0, 1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XSModule);
} // namespace
