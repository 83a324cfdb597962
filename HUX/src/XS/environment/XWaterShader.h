// XWaterShader: a fixed-function water surface: surface, refraction, reflection, offset and
// specular texture maps (held by reference), its render-state attributes, a wave offset, two
// rotations and the scroll of the surface texture. Declared data; no draw action uses it.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XWaterShader;

class XWaterShader : public XShader
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_surfaceTexture;
    HuxPtr<IXSerializable> m_refractionTexture;
    HuxPtr<IXSerializable> m_reflectionTexture;
    HuxPtr<IXSerializable> m_offsetTexture;
    HuxPtr<IXSerializable> m_specularTexture;
    HuxArrayRef<HuxContainerArray> m_attributes;
    float m_waveOffset = 0;
    float m_rotation1 = 0;
    float m_rotation2 = 0;
    float m_surfaceOffsetU = 0;
    float m_surfaceOffsetV = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XWaterShader() = default;
    ~XWaterShader() override = default;
};
