// WS_SGNodePrefab (type 2008): places one prefab, a reusable piece of world, in a scene graph.
// The node owns the prefab's own local scene graph; walks over a graph enter it through the
// node. Loading the prefab resource, its header and the measuring of its content come with
// the prefab nodes' own work; this holds the local graph.
#pragma once

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"

class WS_SGNodePrefab : public WS_SGNodeBase
{
public:
    WS_SGNodePrefab();
    ~WS_SGNodePrefab() override = default;

    WS_SGNodePrefab* Clone() const override;

    WS_SceneGraph* GetLocalSceneGraph() { return &m_LocalSceneGraph; }
    const WS_SceneGraph* GetLocalSceneGraph() const { return &m_LocalSceneGraph; }
    // The prefab may appear once per level.
    bool IsUnique() const { return m_bUnique; }

protected:
    WS_SceneGraph m_LocalSceneGraph;
    bool m_bUnique = false;
};
