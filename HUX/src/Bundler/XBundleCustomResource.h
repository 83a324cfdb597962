// A custom resource of a bundler project: indices into the project's callback and custom-data
// name tables, for the code that builds, instances and deletes it. Its output is its resource
// name with ".hux".
// Made by name when a project document is read; lives in the project tree.
#pragma once

#include "Bundler/XBundleNode.h"

class XBundleCustomResource : public XBundleNode
{
public:
    static XContainerClass* GetStaticClass();

    // The resource name followed by ".hux"; no source file, no render flags.
    XString GetOutputName() override;

    int32_t m_initCallbackFunctionIndex = -1;
    int32_t m_instanceInitCallbackFunctionIndex = -1;
    int32_t m_instanceDeleteCallbackFunctionIndex = -1;
    int32_t m_customDataIndex = -1;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleCustomResource() : XBundleNode(kCustomRes) {}
    ~XBundleCustomResource() override = default;
};
