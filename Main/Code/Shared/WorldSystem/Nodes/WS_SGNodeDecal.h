// WS_SGNodeDecal (type 2004): a 64 x 64 spot of the level where one decal of its list is placed,
// chosen at random by the level generator. In the editor it draws its icon (texture 1000) one
// render priority above its parent.
#pragma once

#include "WorldSystem/Nodes/WS_RandomListProvider.h"
#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

class WS_SGNodeDecal : public WS_SGNodeMarker, public WS_RandomListProvider
{
public:
    static constexpr uint16_t kIconTexture = 1000;
    static constexpr float kSize = 64.0f;

    WS_SGNodeDecal();
    ~WS_SGNodeDecal() override = default;

    WS_SGNodeDecal* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, the icon texture and the list with its pick.
    virtual void CopyFrom(const WS_SGNodeDecal& source);
    // The base member, then "WS_SGNodeDecal" (false when missing or null, or when it asks for
    // more than the list's limit).
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // 64 x 64 bounds centred on the pivot, colour (128/255, 128/255, 0, 1), nothing picked.
    void Reset() override;
    // The base pass, then the parent's priority + 1 (0 above 20; 20 without a parent).
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The icon over the bounds under the global matrix, in the editor only.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
};
