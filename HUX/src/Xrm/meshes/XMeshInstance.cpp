/*
 * Builds, changes and takes down one placed mesh. Initialise makes a root group with a transform,
 * turns the descriptor's options into m_meshFlags, copies the mesh graph by those flags and hangs
 * the copy under the root, with a light scope group between them if asked; the animation is then
 * bound to that copy. The later operations find their nodes by name below the root group or
 * through the members Initialise filled. Shutdown gives back what Initialise took, and Destroy
 * takes the instance off the update list before the manager queues it.
 */
#include "Xrm/meshes/XMeshInstance.h"

#include <atomic>
#include <cstring>

#include "XBase/Huxmo.h"
#include "XS/actions/scene/IXGatherSceneAction.h"
#include "XS/actions/scene/IXScene.h"
#include "XS/actions/scene/XGatherSceneAction.h"
#include "XS/actions/scene/XScene.h"
#include "XS/actions/search/IXSearchAction.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/lights/XLightScope.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/selectors/XProxy.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/shaders/XShader.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "XSAnim/IXAnimInstance.h"
#include "XSAnim/IXAnimScheduler.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "XSAnim/paperclip/XPaperClipInstance.h"
#include "XSAnim/paperclip/XPaperClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmModule.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshGraphWalks.h"

namespace
{
// g_records follows construction and destruction, g_initialised follows Initialise and Shutdown.
// Relaxed order is enough because the numbers guard no other data.
std::atomic<uint32_t> g_records{0};
std::atomic<uint32_t> g_initialised{0};

} // namespace

XMeshInstance::XMeshInstance()
{
    g_records.fetch_add(1, std::memory_order_relaxed);
    XMeshWalksAddUser();
}

// The references are given up by hand so that they are gone before DropGraph runs. Leaving the
// walk users comes after that, and the last record out releases the cached walk actions.
XMeshInstance::~XMeshInstance()
{
    m_paperClipInstance.Reset();
    m_paperClipLibrary.Reset();
    m_animScheduler.Reset();
    m_animInstance.Reset();
    m_animClipLibrary.Reset();
    m_tintColourSet.Reset();
    m_lightScopeGroup.Reset();
    m_selectorGroups.clear();
    DropGraph();
    XMeshWalksRemoveUser();
    g_records.fetch_sub(1, std::memory_order_relaxed);
}

uint32_t XMeshInstance::GetLiveCount()
{
    return g_records.load(std::memory_order_relaxed);
}

uint32_t XMeshInstance::GetInitialisedCount()
{
    return g_initialised.load(std::memory_order_relaxed);
}

// The class must match exactly, so a descriptor of any other class, even a derived one, gives
// null. Callers take null as a mesh without options, graph or clips.
XMeshDescriptor* XMeshInstance::Mesh() const
{
    IXBaseResourceDescriptor* descriptor = m_descriptor.Get();
    return descriptor != nullptr && descriptor->GetClass() == XMeshDescriptor::GetStaticClass()
               ? static_cast<XMeshDescriptor*>(descriptor)
               : nullptr;
}

uint8_t XMeshInstance::GetSectionId()
{
    return m_descriptor != nullptr ? *m_descriptor->GetSectionId() : 0;
}

// ---- initialising --------------------------------------------------------------------------------

