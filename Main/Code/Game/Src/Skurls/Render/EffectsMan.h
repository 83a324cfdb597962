// EffectsMan: the match's pool of particle effects. It owns 256 slot effects that game objects
// borrow by handle (the slot index, -1 none) and 128 one-shot effects it fires and recycles
// itself. Starting, stopping and spawning are queued under one recursive lock and carried out in
// the manager's logic update, so creature jobs on the logic pool may issue them; a released slot
// is handed out again from the next logic frame on, while the render side finishes the effect
// unless it was set up anew. The round makes it by class id; while it exists it is published,
// and the statics below reach it (nothing, -1 or E_FAIL without one). Its snapshot is the
// 6,156-byte block of live count, attachments and delayed releases.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"
#include "XT/XTCriticalSection.h"

class BaseParticleEffect;
class TransientParticleEffect;

extern const CLSID CLSID_EffectsMan;

class EffectsMan : public BaseEntity, public PublishedInstance<EffectsMan>
{
public:
    static constexpr int32_t kSlots = 256;
    static constexpr int32_t kTransients = 128;
    static constexpr float kReleaseDelay = 5.0f;
    // Pass numbers index the render-pass table; the last means no pass.
    static constexpr int32_t kNoPass = 28;
    static constexpr int32_t kFrontPass = 16;
    // The request PostEffectRequest posts, and the one a dropped follower gets.
    static constexpr uint32_t kRequest_Posted = 0x010;
    static constexpr uint32_t kRequest_Detached = 0x100;

    enum CommandKind : uint32_t
    {
        kCommand_Start = 0,
        kCommand_Stop = 1,
        kCommand_Spawn = 2,
        kCommand_Clear = 3,
    };

    // What an attached slot follows: a trackable's handle and the index its indexed query takes
    // (the owner's handle and 0 for an entity itself).
    struct TrackedKey
    {
        uint32_t handle;
        uint32_t index;
    };

    struct AttachmentRecord
    {
        uint32_t handle; // all ones: none
        uint32_t index;
        uint8_t follow;
        uint8_t reserved[3];
    };
    static_assert(sizeof(AttachmentRecord) == 12, "an attachment record is 12 bytes");

    // The snapshot block, little-endian as it lies in memory.
    struct Block
    {
        uint32_t liveCount;
        AttachmentRecord attachments[kSlots];
        int32_t attached[kSlots];
        uint32_t attachedCount;
        int32_t delayed[kSlots];
        float delayedTimes[kSlots];
        uint32_t delayedCount;
    };
    static_assert(sizeof(Block) == 6156, "the snapshot block is 6,156 bytes");

    static EffectsMan* Get() { return GetInstance(); }

    // ---- slot operations (slots outside 0..255 are ignored) ----
    // The first free slot set up with the named effect, or -1 (no name, no slot free, an
    // unknown effect or a pass outside 0..28). The block is the colour.
    static int32_t CreateEffect(const char* name, int32_t pass, const float parameters[4]);
    // Queued starts, at the origin, at (x, y, 0), or there with a rotation; mode 1 emits.
    static void StartEffect(int32_t slot, uint32_t mode);
    static void StartEffectAt(int32_t slot, const XVector2f& position, uint32_t mode);
    static void StartEffectAt3D(int32_t slot, const XVector2f& position, const XVector3f& rotation, uint32_t mode);
    // Queued: 1 stops at once with the particles removed, 0 lets them finish.
    static void StopEffect(int32_t slot, uint32_t immediately);
    // Back to the pool now; the slot is handed out again from the next logic frame.
    static void ReleaseEffect(int32_t slot);
    // Released once 5 s of game time have passed and the effect stopped playing.
    static void ReleaseEffectDelayed(int32_t slot);
    // The slot follows the tracked object's "Pos2", "Off2" and, with follow, "Rot3".
    static void AttachEffect(int32_t slot, const TrackedKey& key, bool followRotation);
    static void SetEffectPosition(int32_t slot, const XVector2f& position);
    static void SetEffectPosition3D(int32_t slot, const XVector3f& position);
    static void SetEffectRotation(int32_t slot, const XVector3f& radians);
    // Rides the mesh's named attachment point: the effect's mesh binding takes the arguments as
    // they are (mirror, hang under the mesh's node, fixed angle, degrees).
    static void AttachEffectToMesh(int32_t slot, BaseEntity* mesh, const char* attachment, bool mirror,
                                   bool parentToNode, bool fixedAngle, float degrees);
    static void SetEffectScale(int32_t slot, float scale);
    static void ClearEffectScale(int32_t slot);

