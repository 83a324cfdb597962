// XTexFont: a font drawn from its simple shader's one texture: per character, its texture
// coordinates and its size. Screen text references the font it is drawn with; the text code
// that lays characters out reads the two arrays.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XSimpleShader.h"

extern const CLSID CLSID_XTexFont;

class XTexFont : public XSimpleShader
{
public:
    static constexpr uint8_t kFieldCount = XSimpleShader::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_charCoords; // Coord2f
    HuxArrayRef<HuxArray> m_charSizes;  // Vector2f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTexFont() = default;
    ~XTexFont() override = default;
};
