// CrateMan: the crates of a round. It reads the crate tuning once, keeps a fixed pool of crates
// per type (its children for the whole round), drops crates in the turn's crate phase, spawns
// them for scripts and land objects, hands a crate in play to the collector of the right
// alliance, and keeps each alliance's vital-crate flags, which the round's judge reads. The round
// logic makes it by class id and attaches it; while it exists it is published.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/Equip/CrateContents.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_CrateMan;

class BaseCrate;
class BaseVehicle;
class LandscapeMan;
class VehicleCrate;
struct PlacementArea;
class PhysicsEntity;
class Skurl;

class CrateMan : public BaseManager, public PublishedInstance<CrateMan>
{
public:
    static constexpr uint32_t kMaxPoolSize = 20;
    static constexpr uint32_t kTypeCount = 6;
    static constexpr const char* kTuningPath = "scripts:/Scripts/Crates.txt";

    // Saved in snapshots.
    struct StateBlock
    {
        float inputValue;
        uint8_t inputState;
        uint8_t inputEnabled;
        uint8_t reserved6[2];
        int32_t fortDropCounter;
        uint8_t vitalSpawned[4];
        uint8_t vitalLost[4];
    };

    static CrateMan* Get() { return GetInstance(); }

    // The alliance's (0 to 3) vital crate: whether one was spawned, whether it was lost (sunk or
    // destroyed), and whether it was collected (not lost, and none of the alliance's vital
    // crates is still in play).
    virtual bool HasVitalCrate(uint32_t alliance);
    virtual bool IsVitalCrateCollected(uint32_t alliance);
    virtual bool IsVitalCrateLost(uint32_t alliance);
    void SetVitalCrateLost(uint32_t alliance);

    // The turn's crate phase: the "DropCrate" input is heard between entering and leaving it;
    // the drop answers how many crates fell; settled once every crate in play is idle.
    void EnterCrateDrop();
    uint32_t DropCrates();
    bool AreCratesSettled() const;
    void LeaveCrateDrop();
    // One drop: the type dropped, 0 when none.
    uint32_t DropCrate();

    // A crate of the type at the world position (sunk onto the land with place on ground)
    // holding the content; null when the landscape holds "MaxCratesOnLandscape" crates already,
    // the type or content is unknown, or no pooled crate of the type is free.
    virtual BaseCrate* SpawnCrate(uint32_t type, const XVector2f& position, bool placeOnGround, uint32_t content,
                                  int32_t quantity, bool vital, bool silent, float heightOffset, bool parachute,
                                  bool indestructible, bool dropFromPosition, int32_t alliance, uint32_t eventId);
    // A crate amount as a mission or the match description gives it (unsigned, any size) as the
    // spawn's quantity: held to the largest the quantity holds rather than wrapped negative
    // (where it would read as no amount at all, or as harm).
    static int32_t QuantityFromAmount(uint32_t amount)
    {
        return amount > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(amount);
    }

    // A free vehicle of the type (1..8) brought in by a free vehicle crate at the world position;
    // null when four or more vehicles of its class are alive, or none of the type is free.
    virtual BaseVehicle* SpawnVehicleCrate(uint32_t vehicleType, const XVector2f& position, bool parachute,
                                           int32_t facing);

    // The first crate in play within the collector's reach decides the frame: taken when its
    // alliance allows.
    void CheckCollection(Skurl* collector);
    // The crate when it is one of the pools' crates in play and the collector's alliance may take
    // it (it has none, or the collector's): with collect set it is handed over (the collector is
    // told the crate's type either way). True when taken, false for a simulated collector.
    virtual bool CollectCrate(Skurl* collector, PhysicsEntity* crate, bool collect);

    // A logical input event for the "DropCrate" action (kinds -2 .. 18 of the input layer).
    void OnInputEvent(int32_t kind, bool forDropAction, float value);

    // The pooled crate of a type (0..5) and slot, null past the pool or where creation failed;
    // the pool's size (20, or 2 in a match of Type 0; fixed at Initialise).
    BaseCrate* GetPooledCrate(uint32_t type, uint32_t slot) const;
    uint32_t GetPoolSize() const { return m_poolSize; }
    // The first crate of the type's pool that is out of play, null when there is none.
    BaseCrate* FindFreeCrate(uint32_t type) const;
    // Crates in play over all pools.
    uint32_t CountActiveCrates() const;
    // The type's list as loaded, and as filtered for the current drop.
    const CrateContentList& GetLoadedList(uint32_t type) const { return m_loaded[type < kTypeCount ? type : 0]; }
    CrateContentList& GetWorkingList(uint32_t type) { return m_working[type < kTypeCount ? type : 0]; }
    const StateBlock& GetStateBlock() const { return m_block; }
    const HuxScript::Datum* GetTuning() const { return m_tuning.Get(); }

    // The drop's type from the six chances (0 None .. 5) and the roll: the first type with a
    // chance above 0 whose closed span holds the roll (a roll on a boundary goes to the lower
    // type); 0 when none does.
    static uint32_t PickDropType(const float (&chances)[kTypeCount], float roll);

    void Initialise() override;
    float Update(float gameTime) override;
    // Off the drop node, and the input handler let go of.
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CrateMan(HuxClass* record = GetStaticClass());
    // A manager freed with its tree, never detached, takes its input handler with it.
    ~CrateMan() override;

private:
    // The active pooled crate that is this entity, or null.
    BaseCrate* FindActiveCrate(const PhysicsEntity* crate) const;
    void GiveCrate(BaseCrate* crate, Skurl* collector);
    void FilterContentLists();
    void FilterVehicles(CrateContentList& list);
    // A vehicle drawn from the vehicle list, placed and delivered by the crate; false, and the
    // vehicle back in its pool, when it cannot be.
    bool DropVehicle(VehicleCrate* crate, LandscapeMan& land, const PlacementArea& area);
    uint32_t ReadUnsigned(const char* key) const;
    void ResetInput();
    static int32_t OnRoutedInput(void* context, int32_t kind, int32_t action, float value);

    StateBlock m_block;
    HuxPtr<HuxScript::Datum> m_tuning;
    CrateContentList m_loaded[kTypeCount];
    CrateContentList m_working[kTypeCount];
    // Pool 0 (no type) stays empty; the pointers are held as the tree's children.
    BaseCrate* m_pools[kTypeCount][kMaxPoolSize] = {};
    uint32_t m_poolSize = 0;
    // The "DropCrate" action's index, looked up once; -1 when the table has none.
    int32_t m_dropAction = -1;
};

static_assert(sizeof(CrateMan::StateBlock) == 20, "the crate manager's block is 20 bytes");
