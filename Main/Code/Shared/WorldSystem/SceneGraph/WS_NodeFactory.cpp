/*
 * Turns an XID type number into a new scene graph node by searching a fixed table that pairs type
 * numbers with maker functions. The table names each number by its member in XID_TypeNumbers, and
 * the value is looked up in g_XIDTypeNumbers at the time of the call. The node comes back without
 * an id or a graph: WS_SceneGraph::CreateNode gives it both and deletes it when it cannot be
 * filed. A new node class needs its include and a table entry here before documents can name it.
 */
#include "WorldSystem/SceneGraph/WS_NodeFactory.h"

#include <new>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Nodes/WS_SGNodeDecal.h"
#include "WorldSystem/Nodes/WS_SGNodeDressing.h"
#include "WorldSystem/Nodes/WS_SGNodeExclusion.h"
#include "WorldSystem/Nodes/WS_SGNodeFortRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeGroup.h"
#include "WorldSystem/Nodes/WS_SGNodeLandObject.h"
#include "WorldSystem/Nodes/WS_SGNodeLayer.h"
#include "WorldSystem/Nodes/WS_SGNodePlacement.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeRandomStart.h"
#include "WorldSystem/Nodes/WS_SGNodeRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeSkurlSpawnZone.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"
#include "WorldSystem/Runtime/WS_RSGNodeSound.h"
#include "WorldSystem/Runtime/WS_RSGNodeText.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"

namespace
{
// One maker is instantiated per class, which gives all of them the same signature for the table.
// Running out of memory yields null instead of an exception.
template <class T> WS_SGNodeBase* Make()
{
    return new (std::nothrow) T;
}

struct NodeClass
{
    // A pointer to member, not a number: the table can be constant while the numbers themselves
    // live in a global object.
    uint16_t XID_TypeNumbers::*type;
    WS_SGNodeBase* (*make)();
};

// The node classes that exist; the run-time nodes join with their own work.
constexpr NodeClass kNodeClasses[] = {
    {&XID_TypeNumbers::WS_TYPE_NODE_ROOT, &Make<WS_SGNodeRoot>},
    {&XID_TypeNumbers::WS_TYPE_NODE_PLACEMENT, &Make<WS_SGNodePlacement>},
    {&XID_TypeNumbers::WS_TYPE_NODE_DRESSING, &Make<WS_SGNodeDressing>},
    {&XID_TypeNumbers::WS_TYPE_NODE_DECAL, &Make<WS_SGNodeDecal>},
    {&XID_TypeNumbers::WS_TYPE_NODE_TEXTURE, &Make<WS_SGNodeTexture>},
    {&XID_TypeNumbers::WS_TYPE_NODE_EXCLUSION, &Make<WS_SGNodeExclusion>},
    {&XID_TypeNumbers::WS_TYPE_NODE_PREFAB, &Make<WS_SGNodePrefab>},
    {&XID_TypeNumbers::WS_TYPE_NODE_LAYER, &Make<WS_SGNodeLayer>},
    {&XID_TypeNumbers::WS_TYPE_NODE_PREFAB_BUILDING, &Make<WS_SGNodePrefabBuilding>},
    {&XID_TypeNumbers::WS_TYPE_NODE_GROUP, &Make<WS_SGNodeGroup>},
    {&XID_TypeNumbers::WS_TYPE_NODE_RANDOM, &Make<WS_SGNodeRandom>},
    {&XID_TypeNumbers::WS_TYPE_NODE_RANDOM_START, &Make<WS_SGNodeRandomStart>},
    {&XID_TypeNumbers::WS_TYPE_NODE_BRANCH, &Make<WS_SGNodeBranch>},
    {&XID_TypeNumbers::WS_TYPE_NODE_PREFAB_RANDOM, &Make<WS_SGNodePrefabRandom>},
    {&XID_TypeNumbers::WS_TYPE_NODE_BUILDING_AREA, &Make<WS_SGNodeBuildingArea>},
    {&XID_TypeNumbers::WS_TYPE_NODE_FORT_ROOT, &Make<WS_SGNodeFortRoot>},
    {&XID_TypeNumbers::WS_TYPE_NODE_SKURL_SPAWN_ZONE, &Make<WS_SGNodeSkurlSpawnZone>},
    {&XID_TypeNumbers::WS_TYPE_NODE_LAND_OBJECT, &Make<WS_SGNodeLandObject>},
    {&XID_TypeNumbers::WS_TYPE_NODE_TRIGGER, &Make<WS_RSGNodeTrigger>},
    {&XID_TypeNumbers::WS_TYPE_NODE_PARTICLE, &Make<WS_RSGNodeParticle>},
    {&XID_TypeNumbers::WS_TYPE_NODE_SOUND, &Make<WS_RSGNodeSound>},
    {&XID_TypeNumbers::WS_TYPE_NODE_HUX_OBJECT, &Make<WS_RSGNodeHUXObject>},
    {&XID_TypeNumbers::WS_TYPE_NODE_ENTITY, &Make<WS_RSGNodeEntity>},
    {&XID_TypeNumbers::WS_TYPE_NODE_TEXT, &Make<WS_RSGNodeText>},
};
} // namespace

// The caller owns the node returned and must check for null, which stands for an unregistered type
// as well as for failed allocation.
WS_SGNodeBase* WS_MakeNodeOfType(uint16_t type)
{
    // Zero is turned away before the search, so it cannot match an entry whose number in
    // g_XIDTypeNumbers is 0.
    if (type == 0)
        return nullptr;
    // The first match wins, so two entries sharing a number would leave the later one unreachable.
    // The member is picked from the entry first and then applied to the global object.
    for (const NodeClass& entry : kNodeClasses)
        if (g_XIDTypeNumbers.*entry.type == type)
            return entry.make();
    return nullptr;
}
