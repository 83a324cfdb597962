// XRenderSetTarget: a shape that stands for a render-target switch in the pass list. Handled as
// a plain shape by every action of the engine.
#pragma once

#include "XS/nodes/XShape.h"

extern const CLSID CLSID_XRenderSetTarget;

class XRenderSetTarget : public XShape
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XRenderSetTarget() = default;
    ~XRenderSetTarget() override = default;
};
