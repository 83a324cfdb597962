// XScreenCopy: a texture stage whose image receives a copy of the screen to be sampled as a
// texture.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/textures/XTextureStage.h"

extern const CLSID CLSID_XScreenCopy;

class XScreenCopy : public XTextureStage
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_image;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XScreenCopy() = default;
    ~XScreenCopy() override = default;
};
