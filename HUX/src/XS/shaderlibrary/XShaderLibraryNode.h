// XShaderLibraryNode: the base of the nodes of an archived shader library (shader nodes,
// redirects and folders). It declares no fields.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XShaderLibraryNode;

class XShaderLibraryNode : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShaderLibraryNode() = default;
    ~XShaderLibraryNode() override = default;
};
