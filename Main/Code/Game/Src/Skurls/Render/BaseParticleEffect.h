// BaseParticleEffect: the entity that plays one named particle effect for as long as its owner
// wants: up to 24 emitters of the particle service, each made from a template of the particle
// library and started after its own delay, placed at one position and rotation (or carried by a
// locator of a mesh) and tinted by one colour. Owners only post requests, as bits of an atomic
// command word that jobs on other threads may post to as well; the render update carries them
// out, starts delayed emitters, follows the mesh and notices burn-out. The effect is
// pause-deferred: a pause waits until it holds no description and no request. Its snapshot is
// one 244-byte block and the task flags byte; after a load the emitters are rebuilt from the
// effect-name hash.
#pragma once

#include <atomic>
#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"

struct ParticleEffectDesc;
class XEmitterEntity;

extern const CLSID CLSID_BaseParticleEffect;

class BaseParticleEffect : public BaseEntity
{
public:
    static constexpr uint32_t kMaxEmitters = 24;
    static constexpr uint32_t kNameSize = 64;

    // Effect flags.
    static constexpr uint8_t kFlag_InUse = 0x01;
    static constexpr uint8_t kFlag_Reserved = 0x02;
    static constexpr uint8_t kFlag_Playing = 0x04;
    static constexpr uint8_t kFlag_Attached = 0x10; // cleared by the effects manager
    static constexpr uint8_t kFlag_ParentToNode = 0x20;
    static constexpr uint8_t kFlag_Emitting = 0x40;
    static constexpr uint8_t kFlags_Reset = 0x98;
    // Option flags.
    static constexpr uint8_t kOption_ScaleOverride = 0x01;
    static constexpr uint8_t kOption_Updated = 0x02;
    static constexpr uint8_t kOption_FixedAngle = 0x04;
    // Attachment state.
    static constexpr uint8_t kAttach_Following = 0x01;
    static constexpr uint8_t kAttach_AttachRequested = 0x02;
    static constexpr uint8_t kAttach_DetachRequested = 0x04;
    static constexpr uint8_t kAttach_ScalesSaved = 0x08;
    static constexpr uint8_t kAttach_Detached = 0x10;
    static constexpr uint8_t kAttach_StartCaptured = 0x20;
    // Command bits.
    static constexpr uint32_t kCommand_Stop = 0x001;
    static constexpr uint32_t kCommand_Schedule = 0x002;
    static constexpr uint32_t kCommand_Rebuild = 0x004;
    static constexpr uint32_t kCommand_Destroy = 0x008;
    static constexpr uint32_t kCommand_Detach = 0x010;
    static constexpr uint32_t kCommand_Follow = 0x040;
    static constexpr uint32_t kCommand_AttachToNode = 0x080;
    static constexpr uint32_t kCommand_StopFollowing = 0x100;
    static constexpr uint32_t kCommand_LetFinish = 0x200;

    // The snapshot block, little-endian as it lies in memory.
    struct Block
    {
        char name[kNameSize];
        int32_t pass;
        float stopValue;
        float position[3];
        float rotation[3];
        float colour[4];
        float orientation[9];
        uint8_t effectFlags;
        uint8_t optionFlags;
        uint8_t reserved[2];
        uint32_t hash;
        float scale;
        int32_t mesh[2];
        char locator[kNameSize];
        float attachAngle;
        uint8_t mirror;
        uint8_t reserved2[3];
        uint8_t useOverride;
        uint8_t reserved3[3];
    };
    static_assert(sizeof(Block) == 244, "the snapshot block is 244 bytes");

