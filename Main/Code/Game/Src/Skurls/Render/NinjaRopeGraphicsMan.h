// NinjaRopeGraphicsMan: draws the ropes of the round. The round logic makes it by class id and attaches
// it; while it exists it is published. It holds 18 rope slots (three rope kinds of six ropes) into which
// the rope physics writes each rope's polyline every frame; drawing them comes with the rope meshes, so
// until then the points are only kept.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_NinjaRopeGraphicsMan;

// One rope's polyline in landscape coordinates, first point at the grapple.
struct RopeLineRecord
{
    static constexpr uint32_t kPointCapacity = 129;

    float points[kPointCapacity][2];
    uint64_t count;
};

class NinjaRopeGraphicsMan : public BaseManager, public PublishedInstance<NinjaRopeGraphicsMan>
{
public:
    static constexpr int32_t kKindCount = 3;
    static constexpr int32_t kRopesPerKind = 6;
    static constexpr int32_t kSlotCount = kKindCount * kRopesPerKind;

    // "kRopeGraphics_NinjaRope" 0, "kRopeGraphics_NinjaRopePro" 1, "kRopeGraphics_NinjaRopeEasy" 2 (any
    // case); any other name 0.
    static int32_t GetRopeKind(const char* name);
    // 6 for kinds 0 and above, 1 for a negative kind.
    static int32_t GetRopeCount(int32_t kind);
    // Slot kind x 6 + index when that is below 18; null otherwise and for a negative kind or index.
    RopeLineRecord* GetRopeSlot(int32_t kind, int32_t index);

    void Initialise() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit NinjaRopeGraphicsMan(HuxClass* record = GetStaticClass());
    ~NinjaRopeGraphicsMan() override = default;

private:
    RopeLineRecord m_slots[kSlotCount] = {};
};
