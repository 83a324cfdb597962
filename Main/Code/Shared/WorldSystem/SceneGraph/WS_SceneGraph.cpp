// The scene graph's table, id pool and render-priority lists: making, storing, copying and
// deleting nodes.
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"

#include <new>

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/SceneGraph/WS_NodeFactory.h"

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

void WS_SceneGraph::DeleteAllNodes()
{
    if (m_emptyingHook != nullptr)
        m_emptyingHook();
    // Roots first: each deletes its subtree through this graph. Whatever is left has a parent
    // outside the table and goes on its own. Past the list's end there is nothing to delete
    // (the pool is emptied after this by every caller).
    const uint32_t end = m_listEnd;
    for (uint32_t i = 0; i < end; ++i)
        if (m_nodes[i] != nullptr && m_nodes[i]->GetParent() == nullptr)
            delete Detach(i);
    for (uint32_t i = 0; i < end; ++i)
        if (m_nodes[i] != nullptr)
            delete Detach(i);
    m_listEnd = 0;
}

void WS_SceneGraph::Reset()
{
    DeleteAllNodes();
    m_uid.Shutdown();
    // What is still listed is no node of the table: it is let go, naming this graph no more.
    for (WS_SGNodeBase* head : m_buckets)
        while (head != nullptr)
        {
            WS_SGNodeBase* next = head->m_pRenderNext;
            head->m_pRenderPrev = nullptr;
            head->m_pRenderNext = nullptr;
            head->m_pSceneGraph = nullptr;
            head = next;
        }
    for (WS_SGNodeBase*& head : m_buckets)
        head = nullptr;
    m_randomLand = false;
    m_boundsChanged = false;
    m_initialised = false;
    m_changed = true;
}

bool WS_SceneGraph::Clear()
{
    DeleteAllNodes();
    m_uid.Reset();
    return true;
}

bool WS_SceneGraph::ClearChanged()
{
    m_changed = false;
    return true;
}

WS_SGNodeBase* WS_SceneGraph::CreateNode(uint16_t type, uint16_t index, const XID* parent, bool registerNode,
                                         bool linkBucket)
{
    WS_SGNodeBase* node = WS_MakeNodeOfType(type);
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
        LinkToBucket(node, kCreateBucket);
    return node;
}

bool WS_SceneGraph::AddNode(WS_SGNodeBase* node, const XID& id, bool alreadyReserved)
{
    if (node == nullptr)
        return true;
    const uint32_t index = id.GetIndex();
    // The pool answers indices 1 to its capacity; the table has a slot for each of them only.
    if (index == 0 || index > kMaxNodes || !m_uid.IsInitialised())
        return false;
    if (!alreadyReserved)
    {
        if (m_uid.IsIDUsed(index))
            return false;
        m_uid.ReserveID(index);
    }
    else
    {
        // A slot holding another node would lose it from the table while it still names this
        // graph. A reservation the caller never made is made here: DeleteNode refuses an index
        // the pool does not mark, and a parent deleting its children would ask for ever.
        if (m_nodes[index] != nullptr && m_nodes[index] != node)
            return false;
        if (!m_uid.IsIDUsed(index))
            m_uid.ReserveID(index);
    }
    m_nodes[index] = node;
    if (index >= m_listEnd)
        m_listEnd = index + 1;
    node->SetID(id);
    node->SetSceneGraph(this);
    return true;
}

void WS_SceneGraph::LinkToBucket(WS_SGNodeBase* node, uint32_t bucket)
{
    if (node == nullptr)
        return;
    UnlinkFromBucket(node);
    // The list is this graph's: a node it does not file (made without registering) must still
    // leave it when it goes, which it does through the graph it names.
    if (node->m_pSceneGraph == nullptr)
        node->m_pSceneGraph = this;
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
        // The caller keeps the node, which may outlive this graph: it names it no more. Its
        // children stay filed here, and go with the graph or with the node, whichever goes first.
        if (WS_SGNodeBase* node = Detach(index))
            node->m_pSceneGraph = nullptr;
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

WS_SGNodeBase* WS_SceneGraph::GetRootNode() const
{
    const uint32_t bound = m_uid.GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound && i <= kMaxNodes; ++i)
        if (m_nodes[i] != nullptr && m_nodes[i]->GetParent() == nullptr)
            return m_nodes[i];
    return nullptr;
}

WS_SceneGraph* WS_SceneGraph::Clone() const
{
    auto* graph = new (std::nothrow) WS_SceneGraph;
    if (graph != nullptr)
    {
        graph->Reset();
        graph->Assign(*this);
    }
    return graph;
}

void WS_SceneGraph::Assign(const WS_SceneGraph& source)
{
    if (&source == this)
        return;
    // Nodes already here would be dropped from the table without being deleted and keep
    // pointing into it: they go first.
    if (m_initialised)
        Clear();
    else
    {
        Reset();
        m_uid.Initialise(kMaxNodes, false);
        m_initialised = true;
    }
    m_changed = true;
    m_initialised = source.m_initialised;
    m_contentRect = source.m_contentRect;

    const uint32_t bound = source.m_uid.GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound && i <= kMaxNodes; ++i)
    {
        const WS_SGNodeBase* top = source.m_nodes[i];
        if (top == nullptr || top->GetParent() != nullptr)
            continue;
        if (WS_SGNodeBase* copy = top->Clone())
            RegisterCopy(copy);
    }
}

void WS_SceneGraph::RegisterCopy(WS_SGNodeBase* node)
{
    const uint32_t index = m_uid.AllocateID();
    if (index == 0 || index > kMaxNodes)
    {
        // No index left: the copy and what hangs below it go.
        if (WS_SGNodeBase* parent = node->GetParent())
            parent->RemoveChild(node);
        delete node;
        return;
    }
    node->SetID(XID(node->GetID()->GetType(), static_cast<uint16_t>(index)));
    m_nodes[index] = node;
    if (index >= m_listEnd)
        m_listEnd = index + 1;
    node->SetSceneGraph(this);
    LinkToBucket(node, node->GetRenderPriority());

    // Children in sibling order, each followed by its own; a copy names its new parent, so the
    // graph written out again rebuilds the same tree.
    WS_SGNodeBase* child = node->GetChildList();
    while (child != nullptr)
    {
        WS_SGNodeBase* next = child->GetNext();
        child->m_ParentID = *node->GetID();
        RegisterCopy(child);
        child = next;
    }
}
