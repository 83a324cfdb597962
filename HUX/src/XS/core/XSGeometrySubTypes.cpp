#include "XS/core/XSGeometrySubTypes.h"

const XSubTypeRecord g_SubType_XVertexDataSet = {"XVertexDataSet", 0, nullptr};
const XSubTypeRecord g_SubType_XCoordSet = {"XCoordSet", 0, nullptr};
const XSubTypeRecord g_SubType_XNormalSet = {"XNormalSet", 0, nullptr};
const XSubTypeRecord g_SubType_XBinormalSet = {"XBinormalSet", 0, nullptr};
const XSubTypeRecord g_SubType_XTangentSet = {"XTangentSet", 0, nullptr};
const XSubTypeRecord g_SubType_XColorSet = {"XColorSet", 0, nullptr};
const XSubTypeRecord g_SubType_XWeightSet = {"XWeightSet", 0, nullptr};
const XSubTypeRecord g_SubType_XNamedAttribute = {"XNamedAttribute", 0, nullptr};
const XSubTypeRecord g_SubType_XTexFont = {"XTexFont", 0, nullptr};
const XSubTypeRecord g_SubType_XBone = {"XBone", 0, nullptr};
