/*
 * Holds what instances have in common: a reference count packed with flag bits, stored transform
 * components, the parent and child links, and the list of scene layers. A component set on an
 * instance with relatives is turned into a world matrix, handed to the virtual Apply methods, and
 * then passed down the hierarchy by storing a parent matrix in each child and setting one of its
 * components again by force. The last Release calls Destroy, which resets the record for its next
 * holder instead of deleting it. The functions at the end walk the records in use in a pool.
 */
#include "Xrm/instances/XResourceInstance.h"

#include <cstring>
#include <string>

#include "XMath/XMatrix43.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/transforms/XMatrix.h"
#include "XS/transforms/XTransformCompose.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmModule.h"
#include "Xrm/pools/XGrmInstancePool.h"

namespace
{
bool SameVector(const XVector3f& a, const XVector3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Rows 0-2 of the matrix from a rotation, each row times the scale's component.
void SetBasis(XMatrix43f* m, const XMatrix3f& rotation, const XVector3f* scale)
{
    // Scaling whole rows means that the scale acts along the instance's own axes, before the
    // rotation. A null scale counts as 1 on each axis.
    const float factors[3] = {scale != nullptr ? scale->x : 1.0f, scale != nullptr ? scale->y : 1.0f,
                              scale != nullptr ? scale->z : 1.0f};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m->m[r][c] = rotation.m[r][c] * factors[r];
}

const XMatrix3f kIdentity3 = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
} // namespace

XResourceInstance::XResourceInstance() : m_parentMatrix(XMatrix::kIdentity)
{
    // Entries of -1 mark free places; 0 would be a valid layer index.
    ClearSceneLayers();
}

void XResourceInstance::ClearSceneLayers()
{
    for (int32_t& id : m_sceneLayerIds)
        id = -1;
}

HRESULT XResourceInstance::QueryInterface(const IID*, void** out)
{
    // The output is cleared even though the request is refused, so the caller is not left with an
    // old pointer.
    if (out != nullptr)
        *out = nullptr;
    return E_NOINTERFACE;
}

uint32_t XResourceInstance::AddRef()
{
    const uint16_t count = m_referenceWord & kCountMask;
    // A 15th bit would land on the scene flag and the count would start again at 0, so that a
    // later Release destroyed an instance still held.
    if (count == kCountMask)
    {
        XrmLogError("%s: a reference past %u is refused", GetTypeName(), static_cast<unsigned>(kCountMask));
        return count;
    }
    // The count shares its word with the visible and scene flag bits, so only the bits under the
    // mask are replaced.
    m_referenceWord = static_cast<uint16_t>((m_referenceWord & ~kCountMask) | (count + 1));
    return count + 1u;
}

uint32_t XResourceInstance::Release()
{
    const uint16_t count = m_referenceWord & kCountMask;
    if (count == 0)
    {
        XrmLogError("%s: a release with no reference held is refused", GetTypeName());
        return 0;
    }
    // The lowered count is stored before Destroy runs, so the record already counts as free during
    // it. The return value comes from the local copy and does not depend on what Destroy does to
    // the record.
    m_referenceWord = static_cast<uint16_t>((m_referenceWord & ~kCountMask) | (count - 1));
    if (count == 1)
        Destroy();
    return count - 1u;
}

HRESULT XResourceInstance::SetParent(IXResourceInstance* parent)
{
    // Only the link changes. The stored parent matrix stays, but BuildWorldMatrix ignores it while
    // there is no parent.
    m_pParent = parent;
    return S_OK;
}

SceneScript* XResourceInstance::GetSceneScript()
{
    // Callers have to allow for null, since there may be no manager.
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    return manager != nullptr ? manager->GetSceneScript() : nullptr;
}

HRESULT XResourceInstance::Initialise(IXBaseResourceDescriptor*, const char* sceneList, uint32_t sceneFlag)
{
    uint32_t stored = 0;
    bool unknown = false;
    // The whole list, not only the entry after the new layers: a reused pool record still holds
    // its previous holder's, and AddToScene fills the first free entry.
    ClearSceneLayers();
    if (sceneList != nullptr)
    {
        SceneScript* script = GetSceneScript();
        for (const char* start = sceneList;;)
        {
            // A piece ends at the next comma; an empty one names no layer.
            const char* end = std::strchr(start, ',');
            const std::string piece(start,
                                    end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start));
            // Unknown names are skipped without leaving a gap. If "a" is layer 0, "c" is layer 3
            // and "b" does not exist, "a,b,c" stores 0 and 3, and the call then returns E_FAIL
            // with both kept.
            const int32_t index = script != nullptr ? script->GetLayerIndex(piece.c_str()) : -1;
            if (index < 0)
            {
                unknown = true;
            }
            else
            {
                m_sceneLayerIds[stored++] = index;
                // Ten layers fill the list; an eleventh name is never looked at.
                if (stored == kMaxSceneLayers)
                    return E_FAIL;
            }
            if (end == nullptr)
                break;
            start = end + 1;
        }
    }
    SetSceneFlagBit(sceneFlag != 0);
    return unknown ? E_FAIL : S_OK;
}

