// WS_SGNodePrefabRandom (type 2015): a prefab whose local graph holds one random node per world
// context, each with candidate prefabs as children. The active random node is the one of the
// world header's current context; the level generator resolves the prefab to one candidate at a
// time and asks it where the next piece may attach. Without a random node for the current
// context it draws nothing, resolves nothing and finds nothing.
#pragma once

#include <cstdint>

#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "XMath/XVector.h"

class WS_SGNodeRandom;

class WS_SGNodePrefabRandom : public WS_SGNodePrefab
{
public:
    // The tolerance and minimum of the searches the prefab forwards.
    static constexpr float kSearchTolerance = 0.8f;
    static constexpr float kSearchMinimum = 0.5f;

    WS_SGNodePrefabRandom();
    ~WS_SGNodePrefabRandom() override = default;

    WS_SGNodePrefabRandom* Clone() const override;
    using WS_SGNodePrefab::CopyFrom;
    virtual void CopyFrom(const WS_SGNodePrefabRandom& source);
    // The prefab part and "WS_SGNodePrefabRandom": {"nothing_here_yet": 0}.
    bool SerialiseOut(Json::Value& object) const override;
    // The active random node's draw; false without one.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;

    // Every random node reset, then the active one shows its next candidate, whose extents the
    // prefab takes. False without an active node or when it shows no prefab.
    virtual bool ResolveRandom();
    // The local random node of the current world context; null when none.
    WS_SGNodeRandom* GetActiveRandomNode() const;
    // The candidate shown by the active random node; null when none.
    WS_SGNodeBase* GetCurrentlyActiveNode() const;
    // The resource id of the shown candidate (ask only while one is shown; 0 otherwise).
    uint32_t GetActiveNodeID() const;
    bool DebugIsStatusOk() const { return GetActiveRandomNode() != nullptr; }
    // The active random node's candidate count; 0 without one.
    uint32_t GetRandomResourceCount() const;
    // The active random node's searches with no search root; null without one.
    WS_SGNodeBase* FindRandomBranchNode(const XVector2f& direction, float tolerance = kSearchTolerance,
                                        float minimum = kSearchMinimum) const;
    WS_SGNodeBase* FindRandomPlacementNode(const XVector2f& direction, float tolerance = kSearchTolerance,
                                           float minimum = kSearchMinimum) const;
    // Texture nodes below the active random node shrunk, keeping their proportions, to at most
    // maxHeight high, then at most maxWidth wide.
    void SetMaxSize(float maxWidth, float maxHeight);
};
