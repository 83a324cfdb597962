/*
 * Keeps the transform of a scene graph in step with its instance's position, rotation and scale,
 * and places that graph in the layers of the scene script. A new component goes straight to the
 * root transform while the instance stands alone; with a parent or children, a whole world matrix
 * is written and the children get new parent matrices. The attach lists run parallel to the base's
 * child list, so AddChild and RemoveChild change them all at one index. Destroy needs the graph
 * during the base steps and drops it last.
 */
#include "Xrm/instances/XGraphBasedInstance.h"

#include <cstring>
#include <string>

#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix43.h"
#include "XBase/Huxmo.h"
#include "XRender/frame/XFrameSubmissions.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/scene/IXGatherSceneAction.h"
#include "XS/actions/scene/XGatherSceneAction.h"
#include "XS/actions/scene/XScene.h"
#include "XS/actions/search/IXSearchAction.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/selectors/XProxy.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XTransformCompose.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "Xrm/instances/XrmOwnNodes.h"

namespace
{
// The gather action every graph-based instance records its attach nodes with, and the search
// action they find their nodes with: made on first need, released with the last record.
HuxPtr<IXGatherSceneAction> g_gather;
HuxPtr<IXSearchAction> g_search;
// Counts the constructed instances, not the ones in use; the destructor that brings it to 0
// releases both shared actions.
uint32_t g_records = 0;

IXGatherSceneAction* SharedGather()
{
    // A failed creation leaves the pointer null, so the next call tries again; AddChild tests for
    // null.
    if (g_gather == nullptr)
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGatherSceneAction, &IID_IXGatherSceneAction,
                                               g_gather.ReceiveVoid());
    return g_gather;
}

IXSearchAction* SharedSearch()
{
    if (g_search == nullptr)
        g_search = XrmMakeSearchAction();
    return g_search;
}

const XMatrix3f kIdentity3 = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};

bool SameVector(const XVector3f& a, const XVector3f& b)
{
    // The comparison is exact, with no tolerance: a change in the last bit counts as new, and a
    // NaN component never equals itself, so such a value is written again each time.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The group children hang in for a layer of the current script, or null.
XGroup* LayerGroup(SceneLayer* layer)
{
    return layer != nullptr ? layer->GetGroup() : nullptr;
}

// Moves the child at from to index to among the parent's children, the ones between shifting by
// one place.
void MoveChild(XInteriorNode* parent, uint32_t from, uint32_t to)
{
    const uint32_t offset = XFieldOffsetOf(&XInteriorNode::m_children);
    // This reference keeps the moved child alive while its old slot is overwritten; it is written
    // back last.
    HuxPtr<IXSerializable> moved(parent->GetChild(from));
    if (from < to)
    {
        // Upwards, so that each slot is read before it is overwritten. With children A B C D, from
        // 1 to 3: slot 1 takes C, slot 2 takes D, and slot 3 then gets B, which leaves A C D B.
        for (uint32_t i = from; i < to; ++i)
            XContainer::SetArrayFieldItem(parent, offset, parent->GetChild(i + 1), i);
    }
    else
    {
        // Downwards for the same reason. With A B C D, from 3 to 1: slot 3 takes C, slot 2 takes
        // B, and slot 1 then gets D, which leaves A D B C.
        for (uint32_t i = from; i > to; --i)
            XContainer::SetArrayFieldItem(parent, offset, parent->GetChild(i - 1), i);
    }
    XContainer::SetArrayFieldItem(parent, offset, moved.Get(), to);
}

// Calls step for each comma-separated name of the list, in order, until it answers false.
template <class F> void ForEachName(const char* list, F&& step)
{
    // The list must not be null. Empty pieces count as names: "a,,b" calls step with "a", "" and
    // "b", and an empty list calls it once with "".
    for (const char* start = list;;)
    {
        const char* end = std::strchr(start, ',');
        const std::string name(start, end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start));
        if (!step(name.c_str()) || end == nullptr)
            return;
        start = end + 1;
    }
}
} // namespace

