// PunchGadget: the melee base. It keeps the target box (its half extents and the offset from the
// owner), whether the owner may be hit by its own swing, the height allowance for what lies below
// the owner's feet, the pending sounds and the fanfare watch; the blow torch and the fire punch
// run their own control on top of its set-up, equip and target point. Its run-time block (48
// bytes) is saved after the subclass's and before the gadget base's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class BaseMesh;
class PhysicsEntity;

extern const CLSID CLSID_PunchGadget;

class PunchGadget : public BaseGadget
{
public:
    // Where the melee gadgets draw their target boxes.
    static constexpr const char* kDebugLayer = "FWDP_Transparent:WS_LandscapeFG";
    // Where the swing's own box is drawn.
    static constexpr const char* kPunchDebugLayer = "PostProcessA:ParticlesAdditive";
    // Below this speed an entity counts as at rest for a swing that spares moving ones.
    static constexpr float kMovingThreshold = 1.0f / 65536.0f;
    enum State : uint32_t
    {
        kPunch_Ready = 0,
        kPunch_WindUp = 1,
        kPunch_Punching = 2,
        kPunch_Recovering = 3,
        kPunch_Finishing = 4,
        kPunch_Finished = 5,
    };

    struct PunchBlock
    {
        uint32_t state;
        uint8_t playsFanfare;
        uint8_t fanfareSettled;
        uint8_t reserved6[2];
        int32_t fanfareTarget;
        uint8_t debugLines;
        uint8_t punched;
        uint8_t fixedOffset;
        uint8_t reserved15;
        float lastPunchHoldEnd;
        float punchHold;
        uint32_t punchCount;
        uint32_t punchesAllowed;
        float phaseEnd;
        uint8_t movedSinceFinishing;
        uint8_t swingSoundPending;
        uint8_t impactSoundPending;
        uint8_t fanfarePending;
        float soundPosition[2];
    };

    // What SetUp and Equip read (not part of the snapshot: SetUp finds it again).
    struct PunchSettings
    {
        float targetHalfSize[2];
        float heightAllowance;
        bool canPunchSelf;
        bool canPunchMoving;
        bool preventHittingTargetsBehind;
        float targetOffset[2];
        bool outwardForce;
        XString secondaryMesh;
        XString secondaryMeshLocator;
        XString secondaryMeshAnim;
        XString swingSound;
        XString impactSound;
        XString fanfareSound;
        XString explosionParticleName;
        float explosionParticleOffset[2];
        float dropRadialOffset[2];
        float dropOriginOffset[2];
        float prePunchLength;
        float backFlipLength;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Unequip(ControlState* control) override;
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;

    // The melee hooks: the watch over the last punched creature, and its fanfare once pending.
    virtual void WatchFanfareTarget(ControlState& control);
    virtual void PlayPendingFanfare();

    // One swing at the box: every suitable body in it takes the gadget's blast. Forced (the
    // mech's landing) plays the impact at the owner even when nothing was hit.
    void Punch(ControlState& control, bool force);

    // The world point at the target offset from a landscape position (the control state's own
    // position when none is given): x mirrored for facing left, the offset turned with the aim
    // unless it is fixed or zero.
    XVector2f GetTargetPoint(const ControlState& control, const XVector2f* landscapePosition = nullptr) const;
    // The same from a world position and a facing (1 right).
    XVector2f GetTargetCentre(const XVector2f& ownerWorld, int32_t facingRight) const;

    const XVector2f GetTargetHalfSize() const { return {m_punch.targetHalfSize[0], m_punch.targetHalfSize[1]}; }
    float GetHeightAllowance() const { return m_punch.heightAllowance; }
    bool CanPunchSelf() const { return m_punch.canPunchSelf; }
    bool IsFixedOffset() const { return m_punchBlock.fixedOffset != 0; }
    const PunchBlock& GetPunchBlock() const { return m_punchBlock; }
    const PunchSettings& GetPunchSettings() const { return m_punch; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit PunchGadget(HuxClass* record = GetStaticClass());
    ~PunchGadget() override;

    void ReadDefinitionKeys() override;

    // ---- what the melee subclasses share ----
    // Creatures, mines, crates, sentry guns, magnets, oil drums, vehicles and their guns, and
    // groups 22 and 23: what a melee box hits.
    static bool IsMeleeGroup(int32_t group);
    // A rectangle (left, top, right, bottom; world) against the box centre +- the half size.
    static bool Overlaps(const float (&bounds)[4], const XVector2f& centre, const XVector2f& half);
    // The box centre +- the target half size as two red lines, horizontal and vertical through
    // the centre, on the landscape's foreground layer for this frame.
    void DrawTargetBox(const XVector2f& centre, const char* layer = kDebugLayer) const;
    // The gadget's explosion set up at a world point (no new id), copied, carrying the control's
    // owner entity, team and creature.
    ExplosionDesc MeleeBlast(const XVector2f& worldPoint, const ControlState& control);
    // A crate hit by the box is first collected for the owner (its creature, or the driver of
    // its vehicle); only the real world's crates are collected.
    void CollectCrateFor(PhysicsEntity* crate);
    // A mesh made by class id and attached as this gadget's child task.
    HuxPtr<BaseMesh> MakeChildMesh();
    // The owner's own creature or vehicle, unless the box may hit it.
    bool IsSpared(DestructibleEntity* entity) const;

    PunchBlock m_punchBlock;
    PunchSettings m_punch{};
    HuxPtr<BaseMesh> m_pSecondaryMesh;

private:
    // The definition's settings no snapshot carries, for the set-up and a load alike.
    void ReadPunchKeys();
    void UpdateReady(ControlState& control, float now);
    void UpdateWindUp(ControlState& control, float now);
    void UpdatePunching(ControlState& control, float now);
    void Finish(ControlState& control);
    // Walking, jumping or falling after the swing latches; bit 21 tells the owner it has not.
    void UpdateMovedLatch(ControlState& control);
    // The body the swing passes over: not a melee target, the owner, moving, mask-less, outside
    // the box, below the feet or behind the owner.
    bool IsSkippedByPunch(PhysicsEntity* entity, const ControlState& control, const XVector2f& centre,
                          const XVector2f& owner);
    // The swing's blast for one body, pushed from the origin, owned by the control's owner.
    ExplosionDesc PunchBlast(const XVector2f& origin, const ControlState& control) const;
};

static_assert(sizeof(PunchGadget::PunchBlock) == 48, "the punch block is 48 bytes");
static_assert(offsetof(PunchGadget::PunchBlock, fanfareTarget) == 8 && offsetof(PunchGadget::PunchBlock, lastPunchHoldEnd) == 16 &&
                  offsetof(PunchGadget::PunchBlock, movedSinceFinishing) == 36 &&
                  offsetof(PunchGadget::PunchBlock, soundPosition) == 40,
              "the punch block keeps its offsets");
