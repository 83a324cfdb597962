/*
 * Keeps one original node and hands out clones of it that are registered in the world scene graph.
 * The used clones fill slots 0 to m_Count - 1 of m_Instances, and adding, removing and releasing
 * rely on that range having no gaps. A slot past it may hold an unregistered clone, which the next
 * AddInstance to reach it takes up. The original is deleted last, after its clones, both on
 * replacement and on destruction.
 */
#include "WorldSystem/Random/WS_RandomResourceDatabase.h"

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Driver/WS_System.h"

WS_RandomResourceDatabase::~WS_RandomResourceDatabase()
{
    SetOriginalNode(nullptr);
}

void WS_RandomResourceDatabase::SetOriginalNode(WS_SGNodeBase* node)
{
    if (node == m_pOriginal)
        return;
    RemoveAllInstances();
    // Clones kept for reuse belong to the former original.
    for (WS_SGNodeBase*& slot : m_Instances)
    {
        delete slot;
        slot = nullptr;
    }
    delete m_pOriginal;
    m_pOriginal = node;
}

WS_SGNodeBase* WS_RandomResourceDatabase::AddInstance()
{
    if (m_Count >= static_cast<int32_t>(kMaxInstances) || m_pOriginal == nullptr)
        return nullptr;
    // The clone is stored before it is registered, so if no index is free it stays in this slot
    // and a later call uses it instead of cloning again.
    WS_SGNodeBase*& slot = m_Instances[m_Count];
    if (slot == nullptr)
    {
        slot = m_pOriginal->Clone();
        if (slot == nullptr)
            return nullptr;
    }
    WS_SceneGraph& graph = WS_System::GetInstance()->GetWorldSceneGraph();
    const uint32_t index = graph.GetUID().PeekNextID();
    // A full or locked pool, or an index the table has no slot for, places nothing.
    if (index == 0 || index == XUID::kLockedID || index > WS_SceneGraph::kMaxNodes)
        return nullptr;
    const XID id(m_pOriginal->GetID()->GetType(), static_cast<uint16_t>(index));
    if (!graph.AddNode(slot, id, false))
        return nullptr;
    graph.LinkToBucket(slot, slot->GetRenderPriority());
    ++m_Count;
    return slot;
}

void WS_RandomResourceDatabase::DestroyInstance(WS_SGNodeBase* node)
{
    const XID id = *node->GetID();
    if (id.GetIndex() != 0)
        WS_System::GetInstance()->GetWorldSceneGraph().RemoveNode(id);
    node->SetID(XID(id.GetType(), 0));
    delete node;
}

void WS_RandomResourceDatabase::RemoveInstance(WS_SGNodeBase* node)
{
    for (int32_t i = 0; i < m_Count; ++i)
    {
        if (m_Instances[i] != node)
            continue;
        // Order is not kept: removing A from A, B, C leaves C, B. If the node is in the last used
        // slot, the copy changes nothing and the next line clears it.
        m_Instances[i] = m_Instances[m_Count - 1];
        m_Instances[m_Count - 1] = nullptr;
        --m_Count;
        DestroyInstance(node);
        return;
    }
}

void WS_RandomResourceDatabase::RemoveAllInstances()
{
    for (int32_t i = 0; i < m_Count; ++i)
    {
        DestroyInstance(m_Instances[i]);
        m_Instances[i] = nullptr;
    }
    m_Count = 0;
}

void WS_RandomResourceDatabase::ReleaseResources()
{
    if (m_pOriginal != nullptr)
        m_pOriginal->ReleaseResources();
    for (int32_t i = 0; i < m_Count; ++i)
        m_Instances[i]->ReleaseResources();
}
