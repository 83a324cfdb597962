// XShadeMode: flat, smooth or Phong shading. Carried and compared; the Metal draw action
// applies nothing.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XShadeMode;

class XShadeMode : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t GetShadeMode() const { return m_shadeMode; }
    void SetShadeMode(uint32_t value) { SetState(m_shadeMode, value); }

    uint32_t m_shadeMode = kShadeModeSmooth;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShadeMode() = default;
    ~XShadeMode() override = default;
};
