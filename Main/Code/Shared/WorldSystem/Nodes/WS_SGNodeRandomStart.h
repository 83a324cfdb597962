// WS_SGNodeRandomStart (type 2013): where the level generator grows a landscape from. It names
// an origin piece and chains of further pieces; each chain has a direction, steps (one random
// resource each) and an angle range. It also carries the two search tolerances and the map-size
// class that says from which requested size on the start is used. The generator reads it only
// through the accessors.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Random/RandomResourceDef.h"

// One chain of a random start.
class RandomChain
{
public:
    bool IsEnabled() const { return m_bEnabled; }
    // The number of steps.
    uint32_t GetLenght() const { return static_cast<uint32_t>(m_Steps.size()); }
    const XVector2f& GetDirection() const { return m_vDirection; }
    // index below the length.
    const RandomResourceDef& GetRes(uint32_t index) const { return m_Steps[index]; }
    int32_t GetMaxAngleVariation() const { return m_MaxAngleVariation; }
    const XString& GetName() const { return m_Name; }

    // A missing or non-object block reads as a disabled chain without steps, direction (0, 0).
    // False, nothing allocated, for more steps than kMaxCount.
    bool SerialiseIn(const rapidjson::Value& block);

    bool m_bEnabled = false;
    std::vector<RandomResourceDef> m_Steps;
    XVector2f m_vDirection = {0.0f, 1.0f};
    int32_t m_MaxAngleVariation = 0;
    XString m_Name;
};

class WS_SGNodeRandomStart : public WS_SGNodeBase
{
public:
    // Chains of a start, and steps of a chain, a file may ask for.
    static constexpr uint32_t kMaxCount = 1000;

    WS_SGNodeRandomStart();
    ~WS_SGNodeRandomStart() override = default;

    WS_SGNodeRandomStart* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    virtual void CopyFrom(const WS_SGNodeRandomStart& source);
    // The base part, then "WS_SGNodeRandomStart" (false when missing or null, or when it asks for
    // more chains or steps than kMaxCount).
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Colour (0, 1, 1, 1), tolerances 0.8, angle 0, map size 2; origin and chains stay.
    void Reset() override;

    float GetBranchNodeTolerance() const { return m_BranchNodeTolerance; }
    float GetPlacementNodeTolerance() const { return m_PlacementNodeTolerance; }
    uint32_t GetChainCount() const { return static_cast<uint32_t>(m_Chains.size()); }
    // index below the count.
    const RandomChain& GetChain(uint32_t index) const { return m_Chains[index]; }
    const RandomResourceDef& GetOriginNode() const { return m_OriginNodeDef; }
    int32_t GetOriginNodeMaxAngleVariation() const { return m_OriginNodeMaxAngleVariation; }
    int32_t GetRandomMapSize() const { return m_eRandomMapSize; }

    RandomResourceDef m_OriginNodeDef;
    int32_t m_OriginNodeMaxAngleVariation = 0;
    float m_PlacementNodeTolerance = 0.8f;
    float m_BranchNodeTolerance = 0.8f;
    int32_t m_eRandomMapSize = 2;
    std::vector<RandomChain> m_Chains;
};
