#include "XS/core/XSTextureSubTypes.h"

const XSubTypeRecord g_SubType_XContainer = {"XContainer", 0, nullptr};
const XSubTypeRecord g_SubType_XImage = {"XImage", 0, nullptr};
const XSubTypeRecord g_SubType_XPalette = {"XPalette", 0, nullptr};
const XSubTypeRecord g_SubType_XTextureGen = {"XTextureGen", 0, nullptr};
const XSubTypeRecord g_SubType_XOglShadowSpotLight = {"XOglShadowSpotLight", 0, nullptr};
const XSubTypeRecord g_SubType_XDataMatrix4f = {"XDataMatrix4f", 0, nullptr};
const XSubTypeRecord g_SubType_XGroup = {"XGroup", 0, nullptr};
