// XEnvironmentMapShader: a base texture with an environment reflection combined by BlendType,
// and its render-state attributes. The actions' default traversal visits its attributes and
// maps; no draw action gives it behaviour.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"
#include "XS/textures/XOglTextureMap.h"

extern const CLSID CLSID_XEnvironmentMapShader;

class XEnvironmentMapShader : public XShader
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_baseTexture;
    HuxPtr<IXSerializable> m_reflectionTexture;
    HuxArrayRef<HuxContainerArray> m_attributes;
    uint32_t m_blendType = kOglBlendAdd;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XEnvironmentMapShader() = default;
    ~XEnvironmentMapShader() override = default;
};
