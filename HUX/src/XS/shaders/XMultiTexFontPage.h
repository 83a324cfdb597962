// XMultiTexFontPage: one texture page of a paged font and the metrics of the glyphs on it.
// The arrays from "CharacterMap" to "Advances" run in parallel, one entry per glyph: its
// character code, texture coordinates, size, bearing from the pen and advance. The paged font
// holds a reference on each page; the Metal draw action binds the page a text selects.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XMultiTexFontPage;

class XMultiTexFontPage : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 7;

    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_texture; // an XTextureStage
    // Set: the page's glyphs keep their own colours when text is drawn in a colour.
    bool m_ignoreRecoloring = false;
    HuxArrayRef<HuxArray> m_characterMap; // Uint16
    HuxArrayRef<HuxArray> m_glyphCoords;  // Coord2f
    HuxArrayRef<HuxArray> m_glyphSizes;   // Vector2f
    HuxArrayRef<HuxArray> m_bearings;     // Vector2f
    HuxArrayRef<HuxArray> m_advances;     // Float32

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultiTexFontPage() = default;
    ~XMultiTexFontPage() override = default;
};
