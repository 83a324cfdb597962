// XPsMultiTexFontPage: one texture page of a paged programmable font, itself a shader instance
// whose textures hold the page. The arrays from CharacterMap to Advances run in parallel, one
// entry per glyph of the page; the paged font owns its pages.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

extern const CLSID CLSID_XPsMultiTexFontPage;

class XPsMultiTexFontPage : public XPsShaderInstance
{
public:
    static constexpr uint8_t kFieldCount = XPsShaderInstance::kFieldCount + 6;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_characterMap; // Uint16
    HuxArrayRef<HuxArray> m_glyphCoords;  // Coord2f
    HuxArrayRef<HuxArray> m_glyphSizes;   // Vector2f
    HuxArrayRef<HuxArray> m_bearings;     // Vector2f
    HuxArrayRef<HuxArray> m_advances;     // Float32
    bool m_ignoreRecoloring = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsMultiTexFontPage() = default;
    ~XPsMultiTexFontPage() override = default;
};
