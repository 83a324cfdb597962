// The sub-type records of the geometry and skinning containers' reference fields: each names
// the class a referenced vertex-data set, font, attribute or bone must have (or derive from).
// The enumerations of geometry sets keep their records beside the class that declares them.
#pragma once

#include "XCtr/XFieldRecord.h"

extern const XSubTypeRecord g_SubType_XVertexDataSet;
extern const XSubTypeRecord g_SubType_XCoordSet;
extern const XSubTypeRecord g_SubType_XNormalSet;
extern const XSubTypeRecord g_SubType_XBinormalSet;
extern const XSubTypeRecord g_SubType_XTangentSet;
extern const XSubTypeRecord g_SubType_XColorSet;
extern const XSubTypeRecord g_SubType_XWeightSet;
extern const XSubTypeRecord g_SubType_XNamedAttribute;
extern const XSubTypeRecord g_SubType_XTexFont;
extern const XSubTypeRecord g_SubType_XBone;
