// VehicleCrate: the crate that lowers a vehicle onto the landscape, by parachute or teleport. It
// carries no contents and hands nothing over; it holds on to the vehicle until it is at rest,
// then leaves play and the vehicle stays. Its position and animations are the vehicle's.
#pragma once

#include <cstdint>

#include "Skurls/Equip/BaseCrate.h"

extern const CLSID CLSID_VehicleCrate;

class BaseVehicle;

class VehicleCrate : public BaseCrate
{
public:
    // Saved before the crate's own block.
    struct VehicleBlock
    {
        int32_t vehicleIndex;
    };
    // The vehicle crate starts only through DeliverVehicle.
    bool Spawn(const XVector2f& worldPosition, const CrateContentList& contents, int32_t quantityOverride,
               bool parachute, bool silent, bool vital, bool indestructible, float heightOffset, bool dropFromPosition,
               int32_t alliance, uint32_t eventId) override;
    // A creature that reaches it gets nothing, and the vehicle's fall goes on.
    void Collect(Skurl* collector) override;
    // The pooled vehicle of the index (0..35) brought in at the position, by parachute from the
    // drop height or teleported; health 0 is full health. False, and nothing started, for an
    // index that names no vehicle.
    virtual bool DeliverVehicle(int32_t vehicleIndex, bool parachute, const XVector2f& position, int32_t facing,
                                uint32_t health, uint32_t maxHealth);
    void SetState(int32_t state) override;
    float Update(float gameTime) override;
    // A vehicle crate is no body: nothing damages it.
    void ApplyPendingDamage() override {}
    void UpdateAnimation(float gameTime) override;
    void PlayAnimation(uint32_t which) override;
    // At the vehicle, silent or not.
    void PlaySound(uint32_t sound) override;
    // On every part of the vehicle.
    void SetGravityResponse(float scale) override;
    // A loaded index naming no vehicle leaves nothing to follow: the crate leaves play.
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    int32_t GetDeliveredVehicleIndex() const { return m_vehicle.vehicleIndex; }
    // The carried vehicle in the crate's world, null when the index names none.
    BaseVehicle* GetVehicle() const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit VehicleCrate(HuxClass* record = GetStaticClass());
    ~VehicleCrate() override = default;

    // Without its vehicle the crate leaves play; else the shared steps with the vehicle's answers.
    void UpdateState(float gameTime) override;
    bool IsParachuteDown() override;
    bool IsCloseOver(float gameTime) override;
    float GetTeleportSeconds() const override;
    float GetRestSeconds() const override;
    bool IsAtRest() override;
    // Idle is the end: the vehicle stays, the crate leaves.
    void UpdateIdle() override;
    // Where the vehicle is now: a moving vehicle carries its pickup radius with it.
    XVector2f GetPickupCentre() override;
    // The vehicle's "Drop", "Close" and "Impact": machine-local, so looked up again after a load.
    void LookUpAnimations() override;

private:
    void FollowTo(const XVector2f& worldPosition);

    VehicleBlock m_vehicle = {-1};
};
