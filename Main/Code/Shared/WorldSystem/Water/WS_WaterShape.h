// WS_WaterShape: what one water layer draws with: its shader instance (programs, render states,
// matrices, the bump, normal, Fresnel and reflection textures) and the shape that pairs it with
// the layer's water set, hung below the layer instance's root group. The high-quality water
// also samples its normal map and the reflection surface; the low one does without.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"

class IXResourceInstance;
class XWaterGeomSet;

class WS_WaterShape
{
public:
    // The texture parameters of the water programs, in the shader's texture order.
    static constexpr const char* kBumpMap = "_BumpMap";
    static constexpr const char* kNormalMap = "_NormalMap";
    static constexpr const char* kFresnel = "_Fresnel";
    static constexpr const char* kReflection = "_ReflectionTex";
    // The image resources and render surface they sample.
    static constexpr const char* kBumpImage = "Waterbump";
    static constexpr const char* kNormalImage = "WaterNMB";
    static constexpr const char* kFresnelImage = "Water Fresnel_RGB";
    static constexpr const char* kReflectionSurface = "WaterReflection";

    // The shader ("WSWater" or "WSWaterLow" with its two programs, version 0, blended), the
    // states, uniforms and textures, then the shape "XWaterShape" over the set; false when an
    // object could not be made (nothing kept then).
    bool Build(bool high, const char* name, XWaterGeomSet* set);
    // Appends the shape to the instance's root group; nothing for an instance without one.
    void AttachTo(IXResourceInstance* parent);
    // Everything let go (the shape leaves the group it was put in).
    void Release();

    XPsShaderInstance* GetShader() const { return m_shader.Get(); }
    XPsShape* GetShape() const { return m_shape.Get(); }
    XCullFace* GetCullFace() const { return m_cullFace.Get(); }
    XDepthTest* GetDepthTest() const { return m_depthTest.Get(); }
    // Makes the reflection the fourth texture again, on the render surface, sampled as built.
    void BindReflection();

private:
    HuxPtr<XPsShaderInstance> m_shader;
    HuxPtr<XCullFace> m_cullFace;
    HuxPtr<XDepthTest> m_depthTest;
    HuxPtr<XPsShape> m_shape;
    HuxPtr<IXSerializable> m_group;
    bool m_high = false;
};
