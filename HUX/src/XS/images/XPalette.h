// XPalette: the colour table of the palette image formats (P8, P4 and their two-palette
// kinds), its entries one after the other in the bulk array "Data". An image holds it in
// "Palette"; the alpha classification reads it and the renderer uploads it ("ApiHandle").
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XS/images/XImageFormat.h"

extern const CLSID CLSID_XPalette;

class XPalette : public XContainer
{
public:
    // Bytes of one kPaletteFormat_R8G8B8A8 entry; byte 3 is its alpha.
    static constexpr uint32_t kRGBA8EntryBytes = 4;

    static XContainerClass* GetStaticClass();

    uint32_t m_apiHandle = 0; // runtime: the renderer's handle
    uint8_t m_indexSize = 0;
    uint8_t m_flags = 0;
    uint32_t m_format = kPaletteFormat_R8G8B8A8;
    HuxArrayRef<HuxArray> m_data; // uint8_t

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPalette();
    ~XPalette() override = default;
};
