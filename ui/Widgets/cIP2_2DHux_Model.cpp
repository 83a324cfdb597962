// The model item's mesh: loading it from its UI resource (through the graphical resource
// manager, adding the resource's bundle when it is not loaded yet), hanging it on another
// model item's node, and drawing it: rendered into the capture atlas when it must be redrawn,
// and the atlas area drawn as a quad in the item's rectangle.
#include <string>

#include "WorldSystem/Ids/XID.h"
#include "XBase/HuxPtr.h"
#include "XMath/XMathFunctions.h"
#include "XS/nodes/XGroup.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "Bundler/GetGraphicalResourceManager.h"
#include "Xrm/IXGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshInstance.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/IP2_CallbackIDs.h"
#include "ui/Widgets/IP2_RectHelpers.h"
#include "ui/Widgets/cIP2_2DHux.h"

namespace
{
constexpr float kOutline[4] = {200.0f / 255.0f, 0.0f, 200.0f / 255.0f, 1.0f};
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kPi = 3.14159265358979323846f;
constexpr uint32_t kImageFlags = kPrimitiveFlag_Matrix | kPrimitiveFlag_Composite;

HuxPtr<IXGraphicalResourceManager> ResourceManager()
{
    HuxPtr<IXGraphicalResourceManager> manager;
    if (IXUnknown* object = GetGraphicalResourceManager())
        object->QueryInterface(&IID_IXGraphicalResourceManager, manager.ReceiveVoid());
    return manager;
}

const char* TypeNameOf(uint32_t id)
{
    XID xid;
    xid.SetFull(id);
    const char* name = xid.GetTypeName();
    return name != nullptr ? name : "";
}

// The resource's path split at its last separator: the folder and the bundle's name.
void SplitBundlePath(const cRM_Resource& resource, std::string& path, std::string& name)
{
    cIPB_String normalised(resource.GetPath());
    normalised.NormalisePath();
    path = normalised.GetString() != nullptr ? normalised.GetString() : "";
    const size_t slash = path.find_last_of('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Editing()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system == nullptr || system->GetClock().m_PlayMode < 2;
}
} // namespace

XMeshInstance* cIP2_2DHux::LoadModel()
{
    if (m_pMesh && m_LoadedResID == GetResID())
        return m_pMesh.Get();
    UnloadModel();
    const uint32_t id = GetResID();
    if (!IP2_IsRealID(id) || id == m_FailedResID)
        return nullptr;
    // Each way out below but the last is a failure.
    m_FailedResID = id;
    cRM_System* resources = cRM_System::PeekInstance();
    cRM_Resource* resource = resources != nullptr ? resources->GetResource(id) : nullptr;
    if (resource == nullptr)
    {
        cIPB_LogWarning("Problem Loading HUX Resource Type[%s] Index[%d]", TypeNameOf(id),
                        static_cast<int>(id & 0xFFFFu));
        return nullptr;
    }
    std::string path;
    std::string name;
    SplitBundlePath(*resource, path, name);
    HuxPtr<IXGraphicalResourceManager> manager = ResourceManager();
    HuxPtr<IXResourceInstance> instance;
    // The instance hangs in the layer the primitive system draws captured models through.
    const char* scenes = XPrimitiveSystem::GetModelSceneList();
    if (!manager || FAILED(manager->QueryResource(name.c_str(), instance.Receive(), scenes, 0)))
    {
        // Not loaded yet: the bundle is added now, with the engine's idle hooks off meanwhile.
        const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
        const cIP2_2DSystem::LoadingGuard guard = system != nullptr ? system->GetLoadingGuard() : nullptr;
        const bool was = guard != nullptr ? guard(false) : false;
        const HRESULT added = manager ? manager->LoadBundle(path.c_str(), nullptr, 0) : E_FAIL;
        if (guard != nullptr)
            guard(was);
        if (FAILED(added))
        {
            cIPB_LogWarning("Problem Adding Resource --> ResourcePath[%s] --> ResourceName[%s]", path.c_str(),
                            name.c_str());
            return nullptr;
        }
        if (FAILED(manager->QueryResource(name.c_str(), instance.Receive(), scenes, 0)))
        {
            cIPB_LogWarning("Problem Creating Resource --> ResourcePath[%s] --> ResourceName[%s]", path.c_str(),
                            name.c_str());
            return nullptr;
        }
    }
    auto* mesh = dynamic_cast<XMeshInstance*>(instance.Get());
    if (mesh == nullptr)
    {
        cIPB_LogWarning("Problem Creating Mesh from Resource --> ResourcePath[%s] --> ResourceName[%s]",
                        path.c_str(), name.c_str());
        return nullptr;
    }
    m_pMesh = mesh;
    BuildAnimationList();
    const XVector3f origin = {0.0f, 0.0f, 0.0f};
    const XVector3f unit = {1.0f, 1.0f, 1.0f};
    mesh->SetPosition(origin, 1);
    mesh->SetRotation(origin, 1);
    mesh->SetScale(unit, 1);
    if ((mesh->GetMeshFlags() & XMeshInstance::kTintable) != 0)
        mesh->SetTintColour(kWhite);
    // The item drives the animation itself, frame by frame.
    mesh->SetAutoUpdate(false);
    // Hidden in the shared layer: the model batch shows it only while it draws this item's
    // image, so that the other models there are not drawn into it, nor it into theirs.
    mesh->SetVisibility(false);
    m_LoadedResID = id;
    m_FailedResID = 0;
    UpdateAnimation();
    return m_pMesh.Get();
}

void cIP2_2DHux::UnloadModel()
{
    if (m_pMesh)
    {
        Detach();
        m_pMesh.Reset();
        cRM_System* resources = cRM_System::PeekInstance();
        cRM_Resource* resource = resources != nullptr && IP2_IsRealID(m_LoadedResID)
                                     ? resources->GetResource(m_LoadedResID)
                                     : nullptr;
        if (resource != nullptr)
            if (HuxPtr<IXGraphicalResourceManager> manager = ResourceManager())
            {
                std::string path;
                std::string name;
                SplitBundlePath(*resource, path, name);
                manager->UnloadNamedBundle(name.c_str());
            }
    }
    m_LoadedResID = GetResID();
}

// ---- attaching ----

XMeshInstance* cIP2_2DHux::ParentMesh() const
{
    // Only another model item is a parent: an item of another kind has no mesh, and the item
    // itself would hang its mesh on its own node.
    if ((m_ParentHUXID >> 16) != kType || m_ParentHUXID == GetFullID())
        return nullptr;
    const auto* parent = dynamic_cast<const cIP2_2DHux*>(cIP2_2DScene::FindItem(GetScene(), m_ParentHUXID));
    return parent != nullptr && parent != this ? parent->GetMesh() : nullptr;
}

void cIP2_2DHux::Detach()
{
    if (!m_pMesh)
        return;
    if (IXResourceInstance* parent = m_pMesh->GetParent())
        parent->RemoveChild(m_pMesh.Get());
}

void cIP2_2DHux::AttachToNode(const std::string& nodeName)
{
    if (!IP2_IsRealID(m_ParentHUXID))
        return;
    const bool none = nodeName == "None";
    const std::string name = none ? std::string() : nodeName;
    if (!m_pMesh)
    {
        m_ParentNodeName = name;
        return;
    }
    if (m_bAttached)
    {
        if (!none)
            return;
        Detach();
        m_bAttached = false;
        m_ParentNodeName.clear();
        return;
    }
    m_ParentNodeName = name;
    XMeshInstance* parent = ParentMesh();
    if (name.empty() || parent == nullptr)
        return;
    // Two model items that name each other as parent would hang each mesh below the other: the
    // mesh tree would become a loop that every walk over it follows for ever.
    for (IXResourceInstance* above = parent; above != nullptr; above = above->GetParent())
        if (above == static_cast<IXResourceInstance*>(m_pMesh.Get()))
            return;
    Detach();
    if (FAILED(parent->AddChild(m_pMesh.Get(), name.c_str())))
        return;
    m_bAttached = true;
    // An attached model is drawn as part of its parent.
    ReleasePrimitive();
}

// ---- drawing ----

void cIP2_2DHux::ReleasePrimitive()
{
    if (m_pModelHandle != nullptr)
        if (XPrimitiveSystem* primitives = GetPrimitiveSystem())
            primitives->FreeHandle(m_pModelHandle);
    m_pModelHandle = nullptr;
    cIP2_2DP::ReleasePrimitive();
}

bool cIP2_2DHux::RenderModel()
{
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    if (primitives == nullptr || !primitives->GetCapture().IsSetUp())
        return false;
    UpdateAnimation();
    if (m_pModelHandle != nullptr && (GetDirty() & kDirty_Redraw) == 0)
        return true;
    XMeshInstance* mesh = LoadModel();
    if (mesh == nullptr)
        return false;
    primitives->BeginCapture(m_pModelHandle, 1);
    m_pModelHandle = nullptr;
    if (XPrimitive* p = primitives->NewPrimitive(GetDrawLayer(), 1))
    {
        const cIP2_Rect size = IsIgnoringAspectRatio() ? GetAspectRect() : GetRect();
        p->type = kPrimitive_Model;
        p->uLeft = p->vTop = 0.0f;
        p->uRight = p->vBottom = 1.0f;
        p->texture0 = nullptr;
        p->width = size.w;
        p->height = size.h;
        p->x = -size.w / 2.0f;
        p->y = size.h / 2.0f;
        for (XPrimitiveColour& corner : p->colours)
            corner = {1.0f, 1.0f, 1.0f, 1.0f};
        p->flags = kPrimitiveFlag_Matrix;
        p->key = GetLayer();
        p->object = static_cast<IXUnknown*>(static_cast<IXResourceInstance*>(mesh));
        p->param0 = m_CameraPositionX;
        p->param1 = m_CameraPositionY;
        p->param2 = m_CameraPositionZ;
    }
    m_pModelHandle = primitives->EndCapture();
    ClearRedraw();
    return m_pModelHandle != nullptr;
}

void cIP2_2DHux::DrawImage()
{
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    HMetalTexture* atlas = primitives != nullptr ? primitives->GetCapture().GetScratchTexture() : nullptr;
    if (atlas == nullptr || m_pModelHandle == nullptr)
        return;
    XPrimitive* p = primitives->NewPrimitive(GetDrawLayer(), 0);
    if (p == nullptr)
        return;
    FillQuad(p, GetRect(), GetWorldMatrix(), GetLayer());
    p->texture0 = atlas;
    p->rotation = 0.0f;
    p->flags = (p->flags & kPrimitiveFlag_Scissor) | kImageFlags;
    if (m_CompositeMode == kComposite_Solid)
        p->flags |= kPrimitiveFlag_CompositeSolid;
    else if (m_CompositeMode == kComposite_Masked)
    {
        p->flags |= kPrimitiveFlag_CompositeMasked;
        p->shaderValue = 0.5f;
    }
    else
        p->flags |= kPrimitiveFlag_CompositeBlended;
    // The area's texture rectangle, its rows the other way up.
    const float W = primitives->GetCapture().GetAtlasWidth();
    const float H = primitives->GetCapture().GetAtlasHeight();
    const XPrimitiveAtlasNode& area = *m_pModelHandle;
    p->uLeft = (area.x + 0.5f) / W;
    p->uRight = (area.x + area.width - 0.5f) / W;
    p->vTop = 1.0f - (area.y + area.height - 0.5f) / H;
    p->vBottom = 1.0f - (area.y + 0.5f) / H;
    FillToning(p);
}

void cIP2_2DHux::Render()
{
    if (!IsShown())
        return;
    LoadModel();
    if (Editing())
    {
        DrawOutline(GetSquareCorners(GetWorldMatrix(), GetRect(), 4.0f), GetLayer(), kOutline);
        ClearRedraw();
        return;
    }
    ApplyBoundData();
    if (!IP2_IsRealID(GetResID()) && !m_pMesh)
        return;
    if (IP2_IsRealID(m_ParentHUXID) && !m_ParentNodeName.empty() && m_pMesh)
    {
        UpdateAnimation();
        return;
    }
    if (!m_ParentNodeName.empty() || m_bAttached)
        return;
    if (m_bAutoZ && m_pMesh)
    {
        XPrimitiveSystem* primitives = GetPrimitiveSystem();
        const float halfFov =
            (primitives != nullptr ? primitives->GetCapture().GetFieldOfView() : XPrimitiveCapture::kDefaultFieldOfView) /
            2.0f * kPi / 180.0f;
        XGroup* root = m_pMesh->GetRootGroup();
        const float radius = root != nullptr ? root->m_bounds.radius : 0.0f;
        float sine = 0.0f;
        float cosine = 1.0f;
        XMath::SinCos(&sine, &cosine, halfFov);
        m_CameraPositionZ = radius * cosine / sine;
    }
    if (RenderModel())
        DrawImage();
}
