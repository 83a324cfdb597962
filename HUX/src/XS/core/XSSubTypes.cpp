#include "XS/core/XSSubTypes.h"

const XSubTypeRecord g_SubType_XNode = {"XNode", 0, nullptr};
const XSubTypeRecord g_SubType_XCore = {"XCore", 0, nullptr};
const XSubTypeRecord g_SubType_XShader = {"XShader", 0, nullptr};
const XSubTypeRecord g_SubType_XGeometry = {"XGeometry", 0, nullptr};
const XSubTypeRecord g_SubType_XParameterChunk = {"XParameterChunk", 0, nullptr};
const XSubTypeRecord g_SubType_XTextureMap = {"XTextureMap", 0, nullptr};
const XSubTypeRecord g_SubType_XUniform = {"XUniform", 0, nullptr};
const XSubTypeRecord g_SubType_XData = {"XData", 0, nullptr};
const XSubTypeRecord g_SubType_XTexCoordSet = {"XTexCoordSet", 0, nullptr};
const XSubTypeRecord g_SubType_XIndexArray = {"XIndexArray", 0, nullptr};
