// CrateMan: the crates of a round: their drops, their pick-ups and a mission's per-alliance crate
// objective (collect so many crates), which the round's judge reads to end the round. The round
// logic makes it by class id and attaches it; while it exists it is published. Until the crates
// are built no alliance has an objective and no crate is made.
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

    // Hands the crate's contents to the collector creature when its alliance may take it; true
    // when picked up. Nothing is picked up until the crates are built.
    virtual bool CollectCrate(Skurl* collector, PhysicsEntity* crate, bool first);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CrateMan(HuxClass* record = GetStaticClass());
    ~CrateMan() override = default;
};
