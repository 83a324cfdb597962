// XImage3D: the volume-image kind of XImage. It adds a "Depth" field of its own beside the
// inherited one (index 3); archives hold both, told apart by their class. Loaders of volume
// textures make it; the renderer reads it like any image.
#pragma once

#include "XS/images/XImage.h"

extern const CLSID CLSID_XImage3D;

class XImage3D : public XImage
{
public:
    static XContainerClass* GetStaticClass();

    uint16_t m_volumeDepth = 0; // the class's own "Depth"

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XImage3D() = default;
    ~XImage3D() override = default;
};