HRESULT XResourceInstance::ReleaseDescriptor()
{
    m_descriptor.Reset();
    return S_OK;
}

// ---- the transform ---------------------------------------------------------------------------

void XResourceInstance::BuildLocalMatrix(XMatrix43f* local)
{
    XMatrix3f rotation;
    // GetRotateOrder is virtual, so a derived class can make this rotation agree with that of its
    // own transform node.
    XEulerRotation(rotation, m_rotation, GetRotateOrder());
    SetBasis(local, rotation, &m_scale);
    local->m[3][0] = m_position.x;
    local->m[3][1] = m_position.y;
    local->m[3][2] = m_position.z;
}

void XResourceInstance::BuildWorldMatrix(const XMatrix43f& local, XMatrix43f* world)
{
    // The parent matrix counts only while a parent is set; otherwise local and world are the same.
    if (m_pParent != nullptr)
        XMatrix43::Multiply(*world, local, m_parentMatrix);
    else
        *world = local;
}

void XResourceInstance::BuildChildMatrix(const XMatrix43f& local, const XMatrix43f& world, XMatrix43f* child)
{
    // The flags say what this instance passes on to its children and do not alter its own matrix.
    // With all of them on, the children simply get the world matrix.
    if (m_inheritFlags == kInheritAll)
    {
        *child = world;
        return;
    }
    XMatrix43f kept = local;
    XMatrix3f rotation = kIdentity3;
    if ((m_inheritFlags & kInheritRotation) != 0)
        XEulerRotation(rotation, m_rotation, GetRotateOrder());
    SetBasis(&kept, rotation, (m_inheritFlags & kInheritScale) != 0 ? &m_scale : nullptr);
    // Only this instance's own share is removed. If it sits at (5, 0, 0) under a parent at (10, 0,
    // 0), its children still get the 10 from the parent matrix applied below.
    if ((m_inheritFlags & kInheritTranslation) == 0)
        kept.m[3][0] = kept.m[3][1] = kept.m[3][2] = 0.0f;
    BuildWorldMatrix(kept, child);
}

XVector3f& XResourceInstance::ComponentOf(Component which)
{
    // Returns the member itself, so an assignment through the reference changes the instance.
    return which == Component::Position ? m_position : (which == Component::Rotation ? m_rotation : m_scale);
}

HRESULT XResourceInstance::ForwardComponent(IXResourceInstance* child, Component which)
{
    // The child gets its own unchanged value back. Force 1 is needed because an equal value would
    // otherwise return early, before the new parent matrix is used.
    switch (which)
    {
    case Component::Position:
        return child->SetPosition(*child->GetPosition(), 1);
    case Component::Rotation:
        return child->SetRotation(*child->GetRotation(), 1);
    default:
        return child->SetScale(*child->GetScale(), 1);
    }
}

HRESULT XResourceInstance::ApplyComponent(Component which)
{
    switch (which)
    {
    case Component::Position:
        return ApplyPosition(m_position);
    case Component::Rotation:
        return ApplyRotation(m_rotation);
    default:
        return ApplyScale(m_scale);
    }
}

