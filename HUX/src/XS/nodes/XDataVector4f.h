// XDataVector4f: a named data value of four floats, zero when made. A named attribute holds a
// reference to it in "Data"; shaders read the value by the attribute's name.
#pragma once

#include "XMath/XVector.h"
#include "XS/nodes/XData.h"

extern const CLSID CLSID_XDataVector4f;

class XDataVector4f : public XData
{
public:
    static XContainerClass* GetStaticClass();

    XVector4f m_value = {0.0f, 0.0f, 0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDataVector4f() = default;
    ~XDataVector4f() override = default;
};
