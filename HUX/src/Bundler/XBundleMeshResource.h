// A mesh resource of a bundler project: the graph set to convert, where the tool writes it,
// the Maya scene it came from and the index of its build callback.
// Made by name when a project document is read; lives in the project tree.
#pragma once

#include "Bundler/XBundleNode.h"

class XBundleMeshResource : public XBundleNode
{
public:
    static XContainerClass* GetStaticClass();

    XString GetSourcePath() override;
    XString GetOutputName() override;
    uint32_t GetRenderFlags() override;

    XString m_graphSetPath;
    XString m_outputGraphSetPath;
    XString m_mayaSourcePath;
    int32_t m_callbackFunctionIndex = -1;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleMeshResource() : XBundleNode(kMeshRes) {}
    ~XBundleMeshResource() override = default;
};
