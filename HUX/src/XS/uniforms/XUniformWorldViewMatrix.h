// XUniformWorldViewMatrix: a uniform whose value the renderer supplies at draw time: the drawn
// shape's world matrix times the view matrix (64 bytes). It declares no fields.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformWorldViewMatrix;

class XUniformWorldViewMatrix : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformWorldViewMatrix() = default;
    ~XUniformWorldViewMatrix() override = default;
};
