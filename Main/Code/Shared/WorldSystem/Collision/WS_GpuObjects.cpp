/*
 * Finds what the render pipeline already has and makes the small engine objects that a pass needs
 * on top of it. Lookups go through the render manager on each call and keep nothing, so a caller
 * gets null while a link in the chain is absent and can ask again later. Shapes are hung under a
 * parent's root group and taken out of it through the same lookup, so both ends depend on the
 * parent being a graph-based instance.
 */
#include "WorldSystem/Collision/WS_GpuObjects.h"

#include "XBase/Huxmo.h"
#include "XCtr/XContainer.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXRenderContext.h"
#include "XRender/scenescript/ScenePass.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/instances/XGraphBasedInstance.h"

namespace WS_GpuObjects
{
XGroup* RootGroup(IXResourceInstance* parent)
{
    auto* instance = dynamic_cast<XGraphBasedInstance*>(parent);
    return instance != nullptr ? instance->GetRootGroup() : nullptr;
}

SceneScript* CurrentScript()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetSceneScript() : nullptr;
}

XTextureMap* FindSurface(const char* name)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    IXMetalRenderContext* context = renderer != nullptr ? renderer->GetRenderContext() : nullptr;
    return context != nullptr ? context->FindRenderTexture(name) : nullptr;
}

void* DeviceTexture(XTextureMap* map)
{
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr ? image->m_texture : nullptr;
}

bool FitCamera(HuxPtr<XCamera>* camera, const SceneViewport& viewport)
{
    // A camera that exists is kept and only its projection is rewritten, so passes that already
    // hold it see the new fit without being given it again. A viewport of 8192 x 4096 gives -4096
    // to 4096 across and -2048 to 2048 up.
    if (!*camera)
    {
        HuxPtr<IXCamera> made;
        if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())) &&
            made)
            *camera = static_cast<XCamera*>(made.Get());
        if (!*camera)
            return false;
    }
    const float w = viewport.width;
    const float h = viewport.height;
    const XCameraProjection projection = {-w / 2.0f, w / 2.0f, -h / 2.0f, h / 2.0f, -1.0f, 1.0f, 0, 1};
    (*camera)->SetProjection(projection);
    return true;
}

HuxPtr<XPsProgReference> Program(const char* name, uint32_t type)
{
    HuxPtr<XPsProgReference> program = XSMakeByRecord<XPsProgReference>();
    if (program)
    {
        program->m_name = name;
        program->m_type = type;
    }
    return program;
}

HuxPtr<XPsTextureReference> TextureReference(const char* parameter, XTextureMap* map)
{
    HuxPtr<XPsTextureReference> reference = XSMakeByRecord<XPsTextureReference>();
    if (reference)
    {
        reference->m_psParameterName = parameter;
        reference->SetTextureMap(map);
    }
    return reference;
}

void Append(XContainer* owner, uint32_t fieldOffset, XContainer* item)
{
    XContainer::AppendToArrayField(owner, fieldOffset, item != nullptr ? static_cast<IXSerializable*>(item) : nullptr);
}

bool Hang(IXResourceInstance* parent, XPsShape* shape)
{
    XGroup* group = RootGroup(parent);
    if (group == nullptr || shape == nullptr)
        return false;
    Append(group, XFieldOffsetOf(&XGroup::m_children), shape);
    return true;
}

void Unhang(IXResourceInstance* parent, XPsShape* shape)
{
    XGroup* group = RootGroup(parent);
    if (group == nullptr || shape == nullptr)
        return;
    // Walks from the last child down, so a removal shifts only children already visited, and a
    // shape hung twice is taken out twice. With three children the indices are 2, 1, 0; the test
    // before the decrement ends the unsigned loop at 0.
    for (uint32_t i = group->GetChildCount(); i-- > 0;)
        if (group->GetChild(i) == static_cast<IXSerializable*>(shape))
            XContainer::RemoveArrayFieldItems(group, XFieldOffsetOf(&XGroup::m_children), i, 1);
}
} // namespace WS_GpuObjects
