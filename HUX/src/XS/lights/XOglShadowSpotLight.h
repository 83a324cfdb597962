// XOglShadowSpotLight: a spot light that renders a shadow map: the texture stage it renders into,
// the map's size and the shadow camera's angle, clip planes and depth offset, the projection it
// uses and the nodes that cast into it. The renderer fills the handle and the three run-time
// matrices while it draws the shadow pass.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/lights/XOglSpotLight.h"

extern const CLSID CLSID_XOglShadowSpotLight;

class XOglShadowSpotLight : public XOglSpotLight
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_shadowTextureStage;
    uint32_t m_bufferApiHandle = 0;
    uint16_t m_shadowWidth = 0;
    uint16_t m_shadowHeight = 0;
    uint16_t m_shadowAngle = 20;
    float m_nearClip = 1.0f;
    float m_farClip = 10000.0f;
    float m_offsetFactor = 2.0f;
    float m_offsetUnits = 2.0f;
    bool m_drawShadows = true;
    HuxPtr<IXSerializable> m_shadowProjectionMatrix;
    HuxArrayRef<HuxContainerArray> m_contributors;
    XMatrix4f m_shaderTransform = kXSIdentityMatrix4f;
    XMatrix4f m_shadowCameraTransform = kXSIdentityMatrix4f;
    XMatrix4f m_shadowCameraProjection = kXSIdentityMatrix4f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XOglShadowSpotLight() = default;
    // The texture stage, then the projection, then the contributors.
    ~XOglShadowSpotLight() override;
};
