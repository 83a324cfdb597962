// WS_SGNodePrefab (type 2008): places one prefab, a reusable piece of world, in a scene graph.
// The node owns the prefab's own local scene graph, loaded from a prefab resource; walks over a
// graph enter it through the node. The header's values, the measuring of the content and the
// editor drawing come with the prefab nodes' own work; this holds the local graph, its load and
// its copy.
#pragma once

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"

class WS_SGNodePrefab : public WS_SGNodeBase
{
public:
    // Prefabs loading inside prefabs deeper than this fail, as a prefab containing itself does.
    static constexpr uint32_t kMaxLoadDepth = 16;

    WS_SGNodePrefab();
    ~WS_SGNodePrefab() override = default;

    WS_SGNodePrefab* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, a copy of the local graph and the unique flag.
    virtual void CopyFrom(const WS_SGNodePrefab& source);
    // The base part; a valid resource id loads the local graph (false when that fails); then
    // "WS_SGNodePrefab" (false when missing or null) gives "m_bUnique" (only the literal true).
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    void Reset() override;
    // The draw of every shown top-level node of the local graph, then the children; false for
    // an inactive or invisible prefab.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
    // The local graph follows the node.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // Textures and engine objects of the local content.
    void ReleaseResources() override;

    // The local graph := the scene graph of the prefab resource of that id; the node's resource
    // id := id. False (reported) for an invalid or missing resource, one without text, text that
    // does not parse, a graph that does not read, or a prefab already being loaded around it.
    bool LoadLocal(XID id);

    WS_SceneGraph* GetLocalSceneGraph() { return &m_LocalSceneGraph; }
    const WS_SceneGraph* GetLocalSceneGraph() const { return &m_LocalSceneGraph; }
    // The prefab may appear once per level.
    bool IsUnique() const { return m_bUnique; }
    void SetUnique(bool unique) { m_bUnique = unique; }

protected:
    // The local graph's top-level nodes under the node's global matrix and angle.
    void UpdateLocal(uint32_t parentFlags, bool editor);

    WS_SceneGraph m_LocalSceneGraph;
    bool m_bUnique = false;
};
