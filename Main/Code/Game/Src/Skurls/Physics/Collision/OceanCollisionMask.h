// OceanCollisionMask: the water, everything at or below the water level. It is twice as wide
// as the world and reaches from the water level down to the drowning line, both read at each
// call, so it follows the rising water; a body meets it when the bottom of its rectangle
// reaches the water, wherever the ocean itself is placed.
#pragma once

#include "Skurls/Physics/Collision/CollisionMask.h"

class OceanCollisionMask : public CollisionMask
{
public:
    // Copies the world's bounds as they are now.
    OceanCollisionMask();

    // 2 x the world's width, truncated.
    int32_t GetWidth() const override;
    // The water level less the drowning line, each truncated (world coordinates).
    int32_t GetHeight() const override;
    // Whether b's rectangle at (bx, by) reaches down to the water; the ocean's position is not read.
    bool OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx, int32_t by) const override;
    bool OverlapsByteMask(int32_t, int32_t, const uint8_t*, int32_t, int32_t, int32_t, int32_t) const override
    {
        return false;
    }
    const uint8_t* GetByteMask() const override { return nullptr; }
    // The landscape point is at or below the water's surface.
    bool IsPointSolid(int32_t x, int32_t y) const override;

    const WS_Rect& GetBounds() const { return m_bounds; }

private:
    WS_Rect m_bounds;
};
