/*
 * Manages the life of the run-time trigger nodes: taking them in, listing them, registering them
 * for lookup by id and removing them again. RT_InitFromSceneGraph works on nodes already in the
 * graph, while ED_InitFromSceneGraph fills it from another one; both use typed walks driven by
 * callbacks. The lists hold plain pointers into the graph, so DeleteNodes empties them along with
 * it. Each graph also enters itself in a shared list, which FindOwner searches.
 */
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"

#include <algorithm>

#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/ES_EventIds.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraphCallbacks.h"
#include "WorldSystem/Utility/WS_Utility.h"

using namespace WS_RunTimeCallbacks;

namespace
{
// Every live run-time graph, so a node can find the one it belongs to (for the wind).
std::vector<WS_RunTimeSceneGraph*>& LiveGraphs()
{
    // Created on first use, so a graph built during static initialisation finds it ready.
    static std::vector<WS_RunTimeSceneGraph*> graphs;
    return graphs;
}
} // namespace

WS_RunTimeSceneGraph::WS_RunTimeSceneGraph()
{
    m_graph.Initialise();
    LiveGraphs().push_back(this);
}

WS_RunTimeSceneGraph::~WS_RunTimeSceneGraph()
{
    // Runs while this graph is still in the shared list, so FindOwner can answer for it until its
    // nodes are gone.
    Clear();
    std::vector<WS_RunTimeSceneGraph*>& graphs = LiveGraphs();
    graphs.erase(std::remove(graphs.begin(), graphs.end(), this), graphs.end());
}

bool WS_RunTimeSceneGraph::InGameRunMode()
{
    const int32_t mode = WS_System::GetInstance()->GetRunMode();
    return mode == 3 || mode == 4;
}

WS_RunTimeSceneGraph* WS_RunTimeSceneGraph::FindOwner(const WS_SceneGraph* graph)
{
    if (graph == nullptr)
        return nullptr;
    for (WS_RunTimeSceneGraph* runtime : LiveGraphs())
        if (&runtime->m_graph == graph)
            return runtime;
    return nullptr;
}

void WS_RunTimeSceneGraph::Clear()
{
    // Walks the nodes to reach their engine objects, so it has to come before the nodes are
    // deleted.
    ReleaseHUXResourcesInScenegraph(&m_graph);
    DeleteNodes();
    EmptyQueue();
}

void WS_RunTimeSceneGraph::SetDefaults()
{
    Clear();
    m_graph.Reset();
}

void WS_RunTimeSceneGraph::DeleteNodes()
{
    // Scripts look triggers up by id: none may find a node deleted here, active or not.
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeTrigger>(
        &m_graph,
        [](WS_RSGNodeTrigger* trigger) {
            // Only this node's own entry goes (a later owner of the id keeps it), with its number.
            const XID id = trigger->GetEventID();
            if (id.GetIndex() != 0 && ES_EntityManager::Find(id) == trigger)
                UnregisterEventEntity(id.GetFull());
        },
        [](WS_SGNodeBase*) { return true; });
    m_graph.Clear();
    // The lists would otherwise keep pointers to the nodes just deleted.
    EmptyLists();
}

void WS_RunTimeSceneGraph::EmptyLists()
{
    // Only the counts go back to 0; old pointers stay in the two arrays, so no slot at or past its
    // count may be used.
    m_triggerCount = 0;
    m_collidableCount = 0;
    m_texts.clear();
}

void WS_RunTimeSceneGraph::RT_InitFromSceneGraph()
{
    // Without this, a second call would list the same nodes twice.
    EmptyLists();
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeTrigger>(
        &m_graph, [this](WS_RSGNodeTrigger* trigger) { RTInitAction(trigger, this); }, &RTInitFilter);
    RegisterToEventSystem();
    InitialiseListed();
}

void WS_RunTimeSceneGraph::InitialiseListed()
{
    for (uint32_t i = 0; i < m_triggerCount; ++i)
        m_triggers[i]->CollectChildTriggers();
    for (uint32_t i = 0; i < m_collidableCount; ++i)
        m_collidables[i]->CollectChildTriggers();
}

void WS_RunTimeSceneGraph::ED_InitFromSceneGraph(WS_SceneGraph* source)
{
    // Happens before the source is walked, so source must not be this object's own graph. A null
    // source just leaves the graph empty. Unlike Clear, this keeps the message queue and the wind.
    DeleteNodes();
    if (source == nullptr)
        return;
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeTrigger>(
        source, [this, source](WS_RSGNodeTrigger* trigger) { EDInitAction(trigger, this, source); },
        &EDInitFilter);
    if (InGameRunMode())
        InitialiseListed();
}

void WS_RunTimeSceneGraph::RegisterToEventSystem()
{
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeTrigger>(&m_graph, &RegisterAction, &RegisterFilter);
}

void WS_RunTimeSceneGraph::Restart()
{
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeTrigger>(&m_graph, &RestartAction, &RestartFilter);
}

bool WS_RunTimeSceneGraph::ReInitialiseHUXResourcesInScenegraph(WS_SceneGraph* graph)
{
    if (graph == nullptr)
        return true;
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeHUXObject>(graph, &ReInitialiseObjectAction, &ReInitialiseObjectFilter);
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeEntity>(graph, &ReInitialiseEntityAction, &ReInitialiseEntityFilter);
    return true;
}

bool WS_RunTimeSceneGraph::ReleaseHUXResourcesInScenegraph(WS_SceneGraph* graph)
{
    if (graph == nullptr)
        return true;
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeHUXObject>(graph, &ReleaseObjectAction, &ReleaseObjectFilter);
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeEntity>(graph, &ReleaseEntityAction, &ReleaseEntityFilter);
    return true;
}

void WS_RunTimeSceneGraph::Append(WS_RSGNodeTrigger* node, WS_RSGNodeTrigger** list, uint32_t& count)
{
    if (count < kMaxListed)
        list[count++] = node;
}

void WS_RunTimeSceneGraph::SortIntoLists(WS_RSGNodeTrigger* node)
{
    if (node == nullptr)
        return;
    const uint16_t type = node->GetXIDType();
    if (type != g_XIDTypeNumbers.WS_TYPE_NODE_HUX_OBJECT)
    {
        // The text list has no fixed limit, so a text node is kept there even when the trigger
        // list is full.
        if (type == g_XIDTypeNumbers.WS_TYPE_NODE_TEXT)
            m_texts.push_back(node);
        Append(node, m_triggers, m_triggerCount);
        return;
    }
    // The type number alone does not prove the class: a node that fails the cast joins the trigger
    // list, like one that is not collidable.
    const auto* object = dynamic_cast<const WS_RSGNodeHUXObject*>(node);
    if (object != nullptr && object->IsCollidable())
        Append(node, m_collidables, m_collidableCount);
    else
        Append(node, m_triggers, m_triggerCount);
}
