// XUniformShadowMatrix: a matrix uniform whose Value the draw action computes from its state
// (the product of three of its matrices) before handling it as a plain matrix uniform. It
// declares no fields.
#pragma once

#include "XS/uniforms/XUniformMatrix4f.h"

extern const CLSID CLSID_XUniformShadowMatrix;

class XUniformShadowMatrix : public XUniformMatrix4f
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformShadowMatrix() = default;
    ~XUniformShadowMatrix() override = default;
};
