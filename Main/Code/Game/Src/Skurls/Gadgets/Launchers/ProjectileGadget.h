// ProjectileGadget: the aimed launcher (bazooka, grenade and the other kind-1 weapons, and the
// guns vehicles and static guns fire). The owner aims, holds fire to power up and lets go; the
// gadget then launches one payload or a burst of them with a speed set by the power, and its use
// completes once, by the definition's "OnCompletion" mode. Run chained under a rope, jet pack or
// parachute it drops its payload straight down on the alternative fire input with no power-up.
// Its 52-byte use block goes into snapshots ahead of the angled gadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/AngledGadget.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class BasePayload;
class BaseSound;

extern const CLSID CLSID_ProjectileGadget;

class ProjectileGadget : public AngledGadget
{
public:
    static constexpr const char* kPowerUpSound = "Skurls/Weapons/PowerUp";
    static constexpr const char* kRejectSound = "Skurls/HUD/Crafting_Reject";
    static constexpr const char* kDebugPass = "PostProcessA:PPL_Debug";
    static constexpr float kFuseAnimLead = 0.05f;
    static constexpr uint32_t kFuseAnimNameLength = 15;
    static constexpr int32_t kInterest_Firing = 8;
    static constexpr int32_t kInterest_Max = 12;
    static constexpr float kChainedAim = 270.0f;

    // The use state, in snapshot order.
    struct Block
    {
        float powerStep;
        int32_t bulletsFired;
        float nextBulletTime;
        float power;
        uint8_t powering;
        uint8_t setsFuseAnim;
        uint8_t reserved18[2];
        uint32_t fireInput;
        float fuseAnimLead;
        int32_t shellEffectId;
        uint8_t fuseAnimRequested;
        // Set once the use has completed; a new use clears it. Kept in the padding so the block's
        // layout and size stay.
        uint8_t useCompleted;
        uint8_t reserved34[2];
        uint32_t lastPayload;
        float lastLaunchPosition[2];
        uint8_t rejectPlayed;
        uint8_t reserved49[3];
    };

    // What SetUp reads from the definition (not in the snapshot); a missing key keeps the value.
    struct LaunchSettings
    {
        float powerUpTime = 0.0f;
        float launchDelay = 0.0f;
        uint32_t bulletsPerShot = 0;
        float bulletDelay = 0.0f;
        float bulletDelayAlt = 0.0f;
        float maxDistBetweenBullets = -1.0f;
        float maxDistSquared = -1.0f;
        XVector2f dropRadialOffset{0.0f, 0.0f};
        XVector2f dropOriginOffset{0.0f, 0.0f};
        bool allowMoveBetweenShots = false;
        float chainedDropOffset = 0.0f;
        float chainedInheritX = 0.0f;
        float chainedInheritY = 0.0f;
        float minShotPower = 0.0f;
        float maxShotPower = 0.0f;
        float aimRandomVariation = 0.0f;
        float recoilMin = 0.0f;
        float recoilMax = 0.0f;
        XString shellEffect;
        bool waitForPayloadToExpire = false;
        bool checkDeploymentPosAndLimit = false;
        uint32_t firstPayloadOverride = 0;
        bool setDeployedInterest = false;
        int32_t deployedInterest = 0;
        XString fuseAnimName;
    };

    // ---- task slots ----
    void Initialise() override;
    // A plain task's answer: 3, or 2 while a deferred pause is pending.
    int32_t GetRunState() override;
    float RenderUpdate(float renderTime) override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // ---- gadget slots ----
    void Unequip(ControlState* control) override;
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    uint32_t GetShotsRemaining() override;

    // ---- the angled gadget's sequence ----
    void AdvanceState(ControlState* control) override;
    void OnReady(ControlState& control) override;
    void OnTriggered(ControlState& control) override;
    void OnState6(ControlState& control) override;
    void OnFiring(ControlState& control) override;
    void OnActivated(ControlState& control) override;
    void OnShutdown(ControlState& control) override;
    void ShowShot(ControlState& control) override;

    // ---- the launcher's own slots, in order ----
    virtual void SetPowerUpSoundName(const char* eventName);
    // One bullet's payload made, or null.
    virtual BasePayload* LaunchPayload(ControlState& control);
    // Called on the filled description just before the payload is made.
    virtual void FillSpawnDesc(PayloadSpawnDesc* description, const ControlState& control, int32_t simulationIndex,
                               float fuseTime);
    virtual void FireBullet(ControlState& control);

    // The description of the next bullet with the kind given; spread takes one random fraction.
    PayloadSpawnDesc BuildSpawnDesc(const ControlState& control, uint32_t kind);
    // Ends the use by the completion mode, once per use.
    void CompleteUse();

    const Block& GetLaunchBlock() const { return m_launch; }
    const LaunchSettings& GetLaunchSettings() const { return m_settingsLaunch; }
    BaseSound* GetPowerUpSound() const { return m_pPowerUpSound.Get(); }
    XVector2f GetMarkerA() const { return m_markerA; }
    XVector2f GetMarkerB() const { return m_markerB; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit ProjectileGadget(HuxClass* record = GetStaticClass());
    ~ProjectileGadget() override;

    void ReadDefinitionKeys() override;

    Block m_launch;
    LaunchSettings m_settingsLaunch;

private:
    void ReadLaunchKeys();
    // The fire input this gadget watches is valid and down.
    bool IsFireDown() const;
    bool CheckLaunch(const ControlState& control);
    void StartUse(ControlState& control);
    void UpdatePowerBar(const ControlState& control);
    void HidePowerBar();
    void UpdateMarkers(const ControlState& control);
    void RequestFuseAnim(ControlState& control);
    void StopShellEffect();
    void EndBurst(ControlState& control);

    HuxPtr<BaseSound> m_pPowerUpSound;
    XVector2f m_markerA{0.0f, 0.0f};
    XVector2f m_markerB{0.0f, 0.0f};
};

static_assert(sizeof(ProjectileGadget::Block) == 52, "the launcher's use block is 52 bytes");
static_assert(offsetof(ProjectileGadget::Block, fireInput) == 20 &&
                  offsetof(ProjectileGadget::Block, lastPayload) == 36 &&
                  offsetof(ProjectileGadget::Block, rejectPlayed) == 48,
              "the launcher's use block keeps its offsets");
