// WS_SGNodeRandomStart (type 2013): where the random level generator grows a landscape from. It
// names the origin piece (a prefab with a spawn probability and an angle variation) and any
// number of chains, each a direction, a list of steps and an angle variation; it also carries
// the two search tolerances and the map-size class, which tints its editor icon. The generator
// reads it only through the accessors.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Nodes/WS_SGNodeMarker.h"
#include "WorldSystem/Random/RandomChain.h"
#include "WorldSystem/Random/RandomResourceDef.h"

class WS_SGNodeRandomStart : public WS_SGNodeMarker
{
public:
    static constexpr uint16_t kIconTexture = 1001;
    // A file asking for more chains than this is refused.
    static constexpr uint32_t kMaxChains = 1000;

    WS_SGNodeRandomStart();
    ~WS_SGNodeRandomStart() override = default;

    WS_SGNodeRandomStart* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, the icon, the origin, the tolerances, the chains and the map size.
    virtual void CopyFrom(const WS_SGNodeRandomStart& source);
    // The base part (its answer plays no part), then "WS_SGNodeRandomStart" (false when missing
    // or null, or when it asks for more than kMaxChains chains or RandomChain::kMaxSteps steps).
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // No icon, the base reset, cyan, tolerances 0.8, origin variation 0, map size 2; the origin
    // and the chains stay.
    void Reset() override;
    // The icon in the node's colour, in the editor only; the first call sizes the node to it and
    // draws nothing.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;

    float GetBranchNodeTolerance() const { return m_BranchNodeTolerance; }
    float GetPlacementNodeTolerance() const { return m_PlacementNodeTolerance; }
    uint32_t GetChainCount() const { return static_cast<uint32_t>(m_Chains.size()); }
    // index below GetChainCount.
    const RandomChain& GetChain(uint32_t index) const { return m_Chains[index]; }
    const RandomResourceDef& GetOriginNode() const { return m_OriginNodeDef; }
    int32_t GetOriginNodeMaxAngleVariation() const { return m_OriginNodeMaxAngleVariation; }
    int32_t GetRandomMapSize() const { return m_eRandomMapSize; }

private:
    // The colour of the map-size class; other numbers leave it.
    void ColourForMapSize();

    RandomResourceDef m_OriginNodeDef;
    int32_t m_OriginNodeMaxAngleVariation = 0;
    float m_PlacementNodeTolerance = 0.8f;
    float m_BranchNodeTolerance = 0.8f;
    int32_t m_eRandomMapSize = 2;
    std::vector<RandomChain> m_Chains;
};
