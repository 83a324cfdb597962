// TransientParticleEffect: one particle effect played once, fire and forget: set up by name or
// hash with a pass, a colour and a position, it starts its emitters after their delays and is
// free again (holds no description) as soon as nothing waits, emits or lives. It has no
// attachment, no rotation and no part in snapshots.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/TaskObject.h"
#include "XBase/HuxPtr.h"

struct ParticleEffectDesc;
class XEmitterEntity;

extern const CLSID CLSID_TransientParticleEffect;

class TransientParticleEffect : public TaskObject
{
public:
    static constexpr uint32_t kMaxEmitters = 24;
    static constexpr uint32_t kRequest_Create = 0x1;
    static constexpr uint32_t kRequest_Schedule = 0x2;
    static constexpr uint32_t kRequest_Position = 0x4;
    static constexpr uint32_t kRequest_Kill = 0x8;

    // Answers whether the effect was found; without it the effect stays free.
    bool SetUpByName(const char* name, int32_t pass, const float colour[4]);
    bool SetUpByHash(uint32_t hash, int32_t pass, const float colour[4]);
    void SetPosition(float x, float y, float z);
    void ScheduleStart();
    void RequestKill() { m_requests |= kRequest_Kill; }
    bool IsInUse() const { return m_descriptor != nullptr; }
    // Every emitter gone and the description dropped; the requests stay.
    void KillNow();

    uint32_t GetRequests() const { return m_requests; }
    float GetStartTime() const { return m_startTime; }
    float GetEmitterStartTime(uint32_t i) const { return m_startTimes[i]; }
    XEmitterEntity* GetEmitter(uint32_t i) const { return m_emitters[i].Get(); }
    int32_t GetPass() const { return m_pass; }

    // ---- task slots ----
    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    int32_t IsReadyToPause(float time) override;
    // Out of every snapshot: no bytes saved, loaded or compared.
    int32_t IsSnapshotEnabled() override;
    uint32_t GetSnapshotSize(uint8_t flag) override;
    uint32_t SaveSnapshot(uint8_t* out) override;
    uint32_t LoadSnapshot(const uint8_t* in) override;
    uint32_t CompareSnapshot(const uint8_t* a, const uint8_t* b, SnapshotCompare* compare, uint32_t flags) override;
    XString DescribeSnapshot() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TransientParticleEffect(HuxClass* record = GetStaticClass());
    ~TransientParticleEffect() override;

private:
    void SetUp(const ParticleEffectDesc* desc, int32_t pass, const float colour[4]);
    // The render update's work on the effect's requests and emitters.
    void Play(float renderTime);
    void CreateEmitters(float renderTime);
    void DestroyEmitters();
    bool AnyBusy() const;

    const ParticleEffectDesc* m_descriptor = nullptr;
    HuxPtr<XEmitterEntity> m_emitters[kMaxEmitters];
    float m_startTimes[kMaxEmitters] = {};
    float m_startTime = 1.0f;
    uint32_t m_requests = 0;
    int32_t m_pass = 0;
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    float m_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
