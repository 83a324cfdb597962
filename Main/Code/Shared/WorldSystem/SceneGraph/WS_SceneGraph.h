// WS_SceneGraph: the owner of the nodes of one world, one prefab or one set of run-time nodes:
// up to 1,500 nodes, each in the table slot of its id's index, an id pool for those indices, 21
// render-priority lists threaded through the nodes, and a changed flag that nodes set when they
// must be drawn again. The world system owns the world's graph and every prefab node its own.
// The graph makes nodes from their type numbers, reads the "scenegraph" block of a world or
// prefab document, runs the editor and run-time updates, draws list by list, measures its
// content and hands its buildings to the building registry. Used on the thread that owns it.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

#include "WorldSystem/Ids/XID.h"
#include "XBase/XUID.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XRect.h"

class WS_SGNodeBase;
class WS_SGNodePrefabBuilding;
struct WS_PrefabLoadChain;

class WS_SceneGraph
{
public:
    static constexpr uint32_t kMaxNodes = 1500;
    static constexpr uint32_t kBucketCount = 21;
    // Where CreateNode links a node, whatever its priority.
    static constexpr uint32_t kCreateBucket = 10;
    // The registry's land-info bits name buildings 1 to 7.
    static constexpr uint32_t kMaxBuildings = 7;

    // Empty: the pool not yet initialised, the content rectangle (0, 0, 1, 1).
    WS_SceneGraph();
    ~WS_SceneGraph();
    WS_SceneGraph(const WS_SceneGraph&) = delete;
    WS_SceneGraph& operator=(const WS_SceneGraph&) = delete;

    // Reset, then a pool of 1,500 ids (id 0 reserved); true.
    bool Initialise();
    // Deletes every node, empties the table and the lists (a listed node the table never held is
    // let go, naming no graph), releases the pool, clears random land, bounds changed and
    // initialised; marks changed.
    void Reset();
    // Deletes every node and frees every index, keeping the pool's capacity; true.
    bool Clear();
    // Called before Reset or Clear deletes the nodes: whoever keeps nodes of this graph (the
    // random level's pool) lets them go while they still exist. Null for none.
    typedef void (*EmptyingHook)();
    void SetEmptyingHook(EmptyingHook hook) { m_emptyingHook = hook; }

    // ---- the passes ----
    // Every top-level node that is active (or asks for one update while inactive) in index
    // order runs its editor update under the transform, with an active parent whatever the flag;
    // with bounds changed set, a node that lies wholly outside the world header's rectangle is
    // moved back to its edge, and the flag is cleared. Answers the changed flag.
    bool UpdateEditor(int* context, bool flag, const XMatrix4f& transform, float time);
    // The same selection, each node's run-time update.
    bool UpdateRuntime(int* context, bool flag, const XMatrix4f& transform, float time);
    // Lists 0 to 20, each front to back, twice: shown nodes take their draw (the others lose
    // the drawn bit), then the selected among them draw their outline. Clears changed; true.
    bool Render();
    // changed := false; true.
    bool ClearChanged();
    // A new graph (the caller's) holding copies of this one's nodes under fresh indices.
    WS_SceneGraph* Clone() const;
    // A new node of the class of that type number (null for a type without one). Index 0 takes
    // the lowest free index. With registerNode the index is reserved and the node stored (null
    // when it is taken); a parent whose index holds a node takes the new one as its first child;
    // with linkBucket it goes to the front of list 10.
    WS_SGNodeBase* CreateNode(uint16_t type, uint16_t index, const XID* parent, bool registerNode,
                              bool linkBucket);

    // ---- the table ----
    // Stores an existing node under the id (reserving the index unless alreadyReserved; an index
    // the pool does not mark is reserved all the same): the node and its subtree take this graph.
    // Null: true. False for a taken index (with alreadyReserved: a slot holding another node),
    // one the table has no slot for, or a graph not initialised.
    bool AddNode(WS_SGNodeBase* node, const XID& id, bool alreadyReserved);
    // Front of list bucket (above 20: list 20); a node in a list leaves it first. A node that
    // names no graph names this one from then on, so that it leaves the list when it goes.
    void LinkToBucket(WS_SGNodeBase* node, uint32_t bucket);
    // Out of whichever list holds it; its links cleared.
    void UnlinkFromBucket(WS_SGNodeBase* node);
    // Detaches the node of that index from its parent and its list and frees the index; the node
    // is not deleted and names no graph any more (its children stay filed here). True.
    bool RemoveNode(const XID& id);
    // The same, and the node is deleted. False when the index is not in use.
    bool DeleteNode(const XID& id);
    // This graph's nodes become copies of the source's (its own are deleted first): each
    // top-level source node in index order is cloned with its subtree, and the clone, then its
    // subtree depth first, takes the lowest free index under its own type.
    void Assign(const WS_SceneGraph& source);
    // The first node in index order without a parent; null when none.
    WS_SGNodeBase* GetRootNode() const;

