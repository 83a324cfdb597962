// XDataFloat: a named data value of one 32-bit float. A named attribute holds a reference to
// it in "Data"; shaders read the value by the attribute's name.
#pragma once

#include "XS/nodes/XData.h"

extern const CLSID CLSID_XDataFloat;

class XDataFloat : public XData
{
public:
    static XContainerClass* GetStaticClass();

    float m_value = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDataFloat() = default;
    ~XDataFloat() override = default;
};
