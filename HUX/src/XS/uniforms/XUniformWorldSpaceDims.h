// XUniformWorldSpaceDims: a uniform whose four floats the render context supplies at draw
// time (16 bytes). It declares no fields.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformWorldSpaceDims;

class XUniformWorldSpaceDims : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformWorldSpaceDims() = default;
    ~XUniformWorldSpaceDims() override = default;
};
