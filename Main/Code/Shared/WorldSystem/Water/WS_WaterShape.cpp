/*
 * Assembles the scene objects that draw one water layer and takes them out of the scene again.
 * Build gathers programs, render states, matrices and textures into a shader instance and pairs it
 * with the caller's geometry set in a shape. AttachTo then hangs that shape in a group and
 * remembers the group, which Release needs to find the shape again. BindReflection works on the
 * finished shader of a high-quality layer and relies on the texture order Build laid down. The
 * helpers report a failed creation as null or false, which Build turns into its own false.
 */
#include "WorldSystem/Water/WS_WaterShape.h"

#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "XCtr/XFieldRecord.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
// A null item counts as failure, so callers can pass on the result of a creation without testing
// it first. The member pointer picks the array field by its offset in the container.
template <class C, class B, class M> bool Append(C* container, M B::*member, XContainer* item)
{
    return item != nullptr && SUCCEEDED(XContainer::AppendToArrayField(container, XFieldOffsetOf(member),
                                                                       static_cast<IXSerializable*>(item)));
}

// Repeating in both directions, linear both ways, no mip filtering.
void SetSampling(XTextureStage* stage)
{
    stage->m_addressModeS = kAddressModeRepeat;
    stage->m_addressModeT = kAddressModeRepeat;
    stage->m_magFilter = kFilterModeLinear;
    stage->m_minFilter = kFilterModeLinear;
    stage->m_mipFilter = kFilterModeNone;
}

// A map of its own over the image of the loaded bitmap of that name (none when it is not
// loaded), so the bitmap's own sampling stays as it is.
HuxPtr<XPsTextureReference> ImageTexture(const char* parameter, const char* image)
{
    HuxPtr<XPsTextureReference> texture = XSMakeByRecord<XPsTextureReference>();
    HuxPtr<XTextureMap> map = XSMakeByRecord<XTextureMap>();
    if (!texture || !map)
        return {};
    texture->m_psParameterName = parameter;
    SetSampling(map.Get());
    if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
        if (XTextureMap* lent = resources->LendBitmapTextureMap(image))
        {
            // Only the image is taken from the lent map, which is given back at once. The sampling
            // set above stays on the new map.
            map->m_texture = lent->m_texture;
            lent->Release();
        }
    texture->SetTextureMap(map.Get());
    return texture;
}

// The render surface, found when drawn.
HuxPtr<XPsTextureReference> SurfaceTexture(const char* parameter, const char* surface)
{
    HuxPtr<XPsProxyTexture> proxy = XSMakeByRecord<XPsProxyTexture>();
    HuxPtr<XTextureStage> sampling = XSMakeByRecord<XTextureStage>();
    if (!proxy || !sampling)
        return {};
    proxy->m_psParameterName = parameter;
    SetSampling(sampling.Get());
    // The proxy carries only the surface's name and this separate sampling stage, so no surface
    // has to exist yet when the water is built.
    proxy->m_samplingSettings = static_cast<IXSerializable*>(sampling.Get());
    proxy->SetRenderCanvasBufferName(surface);
    return HuxPtr<XPsTextureReference>(proxy.Get());
}

// Each call makes a new uniform and a new instance around it. Build therefore can add
// XUniformWorldViewMatrix twice, as ModelView and as ViewMatrix, with only the name telling the
// two apart.
template <class U> bool AddMatrixUniform(XPsShaderInstance* shader, const char* name)
{
    HuxPtr<XUniformInstance> instance = XSMakeByRecord<XUniformInstance>();
    HuxPtr<U> uniform = XSMakeByRecord<U>();
    if (!instance || !uniform)
        return false;
    uniform->m_name = name;
    instance->SetContents(uniform.Get());
    return Append(shader, &XPsShaderInstance::m_uniforms, instance.Get());
}
} // namespace

