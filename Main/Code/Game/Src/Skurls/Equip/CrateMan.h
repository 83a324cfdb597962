// CrateMan: the crates of a round: their drops, their pick-ups and a mission's per-alliance crate
// objective (collect so many crates), which the round's judge reads to end the round. The round
// logic makes it by class id and attaches it; while it exists it is published. At Initialise it
// makes a fixed pool of crates per type by class id (its children for the whole round); a crate
// in play is collected through it. Until the crate tuning is read no alliance has an objective
// and no crate is dropped.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_CrateMan;

class BaseCrate;
class PhysicsEntity;
class Skurl;

class CrateMan : public BaseManager, public PublishedInstance<CrateMan>
{
public:
    // The alliance's (0 to 3) crate objective: whether it has one, has met it (false once
    // failed), or has failed it.
    virtual bool HasCrateObjective(uint32_t alliance);
    virtual bool IsCrateObjectiveMet(uint32_t alliance);
    virtual bool IsCrateObjectiveFailed(uint32_t alliance);

    // A crate of the type at the world position (dropped onto the land with place on ground)
    // holding the content and ammo, under the event system's scene id; null when the landscape
    // holds "MaxCratesOnLandscape" crates already or no pooled crate of the type is free.
    virtual BaseCrate* CreateCrate(uint32_t typeIndex, const XVector2f& position, bool placeOnGround,
                                   uint32_t contentIndex, uint32_t customAmmo, bool isVital, uint32_t drops,
                                   float lifetime, bool isIndestructible, int32_t alliance, uint32_t sceneId);

    // The crate when it is one of the pools' crates in play and the collector's alliance may take
    // it (it has none, or the collector's): with collect set it is handed over (the collector is
    // told the crate's type either way). True when taken, false for a simulated collector.
    virtual bool CollectCrate(Skurl* collector, PhysicsEntity* crate, bool collect);

    // The pooled crate of a type (0..5) and slot, null past the pool or where creation failed;
    // the pool's size (20, or 2 in a match of Type 0; fixed at Initialise).
    BaseCrate* GetPooledCrate(uint32_t type, uint32_t slot) const;
    uint32_t GetPoolSize() const { return m_poolSize; }
    // The first crate of the type's pool that is out of play, null when there is none.
    BaseCrate* FindFreeCrate(uint32_t type) const;
    // Crates in play over all pools.
    uint32_t CountActiveCrates() const;

    void Initialise() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

    static constexpr uint32_t kMaxPoolSize = 20;

protected:
    explicit CrateMan(HuxClass* record = GetStaticClass());
    ~CrateMan() override = default;

private:
    // The active pooled crate that is this entity, or null.
    BaseCrate* FindActiveCrate(const PhysicsEntity* crate) const;
    void GiveCrate(BaseCrate* crate, Skurl* collector);

    // Pool 0 (no type) stays empty; the pointers are held as the tree's children.
    BaseCrate* m_pools[6][kMaxPoolSize] = {};
    uint32_t m_poolSize = 0;
};
