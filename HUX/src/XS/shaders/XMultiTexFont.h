// XMultiTexFont: a paged font: the render-state attributes applied before any page, the
// pages with their glyphs, the font's character codes, design scale, vertical metrics and
// kerning data. It holds a reference on each attribute and page; the text layout code gives
// "CharacterMap" and "Kerning" their reading.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XMath/XVector.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XMultiTexFont;

class XMultiTexFont : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 8;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_attributes; // XAttribute
    HuxArrayRef<HuxContainerArray> m_fontPages;  // XMultiTexFontPage
    HuxArrayRef<HuxArray> m_characterMap;        // Uint16
    XVector2f m_designScale = {0.0f, 0.0f};
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    HuxArrayRef<HuxArray> m_kerning; // Uint16

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultiTexFont() = default;
    ~XMultiTexFont() override = default;
};
