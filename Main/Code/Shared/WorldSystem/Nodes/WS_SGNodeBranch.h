// WS_SGNodeBranch (type 2014): marks where a random chain of prefabs may branch off, and lists the
// prefab resources that may be attached there. The level generator and the random resource
// manager ask it for its list and a random pick. In the editor it draws its icon (texture 1001)
// at the top of the render priorities.
#pragma once

#include "WorldSystem/Nodes/WS_RandomListProvider.h"
#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

class WS_SGNodeBranch : public WS_SGNodeMarker, public WS_RandomListProvider
{
public:
    static constexpr uint16_t kIconTexture = 1001;

    WS_SGNodeBranch();
    ~WS_SGNodeBranch() override = default;

    WS_SGNodeBranch* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, the icon texture and the list with its pick.
    virtual void CopyFrom(const WS_SGNodeBranch& source);
    // The base member, then "WS_SGNodeBranch" (false when missing or null, or when it asks for
    // more than the list's limit).
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Colour (1, 0, 1, 1), nothing picked, icon texture forgotten.
    void Reset() override;
    // The base pass, then render priority 20.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The icon at the node's size, in the editor only; false while the icon has no GPU texture.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
};
