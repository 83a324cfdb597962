// DynamitePayload: the placed stick of dynamite, a missile that bounces where it is dropped,
// plays its "Go" animation and a burning-fuse sound that follows it while it moves, and explodes
// when the missile fuse ends. The payload manager pools one; its saved state is the sound's
// position (8 bytes) in front of the missile's block.
#pragma once

#include <cstddef>

#include "Skurls/Payload/MissilePayload.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_DynamitePayload;

class DynamitePayload : public MissilePayload
{
public:
    struct Block
    {
        // World position given to the fuse sound.
        float soundPosition[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Kill() override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    BaseSound* GetFuseSound() const { return m_pFuseSound.Get(); }
    XVector2f GetSoundPosition() const { return {m_block.soundPosition[0], m_block.soundPosition[1]}; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit DynamitePayload(HuxClass* record = GetStaticClass());
    ~DynamitePayload() override;

private:
    Block m_block;
    HuxPtr<BaseSound> m_pFuseSound;
};

static_assert(sizeof(DynamitePayload::Block) == 8, "the dynamite block is 8 bytes");
