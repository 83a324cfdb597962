// StaticVehiclePart: the one part of a static gun. It never walks or jumps: it stands on the
// land, falls when the land under it goes, and lands on the floor it meets. Its state is its
// snapshot, in front of the part's block.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/VehiclePart.h"

extern const CLSID CLSID_StaticVehiclePart;

class StaticVehiclePart : public VehiclePart
{
public:
    enum StaticState : int32_t
    {
        kStatic_Standing = 0,
        kStatic_Falling,
        kStatic_Landing,
        kStaticCount,
    };
    static const char* GetStaticStateName(int32_t state);

    HUX_SNAPSHOT_BLOCK_SLOTS
    // A loaded state the part cannot be in starts it falling again.
    void PostSnapshotLoad() override;
    void ResetDamageState() override;
    void UpdatePart(float gameTime) override;
    bool IsRigid() override { return false; }
    bool IsFalling() override { return m_state == kStatic_Falling; }
    void OnPartCollide(bool isThisPart, PhysicsEntity* other, int32_t side) override;
    const char* GetStateName() override { return GetStaticStateName(m_state); }

    int32_t GetStaticState() const { return m_state; }
    void SetStaticState(int32_t state) { m_state = state; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StaticVehiclePart(HuxClass* record = GetStaticClass());
    ~StaticVehiclePart() override = default;

private:
    int32_t m_state = kStatic_Falling;
};
