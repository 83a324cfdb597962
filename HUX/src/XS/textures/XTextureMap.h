// XTextureMap: a texture stage with its image. The renderer creates its texture from "Texture" at
// first use; the fixed-function and shading-language kinds derive from it.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/textures/XTextureStage.h"

extern const CLSID CLSID_XTextureMap;

class XTextureMap : public XTextureStage
{
public:
    static constexpr uint8_t kFieldCount = XTextureStage::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_texture;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTextureMap() = default;
    ~XTextureMap() override = default;
};
