#include "WorldSystem/SceneGraph/WS_SceneGraph.h"

#include <new>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Nodes/WS_SGNodeDecal.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"

namespace
{
// The node factory: the class registered for a type number, or null.
WS_SGNodeBase* MakeNodeOfType(uint16_t type)
{
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    if (type == 0)
        return nullptr;
    if (type == types.WS_TYPE_NODE_BRANCH)
        return new (std::nothrow) WS_SGNodeBranch;
    if (type == types.WS_TYPE_NODE_DECAL)
        return new (std::nothrow) WS_SGNodeDecal;
    if (type == types.WS_TYPE_NODE_BUILDING_AREA)
        return new (std::nothrow) WS_SGNodeBuildingArea;
    if (type == types.WS_TYPE_NODE_PREFAB)
        return new (std::nothrow) WS_SGNodePrefab;
    if (type == types.WS_TYPE_NODE_PREFAB_BUILDING)
        return new (std::nothrow) WS_SGNodePrefabBuilding;
    return nullptr;
}
} // namespace

WS_SceneGraph::WS_SceneGraph()
{
    Reset();
}

WS_SceneGraph::~WS_SceneGraph()
{
    Reset();
}

bool WS_SceneGraph::Initialise()
{
    Reset();
    m_uid.Initialise(kMaxNodes, false);
    m_initialised = true;
    return true;
}

void WS_SceneGraph::Reset()
{
    // Roots first: each deletes its subtree through this graph. Whatever is left has a parent
    // outside the table and goes on its own.
    for (uint32_t i = 0; i <= kMaxNodes; ++i)
        if (m_nodes[i] != nullptr && m_nodes[i]->GetParent() == nullptr)
            delete Detach(i);
    for (uint32_t i = 0; i <= kMaxNodes; ++i)
        if (m_nodes[i] != nullptr)
            delete Detach(i);
    m_uid.Shutdown();
    for (WS_SGNodeBase*& head : m_buckets)
        head = nullptr;
    m_randomLand = false;
    m_initialised = false;
    m_changed = true;
}

bool WS_SceneGraph::ClearChanged()
{
    m_changed = false;
    return true;
}

WS_SGNodeBase* WS_SceneGraph::CreateNode(uint16_t type, uint16_t index, const XID* parent, bool registerNode,
                                         bool linkBucket)
{
    WS_SGNodeBase* node = MakeNodeOfType(type);
    if (node == nullptr)
        return nullptr;

    uint32_t slot = index;
    if (slot == 0)
    {
        slot = m_uid.PeekNextID();
        if (slot == 0 || slot > kMaxNodes)
        {
            delete node;
            return nullptr;
        }
    }
    const XID id(type, static_cast<uint16_t>(slot));
    node->SetID(id);
    if (registerNode && !AddNode(node, id, false))
    {
        delete node;
        return nullptr;
    }

    if (parent != nullptr)
        if (WS_SGNodeBase* owner = GetNode(parent->GetIndex());
            owner != nullptr && m_uid.IsIDUsed(parent->GetIndex()))
            owner->AddChild(node);
    if (linkBucket)
        LinkToBucket(node, 10);
    return node;
}

bool WS_SceneGraph::AddNode(WS_SGNodeBase* node, const XID& id, bool alreadyReserved)
{
    if (node == nullptr)
        return true;
    const uint32_t index = id.GetIndex();
    // The pool answers indices 1 to its capacity; the table has a slot for each of them only.
    if (index == 0 || index > kMaxNodes)
        return false;
    if (!alreadyReserved)
    {
        if (!m_uid.IsInitialised() || m_uid.IsIDUsed(index))
            return false;
        m_uid.ReserveID(index);
    }
    m_nodes[index] = node;
    node->SetID(id);
    node->SetSceneGraph(this);
    return true;
}

void WS_SceneGraph::LinkToBucket(WS_SGNodeBase* node, uint32_t bucket)
{
    if (node == nullptr)
        return;
    UnlinkFromBucket(node);
    const uint32_t b = bucket < kBucketCount ? bucket : kBucketCount - 1;
    node->m_pRenderNext = m_buckets[b];
    if (m_buckets[b] != nullptr)
        m_buckets[b]->m_pRenderPrev = node;
    m_buckets[b] = node;
}

void WS_SceneGraph::UnlinkFromBucket(WS_SGNodeBase* node)
{
    if (node == nullptr)
        return;
    for (WS_SGNodeBase*& head : m_buckets)
        if (head == node)
            head = node->m_pRenderNext;
    if (node->m_pRenderPrev != nullptr)
        node->m_pRenderPrev->m_pRenderNext = node->m_pRenderNext;
    if (node->m_pRenderNext != nullptr)
        node->m_pRenderNext->m_pRenderPrev = node->m_pRenderPrev;
    node->m_pRenderPrev = nullptr;
    node->m_pRenderNext = nullptr;
}

WS_SGNodeBase* WS_SceneGraph::Detach(uint32_t index)
{
    WS_SGNodeBase* node = m_nodes[index];
    m_nodes[index] = nullptr;
    m_uid.FreeID(index);
    if (node == nullptr)
        return nullptr;
    if (WS_SGNodeBase* parent = node->GetParent())
        parent->RemoveChild(node);
    UnlinkFromBucket(node);
    return node;
}

bool WS_SceneGraph::RemoveNode(const XID& id)
{
    const uint32_t index = id.GetIndex();
    if (index != 0 && index <= kMaxNodes && m_uid.IsIDUsed(index))
        Detach(index);
    return true;
}

bool WS_SceneGraph::DeleteNode(const XID& id)
{
    const uint32_t index = id.GetIndex();
    if (index == 0 || index > kMaxNodes || !m_uid.IsIDUsed(index))
        return false;
    // The table entry is empty before the node goes, so its children's deletion through this
    // graph never finds it.
    delete Detach(index);
    return true;
}
