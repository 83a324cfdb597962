// SheepPayload: the walking sheep, which explodes when its owner presses the fire button of the
// gadget that released it (the alternative fire button for the secondary gadget), or releases it
// when its definition says so. In training matches its jumps use six fixed strengths in turn.
// The pool's sheep listen on the payload input node from deployment to death. Its state is a
// 60-byte block in front of the animal's; the input handler's id in it is this machine's own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/Animals/AnimalPayload.h"
#include "Skurls/Payload/Animals/PayloadInputLatch.h"

extern const CLSID CLSID_SheepPayload;

class SheepPayload : public AnimalPayload
{
public:
    static constexpr uint32_t kTrainingValues = 6;
    // The match type whose sheep jump by the training values.
    static constexpr uint32_t kMatch_Training = 1;

    struct Block
    {
        PayloadInputLatch<2> input;
        uint32_t handlerId;
        uint32_t inputSlot;
        uint8_t fireOnRelease;
        uint8_t reserved29[3];
        uint32_t trainingIndex;
        float trainingValues[kTrainingValues];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;
    void Kill() override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    float NextRandom() override;

    const Block& GetSheepBlock() const { return m_block; }
    Block& SheepBlock() { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SheepPayload(HuxClass* record = GetStaticClass());
    ~SheepPayload() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);

    Block m_block;
};

static_assert(sizeof(SheepPayload::Block) == 60, "the sheep block is 60 bytes");
static_assert(offsetof(SheepPayload::Block, handlerId) == 20, "handler id");
static_assert(offsetof(SheepPayload::Block, trainingValues) == 36, "training values");
