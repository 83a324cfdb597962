// XFullScreenQuad: a geometry that covers the whole render target. It declares no fields; the
// renderer's threaded draw action draws every full-screen quad with one vertex buffer and
// pipeline of its own, spanning clip space from -1 to 1.
#pragma once

#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XFullScreenQuad;

class XFullScreenQuad : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XFullScreenQuad() = default;
    ~XFullScreenQuad() override = default;
};
