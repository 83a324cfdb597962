// XPsLight: the one light class of the programmable-shader renderer, directional (possibly from
// both sides), point or spot by its flags, with colour, intensity, attenuation, cone, radius and an
// optional ambient term. The renderer captures its transform, marks it in scope and binds it to
// uniforms by the hash of its name (LightNameHash), which whoever names a light keeps current.
#pragma once

#include "XMath/XColor.h"
#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XPsLight;

class XPsLight : public XNode
{
public:
    static constexpr XColor3f kWhite = {1.0f, 1.0f, 1.0f};
    static constexpr XColor3f kBlack = {0.0f, 0.0f, 0.0f};

    static XContainerClass* GetStaticClass();

    // Recomputes "LightNameHash" from the current name.
    void UpdateLightNameHash();

    bool m_enable = true;
    XMatrix4f m_capturedTransform = kXSIdentityMatrix4f;
    bool m_inScope = false;
    XColor3f m_colour = kWhite;
    float m_intensity = 1.0f;
    bool m_isDirectional = true;
    float m_constantAttenuation = 1.0f;
    float m_linearAttenuation = 0.0f;
    float m_quadraticAttenuation = 0.0f;
    float m_cutoff = -1.0f;
    float m_exponent = 1.0f;
    uint32_t m_lightNameHash = 0;
    float m_radius = -1.0f;
    bool m_isBiDirectional = false;
    XColor3f m_backColour = kWhite;
    bool m_hasAmbient = false;
    XColor3f m_ambientColour = kBlack;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsLight();
    ~XPsLight() override = default;
};
