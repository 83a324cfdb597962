// CollisionMask: the shape by which a simulated body touches the land, the water and other
// bodies. Four kinds: a one-bit bitmap cut from the mask sheet (exact pixels), the whole land
// (the world's collision map), the water (everything at or below the water level) and a box (a
// bitmap that meets the land, the water and other boxes by its rectangle). The masks service
// owns one per mask id; the physics step asks two placed masks whether they overlap.
// Positions are landscape coordinates (y down, whole pixels): the hot spot lies at the
// position, mask row r at landscape row y - hot y + r. Masks never change once built, so any
// thread may ask them at once.
#pragma once

#include <cstdint>

#include "WorldSystem/WS_Rect.h"
#include "XMath/XVector.h"

enum CollisionMaskKind : int32_t
{
    kCollisionMask_None = 0,
    kCollisionMask_Bitmap = 1,
    kCollisionMask_Landscape = 2,
    kCollisionMask_Ocean = 3,
    kCollisionMask_Box = 4,
};

class CollisionMask
{
public:
    // A bound value at or above this switches the circle pre-test of Overlaps off.
    static constexpr float kNoBound = 1e16f;

    virtual ~CollisionMask() = default;
    CollisionMask(const CollisionMask&) = delete;
    CollisionMask& operator=(const CollisionMask&) = delete;

    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // Whether this mask at a and b at bPosition overlap: false when both have bounds and the
    // squared distance passes their summed bound values; else OverlapsAt at the truncated
    // positions.
    bool Overlaps(const XVector2f& a, const CollisionMask* b, const XVector2f& bPosition) const;
    // The kinds' tests at whole positions. The base hands the test to b when b is wider, else
    // asks its own OverlapsByteMask with b's bytes placed relative to its centre.
    virtual bool OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx, int32_t by) const;
    // A byte mask (rows going down) with its hot spot at (dx, dy) from this mask's centre.
    virtual bool OverlapsByteMask(int32_t dx, int32_t dy, const uint8_t* bytes, int32_t width, int32_t height,
                                  int32_t hotX, int32_t hotY) const = 0;
    // One byte a pixel (1 set), row by row; null for the land and the water.
    virtual const uint8_t* GetByteMask() const = 0;
    virtual int32_t GetHotSpotX() const { return m_hotX; }
    virtual int32_t GetHotSpotY() const { return m_hotY; }
    // Whether the landscape point is solid for this mask.
    virtual bool IsPointSolid(int32_t x, int32_t y) const = 0;

    int32_t GetKind() const { return m_kind; }
    float GetBoundValue() const { return m_bound; }
    // The hot spot less half the size.
    XVector2f GetCentreOffset() const { return m_centreOffset; }
    // The world rectangle (y up) of the mask placed at the landscape position (x, y).
    WS_Rect GetWorldRect(float x, float y) const;

    // The rectangle pre-test of bitmap and box masks, by b's kind: integer rectangles against a
    // bitmap or box (touching edges count), the world's solid land within a's rectangle, the
    // water test against the ocean; false for anything else.
    static bool BoundsMayOverlap(const CollisionMask* a, int32_t ax, int32_t ay, const CollisionMask* b,
                                 int32_t bx, int32_t by);

protected:
    CollisionMask() = default;

    int32_t m_kind = kCollisionMask_None;
    int32_t m_hotX = -1;
    int32_t m_hotY = -1;
    XVector2f m_centreOffset = {0.0f, 0.0f};
    float m_bound = 0.0f;
};

// Toward zero, saturating where a cast would be undefined (NaN reads as 0).
int32_t TruncateToInt(float value);
// Whether both coordinates are numbers of finite size: a point that is not lies nowhere.
bool IsFinitePoint(const XVector2f& point);
