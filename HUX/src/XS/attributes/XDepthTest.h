// XDepthTest: the depth test's compare function, whether it is on, and the depth range. The
// Metal draw action applies the function (Always when disabled) and the far value.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XDepthTest;

class XDepthTest : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    // Two disabled attributes that both carry the default mark are equal.
    bool Equals(XContainer* other) override;

    uint32_t GetCompareFunction() const { return m_compareFunction; }
    void SetCompareFunction(uint32_t value) { SetState(m_compareFunction, value); }
    bool GetEnable() const { return m_enable; }
    void SetEnable(bool value) { SetState(m_enable, value); }
    float GetNearZ() const { return m_nearZ; }
    void SetNearZ(float value) { SetState(m_nearZ, value); }
    float GetFarZ() const { return m_farZ; }
    void SetFarZ(float value) { SetState(m_farZ, value); }

    uint32_t m_compareFunction = kCompareFunctionLessEqual;
    bool m_enable = true;
    float m_nearZ = 0.0f;
    float m_farZ = 1.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDepthTest() = default;
    ~XDepthTest() override = default;
};
