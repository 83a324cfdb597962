// A collidable engine object for the tests of what the land's point test counts as solid: made
// by type number in a run-time graph, placed from (left, top) to (right, bottom) in world
// coordinates and listed among the graph's collidables. The type registry must be running.
#pragma once

#include <gtest/gtest.h>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XMath/XMatrix4.h"

namespace CollidableObjectKit
{
inline WS_RSGNodeHUXObject* Add(WS_RunTimeSceneGraph& runtime, float left, float top, float right, float bottom)
{
    auto* node = dynamic_cast<WS_RSGNodeHUXObject*>(
        runtime.GetSceneGraph().CreateNode(g_XIDTypeNumbers.WS_TYPE_NODE_HUX_OBJECT, 0, nullptr, true, false));
    EXPECT_NE(node, nullptr);
    if (node == nullptr)
        return nullptr;
    node->SetCollidable(true);
    node->SetRect(left, top, right, bottom);
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    node->__ED_Update(kWSDirty_All, true, identity, 0.0f);
    runtime.SortIntoLists(node);
    return node;
}
} // namespace CollidableObjectKit
