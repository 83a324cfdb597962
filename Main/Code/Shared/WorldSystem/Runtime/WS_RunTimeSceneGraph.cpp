#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"

#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraphCallbacks.h"
#include "WorldSystem/Utility/WS_Utility.h"

using namespace WS_RunTimeCallbacks;

WS_RunTimeSceneGraph::WS_RunTimeSceneGraph()
{
    m_graph.Initialise();
}

WS_RunTimeSceneGraph::~WS_RunTimeSceneGraph()
{
    Clear();
}

void WS_RunTimeSceneGraph::Clear()
{
    ReleaseHUXResourcesInScenegraph(&m_graph);
    DeleteNodes();
}

void WS_RunTimeSceneGraph::DeleteNodes()
{
    // Scripts look triggers up by id: none may find a node deleted here, active or not.
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeTrigger>(
        &m_graph, [](WS_RSGNodeTrigger* trigger) { ES_EntityManager::Unregister(trigger->GetEventID(), trigger); },
        [](WS_SGNodeBase*) { return true; });
    m_graph.Clear();
    EmptyLists();
}

void WS_RunTimeSceneGraph::EmptyLists()
{
    m_triggerCount = 0;
    m_collidableCount = 0;
    m_texts.clear();
}

void WS_RunTimeSceneGraph::RT_InitFromSceneGraph()
{
    EmptyLists();
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeTrigger>(
        &m_graph, [this](WS_RSGNodeTrigger* trigger) { RTInitAction(trigger, this); }, &RTInitFilter);
    RegisterToEventSystem();
}

void WS_RunTimeSceneGraph::ED_InitFromSceneGraph(WS_SceneGraph* source)
{
    DeleteNodes();
    if (source == nullptr)
        return;
    WS_Utility::ExecuteSceneGraphIf<WS_RSGNodeTrigger>(
        source, [this](WS_RSGNodeTrigger* trigger) { EDInitAction(trigger, this); }, &EDInitFilter);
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
        if (type == g_XIDTypeNumbers.WS_TYPE_NODE_TEXT)
            m_texts.push_back(node);
        Append(node, m_triggers, m_triggerCount);
        return;
    }
    const auto* object = dynamic_cast<const WS_RSGNodeHUXObject*>(node);
    if (object != nullptr && object->IsCollidable())
        Append(node, m_collidables, m_collidableCount);
    else
        Append(node, m_triggers, m_triggerCount);
}

void WS_RunTimeSceneGraph::SetDefaults() {}

bool WS_RunTimeSceneGraph::Update(int*, bool, const XMatrix4f&, float)
{
    return true;
}

void WS_RunTimeSceneGraph::SetWind(float, float) {}

bool WS_RunTimeSceneGraph::WriteState(StreamWriter*)
{
    return true;
}

bool WS_RunTimeSceneGraph::ReadState(StreamReader*)
{
    return true;
}
