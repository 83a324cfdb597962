// XShaderLibraryShader: a shader-library node that holds one shading-language instance by
// reference and stands for it under the instance's own Name.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XS/shaderlibrary/XShaderLibraryNode.h"

extern const CLSID CLSID_XShaderLibraryShader;

class XShaderLibraryShader : public XShaderLibraryNode
{
public:
    static XContainerClass* GetStaticClass();
    // The Name of the node's instance; the empty string when there is none or it is no shader.
    virtual const XString& GetShaderName();

    HuxPtr<IXSerializable> m_shaderInstance;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShaderLibraryShader() = default;
    ~XShaderLibraryShader() override = default;
};
