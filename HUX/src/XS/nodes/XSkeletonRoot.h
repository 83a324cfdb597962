// XSkeletonRoot: the root group of a skeleton's bone hierarchy. It adds no fields; the
// skinning code finds a skeleton's bones below it.
#pragma once

#include "XS/nodes/XGroup.h"

extern const CLSID CLSID_XSkeletonRoot;

class XSkeletonRoot : public XGroup
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSkeletonRoot() = default;
    ~XSkeletonRoot() override = default;
};
