// WS_SceneGraph: the owner of the nodes of one world, one prefab or one set of run-time nodes:
// up to 1,500 nodes, each in the table slot of its id's index, an id pool for those indices, 21
// render-priority lists threaded through the nodes, and a changed flag that nodes set when they
// must be drawn again. The world system owns the world's graph and every prefab node its own.
// This holds the table, the pool, the lists and the node factory; reading documents, the
// update and render passes and the building registration come with the scene graph's own work.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"
#include "XBase/XUID.h"

class WS_SGNodeBase;

class WS_SceneGraph
{
public:
    static constexpr uint32_t kMaxNodes = 1500;
    static constexpr uint32_t kBucketCount = 21;

    // Empty: the pool not yet initialised.
    WS_SceneGraph();
    ~WS_SceneGraph();
    WS_SceneGraph(const WS_SceneGraph&) = delete;
    WS_SceneGraph& operator=(const WS_SceneGraph&) = delete;

    // Reset, then a pool of 1,500 ids (id 0 reserved); true.
    bool Initialise();
    // Deletes every node, empties the table and the lists, releases the pool; marks changed.
    void Reset();

    // A new node of the class of that type number (null for a type without one). Index 0 takes
    // the lowest free index. With registerNode the index is reserved and the node stored (null
    // when it is taken); a parent whose index holds a node takes the new one as its first child;
    // with linkBucket it goes to the front of list 10.
    WS_SGNodeBase* CreateNode(uint16_t type, uint16_t index, const XID* parent, bool registerNode,
                              bool linkBucket);
    // Stores an existing node under the id (reserving the index unless alreadyReserved): the node
    // and its subtree take this graph. Null: true. False for a taken index or one the table has
    // no slot for.
    bool AddNode(WS_SGNodeBase* node, const XID& id, bool alreadyReserved);
    // Front of list bucket (above 20: list 20); a node in a list leaves it first.
    void LinkToBucket(WS_SGNodeBase* node, uint32_t bucket);
    // Out of whichever list holds it; its links cleared.
    void UnlinkFromBucket(WS_SGNodeBase* node);
    // Detaches the node of that index from its parent and its list and frees the index; the node
    // is not deleted. True.
    bool RemoveNode(const XID& id);
    // The same, and the node is deleted. False when the index is not in use.
    bool DeleteNode(const XID& id);

    XUID& GetUID() { return m_uid; }
    const XUID& GetUID() const { return m_uid; }
    // Entry i holds the node whose index is i, or null; kMaxNodes + 1 entries.
    WS_SGNodeBase* const* GetList() const { return m_nodes; }
    // The node of that index, null when none or past the table.
    WS_SGNodeBase* GetNode(uint32_t index) const { return index <= kMaxNodes ? m_nodes[index] : nullptr; }
    WS_SGNodeBase* GetBucketHead(uint32_t bucket) const
    {
        return bucket < kBucketCount ? m_buckets[bucket] : nullptr;
    }

    void SetChanged() { m_changed = true; }
    bool IsChanged() const { return m_changed; }
    // changed := false; true.
    bool ClearChanged();
    bool IsInitialised() const { return m_initialised; }
    void SetIsRandomLand(bool randomLand) { m_randomLand = randomLand; }
    bool IsRandomLand() const { return m_randomLand; }

private:
    // The node stored at index i, unlinked and out of the pool; its table entry emptied.
    WS_SGNodeBase* Detach(uint32_t index);

    bool m_changed = false;
    bool m_initialised = false;
    bool m_randomLand = false;
    XUID m_uid;
    // Indices run from 1 to kMaxNodes.
    WS_SGNodeBase* m_nodes[kMaxNodes + 1] = {};
    WS_SGNodeBase* m_buckets[kBucketCount] = {};
};
