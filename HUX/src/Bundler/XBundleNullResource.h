// A placeholder resource of a bundler project: a node that reserves a place in a bundle and
// builds nothing.
// Made by name when a project document is read; lives in the project tree.
#pragma once

#include "Bundler/XBundleNode.h"

class XBundleNullResource : public XBundleNode
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleNullResource() : XBundleNode(kNullRes) {}
    ~XBundleNullResource() override = default;
};
