// WS_SGNodePrefabRandom (type 2015): a prefab whose local graph holds one random node per world
// context, each with candidate prefabs as children. The level generator resolves it to one
// candidate at a time (the active node), asks it where the next piece may attach and, for
// decals, shrinks what it shows. The random node of the world's current context is the active
// one; without one the prefab resolves to nothing and finds nothing.
#pragma once

#include <cstdint>

#include "WorldSystem/Nodes/WS_SGNodePrefab.h"

class WS_SGNodeRandom;

class WS_SGNodePrefabRandom : public WS_SGNodePrefab
{
public:
    WS_SGNodePrefabRandom() = default;
    ~WS_SGNodePrefabRandom() override = default;

    WS_SGNodePrefabRandom* Clone() const override;
    // Forwards to the active random node.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;

    // Every random node's selection reset; the active one shows its next candidate, whose extents
    // the prefab takes. False without an active random node or when no prefab candidate shows.
    virtual bool ResolveRandom();

    // The local random node of the world's current context; null when none.
    WS_SGNodeRandom* GetActiveRandomNode() const;
    // The shown candidate; null when none.
    WS_SGNodeBase* GetCurrentlyActiveNode() const;
    // The full resource id of the shown candidate; 0 when none.
    uint32_t GetActiveNodeID() const;
    // An active random node exists.
    bool DebugIsStatusOk() const { return GetActiveRandomNode() != nullptr; }
    // The active random node's candidates; 0 without one.
    uint32_t GetRandomResourceCount() const;
    WS_SGNodeBase* FindRandomBranchNode(const XVector2f& direction, float tolerance, float minimum) const;
    WS_SGNodeBase* FindRandomPlacementNode(const XVector2f& direction, float tolerance, float minimum) const;
    // Texture nodes below the active random node taller or wider than the limits shrink to them,
    // keeping their proportions.
    void SetMaxSize(float maxWidth, float maxHeight);
};
