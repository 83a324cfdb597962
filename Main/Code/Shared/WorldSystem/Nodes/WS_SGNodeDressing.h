// WS_SGNodeDressing (type 2003): a list of random resource groups (decoration file names) the
// level generator draws one of, from the world's random sequence. In the editor it draws its
// icon (texture 1006) over its bounds at the top of the render priorities.
#pragma once

#include "WorldSystem/Nodes/WS_RandomListProvider.h"
#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

class WS_SGNodeDressing : public WS_SGNodeMarker, public WS_RandomListProvider
{
public:
    static constexpr uint16_t kIconTexture = 1006;

    WS_SGNodeDressing();
    ~WS_SGNodeDressing() override = default;

    WS_SGNodeDressing* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, the icon texture and the list with its pick.
    virtual void CopyFrom(const WS_SGNodeDressing& source);
    // The base member, then "WS_SGNodeDressing" (false when missing or null, or when it asks
    // for more than the list's limit); entries not present are named "NoName".
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Nothing picked, icon texture forgotten; the list stays.
    void Reset() override;
    // The base pass, then render priority 20.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The icon over the bounds under the global matrix, only while the editor shows its
    // markers; the node takes the icon's size once the icon has a GPU texture, and draws
    // nothing before. True.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
};