    // ---- one-shot effects (queued; S_OK, or E_FAIL for no name, hash 0 or a bad pass) ----
    static HRESULT SpawnTransientEffect(const char* name, int32_t pass, const XVector2f& position,
                                        const float colour[4]);
    static HRESULT SpawnTransientEffect3D(const char* name, int32_t pass, const XVector3f& position,
                                          const float colour[4]);
    static HRESULT SpawnTransientEffectById(uint32_t nameHash, int32_t pass, const XVector2f& position,
                                            const float colour[4]);
    // Queued: every one-shot reset by the next render update that finds the command.
    static void ClearTransientEffects();
    // Every one-shot reset now.
    static void KillTransientEffects();
    // Every slot effect lets go of what it holds (the round's close).
    static void StopEveryEffect();

    // ---- forwarders to the slot's effect (an empty slot does nothing) ----
    static void SetEffectEnabled(int32_t slot, bool enabled);
    static bool IsEffectAlive(int32_t slot);
    // Request 0x010 of the effect: it stays where it was placed.
    static void PostEffectRequest(int32_t slot);
    // The mesh the effect rides looks its attachment points up again.
    static void UpdateEffectMeshLink(int32_t slot, uint32_t value);
    // The emitters apply their drift.
    static void SetEffectEmitterPoint(int32_t slot, const XVector3f& point);
    // The emitters' direction code: -1 without emitters or an empty slot, else 0.
    static int32_t SetEffectEmitterValue(int32_t slot, uint32_t value);
    // The emitters' drift vector.
    static void SetEffectEmitterVector(int32_t slot, const XVector3f& vector);
    // The emitters' drift speed (value) and radius (a).
    static void SetEffectEmitterRange(int32_t slot, float value, float a, float b);
    static bool HasEffectFinished(int32_t slot);

    // ---- what tests and owners read ----
    BaseParticleEffect* GetEffect(int32_t slot) const;
    TransientParticleEffect* GetTransient(int32_t index) const;
    const Block& GetBlock() const { return m_block; }
    uint32_t GetQueuedCount();
    // Slots released in this logic frame (kept out of CreateEffect until its end).
    bool IsRecentlyReleased(int32_t slot);

    // ---- task slots ----
    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit EffectsMan(HuxClass* record = GetStaticClass());
    ~EffectsMan() override;

    // What the statics call on the published manager.
    virtual int32_t DoCreateEffect(const char* name, int32_t pass, const float parameters[4]);
    virtual void DoStartEffectAt(int32_t slot, const XVector2f& position, uint32_t mode);
    virtual void DoAttachEffect(int32_t slot, const TrackedKey& key, bool followRotation);
    virtual void DoAttachEffectToMesh(int32_t slot, BaseEntity* mesh, const char* attachment, bool mirror,
                                      bool parentToNode, bool fixedAngle, float degrees);
    virtual void DoStopEffect(int32_t slot, uint32_t immediately);
    virtual void DoSetEffectPosition(int32_t slot, const XVector2f& position);
    virtual void DoReleaseEffect(int32_t slot);
    virtual void DoReleaseEffectDelayed(int32_t slot);
    virtual void DoSpawnTransientEffect3D(const char* name, int32_t pass, const XVector3f& position,
                                          const float colour[4]);
    virtual void DoSetEffectRotation(int32_t slot, const XVector3f& radians);
    virtual void DoSpawnTransientEffectById(uint32_t nameHash, int32_t pass, const XVector2f& position,
                                            const float colour[4]);

private:
    struct Command
    {
        XString name;
        uint32_t hash = 0;
        uint32_t flags = 0;
        float position[3] = {0.0f, 0.0f, 0.0f};
        float rotation[3] = {0.0f, 0.0f, 0.0f};
        float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        int32_t slot = -1;
        uint32_t kind = kCommand_Start;
        uint8_t immediately = 0;
        uint8_t mode = 1;
    };

    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlots; }
    // The manager's effect in a slot, or null (outside 0..255, or before Initialise).
    static BaseParticleEffect* EffectOf(int32_t slot);
    bool InSimulation();
    void Queue(std::unique_ptr<Command> command);
    void QueueStart(int32_t slot, const float position[3], const float rotation[3], uint32_t mode);
    void QueueSpawn(const char* name, uint32_t hash, int32_t pass, const float position[3], const float colour[4]);
    void RemoveFromAttached(int32_t slot);
    void PurgeCommand(int32_t slot);
    void FollowAttached();
    void RunDelayedReleases(float now);
    void RunCommands();
    void Spawn(const Command& command);
    void FinishReleased();
    void ResetTransients();
    // Counts over 256 cut, entries naming no slot dropped, each logged.
    void CheckLoadedBlock();
    float GameTimeNow() const;

    std::deque<std::unique_ptr<Command>> m_queue;
    HuxPtr<BaseParticleEffect> m_effects[kSlots];
    HuxPtr<TransientParticleEffect> m_transients[kTransients];
    XTCriticalSection m_lock;
    // Released in this logic frame: kept from CreateEffect until the frame's last step.
    std::vector<int32_t> m_released;
    // Released since the last render update: finished there unless set up again.
    std::vector<int32_t> m_renderReleased;
    float m_now = 0.0f;
    Block m_block;
};
