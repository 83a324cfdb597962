// XSimpleShader: a fixed-function shader of texture stages, in stage order, and the
// render-state attributes it sets (at most one per attribute class). It holds a reference on
// each; the texture font derives from it, and a multi-shader lists several of them.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XSimpleShader;

class XSimpleShader : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_textureStages; // XTextureStage
    HuxArrayRef<HuxContainerArray> m_attributes;    // XAttribute

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSimpleShader() = default;
    ~XSimpleShader() override = default;
};
