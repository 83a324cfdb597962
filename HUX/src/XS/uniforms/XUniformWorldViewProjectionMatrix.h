// XUniformWorldViewProjectionMatrix: a uniform whose value the renderer supplies at draw
// time: the drawn shape's world-view-projection matrix (64 bytes). It declares no fields.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformWorldViewProjectionMatrix;

class XUniformWorldViewProjectionMatrix : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformWorldViewProjectionMatrix() = default;
    ~XUniformWorldViewProjectionMatrix() override = default;
};
