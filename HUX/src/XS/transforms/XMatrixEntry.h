// XMatrixEntry: a free-standing 4 x 4 matrix that render lists carry; its projection and view
// kinds tell the list which role the matrix plays. Version 1 dropped the frustum intersection
// mask, which older archives still hold and which is read and discarded.
#pragma once

#include "XCtr/XContainer.h"
#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"

extern const CLSID CLSID_XMatrixEntry;

class XMatrixEntry : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 2;

    static XContainerClass* GetStaticClass();

    XMatrix4f m_matrix = kXSIdentityMatrix4f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMatrixEntry() = default;
    ~XMatrixEntry() override = default;
};