XGraphBasedInstance::XGraphBasedInstance()
{
    ++g_records;
}

XGraphBasedInstance::~XGraphBasedInstance()
{
    DropGraph();
    // The shared actions go only after this instance has dropped its own graph, and a later
    // instance makes new ones on demand.
    if (--g_records == 0)
    {
        g_gather.Reset();
        g_search.Reset();
    }
}

XTransform* XGraphBasedInstance::GetRootTransform() const
{
    return m_rootGroup != nullptr ? XSCast<XTransform>(m_rootGroup->m_core.Get()) : nullptr;
}

// The base composes its matrices with the order returned here, so a matrix built from the stored
// components turns the same way as the root transform does.
uint32_t XGraphBasedInstance::GetRotateOrder()
{
    const XTransform* transform = GetRootTransform();
    return transform != nullptr ? transform->GetRotateOrder() : kRotateOrderXYZ;
}

HRESULT XGraphBasedInstance::Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                                        uint32_t sceneFlag)
{
    XResourceInstance::Initialise(descriptor, sceneList, sceneFlag);
    // SetWorldMatrix may have switched the cache off for the previous holder of a reused record.
    m_transformCached = 1;
    return S_OK;
}

namespace
{
// The group waits for no frame any more.
void ForgetFrameDraw(XGroup* group)
{
    if (group != nullptr)
        XFrameSubmissions::Main().Forget(group);
}
} // namespace

void XGraphBasedInstance::ReplaceRootGroup(XGroup* group)
{
    // The old group's pending draw is withdrawn before the pointer to it is replaced; afterwards
    // the group could no longer be named here.
    ForgetFrameDraw(m_rootGroup.Get());
    m_rootGroup = group;
    if (group == nullptr)
        return;
    HuxPtr<XTransform> transform;
    // Attach takes over the reference that comes with the new object instead of adding one. The
    // stored position, rotation and scale are not copied into the new transform here; they reach
    // it with the next component that is applied.
    transform.Attach(XSNew<XTransform>());
    group->m_core = transform.Get();
}

// Leaves m_children alone although the attach lists are indexed by it, so the children have to be
// removed first. Destroy does this by running the base steps before it calls here.
void XGraphBasedInstance::DropGraph()
{
    ForgetFrameDraw(m_rootGroup.Get());
    m_rootGroup.Reset();
    m_attachScenes.clear();
    m_attachProxies.clear();
    m_attachNodes.clear();
}

// ---- the transform ---------------------------------------------------------------------------

HRESULT XGraphBasedInstance::SetCachedComponent(Component which, const XVector3f& value, uint32_t force)
{
    XVector3f& stored = ComponentOf(which);
    // An equal value is skipped only while the cache is on. After SetWorldMatrix the root
    // transform holds a matrix that the stored components do not describe, so even an equal value
    // has to be written.
    if (m_transformCached != 0 && force == 0 && SameVector(stored, value))
        return S_OK;
    stored = value;
    // With relatives a single component is not enough: the root transform holds a world matrix
    // that mixes all three with the parent's, and the children depend on the result.
    if (m_pParent != nullptr || !m_children.empty())
        return UpdateWorldTransform();
    return ApplyComponent(which);
}

HRESULT XGraphBasedInstance::SetPosition(const XVector3f& position, uint32_t force)
{
    return SetCachedComponent(Component::Position, position, force);
}

HRESULT XGraphBasedInstance::SetRotation(const XVector3f& rotation, uint32_t force)
{
    return SetCachedComponent(Component::Rotation, rotation, force);
}

HRESULT XGraphBasedInstance::SetScale(const XVector3f& scale, uint32_t force)
{
    return SetCachedComponent(Component::Scale, scale, force);
}

