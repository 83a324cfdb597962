// XFillMode: points, wire frame or solid fill; the Metal draw action applies the mode.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XFillMode;

class XFillMode : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t GetFillMode() const { return m_fillMode; }
    void SetFillMode(uint32_t value) { SetState(m_fillMode, value); }

    uint32_t m_fillMode = kFillModeSolid;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XFillMode() = default;
    ~XFillMode() override = default;
};
