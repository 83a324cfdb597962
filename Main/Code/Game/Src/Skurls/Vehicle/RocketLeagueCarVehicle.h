// RocketLeagueCarVehicle: the jumping car, a tank in its tilt, parts layout and drive. It may
// start a jump whenever its control state allows one, also in the air; the primary jump input,
// not Up, repeats its jump in the air; and it plays a boost sound while it climbs in a double
// jump. No vehicle type names it, so the pool never holds one: it is made by its class id.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/TankVehicle.h"

extern const CLSID CLSID_RocketLeagueCarVehicle;

class RocketLeagueCarVehicle : public TankVehicle
{
public:
    static constexpr uint32_t kMask_Side = 12;
    static constexpr uint32_t kMask_Middle = 13;
    static constexpr uint32_t kMask_Body = 14;

    void Initialise() override;
    void UpdateFiringAnimation() override { BaseVehicle::UpdateFiringAnimation(); }
    bool ShouldPlayIdle() override;
    float AdjustEffectRotation(float rotation) override { return rotation; }
    void CreateParts() override;
    void UpdateSounds(float gameTime) override;
    void ReleaseResources() override;
    bool CanStartJump() override;
    uint32_t GetAirJumpInput() override { return kInput_JumpPrimary; }

    BaseSound* GetBoostSound() const { return m_boost.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit RocketLeagueCarVehicle(HuxClass* record = GetStaticClass());
    ~RocketLeagueCarVehicle() override = default;

private:
    HuxPtr<BaseSound> m_boost;
};
