// SheepOnARopePayload: the sheep that fires its own ninja rope. It walks like any animal; its
// owner's fire button shoots the rope, the direction buttons swing and reel it once it holds, a
// second press lets go, and from then on it tumbles and explodes at its first contact. The rope
// is a NinjaRopePhysics child task, the creatures' own rope logic: the sheep feeds it the
// buttons, hangs on it with the rope segments it keeps in its block and turns the rope's state
// into animations, sounds and its rules of detonation. Its state is a 4,724-byte block in front
// of the animal's; the input handler's id in it is this machine's own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/Animals/AnimalPayload.h"
#include "Skurls/Payload/Animals/PayloadInputLatch.h"
#include "Skurls/Physics/RopeStore.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class NinjaRopePhysics;

extern const CLSID CLSID_SheepOnARopePayload;

class SheepOnARopePayload : public AnimalPayload
{
public:
    enum Action : uint32_t
    {
        kAction_Left = 0,
        kAction_Right = 1,
        kAction_Up = 2,
        kAction_Down = 3,
        kAction_Fire = 4,
    };
    // The rope's states as the sheep reads them.
    enum RopeState : int32_t
    {
        kRope_Ready = 0,
        kRope_Shot = 1,
        kRope_Attached = 2,
        kRope_LetGo = 3,
    };
    // Below this |vx| + |vy| after a bounce off the land a pending swing boost doubles the speed.
    static constexpr float kBoostBelow = 16.0f;
    // The limit class of a sheep without a rope: no limit.
    static constexpr int32_t kNoLimit = 3;

    // What the physics answers through the rope queries: the segments and the record of joints.
    struct RopeBuffer
    {
        RopeSegmentStore segments;
        RopeGeometry geometry;
    };

    struct Block
    {
        PayloadInputLatch<5> input;
        uint32_t handlerId;
        RopeBuffer rope;
        uint8_t ropeAnimationShown;
        uint8_t impactHandled;
        uint8_t fireHandled;
        uint8_t letGo;
        uint32_t left;
        uint32_t right;
        uint32_t up;
        uint32_t down;
        float tumbleSpin;
        float spinSpeed;
        uint8_t swingBoost;
        uint8_t hasFireAnim;
        uint8_t fireSoundPending;
        uint8_t impactSoundPending;
        uint8_t swishSoundPending;
        uint8_t reserved4705[3];
        float soundPosition[2];
        uint32_t swingDirection;
        int32_t ropeState;
    };

    // ---- the added operations, in table order ----
    virtual bool GetSwingBoostPending();
    virtual void SetSwingBoostPending(bool on);
    // The rope child, made by class id and set up from the definition; one a sheep.
    virtual void CreateRopePhysics();

    // ---- task, entity, body and payload operations ----
    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;
    void Kill() override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    void RopeBounce(PhysicsEntity* obstacle) override;
    RopeSegmentStore* GetRopeSegments() override;
    RopeGeometry* GetRopeGeometry() override;
    void UpdatePayload(float gameTime) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    void GetControlFlags(PayloadInputQuery* query) override;
    int32_t GetLimitClass() override;

    const Block& GetRopeSheepBlock() const { return m_block; }
    Block& RopeSheepBlock() { return m_block; }
    NinjaRopePhysics* GetRope() const { return m_pRope.Get(); }
    const float* GetDeadZones() const { return m_deadZones; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SheepOnARopePayload(HuxClass* record = GetStaticClass());
    ~SheepOnARopePayload() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    // Whether the action is enabled and its value is past the dead zone.
    uint32_t Beyond(uint32_t action, float deadZone) const;
    void ReadRopeSignals();
    void ShowRopeState();
    void PlayPendingSounds();
    // A crate the contact reached went to the owner.
    bool TookCrate(PhysicsEntity* other);

    HuxPtr<NinjaRopePhysics> m_pRope;
    Block m_block;
    XString m_fireSound;
    XString m_impactSound;
    XString m_impactEffect;
    XString m_swishSound;
    float m_deadZones[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(SheepOnARopePayload::RopeBuffer) == 4620, "the rope store is 4,620 bytes");
static_assert(sizeof(SheepOnARopePayload::Block) == 4724, "the rope sheep block is 4,724 bytes");
static_assert(offsetof(SheepOnARopePayload::Block, handlerId) == 48, "handler id");
static_assert(offsetof(SheepOnARopePayload::Block, rope) == 52, "rope store");
static_assert(offsetof(SheepOnARopePayload::Block, left) == 4676, "direction flags");
static_assert(offsetof(SheepOnARopePayload::Block, soundPosition) == 4708, "sound position");
static_assert(offsetof(SheepOnARopePayload::Block, ropeState) == 4720, "rope state last");
