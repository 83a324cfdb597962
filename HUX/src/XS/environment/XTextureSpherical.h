// XTextureSpherical: a texture-coordinate generator: a stage whose "TextureGen" is one
// generates spherical texture coordinates. It declares no fields.
#pragma once

#include "XS/textures/XTextureGen.h"

extern const CLSID CLSID_XTextureSpherical;

class XTextureSpherical : public XTextureGen
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTextureSpherical() = default;
    ~XTextureSpherical() override = default;
};
