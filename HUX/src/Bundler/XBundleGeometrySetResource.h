// A geometry set resource of a bundler project: the graph set is bundled as it is, so its
// path is both its source and its output.
// Made by name when a project document is read; lives in the project tree.
#pragma once

#include "Bundler/XBundleNode.h"

class XBundleGeometrySetResource : public XBundleNode
{
public:
    static XContainerClass* GetStaticClass();

    XString GetSourcePath() override;
    XString GetOutputName() override;
    uint32_t GetRenderFlags() override;

    XString m_graphSetPath;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleGeometrySetResource() : XBundleNode(kGeoSetRes) {}
    ~XBundleGeometrySetResource() override = default;
};
