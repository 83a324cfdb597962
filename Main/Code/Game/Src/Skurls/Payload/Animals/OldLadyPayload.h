// OldLadyPayload: the walking old lady, who leaves her chained payloads behind her with a sound,
// first after her gas delay, again after the same delay, then at random fractions of it, until
// the missile's fuse or drowning ends her. Her state is an 8-byte block in front of the animal's.
#pragma once

#include <cstdint>

#include "Skurls/Payload/Animals/AnimalPayload.h"
#include "XBase/XString.h"

extern const CLSID CLSID_OldLadyPayload;

class OldLadyPayload : public AnimalPayload
{
public:
    struct Block
    {
        float nextInterval;
        float releaseTimer;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    const Block& GetOldLadyBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit OldLadyPayload(HuxClass* record = GetStaticClass());
    ~OldLadyPayload() override;

private:
    void ReadGas();

    Block m_block;
    XString m_gasSound;
    float m_gasDelay = 0.0f;
};

static_assert(sizeof(OldLadyPayload::Block) == 8, "the old lady's block is 8 bytes");
