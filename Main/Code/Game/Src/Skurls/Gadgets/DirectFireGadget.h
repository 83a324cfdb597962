// DirectFireGadget: the guns (shotgun, uzi, minigun, the laser-sighted and static guns). A trigger
// starts a volley after a three-frame countdown; each bullet is an instant hit test along the aim
// line against the active bodies and the land, then the gun's explosion at the hit point, a
// tracer and the impact sound. The bullets of a volley come by time (automatic fire) or one per
// press (manual fire); pending damage, a cancelling press or the turn clock running out end the
// volley early. The laser sight's beam and flares, the shell casings, the fire sound and the
// dancing of every creature and vehicle belong to the real world only.
// Its 80-byte volley block is written to snapshots ahead of the angled gadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/AngledGadget.h"
#include "Skurls/Payload/TracerSet.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class BaseMesh;
class BaseSound;

extern const CLSID CLSID_DirectFireGadget;

class DirectFireGadget : public AngledGadget
{
public:
    // Collision groups no bullet can hit: 1, 6, 11, 15 and 20.
    static constexpr uint32_t kUnhittableGroups = 0x108842u;
    static constexpr int32_t kMaxWalkBackSteps = 201;
    static constexpr int32_t kTriggerFrames = 3;
    // What the last hit test met, besides a body's collision group.
    static constexpr int32_t kHit_None = 0;
    static constexpr int32_t kHit_Land = 1;
    static constexpr int32_t kHit_Water = 15;
    static constexpr const char* kLaserRenderPass = "FWDP_Transparent:WS_RenderGeometry_GameFG";
    static constexpr const char* kDebugPass = "PostProcessA:PPL_Debug";
    static constexpr float kFlareScale = 0.25f;

    // The volley block, in snapshot order.
    struct Block
    {
        float nextBulletTime;
        int32_t bulletsLeft;
        int32_t bulletsPerVolley;
        int32_t hitKind;
        float laserDirection[2];
        float laserLength;
        float muzzlePoint[2];
        float barrelPoint[2];
        int32_t shellEffectId;
        float hitTolerance;
        uint8_t hasTracer;
        uint8_t reserved53[3];
        float impactPoint[2];
        uint8_t landscapeImpactPending;
        uint8_t vehicleImpactPending;
        uint8_t waterImpactPending;
        uint8_t releasePending;
        uint8_t pushedUp;
        uint8_t reserved69[3];
        uint32_t pauseFrames;
        int32_t triggerCountdown;
    };

    // What the definition gives (SetUp) and the volley's copies of it; not in the snapshot.
    struct FireSettings
    {
        float bulletDelay;
        float scatter;
        float maxRange;
        bool manualFire;
        bool alwaysPushUp;
        XVector2f dropRadialOffset;
        XVector2f dropOriginOffset;
        bool causesDancing;
        float delaySetting;
        float scatterSetting;
        bool manualFireSetting;
        float vehiclePushSetting;
        XString fireSoundName;
        bool fireSoundIsTransient;
        XString impactEffectName;
        XString shellEffectName;
        bool allowMoveBetweenShots;
        XString laserSightMeshName;
        float laserSightLength;
        float currentVehiclePush;
        XString laserFlareMeshName;
    };

    // What a hit test reports besides its distance: the kind met and the body's previous state
    // (zero for the land).
    struct HitResult
    {
        int32_t kind;
        XVector2f previousPosition;
        XVector2f previousVelocity;
    };

    // ---- task slots ----
    void Initialise() override;
    int32_t GetRunState() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    // A simulated world's gun keeps no effect or sound of the world its bytes came from.
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // ---- gadget slots ----
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void Unequip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    uint32_t GetShotsRemaining() override { return uint32_t(m_fire.bulletsLeft); }
    bool HasLaserSight() override { return !m_settingsFire.laserSightMeshName.IsEmpty(); }
    bool ManagesOwnShots() override { return true; }

