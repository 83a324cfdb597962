// AIInfluenceMap: the computer players' map of where danger and reward lie. The round logic makes it by class
// id and attaches it; while it exists it is published. Until it is built it keeps only the refresh
// requests the turn logic makes (in no snapshot) and does nothing each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XApp/LogicalRandomState.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_AIInfluenceMap;

class AIInfluenceMap : public BaseManager, public PublishedInstance<AIInfluenceMap>
{
public:
    // Whether the influence grid is built (never, until the map is).
    bool HasGrid() const { return false; }
    // The land changed at the world position: the grid cells around it are to be computed
    // again; a position outside the landscape's world bounds is ignored. Nothing without a grid.
    void OnLandChanged(const XVector2f& worldPosition);
    // The map is to be worked out again (the turn logic asks as a computer turn starts): the
    // refresh requests are marked for the grid to take once it is built.
    void RequestRefresh() { m_refreshRequests |= kRefreshRequests; }
    uint32_t GetRefreshRequests() const { return m_refreshRequests; }
    // The computer player's own draws, [0, n): never the match's generator. Its state is
    // seeded once, with the map, and kept in no snapshot until the map's grid is.
    uint32_t RandomInt(uint32_t n);
    // A draw in [0, 1) from the same generator.
    float RandomUnit() { return float(RandomInt(0x1000000u)) / float(0x1000000u); }
    // A channel's value at a world point; 0 until the grid is built.
    float GetChannelAt(uint32_t channel, const XVector2f& point) const { return (void)channel, (void)point, 0.0f; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIInfluenceMap(HuxClass* record = GetStaticClass());
    ~AIInfluenceMap() override = default;

private:
    // Sample solidity, compute edges, copy the darkside, clear channel 2, blast.
    static constexpr uint32_t kRefreshRequests = 0xAE;
    uint32_t m_refreshRequests = 0;
    LogicalRandomState m_random = {};
};