HRESULT XResourceInstance::SetComponent(Component which, const XVector3f& value, uint32_t force)
{
    XVector3f& stored = ComponentOf(which);
    // Force skips this test for callers that changed something else, such as the parent matrix or
    // the inherit flags.
    if (force == 0 && SameVector(stored, value))
        return S_OK;
    stored = value;
    // Without relatives the local transform is also the world transform, so one component can be
    // applied by itself. Otherwise the full matrix is needed whichever component changed.
    if (m_pParent == nullptr && m_children.empty())
        return ApplyComponent(which);
    XMatrix43f local;
    XMatrix43f world;
    BuildLocalMatrix(&local);
    BuildWorldMatrix(local, &world);
    const HRESULT hr = ApplyWorldMatrix(world);
    XMatrix43f child;
    BuildChildMatrix(local, world, &child);
    // Down the hierarchy: each child takes the new matrix and re-applies its own component.
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        // The matrix has to be stored before the component is set again, because that second call
        // uses it. With no rotation or scaling, a parent at (10, 0, 0) puts a child at (1, 0, 0)
        // at (11, 0, 0) in the world.
        m_children[i]->SetParentMatrix(child);
        ForwardComponent(m_children[i], which);
    }
    return hr;
}

HRESULT XResourceInstance::SetPosition(const XVector3f& position, uint32_t force)
{
    return SetComponent(Component::Position, position, force);
}

HRESULT XResourceInstance::SetRotation(const XVector3f& rotation, uint32_t force)
{
    return SetComponent(Component::Rotation, rotation, force);
}

HRESULT XResourceInstance::SetScale(const XVector3f& scale, uint32_t force)
{
    return SetComponent(Component::Scale, scale, force);
}

HRESULT XResourceInstance::SetInheritFlags(uint8_t flags, uint32_t)
{
    if (flags == m_inheritFlags)
        return S_OK;
    m_inheritFlags = flags;
    // The children take matrices made under the new flags at once.
    const XVector3f position = m_position;
    // The position does not change; the forced call is there to send new matrices to the children.
    // The local copy keeps the argument apart from the member that is being assigned.
    SetPosition(position, 1);
    return S_OK;
}

HRESULT XResourceInstance::GetWorldMatrix(XMatrix43f* world)
{
    // Computed from the stored components and the parent matrix, not read back from what
    // ApplyWorldMatrix wrote.
    XMatrix43f local;
    BuildLocalMatrix(&local);
    BuildWorldMatrix(local, world);
    return S_OK;
}

HRESULT XResourceInstance::SetParentMatrix(const XMatrix43f& matrix)
{
    // Only stores the matrix. It takes effect when a component is next applied, so callers follow
    // it with a forced set.
    m_parentMatrix = matrix;
    return S_OK;
}

// ---- visibility, layers, hierarchy ----------------------------------------------------------

void XResourceInstance::SetVisibleBit(bool visible)
{
    m_referenceWord = visible ? (m_referenceWord | kVisibleBit) : (m_referenceWord & ~kVisibleBit);
}

void XResourceInstance::SetSceneFlagBit(bool on)
{
    m_referenceWord = on ? (m_referenceWord | kSceneFlagBit) : (m_referenceWord & ~kSceneFlagBit);
}

HRESULT XResourceInstance::SetVisibility(bool visible)
{
    if ((GetVisibility() != 0) == visible)
        return S_OK;
    // The bit is updated before the hook, so GetVisibility already gives the new state inside
    // SetVisible. Setting the present state again does not reach the hook.
    SetVisibleBit(visible);
    return SetVisible(visible);
}

XString XResourceInstance::GetSceneNames()
{
    XString names;
    SceneScript* script = GetSceneScript();
    for (uint32_t i = 0; i < kMaxSceneLayers && m_sceneLayerIds[i] >= 0; ++i)
    {
        const uint32_t index = static_cast<uint32_t>(m_sceneLayerIds[i]);
        // An index the script no longer covers is left out. With layers a, b and c and the entries
        // 0, 9 and 2, the result is "a,c".
        if (script == nullptr || index >= script->GetLayerCount())
            continue;
        // Testing the text rather than the loop index avoids a leading comma when the first
        // entries were skipped.
        if (!names.IsEmpty())
            names += ",";
        names += script->GetLayer(index)->GetName();
    }
    return names;
}

