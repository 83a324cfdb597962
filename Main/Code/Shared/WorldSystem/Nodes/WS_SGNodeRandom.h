// WS_SGNodeRandom (type 2012): turns a set of alternative prefabs (its children) into one choice.
// It sits in the local graph of a random prefab, one per world context; the level generator
// resolves the random prefab, which makes this node show its next candidate in a shuffled order
// and hide the others, then asks it where the next piece may attach: a branch or placement node
// of the shown candidate lying in a wanted direction, scored by GetNodeAffinity. Every draw
// comes from the world random-number table. The searches share one table of 20 entries: one
// thread at a time (the generator's). In the editor an unresolved node shows an icon.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Nodes/WS_SGNodeMarker.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XVector.h"

class WS_SGNodeRandom : public WS_SGNodeMarker
{
public:
    static constexpr uint16_t kIconTexture = 1001;
    // The most candidates a random node shuffles.
    static constexpr uint32_t kMaxCandidates = 50;
    // Entries a search considers: the first met by its walk.
    static constexpr uint32_t kSupportEntries = 20;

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
    // The base part, the icon, the state, the context, the resolved child, the order and its
    // position, the count and the shuffled mark (nothing from itself).
    virtual void CopyFrom(const WS_SGNodeRandom& source);
    // The base part (its answer plays no part), then "WS_SGNodeRandom" (false when missing or
    // null): "m_uWorldContextId", unsigned, default 0.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Context 0, no icon, nothing resolved, white, no candidates, not shuffled, state 0; the
    // order array and its position stay for the next shuffle to overwrite.
    void Reset() override;
    // A resolved or reset node sits at its prefab's origin.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The editor icon (an untextured quad in the node's colour) while unresolved; true without
    // drawing once resolved or reset, or outside the editor's markers.
    bool Render() override;
    // Reset: nothing (false); resolved: the shown candidate's draw; else the icon and, when
    // asked, the children.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;

    // The candidate shown; null when none, or when it has since been deleted or moved away.
    WS_SGNodePrefab* GetResolvedChild() const;
    // The candidates the last shuffle counted (0 before it and after Reset).
    uint32_t GetChildCount() const { return m_CandidateCount; }
    uint32_t GetWorldContextId() const { return m_uWorldContextId; }
    void SetWorldContextId(uint32_t id) { m_uWorldContextId = id; }
    int32_t GetState() const { return m_State; }
    // A new visiting order of the children from the world random table; false for none or more
    // than kMaxCandidates (the count is kept, nothing else changes).
    bool Shuffle();
    // Every candidate hidden, inactive and at the origin; nothing resolved; state 3. Shuffles
    // first when the order is not valid.
    void ResetSelection();
    // The next candidate of the order shown (the first after a shuffle, wrapping after the
    // last); true when it is a prefab, now resolved.
    bool SelectNext();
    // A branch (placement) node of the search root (null: the resolved candidate) lying in
    // direction as seen from the resolved candidate: one drawn at random among those scoring at
    // least tolerance, else the best above minimum, else null. Null when nothing is resolved.
    WS_SGNodeBase* FindRandomBranchNode(const XVector2f& direction, float tolerance, float minimum,
                                        WS_SGNodePrefab* searchRoot) const;
    WS_SGNodeBase* FindRandomPlacementNode(const XVector2f& direction, float tolerance, float minimum,
                                           WS_SGNodePrefab* searchRoot) const;

private:
    template <class T>
    WS_SGNodeBase* FindRandomNode(const XVector2f& direction, float tolerance, float minimum,
                                  WS_SGNodePrefab* searchRoot) const;
    // The children in list order.
    uint32_t CountChildren() const;
    WS_SGNodeBase* ChildAt(uint32_t index) const;
    // The index in this node's children of the source's index k: a copy's children come out in
    // the reverse order of its source's (count: the source's children).
    static uint32_t CopiedIndex(uint32_t k, uint32_t count) { return k < count ? count - 1 - k : k; }

    int32_t m_State = kState_NotResolved;
    uint32_t m_uWorldContextId = 0;
    WS_SGNodePrefab* m_pResolvedChild = nullptr;
    uint32_t m_OrderPosition = 0;
    std::vector<uint32_t> m_Order;
    uint32_t m_CandidateCount = 0;
    bool m_bShuffled = false;
};

// How well candidate lies in direction as seen from prefab: the dot product of direction (callers
// pass unit vectors, so the cosine) with the unit line between their final positions; 0 for two
// nodes at one place.
template <class NodePtr>
float GetNodeAffinity(const WS_SGNodePrefab* prefab, NodePtr candidate, const XVector2f& direction)
{
    const XVector3f to = candidate->GetFinalPos();
    const XVector3f from = prefab->GetFinalPos();
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    const float lengthSquared = dx * dx + dy * dy;
    if (lengthSquared > 1e-9f)
    {
        const float length = XMath::Sqrt(lengthSquared);
        dx /= length;
        dy /= length;
    }
    return dx * direction.x + dy * direction.y;
}
