// BulletStrikeGadget: the satellite gun. The player picks a target and a mode (Narrow: rapid
// fire; Wide: magazine discharge); a satellite flies in above it with a spotlight and fires a
// burst of hitscan bullets down a slanted line of fire, each traced against the world's entities
// and the land and exploding where it hits. Its 212-byte block is its snapshot state, before
// BaseGadget's: the strike, then where the satellite and the spotlight stand (the meshes keep no
// state of their own in a snapshot).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/Strikes/MeshPlacement.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Payload/TracerSet.h"
#include "Skurls/Render/PostProcessEffectDesc.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class BaseMesh;
class BaseSound;
struct ControlState;

extern const CLSID CLSID_BulletStrikeGadget;

enum class BulletStrikeMode : int32_t
{
    Narrow = 0,
    Wide = 1,
};

class BulletStrikeGadget : public BaseGadget
{
public:
    enum StrikeState : int32_t
    {
        kBulletStrike_Ready = 0,
        kBulletStrike_Targeting = 1,
        kBulletStrike_Arriving = 2,
        kBulletStrike_Firing = 3,
        kBulletStrike_Leaving = 4,
        kBulletStrike_Done = 5,
    };

    // Every position may be the target.
    class TargetCallback : public TargetHelperCallback
    {
    public:
        bool IsTargetValid(const XVector2f&) override { return true; }
    };

    struct Block
    {
        int32_t strikeState;
        int32_t mode;
        float now;
        float stateStartTime;
        float leaveEndTime;
        float arriveEndTime;
        float fireEndTime;
        float targetChangeTime;
        float unused32;
        int32_t direction;
        float fireAngle;
        float strikeTop;
        float firingPoint[2];
        float lastTarget[2];
        float fireVector[2];
        uint8_t watcherNotified;
        uint8_t inSoundPending;
        uint8_t leaveSoundPending;
        uint8_t pad75;
        float origin[2];
        int32_t shellEffect;
        uint32_t bulletsLeft;
        float bulletDelay;
        float bulletCone;
        int32_t hitKind;
        float hitRadius;
        uint8_t hasTracer;
        uint8_t pad109[3];
        float impact[2];
        uint8_t impactLandPending;
        uint8_t impactVehiclePending;
        uint8_t impactWaterPending;
        uint8_t impactReleasePending;
        float nextBulletTime;
        float particleBottom;
        float particleOffset[2];
        uint32_t unused140;
        int32_t activityId;
        MeshPlacement satellite;
        MeshPlacement spotlight;
    };

    // One mode's figures.
    struct ModeSettings
    {
        uint32_t numBullets = 0;
        float cone = 0.0f;
        float delay = 0.0f;
    };

    struct Settings
    {
        XString inAnim, fireAnimNarrow, fireAnimWide, leaveAnim;
        XString spotInAnim, spotFireAnimNarrow, spotFireAnimWide, spotLeaveAnim;
        XString inSoundNarrow, inSoundWide, fireSoundNarrow, fireSoundWide;
        XString toggleNarrowSound, toggleWideSound;
        XString explosionParticle, shellEffect;
        int32_t interest = 2;
        float maxRange = 0.0f;
        float vehiclePushScalar = 0.0f;
        ModeSettings modes[2];
        XVector2f spotlightOffset{0.0f, 0.0f};
        XVector2f spotlightScale{1.0f, 1.0f};
    };

    void Initialise() override;
    float Update(float gameTime) override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PreSnapshotLoad() override;
    void PostSnapshotLoad() override;

    void Unequip(ControlState* control) override;
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void Cancel() override;
    void UpdateControl(ControlState& control) override;
    void OnTurnEndSignalled() override;

    virtual void AdvanceState();
    virtual void UpdateReady(ControlState& control);
    virtual void UpdateTargeting(ControlState& control);
    virtual void UpdateArriving(ControlState& control);
    virtual void UpdateFiring(ControlState& control);
    virtual void UpdateLeaving(ControlState& control);
    virtual void Abort();
    virtual void FireBullet(ControlState& control);
    virtual void UpdateShellEffect();

    // The firing point of a target (landscape coordinates): stepped back along the fire vector
    // until at or above the strike top, at most kMaxFiringSteps steps; a line of fire that never
    // rises fires from the target itself.
    static constexpr uint32_t kMaxFiringSteps = 100000;
    XVector2f FiringPointOf(const XVector2f& target) const;

    const Block& GetStrikeBlock() const { return m_block; }
    const TracerSet& GetTracers() const { return m_tracers; }
    const Settings& GetStrikeSettings() const { return m_settings; }
    BaseMesh* GetSatelliteMesh() const { return m_pSatellite.Get(); }
    BaseMesh* GetSpotlightMesh() const { return m_pSpotlight.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BulletStrikeGadget(HuxClass* record = GetStaticClass());
    ~BulletStrikeGadget() override;

    void ReadDefinitionKeys() override;

private:
    // The definition's settings no snapshot carries (and the sounds' names), for the set-up and
    // a load alike.
    void ReadStrikeKeys();
    void ComputeFireVector(int32_t direction);
    void TrackTarget();
    void PlaceSpotlight();
    void ReportFiringPoint();
    void ApplyMode(int32_t mode);
    void ToggleMode(TargetHelper& target);
    // The hit distance along the line from o (negative: none); kind and velocity of what was hit.
    float TraceBullet(const XVector2f& o, const XVector2f& d, ControlState& control, XVector2f* velocity);
    float TraceEntities(const XVector2f& o, const XVector2f& d, XVector2f* velocity);
    void PlaySoundsPending();
    void ClearModes(ControlState& control);

    Block m_block;
    Settings m_settings;
    TargetCallback m_callback;
    HuxPtr<BaseMesh> m_pSatellite;
    HuxPtr<BaseMesh> m_pSpotlight;
    HuxPtr<BaseSound> m_pInSounds[2];
    HuxPtr<BaseSound> m_pFireSounds[2];
    TracerSet m_tracers;
    PostProcessEffectDesc m_effects[5];
};

static_assert(sizeof(BulletStrikeGadget::Block) == 212, "the bullet strike's block is 212 bytes");
static_assert(offsetof(BulletStrikeGadget::Block, origin) == 76 && offsetof(BulletStrikeGadget::Block, hasTracer) == 108 &&
                  offsetof(BulletStrikeGadget::Block, activityId) == 144 &&
                  offsetof(BulletStrikeGadget::Block, satellite) == 148 && offsetof(BulletStrikeGadget::Block, spotlight) == 180,
              "the bullet strike's block keeps its offsets");
