// XCullFace: which faces are culled; the Metal draw action applies the mode.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XCullFace;

class XCullFace : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t GetCullMode() const { return m_cullMode; }
    void SetCullMode(uint32_t value) { SetState(m_cullMode, value); }

    uint32_t m_cullMode = kCullModeBack;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCullFace() = default;
    ~XCullFace() override = default;
};
