// PoisonPayload: a cloud of poison gas. Released at a point, it rises, wanders with the wind and
// random gusts, grows from its minimum to its maximum radius over a random lifetime and poisons
// every creature within its current radius. It never collides and cannot be hit. The payload
// manager pools 64; its saved state is a 36-byte block in front of the payload base's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/BasePayload.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_PoisonPayload;

class PoisonPayload : public BasePayload
{
public:
    // The rate of a definition whose rate comes out at 0 or less: 67 frames of life.
    static constexpr float kFallbackGrowthRate = 0.015f;
    static constexpr int32_t kDebugLineCount = 12;

    struct Block
    {
        float growth;
        float growthRate;
        uint32_t minRadius;
        uint32_t maxRadius;
        uint32_t points;
        float drag;
        float lift;
        int32_t floatAnimation;
        int32_t lifetimeAnimation;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // A loaded block is outside input: a growth rate that is no positive number takes the
    // fallback and a growth that is no number counts as ended, so every cloud still dies.
    void PostSnapshotLoad() override;
    void Kill() override;
    // The cloud never joins a collision group.
    void SetInCollisionGroup(bool on) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    // growth x (max - min) + min, the maximum held to at least the minimum.
    float GetRadius() const;
    const Block& GetPoisonBlock() const { return m_block; }
    BaseSound* GetGasSound() const { return m_pGasSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit PoisonPayload(HuxClass* record = GetStaticClass());
    ~PoisonPayload() override;

private:
    void Wander();
    void PoisonCreatures();
    void DrawRadius();

    Block m_block;
    bool m_debugLines = false;
    HuxPtr<BaseSound> m_pGasSound;
};

static_assert(sizeof(PoisonPayload::Block) == 36, "the cloud block is 36 bytes");