    // ---- the document ----
    // Empties the graph, then reads the "scenegraph" member of value: the "Node_[%d]" entries
    // below "nodeloop" that are present, each made by its type number under its own index and
    // read by its class, then the tree from the parents each names. False when the member is
    // missing or null, or at the first node that fails to read (the nodes before it stay).
    // Entries with a zero, taken or out-of-table id, or of a type without a class, are skipped.
    // Each node holds the load context (prefab id, failure list, chain of the prefabs loaded
    // around it) while it reads itself, and no longer after.
    bool SerialiseIn(const rapidjson::Value& value, const XID* loadingPrefabID, std::vector<XID>* failedIDs,
                     const WS_PrefabLoadChain* chain = nullptr);

    // ---- measuring and buildings ----
    // The content rectangle := the bounds of the active nodes ({x, y, width, height}, y up)
    // gathered into left, top, right, bottom; (0, 0, 1, 1) without active nodes.
    void FitBounds();
    const XRect_T<float>& GetContentRect() const { return m_contentRect; }
    // At most 7 of the graph's active, visible buildings are accepted (on random land none
    // overlapping one accepted before), the rest disabled; the accepted ones go to the building
    // registry in ascending building priority, equal priorities in table order. The registry's
    // indices are appended to indices when given.
    void RegisterBuildings(std::vector<uint8_t>* indices);
    // The active, visible buildings of every table node, appended to list when given; the count.
    uint32_t CollectBuildings(std::vector<WS_SGNodePrefabBuilding*>* list);
    void DisableBuildings();
    void ReleaseResources();

    // Whether the point lies in the rectangle {x, y, width, height} (y growing upward, the
    // corner at (x, y) and the rectangle spanning down to y - height) carried by m, edges
    // included.
    static bool IsPointInTransformedRect(const float* rect, const XMatrix4f& m, const float* point);

    // ---- accessors ----
    XUID& GetUID() { return m_uid; }
    const XUID& GetUID() const { return m_uid; }
    // Entry i holds the node whose index is i, or null; kMaxNodes + 1 entries.
    WS_SGNodeBase* const* GetList() const { return m_nodes; }
    // Entries of the list from this one on are null (one past the highest index a node was
    // stored at since the graph was last emptied).
    uint32_t GetListEnd() const { return m_listEnd; }
    // The node of that index, null when none or past the table.
    WS_SGNodeBase* GetNode(uint32_t index) const { return index <= kMaxNodes ? m_nodes[index] : nullptr; }
    WS_SGNodeBase* GetBucketHead(uint32_t bucket) const
    {
        return bucket < kBucketCount ? m_buckets[bucket] : nullptr;
    }

    void SetChanged() { m_changed = true; }
    bool IsChanged() const { return m_changed; }
    bool IsInitialised() const { return m_initialised; }
    void SetIsRandomLand(bool randomLand) { m_randomLand = randomLand; }
    bool IsRandomLand() const { return m_randomLand; }
    // The next editor update brings stray nodes back to the world rectangle.
    void SetBoundsChanged(bool changed) { m_boundsChanged = changed; }
    bool IsBoundsChanged() const { return m_boundsChanged; }

private:
    // The node stored at index i, unlinked and out of the pool; its table entry emptied.
    WS_SGNodeBase* Detach(uint32_t index);
    // Every node deleted, top-level ones first (each takes its subtree with it).
    void DeleteAllNodes();
    // Reads one "Node_[%d]" entry; false only when its node fails to read.
    bool ReadEntry(const rapidjson::Value& entry, const XID* loadingPrefabID, std::vector<XID>* failedIDs,
                   const WS_PrefabLoadChain* chain);
    // Links every read node to the parent its id names.
    void RebuildTree();
    // The node and its subtree, depth first, under fresh indices of this graph.
    void RegisterCopy(WS_SGNodeBase* node);
    // update(node) for every top-level node the updates take, in index order.
    template <class Update> void ForEachUpdated(Update&& update);
    // The node's position moved by what keeps its world rectangle in reach of the world's.
    static void KeepInWorld(WS_SGNodeBase* node);

    bool m_changed = false;
    bool m_initialised = false;
    bool m_randomLand = false;
    EmptyingHook m_emptyingHook = nullptr;
    bool m_boundsChanged = false;
    XUID m_uid;
    // Indices run from 1 to kMaxNodes.
    WS_SGNodeBase* m_nodes[kMaxNodes + 1] = {};
    uint32_t m_listEnd = 0;
    WS_SGNodeBase* m_buckets[kBucketCount] = {};
    XRect_T<float> m_contentRect = {0.0f, 0.0f, 1.0f, 1.0f};
};
