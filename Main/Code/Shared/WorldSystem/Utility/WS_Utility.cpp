/*
 * Runs a plain function on nodes whose type number matches exactly. The world entry point hands
 * its graph to the graph walk, which starts the node walk at each parentless node; the node walk
 * calls back into the graph walk for a prefab's local graph.
 */
#include "WorldSystem/Utility/WS_Utility.h"

namespace WS_Utility
{
bool RLGExecuteOnNodesTypeIf(uint16_t type, WS_SGNodeBase* node, NodeFunction function,
                             NodePredicate predicate)
{
    if (node == nullptr || !predicate(node))
        return false;
    bool called = false;
    if (node->GetXIDType() == type)
    {
        function(node);
        called = true;
    }
    // The call stands on the right of |=, so it runs even after a match; a short-circuiting ||
    // would end the walk early.
    if (auto* prefab = dynamic_cast<WS_SGNodePrefab*>(node))
        called |= RLGExecuteSceneGraphIf(type, prefab->GetLocalSceneGraph(), function, predicate);
    // GetNext is read after the child's walk, so function must leave the child alive and linked.
    for (WS_SGNodeBase* child = node->GetChildList(); child != nullptr; child = child->GetNext())
        called |= RLGExecuteOnNodesTypeIf(type, child, function, predicate);
    return called;
}

bool RLGExecuteSceneGraphIf(uint16_t type, WS_SceneGraph* graph, NodeFunction function,
                            NodePredicate predicate)
{
    bool called = false;
    ForEachRoot(graph, [&](WS_SGNodeBase* root)
                { called |= RLGExecuteOnNodesTypeIf(type, root, function, predicate); });
    return called;
}

bool RLGExecuteOnWorldSceneGraphIf(uint16_t type, NodeFunction function, NodePredicate predicate)
{
    return RLGExecuteSceneGraphIf(type, &WS_System::GetInstance()->GetWorldSceneGraph(), function, predicate);
}
} // namespace WS_Utility