uint16_t XMeshInstance::OptionFlags() const
{
    const XMeshDescriptor* mesh = Mesh();
    if (mesh == nullptr)
        return 0;
    const uint16_t options = mesh->GetFlags();
    uint16_t flags = 0;
    if ((options & XMeshDescriptor::kFlagTintable) != 0)
        flags |= kTintable;
    if ((options & XMeshDescriptor::kFlagOwnTextureMaps) != 0)
        flags |= kOwnTextureMaps;
    if ((options & XMeshDescriptor::kFlagLightScope) != 0)
        flags |= kLightScope;
    // The expanded animation info wins: the plain info is read only when there is no expanded one,
    // and it can't ask for texture generators. A tintable mesh with a light scope and plain
    // animated alpha gets 0x008 | 0x020 | 0x040 = 0x068.
    if (const XExpandedAnimInfo* expanded = mesh->GetExpandedAnimInfo())
    {
        if ((expanded->m_flags & XMeshDescriptor::kExpandedAlpha) != 0)
            flags |= kAnimatedAlpha;
        if ((expanded->m_flags & XMeshDescriptor::kExpandedColour) != 0)
            flags |= kAnimatedColour;
        if ((expanded->m_flags & XMeshDescriptor::kExpandedTextureGen) != 0)
            flags |= kAnimatedTextureGen;
    }
    else if (const XAnimInfo* info = mesh->GetAnimInfo())
    {
        if (info->m_hasAnimatedAlpha)
            flags |= kAnimatedAlpha;
        if (info->m_hasAnimatedColor)
            flags |= kAnimatedColour;
    }
    return flags;
}

// The option bits must already be in m_meshFlags, since they decide both what is copied and
// whether a tint set is made.
HuxPtr<IXSerializable> XMeshInstance::CopyGraph()
{
    const XMeshDescriptor* mesh = Mesh();
    IXSerializable* source = mesh != nullptr ? mesh->GetGraphRootNode() : nullptr;
    HuxPtr<IXSerializable> copy = XMeshCopyGraph(source, m_meshFlags);
    if (copy == nullptr)
        return copy;
    if ((m_meshFlags & kTintable) != 0)
    {
        m_tintColourSet.Attach(XSNew<XConstColorSet>());
        // All geometry sets of the copy now point at one colour set, which is why SetTintColour
        // has a single place to write.
        if (m_tintColourSet != nullptr)
            XMeshApplyTint(XContainer::FromSerializable(copy), m_tintColourSet);
    }
    return copy;
}