bool WS_WaterShape::Build(bool high, const char* name, XWaterGeomSet* set)
{
    // The previous shape leaves its group before anything new is made, so a failed build, even one
    // with a null set, ends with an empty object and not with the old water.
    Release();
    HuxPtr<XPsShaderInstance> shader = XSMakeByRecord<XPsShaderInstance>();
    HuxPtr<XPsShaderPrototype> prototype = XSMakeByRecord<XPsShaderPrototype>();
    HuxPtr<XCullFace> cullFace = XSMakeByRecord<XCullFace>();
    HuxPtr<XDepthTest> depthTest = XSMakeByRecord<XDepthTest>();
    HuxPtr<XPsShape> shape = XSMakeByRecord<XPsShape>();
    if (!shader || !prototype || !cullFace || !depthTest || !shape || set == nullptr)
        return false;

    shader->m_libraryName = high ? "WSWater" : "WSWaterLow";
    prototype->m_type = kPsShaderPrototypeType_Vert_Frag;
    const char* programs[2] = {high ? "Root.System.WSWaterV.Vert" : "Root.System.WSWaterLowV.Vert",
                               high ? "Root.System.WSWaterF.Frag" : "Root.System.WSWaterLowF.Frag"};
    for (uint32_t i = 0; i < 2; ++i)
    {
        // Without a library entry the reference itself says which stage it is.
        HuxPtr<XPsProgReference> reference =
            WS_GpuObjects::Program(programs[i], i == 0 ? kPsProgType_Vert : kPsProgType_Frag);
        if (!reference || !Append(prototype.Get(), &XPsShaderPrototype::m_programs, reference.Get()))
            return false;
    }
    shader->SetPrototype(prototype.Get());
    shader->m_version = 0.0f;
    shader->m_name = name;
    // The sea is drawn blended over what lies behind it.
    shader->SetTransparencyKind(kXAlphaKind_Blended);
    XSMarkChanged(shader.Get());

    cullFace->m_cullMode = 0;
    depthTest->m_compareFunction = 1;
    depthTest->m_enable = true;
    if (!Append(shader.Get(), &XPsShaderInstance::m_shaderAttributes, cullFace.Get()) ||
        !Append(shader.Get(), &XPsShaderInstance::m_shaderAttributes, depthTest.Get()))
        return false;

    if (!AddMatrixUniform<XUniformWorldViewProjectionMatrix>(shader.Get(), "ViewProjM") ||
        !AddMatrixUniform<XUniformWorldViewMatrix>(shader.Get(), "ModelView") ||
        !AddMatrixUniform<XUniformWorldViewMatrix>(shader.Get(), "ViewMatrix"))
        return false;

    // The order here fixes the texture indices. The high water gets bump 0, normal 1, Fresnel 2
    // and reflection 3; the low one skips entries 1 and 3 of this array, so its Fresnel texture
    // ends up at index 1. A null in a slot that is not skipped makes Append fail, and the build
    // with it.
    HuxPtr<XPsTextureReference> textures[4] = {ImageTexture(kBumpMap, kBumpImage),
                                               high ? ImageTexture(kNormalMap, kNormalImage) : nullptr,
                                               ImageTexture(kFresnel, kFresnelImage),
                                               high ? SurfaceTexture(kReflection, kReflectionSurface) : nullptr};
    for (uint32_t i = 0; i < 4; ++i)
        if ((high || (i != 1 && i != 3)) && !Append(shader.Get(), &XPsShaderInstance::m_textures, textures[i].Get()))
            return false;

    shape->m_name = "XWaterShape";
    shape->m_shader = static_cast<IXSerializable*>(shader.Get());
    shape->m_geometry = static_cast<IXSerializable*>(set);
    // The members are set only after the last step that can fail. Until then the locals own the
    // new objects, and an early return drops them.
    m_shader = shader;
    m_cullFace = cullFace;
    m_depthTest = depthTest;
    m_shape = shape;
    m_high = high;
    return true;
}

// Comes after a successful Build, since without a shape it does nothing. The group is remembered
// only when the child was really added, and only one group can be remembered: attaching again
// before Release would lose track of the first.
void WS_WaterShape::AttachTo(IXResourceInstance* parent)
{
    XGroup* group = WS_GpuObjects::RootGroup(parent);
    if (group == nullptr || !m_shape)
        return;
    if (SUCCEEDED(group->AddChild(static_cast<IXSerializable*>(m_shape.Get()))))
        m_group = static_cast<IXSerializable*>(group);
}

void WS_WaterShape::BindReflection()
{
    if (!m_high || !m_shader || m_shader->GetTextureCount() < 4)
        return;
    HuxPtr<XPsTextureReference> reflection = SurfaceTexture(kReflection, kReflectionSurface);
    if (!reflection)
        return;
    // The replacement already exists at this point, so failing to make it leaves the old texture
    // bound. With four textures, removing index 3 leaves three, and the append puts the new one
    // back at index 3.
    XContainer::RemoveArrayFieldItems(m_shader.Get(), XFieldOffsetOf(&XPsShaderInstance::m_textures), 3, 1);
    Append(m_shader.Get(), &XPsShaderInstance::m_textures, reflection.Get());
    XSMarkChanged(m_shader.Get());
}

void WS_WaterShape::Release()
{
    // The shape has to leave the group while both pointers are still held, because the child is
    // found by comparing addresses. Without a remembered group there is nothing to search, so
    // calling this on an empty object is harmless.
    if (m_group && m_shape)
    {
        auto* group = static_cast<XGroup*>(XContainer::FromSerializable(m_group.Get()));
        for (uint32_t i = 0; i < group->GetChildCount(); ++i)
            if (group->GetChild(i) == static_cast<IXSerializable*>(m_shape.Get()))
            {
                XContainer::RemoveArrayFieldItems(group, XFieldOffsetOf(&XGroup::m_children), i, 1);
                break;
            }
    }
    m_group = nullptr;
    m_shape = nullptr;
    m_depthTest = nullptr;
    m_cullFace = nullptr;
    m_shader = nullptr;
    m_high = false;
}
