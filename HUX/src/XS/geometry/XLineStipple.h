// XLineStipple: the render-state attribute for dashed lines: a 16-bit on/off pattern, each bit
// repeated RepeatFactor times along the line. Shaders that draw line sets carry it; its
// setters store the values only and leave the changed flag alone. No draw handler reads it.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XLineStipple;

class XLineStipple : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    uint16_t m_repeatFactor = 1;
    uint16_t m_pattern = 0xFFFF;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLineStipple() = default;
    ~XLineStipple() override = default;
};
