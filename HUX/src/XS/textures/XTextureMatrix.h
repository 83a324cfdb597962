// XTextureMatrix: a texture-coordinate generator that multiplies the coordinates by "Matrix"
// (row vectors, (u, v, 0, 1)). Setting the matrix does not raise the changed flag; the
// placement that derives it from offset, repeat and rotation does.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/textures/XTextureGen.h"

extern const CLSID CLSID_XTextureMatrix;

class XTextureMatrix : public XTextureGen
{
public:
    static constexpr uint8_t kFieldCount = 1;

    static XContainerClass* GetStaticClass();

    XMatrix4f m_matrix = kXSIdentityMatrix4f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTextureMatrix() = default;
    ~XTextureMatrix() override = default;
};
