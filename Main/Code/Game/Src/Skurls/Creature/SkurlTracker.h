// SkurlTracker: a read-only view of the round's creatures, in creature-index order, for code
// that must not depend on the creature class (speech, creature selection, gadgets, sentry
// guns, sounds, the computer players). Once per logic frame it marks which creatures moved;
// it answers positions, properties and nearest-creature queries. The creature manager makes it
// by class id as its first child and adds each creature; while it exists it is published.
// Slot queries past 15 or on an empty slot give the empty answer and index nothing.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlTracker;

class DestructibleEntity;
class SkurlPoser;

class SkurlTracker : public BaseEntity, public PublishedInstance<SkurlTracker>
{
public:
    static constexpr uint32_t kSlots = 16;
    // A move counts when its squared length is above this.
    static constexpr float kMovedDistanceSquared = 0.1f;

    // The 148 bytes snapshots carry.
    struct Block
    {
        uint32_t count;
        float previous[kSlots][2];
        uint8_t moved[kSlots];
    };

    static SkurlTracker* Get() { return GetInstance(); }

    void Initialise() override;
    // The moved marks of the frame.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // Appends the creature at slot count; refused (false, logged) once the 16 slots are full.
    bool Add(DestructibleEntity* entity);
    uint32_t GetCount() const { return m_block.count; }
    // The creature entity of the slot, or null.
    DestructibleEntity* GetEntity(uint32_t slot) const { return slot < kSlots ? m_entities[slot] : nullptr; }

    // ---- per slot (index > 15 or an empty slot: the empty answer) ----
    XVector2f GetPosition(uint32_t slot) const;
    // The vehicle's velocity while the creature rides one that exists.
    XVector2f GetVelocity(uint32_t slot) const;
    XVector2f GetCollisionExtents(uint32_t slot) const;
    bool HasMoved(uint32_t slot) const;
    bool IsAlive(uint32_t slot) const;
    // Whether the building manager has a building recorded for the creature.
    bool IsInBuilding(uint32_t slot) const;
    bool IsInVehicle(uint32_t slot) const;
    int32_t GetHealth(uint32_t slot) const;
    XString GetName(uint32_t slot) const;
    int32_t GetTeam(uint32_t slot) const;
    int32_t GetAlliance(uint32_t slot) const;
    SkurlPoser* GetPoser(uint32_t slot) const;
    // The turn's creature (the turn statistics' current creature): (0, 0) and -1 when there is
    // none or it names no slot.
    XVector2f GetCurrentPosition() const;
    int32_t GetCurrentTeam() const;

    // ---- nearest living creature: lowest slot on ties, never the asking slot; -1 none ----
    int32_t FindNearest(const XVector2f& point) const;
    int32_t FindNearestOfTeam(uint32_t slot, int32_t team) const;
    int32_t FindNearestTeamMate(uint32_t slot) const;
    int32_t FindNearestEnemy(uint32_t slot) const;
    // -1 for team > 3; else the lowest living slot of the team (-1 none), or how many.
    int32_t FindFirstLivingOfTeam(uint32_t team) const;
    int32_t CountLivingOfTeam(uint32_t team) const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlTracker(HuxClass* record = GetStaticClass());
    ~SkurlTracker() override = default;

private:
    enum class Filter
    {
        None,
        Team,
        Enemy,
    };
    bool IsLiving(uint32_t slot) const;
    int32_t Nearest(const XVector2f& point, int32_t skip, Filter filter, int32_t value) const;
    int32_t CurrentSlot() const;

    Block m_block{};
    DestructibleEntity* m_entities[kSlots] = {};
};
