// SuperSheepPayload: the sheep that walks like any animal until its owner presses the fire button
// of the gadget that released it, then takes off and flies along a heading that the left and
// right buttons turn, slower under water. It collects crates it flies into and explodes on
// anything else; a second press drops it to explode at its first contact, as does the fuse's end
// in flight. Its state is a 68-byte block in front of the animal's; its input handler's id and
// sounds live outside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/Animals/AnimalPayload.h"
#include "Skurls/Payload/Animals/PayloadInputLatch.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_SuperSheepPayload;

class SuperSheepPayload : public AnimalPayload
{
public:
    enum Mode : uint32_t
    {
        kMode_Walking = 0,
        kMode_Flying = 1,
        kMode_Dropped = 2,
    };
    enum Action : uint32_t
    {
        kAction_Fire = 0,
        kAction_AltFire = 1,
        kAction_Left = 2,
        kAction_Right = 3,
    };
    // What a flight under water still meets: the ocean and vehicles.
    static constexpr uint32_t kUnderwaterGroups = 0x48000;
    static constexpr float kAirSpeed = 8.0f;
    static constexpr float kWaterSpeed = 4.0f;
    // Turns of heading a held direction button adds in one logic frame, and the most a frame takes.
    static constexpr float kSteerStep = 1.0f / 45.0f;

    struct Block
    {
        PayloadInputLatch<4> input;
        uint32_t inputSlot;
        float steering;
        uint32_t mode;
        // Turns: 0 straight up, 0.25 right, 0.5 down, 0.75 left.
        float heading;
        uint8_t underWater;
        uint8_t reserved57[3];
        int32_t aquaTrailEffect;
        int32_t bubbleEffect;
    };

    // ---- the added operations, in table order ----
    virtual void TakeOff();
    virtual void FlyStep();
    virtual void Drop();

    // ---- task, entity, body and payload operations ----
    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;
    void ResetDamageState() override;
    void Kill() override;
    bool FillExplosionDesc(ExplosionDesc& description, const XVector2f& at) override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    void GetControlFlags(PayloadInputQuery* query) override;
    void ResetFuse() override;

    void ProcessInput();
    void StartAquaEffects();
    void StopAquaEffects();

    const Block& GetSuperSheepBlock() const { return m_block; }
    Block& SuperSheepBlock() { return m_block; }
    uint32_t GetHandlerId() const { return m_handlerId; }
    uint32_t GetFlyingGroups() const { return m_flyingGroups; }
    uint32_t GetUnderwaterGroups() const { return m_underwaterGroups; }
    BaseSound* GetFlyingSound() const { return m_pFlyingSound.Get(); }
    BaseSound* GetEnterWaterSound() const { return m_pEnterWaterSound.Get(); }
    BaseSound* GetInWaterSound() const { return m_pInWaterSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SuperSheepPayload(HuxClass* record = GetStaticClass());
    ~SuperSheepPayload() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    // Below the water line (landscape y grows downwards).
    bool IsBelowWaterLine();
    void PlayLoop(BaseSound* sound);
    void StopSound(BaseSound* sound);

    uint32_t m_flyingGroups = kAnimalGroups;
    uint32_t m_underwaterGroups = 0;
    HuxPtr<BaseSound> m_pFlyingSound;
    HuxPtr<BaseSound> m_pEnterWaterSound;
    HuxPtr<BaseSound> m_pInWaterSound;
    Block m_block;
    uint32_t m_handlerId = 0;
};

static_assert(sizeof(SuperSheepPayload::Block) == 68, "the super sheep block is 68 bytes");
static_assert(offsetof(SuperSheepPayload::Block, inputSlot) == 40, "input slot");
static_assert(offsetof(SuperSheepPayload::Block, underWater) == 56, "under water");
static_assert(offsetof(SuperSheepPayload::Block, bubbleEffect) == 64, "bubble effect");
