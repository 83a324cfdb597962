// XRenderCopy: a shape that stands for a render pass copying the frame into "Image", which it
// holds by reference. Handled as a plain shape by every action of the engine.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XS/nodes/XShape.h"

extern const CLSID CLSID_XRenderCopy;

class XRenderCopy : public XShape
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_image;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XRenderCopy() = default;
    ~XRenderCopy() override = default;
};
