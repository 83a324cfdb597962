/*
 * Holds the item names of the emitter enumerations and the sub-type records through which field
 * tables refer to them. A name's place in its table is its enumerator's value, so these tables and
 * the header's enums must change together. A null entry ends each table.
 */
#include "XSPx/emitters/XEmitterEnums.h"

namespace
{
const char* const kBlendModeItems[] = {"kBlendModeNormal", "kBlendModeAdditive", nullptr};
// For example, kFadeModeFadeOut is the third name and so stands for 2; a name inserted before it
// would shift it to 3.
const char* const kFadeModeItems[] = {"kFadeModeNone", "kFadeModeFadeIn", "kFadeModeFadeOut",
                                      "kFadeModeFadeInOut", nullptr};
const char* const kColourChangeItems[] = {"kColourChangeNone", "kColourChangeSingleStage",
                                          "kColourChangeTwoStage", "kColourChangeStatic", nullptr};
const char* const kSizeChangeItems[] = {"kSizeChangeNone", "kSizeChangeSingleStage", "kSizeChangeTwoStage",
                                        nullptr};
const char* const kEmitterShapeItems[] = {
    "kEmitterShapePoint", "kEmitterShapeDisc",   "kEmitterShapeSphere",       "kEmitterShapeCylinder",
    "kEmitterShapeXLine", "kEmitterShapeXYRect", "kEmitterShapeXYRect_Edges", nullptr};
// XBasicEmitter::HasSpin tests only for item 0, so kRotationDirectionStatic (4) counts as spin
// there.
const char* const kRotationDirectionItems[] = {
    "kRotationDirectionNone", "kRotationDirectionClockwise", "kRotationDirectionCounterClockwise",
    "kRotationDirectionAny",  "kRotationDirectionStatic",    nullptr};
const char* const kDefLightModeItems[] = {"kDefLightModeNoLight",          "kDefLightModeLightConstantOn",
                                          "kDefLightModeLightTurnOn",      "kDefLightModeLightTurnOff",
                                          "kDefLightModeLightToggleOnOff", nullptr};
} // namespace

// Namespace-scope constants are local to their file by default; the extern declarations in the
// header give these records external linkage.
const XSubTypeRecord g_SubType_BlendMode = {"BlendMode", 0, kBlendModeItems};
const XSubTypeRecord g_SubType_FadeMode = {"FadeMode", 0, kFadeModeItems};
const XSubTypeRecord g_SubType_ColourChange = {"ColourChange", 0, kColourChangeItems};
const XSubTypeRecord g_SubType_SizeChange = {"SizeChange", 0, kSizeChangeItems};
const XSubTypeRecord g_SubType_EmitterShape = {"EmitterShape", 0, kEmitterShapeItems};
const XSubTypeRecord g_SubType_RotationDirection = {"RotationDirection", 0, kRotationDirectionItems};
const XSubTypeRecord g_SubType_DefLightMode = {"DefLightMode", 0, kDefLightModeItems};

// These two name classes that reference fields hold, not enumerations, hence no item table.
const XSubTypeRecord g_SubType_XPsParticleSet = {"XPsParticleSet", 0, nullptr};
const XSubTypeRecord g_SubType_XEmitterLightData = {"XEmitterLightData", 0, nullptr};
