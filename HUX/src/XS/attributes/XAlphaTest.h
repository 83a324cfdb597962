// XAlphaTest: the alpha test, which drops fragments whose alpha fails the compare function
// against the reference value. Shaders carry it; the Metal draw action applies nothing.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XAlphaTest;

class XAlphaTest : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    // Two disabled attributes that both carry the default mark are equal.
    bool Equals(XContainer* other) override;

    bool GetEnable() const { return m_enable; }
    void SetEnable(bool value) { SetState(m_enable, value); }
    uint32_t GetCompareFunction() const { return m_compareFunction; }
    void SetCompareFunction(uint32_t value) { SetState(m_compareFunction, value); }
    float GetRefValue() const { return m_refValue; }
    void SetRefValue(float value) { SetState(m_refValue, value); }

    bool m_enable = false;
    uint32_t m_compareFunction = kCompareFunctionAlways;
    float m_refValue = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XAlphaTest() = default;
    ~XAlphaTest() override = default;
};
