/*
 * Defines the module record that the sound classes' descriptors point to, and registers it during
 * static initialisation.
 */
#include "XSound/XSoundModule.h"

const GUID GUID_XSound = {0x2E6B9C14, 0x7D35, 0x4A80, {0x9F, 0x21, 0x5B, 0xC8, 0x03, 0xE7, 0x46, 0x9A}};

// Constant initialisation lets other files' static objects use this context and the module record
// whatever order the files initialise in.
constinit XUnitContext g_XSoundUnitContext;
constinit HuxModule g_XSoundModule = {"XSound", nullptr, nullptr, &GUID_XSound, 0, &g_XSoundUnitContext,
                                      0,        1};

namespace
{
HuxModuleRegistrar s_registrar(&g_XSoundModule);
} // namespace
