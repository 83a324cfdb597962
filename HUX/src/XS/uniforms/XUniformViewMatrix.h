// XUniformViewMatrix: a uniform whose value the renderer supplies at draw time: the view
// matrix (64 bytes). It declares no fields.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformViewMatrix;

class XUniformViewMatrix : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformViewMatrix() = default;
    ~XUniformViewMatrix() override = default;
};
