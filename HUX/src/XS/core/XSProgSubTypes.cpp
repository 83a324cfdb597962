#include "XS/core/XSProgSubTypes.h"

const XSubTypeRecord g_SubType_XPSShaderSource = {"XPSShaderSource", 0, nullptr};
const XSubTypeRecord g_SubType_XPsProg = {"XPsProg", 0, nullptr};
const XSubTypeRecord g_SubType_XShaderProgLibraryReference = {"XShaderProgLibraryReference", 0, nullptr};
const XSubTypeRecord g_SubType_XPsShaderPrototype = {"XPsShaderPrototype", 0, nullptr};
const XSubTypeRecord g_SubType_XPsTextureReference = {"XPsTextureReference", 0, nullptr};
const XSubTypeRecord g_SubType_XPsTextureReferenceSet = {"XPsTextureReferenceSet", 0, nullptr};
const XSubTypeRecord g_SubType_XUniformInstance = {"XUniformInstance", 0, nullptr};
const XSubTypeRecord g_SubType_XPsVertexDataSet = {"XPsVertexDataSet", 0, nullptr};
const XSubTypeRecord g_SubType_XPsGeoSet = {"XPsGeoSet", 0, nullptr};
const XSubTypeRecord g_SubType_XPsGeoBatch = {"XPsGeoBatch", 0, nullptr};
const XSubTypeRecord g_SubType_XPsMultiTexFontPage = {"XPsMultiTexFontPage", 0, nullptr};
const XSubTypeRecord g_SubType_XPsLight = {"XPsLight", 0, nullptr};
const XSubTypeRecord g_SubType_XConstantBuffer = {"XConstantBuffer", 0, nullptr};
