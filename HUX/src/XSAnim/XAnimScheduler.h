// XAnimScheduler: sequences the clips of one XAnimInstance over time. Each mesh instance owns
// one next to its animation instance. It keeps the started and the queued animations, fades an
// animation in over those that drive the same bindings and fades them out, wraps loops, pins
// the last frame of an animation that ends, and on every Update writes the clip weights and
// time mappings into the instance and has it evaluate. One thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XSAnim/IXAnimInstance.h"
#include "XSAnim/IXAnimScheduler.h"

extern const CLSID CLSID_XAnimScheduler;

class XAnimScheduler final : public HuxObject<IXAnimScheduler, HUX::OnHeap>
{
public:
    // A record keeps its clip in 10 bits.
    static constexpr uint32_t kMaxClips = 1024;

    // A new scheduler (count 0): nothing scheduled, time 0, ids from 0; null when out of memory.
    static XAnimScheduler* Create();
    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override;

    HRESULT SetAnimInstance(IXAnimInstance* instance) override;
    uint32_t Play(uint32_t clip, uint32_t loop, uint32_t callerFlag, uint32_t manualWeight, float delay,
                  float speed, float blend) override;
    IXAnimInstance* GetAnimInstance() override { return m_instance; }
    HRESULT Update() override;
    HRESULT SetTime(float time) override;
    bool GetRemainingTime(uint32_t id, float* seconds) override;
    bool GetQueueRemainingTime(float* seconds) override;
    bool IsScheduled(uint32_t id) override;
    bool IsActive(uint32_t id) override;
    uint32_t SetLooping(uint32_t id, bool on) override;
    uint32_t Stop(int32_t id) override;
    const XAnimRecord* FindAnimation(uint32_t id) override;

    // The scheduler's time and its records, in order (for the tests and the mesh instance).
    float GetNow() const { return m_now; }
    const std::vector<XAnimRecord>& GetActive() const { return m_active; }
    const std::vector<XAnimRecord>& GetQueued() const { return m_queued; }

    HUX_BEGIN_INTERFACE_TABLE(XAnimScheduler)
    HUX_INTERFACE_ENTRY(IXAnimScheduler)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXAnimScheduler)
    HUX_END_INTERFACE_TABLE()

private:
    XAnimScheduler();
    // Every clip weight of the instance becomes 0 before it is released.
    ~XAnimScheduler() override;

    XAnimRecord* Find(uint32_t id);
    // Whether the two records' clips have a curve for a common binding.
    bool Overlap(const XAnimRecord& a, const XAnimRecord& b) const;
    void Activate(XAnimRecord record);
    void GiveTiming(const XAnimRecord& record);
    void SetWeight(const XAnimRecord& record, float weight);
    float WeightOf(const XAnimRecord& record);
    void RebuildChannelSets();
    void ZeroEveryWeight();

    // The steps of Update, in order.
    void AdvanceActive();
    void StartQueued();
    void GroupCrossFades();
    void SetWeights();
    void NormaliseCrossFades();

    HuxPtr<IXAnimInstance> m_instance;
    float m_now = 0.0f;
    std::vector<XAnimRecord> m_active; // in start order
    std::vector<XAnimRecord> m_queued; // in request order
    uint16_t m_nextId = 0;
    // Per clip, one bit per binding the clip has keys for.
    std::vector<uint32_t> m_channelSets;
    uint32_t m_setWords = 0;
    // GroupCrossFades' scratch, kept so a frame with a cross-fade allocates nothing.
    std::vector<size_t> m_overlapping;
};
