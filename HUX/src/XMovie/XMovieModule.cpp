/*
 * Defines the module record and registers it at start-up; constinit has the record ready before
 * any registrar's dynamic initialisation refers to it.
 */
#include "XMovie/XMovieModule.h"

const GUID GUID_XMovie = {0x5D0C2B71, 0x93E4, 0x4A6F, {0x8C, 0x15, 0x7B, 0x2E, 0xD9, 0x40, 0x66, 0xA3}};

constinit XUnitContext g_XMovieUnitContext;
constinit HuxModule g_XMovieModule = {"XMovie", nullptr, nullptr, &GUID_XMovie, 0, &g_XMovieUnitContext,
                                      0,        1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XMovieModule);
} // namespace