bool XGraphBasedInstance::AttachMatrix(uint32_t index, XMatrix43f* matrix)
{
    // The index must be that of an existing child. A plain child has null entries here, which
    // leads to false; the output matrix is left unwritten whenever false is returned.
    XProxy* proxy = m_attachProxies[index];
    IXScene* scene = m_attachScenes[index];
    const XMatrix43f* recorded = nullptr;
    if (proxy == nullptr || scene == nullptr ||
        FAILED(scene->GetProxyWorldMatrix(proxy, m_rootGroup.Get(), &recorded)) || recorded == nullptr)
        return false;
    *matrix = *recorded;
    // The parent's inherit flags take away what the child must not follow.
    if ((m_inheritFlags & kInheritTranslation) == 0)
        matrix->m[3][0] = matrix->m[3][1] = matrix->m[3][2] = 0.0f;
    if ((m_inheritFlags & kInheritRotation) == 0)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                matrix->m[r][c] = kIdentity3.m[r][c];
    }
    if ((m_inheritFlags & kInheritScale) == 0)
    {
        // Each basis row is divided by its length, which keeps the direction and drops the scale:
        // (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). A row of length 0 has no direction and
        // stays as it is, which avoids a division by zero.
        for (int r = 0; r < 3; ++r)
        {
            float* row = matrix->m[r];
            const float length = XMath::Sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
            if (length > 0.0f)
            {
                for (int c = 0; c < 3; ++c)
                    row[c] /= length;
            }
        }
    }
    return true;
}

HRESULT XGraphBasedInstance::UpdateWorldTransform()
{
    XMatrix43f local;
    XMatrix43f world;
    BuildLocalMatrix(&local);
    BuildWorldMatrix(local, &world);
    // The root transform has to take the new matrix before the loop, because AttachMatrix asks for
    // proxy matrices that are composed from the root downwards.
    const HRESULT hr = ApplyWorldMatrix(world);
    XMatrix43f plain;
    bool plainBuilt = false;
    for (uint32_t i = 0; i < m_children.size(); ++i)
    {
        XMatrix43f matrix;
        if (!AttachMatrix(i, &matrix))
        {
            // The matrix for children without a usable proxy is the same for all of them, so it is
            // built at the first such child and reused.
            if (!plainBuilt)
            {
                BuildChildMatrix(local, world, &plain);
                plainBuilt = true;
            }
            matrix = plain;
        }
        m_children[i]->SetParentMatrix(matrix);
        // The child's scale does not change; the forced call makes it combine its components with
        // the parent matrix just stored, and so passes the update on to its own children.
        m_children[i]->SetScale(*m_children[i]->GetScale(), 1);
    }
    return hr;
}

HRESULT XGraphBasedInstance::UpdateChildTransform(uint32_t index)
{
    XMatrix43f matrix;
    if (!AttachMatrix(index, &matrix))
    {
        XMatrix43f own;
        // Under a parent the root transform holds a world matrix, and BuildWorldMatrix below would
        // apply the parent a second time, so the local matrix is built from the components.
        // Without a parent the root transform itself is read, which keeps a matrix written by
        // SetWorldMatrix.
        if (m_pParent != nullptr)
            BuildLocalMatrix(&own);
        else
            GetLocalMatrix(&own);
        // With some flags off, rows 0-2 are made anew from the stored rotation and scale. If only
        // rotation is not inherited and the scale is (2, 3, 4), they become (2, 0, 0), (0, 3, 0)
        // and (0, 0, 4).
        if (m_inheritFlags != kInheritAll)
        {
            XMatrix3f rotation = kIdentity3;
            if ((m_inheritFlags & kInheritRotation) != 0)
                XEulerRotation(rotation, m_rotation, GetRotateOrder());
            const bool scaled = (m_inheritFlags & kInheritScale) != 0;
            for (int r = 0; r < 3; ++r)
            {
                const float factor = !scaled ? 1.0f : (r == 0 ? m_scale.x : (r == 1 ? m_scale.y : m_scale.z));
                for (int c = 0; c < 3; ++c)
                    own.m[r][c] = rotation.m[r][c] * factor;
            }
            if ((m_inheritFlags & kInheritTranslation) == 0)
                own.m[3][0] = own.m[3][1] = own.m[3][2] = 0.0f;
        }
        BuildWorldMatrix(own, &matrix);
    }
    IXResourceInstance* child = m_children[index];
    child->SetParentMatrix(matrix);
    // Forced, since the child's position is unchanged and would otherwise be skipped without using
    // the new parent matrix.
    return child->SetPosition(*child->GetPosition(), 1);
}

