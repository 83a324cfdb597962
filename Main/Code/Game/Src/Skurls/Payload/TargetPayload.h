// TargetPayload: a mission target. The event system's target spawner makes it and registers it
// under its own id; it stands on the land (moved down to a free spot when asked) or parachutes
// in from above, takes one hit, and on the next update leaves the registry and bursts, which is
// how missions see it gone. Only flames push it. The payload manager pools 10. Its state is a
// 4-byte block in front of the payload's.
#pragma once

#include <cstdint>

#include "Skurls/Payload/BasePayload.h"

extern const CLSID CLSID_TargetPayload;

class TargetPayload : public BasePayload
{
public:
    static constexpr int32_t kState_Resting = 0;
    static constexpr int32_t kState_Falling = 1;
    static constexpr int32_t kState_Landed = 2;
    static constexpr int32_t kState_Destroyed = 3;
    // The event system's type number of targets: the high half of a target's id.
    static constexpr uint16_t kType_Target = 13023;
    // What it bumps into while placed, then once it stands (flames and barrel flames added last).
    static constexpr uint32_t kCollideGroups = 0xCC8386;
    static constexpr uint32_t kCollideGroupsWithFlames = 0xEE8386;
    static constexpr int32_t kInterest_Placed = 9;
    static constexpr float kParachuteHeight = 2000.0f;

    struct Block
    {
        int32_t state;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // A target already destroyed in the restored state leaves the registry.
    void PostSnapshotLoad() override;
    // Only flames push it; anything else answers 0.
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    // The id a spawn's script object id gives: the targets' type above its low 16 bits.
    static uint32_t EventIdFor(int32_t scriptObjectId);

    const Block& GetTargetBlock() const { return m_block; }
    Block& TargetBlock() { return m_block; }
    uint32_t GetEventId() const { return m_eventId; }
    // The mesh animation last asked for outside a simulation ("Idle", "Fall", "Land").
    const char* GetRequestedClip() const { return m_clip; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TargetPayload(HuxClass* record = GetStaticClass());
    ~TargetPayload() override;

private:
    // PlaceOnGround: down one unit at a time to the first free spot, at most to the world's bottom.
    XVector2f PlaceOnGround(XVector2f at);
    void PlayClip(const char* name);
    // Drops the registration while both halves of the id are set.
    void LeaveRegistry();

    Block m_block;
    uint32_t m_eventId = 0;
    XString m_clip;
};

static_assert(sizeof(TargetPayload::Block) == 4, "the target block is 4 bytes");
