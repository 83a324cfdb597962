// XZBufferWriteEnable: whether drawing writes the depth buffer; the Metal draw action turns
// depth writes on or off by it.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XZBufferWriteEnable;

class XZBufferWriteEnable : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    bool GetEnable() const { return m_enable; }
    void SetEnable(bool value) { SetState(m_enable, value); }

    bool m_enable = true;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XZBufferWriteEnable() = default;
    ~XZBufferWriteEnable() override = default;
};