HRESULT XGraphBasedInstance::GetLocalMatrix(XMatrix43f* local)
{
    XTransform* transform = GetRootTransform();
    // Without a graph there is no transform to read, so the stored components supply the matrix.
    if (transform == nullptr)
    {
        BuildLocalMatrix(local);
        return S_OK;
    }
    XUpdateTransformMatrix(transform);
    *local = transform->GetMatrix();
    return S_OK;
}

HRESULT XGraphBasedInstance::SetWorldMatrix(const XMatrix43f& world)
{
    // The stored components keep their old values here. With (1, 0, 0) stored and the matrix
    // placing the instance elsewhere, a later SetPosition to (1, 0, 0) must still take effect,
    // which it does because the cache is off.
    m_transformCached = 0;
    const HRESULT hr = ApplyWorldMatrix(world);
    // The children are updated one by one because UpdateWorldTransform would rebuild the matrix
    // from the components and overwrite the one just written.
    for (uint32_t i = 0; i < m_children.size(); ++i)
        UpdateChildTransform(i);
    return hr;
}

HRESULT XGraphBasedInstance::ApplyPosition(const XVector3f& position)
{
    // Without a graph the value stays only in the stored component and the call still succeeds;
    // the other Apply methods do the same.
    if (XTransform* transform = GetRootTransform())
        transform->SetTranslate(position);
    return S_OK;
}

HRESULT XGraphBasedInstance::ApplyRotation(const XVector3f& rotation)
{
    if (XTransform* transform = GetRootTransform())
        transform->SetRotate(rotation);
    return S_OK;
}

HRESULT XGraphBasedInstance::ApplyScale(const XVector3f& scale)
{
    if (XTransform* transform = GetRootTransform())
        transform->SetScale(scale);
    return S_OK;
}

HRESULT XGraphBasedInstance::ApplyWorldMatrix(const XMatrix43f& world)
{
    if (XTransform* transform = GetRootTransform())
    {
        transform->SetMatrix(world);
        // The changed mark is cleared after SetMatrix so that a later update of the transform does
        // not rebuild the matrix from its components and lose the one written here.
        XSClearChanged(transform);
    }
    return S_OK;
}

HRESULT XGraphBasedInstance::SetVisible(bool visible)
{
    XrmSetHidden(m_rootGroup.Get(), !visible);
    return S_OK;
}

// ---- children and attach nodes ----------------------------------------------------------------

XContainer* XGraphBasedInstance::FindNode(const char* name)
{
    return XrmSearchNode(SharedSearch(), m_rootGroup, name);
}

HRESULT XGraphBasedInstance::AddChild(IXResourceInstance* child, const char* attachNode)
{
    if (child == nullptr)
        return E_POINTER;
    if (attachNode != nullptr && attachNode[0] != '\0')
    {
        XInteriorNode* node = XSCast<XInteriorNode>(FindNode(attachNode));
        IXGatherSceneAction* gather = SharedGather();
        // The checks here and below come before the first push, so a failed call leaves the child
        // and attach lists as they were.
        if (node == nullptr || gather == nullptr)
            return E_FAIL;
        HuxPtr<IXScene> scene;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XScene, &IID_IXScene, scene.ReceiveVoid());
        HuxPtr<XProxy> proxy;
        proxy.Attach(XSNew<XProxy>());
        if (scene == nullptr || proxy == nullptr)
            return E_OUTOFMEMORY;
        m_attachScenes.push_back(scene);
        m_attachProxies.push_back(proxy);
        m_attachNodes.push_back(HuxPtr<XContainer>(node));
        node->AddChild(proxy.Get());
        // The scene learns the proxy's place: the matrix cores from the root down to it.
        gather->SetScene(scene);
        gather->Apply(m_rootGroup.Get());
        // The gather action is shared by all instances, so it lets go of this child's scene once
        // the proxy is recorded.
        gather->SetScene(nullptr);
    }
    else
    {
        // Empty entries keep the lists the same length as m_children, so that one index serves all
        // four.
        m_attachScenes.emplace_back();
        m_attachProxies.emplace_back();
        m_attachNodes.emplace_back();
    }
    m_children.push_back(child);
    // The parent is set before the update: without it the child's BuildWorldMatrix would ignore
    // the parent matrix it is about to receive.
    child->SetParent(this);
    UpdateChildTransform(static_cast<uint32_t>(m_children.size() - 1));
    return S_OK;
}

