// VehicleMan: the round's vehicle manager, which holds the 36 pooled vehicles (four of each
// type). The round logic makes it by class id and attaches it; while it exists it is published.
// As it initialises it loads the vehicle definitions, makes the pool (every vehicle made by its
// type's class id, placed once, destroyed at once so that it waits free, paused) and revives from
// it the vehicles the match description places. It is the index every other subsystem finds a
// vehicle through, and it relays the turn's calls to every vehicle. Its snapshot is the one byte
// saying the round's vehicle sounds were stopped.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

class BaseVehicle;
class DestructibleEntity;

extern const CLSID CLSID_VehicleMan;

class VehicleMan : public BaseManager, public PublishedInstance<VehicleMan>
{
public:
    static constexpr uint32_t kPooledVehicles = 36;
    static constexpr uint32_t kPerType = 4;
    // How many vehicles of the driveable types, and how many static guns, a match places.
    static constexpr uint32_t kPlacementLimit = 4;

    static VehicleMan* Get() { return GetInstance(); }

    // The definitions, the pool and the match's vehicles.
    void Initialise() override;
    // The manager's own step; the vehicles step as its children. Answers the logic step.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // The slot of type t's copy k: (t - 1) x 4 + k. Every lookup assumes it, so a vehicle whose
    // class cannot be made leaves its slot empty rather than moving the next ones up.
    static uint32_t SlotOf(uint32_t type, uint32_t copy) { return (type - 1) * kPerType + copy; }

    // The pooled vehicle of index 0..35: the real world's for simulation index -1, else that
    // computer player's world's copy; null past 35.
    BaseVehicle* GetVehicle(uint32_t index, int32_t simulationIndex = -1) const;
    void SetVehicle(uint32_t index, BaseVehicle* vehicle);
    // The type of the vehicle in the slot; 0 for an empty slot or past 35.
    uint32_t GetVehicleTypeAt(uint32_t index) const;
    // The first of the type's four pooled vehicles whose aliveness equals the flag; null when
    // none, and for any type outside 1..8 (a type read from a file or a peer).
    BaseVehicle* FindPooledVehicle(uint32_t type, bool alive, int32_t simulationIndex = -1) const;
    // The first of the type's four that is free (not alive).
    BaseVehicle* GetFreeVehicle(uint32_t type, int32_t simulationIndex = -1) const
    {
        return FindPooledVehicle(type, false, simulationIndex);
    }
    // Alive vehicles of the driveable types (true) or of the others (false).
    uint32_t CountVehicles(bool driveable) const;
    // The alive vehicle a creature at the world position facing that way could enter: the
    // nearest within entry distance in front, else the nearest behind; the lower slot on ties.
    virtual BaseVehicle* FindEnterableVehicle(const XVector2f& worldPosition, bool facingRight);
    // The live vehicle whose bounds (the box round its parts' collision masks) hold the world
    // position: the nearest in the facing's direction (1 right, any other left), else the
    // nearest behind; the lower slot on ties; null when none holds it.
    BaseVehicle* FindVehicleAt(const XVector2f& worldPosition, uint32_t facing) const;
    // What the explosions of the badly damaged vehicles (health fraction below the given one)
    // would do to the target at the position.
    float PredictExplosionDamage(DestructibleEntity* target, const XVector2f& position, float healthFraction) const;

    // ---- the turn's relays, every filled slot in slot order ----
    bool HasPendingDamage() const;
    void ApplyPendingDamageAll();
    // The index of the first vehicle alive, not a wreck, at health 0, with no explosion scheduled
    // and not sinking; -1 when none. So vehicles explode one at a time.
    int32_t FindVehicleDueToExplode() const;
    void ScheduleVehicleExplosion(int32_t index);
    void OnTurnStartedAll();
    void ResetControlStateAll();
    void OnTurnEndedAll();
    void ForceDeactivateAll();
    // Once a round: every vehicle's sounds stopped and released.
    void SilenceVehicles();
    bool IsRoundEnded() const { return m_block.roundEnded != 0; }
    // Every vehicle's meshes back to their own depth.
    void ResetAllMeshDepths();
    // Every alive vehicle that is not a wreck takes (on) or leaves its dance.
    void SetDubstepAll(bool on);
    void SetDancing(bool on) { SetDubstepAll(on); }
    // The pool index of a vehicle, -1 when it is not in the pool.
    int32_t IndexOf(const BaseVehicle* vehicle) const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit VehicleMan(HuxClass* record = GetStaticClass());
    ~VehicleMan() override = default;

private:
    struct ManagerBlock
    {
        uint8_t roundEnded;
    };
    static_assert(sizeof(ManagerBlock) == 1, "the manager's snapshot is one byte");

    void CreatePool();
    void PlaceMatchVehicles();

    ManagerBlock m_block = {0};
    BaseVehicle* m_vehicles[kPooledVehicles] = {};
};