    // ---- operations ----
    // Puts a free effect in use with the named effect (at most 63 characters kept); answers
    // whether the description was found. An effect in use keeps its own and answers whether it
    // holds one.
    bool SetUp(const char* name, int32_t pass, const float colour[4]);
    void Play(bool emit);
    // Emitters stop, live particles finish.
    void StopEmitting();
    // Emitters stop and their particles go.
    void StopAndClear();
    void SetEnabled(bool enabled);
    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);
    void SetOverridePosition(float x, float y, float z);
    void UseOverridePosition(bool use);
    // Follows the mesh's locator (or hangs the emitters under its node), turned by degrees.
    void AttachToMesh(BaseEntity* mesh, const char* locator, bool mirror, bool parentToNode, bool fixedAngle,
                      float degrees);
    void RequestDetach();
    void NotifyAttachedMesh();
    bool IsAlive() const;
    bool HasFinishedEmitting() const;
    void StopEmitters(bool clear);
    void SetEmitterDrift(const float drift[3]);
    // -1 without emitters.
    int32_t SetEmitterDirectionCode(uint32_t code);
    void ApplyEmitterDrift();
    void SetEmitterDriftLimits(float speed, float radius);
    // Back to the pool: out of use, every request withdrawn, release pending.
    void Reset();
    // Any thread: the bits join the command word.
    void PostRequest(uint32_t bits) { m_commands.fetch_or(bits, std::memory_order_acq_rel); }

    // ---- what owners read ----
    uint32_t GetCommands() const { return m_commands.load(std::memory_order_acquire); }
    uint8_t GetEffectFlags() const { return m_block.effectFlags; }
    void ClearEffectFlags(uint8_t bits) { m_block.effectFlags = uint8_t(m_block.effectFlags & ~bits); }
    uint8_t GetOptionFlags() const { return m_block.optionFlags; }
    void SetScaleOverride(bool on, float scale);
    float GetEmitterScale() const { return m_block.scale; }
    bool IsReleasePending() const { return m_releasePending != 0; }
    const ParticleEffectDesc* GetDescriptor() const { return m_descriptor; }
    // The name as stored, bounded to its field.
    const char* GetName(char (&out)[kNameSize + 1]) const;
    // The pass number; a stored one outside the table reads as no pass.
    int32_t GetPass() const;
    uint8_t GetAttachmentState() const { return m_attachment; }
    float GetStartTime() const { return m_startTime; }
    float GetEmitterStartTime(uint32_t i) const { return m_startTimes[i]; }
    XEmitterEntity* GetEmitter(uint32_t i) const { return m_emitters[i].Get(); }
    uint32_t GetEmitterCount() const;
    const Block& GetBlock() const { return m_block; }

    // ---- task slots ----
    void Initialise() override;
    int32_t GetRunState() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void ReleaseReferences() override;
    int32_t IsReadyToPause(float time) override;
    int32_t IsSnapshotEnabled() override;
    void PreSnapshotLoad() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseParticleEffect(HuxClass* record = GetStaticClass());
    ~BaseParticleEffect() override;

private:
    void ResetBlock();
    void ClearRunState();
    void DestroyEmitters();
    void CreateEmitters();
    void ScheduleStartTimes();
    // The burn-out test: true when destroy was requested.
    void CheckBurnOut(float renderTime);
    void UpdateTransform();
    void ApplyScales();
    bool AnyBusy() const;

    Block m_block;
    float m_startTimes[kMaxEmitters];
    uint8_t m_attachment = 0;
    float m_savedScales[kMaxEmitters];
    float m_heldPosition[3] = {0.0f, 0.0f, 0.0f};
    float m_heldRotation[3] = {0.0f, 0.0f, 0.0f};
    float m_startTime = 0.0f;
    float m_overridePosition[3] = {0.0f, 0.0f, 0.0f};
    const ParticleEffectDesc* m_descriptor = nullptr;
    HuxPtr<XEmitterEntity> m_emitters[kMaxEmitters];
    uint8_t m_started[kMaxEmitters] = {};
    uint8_t m_reactivate[kMaxEmitters] = {};
    uint8_t m_emittingEnabled = 1;
    uint8_t m_releasePending = 0;
    std::atomic<uint32_t> m_commands{0};
};