HRESULT XGraphBasedInstance::RemoveChild(IXResourceInstance* child)
{
    // TakeChild has already erased the child from m_children; the index it returns still fits the
    // attach lists, which are cut at the same place below.
    const int32_t index = TakeChild(child);
    if (index < 0)
        return E_FAIL;
    const size_t i = static_cast<size_t>(index);
    if (m_attachNodes[i] != nullptr)
        XrmRemoveChild(XSCast<XInteriorNode>(m_attachNodes[i].Get()), m_attachProxies[i].Get());
    m_attachScenes.erase(m_attachScenes.begin() + index);
    m_attachProxies.erase(m_attachProxies.begin() + index);
    m_attachNodes.erase(m_attachNodes.begin() + index);
    child->SetParent(nullptr);
    // Alone again, the drawable shows the local transform.
    if (m_pParent == nullptr && m_children.empty())
    {
        // The root transform may still hold a world matrix. From now on SetCachedComponent writes
        // single components, so all three are put back first.
        if (XTransform* transform = GetRootTransform())
        {
            transform->SetTranslate(m_position);
            transform->SetRotate(m_rotation);
            transform->SetScale(m_scale);
        }
    }
    return S_OK;
}

HRESULT XGraphBasedInstance::Destroy()
{
    // Runs first because it removes the children through RemoveChild, which needs the attach lists
    // and the graph. It leaves m_sceneLayerIds in place for the loop below.
    HRESULT result = XResourceInstance::Destroy();
    SceneScript* script = GetSceneScript();
    // The list ends at its first negative entry. An index past the script's present layer count
    // yields a null group, and a failed removal is reported but does not stop the clean-up.
    for (uint32_t i = 0; i < kMaxSceneLayers && m_sceneLayerIds[i] >= 0; ++i)
    {
        const uint32_t id = static_cast<uint32_t>(m_sceneLayerIds[i]);
        XGroup* group =
            script != nullptr && id < script->GetLayerCount() ? LayerGroup(script->GetLayer(id)) : nullptr;
        if (FAILED(XrmRemoveChild(group, m_rootGroup.Get())))
            result = E_FAIL;
    }
    DropGraph();
    return result;
}

HRESULT XGraphBasedInstance::DrawInComingFrame()
{
    if (GetVisibility() == 0 || !m_rootGroup)
        return S_FALSE;
    XFrameSubmissions::Main().Submit(m_rootGroup.Get());
    return S_OK;
}

// ---- scene layers -----------------------------------------------------------------------------

HRESULT XGraphBasedInstance::AddToScene(const char* layerName)
{
    SceneScript* script = GetSceneScript();
    SceneLayer* layer = script != nullptr && layerName != nullptr ? script->FindLayer(layerName) : nullptr;
    XGroup* group = LayerGroup(layer);
    if (group == nullptr || m_rootGroup == nullptr)
        return E_FAIL;
    group->AddChild(m_rootGroup.Get());
    // Taking the first free entry keeps the list without gaps, as the loops that stop at a
    // negative entry need.
    for (int32_t& id : m_sceneLayerIds)
    {
        if (id == -1)
        {
            id = static_cast<int32_t>(layer->GetIndex());
            break;
        }
    }
    return S_OK;
}

