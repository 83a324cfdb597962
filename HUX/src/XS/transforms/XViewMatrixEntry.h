// XViewMatrixEntry: a matrix entry whose matrix is the render list's view matrix. It adds
// no fields; the render list that holds it reads the inherited "Matrix".
#pragma once

#include "XS/transforms/XMatrixEntry.h"

extern const CLSID CLSID_XViewMatrixEntry;

class XViewMatrixEntry : public XMatrixEntry
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XViewMatrixEntry() = default;
    ~XViewMatrixEntry() override = default;
};
