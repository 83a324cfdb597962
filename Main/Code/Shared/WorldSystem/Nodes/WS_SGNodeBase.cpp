#include "WorldSystem/Nodes/WS_SGNodeBase.h"

#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Utility/WS_ShapeTests.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMatrix4.h"
#include "XMath/XVector4.h"

namespace
{
constexpr float kPi = 3.14159265358979f;

float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
}
} // namespace

WS_SGNodeBase::WS_SGNodeBase() = default;

WS_SGNodeBase::~WS_SGNodeBase()
{
    DeleteChildren();
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
    if (m_pSceneGraph != nullptr)
        m_pSceneGraph->UnlinkFromBucket(this);
    // A node that drew took an id from a pool of the whole run: a world loaded and dropped each
    // match would otherwise use it up.
    ReleaseRenderID();
}

void WS_SGNodeBase::DeleteChildren()
{
    while (WS_SGNodeBase* child = m_pFirstChild)
    {
        // Only the graph whose table holds this very node may delete it by its id: another node
        // filed under the same index is not this child.
        WS_SceneGraph* graph = child->m_pSceneGraph;
        if (graph != nullptr && graph->GetNode(child->GetID()->GetIndex()) == child &&
            graph->DeleteNode(*child->GetID()))
            continue;
        RemoveChild(child);
        delete child;
    }
}

void WS_SGNodeBase::ReleaseRenderID()
{
    if (m_RenderID != 0)
        WS_System::GetInstance()->GetMouseSelectionUID().FreeID(m_RenderID);
    m_RenderID = 0;
}

