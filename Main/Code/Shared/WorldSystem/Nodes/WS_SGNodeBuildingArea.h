// WS_SGNodeBuildingArea (type 2022): marks an area of a prefab reserved for a building. It carries
// no resource list: every resource query answers one empty definition, and it never picks. In
// the editor it draws its bounds as a flat quad.
#pragma once

#include "WorldSystem/Nodes/WS_FixedResourceProvider.h"
#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

class WS_SGNodeBuildingArea : public WS_SGNodeMarker, public WS_FixedResourceProvider
{
public:
    static constexpr uint16_t kIconTexture = 1001;

    WS_SGNodeBuildingArea();
    ~WS_SGNodeBuildingArea() override = default;

    WS_SGNodeBuildingArea* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part and the icon texture.
    virtual void CopyFrom(const WS_SGNodeBuildingArea& source);
    // The base member, then true when "WS_SGNodeBuildingArea" is present and not null.
    bool SerialiseIn(const rapidjson::Value& object) override;
    // The base member, then {"nothing_here_yet": 0}.
    bool SerialiseOut(Json::Value& object) const override;
    // Colour (1, 0.5, 0, 0.75), icon texture forgotten.
    void Reset() override;
    // The bounds as an untextured quad, in the editor only; false until the icon texture is
    // found and has a GPU texture.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
};
