/*
 * Treats a box as solid, so the bounds test settles every kind it handles except a bitmap, which
 * needs pixels.
 */
#include "Skurls/Physics/Collision/BoxCollisionMask.h"

BoxCollisionMask::BoxCollisionMask(const BitmapImage& source, int32_t left, int32_t top, int32_t right,
                                   int32_t bottom, int32_t centreX, int32_t centreY)
    : BitmapCollisionMask(source, left, top, right, bottom, centreX, centreY)
{
    // Set after the base constructor, which writes the bitmap kind. It also makes the base
    // OverlapsAt skip its bounds test, already done here.
    m_kind = kCollisionMask_Box;
}

bool BoxCollisionMask::OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx,
                                  int32_t by) const
{
    if (b == nullptr || !BoundsMayOverlap(this, ax, ay, b, bx, by))
        return false;
    switch (b->GetKind())
    {
    case kCollisionMask_Landscape:
    case kCollisionMask_Ocean:
    case kCollisionMask_Box:
        return true;
    case kCollisionMask_Bitmap:
        return BitmapCollisionMask::OverlapsAt(ax, ay, b, bx, by);
    default:
        return false;
    }
}
