// The enumerations of the emitter fields, numbered in their stored order, with the item tables
// their field records name, and the sub-type records of the classes emitter references hold.
// The rotation lock mode is the particle geometry's own enumeration (RotationLockMode).
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"

enum BlendMode : uint32_t
{
    kBlendModeNormal = 0,
    kBlendModeAdditive = 1,
};

enum FadeMode : uint32_t
{
    kFadeModeNone = 0,
    kFadeModeFadeIn = 1,
    kFadeModeFadeOut = 2,
    kFadeModeFadeInOut = 3,
};

enum ColourChange : uint32_t
{
    kColourChangeNone = 0,
    kColourChangeSingleStage = 1,
    kColourChangeTwoStage = 2,
    kColourChangeStatic = 3,
};

enum SizeChange : uint32_t
{
    kSizeChangeNone = 0,
    kSizeChangeSingleStage = 1,
    kSizeChangeTwoStage = 2,
};

enum EmitterShape : uint32_t
{
    kEmitterShapePoint = 0,
    kEmitterShapeDisc = 1,
    kEmitterShapeSphere = 2,
    kEmitterShapeCylinder = 3,
    kEmitterShapeXLine = 4,
    kEmitterShapeXYRect = 5,
    kEmitterShapeXYRect_Edges = 6,
};

enum RotationDirection : uint32_t
{
    kRotationDirectionNone = 0,
    kRotationDirectionClockwise = 1,
    kRotationDirectionCounterClockwise = 2,
    kRotationDirectionAny = 3,
    kRotationDirectionStatic = 4,
};

enum DefLightMode : uint32_t
{
    kDefLightModeNoLight = 0,
    kDefLightModeLightConstantOn = 1,
    kDefLightModeLightTurnOn = 2,
    kDefLightModeLightTurnOff = 3,
    kDefLightModeLightToggleOnOff = 4,
};

extern const XSubTypeRecord g_SubType_BlendMode;
extern const XSubTypeRecord g_SubType_FadeMode;
extern const XSubTypeRecord g_SubType_ColourChange;
extern const XSubTypeRecord g_SubType_SizeChange;
extern const XSubTypeRecord g_SubType_EmitterShape;
extern const XSubTypeRecord g_SubType_RotationDirection;
extern const XSubTypeRecord g_SubType_DefLightMode;

extern const XSubTypeRecord g_SubType_XPsParticleSet;
extern const XSubTypeRecord g_SubType_XEmitterLightData;
