// WS_SGNodeRandom (type 2012): inside a random prefab's local graph, one per world context; its
// children are the candidate prefabs. Resolving shows the next candidate of a shuffled order and
// hides the others; the searches pick a branch or placement node of the shown candidate that
// lies in a wanted direction. Every draw comes from the world's random-number table, so a seed
// and a call order repeat. The searches share one table: one thread at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Nodes/WS_SGNodeBase.h"

class WS_SGNodePrefab;

class WS_SGNodeRandom : public WS_SGNodeBase
{
public:
    static constexpr uint32_t kMaxCandidates = 50;
    // Attachment nodes of one search beyond this many are never considered.
    static constexpr uint32_t kSearchCapacity = 20;

    enum State : int32_t
    {
        kState_NotResolved = 0,
        kState_Resolved = 2,
        kState_Reset = 3,
    };

    WS_SGNodeRandom();
    ~WS_SGNodeRandom() override = default;

    WS_SGNodeRandom* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The context, the order and its position; the copy shows nothing until it resolves.
    virtual void CopyFrom(const WS_SGNodeRandom& source);
    // The base part, then "WS_SGNodeRandom" (false when missing or null): "m_uWorldContextId".
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    void Reset() override;
    // A resolved or reset node sits at its prefab's origin.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // Reset: nothing; resolved: the shown candidate's draw.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;

    WS_SGNodePrefab* GetResolvedChild() const { return m_pResolvedChild; }
    // Candidates counted by the last shuffle.
    uint32_t GetChildCount() const { return m_CandidateCount; }
    uint32_t GetWorldContextId() const { return m_uWorldContextId; }
    void SetWorldContextId(uint32_t context) { m_uWorldContextId = context; }
    int32_t GetState() const { return m_State; }

    // A new order of the children (count x 10 drawn swaps); false for none or more than 50.
    bool Shuffle();
    // Every candidate hidden, inactive and at the origin; nothing resolved.
    void ResetSelection();
    // The next candidate of the order is shown, the others hidden; true when it is a prefab.
    bool SelectNext();
    // A branch (placement) node of root's subtree (the shown candidate's when null) near the
    // direction: one at random among those scoring at least tolerance, else the best above
    // minimum, else null. Scores are measured from the shown candidate: null when none is.
    WS_SGNodeBase* FindRandomBranchNode(const XVector2f& direction, float tolerance, float minimum,
                                        WS_SGNodePrefab* root);
    WS_SGNodeBase* FindRandomPlacementNode(const XVector2f& direction, float tolerance, float minimum,
                                           WS_SGNodePrefab* root);

private:
    template <class T>
    WS_SGNodeBase* FindRandomNode(const XVector2f& direction, float tolerance, float minimum, WS_SGNodePrefab* root);
    // The child at that place of the child list, null past the end.
    WS_SGNodeBase* GetChildAt(uint32_t index) const;
    uint32_t CountChildren() const;

    int32_t m_State = kState_NotResolved;
    uint32_t m_uWorldContextId = 0;
    WS_SGNodePrefab* m_pResolvedChild = nullptr;
    uint32_t m_OrderPosition = 0;
    std::vector<uint32_t> m_Order;
    uint32_t m_CandidateCount = 0;
    bool m_bShuffled = false;
};

// How well candidate lies in direction as seen from prefab: the cosine of the angle between the
// direction and the offset of their final positions (0 for nodes at the same place).
float GetNodeAffinity(const WS_SGNodeBase* prefab, const WS_SGNodeBase* candidate, const XVector2f& direction);
