// LandscapeCollisionMask: the whole destructible land, 8192 x 4096 pixels with its hot spot at
// the origin of the world's collision map. Every query goes to the world system's collision
// manager, in world coordinates (y up): landscape positions are negated on the way.
#pragma once

#include "Skurls/Physics/Collision/CollisionMask.h"

class WS_System;

class LandscapeCollisionMask : public CollisionMask
{
public:
    static constexpr int32_t kWidth = 8192;
    static constexpr int32_t kHeight = 4096;

    // Takes the world system (made on first use).
    LandscapeCollisionMask();

    int32_t GetWidth() const override { return kWidth; }
    int32_t GetHeight() const override { return kHeight; }
    // A box meets the land by its rectangle (the box answers); anything else by its bytes.
    bool OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx, int32_t by) const override;
    // The world's mask test with the hot spot at (dx, -dy).
    bool OverlapsByteMask(int32_t dx, int32_t dy, const uint8_t* bytes, int32_t width, int32_t height,
                          int32_t hotX, int32_t hotY) const override;
    const uint8_t* GetByteMask() const override { return nullptr; }
    // The world's point test at (x, -y).
    bool IsPointSolid(int32_t x, int32_t y) const override;
    // Any solid land in the world rectangle.
    bool IsRectSolid(const WS_Rect& rect) const;

private:
    WS_System* m_world;
};
