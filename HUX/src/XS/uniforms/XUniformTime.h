// XUniformTime: a uniform whose value the renderer supplies at draw time: the draw action's
// 32-bit time value. It declares no fields.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformTime;

class XUniformTime : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformTime() = default;
    ~XUniformTime() override = default;
};
