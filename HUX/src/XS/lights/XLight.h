// XLight: the base of the fixed-function light nodes: on or scoped to a light scope, its three
// colours and intensity, and the world transform the renderer captures while it walks the scene.
// Point, spot and directional lights derive from it; the renderer reads every field.
#pragma once

#include "XMath/XColor.h"
#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XLight;

class XLight : public XNode
{
public:
    static constexpr uint8_t kFieldCount = XNode::kFieldCount + 7;
    // The run-time value every light starts with.
    static constexpr uint32_t kNoRuntimeValue = 0xFFFFFFFFu;
    static constexpr XColor3f kBlack = {0.0f, 0.0f, 0.0f};
    static constexpr XColor3f kWhite = {1.0f, 1.0f, 1.0f};

    static XContainerClass* GetStaticClass();

    bool m_enable = true;
    bool m_scoped = false;
    XColor3f m_ambientColor = kBlack;
    XColor3f m_diffuseColor = kWhite;
    XColor3f m_specularColor = kBlack;
    XMatrix4f m_capturedTransform = kXSIdentityMatrix4f;
    float m_intensity = 1.0f;
    uint32_t m_runtimeValue = kNoRuntimeValue; // not a field, never stored

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLight() = default;
    ~XLight() override = default;
};
