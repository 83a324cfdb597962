// StaticGun: the base of the gun emplacements a creature mans (machine gun, mortar, flame
// thrower, sniper, dubstep gun). It does not drive: one static part stands, falls and lands;
// the vehicle weapon fires. The gun shows the aim pose on channel 1, alternates the firing and
// aim poses in the rhythm of the weapon's bullet delay, hides the sight line while it is empty
// and for four frames after climbing in, and takes its part with it when it is killed. The
// occupied-frame count is its snapshot, in front of the vehicle's.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/BaseVehicle.h"

extern const CLSID CLSID_StaticGun;

class StaticGun : public BaseVehicle
{
public:
    // The sight line stays hidden for this many frames after the occupant is in place.
    static constexpr int32_t kSightLineHiddenFrames = 4;
    static constexpr uint32_t kSightLineBit = 12;
    static constexpr uint32_t kAimingRequestBit = 4;
    static constexpr uint32_t kFiringBit = 6;
    // The weapon's bullet delay before a weapon with a "Gadget" section has been read.
    static constexpr float kDefaultBulletDelay = 0.5f;

    // What the gun reads from its definition and its weapon; never saved.
    struct Rhythm
    {
        int32_t aimAnim = -1;
        int32_t firingAnim = -1;
        float aimPoseTime = 0.5f;
        float bulletDelay = kDefaultBulletDelay;
        // The on and off times of the construction delay until a weapon says otherwise.
        float onTime = 0.1f;
        float offTime = 0.4f;
        bool manualFire = false;
        bool firingPhase = false;
        float nextSwitch = 0.0f;
    };

    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Kill() override;
    void LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth) override;
    void UpdateAimAnimation() override;
    void UpdateFiringAnimation() override;

    int32_t GetOccupiedFrames() const { return m_occupiedFrames; }
    const Rhythm& GetRhythm() const { return m_rhythm; }
    Rhythm& MutableRhythm() { return m_rhythm; }
    // The on and off times of a bullet delay.
    static void SplitBulletDelay(float delay, float* on, float* off);
    bool IsSightLineShown() { return GetControlState().TestStatus(kSightLineBit); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

    // The animation channel 1 should show at the game time (the aim pose or the firing pose);
    // in automatic fire it flips the firing phase when its time has come.
    int32_t ChooseChannelOneAnimation(float gameTime);

protected:
    explicit StaticGun(HuxClass* record = GetStaticClass());
    ~StaticGun() override = default;
    // The gun's one static part of the mask, when it has none yet; then the base.
    void CreateStaticPart(uint32_t maskId);
    bool IsFiringBitSet() { return GetControlState().TestGadgetFlag(kFiringBit); }
    // The vehicle's update after the sight-line lock-out: the line hidden while the gun is
    // empty, while the occupant climbs in or out and for four frames after.
    float UpdateWithSightLineLockout(float gameTime);
    void SetSightLine(bool on) { GetControlState().SetStatus(kSightLineBit, on); }

private:
    void ReadWeaponRhythm();

    int32_t m_occupiedFrames = 0;
    Rhythm m_rhythm;
};
