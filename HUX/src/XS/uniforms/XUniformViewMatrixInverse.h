// XUniformViewMatrixInverse: a uniform whose value the renderer supplies at draw time: the
// inverse of the view matrix (64 bytes). It declares no fields.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformViewMatrixInverse;

class XUniformViewMatrixInverse : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformViewMatrixInverse() = default;
    ~XUniformViewMatrixInverse() override = default;
};
