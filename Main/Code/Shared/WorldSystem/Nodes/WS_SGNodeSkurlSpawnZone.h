// WS_SGNodeSkurlSpawnZone (type 2024): a rectangle where the creatures of one alliance may be
// placed; the fort builder turns the rectangle of every active spawn zone of a fort into a
// spawn rectangle of that fort's side. It offers no list of its own. In the editor it shows its
// zone as a translucent green quad.
#pragma once

#include <cstdint>

#include "WorldSystem/Nodes/WS_SGNodeZone.h"

class WS_SGNodeSkurlSpawnZone : public WS_SGNodeZone
{
public:
    WS_SGNodeSkurlSpawnZone();
    ~WS_SGNodeSkurlSpawnZone() override = default;

    WS_SGNodeSkurlSpawnZone* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, the icon texture and the alliance.
    virtual void CopyFrom(const WS_SGNodeSkurlSpawnZone& source);
    // The base member (its answer plays no part), then "WS_SGNodeSkurlSpawnZone" (false when
    // missing or null) with "m_nAllianceIndex" (an integer; anything else reads 0).
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Colour (0.1, 0.7, 0.3, 0.7), alliance 0, icon texture forgotten.
    void Reset() override;
    // The zone textured with the icon, tinted (the tint also its parameters), on the node's
    // layer, then the children when asked. False, drawing no child, for an inactive or
    // invisible node, one without its icon, or when the layer is off or full.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;

    int32_t GetAllianceIndex() const { return m_nAllianceIndex; }
    void SetAllianceIndex(int32_t alliance) { m_nAllianceIndex = alliance; }

private:
    int32_t m_nAllianceIndex = 0;
};