// Starts from a full reset, so a record that served another mesh carries nothing over except the
// kept flag bits and the placement held by the base class. The order inside matters: descriptor,
// root group, paper clips, option flags, graph copy, then curve animation, as each step reads what
// an earlier one set.
HRESULT XMeshInstance::Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                                  uint32_t sceneFlag)
{
    // An unknown layer name leaves the instance out of that layer, nothing more.
    XResourceInstance::Initialise(descriptor, sceneList, sceneFlag);
    m_transformCached = 1;
    // The upper seven bits survive and automatic update is switched on: 0x022B becomes 0x0200 |
    // 0x004 = 0x0204.
    m_meshFlags = static_cast<uint16_t>((m_meshFlags & kKeptFlags) | kAutoUpdate);
    m_usesPaperClips = false;
    m_animScheduler.Reset();
    m_animInstance.Reset();
    m_rootGroup.Reset();
    m_animClipLibrary.Reset();
    m_paperClipLibrary.Reset();
    m_paperClipInstance.Reset();
    m_selectorGroups.clear();
    // Must be set before Mesh() is called, which reads this member.
    m_descriptor = descriptor;
    XMeshDescriptor* mesh = Mesh();

    // The root group and its transform.
    HuxPtr<XGroup> root;
    root.Attach(XSNew<XGroup>());
    HuxPtr<XTransform> transform;
    if (mesh != nullptr && (mesh->GetFlags() & XMeshDescriptor::kFlagViewPlaneAligned) != 0)
        transform.Attach(XSNew<XViewPlaneAlignTransform>());
    else
        transform.Attach(XSNew<XTransform>());
    m_rootGroup = root;
    if (root != nullptr)
    {
        root->m_core = static_cast<IXSerializable*>(transform.Get());
        root->m_name = "Instance-M-";
        if (descriptor != nullptr)
            root->m_name += descriptor->GetResourceId();
    }
    ResetTransform();
    if (transform != nullptr)
    {
        transform->SetTranslate(m_position);
        transform->SetRotate(m_rotation);
        transform->SetScale(m_scale);
    }

    // The animation parts: paper clips when the mesh's library is complete.
    if (mesh != nullptr)
    {
        m_animClipLibrary.Attach(mesh->GetAnimClipLibrary());
        m_paperClipLibrary = mesh->GetPaperClipLibrary();
    }
    // Paper clips need a complete library and a root group to hang their shape under. Without
    // either, m_usesPaperClips stays false and the instance works in curve mode.
    if (m_paperClipLibrary != nullptr && m_paperClipLibrary->m_status == kPaperLib_Complete &&
        root != nullptr)
    {
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XPaperClipInstance, &IID_IXPaperClipInstance,
                                               m_paperClipInstance.ReceiveVoid());
        // A library refused at the border leaves the mesh without paper clips.
        if (m_paperClipInstance != nullptr && SUCCEEDED(m_paperClipInstance->Build(m_paperClipLibrary, root)))
            m_usesPaperClips = true;
        else
            m_paperClipInstance.Reset();
    }

    // The copy of the mesh graph under the root group.
    m_meshFlags = static_cast<uint16_t>(m_meshFlags | OptionFlags());
    // The option bits were joined in just above because the clone decision and the tint step read
    // m_meshFlags.
    HuxPtr<IXSerializable> copy = CopyGraph();
    // The selectors are taken from the copy, not from the graph of the descriptor, which other
    // instances share.
    if (copy != nullptr)
        XMeshCollectSelectorGroups(XContainer::FromSerializable(copy), &m_selectorGroups);
    m_meshFlags |= kInitialised;
    if (root != nullptr && copy != nullptr)
    {
        // With a light scope the chain is root group, light scope group with the scope as its
        // core, then the copy; without one the copy hangs directly under the root. GetGraphCopy
        // follows the same two shapes.
        if ((m_meshFlags & kLightScope) != 0)
        {
            m_lightScopeGroup.Attach(XSNew<XGroup>());
            HuxPtr<XLightScope> scope;
            scope.Attach(XSNew<XLightScope>());
            if (m_lightScopeGroup != nullptr)
            {
                m_lightScopeGroup->AddChild(copy);
                m_lightScopeGroup->m_core = static_cast<IXSerializable*>(scope.Get());
                root->AddChild(static_cast<IXSerializable*>(m_lightScopeGroup.Get()));
            }
        }
        else
        {
            root->AddChild(copy);
        }
    }

    // Comes after the copy is hung, because the binding fetches it through GetGraphCopy.
    SetupAnimation();
    // The first negative id ends the list: 3, 7, -1 attaches the instance to layers 3 and 7.
    for (uint32_t i = 0; i < kMaxSceneLayers && m_sceneLayerIds[i] >= 0; ++i)
        AttachToScene(static_cast<uint32_t>(m_sceneLayerIds[i]));
    SetVisibleBit(true);
    m_transformCached = 1;
    // With the bit clear, the first clip scheduled under automatic update registers the instance.
    m_meshFlags &= static_cast<uint16_t>(~kRegistered);
    m_pParent = nullptr;
    m_animClock = 0.0f;
    g_initialised.fetch_add(1, std::memory_order_relaxed);
    return S_OK;
}

// Finds the copy by position instead of keeping a pointer: it is the first child of its holder
// that is not the paper-clip shape. With the children paper shape and copy the loop skips index 0
// and returns index 1.
XContainer* XMeshInstance::GetGraphCopy() const
{
    XInteriorNode* holder = (m_meshFlags & kLightScope) != 0 && m_lightScopeGroup != nullptr
                                ? static_cast<XInteriorNode*>(m_lightScopeGroup.Get())
                                : static_cast<XInteriorNode*>(m_rootGroup.Get());
    if (holder == nullptr)
        return nullptr;
    // The paper-clip shape, when there is one, was hung under the root group first.
    const IXSerializable* paper = nullptr;
    if (m_paperClipInstance != nullptr)
        paper = static_cast<const XPaperClipInstance*>(m_paperClipInstance.Get())->GetShape();
    for (uint32_t i = 0; i < holder->GetChildCount(); ++i)
    {
        IXSerializable* child = holder->GetChild(i);
        if (child != nullptr && child != paper)
            return XContainer::FromSerializable(child);
    }
    return nullptr;
}

