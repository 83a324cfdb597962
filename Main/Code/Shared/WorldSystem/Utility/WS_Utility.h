// WS_Utility: the small walks over world scene graphs. Every walk visits a node, then the root
// nodes of its local scene graph when it is a prefab, then its children, and a predicate that
// fails on a node prunes it with everything below it. The typed walks (templates over a node
// class, with callables) serve the world system, the run-time graph and the random resource
// manager; the type-number walks (plain functions and an exact 16-bit type number) serve the
// level generator and the prefab nodes. Both families visit the same nodes in the same order.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Utility/WS_UtilityTempArray.h"
#include "WorldSystem/Driver/WS_System.h"

namespace WS_Utility
{
// visit(root) for every node of the graph without a parent, in slot order 0 up to the loop
// bound (none while the graph's pool is not initialised).
template <class Visit> void ForEachRoot(WS_SceneGraph* graph, Visit&& visit)
{
    const uint32_t bound = graph->GetUID().GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound; ++i)
        if (WS_SGNodeBase* root = graph->GetNode(i); root != nullptr && root->GetParent() == nullptr)
            visit(root);
}

// ---- typed walks ----

// The walk every typed walk takes: enter(node) in walk order, false pruning the node with
// everything below it; leave(node) once the node's subtree is done (callers that keep the path
// from the subtree's root pop it there).
template <class Enter, class Leave> void WalkIf(WS_SGNodeBase* node, Enter&& enter, Leave&& leave)
{
    if (node == nullptr || !enter(node))
        return;
    if (auto* prefab = dynamic_cast<WS_SGNodePrefab*>(node))
        ForEachRoot(prefab->GetLocalSceneGraph(), [&](WS_SGNodeBase* root) { WalkIf(root, enter, leave); });
    for (WS_SGNodeBase* child = node->GetChildList(); child != nullptr; child = child->GetNext())
        WalkIf(child, enter, leave);
    leave(node);
}

// action(T*) on every T of the subtree whose path predicate(WS_SGNodeBase*) lets through.
template <class T, class Action, class Predicate>
void ExecuteOnNodesTypeIf(WS_SGNodeBase* node, Action&& action, Predicate&& predicate)
{
    WalkIf(
        node,
        [&](WS_SGNodeBase* entered)
        {
            if (!predicate(entered))
                return false;
            if (T* typed = dynamic_cast<T*>(entered))
                action(typed);
            return true;
        },
        [](WS_SGNodeBase*) {});
}

template <class T, class Action> void ExecuteOnNodesType(WS_SGNodeBase* node, Action&& action)
{
    ExecuteOnNodesTypeIf<T>(node, action, [](WS_SGNodeBase*) { return true; });
}

// The subtree walk from every root node of the graph, in slot order.
template <class T, class Action, class Predicate>
void ExecuteSceneGraphIf(WS_SceneGraph* graph, Action&& action, Predicate&& predicate)
{
    ForEachRoot(graph, [&](WS_SGNodeBase* root) { ExecuteOnNodesTypeIf<T>(root, action, predicate); });
}

template <class T, class Action, class Predicate>
void ExecuteOnWorldSceneGraphIf(Action&& action, Predicate&& predicate)
{
    ExecuteSceneGraphIf<T>(&WS_System::GetInstance()->GetWorldSceneGraph(), action, predicate);
}

template <class T, class Action> void ExecuteOnWorldSceneGraph(Action&& action)
{
    ExecuteOnWorldSceneGraphIf<T>(action, [](WS_SGNodeBase*) { return true; });
}

// Every T of the subtree, walking active nodes only (an inactive prefab hides its local graph).
template <class T> void CollectNodesTypeIfActive(WS_SGNodeBase* node, std::vector<T*>& out)
{
    ExecuteOnNodesTypeIf<T>(
        node, [&out](T* found) { out.push_back(found); }, [](WS_SGNodeBase* n) { return n->isActive(); });
}

template <class T> void CollectNodesTypeIfActive(WS_SGNodeBase* node, TempArray<T*>& out)
{
    ExecuteOnNodesTypeIf<T>(
        node, [&out](T* found) { out.Add(found); }, [](WS_SGNodeBase* n) { return n->isActive(); });
}

// ---- type-number walks ----

typedef void (*NodeFunction)(WS_SGNodeBase* node);
typedef bool (*NodePredicate)(WS_SGNodeBase* node);

// function on every node of exactly that type number (a subclass with another number is not
// one) whose path predicate lets through; every part is walked. True when function ran.
bool RLGExecuteOnNodesTypeIf(uint16_t type, WS_SGNodeBase* node, NodeFunction function,
                             NodePredicate predicate);
// From every root node of the graph, in slot order.
bool RLGExecuteSceneGraphIf(uint16_t type, WS_SceneGraph* graph, NodeFunction function,
                            NodePredicate predicate);
bool RLGExecuteOnWorldSceneGraphIf(uint16_t type, NodeFunction function, NodePredicate predicate);
} // namespace WS_Utility
