// XPsMultiTexFont: a paged font drawn with one programmable shader instance per page (the
// pages), with the font's character codes, design scale, vertical metrics and kerning data.
// The drawing text selects the page; the font's container name is the shader's "Name".
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XMath/XVector.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XPsMultiTexFont;

class XPsMultiTexFontPage;

class XPsMultiTexFont : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 7;

    static XContainerClass* GetStaticClass();

    uint32_t GetPageCount() const { return m_fontPages.GetCount(); }
    // The page at index, or null (also for an element of another class).
    XPsMultiTexFontPage* GetPage(uint32_t index) const;

    HuxArrayRef<HuxContainerArray> m_fontPages;
    HuxArrayRef<HuxArray> m_characterMap; // Uint16
    XVector2f m_designScale = {0.0f, 0.0f};
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    HuxArrayRef<HuxArray> m_kerning; // Uint16

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsMultiTexFont() = default;
    ~XPsMultiTexFont() override = default;
};
