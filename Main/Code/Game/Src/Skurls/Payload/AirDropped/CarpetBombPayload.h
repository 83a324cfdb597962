// CarpetBombPayload: a bomb of the carpet bomb, dropped in a row from the sky. It bursts with its
// bounce explosion at each landing and, with "RandomiseBounce", leaves every landing (and any
// moment it lies still) in a randomly drawn direction, two values of the shared random sequence a
// frame; its bounce count ends it. Its state is a 36-byte block in front of the missile's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/AirDropped/FlightSound.h"
#include "Skurls/Payload/MissilePayload.h"
#include "XApp/RandomSample.h"

extern const CLSID CLSID_CarpetBombPayload;

class CarpetBombPayload : public MissilePayload
{
public:
    // A landing on the ground: what a bomb kicked before its first landing leaves as.
    static constexpr int32_t kSide_Ground = 3;
    // What a carpet bomb bounces off without bursting.
    static constexpr uint32_t kExtraGroups = 0xC0236;

    struct Block
    {
        RandomSample sampleA;
        RandomSample sampleB;
        float bounceOffset[2];
        uint32_t divisorBase;
        uint8_t bounced;
        uint8_t reserved29[3];
        int32_t impactSide;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Kill() override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    // The velocity a kick gives: the powers (the upward one already negated) scaled by the drawn
    // offsets, turned by (side - 1) quarter turns; off a wall at most 45 degrees from the vertical.
    static XVector2f BounceVelocity(int32_t side, float offsetX, float offsetY, float powerX, float powerY);

    const Block& GetCarpetBlock() const { return m_block; }
    Block& CarpetBlock() { return m_block; }
    BaseSound* GetFlightSound() const { return m_flightSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CarpetBombPayload(HuxClass* record = GetStaticClass());
    ~CarpetBombPayload() override;

private:
    void ReadDefinition();
    // Update's randomised bounce, before the missile's update.
    void Kick();

    Block m_block;
    FlightSound m_flightSound;
    float m_powerX = 0.0f;
    float m_powerY = 0.0f;
    XString m_trailSound;
    bool m_degrade = false;
    bool m_randomise = false;
};

static_assert(sizeof(CarpetBombPayload::Block) == 36, "the carpet bomb block is 36 bytes");
static_assert(offsetof(CarpetBombPayload::Block, sampleB) == 8, "sample B");
static_assert(offsetof(CarpetBombPayload::Block, bounceOffset) == 16, "bounce offset");
static_assert(offsetof(CarpetBombPayload::Block, divisorBase) == 24, "divisor base");
static_assert(offsetof(CarpetBombPayload::Block, bounced) == 28, "bounced");
static_assert(offsetof(CarpetBombPayload::Block, impactSide) == 32, "impact side");
