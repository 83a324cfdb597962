// BoxCollisionMask: a bitmap mask that meets the land, the water and other boxes by its
// rectangle alone, and pure bitmap masks (the creature) by its pixels. Most payloads, the
// vehicles, crates, static guns and giblets carry one.
#pragma once

#include "Skurls/Physics/Collision/BitmapCollisionMask.h"

class BoxCollisionMask : public BitmapCollisionMask
{
public:
    // As a bitmap mask of the same rectangle, then kind 4.
    BoxCollisionMask(const BitmapImage& source, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t centreX, int32_t centreY);

    // The rectangle pre-test decides against the land, the water and boxes; a pure bitmap is
    // then tested pixel by pixel.
    bool OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx, int32_t by) const override;
};
