// The sub-type records of the reference fields of the level data, selectors, sprites, export
// attributes and shader library: each names the class a referenced object must have (or
// derive from). Enumerations keep their records beside the class that declares them.
#pragma once

#include "XCtr/XFieldRecord.h"

extern const XSubTypeRecord g_SubType_XShape;
extern const XSubTypeRecord g_SubType_XCollisionGeometry;
extern const XSubTypeRecord g_SubType_XVisibilityDataItem;
extern const XSubTypeRecord g_SubType_XSceneryEffectData;
extern const XSubTypeRecord g_SubType_XExportAttribute;
extern const XSubTypeRecord g_SubType_XShaderLibraryNode;
extern const XSubTypeRecord g_SubType_XPsShaderInstance;
