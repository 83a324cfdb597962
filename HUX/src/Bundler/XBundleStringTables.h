// The name tables of a bundler project: bundle names, scene names, callback function names and
// custom data names, which the indices of the project's nodes refer to. A node of the tree, and
// the string-tables graph of a bundle, which travels in binary archives: hence its class id.
#pragma once

#include "XS/nodes/XInteriorNode.h"

extern const CLSID CLSID_XBundleStringTables;

class XBundleStringTables : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxStringArray> m_bundleNames;
    HuxArrayRef<HuxStringArray> m_sceneNames;
    HuxArrayRef<HuxStringArray> m_callbackFunctions;
    HuxArrayRef<HuxStringArray> m_customData;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleStringTables() = default;
    ~XBundleStringTables() override = default;
};