    // ---- the angled gadget's sequence ----
    void AdvanceState(ControlState* control) override;
    void OnReady(ControlState& control) override;
    void OnTriggered(ControlState& control) override;
    void OnFiring(ControlState& control) override;
    void OnShutdown(ControlState& control) override;
    void ShowShot(ControlState& control) override;

    // ---- the gun's own slots, in order ----
    virtual float GetFirstBulletDelay() { return 0.0f; }
    virtual float GetBulletDelay() { return m_settingsFire.bulletDelay; }
    virtual int32_t GetNumBullets();
    virtual void FireBullet(ControlState& control);

    // World origin and unit direction, tested in landscape coordinates (y down): the distance to
    // the first body or land pixel along the line, negative when nothing is met within the range.
    float HitTest(int32_t skurlId, int32_t vehicleIndex, const XVector2f& origin, const XVector2f& direction,
                  HitResult* result);
    // The bodies' part of it, landscape origin and direction: -1 when none is met.
    float TestEntityHits(int32_t skurlId, int32_t vehicleIndex, const XVector2f& origin, const XVector2f& direction,
                         HitResult* result);
    void PlayFireSound(const ControlState* control);
    void FireTracer(const ControlState& control, const XVector2f& worldEnd);
    float GetMaxRange() const { return m_settingsFire.maxRange; }
    XVector2f GetBarrelPoint() const { return {m_fire.barrelPoint[0], m_fire.barrelPoint[1]}; }
    XVector2f GetMuzzlePoint() const { return {m_fire.muzzlePoint[0], m_fire.muzzlePoint[1]}; }
    void SetHitKind(int32_t kind) { m_fire.hitKind = kind; }
    int32_t GetHitKind() const { return m_fire.hitKind; }
    float GetLaserLength() const { return m_fire.laserLength; }
    float GetLaserZ() const { return m_laserZ; }
    const Block& GetFireBlock() const { return m_fire; }
    const FireSettings& GetFireSettings() const { return m_settingsFire; }
    const TracerSet& GetTracer() const { return m_tracer; }
    BaseMesh* GetLaserSightMesh() const { return m_pLaserSight.Get(); }
    BaseMesh* GetFlareAtGun() const { return m_pFlareAtGun.Get(); }
    BaseMesh* GetFlareAtTarget() const { return m_pFlareAtTarget.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit DirectFireGadget(HuxClass* record = GetStaticClass());
    ~DirectFireGadget() override;

    void ReadDefinitionKeys() override;
    // A hidden mesh task made as a child of the gun (null when it cannot be made).
    HuxPtr<BaseMesh> MakeChildMesh();

    Block m_fire;
    FireSettings m_settingsFire{};

private:
    void ReadFireKeys(const HuxScript::Datum* definition);
    // World points from the control afresh: where bullets start, where the beam, tracer and
    // casings start.
    XVector2f ComputeMuzzlePoint(const ControlState& control) const;
    XVector2f ComputeBarrelPoint(const ControlState& control) const;
    void UpdatePoints(const ControlState& control);
    void UpdateLaserSight(const ControlState& control);
    void HideLaserSight();
    void StopShellEffect();
    // Every creature's reaction pose and every vehicle's dance, with "WeaponCausesDancing".
    void SetDancing(bool on);
    void PlayPendingSounds();

    TracerSet m_tracer;
    HuxPtr<BaseSound> m_pFireSound;
    HuxPtr<BaseMesh> m_pLaserSight;
    HuxPtr<BaseMesh> m_pFlareAtGun;
    HuxPtr<BaseMesh> m_pFlareAtTarget;
    int32_t m_flareAnimation = -1;
    float m_laserZ = 0.0f;
};

static_assert(sizeof(DirectFireGadget::Block) == 80, "the gun's volley block is 80 bytes");
static_assert(offsetof(DirectFireGadget::Block, hitTolerance) == 48 &&
                  offsetof(DirectFireGadget::Block, impactPoint) == 56 &&
                  offsetof(DirectFireGadget::Block, pauseFrames) == 72,
              "the gun's volley block keeps its offsets");
