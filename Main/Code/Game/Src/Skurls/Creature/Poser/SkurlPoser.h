// SkurlPoser: the creature's presentation entity. The creature makes one by class id as its
// child and drives it: once per logic frame with its position, facing and state (the body
// clip, the idle acting chosen from the animation groups, the held gadget's phases, the
// thought bubble, gravestone, surrender and skid), once per render update to pose the mesh of
// SkurlPoserCore. The logic half is game state (a 596-byte block in snapshots, its random
// choices drawn ahead into a pool of 16 samples from LogicalRandom); a simulation copy runs
// the logic and shows nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Creature/Poser/GadgetPoserDef.h"
#include "Skurls/Creature/Poser/SkurlPoserCore.h"
#include "XApp/RandomSample.h"

class BaseMesh;
class BaseSound;

extern const CLSID CLSID_SkurlPoser;

class SkurlPoser : public SkurlPoserCore
{
public:
    static constexpr const char* kGroupsFile = "scripts:/Scripts/SkurlAnimationGroups.txt";
    static constexpr uint32_t kGroups = 13;
    static constexpr uint32_t kFadeSlots = 5;
    static constexpr uint32_t kPoolSize = 16;
    static constexpr float kDepthStep = 1.44f;
    static const char* const kGroupNames[kGroups];
    enum Group : int32_t
    {
        kGroup_Breathe, kGroup_Dying, kGroup_Drowning, kGroup_RandomIdles, kGroup_PoisonedIdles,
        kGroup_LowHealthBreathe, kGroup_LowHealthPoisonedIdles, kGroup_PayloadLandedNearby,
        kGroup_TookFallingDamage, kGroup_HurtOwnTeam, kGroup_DidNoDamage, kGroup_Crafting, kGroup_Dancing
    };
    // The named clips looked up with their lengths.
    enum Named : uint32_t
    {
        kWalk, kFall, kBreathe, kJump, kJumpUp, kBackflip, kForwardflip, kJumpStart, kLand, kSkidToStand,
        kRecover, kSurrender, kRecoverBurried, kElectrocuted, kBlastflight, kSkid, kNinjarope, kTarzan,
        kUnderWater, kUnderWaterMouth, kVault, kNamedCount
    };
    static const char* const kNamedClips[kNamedCount];
    enum Tint : uint32_t
    {
        kTintPoisoned, kTintElectrocuted, kTintElectrocutedToPoisoned, kTintBurnt, kTintBurntToPoisoned,
        kTintNone, kTintCount
    };
    static const char* const kTintClips[kTintCount];
    // Condition bits.
    enum Condition : uint32_t
    {
        kPoisoned, kLowHealth, kTookFallDamage, kPlungerDeath, kGravestoneShown, kTeleportStarted,
        kSurrenderFinished, kBurning
    };

    struct GroupEntry
    {
        int32_t clip;
        float length;
        int32_t speechEvent;
    };

    // The block of game state, as snapshots carry it.
    struct Block
    {
        int32_t facing;
        float scale[3];
        float rotation[3];
        float position[2];
        float meshPosition[3];
        float gravestonePosition[3];
        // The two bytes after visible, and the block's last, are kept zero: where the render
        // side marks what it has applied (m_applied) stood here.
        uint8_t visible, reserved49, reserved50, aiming;
        float aimAngle;
        float tailBlend, tailTime;
        // the body record
        int32_t bodyState, bodyClip;
        float bodyTime, bodyWeight, bodySpeed, bodyLength;
        int32_t bodySpeech;
        uint8_t bodySpeechSent, conditionFlags, reserved106, reserved107;
        int32_t appliedState;
        int32_t fadeClips[kFadeSlots];
        float actingDue;
        int32_t requestedActing;
        float landStart, skidStopStart, blastDelay, walkSoundClock, walkSpeedFactor, extraFallTime;
        RandomSample randomPool[kPoolSize];
        int32_t randomTag;
        int32_t skidEffect;
        float skidFade;
        uint8_t skidGrounded, recoverSoundDue, teleportSoundDue, bubbleShown;
        uint8_t bubbleStarted, bubbleHidden, reserved310, reserved311;
        float blastAngle;
        int32_t thoughtKind;
        float burnClock, burnLength;
        float tintWeights[3];
        // the held gadget
        uint32_t heldGadget;
        int32_t appliedGadget;
        uint8_t forceRefresh, hasDefinition, gadgetAllowed, walkToIdle;
        int32_t gadgetPhase, previousPhase;
        uint8_t drawRequest, jetPack, removalPending, hasHoldIdle;
        float jetPackClock;
        int32_t phaseClip;
        float phaseTime, phaseWeight, phaseSpeed, phaseLength;
        float holdClock, idleWaitClock, fireCharge, fireChargeFloor;
        float removalStart;
        int32_t fireAnimType;
        float drawDelay, holdIdleWait, skurlZOffset;
        uint8_t holdWhileInvisible, alwaysShowMesh, showMeshDuringFire, firePowered;
        float aimValue;
        uint8_t blastPending, idleFirstFrame, stayInFired, reserved435;
        uint8_t reserved436[159];
        uint8_t reserved595;
    };

