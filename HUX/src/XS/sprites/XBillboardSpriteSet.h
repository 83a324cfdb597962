// XBillboardSpriteSet: a sprite set whose sprites face the viewer.
#pragma once

#include "XS/sprites/XSpriteSet.h"

extern const CLSID CLSID_XBillboardSpriteSet;

class XBillboardSpriteSet : public XSpriteSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBillboardSpriteSet() = default;
    ~XBillboardSpriteSet() override = default;
};
