// The list of processing records of a bundler project with the version number of the bundle
// tool that wrote them. A node of the project tree; it holds a reference on each record.
#pragma once

#include "XS/nodes/XInteriorNode.h"

class XBundleProcessInfos : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_processInfos; // XBundleProcessInfo
    float m_bundlerVersionNumber = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleProcessInfos() = default;
    ~XBundleProcessInfos() override = default;
};
