// XProjectionMatrixEntry: a matrix entry whose matrix is the render list's projection matrix. It adds
// no fields; the render list that holds it reads the inherited "Matrix".
#pragma once

#include "XS/transforms/XMatrixEntry.h"

extern const CLSID CLSID_XProjectionMatrixEntry;

class XProjectionMatrixEntry : public XMatrixEntry
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XProjectionMatrixEntry() = default;
    ~XProjectionMatrixEntry() override = default;
};
