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

    void UpdateState(float gameTime) override;

private:
    enum Animation : uint32_t
    {
        kAnim_Fall = 0,
        kAnim_Close = 1,
        kAnim_Land = 2,
        kAnimCount = 3,
    };
    void SetGravityResponse(float scale);
    void FollowTo(const XVector2f& worldPosition);
    void UpdateAnimation();
    void PlayAnimation(uint32_t which);
    // The vehicle's "Drop", "Close" and "Impact": machine-local, so looked up again after a load.
    void LookUpAnimations();

    VehicleBlock m_vehicle = {-1};
    int32_t m_animations[kAnimCount] = {-1, -1, -1};
};
