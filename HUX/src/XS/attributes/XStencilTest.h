// XStencilTest: the stencil test and the operations on its outcomes. When enabled the Metal
// draw action applies every field (the test mask as read and write mask); otherwise the test
// always passes.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XStencilTest;

class XStencilTest : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    // Two disabled attributes that both carry the default mark are equal.
    bool Equals(XContainer* other) override;

    bool GetEnable() const { return m_enable; }
    void SetEnable(bool value) { SetState(m_enable, value); }
    uint32_t GetCompareFunction() const { return m_compareFunction; }
    void SetCompareFunction(uint32_t value) { SetState(m_compareFunction, value); }
    uint32_t GetFailOp() const { return m_failOp; }
    void SetFailOp(uint32_t value) { SetState(m_failOp, value); }
    uint32_t GetDepthPassOp() const { return m_depthPassOp; }
    void SetDepthPassOp(uint32_t value) { SetState(m_depthPassOp, value); }
    uint32_t GetDepthFailOp() const { return m_depthFailOp; }
    void SetDepthFailOp(uint32_t value) { SetState(m_depthFailOp, value); }
    uint8_t GetRefValue() const { return m_refValue; }
    void SetRefValue(uint8_t value) { SetState(m_refValue, value); }
    uint8_t GetTestMask() const { return m_testMask; }
    void SetTestMask(uint8_t value) { SetState(m_testMask, value); }

    bool m_enable = false;
    uint32_t m_compareFunction = kCompareFunctionAlways;
    uint32_t m_failOp = kStencilOpKeep;
    uint32_t m_depthPassOp = kStencilOpKeep;
    uint32_t m_depthFailOp = kStencilOpKeep;
    uint8_t m_refValue = 0;
    uint8_t m_testMask = 255;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XStencilTest() = default;
    ~XStencilTest() override = default;
};
