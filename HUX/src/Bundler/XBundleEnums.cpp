/*
 * Defines the null-terminated name lists and the records that pair each list with its
 * enumeration's name.
 */
#include "Bundler/XBundleEnums.h"

const char* const g_StripMethods_Items[] = {"kStripStandard", "kStripTGStripper", "k_NumStripMethods",
                                            nullptr};
const XSubTypeRecord g_SubType_StripMethods = {"StripMethods", 0, g_StripMethods_Items};

// Position is the value: "kCustomRes" at index 4 matches kCustomRes = 4, so keep the enumeration's
// order.
const char* const g_eContainerTypes_Items[] = {
    "kSettings", "kNode",      "kBitmapRes",    "kMeshRes",           "kCustomRes", "kTextRes",
    "kNullRes",  "kGeoSetRes", "kShaderLibRes", "kNumContainerTypes", nullptr};
const XSubTypeRecord g_SubType_eContainerTypes = {"eContainerTypes", 0, g_eContainerTypes_Items};
