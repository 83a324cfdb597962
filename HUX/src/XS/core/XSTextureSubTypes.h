// The sub-type records of the image, light and texture containers' reference fields: each names
// the class a referenced image, palette, generator, light, matrix, group or any container must
// have (or derive from). Enumerations keep their records beside the class that declares them.
#pragma once

#include "XCtr/XFieldRecord.h"

extern const XSubTypeRecord g_SubType_XContainer;
extern const XSubTypeRecord g_SubType_XImage;
extern const XSubTypeRecord g_SubType_XPalette;
extern const XSubTypeRecord g_SubType_XTextureGen;
extern const XSubTypeRecord g_SubType_XOglShadowSpotLight;
extern const XSubTypeRecord g_SubType_XDataMatrix4f;
extern const XSubTypeRecord g_SubType_XGroup;
