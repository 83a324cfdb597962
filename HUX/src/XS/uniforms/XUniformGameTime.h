// XUniformGameTime: a uniform given the same 32-bit time value as XUniformTime at draw time.
// It declares no fields.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformGameTime;

class XUniformGameTime : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformGameTime() = default;
    ~XUniformGameTime() override = default;
};
