// SkurlMan: the manager of a round's creatures, numbered 0 to 15 in team order. The round
// logic makes it by class id and attaches it; while it exists it is published. Here so far:
// the active creature, whose tracked position ("Pos2") the turn's wind is chosen from, and
// whether any creature is still busy or settling, which the round's judge waits out, and the
// turn and damage steps the placer drives. Until the creatures are built there is none, none is
// busy, and those steps do nothing. Its first child is the creature tracker, which it makes by
// class id as it is initialised.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class BaseEntity;
class SkurlTracker;

extern const CLSID CLSID_SkurlMan;

class SkurlMan : public BaseManager, public PublishedInstance<SkurlMan>
{
public:
    // Makes the tracker, its first child.
    void Initialise() override;
    // The tracker, null before Initialise or when its class is not registered.
    SkurlTracker* GetTracker() const { return m_tracker; }
    // The active creature, or null.
    virtual BaseEntity* GetCurrentSkurl();
    // The number of creatures of the round.
    virtual uint32_t GetCount() const { return 0; }
    // The creature at that position of the list in the live world (simulation -1) or in a
    // computer player's simulation; null at or beyond the count.
    virtual BaseEntity* GetSkurl(uint32_t index, int32_t simulation = -1);
    // True while a creature is still busy (flag: the creature code's own option).
    virtual bool IsAnySkurlBusy(bool flag);
    // True while a live creature still has something to settle.
    virtual bool IsAnySkurlSettling();
    // The turn's creature (the turn statistics' id) becomes the active one.
    virtual void BeginTurn();
    // Every creature into physics state 2 (at rest).
    virtual void SetAllAtRest();
    // Every creature applies its pending damage.
    virtual void ApplyPendingDamage();
    // The first live creature with health 0 not already dying, drowning or dead; -1 none.
    virtual int32_t FindDyingSkurl();
    // Starts that creature's death sequence (an activity of its own).
    virtual void StartDeathSequence(int32_t index);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlMan(HuxClass* record = GetStaticClass());
    ~SkurlMan() override = default;

private:
    // Held by the task tree as the manager's child.
    SkurlTracker* m_tracker = nullptr;
};
