// XPsTexFont: a single-texture font drawn with a programmable shader: a shader instance whose
// texture is the glyph sheet, with the texture coordinates and size of each character. The
// text drawing code reads the two tables; its container name is the shader's "Name".
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

extern const CLSID CLSID_XPsTexFont;

class XPsTexFont : public XPsShaderInstance
{
public:
    static constexpr uint8_t kFieldCount = XPsShaderInstance::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_charCoords; // Coord2f
    HuxArrayRef<HuxArray> m_charSizes;  // Vector2f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsTexFont() = default;
    ~XPsTexFont() override = default;
};
