// XDataMatrix4f: a named data value of one 4 x 4 matrix, the identity when made. A named
// attribute holds a reference to it in "Data"; shaders read the value by the attribute's name.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/nodes/XData.h"

extern const CLSID CLSID_XDataMatrix4f;

class XDataMatrix4f : public XData
{
public:
    static XContainerClass* GetStaticClass();

    XMatrix4f m_value = kXSIdentityMatrix4f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDataMatrix4f() = default;
    ~XDataMatrix4f() override = default;
};
