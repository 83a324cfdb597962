// The two enumerations of the bundler project model: how the bundle tool strips meshes, and the
// kind of each project node (stored in its "Type" field as the enumeration's 32-bit number).
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"

enum StripMethods : uint32_t
{
    kStripStandard = 0,
    kStripTGStripper = 1,
    k_NumStripMethods = 2
};
extern const char* const g_StripMethods_Items[];
extern const XSubTypeRecord g_SubType_StripMethods;

enum eContainerTypes : uint32_t
{
    kSettings = 0,
    kNode = 1,
    kBitmapRes = 2,
    kMeshRes = 3,
    kCustomRes = 4,
    kTextRes = 5,
    kNullRes = 6,
    kGeoSetRes = 7,
    kShaderLibRes = 8,
    kNumContainerTypes = 9
};
extern const char* const g_eContainerTypes_Items[];
extern const XSubTypeRecord g_SubType_eContainerTypes;
