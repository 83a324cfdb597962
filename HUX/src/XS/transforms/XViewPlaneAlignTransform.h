// XViewPlaneAlignTransform: a transform that the cull and sort actions are also to turn to face
// the view plane (billboards). Its matrix composes like a plain transform's; it adds no fields.
#pragma once

#include "XS/transforms/XTransform.h"

extern const CLSID CLSID_XViewPlaneAlignTransform;

class XViewPlaneAlignTransform : public XTransform
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XViewPlaneAlignTransform() = default;
    ~XViewPlaneAlignTransform() override = default;
};
