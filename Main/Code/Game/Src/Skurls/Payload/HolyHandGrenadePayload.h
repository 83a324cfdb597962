// HolyHandGrenadePayload: the thrown grenade that, once its fuse has run out and it lies still,
// plays its fanfare and activation animation before the missile's fuse delay sets it off. It
// bounces off the land, creatures and placed objects and nothing sets it off by contact. Its
// state is a 1-byte block in front of the missile's; the payload manager pools three.
#pragma once

#include <cstdint>

#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_HolyHandGrenadePayload;

class HolyHandGrenadePayload : public MissilePayload
{
public:
    // Below this speed component (pixels a frame) it lies still.
    static constexpr float kRestThreshold = 1.0f / 65536.0f;

    struct Block
    {
        uint8_t fanfarePlayed;
    };

    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    const Block& GetHolyBlock() const { return m_block; }
    Block& HolyBlock() { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit HolyHandGrenadePayload(HuxClass* record = GetStaticClass());
    ~HolyHandGrenadePayload() override;

private:
    // The named animation alone on the mesh, played once from its start.
    void PlayAlone(const char* name);

    Block m_block;
    XString m_activateAnim;
};

static_assert(sizeof(HolyHandGrenadePayload::Block) == 1, "the holy hand grenade block is 1 byte");
