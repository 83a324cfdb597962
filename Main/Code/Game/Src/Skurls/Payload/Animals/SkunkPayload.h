// SkunkPayload: the walking skunk. Its owner's first fire press sets its fuse and starts its
// trail: every 0.1 s it releases its chained payloads from a point in front of it; a second
// press explodes it at once. Its state is a 16-byte block in front of the animal's. The
// handler's id is the fixed 0, so a skunk listens under the same name and id on every machine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/Animals/AnimalPayload.h"
#include "Skurls/Payload/Animals/PayloadInputLatch.h"

extern const CLSID CLSID_SkunkPayload;

class SkunkPayload : public AnimalPayload
{
public:
    static constexpr float kReleaseSeconds = 0.1f;
    static constexpr int32_t kHandlerId = 0;

    struct Block
    {
        PayloadInputLatch<1> input;
        float poisonTimer;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;
    void Kill() override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    // A release when its timer says so; the first call after the press starts the timer.
    void EmitPoison();

    const Block& GetSkunkBlock() const { return m_block; }
    Block& SkunkBlock() { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkunkPayload(HuxClass* record = GetStaticClass());
    ~SkunkPayload() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);

    Block m_block;
};

static_assert(sizeof(SkunkPayload::Block) == 16, "the skunk block is 16 bytes");
static_assert(offsetof(SkunkPayload::Block, poisonTimer) == 12, "poison timer");
