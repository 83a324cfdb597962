// VehicleMan: the round's vehicle manager, which holds the 36 pooled vehicles (four of each
// type). The round logic makes it by class id and attaches it; while it exists it is published.
// Here so far: the vehicle definitions loaded when it initialises, the pool's table, filled by
// whoever makes the vehicles, its free-vehicle query, the mesh depths and the dance every
// living vehicle joins.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

class BaseVehicle;

extern const CLSID CLSID_VehicleMan;

class VehicleMan : public BaseManager, public PublishedInstance<VehicleMan>
{
public:
    static constexpr uint32_t kPooledVehicles = 36;
    static constexpr uint32_t kPerType = 4;

    static VehicleMan* Get() { return GetInstance(); }

    // The definitions loaded (once a process).
    void Initialise() override;
    // The pooled vehicle of index 0..35: the real world's for simulation index -1, else that
    // computer player's world's copy; null past 35.
    BaseVehicle* GetVehicle(uint32_t index, int32_t simulationIndex = -1) const;
    void SetVehicle(uint32_t index, BaseVehicle* vehicle);
    // The first of the type's four pooled vehicles (slots 4 type - 4 .. 4 type - 1) that is not
    // alive; null when all are, or for type 0 and types past the table.
    BaseVehicle* GetFreeVehicle(uint32_t type, int32_t simulationIndex = -1) const;
    // The vehicle a creature at the world position facing that way could enter, or null (the
    // vehicles' own reach tests come with them: until then none is within reach).
    virtual BaseVehicle* FindEnterableVehicle(const XVector2f& worldPosition, bool facingRight);
    // Every pooled vehicle of the real world that is alive and not a wreck takes (on) or leaves
    // its dance.
    void SetDancing(bool on);
    // Every vehicle's meshes back to their own depth.
    void ResetAllMeshDepths();
    // The pool index of a vehicle, -1 when it is not in the pool.
    int32_t IndexOf(const BaseVehicle* vehicle) const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit VehicleMan(HuxClass* record = GetStaticClass());
    ~VehicleMan() override = default;

private:
    BaseVehicle* m_vehicles[kPooledVehicles] = {};
};
