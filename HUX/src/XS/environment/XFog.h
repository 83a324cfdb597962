// XFog: distance fog as a render-state attribute: linear between Start and End, or exponential
// by Density, in Color. Unlike the other attributes its setters leave the changed flag alone;
// the draw action gives it no effect.
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"
#include "XMath/XColor.h"
#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XFog;

enum FogMode : uint32_t
{
    kFogModeNone = 0,
    kFogModeExp = 1,
    kFogModeExp2 = 2,
    kFogModeLinear = 3
};
extern const char* const g_FogMode_Items[];
extern const XSubTypeRecord g_SubType_FogMode;

class XFog : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();
    // Two disabled fogs that both carry the default mark are equal without looking further.
    bool Equals(XContainer* other) override;

    bool m_enable = false;
    uint32_t m_mode = kFogModeLinear;
    XColor4f m_color = {};
    float m_start = 0;
    float m_end = 1.0f;
    float m_density = 1.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    template <class T> friend IXUnknown* XAttributeFactory();
    XFog() = default;
    ~XFog() override = default;
};
