// WS_SGNodeZone: the base of the layout nodes that mark a zone with their extents rather than a
// point (exclusion, fort root, spawn zone). They offer the level generator no list of their
// own, keep their extents whatever their icon's size (texture 1001), and in the editor show the
// zone as a quad in their colour while the editor shows its markers.
#pragma once

#include "WorldSystem/Nodes/WS_FixedResourceProvider.h"
#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

class WS_SGNodeZone : public WS_SGNodeMarker, public WS_FixedResourceProvider
{
public:
    static constexpr uint16_t kIconTexture = 1001;

    // The zone, only while the editor shows its markers (otherwise true at once, no render id
    // taken); false until the icon has a GPU texture, or when no record is free.
    bool Render() override;
    // The zone textured with the icon in the colour on the node's layer, then the children when
    // asked; false for an inactive or invisible node or one without its icon.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;

protected:
    WS_SGNodeZone() : WS_SGNodeMarker(kIconTexture) {}
};
