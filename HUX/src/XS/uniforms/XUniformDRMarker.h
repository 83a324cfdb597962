// XUniformDRMarker: a uniform that carries no value; it marks a shader for the deferred render
// path through its second renderer flag byte, which is 1 from creation. It declares no fields.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformDRMarker;

class XUniformDRMarker : public XUniform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformDRMarker() { m_rendererFlags[1] = 1; }
    ~XUniformDRMarker() override = default;
};