    // ---- set-up ----
    void SetUp(int32_t skurlIndex);
    // The creature's logic update, once per logic frame.
    using SkurlPoserCore::Update;
    void Update(BaseEntity* entity, const float position[2], const float direction[2], bool facingRight,
                bool visible, bool isActive, bool supported);

    // ---- body animation ----
    void LoadAnimationGroups();
    void SetAnimState(int32_t state);
    void RequestActing(int32_t group);
    void TickBody(float dt);
    void ApplyBody();
    float NextRandom(int32_t tag);
    void RefillRandomPool();
    // The entry floor(r x (n - 1)) for n of 2 or more, 0 for one, -1 for none.
    static int32_t ChooseEntryIndex(uint32_t count, float r);
    void SetConditionFlag(uint32_t bit, bool on);
    bool GetConditionFlag(uint32_t bit) const { return (m_block.conditionFlags >> bit & 1u) != 0; }
    bool IsSurrenderFinished() const { return GetConditionFlag(kSurrenderFinished); }
    void SetWalkSpeedFactor(float factor) { m_block.walkSpeedFactor = factor; }
    float GetDyingLength() const { return m_dyingLength; }
    float GetDepthStep() const { return kDepthStep; }
    const std::vector<GroupEntry>& GetGroup(uint32_t group) const { return m_groups[group]; }
    int32_t GetNamedClip(Named clip) const { return m_named[clip]; }
    float GetNamedLength(Named clip) const { return m_namedLengths[clip]; }
    const Block& GetBlock() const { return m_block; }
    // The clips the mesh has still to fade out (the drawing side's list; the block's is the logic's).
    const int32_t (&GetDrawnFades() const)[kFadeSlots] { return m_drawnFades; }

    // ---- effects ----
    void ShowThoughtBubble(bool on);
    void SetThoughtKind(int32_t kind) { m_block.thoughtKind = kind; }
    void SetRotation(const float rotation[3]);
    void SetAim(bool on, float degrees);
    void StartTint(int32_t kind);
    void PlayCraftingClip();
    void ClearVisibilityApplied()
    {
        m_applied.visibility = 0;
        m_drawnSinceLogic = 0;
    }
    BaseMesh* GetGravestoneMesh() const { return m_gravestone.Get(); }
    BaseMesh* GetSurrenderMesh() const { return m_surrender.Get(); }
    BaseMesh* GetThoughtBubble() const { return m_bubble.Get(); }
    IXResourceInstance* GetPlunger() const { return m_plunger.Get(); }
    BaseSound* GetWalkSound() const { return m_walkSound.Get(); }

    // ---- gadget posing ----
    static void ReadGadgetPoserDef(GadgetPoserDef* record, uint32_t definition);
    void SetHeldGadget(uint32_t definition, bool force);
    void StartDraw();
    void StartHold();
    void StartPreFire();
    void Fire();
    void StartPreLoop();
    void StartLoop();
    void StartLeftRight();
    void StartGadgetRemoval();
    bool IsHoldingPhase() const;
    bool IsGadgetMeshVisible() const;
    void ClearGadget();
    void SetAimFraction(float fraction) { m_block.aimValue = 1.0f - fraction; }
    void SetFireCharge(float value) { m_block.fireCharge = value; }
    void SetJetPackActive(bool on) { m_block.jetPack = on ? 1 : 0; }
    void SetGadgetOverlayClip(const char* name);
    void SetGadgetOverlayTime(float time) { m_overlayTime = time; }
    void PlayGadgetSound(uint32_t which);
    void HolsterGadget();
    // Hangs a mesh entity's instance on the creature mesh at a locator.
    HRESULT AttachBaseMesh(BaseMesh* mesh, const char* locator, uint32_t flag);
    // Hangs an instance on the gadget mesh (off its old parent first), or takes it off;
    // nothing without a gadget mesh.
    void AttachToGadget(IXResourceInstance* instance, const char* locator);
    void DetachFromGadget(IXResourceInstance* instance);
    // The world position of a locator or node of the gadget mesh; (0, 0, 0) without one.
    void GetGadgetLocatorPosition(const char* name, float out[3]) const;
    void GetGadgetNodePosition(const char* name, float out[3]) const;
    int32_t GetGadgetPhase() const { return m_block.gadgetPhase; }
    const GadgetPoserDef& GetGadgetDef() const { return m_def; }
    IXResourceInstance* GetGadgetMesh() const { return m_gadgetMesh.Get(); }

