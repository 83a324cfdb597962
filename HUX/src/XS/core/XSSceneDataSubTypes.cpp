#include "XS/core/XSSceneDataSubTypes.h"

const XSubTypeRecord g_SubType_XShape = {"XShape", 0, nullptr};
const XSubTypeRecord g_SubType_XCollisionGeometry = {"XCollisionGeometry", 0, nullptr};
const XSubTypeRecord g_SubType_XVisibilityDataItem = {"XVisibilityDataItem", 0, nullptr};
const XSubTypeRecord g_SubType_XSceneryEffectData = {"XSceneryEffectData", 0, nullptr};
const XSubTypeRecord g_SubType_XExportAttribute = {"XExportAttribute", 0, nullptr};
const XSubTypeRecord g_SubType_XShaderLibraryNode = {"XShaderLibraryNode", 0, nullptr};
const XSubTypeRecord g_SubType_XPsShaderInstance = {"XPsShaderInstance", 0, nullptr};
