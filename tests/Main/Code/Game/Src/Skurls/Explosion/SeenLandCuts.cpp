/*
 * Makes the recording manager for its class id and clears a round cut from the fixture land one
 * row at a time.
 */
#include "SeenLandCuts.h"

#include "../Match/Harness/ClassSwap.h"
#include "../Physics/FixtureLand.h"
#include "XBase/XEntityClass.h"

HARNESS_FAKE_RECORD(SeenLandCuts, XEntityClass, ExplosionMan, CLSID_ExplosionMan)

IXUnknown* SeenLandCuts::Create()
{
    return static_cast<IXSerializable*>(new SeenLandCuts);
}

void SeenLandCuts::Carve(const LandCut& cut)
{
    // World y points up, the land's rows down.
    const int32_t cx = cut.x;
    const int32_t cy = -int32_t(cut.y);
    const int32_t r = cut.radius;
    for (int32_t dy = -r; dy <= r; ++dy)
    {
        int32_t dx = 0;
        // Grows dx to the widest reach inside the circle: radius 5 at dy 3 stops at 4, as 16 + 9
        // still fits 25.
        while ((dx + 1) * (dx + 1) + dy * dy <= r * r)
            ++dx;
        FixtureLand::Clear(cx - dx, cy + dy, cx + dx, cy + dy);
    }
}
