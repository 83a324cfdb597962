// TimeBombPayload: the unwanted present, a thrown box that settles on the land and counts whole
// turns. Each turn end wakes it: a turn that passes plays its numbered switch animation and
// releases its chained payloads; when its delay has passed it waits a death delay and explodes
// with the explosion of the turn reached. Its state is the 1,428-byte block saved in front of
// the payload's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Payload/BasePayload.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_TimeBombPayload;

class TimeBombPayload : public BasePayload
{
public:
    static constexpr uint32_t kTurns = 5;
    // Land, creatures on foot, crate, sentry gun, electromagnet, oil drum, ocean, vehicle, static gun.
    static constexpr uint32_t kCollideGroups = 0xCC71E;
    static constexpr uint32_t kOceanOnly = 0x8000;
    static constexpr int32_t kInterest_Waiting = 10;

    struct Block
    {
        float spawn[2];
        float direction[2];
        uint8_t sinkingHandled;
        uint8_t pad17[3];
        int32_t deployTurn;
        uint32_t turnDelay;
        int32_t lastTurnSeen;
        float reserved32[2];
        float impactAirTimer;
        float impactAirTime;
        uint32_t maxTurnDelay;
        int32_t turnsWaited;
        int32_t checkTurn;
        int32_t reserved60;
        float phaseEnd;
        uint8_t checkPending;
        uint8_t turnEnded;
        uint8_t pad70[2];
        ExplosionDesc turnExplosions[kTurns];
        float epicentreOffsets[kTurns][2];
        float loseInterestTime;
        uint8_t unwrapSoundPending;
        uint8_t impactSoundPending;
        uint8_t pad1418[2];
        float soundPosition[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // A loaded block from a replay or a peer: the five turn explosions held as any loaded
    // explosion is, and a phase end that is no number, which no game time would ever pass (the
    // turn would wait for the present for ever), taken as passed; a live present reads again the
    // values it keeps from its data outside the block, as its deployment did in the saving world.
    void PostSnapshotLoad() override;
    void Kill() override;
    void Explode(const XVector2f& at) override;
    bool IsExplosionSuppressed() override { return m_block.sinkingHandled != 0; }
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    bool ActAtTurnEnd() override;

    void LoadTurnExplosions();
    ExplosionDesc BuildExplosionDesc();
    // "One" to "Five" for 1 to 5, else empty.
    static const char* TurnWord(int32_t k);

    const Block& GetBombBlock() const { return m_block; }
    // The animation last asked of the mesh.
    const XString& GetRequestedAnimation() const { return m_requested; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TimeBombPayload(HuxClass* record = GetStaticClass());
    ~TimeBombPayload() override;

private:
    void PlaceBackingOff(const PayloadSpawnDesc& description);
    void ReadKeptValues();
    void Rest();
    void RequestAnimation(const XString& name);
    void Idle();
    void PlayAt(const XString& name, const float (&at)[2]);

    Block m_block;
    HuxPtr<BaseSound> m_fuseSound;
    XString m_requested;
    XString m_explosionAnim;
    XString m_idleAnim;
    XString m_switchEffect;
    XString m_impactEffect;
    XString m_impactSound;
    XString m_unwrapSound;
    float m_loseInterest = 1.0f;
    float m_deathDelay = 0.0f;
    float m_uprightSpeed = 0.0f;
};

static_assert(sizeof(TimeBombPayload::Block) == 1428, "the present's block is 1,428 bytes");
static_assert(offsetof(TimeBombPayload::Block, checkPending) == 68, "check pending");
static_assert(offsetof(TimeBombPayload::Block, turnExplosions) == 72, "turn explosions");
static_assert(offsetof(TimeBombPayload::Block, epicentreOffsets) == 1372, "epicentre offsets");
static_assert(offsetof(TimeBombPayload::Block, soundPosition) == 1420, "sound position");