    // ---- the task ----
    void Initialise() override;
    float RenderUpdate(float renderTime) override;
    void ReleaseReferences() override;
    int32_t IsReadyToPause(float time) override;
    void PostSnapshotLoad() override;
    void ResetPose() override;
    void CreateMesh() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlPoser(HuxClass* record = GetStaticClass());
    ~SkurlPoser() override;

private:
    // body
    static Named StateClip(int32_t state);
    GroupEntry ChooseEntry(int32_t group);
    void AddToFadeList(int32_t clip);
    void ResetBodyRecord();
    void StandardRequest();
    void GadgetMayComeOut();
    void IdleTick(float dt);
    void ReturnToIdle(float time);
    void WalkTick(float dt);
    void ApplyIdle();
    void LeaveAppliedState(XMeshInstance* mesh);
    void FullClipReset(XMeshInstance* mesh);
    void StopWalkSound();
    void StartWalkSound();
    void StopSkidEffect();
    void StartSkidEffect();
    // effects
    void SetUpGravestone();
    void SetUpThoughtBubble();
    void UpdateThoughtBubble();
    void UpdateTailAndDepth(const float direction[2], bool isActive, float dt);
    void DyingTick(float t);
    void SurrenderTick(float t);
    void BlastedTick(BaseEntity* entity, float t);
    void SkidTick();
    void ApplyTints(XMeshInstance* mesh);
    void UpdatePlunger(XMeshInstance* mesh);
    static bool IsMatchRestarting();
    // gadget
    void RefreshHeldGadget();
    void TickGadget(float dt);
    void StartPhase(int32_t phase, float weight);
    void StartPhaseClip(float weight);
    void RenderGadget(XMeshInstance* mesh);
    void RemoveGadgetMesh(XMeshInstance* mesh);
    void ApplyGadgetDef(XMeshInstance* mesh);
    void ApplyGadgetPose(XMeshInstance* mesh);
    void ZeroGadgetClips(XMeshInstance* mesh);
    bool IsGadgetMeshWanted() const;
    void ResolvePhaseClips(XMeshInstance* instance, int32_t (&clips)[GadgetPoserDef::kPhaseClips]);

    Block m_block;
    // Requests of the logic to the render side, not game state: a machine that draws nothing
    // never carries them out.
    uint8_t m_clipResetPending = 0;
    uint8_t m_wholeMeshReset = 1;
    // What the render update has pushed to the mesh since the logic last changed it. Kept out of
    // the saved block: how often a machine draws must not change a turn's bytes.
    struct Applied
    {
        uint8_t rotation = 0, scale = 0, visibility = 0;
    } m_applied;
    // A render update has followed the last logic update: the poser is ready to pause.
    uint8_t m_drawnSinceLogic = 0;
    // The state last applied to the mesh, and the clips the mesh has still to fade out. The
    // block's copies are the logic's alone: the render side freeing them would make the bytes
    // of a machine that draws differ from one that does not.
    int32_t m_drawnState = 0;
    int32_t m_drawnFades[kFadeSlots] = {-1, -1, -1, -1, -1};
    uint8_t m_bodyReapply = 0;
    uint8_t m_gadgetClipClear = 0;
    uint8_t m_gadgetMeshRemoval = 0;
    // the animation groups and named clips
    HuxPtr<HuxScript::Datum> m_groupsDatum;
    std::vector<GroupEntry> m_groups[kGroups];
    int32_t m_named[kNamedCount];
    float m_namedLengths[kNamedCount];
    int32_t m_walkTail = -1;
    int32_t m_tints[kTintCount];
    int32_t m_tailClips[5];
    int32_t m_state23Clip = 0;
    float m_state23Length = 0.0f;
    float m_dyingLength = 0.0f;
    // the effects
    HuxPtr<BaseMesh> m_gravestone;
    HuxPtr<BaseMesh> m_surrender;
    HuxPtr<BaseMesh> m_bubble;
    HuxPtr<IXResourceInstance> m_plunger;
    int32_t m_bubbleStart = -1, m_bubbleEnd = -1, m_bubbleLoop = -1;
    int32_t m_thoughtClips[16];
    int32_t m_surrenderClip = -1;
    HuxPtr<BaseSound> m_gadgetSounds[2];
    HuxPtr<BaseSound> m_walkSound;
    // the held gadget
    GadgetPoserDef m_def;
    int32_t m_phaseClips[GadgetPoserDef::kPhaseClips];
    int32_t m_gadgetMeshClips[GadgetPoserDef::kPhaseClips];
    int32_t m_hatClips[GadgetPoserDef::kPhaseClips];
    std::vector<int32_t> m_gadgetFade;
    HuxPtr<IXResourceInstance> m_gadgetMesh;
    HuxPtr<IXResourceInstance> m_hat;
    int32_t m_meshDefApplied = 0;
    HuxPtr<IXAnimClipLibrary> m_gadgetClips;
    XString m_overlayClip;
    float m_overlayTime = 0.0f;
};

static_assert(sizeof(SkurlPoser::Block) == 596, "the poser's block is 596 bytes");
static_assert(offsetof(SkurlPoser::Block, reserved595) == 595, "the block ends with a reserved byte");
