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
    // The Name of a shader node's instance: the empty string when there is none, and when an
    // archive has put another kind of container where the instance belongs.
    static const XString& ShaderNameOf(IXSerializable* instance);

    template <class T> friend IXUnknown* XContainerFactory();
    XShaderLibraryNode() = default;
    ~XShaderLibraryNode() override = default;
};