// ---- the end of an instance ----------------------------------------------------------------------

HRESULT XMeshInstance::Shutdown()
{
    if (m_descriptor != nullptr)
        m_descriptor->ReleaseInstance(this);
    m_animInstance.Reset();
    m_animScheduler.Reset();
    m_animClipLibrary.Reset();
    m_paperClipInstance.Reset();
    m_paperClipLibrary.Reset();
    m_tintColourSet.Reset();
    m_descriptor.Reset();
    m_lightScopeGroup.Reset();
    m_selectorGroups.clear();
    g_initialised.fetch_sub(1, std::memory_order_relaxed);
    return S_OK;
}

HRESULT XMeshInstance::Destroy()
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    // The manager must stop updating the instance before the base class takes it apart. The bit is
    // cleared even when there is no manager left.
    if ((m_meshFlags & kRegistered) != 0 && manager != nullptr)
        manager->UnregisterUpdatable(this);
    m_meshFlags &= static_cast<uint16_t>(~kRegistered);
    const HRESULT hr = XGraphBasedInstance::Destroy();
    // Queued last, once the base class is done with the instance; the result returned is still
    // that of the base class.
    if (manager != nullptr)
        manager->QueueDestroyedInstance(this);
    return hr;
}

HRESULT XMeshInstance::SetVisible(bool visible)
{
    // The hook is for derived classes, and its result is ignored: the default answers E_NOTIMPL,
    // which must not stop the change of visibility.
    VisibilityHook(visible);
    return XGraphBasedInstance::SetVisible(visible);
}

// ---- the graph --------------------------------------------------------------------------------------

HRESULT XMeshInstance::SetTintColour(const float rgba[4])
{
    // The colour set exists only when the flags had kTintable at Initialise and it could be made,
    // so null here also covers a mesh that can't be tinted.
    if (m_tintColourSet == nullptr || rgba == nullptr)
        return E_FAIL;
    m_tintColourSet->m_color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return S_OK;
}

// Removes the lights but keeps the scope object. After ShareLightScope two instances hold the same
// scope, so this empties it for both. Nothing to clear also counts as S_OK.
HRESULT XMeshInstance::ClearLightScope()
{
    XLightScope* scope =
        m_lightScopeGroup != nullptr ? XSCast<XLightScope>(m_lightScopeGroup->m_core.Get()) : nullptr;
    if (scope != nullptr && scope->m_lights.GetCount() != 0)
        XContainer::RemoveArrayFieldItems(scope, XFieldOffsetOf(&XLightScope::m_lights), 0,
                                          scope->m_lights.GetCount());
    return S_OK;
}

HRESULT XMeshInstance::ShareLightScope(XMeshInstance* other)
{
    const XMeshDescriptor* mesh = Mesh();
    if (mesh == nullptr || (mesh->GetFlags() & XMeshDescriptor::kFlagLightScope) == 0)
        return E_FAIL;
    XGroup* theirs = other != nullptr ? other->GetLightScopeGroup() : nullptr;
    if (m_lightScopeGroup == nullptr || theirs == nullptr)
        return E_FAIL;
    // Only the core is replaced, so the copy stays under this instance's own group while both
    // groups use one scope.
    m_lightScopeGroup->m_core = theirs->m_core;
    return S_OK;
}

