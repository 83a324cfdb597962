// WS_SGNodeLayer (type 2009): a depth layer of a world or prefab: the nodes below it share its
// depth level and whether they collide. The node only keeps, reads, writes and copies the two;
// the land bake and the game read them. In the editor it always draws its icon (texture 1001).
#pragma once

#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

class WS_SGNodeLayer : public WS_SGNodeMarker
{
public:
    static constexpr uint16_t kIconTexture = 1001;

    WS_SGNodeLayer();
    ~WS_SGNodeLayer() override = default;

    WS_SGNodeLayer* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, the icon texture, the depth level and the collidable flag.
    virtual void CopyFrom(const WS_SGNodeLayer& source);
    // The base member (false when it fails), then "WS_SGNodeLayer" (false when missing or null):
    // "m_DepthLevel" (a number, else 0) and "m_bCollidable" (only the literal true).
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Depth 0, not collidable, icon texture forgotten.
    void Reset() override;
    // The icon at the node's corner, whatever the editor shows; false until it has a GPU
    // texture, or when the layer is off.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;

    float GetDepthLevel() const { return m_DepthLevel; }
    void SetDepthLevel(float depth) { m_DepthLevel = depth; }
    bool IsCollidable() const { return m_bCollidable; }
    void SetCollidable(bool collidable) { m_bCollidable = collidable; }

private:
    float m_DepthLevel = 0.0f;
    bool m_bCollidable = false;
};
