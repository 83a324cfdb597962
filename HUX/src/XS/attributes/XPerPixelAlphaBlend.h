// XPerPixelAlphaBlend: asks for blending by each pixel's alpha. Carried and compared; no draw
// handler reads it.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XPerPixelAlphaBlend;

class XPerPixelAlphaBlend : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    bool GetEnable() const { return m_enable; }
    void SetEnable(bool value) { SetState(m_enable, value); }

    bool m_enable = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPerPixelAlphaBlend() = default;
    ~XPerPixelAlphaBlend() override = default;
};
