// MechVehicle: the walking mech, a driveable vehicle on one mech part. On top of walking and
// jumping it glides while up is held in the air and pounds the ground with its slam, whose
// gadget writes the pound state into the control state each frame; the mech only reads it. It
// adds the glide and pound animations and sounds, footstep sounds and particles, the foot-angle
// pose, and keeps pounding, gliding, idling and firing apart. The block from the sound flags to
// the glide animation state is its snapshot, in front of the driveable vehicle's.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>

#include "Skurls/Vehicle/MobileVehicle.h"
#include "XBase/XString.h"

class MechVehicle : public MobileVehicle
{
public:
    static constexpr uint32_t kMask_Mech = 11;
    static constexpr uint32_t kFootstepSlots = 16;
    static constexpr float kFootstepLifeSecs = 2.0f;
    static constexpr uint32_t kFootAngleChannel = 8;

    enum PoundState : int32_t
    {
        kPound_Idle = 0,
        kPound_Charging = 1,
        kPound_Dropping = 2,
        kPound_Impact = 3,
        kPound_Finished = 4,
    };
    enum GlideAnimState : int32_t
    {
        kGlide_None = 0,
        kGlide_Start = 1,
        kGlide_Gliding = 2,
        kGlide_End = 3,
        kGlideStateCount,
    };
    enum MechAnimation : uint32_t
    {
        kMechAnim_Glide = 0,
        kMechAnim_GlideStart,
        kMechAnim_GlideEnd,
        kMechAnim_GlidePoundStart,
        kMechAnim_GlidePoundLoop,
        kMechAnim_PoundStart,
        kMechAnim_Pound,
        kMechAnim_FootAngle,
        kMechAnimCount,
    };
    enum MechSound : uint32_t
    {
        kMechSound_Glide = 0,
        kMechSound_GlideRelease,
        kMechSound_GlidePoundStart,
        kMechSound_GroundPoundStart,
        kMechSound_GroundPoundImpact,
        kMechSoundCount,
    };
    enum SoundFlag : uint8_t
    {
        kSoundFlag_Glide = 0x01,
        kSoundFlag_PoundStart = 0x02,
        kSoundFlag_PoundImpact = 0x04,
    };

    struct MechBlock
    {
        uint8_t soundFlags;
        uint8_t reserved0[3];
        float footstepTimer;
        float footstepInterval;
        uint8_t footFlag;
        uint8_t reserved1[3];
        int32_t glideAnimState;
    };

    void Initialise() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // A move animation restarts after a load that found the mech idling; a glide state the
    // mech cannot be in starts again from none.
    void PostSnapshotLoad() override;
    void LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth) override;
    bool IsGliding() override;
    bool IsFiringHeld() override;
    void UpdateAnimations(float gameTime) override;
    void UpdateFiringAnimation() override;
    bool ShouldPlayIdle() override;
    void UpdateSounds(float gameTime) override;
    void CreateParts() override;
    void ReleaseResources() override;
    bool IsAirborne() override;
    void UpdateMoveAnimation() override;
    int32_t SelectJumpAnimation(bool jumping, int32_t current, bool* loop) override;
    void UpdateMoveEffects() override;
    bool IsEngineRunning() override;
    // The ground pound is under way: charging, dropping or at impact.
    virtual bool IsPounding();

    int32_t GetPoundState() { return GetControlState().gadgetValue40; }
    int32_t GetMechAnimation(uint32_t which) const { return which < kMechAnimCount ? m_animations[which] : -1; }
    // The looked-up id in place of the mesh's (a mesh-less mech shows none).
    void SetMechAnimation(uint32_t which, int32_t id)
    {
        if (which < kMechAnimCount)
            m_animations[which] = id;
    }
    const MechBlock& GetMechBlock() const { return m_mech; }
    MechBlock& MutableMechBlock() { return m_mech; }
    BaseSound* GetMechSound(uint32_t which) const { return which < kMechSoundCount ? m_sounds[which].Get() : nullptr; }
    int32_t GetFootstepEffect(uint32_t slot) const { return slot < kFootstepSlots ? m_footsteps[slot] : -1; }
    float GetFootstepExpiry(uint32_t slot) const { return slot < kFootstepSlots ? m_footstepExpiry[slot] : FLT_MAX; }
    bool IsRestartMoveAnimationPending() const { return m_restartMoveAnimation; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MechVehicle(HuxClass* record = GetStaticClass());
    ~MechVehicle() override = default;

private:
    void SetSoundFlag(uint8_t flag, bool on)
    {
        m_mech.soundFlags = uint8_t(on ? m_mech.soundFlags | flag : m_mech.soundFlags & ~flag);
    }
    bool HasSoundFlag(uint8_t flag) const { return (m_mech.soundFlags & flag) != 0; }
    void PlayMechSound(uint32_t which);
    void StepGlideSound();
    void StepPoundSounds();
    void StepFootsteps(float gameTime);
    void SpawnFootstep(float gameTime);
    void FreeFootsteps();
    int32_t StepGlideAnimation(bool jumping, int32_t current, bool* loop);

    MechBlock m_mech;
    // Definition-derived and structural: never saved.
    int32_t m_animations[kMechAnimCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
    XString m_moveLeftParticle;
    XString m_moveRightParticle;
    XString m_moveLocator;
    XString m_footstepSound;
    HuxPtr<BaseSound> m_sounds[kMechSoundCount];
    int32_t m_footsteps[kFootstepSlots];
    float m_footstepExpiry[kFootstepSlots];
    bool m_restartMoveAnimation = false;
    bool m_moveAnimationRestarted = false;
};

static_assert(sizeof(MechVehicle::MechBlock) == 20, "the mech's block is 20 bytes");
static_assert(offsetof(MechVehicle::MechBlock, glideAnimState) == 16, "the glide animation state ends it");
