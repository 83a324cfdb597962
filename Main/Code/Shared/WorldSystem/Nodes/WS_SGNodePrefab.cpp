// The prefab node's life, its transform pass (measuring and centring the local content) and
// what it forwards to the local graph.
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMatrix4.h"
#include "XMath/XVector4.h"

WS_SGNodePrefab::WS_SGNodePrefab()
{
    Reset();
}

WS_SGNodePrefab::~WS_SGNodePrefab()
{
    // The local nodes go before the base deletes the node's own children.
    m_LocalSceneGraph.Reset();
}

WS_SGNodePrefab* WS_SGNodePrefab::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodePrefab::CopyFrom(const WS_SGNodePrefab& source)
{
    if (&source == this)
        return;
    WS_SGNodeBase::CopyFrom(source);
    CopyPrefabFrom(source);
}

void WS_SGNodePrefab::CopyPrefabFrom(const WS_SGNodePrefab& source)
{
    ForgetLocalContent();
    m_LocalSceneGraph.Assign(source.m_LocalSceneGraph);
    m_Title.Assign(source.m_Title);
    m_Description.Assign(source.m_Description);
    m_Version = source.m_Version;
    m_PrefabType = source.m_PrefabType;
    m_ThemeID = source.m_ThemeID;
    m_ContentBounds = source.m_ContentBounds;
    m_CentringMatrix = source.m_CentringMatrix;
    m_bUnique = source.m_bUnique;
}

void WS_SGNodePrefab::Reset()
{
    WS_SGNodeBase::Reset();
    m_LocalSceneGraph.Reset();
    m_Title.Clear();
    m_Version = 0.0f;
    m_bUnique = false;
    XMatrix4::SetIdentity(m_CentringMatrix);
    SetColour(204.0f / 255.0f, 114.0f / 255.0f, 20.0f / 255.0f, 1.0f);
}

void WS_SGNodePrefab::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    // The pass consumes the node's own bits; the local content follows what they were.
    const uint32_t flags = parentFlags | GetFlags();
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    UpdateLocalContent(flags, true);
}

void WS_SGNodePrefab::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    const uint32_t flags = parentFlags | GetFlags();
    WS_SGNodeBase::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    UpdateLocalContent(flags, false);
}

void WS_SGNodePrefab::UpdateLocalContent(uint32_t flags, bool)
{
    constexpr uint32_t kTransformBits =
        kWSDirty_Position | kWSDirty_Scale | kWSDirty_Rotation | kWSDirty_Descendants;
    if ((flags & kTransformBits) == 0)
        return;
    int context = static_cast<int>(flags);

    // Measured first where the node stands, unturned: the content's bounds in world units.
    XMatrix4f atNode;
    XMatrix4::SetIdentity(atNode);
    const XMatrix4f& global = GetGlobalMatrix();
    for (int axis = 0; axis < 3; ++axis)
        atNode.m[3][axis] = global.m[3][axis];
    m_LocalSceneGraph.UpdateEditor(&context, isActive(), atNode, 0.0f);
    m_LocalSceneGraph.FitBounds();
    m_ContentBounds = m_LocalSceneGraph.GetContentRect();

    const float width = m_ContentBounds.right - m_ContentBounds.left;
    const float height = m_ContentBounds.top - m_ContentBounds.bottom;
    SetWidth(width);
    SetHeight(height);

    // Then the content's centre is moved onto the node and the whole turned with it.
    const XVector3f final = GetFinalPos();
    const float centreX = (m_ContentBounds.left + m_ContentBounds.right) * 0.5f;
    const float centreY = (m_ContentBounds.top + m_ContentBounds.bottom) * 0.5f;
    XMatrix4::SetIdentity(m_CentringMatrix);
    m_CentringMatrix.m[3][0] = final.x - centreX;
    m_CentringMatrix.m[3][1] = final.y - centreY;
    m_CentringMatrix.m[3][2] = final.z;
    XMatrix4f centred;
    XMatrix4::Multiply(centred, m_CentringMatrix, global);
    context = static_cast<int>(flags);
    m_LocalSceneGraph.UpdateEditor(&context, isActive(), centred, GetAngle());
}

bool WS_SGNodePrefab::Render()
{
    WS_SGNodeBase::Render();
    m_LocalSceneGraph.Render();
    DirtyClear(kWSDirty_Draw | kWSDirty_UpdateOnce);
    return true;
}

bool WS_SGNodePrefab::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!isActive() || IsInvisible())
        return false;
    ForEachLocalNode([&](WS_SGNodeBase* node) {
        if (node->GetParent() == nullptr && node->isActive() && !node->IsInvisible())
            node->RenderWithColour(colour, useTier3Layer, recurse);
    });
    for (WS_SGNodeBase* child = GetChildList(); child != nullptr; child = child->GetNext())
        child->RenderWithColour(colour, useTier3Layer, recurse);
    return true;
}

void WS_SGNodePrefab::SetRenderPriority(uint32_t priority, bool force)
{
    WS_SGNodeBase::SetRenderPriority(priority, force);
    ForEachLocalNode([&](WS_SGNodeBase* node) { node->SetRenderPriority(priority, force); });
}

bool WS_SGNodePrefab::CollectIfActiveBuilding(std::vector<WS_SGNodePrefabBuilding*>* list)
{
    // A prefab that is hidden (a candidate not shown, a piece switched off) is not in the
    // level, and neither are the buildings of its content.
    if (!isActive() || IsInvisible())
        return false;
    const bool self = WS_SGNodeBase::CollectIfActiveBuilding(list);
    return m_LocalSceneGraph.CollectBuildings(list) != 0 || self;
}

void WS_SGNodePrefab::HideIfActiveBuilding()
{
    WS_SGNodeBase::HideIfActiveBuilding();
    m_LocalSceneGraph.DisableBuildings();
}

void WS_SGNodePrefab::MirrorX()
{
    WS_SGNodeBase::MirrorX();
    ForEachLocalNode([](WS_SGNodeBase* node) { node->MirrorX(); });
}

void WS_SGNodePrefab::ReleaseResources()
{
    ReleaseLocalTextures();
    ReleaseLocalObjects();
}

void WS_SGNodePrefab::ReleaseLocalTextures()
{
    WS_Utility::RLGExecuteSceneGraphIf(
        g_XIDTypeNumbers.WS_TYPE_NODE_TEXTURE, &m_LocalSceneGraph,
        [](WS_SGNodeBase* node) {
            if (auto* texture = dynamic_cast<WS_SGNodeTexture*>(node))
                texture->ReleaseTexture();
        },
        [](WS_SGNodeBase*) { return true; });
}

void WS_SGNodePrefab::ReleaseLocalObjects()
{
    // Engine-object nodes hold the only engine objects of local content; they join the graph
    // with their own work, and until then a prefab holds none.
}

XRect_T<float> WS_SGNodePrefab::GetBoundsRect() const
{
    const float height = m_ContentBounds.bottom - m_ContentBounds.top;
    return {m_ContentBounds.left, m_ContentBounds.top, m_ContentBounds.right - m_ContentBounds.left,
            height < 0.0f ? -height : height};
}

void WS_SGNodePrefab::RenderSelection()
{
    RenderOutline(m_ContentBounds);
    RenderDebugTintAndSquare();
}
