// AnimalPayload: the walking payload. Once released it falls as a missile (no vertical bounce,
// no surface friction); from rest it walks one step a logic frame along the land, steps up small
// rises and down small drops, jumps over obstacles and off cliffs or explodes there as its
// definition says, turns back at walls, collects crates for its owner and plays its walking,
// jumping and sinking animations. It ends through the missile's fuse, drowning, a detonation
// request or a subclass's trigger. Its state is a 40-byte block in front of the missile's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/MissilePayload.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_AnimalPayload;

class AnimalPayload : public MissilePayload
{
public:
    enum State : int32_t
    {
        kState_None = 0,
        kState_Run = 1,
        kState_Jump = 2,
        kState_Sink = 3,
        kState_FlySuper = 4,
        kState_FlyAqua = 5,
        kState_FallSuper = 6,
        kState_Attack = 7,
        kState_Rope = 8,
        kState_RopeFire = 9,
        // The shown state before any animation was started.
        kState_NoneShown = 10,
    };
    static constexpr int32_t kSnapshotMarker = 123;
    // Land, the creature groups but the riders, crates, sentry guns, magnets, oil drums, the
    // ocean, vehicles and static guns.
    static constexpr uint32_t kAnimalGroups = 0xCC73E;
    // Seconds a walking step or a contact keeps the animal in its Run state.
    static constexpr float kStepSeconds = 0.1f;

    struct Block
    {
        int32_t marker;
        uint32_t updateCount;
        int32_t shownState;
        int32_t state;
        int32_t pendingState;
        float stepTimer;
        float attackTimer;
        float attackLength;
        float halfWidth;
        uint8_t walkingEnabled;
        uint8_t rope;
        uint8_t ropeFire;
        uint8_t reserved39;
    };

    // The walking keys of the definition; they have no coded defaults.
    struct Walk
    {
        int32_t walkSpeed = 0;
        int32_t walkHeight = 0;
        int32_t cliffHeight = 0;
        int32_t jumpDownAngle = 0;
        int32_t jumpDownSpeed = 0;
        int32_t jumpClearAngle = 0;
        int32_t jumpClearSpeed = 0;
        float walkSpriteYOffset = 0.0f;
        float roofProximity = 0.0f;
        float jumpSteepDist = 0.0f;
        float ignoreVehicleTime = 0.0f;
        XVector2f jumpBlock1 = {0.0f, 0.0f};
        XVector2f jumpBlock2 = {0.0f, 0.0f};
        XVector2f crateCollectSize = {0.0f, 0.0f};
        bool canMoveWhenDeployed = false;
    };

    // ---- the added operation ----
    // A jump at angle degrees from straight up towards the facing, at speed percent.
    virtual void Jump(int32_t angle, int32_t speed);

    // ---- task, entity, body and payload operations ----
    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void ResetDamageState() override;
    void Kill() override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    bool IgnoresCollisionWith(PhysicsEntity* other) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    void GetControlFlags(PayloadInputQuery* query) override;

    // The only way the animal's state changes: an Attack in progress holds others back.
    void SetState(int32_t state);
    // One walking step from rest; ended tells that it ended in a jump or a detonation request.
    void WalkStep(bool* ended);
    void UpdateAnimation();

    const Block& GetAnimalBlock() const { return m_block; }
    const Walk& GetWalk() const { return m_walk; }
    int32_t GetState() const { return m_block.state; }
    bool IsAliveNotDying() const { return GetLifeState() == kLife_Alive; }
    void SetRopeFlags(bool rope, bool ropeFire)
    {
        m_block.rope = rope ? 1 : 0;
        m_block.ropeFire = ropeFire ? 1 : 0;
    }
    BaseSound* GetLandscapeRunSound() const { return m_pLandscapeRunSound.Get(); }
    BaseSound* GetVehicleRunSound() const { return m_pVehicleRunSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AnimalPayload(HuxClass* record = GetStaticClass());
    ~AnimalPayload() override;

    // Whether the animal listens to its owner's buttons: real world, deployed and alive. A
    // loaded state puts the listeners back on their node by this.
    bool ListensToInput();
    // The input handler on the payload node (on) or off it; nothing inside a simulation.
    void SetListening(const char* handler, int32_t id, bool on);
    void StopRunSounds();
    // Hands the crate to the owner creature through the crate manager; false when either is missing.
    bool CollectCrate(PhysicsEntity* crate);

private:
    void ReadWalk();
    void CollectNearbyCrates();
    void ChooseNextState();
    // Answer 0 of the ground probe: the stuck slide into the free pixels below, else the turn.
    bool SlideWhenStuck(float x, float y0, float step);
    void PushAside(PhysicsEntity* other);
    void PlayRunSound(PhysicsEntity* other);

    Block m_block;
    Walk m_walk;
    uint32_t m_animalGroups = kAnimalGroups;
    HuxPtr<BaseSound> m_pVehicleRunSound;
    HuxPtr<BaseSound> m_pLandscapeRunSound;
};

static_assert(sizeof(AnimalPayload::Block) == 40, "the animal block is 40 bytes");
static_assert(offsetof(AnimalPayload::Block, halfWidth) == 32, "half width");
static_assert(offsetof(AnimalPayload::Block, walkingEnabled) == 36, "walking enabled");
