#include "WorldSystem/Runtime/WS_RunTimeSceneGraphCallbacks.h"

#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/ES_EventIds.h"
#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"

namespace WS_RunTimeCallbacks
{
namespace
{
bool IsActive(WS_SGNodeBase* node)
{
    return node->isActive();
}

bool Always(WS_SGNodeBase*)
{
    return true;
}
// The five node types scripts name: triggers, engine objects, particles, sounds and texts.
bool IsSceneNodeType(uint16_t type)
{
    return type == 2016 || type == 2018 || type == 2017 || type == 2020 || type == 2021;
}
} // namespace

bool RegisterFilter(WS_SGNodeBase* node)
{
    return IsActive(node);
}

void RegisterAction(WS_RSGNodeTrigger* trigger)
{
    if (!EventIdsEnabled())
        return;
    // A node stored without a number takes one; with none to be had (a full or locked pool) it
    // stays unregistered rather than register a bare type over another entry.
    const uint32_t stored = trigger->GetEventID().GetFull();
    // The id comes from the world file: a script may name a scene node by it, not a creature or a
    // crate, and a node whose id another live node holds already must not take that entry.
    if (!IsSceneNodeType(uint16_t(stored >> 16)))
        return;
    const uint32_t numbered = NumberEventId(stored);
    if (numbered == 0)
        return;
    XID id;
    id.SetFull(numbered);
    const void* holder = ES_EntityManager::Find(id);
    if (holder != nullptr && holder != trigger)
        return;
    trigger->SetEventID(id);
    ReserveEventId(numbered);
    RegisterEventEntity(numbered, trigger);
}

bool RTInitFilter(WS_SGNodeBase* node)
{
    return IsActive(node);
}

void RTInitAction(WS_RSGNodeTrigger* trigger, WS_RunTimeSceneGraph* runtime)
{
    runtime->SortIntoLists(trigger);
}

bool EDInitFilter(WS_SGNodeBase* node)
{
    const WS_SGNodeBase* parent = node->GetParent();
    return IsActive(node) && (parent == nullptr || dynamic_cast<const WS_RSGNodeTrigger*>(parent) == nullptr);
}

void EDInitAction(WS_RSGNodeTrigger* trigger, WS_RunTimeSceneGraph* runtime, const WS_SceneGraph* source)
{
    WS_RSGNodeTrigger* copy = trigger->Clone();
    if (copy == nullptr)
        return;
    WS_SceneGraph& graph = runtime->GetSceneGraph();
    const uint32_t index = graph.GetUID().AllocateID();
    if (index == 0 || index > WS_SceneGraph::kMaxNodes)
    {
        if (index != 0)
            graph.GetUID().FreeID(index);
        delete copy;
        return;
    }
    const XID id(trigger->GetXIDType(), static_cast<uint16_t>(index));
    copy->SetID(id);
    // A copy names its source's parent by id only; linked under it for a moment, its detachment
    // re-expresses its position in world terms, as the source stands.
    copy->SetParent(trigger->GetParent(), true);
    copy->SetParent(nullptr, false);
    // A root of a prefab's local graph has no parent to carry the prefab's placement over: it
    // stands where the prefab puts it, so its copy takes that world position as its own.
    if (trigger->GetParent() == nullptr && trigger->GetSceneGraph() != source)
        copy->SetTranslation(trigger->GetFinalPos());
    // Listed only once the graph owns it: a copy listed but refused would be left to no one.
    if (!graph.AddNode(copy, id, true))
    {
        graph.GetUID().FreeID(index);
        delete copy;
        return;
    }
    runtime->SortIntoLists(copy);
}

bool RestartFilter(WS_SGNodeBase* node)
{
    return Always(node);
}

void RestartAction(WS_RSGNodeTrigger* trigger)
{
    trigger->Restart();
}

bool ReInitialiseObjectFilter(WS_SGNodeBase* node)
{
    return Always(node);
}

void ReInitialiseObjectAction(WS_RSGNodeHUXObject* node)
{
    node->ReInitialiseResources();
}

bool ReInitialiseEntityFilter(WS_SGNodeBase* node)
{
    return Always(node);
}

void ReInitialiseEntityAction(WS_RSGNodeEntity* node)
{
    node->ReInitialiseResources();
}

bool ReleaseObjectFilter(WS_SGNodeBase* node)
{
    return Always(node);
}

void ReleaseObjectAction(WS_RSGNodeHUXObject* node)
{
    node->ReleaseEngineResources();
}

bool ReleaseEntityFilter(WS_SGNodeBase* node)
{
    return Always(node);
}

void ReleaseEntityAction(WS_RSGNodeEntity* node)
{
    node->ReleaseInstance();
}
} // namespace WS_RunTimeCallbacks
