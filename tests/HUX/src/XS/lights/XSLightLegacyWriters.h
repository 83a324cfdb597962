// Test helper: writer-only stand-ins for older versions of the light and texture-stage classes.
// Each carries the real class's name and class id with an older version and declares the fields
// that version stored, so an archive written from one is an archive from the older program;
// reading it makes the real class. Chains whose parents were older too get older parents.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"
#include "XS/lights/XOglSpotLight.h"
#include "XS/nodes/XNode.h"
#include "XS/textures/XOglTextureMap.h"

namespace XSTest
{
// XLight at version 1: no "Intensity" yet.
class LegacyLightV1 : public XNode
{
public:
    static XContainerClass* GetStaticClass();
    bool m_enable = true;
    bool m_scoped = false;
    XColor3f m_ambientColor = {0.0f, 0.0f, 0.0f};
    XColor3f m_diffuseColor = {1.0f, 1.0f, 1.0f};
    XColor3f m_specularColor = {0.0f, 0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyLightV1() = default;
};

// XPointLight at version 1, under an XLight of version 1: the position still a field.
class LegacyPointLightV1 : public LegacyLightV1
{
public:
    static XContainerClass* GetStaticClass();
    XCoord3f m_position = {0.0f, 0.0f, 0.0f};
    float m_range = 0.0f;
    float m_constantAttenuation = 1.0f;
    float m_linearAttenuation = 0.0f;
    float m_quadraticAttenuation = 0.0f;

protected:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyPointLightV1() = default;
};

// XSpotLight at version 1: the direction still a field.
class LegacySpotLightV1 : public LegacyPointLightV1
{
public:
    static XContainerClass* GetStaticClass();
    XVector3f m_direction = {0.0f, 0.0f, 0.0f};

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacySpotLightV1() = default;
};

// XOglShadowSpotLight at version 1 ("Dirty", no offsets or shadow switch) or 2 (offsets and
// shadow switch, no "Dirty"); both still carry "m_BufferApiHandle" and no contributors.
template <int Version> class LegacyShadowSpotLight : public XOglSpotLight
{
public:
    static XContainerClass* GetStaticClass();
    HuxPtr<IXSerializable> m_shadowTextureStage;
    uint32_t m_oldBufferHandle = 0;
    bool m_dirty = false;
    uint16_t m_shadowWidth = 0;
    uint16_t m_shadowHeight = 0;
    uint16_t m_shadowAngle = 0;
    float m_nearClip = 0.0f;
    float m_farClip = 0.0f;
    float m_offsetFactor = 0.0f;
    float m_offsetUnits = 0.0f;
    bool m_drawShadows = false;
    HuxPtr<IXSerializable> m_shadowProjectionMatrix;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyShadowSpotLight() = default;
};
template <> XContainerClass* LegacyShadowSpotLight<1>::GetStaticClass();
template <> XContainerClass* LegacyShadowSpotLight<2>::GetStaticClass();

// XPsLight at version 2: nothing from "Radius" on.
class LegacyPsLightV2 : public XNode
{
public:
    static XContainerClass* GetStaticClass();
    bool m_enable = true;
    XColor3f m_colour = {1.0f, 1.0f, 1.0f};
    float m_intensity = 1.0f;
    bool m_isDirectional = true;
    float m_constantAttenuation = 1.0f;
    float m_linearAttenuation = 0.0f;
    float m_quadraticAttenuation = 0.0f;
    float m_cutoff = -1.0f;
    float m_exponent = 1.0f;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyPsLightV2() = default;
};

// XTextureStage at version 1 (four-character code, enable, mip level cap and matrix; no
// generator) or 2 (only the enable flag of those; the generator).
template <int Version> class LegacyTextureStage : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    float m_maxAnisotropy = 1.0f;
    uint32_t m_fourCC = 0;
    bool m_enable = false;
    uint8_t m_texCoordIndex = 0;
    uint8_t m_maxMipMapLevel = 0;
    uint32_t m_addressModeS = 0;
    uint32_t m_addressModeT = 0;
    uint32_t m_magFilter = 0;
    uint32_t m_minFilter = 0;
    uint32_t m_mipFilter = 0;
    XMatrix4f m_matrix = {};
    HuxPtr<IXSerializable> m_textureGen;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyTextureStage() = default;
};
template <> XContainerClass* LegacyTextureStage<1>::GetStaticClass();
template <> XContainerClass* LegacyTextureStage<2>::GetStaticClass();

// XSlTextureMap at version 1: no "DataModified" yet.
class LegacySlTextureMapV1 : public XOglTextureMap
{
public:
    static XContainerClass* GetStaticClass();
    XString m_slName;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacySlTextureMapV1() = default;
};
} // namespace XSTest
