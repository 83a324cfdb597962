// The sub-type records of the fixed-function and shading-language shader containers'
// reference fields: each names the class a referenced attribute, texture stage, shader,
// program or font page must have (or derive from).
#pragma once

#include "XCtr/XFieldRecord.h"

extern const XSubTypeRecord g_SubType_XAttribute;
extern const XSubTypeRecord g_SubType_XTextureStage;
extern const XSubTypeRecord g_SubType_XSlTextureMap;
extern const XSubTypeRecord g_SubType_XSimpleShader;
extern const XSubTypeRecord g_SubType_XMultiTexFontPage;
extern const XSubTypeRecord g_SubType_XSlProg;
extern const XSubTypeRecord g_SubType_XSlShader;
extern const XSubTypeRecord g_SubType_XSlShaderInstance;
