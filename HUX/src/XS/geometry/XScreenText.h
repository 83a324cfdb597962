// XScreenText: lines of text placed on the screen, drawn with a texture font. Entry i of the
// text, colour, size and position arrays describes line i. The text code that fills it gives
// the values their meaning; the geometry holds a reference on its font.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XScreenText;

class XScreenText : public XGeometry
{
public:
    static constexpr uint8_t kFieldCount = XGeometry::kFieldCount + 5;

    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_font; // an XTexFont
    HuxArrayRef<HuxStringArray> m_text;
    HuxArrayRef<HuxArray> m_color;    // Color4f
    HuxArrayRef<HuxArray> m_fontSize; // Uint16
    HuxArrayRef<HuxArray> m_position; // Coord2f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XScreenText() = default;
    // The font, then the four arrays.
    ~XScreenText() override;
};