// The matrix is found by marking the place: a proxy is hung under the node, the graph is gathered
// from the root group, and the scene is asked where it met the proxy. The graph is changed for the
// length of the call, so nothing else may walk it meanwhile. The node has to be an interior node,
// as it must take a child.
HRESULT XMeshInstance::GetNodeTransform(const char* path, XMatrix43f* out)
{
    XInteriorNode* node = XSCast<XInteriorNode>(SearchByName(path));
    if (node == nullptr || out == nullptr)
        return E_FAIL;
    HuxPtr<IXScene> scene;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XScene, &IID_IXScene, scene.ReceiveVoid());
    HuxPtr<IXGatherSceneAction> gather;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGatherSceneAction, &IID_IXGatherSceneAction,
                                           gather.ReceiveVoid());
    HuxPtr<XProxy> proxy;
    proxy.Attach(XSNew<XProxy>());
    // All three objects are checked before the proxy is hung, so running out of memory leaves the
    // graph as it was.
    if (scene == nullptr || gather == nullptr || proxy == nullptr)
        return E_OUTOFMEMORY;
    node->AddChild(static_cast<IXSerializable*>(proxy.Get()));
    gather->SetScene(scene);
    gather->Apply(m_rootGroup.Get());
    gather->SetScene(nullptr);
    const XMatrix43f* recorded = nullptr;
    HRESULT hr = scene->GetProxyWorldMatrix(proxy.Get(), m_rootGroup.Get(), &recorded);
    // The matrix is copied out while the scene that gave the pointer is still held.
    if (SUCCEEDED(hr) && recorded != nullptr)
        *out = *recorded;
    else
        hr = E_FAIL;
    // The proxy only marked the place: it leaves again.
    const int32_t at = XrmIndexOfChild(node, static_cast<IXSerializable*>(proxy.Get()));
    if (at < 0)
        return E_FAIL;
    XContainer::RemoveArrayFieldItems(node, XFieldOffsetOf(&XInteriorNode::m_children),
                                      static_cast<uint32_t>(at), 1);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XMeshInstance::SetTexture(const char* name, IXSerializable* texture)
{
    if (texture == nullptr || name == nullptr || name[0] == '\0')
        return E_FAIL;
    XPsShaderInstance* shader = XSCast<XPsShaderInstance>(SearchByName(name));
    // Only slot 0 is replaced; a shader instance without textures has no parameter name to carry
    // over and is refused.
    XPsTextureReference* first =
        shader != nullptr && shader->GetTextureCount() != 0 ? shader->GetTexture(0) : nullptr;
    if (first == nullptr)
        return E_FAIL;
    HuxPtr<XPsTextureReference> replacement;
    replacement.Attach(XSNew<XPsTextureReference>());
    if (replacement == nullptr)
        return E_OUTOFMEMORY;
    // The parameter name is kept so that the new reference feeds the same shader input as the old
    // one.
    replacement->m_psParameterName = first->m_psParameterName;
    replacement->m_textureMap = texture;
    // Holds the old reference across the replacement, so that it is still alive when it is marked
    // as changed below.
    HuxPtr<XPsTextureReference> old(first);
    XContainer::SetArrayFieldItem(shader, XFieldOffsetOf(&XPsShaderInstance::m_textures),
                                  static_cast<IXSerializable*>(replacement.Get()), 0);
    XSMarkChanged(shader);
    XSMarkChanged(old);
    // The shapes drawn with that shader look their texture slots up again.
    HuxPtr<IXSearchAction> search = XrmMakeSearchAction();
    // The texture is already in place at this point, so a missing search action is not reported as
    // a failure.
    if (search == nullptr)
        return S_OK;
    search->SetSearchClass(XPsShape::GetStaticClass());
    search->Apply(m_rootGroup.Get());
    for (uint32_t i = 0; i < search->GetResultCount(); ++i)
    {
        auto* shape = static_cast<XPsShape*>(search->GetResult(i));
        XShader* drawnWith = XSCast<XShader>(shape->m_shader.Get());
        // Shapes are matched by the name of their shader, and the same name found the shader
        // instance above.
        if (drawnWith != nullptr && std::strcmp(drawnWith->m_name, name) == 0)
            shape->m_textureParameterHandlesValid = false;
    }
    return S_OK;
}

XContainer* XMeshInstance::SearchByName(const char* name)
{
    // A search of its own: instances update on several workers at once.
    return XrmSearchNode(XrmMakeSearchAction(), m_rootGroup.Get(), name);
}

XTransform* XMeshInstance::GetTransformForWrite()
{
    // Goes to 0 even when there is no root transform, and Initialise is what sets it to 1 again in
    // this class's code.
    m_transformCached = 0;
    XTransform* transform = GetRootTransform();
    if (transform != nullptr)
        XSClearChanged(transform);
    return transform;
}
