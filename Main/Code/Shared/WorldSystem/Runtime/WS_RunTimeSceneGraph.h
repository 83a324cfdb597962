// WS_RunTimeSceneGraph: the world's live trigger nodes (triggers, texts, engine objects and
// entities) in a scene graph of its own, the active ones sorted into two fixed lists (the
// collidable engine objects, which the land collision queries test as solid, and every other
// trigger), plus the text nodes the HUD draws. The lists do not own their nodes; the graph does.
// Each walk over a graph is one typed walk with a filter and an action (the callbacks file).
// Here so far: the lists, the graph and the walks; the world message queue, the wind and the
// snapshot section come with the run-time graph's own work. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/SceneGraph/WS_SceneGraph.h"

class StreamReader;
class StreamWriter;
class WS_RSGNodeTrigger;

class WS_RunTimeSceneGraph
{
public:
    static constexpr uint32_t kMaxListed = 100;

    // Empty lists, the graph initialised (1,500 ids).
    WS_RunTimeSceneGraph();
    // Releases the engine objects of the graph's nodes, clears the graph and the lists.
    ~WS_RunTimeSceneGraph();
    WS_RunTimeSceneGraph(const WS_RunTimeSceneGraph&) = delete;
    WS_RunTimeSceneGraph& operator=(const WS_RunTimeSceneGraph&) = delete;

    // The graph's engine objects released, its nodes deleted, the lists emptied.
    void Clear();
    // The lists emptied, then the graph's active triggers sorted into them and registered with
    // the event system.
    void RT_InitFromSceneGraph();
    // The graph cleared, then a copy of every active trigger of the source that is not below
    // another trigger (those travel with their parent) taken into the graph under a fresh index
    // and sorted; a copy the graph cannot take is deleted. The source is left as it was.
    void ED_InitFromSceneGraph(WS_SceneGraph* source);
    // Every active trigger under its event identifier.
    void RegisterToEventSystem();
    // Every trigger of the graph restarts.
    void Restart();
    // As Clear, then the graph's id pool is released.
    void SetDefaults();
    // The frame's update of the graph, then the queued messages delivered; true.
    bool Update(int* context, bool flag, const XMatrix4f& transform, float time);
    // The wind the engine objects sway with and the particles blow with.
    void SetWind(float x, float y);
    // The section of the graph in a snapshot and back; true.
    bool WriteState(StreamWriter* writer);
    bool ReadState(StreamReader* reader);
    // The engine objects of the graph's engine-object and entity nodes bound again; true.
    static bool ReInitialiseHUXResourcesInScenegraph(WS_SceneGraph* graph);
    // Their engine objects released; true. A second release finds none.
    static bool ReleaseHUXResourcesInScenegraph(WS_SceneGraph* graph);

    // A collidable engine-object node to the collidable list, any other one to the trigger list;
    // any other trigger to the trigger list, a text node also to the text list first. A list
    // that holds 100 ignores the node.
    void SortIntoLists(WS_RSGNodeTrigger* node);

    uint32_t GetTriggerCount() const { return m_triggerCount; }
    WS_RSGNodeTrigger* GetTrigger(uint32_t i) const { return i < m_triggerCount ? m_triggers[i] : nullptr; }
    uint32_t GetCollidableCount() const { return m_collidableCount; }
    WS_RSGNodeTrigger* GetCollidable(uint32_t i) const
    {
        return i < m_collidableCount ? m_collidables[i] : nullptr;
    }
    const std::vector<WS_RSGNodeTrigger*>& GetTextNodes() const { return m_texts; }
    WS_SceneGraph& GetSceneGraph() { return m_graph; }

private:
    void EmptyLists();
    // The graph's triggers out of the event registry, its nodes deleted, the lists emptied.
    void DeleteNodes();
    static void Append(WS_RSGNodeTrigger* node, WS_RSGNodeTrigger** list, uint32_t& count);

    WS_RSGNodeTrigger* m_triggers[kMaxListed] = {};
    uint32_t m_triggerCount = 0;
    WS_RSGNodeTrigger* m_collidables[kMaxListed] = {};
    uint32_t m_collidableCount = 0;
    std::vector<WS_RSGNodeTrigger*> m_texts;
    WS_SceneGraph m_graph;
};
