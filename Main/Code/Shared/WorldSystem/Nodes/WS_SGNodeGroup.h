// WS_SGNodeGroup (type 2011): a plain grouping node for the level designer: it carries nothing
// of its own but its children. In the editor it always draws its icon (texture 1001).
#pragma once

#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

class WS_SGNodeGroup : public WS_SGNodeMarker
{
public:
    static constexpr uint16_t kIconTexture = 1001;

    WS_SGNodeGroup();
    ~WS_SGNodeGroup() override = default;

    WS_SGNodeGroup* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part and the icon texture.
    virtual void CopyFrom(const WS_SGNodeGroup& source);
    // The loading hook first, then the base member, then true when "WS_SGNodeGroup" is present
    // and not null.
    bool SerialiseIn(const rapidjson::Value& object) override;
    // The base member, then {"nothing_here_yet": 0}.
    bool SerialiseOut(Json::Value& object) const override;
    // Colour (0, 2/3, 0, 0.75), icon texture forgotten.
    void Reset() override;
    // The icon at the node's corner (with its atlas coordinates when it is an atlas image),
    // whatever the editor shows; false until it has a GPU texture, or when the layer is off.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
};
