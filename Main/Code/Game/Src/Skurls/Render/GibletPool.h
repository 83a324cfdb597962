// GibletPool: a task that keeps 256 random values drawn ahead for the giblets, refilled one a
// logic frame from the first empty slot, so the draws happen on the logic thread in the same
// order on every machine. Its saved state is the 2,048 bytes of the samples.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "XApp/RandomSample.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

extern const CLSID CLSID_GibletPool;

class GibletPool : public TaskObject
{
public:
    static constexpr uint32_t kSamples = 256;
    static constexpr uint32_t kSlots = 50;
    static constexpr uint32_t kSlotReferences = 10;

    struct Block
    {
        RandomSample samples[kSamples];
    };

    // Name "UNDEFINED", index -1, no records, every slot reference cleared and every sample empty.
    void Clear();
    // Draws into the first empty sample, if any: at most one a frame.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // Takes the sample's value; the slot is empty until a later frame refills it.
    float TakeSample(uint32_t i);
    bool IsSampleHeld(uint32_t i) const { return i < kSamples && m_block.samples[i].IsHeld(); }
    const XString& GetName() const { return m_name; }
    int32_t GetIndex() const { return m_index; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GibletPool(HuxClass* record = GetStaticClass());
    ~GibletPool() override;

private:
    XString m_name;
    int32_t m_index = -1;
    const HuxScript::Datum* m_pDatum = nullptr;
    void* m_slots[kSlots][kSlotReferences] = {};
    uint32_t m_recordCount = 0;
    Block m_block;
};

static_assert(sizeof(GibletPool::Block) == 2048, "the giblet pool block is 2,048 bytes");
