// XShaderLibraryFolder: groups shader-library nodes (either family, and nested folders) under
// its Name, holding each by reference. Version is stored with it and read by nothing in the
// engine. Its container name is empty.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XS/shaderlibrary/XShaderLibraryNode.h"

extern const CLSID CLSID_XShaderLibraryFolder;

class XShaderLibraryFolder : public XShaderLibraryNode
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    HuxArrayRef<HuxContainerArray> m_nodes;
    float m_version = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShaderLibraryFolder() = default;
    ~XShaderLibraryFolder() override = default;
};
