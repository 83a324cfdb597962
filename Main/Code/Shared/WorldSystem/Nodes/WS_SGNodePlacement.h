// WS_SGNodePlacement (type 2002): a point at which the level generator may attach a prefab; the
// random node searches these by affinity. It offers no list of its own. In the editor it draws
// its icon (texture 1000) at the top of the render priorities.
#pragma once

#include "WorldSystem/Nodes/WS_FixedResourceProvider.h"
#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

class WS_SGNodePlacement : public WS_SGNodeMarker, public WS_FixedResourceProvider
{
public:
    static constexpr uint16_t kIconTexture = 1000;

    WS_SGNodePlacement();
    ~WS_SGNodePlacement() override = default;

    WS_SGNodePlacement* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part and the icon texture.
    virtual void CopyFrom(const WS_SGNodePlacement& source);
    // The base member, then true when "WS_SGNodePlacement" is present and not null.
    bool SerialiseIn(const rapidjson::Value& object) override;
    // The base member, then {"nothing_here_yet": 0}.
    bool SerialiseOut(Json::Value& object) const override;
    // The base pass, then render priority 20.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The icon at the node's corner, only while the editor shows its markers (otherwise true at
    // once); false until it has a GPU texture, or when the layer is off.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
};