HRESULT XGraphBasedInstance::RemoveFromScene(const char* layerName)
{
    SceneScript* script = GetSceneScript();
    SceneLayer* layer = script != nullptr && layerName != nullptr ? script->FindLayer(layerName) : nullptr;
    if (LayerGroup(layer) == nullptr)
        return E_FAIL;
    return XrmRemoveChild(LayerGroup(layer), m_rootGroup.Get());
}

HRESULT XGraphBasedInstance::MoveInScene(const char* layerName, uint32_t position)
{
    SceneScript* script = GetSceneScript();
    SceneLayer* layer = script != nullptr && layerName != nullptr ? script->FindLayer(layerName) : nullptr;
    XGroup* group = LayerGroup(layer);
    if (group == nullptr)
        return E_FAIL;
    // The count is tested first so that GetChild gets a valid index. Being in place already is a
    // success.
    if (position < group->GetChildCount() && group->GetChild(position) == m_rootGroup.Get())
        return S_OK;
    const int32_t index = XrmIndexOfChild(group, m_rootGroup.Get());
    // The last valid position is the child count minus one; the count itself is refused, as is a
    // root group that is not in this layer.
    if (index < 0 || position >= group->GetChildCount())
        return E_FAIL;
    MoveChild(group, static_cast<uint32_t>(index), position);
    return S_OK;
}

HRESULT XGraphBasedInstance::MoveInScenes(const char* layers, uint32_t position)
{
    if (layers == nullptr)
        return E_FAIL;
    HRESULT result = S_OK;
    // The step always answers true, so a failure in one layer does not keep the later ones from
    // being tried.
    ForEachName(layers,
                [&](const char* name)
                {
                    result = MoveInScene(name, position);
                    return true;
                });
    return result;
}

HRESULT XGraphBasedInstance::BringToFront(const char* layers)
{
    if (layers == nullptr)
        return E_FAIL;
    // Only an actual move turns this into S_OK. If the root group is already last in the one layer
    // named, the call returns E_FAIL. An unknown layer ends the walk, but moves made in earlier
    // layers stay.
    HRESULT result = E_FAIL;
    SceneScript* script = GetSceneScript();
    ForEachName(layers,
                [&](const char* name)
                {
                    XGroup* group = LayerGroup(script != nullptr ? script->FindLayer(name) : nullptr);
                    if (group == nullptr)
                    {
                        result = E_FAIL;
                        return false;
                    }
                    const uint32_t count = group->GetChildCount();
                    // Already last: nothing moves and the result stays as it was.
                    if (count > 0 && group->GetChild(count - 1) == m_rootGroup.Get())
                        return true;
                    const int32_t index = XrmIndexOfChild(group, m_rootGroup.Get());
                    if (index < 0)
                    {
                        result = E_FAIL;
                        return false;
                    }
                    // The index was found, so the count is at least 1 and the subtraction cannot
                    // wrap. With the root group R in R A B, this is a move from 0 to 2 and gives A
                    // B R.
                    MoveChild(group, static_cast<uint32_t>(index), count - 1);
                    result = S_OK;
                    return true;
                });
    return result;
}

HRESULT XGraphBasedInstance::AttachToScene(uint32_t layerIndex)
{
    SceneScript* script = GetSceneScript();
    XGroup* group = script != nullptr && layerIndex < script->GetLayerCount()
                        ? LayerGroup(script->GetLayer(layerIndex))
                        : nullptr;
    if (group == nullptr || m_rootGroup == nullptr)
        return E_FAIL;
    // Unlike AddToScene, this does not enter the layer in m_sceneLayerIds. Destroy takes the group
    // out of listed layers only, so the index should be one that is already listed, as Initialise
    // does for the names in its scene list.
    return group->AddChild(m_rootGroup.Get());
}
