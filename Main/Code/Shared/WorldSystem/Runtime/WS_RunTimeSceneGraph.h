// WS_RunTimeSceneGraph: the world's live trigger nodes (triggers, particles, sounds, texts,
// engine objects and entities) in a scene graph of its own, the active ones sorted into two
// fixed lists (the collidable engine objects, which the land collision queries test as solid,
// and every other trigger), plus the text nodes the HUD draws; and the world message queue:
// gameplay posts what happened where, and once a frame every listed node gets every queued
// message. It also holds the wind that engine objects sway with and particles blow with, and
// writes its share of game snapshots. The lists do not own their nodes; the graph does. Each
// walk over a graph is one typed walk with a filter and an action (the callbacks file). Fixed
// queue and lists: posting and delivering allocate nothing. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

#include "WorldSystem/Runtime/WS_WorldMessage.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "XMath/XVector.h"

class IXStream;
class StreamReader;
class StreamWriter;
class WS_RSGNodeTrigger;

class WS_RunTimeSceneGraph
{
public:
    static constexpr uint32_t kMaxListed = 100;
    static constexpr uint32_t kMaxMessages = 100;

    // Empty queue, zero wind, empty lists, the graph initialised (1,500 ids).
    WS_RunTimeSceneGraph();
    // Releases the engine objects of the graph's nodes, clears the graph and the lists.
    ~WS_RunTimeSceneGraph();
    WS_RunTimeSceneGraph(const WS_RunTimeSceneGraph&) = delete;
    WS_RunTimeSceneGraph& operator=(const WS_RunTimeSceneGraph&) = delete;

    // The run-time graph whose own scene graph is graph; null for any other graph.
    static WS_RunTimeSceneGraph* FindOwner(const WS_SceneGraph* graph);

    // ---- world messages: a full queue drops the message ----
    void PostMessage(uint32_t entityType, float x, float y, float radius);
    void PostMessage(uint32_t entityType, float x, float y, float width, float height);
    void PostMessage(uint32_t entityType, const XVector2f& apex, const XVector2f& direction, float halfAngle);
    uint32_t GetMessageCount() const { return m_messageCount; }
    const WS_WorldMessage& GetQueuedMessage(uint32_t slot) const { return m_queue[slot]; }

    // The graph's run-time update, then each queued message in queue order to every node of the
    // trigger list, then of the collidable list; messages posted meanwhile are delivered in the
    // same update. The queue is empty after. True.
    bool Update(int* context, bool flag, const XMatrix4f& transform, float time);

    void SetWind(const XVector2f& wind) { m_wind = wind; }
    const XVector2f& GetWind() const { return m_wind; }

    // The graph's engine objects released, its nodes deleted, queue, wind and lists emptied.
    void Clear();
    // As Clear, then the graph reset (its id pool released).
    void SetDefaults();
    // A baked level's runtime document: a u32 length, then that much JSON text. False when the
    // length runs past the stream or the read comes short (nothing allocated for it), else
    // LoadFromDocument's answer.
    bool SerialiseIn(IXStream* stream);
    // The graph emptied and started again, then read from the document's
    // "WS_RunTimeSceneGraph" member; in the game's run modes the nodes are then listed and
    // started. False for a document without that member (or with it null) and when a node
    // fails to read (the nodes before it stay, unlisted).
    bool LoadFromDocument(const rapidjson::Value& document);
    // The lists emptied, the graph's active triggers sorted into them and registered with the
    // event system, then each listed node's first-use initialisation.
    void RT_InitFromSceneGraph();
    // The graph cleared, then a copy of every active trigger of the source that is not below
    // another trigger (those travel inside their parent's copy) taken into the graph under a
    // fresh index, without a parent at its world position, and sorted; a copy the graph cannot
    // take is deleted. In the game's run modes the listed nodes are then initialised. The source
    // is left as it was.
    void ED_InitFromSceneGraph(WS_SceneGraph* source);
    // Every active trigger under its event identifier.
    void RegisterToEventSystem();
    // Every trigger of the graph restarts.
    void Restart();
    // The engine objects of the graph's engine-object and entity nodes bound again; true.
    static bool ReInitialiseHUXResourcesInScenegraph(WS_SceneGraph* graph);
    // Their engine objects released; true. A second release finds none.
    static bool ReleaseHUXResourcesInScenegraph(WS_SceneGraph* graph);

    // The snapshot section: the whole queue (4,800 bytes), the count, the wind, then each
    // trigger-list node's record. True.
    bool WriteState(StreamWriter* writer);
    // The same read back into the same world. False, the graph unchanged, when the section is
    // cut short or its count exceeds the queue; false as well when a node's record is refused.
    bool ReadState(StreamReader* reader);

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
    // Run modes 3 and 4: the game's, alone or with the editor.
    static bool InGameRunMode();
    void EmptyLists();
    // The queue's 100 slots zeroed, count and wind 0.
    void EmptyQueue();
    // The graph's triggers out of the event registry, its nodes deleted, the lists emptied.
    void DeleteNodes();
    // Each node of the trigger list, then of the collidable list, collects its children (and
    // loads what it plays).
    void InitialiseListed();
    // The next free queue slot, or null when the queue is full.
    WS_WorldMessage* NextSlot(uint32_t kind, uint32_t entityType);
    static void Append(WS_RSGNodeTrigger* node, WS_RSGNodeTrigger** list, uint32_t& count);

    WS_WorldMessage m_queue[kMaxMessages] = {};
    uint32_t m_messageCount = 0;
    XVector2f m_wind = {0.0f, 0.0f};
    WS_RSGNodeTrigger* m_triggers[kMaxListed] = {};
    uint32_t m_triggerCount = 0;
    WS_RSGNodeTrigger* m_collidables[kMaxListed] = {};
    uint32_t m_collidableCount = 0;
    std::vector<WS_RSGNodeTrigger*> m_texts;
    WS_SceneGraph m_graph;
};