WS_SGNodeBase* WS_SGNodeBase::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeBase::CopyFrom(const WS_SGNodeBase& source)
{
    if (&source == this)
        return;
    // The node leaves the lists it was in, so that clearing its links below breaks none of them.
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
    if (m_pSceneGraph != nullptr)
        m_pSceneGraph->UnlinkFromBucket(this);
    m_pSceneGraph = nullptr;
    m_ID = XID(source.m_ID.GetType(), 0);
    m_Flags = source.m_Flags;
    m_bActive = source.m_bActive;
    m_bParentActive = source.m_bParentActive;
    m_bEditable = source.m_bEditable;
    m_bClickable = source.m_bClickable;
    m_bInvisible = source.m_bInvisible;
    m_bBakeable = source.m_bBakeable;
    m_bAllowVehicleSpawns = source.m_bAllowVehicleSpawns;
    m_bSelected = false;
    m_Bounds = source.m_Bounds;
    m_Translation = source.m_Translation;
    m_Origin = source.m_Origin;
    m_ZPos = source.m_ZPos;
    m_Angle = source.m_Angle;
    m_FinalPos = source.m_FinalPos;
    m_Scale = source.m_Scale;
    m_GlobalMatrix = source.m_GlobalMatrix;
    m_Colour = source.m_Colour;
    m_SubZ = source.m_SubZ;
    m_GlobalAngle = source.m_GlobalAngle;
    m_pLoadingPrefabID = source.m_pLoadingPrefabID;
    m_pFailedPrefabIDs = source.m_pFailedPrefabIDs;
    m_Tier = source.m_Tier;
    // The copy names the source's parent by its ID only: that parent does not list it, and a
    // pointer to it would outlive it when it goes first (the copy's destructor would then leave
    // the list of a freed node). It is a root until someone adds it. A source below this node
    // names this node or one below it: linked again by that ID, the parent would close a loop
    // above the copy, so the copy names none.
    const bool parentBelow =
        source.m_pParent != nullptr && (source.m_pParent == this || source.m_pParent->IsBelow(this));
    m_pParent = nullptr;
    m_ParentID = parentBelow ? XID() : source.m_ParentID;
    m_ResID = source.m_ResID;
    SetRenderPriority(source.m_RenderPriority, false);
    ReleaseRenderID();
    m_pRenderPrev = nullptr;
    m_pRenderNext = nullptr;
    m_pNextSibling = nullptr;
    m_pPrevSibling = nullptr;
    m_Name.Assign(source.m_Name);
    for (const WS_SGNodeBase* child = source.m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
        AddChild(child->Clone());
}

void WS_SGNodeBase::Reset()
{
    DeleteChildren();
    DirtySet(0x7f);
    m_bActive = true;
    m_bParentActive = true;
    m_bEditable = true;
    m_bClickable = true;
    m_bInvisible = false;
    m_bSelected = false;
    m_bBakeable = false;
    m_bAllowVehicleSpawns = false;
    // Leaving the parent's list keeps that list whole; the render-list links and the parent ID
    // stay as they are.
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
    m_pNextSibling = nullptr;
    m_pPrevSibling = nullptr;
    m_pParent = nullptr;
    m_pFirstChild = nullptr;
    m_pChildCursor = nullptr;
    m_pSceneGraph = nullptr;
    ReleaseRenderID();
    m_Scale = {1, 1, 1};
    m_FinalPos = {0, 0, 0};
    m_ZPos = 0.0f;
    m_Angle = 0.0f;
    XMatrix4::SetIdentity(m_GlobalMatrix);
    m_Colour = {1, 1, 1, 1};
    SetRenderPriority(10, false);
    m_Tier = 2;
    m_ResID = XID();
    m_GlobalAngle = 0.0f;
    SetOrigin({0, 0, 0});
    m_Bounds = {-32, 32, 32, -32};
    SetTranslation(XVector3f{0, 0, 0});
    m_SubZ = 0.0f;
}

bool WS_SGNodeBase::Render()
{
    if (m_RenderID == 0)
        m_RenderID = WS_System::GetInstance()->GetMouseSelectionUID().AllocateID();
    return true;
}

bool WS_SGNodeBase::RenderWithColour(const float*, bool, bool)
{
    return true;
}

void WS_SGNodeBase::SetRenderPriority(uint32_t priority, bool force)
{
    // A file may hold any number; there are 21 lists.
    const uint32_t p = priority < kMaxRenderPriority ? priority : kMaxRenderPriority;
    if (!force && p == m_RenderPriority)
        return;
    if (m_pSceneGraph != nullptr)
    {
        m_pSceneGraph->UnlinkFromBucket(this);
        m_RenderPriority = p;
        m_pSceneGraph->LinkToBucket(this, p);
        return;
    }
    m_RenderPriority = p;
}

bool WS_SGNodeBase::Overlaps(const WS_SGNodeBase& other) const
{
    const XRect_T<float> mine = {m_FinalPos.x, m_FinalPos.y, m_FinalPos.x + GetWidth(),
                                 m_FinalPos.y - GetHeight()};
    const XRect_T<float> theirs = {other.m_FinalPos.x, other.m_FinalPos.y,
                                   other.m_FinalPos.x + other.GetWidth(),
                                   other.m_FinalPos.y - other.GetHeight()};
    return RotatedRectanglesOverlap(mine, Radians(m_GlobalAngle), theirs, Radians(other.m_GlobalAngle));
}

bool WS_SGNodeBase::CollectIfActiveBuilding(std::vector<WS_SGNodePrefabBuilding*>* list)
{
    auto* building = dynamic_cast<WS_SGNodePrefabBuilding*>(this);
    if (building == nullptr || !m_bActive || m_bInvisible)
        return false;
    if (list != nullptr)
        list->push_back(building);
    return true;
}

void WS_SGNodeBase::HideIfActiveBuilding()
{
    if (dynamic_cast<WS_SGNodePrefabBuilding*>(this) == nullptr || !m_bActive || m_bInvisible)
        return;
    SetActive(false);
    SetInvisible(true);
}

void WS_SGNodeBase::MirrorX()
{
    // Negation flips the sign bit alone, so 0 becomes -0.
    m_Translation.x = -m_Translation.x;
    m_Angle = -m_Angle;
}

XRect_T<float> WS_SGNodeBase::GetWorldBounds() const
{
    return {m_FinalPos.x + m_Bounds.left, m_FinalPos.y + m_Bounds.top, m_FinalPos.x + m_Bounds.right,
            m_FinalPos.y + m_Bounds.bottom};
}

void WS_SGNodeBase::SetRect(const XRect_T<float>& rect)
{
    const float halfWidth = rect.GetWidth() * 0.5f;
    const float halfHeight = rect.GetHeight() * 0.5f;
    m_Translation = {rect.left + halfWidth, rect.bottom + halfHeight, 0.0f};
    m_Bounds = {-halfWidth, halfHeight, halfWidth, -halfHeight};
    DirtyPositionSet();
}

void WS_SGNodeBase::SetRect(float left, float top, float right, float bottom)
{
    SetRect(XRect_T<float>{left, top, right, bottom});
}

XRect_T<float> WS_SGNodeBase::GetLocalRect() const
{
    return {m_Translation.x + m_Bounds.left, m_Translation.y + m_Bounds.top, m_Bounds.GetWidth(),
            m_Bounds.GetHeight()};
}

void WS_SGNodeBase::SetTranslation(float x, float y)
{
    if (x == m_Translation.x && y == m_Translation.y)
        return;
    m_Translation = {x, y, 0.0f};
    DirtyPositionSet();
}

void WS_SGNodeBase::SetTranslation(const XVector2f& translation)
{
    SetTranslation(translation.x, translation.y);
}

void WS_SGNodeBase::SetTranslation(const XVector3f& translation)
{
    if (translation.x == m_Translation.x && translation.y == m_Translation.y &&
        translation.z == m_Translation.z)
        return;
    m_Translation = translation;
    DirtyPositionSet();
}

void WS_SGNodeBase::SetTranslationZ(float z)
{
    if (z == m_Translation.z)
        return;
    m_Translation.z = z;
    DirtyPositionSet();
}

void WS_SGNodeBase::SetOrigin(const XVector3f& origin)
{
    m_Origin = origin;
    DirtyPositionSet();
}

XRect_T<float> WS_SGNodeBase::GetScaledRect() const
{
    const float w = m_Bounds.GetWidth() * m_Scale.x;
    const float h = m_Bounds.GetHeight() * m_Scale.y;
    return {GetGlobalX() - w / 2.0f, GetGlobalY() + h / 2.0f, w, h};
}

XRect_T<float> WS_SGNodeBase::GetRect() const
{
    const float w = GetContentWidth();
    const float h = GetContentHeight();
    return {m_FinalPos.x - w / 2.0f, m_FinalPos.y + h / 2.0f, w, h};
}

uint32_t WS_SGNodeBase::GetTierLayer() const
{
    // Tiers from files are unsigned: any value outside 1 to 3 maps to the other-tier layer.
    return WS_System::GetTierRenderLayer(m_Tier <= 3 ? static_cast<int32_t>(m_Tier) : 0);
}

void WS_SGNodeBase::RenderChildrenWithColour(const float* colour, bool useTier3Layer)
{
    for (WS_SGNodeBase* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
        child->RenderWithColour(colour, useTier3Layer, true);
}

void WS_SGNodeBase::RenderSelection()
{
    RenderOutline(m_Bounds);
}

void WS_SGNodeBase::RenderDebugTintAndSquare()
{
    static constexpr float kDebugTint[4] = {1.0f, 0.5f, 0.5f, 0.25f};
    static constexpr float kYellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    RenderWithColour(kDebugTint, true, true);
    WS_NodeDraw::AddRect(WS_System::GetTierRenderLayer(3), 0, kYellow, 0, m_Translation.x - 16.0f,
                         m_Translation.y + 16.0f, 32.0f, 32.0f, 0.0f);
}

void WS_SGNodeBase::RenderOutline(const XRect_T<float>& rect)
{
    static constexpr float kOutline[4] = {1.0f, 1.0f, 0.0f, 0.5f};
    const uint32_t layer = WS_System::GetTierRenderLayer(3);
    const float xs[4] = {rect.left, rect.right, rect.right, rect.left};
    const float ys[4] = {rect.top, rect.top, rect.bottom, rect.bottom};
    float corners[4][3];
    for (int i = 0; i < 4; ++i)
    {
        XVector4f out;
        XVector4::Transform(out, XVector4f{xs[i], ys[i], 0.0f, 1.0f}, m_GlobalMatrix);
        corners[i][0] = out.x;
        corners[i][1] = out.y;
        corners[i][2] = m_ZPos;
    }
    for (int i = 0; i < 4; ++i)
        WS_NodeDraw::AddLine(layer, corners[i], corners[(i + 1) % 4], 10, kOutline, 0, 1.0f);
}

// ---- plain operations -------------------------------------------------------------------------

void WS_SGNodeBase::SetAngle(float degrees)
{
    if (degrees == m_Angle)
        return;
    m_Angle = degrees;
    DirtyRotationSet();
}

void WS_SGNodeBase::SetWidth(float width)
{
    if (width == m_Bounds.GetWidth())
        return;
    m_Bounds.left = -width / 2.0f;
    m_Bounds.right = width / 2.0f;
    DirtyPositionSet();
}

void WS_SGNodeBase::SetHeight(float height)
{
    if (height == m_Bounds.GetHeight())
        return;
    m_Bounds.top = height / 2.0f;
    m_Bounds.bottom = -height / 2.0f;
    DirtyPositionSet();
}

void WS_SGNodeBase::DirtySet(uint32_t flags)
{
    m_Flags |= flags;
    if (flags != 0 && m_pSceneGraph != nullptr)
        m_pSceneGraph->SetChanged();
}

void WS_SGNodeBase::AddChild(WS_SGNodeBase* node)
{
    // An ancestor taken as a child would close a loop that every walk of the tree follows for
    // ever.
    if (node == nullptr || node == this || IsBelow(node))
        return;
    // A node is in one child list at a time: relinking it without leaving the old list would
    // leave that list running on into this one.
    if (node->m_pParent != nullptr)
        node->m_pParent->RemoveChild(node);
    node->m_pPrevSibling = nullptr;
    node->m_pNextSibling = m_pFirstChild;
    if (m_pFirstChild != nullptr)
        m_pFirstChild->m_pPrevSibling = node;
    m_pFirstChild = node;
    node->m_pParent = this;
}

void WS_SGNodeBase::RemoveChild(WS_SGNodeBase* node)
{
    if (node == nullptr || node->m_pParent != this)
        return;
    if (m_pChildCursor == node)
        m_pChildCursor = node->m_pPrevSibling;
    if (node->m_pPrevSibling != nullptr)
        node->m_pPrevSibling->m_pNextSibling = node->m_pNextSibling;
    else if (m_pFirstChild == node)
        m_pFirstChild = node->m_pNextSibling;
    if (node->m_pNextSibling != nullptr)
        node->m_pNextSibling->m_pPrevSibling = node->m_pPrevSibling;
    node->m_pParent = nullptr;
    node->m_pPrevSibling = nullptr;
    node->m_pNextSibling = nullptr;
}

void WS_SGNodeBase::SetSceneGraph(WS_SceneGraph* graph)
{
    m_pSceneGraph = graph;
    for (WS_SGNodeBase* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
        child->SetSceneGraph(graph);
}

void WS_SGNodeBase::SetLoadContext(const XID* loadingPrefabID, std::vector<XID>* failedPrefabIDs,
                                   const WS_PrefabLoadChain* chain)
{
    m_pLoadingPrefabID = loadingPrefabID;
    m_pFailedPrefabIDs = failedPrefabIDs;
    m_pLoadChain = chain;
}

void WS_SGNodeBase::GetAccumulatedScale(float* x, float* y, float* z) const
{
    float sx = 1.0f;
    float sy = 1.0f;
    float sz = 1.0f;
    for (const WS_SGNodeBase* node = this; node != nullptr; node = node->m_pParent)
    {
        sx *= node->m_Scale.x;
        sy *= node->m_Scale.y;
        sz *= node->m_Scale.z;
    }
    *x = sx;
    *y = sy;
    *z = sz;
}

bool WS_SGNodeBase::IsBelow(const WS_SGNodeBase* node) const
{
    for (const WS_SGNodeBase* above = m_pParent; above != nullptr; above = above->m_pParent)
        if (above == node)
            return true;
    return false;
}
