// XSlShaderInstance: one use of a shading-language shader with its render states, its
// textures (each named for the program by its "SlName"), its named parameter values, the
// instance used for shadow-map passes and a fallback shader. It holds a reference on each;
// "LibraryName" names the shader library it belongs to.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XSlShaderInstance;

class XSlShaderInstance : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 7;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_shaderAttributes; // XAttribute
    HuxPtr<IXSerializable> m_slShader;                 // an XSlShader
    HuxArrayRef<HuxContainerArray> m_textureStages;    // XSlTextureMap
    HuxArrayRef<HuxContainerArray> m_attributes;       // XNamedAttribute
    HuxPtr<IXSerializable> m_shadowPassShader;         // an XSlShaderInstance
    HuxPtr<IXSerializable> m_fallbackShader;           // an XShader
    XString m_libraryName;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlShaderInstance() = default;
    ~XSlShaderInstance() override = default;
};
