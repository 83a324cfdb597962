#include "XS/core/XSShaderSubTypes.h"

const XSubTypeRecord g_SubType_XAttribute = {"XAttribute", 0, nullptr};
const XSubTypeRecord g_SubType_XTextureStage = {"XTextureStage", 0, nullptr};
const XSubTypeRecord g_SubType_XSlTextureMap = {"XSlTextureMap", 0, nullptr};
const XSubTypeRecord g_SubType_XSimpleShader = {"XSimpleShader", 0, nullptr};
const XSubTypeRecord g_SubType_XMultiTexFontPage = {"XMultiTexFontPage", 0, nullptr};
const XSubTypeRecord g_SubType_XSlProg = {"XSlProg", 0, nullptr};
const XSubTypeRecord g_SubType_XSlShader = {"XSlShader", 0, nullptr};
const XSubTypeRecord g_SubType_XSlShaderInstance = {"XSlShaderInstance", 0, nullptr};
