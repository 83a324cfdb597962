// XPsShaderLibraryShader: a shader-library node that holds one programmable instance by
// reference and stands for it under the instance's own Name.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XS/shaderlibrary/XShaderLibraryNode.h"

extern const CLSID CLSID_XPsShaderLibraryShader;

class XPsShaderLibraryShader : public XShaderLibraryNode
{
public:
    static XContainerClass* GetStaticClass();
    // The Name of the node's instance; the empty string when there is none or it is no shader.
    virtual const XString& GetShaderName();

    HuxPtr<IXSerializable> m_shaderInstance;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsShaderLibraryShader() = default;
    ~XPsShaderLibraryShader() override = default;
};