HRESULT XResourceInstance::AddChild(IXResourceInstance* child, const char*)
{
    if (child == nullptr)
        return E_POINTER;
    m_children.push_back(child);
    // The link is made before the forced SetPosition, which finds a child in the list, takes the
    // full matrix path and gives matrices to all children, the new one included.
    child->SetParent(this);
    const XVector3f position = m_position;
    SetPosition(position, 1);
    return S_OK;
}

int32_t XResourceInstance::TakeChild(IXResourceInstance* child)
{
    // The first match is erased and the later children move down one place. The former index is
    // returned so that a derived class can erase the matching entries of its own lists.
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        if (m_children[i] == child)
        {
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

HRESULT XResourceInstance::RemoveChild(IXResourceInstance* child)
{
    if (TakeChild(child) < 0)
        return E_FAIL;
    child->SetParent(nullptr);
    return S_OK;
}

void XResourceInstance::ResetTransform()
{
    // Sets the stored values only and applies nothing to the drawable.
    m_position = {0.0f, 0.0f, 0.0f};
    m_rotation = {0.0f, 0.0f, 0.0f};
    m_scale = {1.0f, 1.0f, 1.0f};
}

HRESULT XResourceInstance::Destroy()
{
    HRESULT result = S_OK;
    // The descriptor is told first, while the parent, the children and the transform are still as
    // they were.
    if (m_descriptor != nullptr)
        m_descriptor->OnInstanceDestroyed(this);
    if (m_pParent != nullptr)
    {
        // The call goes through the parent's own RemoveChild, which also clears the link back to
        // it. A failure is kept for the return value and the remaining steps still run.
        const HRESULT hr = m_pParent->RemoveChild(this);
        if (FAILED(hr))
            result = hr;
    }
    // RemoveChild is virtual, so a derived class drops its matching entries too. Each pass erases
    // the front child, which ends the loop; the children lose their parent but are not destroyed.
    while (!m_children.empty())
        RemoveChild(m_children.front());
    ResetTransform();
    // The record goes back to its pool: its next holder must not inherit what this one set.
    m_inheritFlags = kInheritAll;
    m_parentMatrix = XMatrix::kIdentity;
    // Swapping with an empty vector also gives up the allocated storage, which clear() would keep.
    std::vector<IXResourceInstance*>().swap(m_children);
    return result;
}

// ---- pooled records ---------------------------------------------------------------------------

int32_t XResourceInstance::FindLiveRecord(uint32_t kind, IXBaseResourceDescriptor* descriptor, int32_t from)
{
    const XGrmInstancePool* pool = XGrmInstancePools::Get(kind);
    if (pool == nullptr || from < 0)
        return -1;
    // A record is in use when its reference count is not 0; free ones still sit in the pool and
    // are passed over. The search includes the start index itself.
    for (uint32_t i = static_cast<uint32_t>(from); i < pool->GetCapacity(); ++i)
    {
        XResourceInstance* record = pool->GetRecord(i);
        if (record->GetReferenceCount() != 0 && record->GetDescriptor() == descriptor)
            return static_cast<int32_t>(i);
    }
    return -1;
}

IXResourceInstance* XResourceInstance::NextLiveRecord(uint32_t kind, IXBaseResourceDescriptor* descriptor,
                                                      int32_t* cursor)
{
    const XGrmInstancePool* pool = XGrmInstancePools::Get(kind);
    // The cursor should come from FindLiveRecord, since the record it names is returned without
    // another check. A negative cursor means the walk is over.
    if (*cursor < 0)
        return nullptr;
    if (pool == nullptr || static_cast<uint32_t>(*cursor) >= pool->GetCapacity())
    {
        *cursor = -1;
        return nullptr;
    }
    // The cursor moves on before the record is returned, so the caller may release that record.
    // With matches at 2 and 5 and the cursor at 2, the calls give record 2, record 5 and then
    // null, while the cursor goes to 5 and then -1.
    XResourceInstance* record = pool->GetRecord(static_cast<uint32_t>(*cursor));
    *cursor = FindLiveRecord(kind, descriptor, *cursor + 1);
    return record;
}
