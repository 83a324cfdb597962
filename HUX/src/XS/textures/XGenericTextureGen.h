// XGenericTextureGen: a texture matrix with no fields of its own, the identity when made.
#pragma once

#include "XS/textures/XTextureMatrix.h"

extern const CLSID CLSID_XGenericTextureGen;

class XGenericTextureGen : public XTextureMatrix
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XGenericTextureGen() = default;
    ~XGenericTextureGen() override = default;
};
