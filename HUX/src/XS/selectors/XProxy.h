// XProxy: a placeholder node with no children; the scene-gathering action reports it to its
// client with the matrix cores above it, so something can be put in its place.
#pragma once

#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XProxy;

class XProxy : public XNode
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XProxy() = default;
    ~XProxy() override = default;
};
