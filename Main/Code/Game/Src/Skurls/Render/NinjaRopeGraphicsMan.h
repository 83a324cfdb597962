// NinjaRopeGraphicsMan: draws the ropes of the round. The round logic makes it by class id and attaches
// it; while it exists it is published. It holds 18 rope slots (three rope kinds of six ropes) into which
// the rope physics writes each rope's polyline every frame; each render update turns the polylines into
// strips in meshes made once (lazily, again after a reset) and consumes them: a rope not submitted in a
// frame is hidden in it. Nothing of it is in snapshots.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"

class IXResourceInstance;
class XPsGeoSet;
class XPsShape;
class XPsVertexDataSet;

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

    // The scene objects a slot draws with; null before the first render update builds them.
    struct Graphics
    {
        HuxPtr<IXResourceInstance> rope;
        HuxPtr<IXResourceInstance> grapple;
        HuxPtr<XPsShape> shape;
        HuxPtr<XPsGeoSet> geometry;
        HuxPtr<XPsVertexDataSet> positions;
        HuxPtr<XPsVertexDataSet> texCoords;
        float* positionData = nullptr;
        float* texCoordData = nullptr;
        // What the last update drew, for tests and the frame's own checks.
        uint32_t quads = 0;
        bool shown = false;
    };
    const Graphics& GetGraphics(int32_t slot) const { return m_graphics[slot]; }
    bool IsBuilt() const { return m_built != 0; }
    void SetDisabled(bool disabled) { m_disabled = disabled ? 1 : 0; }

    void Initialise() override;
    int32_t GetRunState() override { return 2; }
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void ReleaseReferences() override;
    void PostSnapshotLoad() override;
    // Every slot's strip from its points, then every count back to 0 (the render update's work
    // once built).
    void UpdateSlots();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit NinjaRopeGraphicsMan(HuxClass* record = GetStaticClass());
    ~NinjaRopeGraphicsMan() override;

private:
    void Build();
    void BuildSlot(int32_t slot);
    void UpdateSlot(int32_t slot);
    void ReleaseGraphics();

    RopeLineRecord m_slots[kSlotCount] = {};
    Graphics m_graphics[kSlotCount];
    uint8_t m_built = 0;
    uint8_t m_disabled = 0;
};
