// Giblet: a small piece of debris with a mesh that flies, tumbles, bounces with a sound, settles
// and dies in water. The giblet service (GibletMan) would make them; in this game it is switched
// off, so only the class is registered. Its saved state is a 36-byte block in front of the
// physics body's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Render/GibletDesc.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "XBase/HuxPtr.h"

class BaseMesh;

extern const CLSID CLSID_Giblet;

class Giblet : public PhysicsEntity
{
public:
    static constexpr int32_t kState_Inactive = 0;
    static constexpr int32_t kState_Flying = 1;
    static constexpr int32_t kState_Settled = 2;
    // Impacts faster than this (pixels a frame) are hard bounces.
    static constexpr float kHardBounceSpeed = 2.0f;
    // A settled giblet collides with the ocean only.
    static constexpr uint32_t kSettledGroups = 0x8000;

    struct Block
    {
        int32_t state;
        uint32_t bounceCount;
        float turn;
        float bounceReferenceTime;
        float settleTime;
        float depthRate;
        float depth;
        uint8_t playBounceSound;
        uint8_t reserved29[3];
        float bounceVolume;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    void ReleaseReferences() override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Kill() override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    bool IsExplosionProof() override;

    GibletDesc& GetDescription() { return m_description; }
    Block& GetGibletBlock() { return m_block; }
    void SetMesh(BaseMesh* mesh);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit Giblet(HuxClass* record = GetStaticClass());
    ~Giblet() override;

private:
    void FollowBody();

    GibletDesc m_description;
    HuxPtr<BaseMesh> m_pMesh;
    Block m_block;
};

static_assert(sizeof(Giblet::Block) == 36, "the giblet block is 36 bytes");
static_assert(offsetof(Giblet::Block, bounceVolume) == 32, "bounce volume");
