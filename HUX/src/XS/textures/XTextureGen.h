// XTextureGen: the base of what a texture stage keeps in "TextureGen": generators of texture
// coordinates and texture matrices. It declares no fields.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XTextureGen;

class XTextureGen : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTextureGen() = default;
    ~XTextureGen() override = default;
};
