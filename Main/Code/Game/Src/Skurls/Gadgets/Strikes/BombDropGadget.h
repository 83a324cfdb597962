// BombDropGadget: the targeted air strike. The player picks a point with the TargetHelper and a
// row of payloads falls onto it, released one by one from a plane that crosses the sky or, without
// a plane, dropped from the world's top edge. The first bomb's start is moved back against the
// drift its launch speed, wind and drag give it on the way down, so the row lands where aimed.
// Its 180-byte block is its snapshot state, before BaseGadget's: the strike, then where the
// plane flies (the mesh keeps no state of its own in a snapshot).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/Strikes/MeshPlacement.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class BaseMesh;
class BaseSound;
struct ControlState;
struct PayloadSpawnDesc;

extern const CLSID CLSID_BombDropGadget;

class BombDropGadget : public BaseGadget
{
public:
    static constexpr uint32_t kPayloadKinds = 20;

    enum StrikeState : int32_t
    {
        kBombDrop_Ready = 0,
        kBombDrop_Targeting = 1,
        kBombDrop_Approach = 2,
        kBombDrop_BombRun = 3,
        kBombDrop_Leaving = 4,
        kBombDrop_ResetDelay = 5,
        kBombDrop_Done = 6,
    };

    // Asked by the TargetHelper of every candidate; forwards to the owner.
    class TargetCallback : public TargetHelperCallback
    {
    public:
        explicit TargetCallback(BombDropGadget* owner) : m_pOwner(owner) {}
        bool IsTargetValid(const XVector2f& position) override;

    private:
        BombDropGadget* m_pOwner;
    };

    // The snapshot block, in its order; padding keeps the allocation fill.
    struct Block
    {
        int32_t strikeState;
        uint8_t droppedByPlane;
        uint8_t pad5[3];
        int32_t bombsDropped;
        float dropStart[2];
        uint8_t forceTargetPositionValid;
        uint8_t pad21[3];
        float flightEndTime;
        float resetTime;
        int32_t activityId;
        uint8_t trailPending;
        uint8_t pad37[3];
        int32_t bombsPerDrop;
        float planeXMovement;
        uint32_t unused48[2];
        int32_t trailEffect;
        uint32_t payloadKinds[kPayloadKinds];
        uint8_t bayOpen;
        uint8_t pad141[3];
        float bayOpenX;
        MeshPlacement plane;
    };

    // What SetUp and the handlers read from the definition.
    struct Settings
    {
        XString fanfareSound;
        XString strikeSound;
        XString trailEffectName;
        XString planeMeshName;
        XVector2f planeMeshScale{0.0f, 0.0f};
        XVector2f cameraClampAdjustment{0.0f, 0.0f};
    };

    // ---- task and entity slots ----
    void Initialise() override;
    float Update(float gameTime) override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PreSnapshotLoad() override;
    void PostSnapshotLoad() override;

    // ---- gadget slots ----
    void Unequip(ControlState* control) override;
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void Cancel() override;
    void UpdateControl(ControlState& control) override;
    void PlayDeploymentSound(ControlState*) override {}
    void StopDeploymentSound() override {}
    void OnAllPayloadsFinished() override {}

    // ---- its own slots, in order ----
    virtual void ComputeDropStart(XVector2f* out, float angleDegrees);
    virtual bool IsTargetPositionValid(const XVector2f&) { return true; }
    virtual void SetStrikeState(int32_t state) { m_block.strikeState = state; }
    virtual int32_t GetStrikeState() { return m_block.strikeState; }
    virtual void PrepareBombSpawn(PayloadSpawnDesc*, ControlState&) {}
    virtual void StartBombRun(float time);

    const Block& GetStrikeBlock() const { return m_block; }
    const Settings& GetStrikeSettings() const { return m_settings; }
    BaseMesh* GetPlaneMesh() const { return m_pPlaneMesh.Get(); }
    TargetCallback* GetTargetCallback() { return &m_callback; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BombDropGadget(HuxClass* record = GetStaticClass());
    ~BombDropGadget() override;

    void ReadDefinitionKeys() override;

private:
    // The definition's settings no snapshot carries (and the plane's mesh and fanfare names), for
    // the set-up and a load alike.
    void ReadDropKeys();
    // The handlers of states 0..5.
    void UpdateReady(ControlState& control, TargetHelper& target);
    void UpdateTargeting(ControlState& control, TargetHelper& target);
    void UpdateApproach(ControlState& control);
    void UpdateBombRun(ControlState& control, TargetHelper& target);
    void UpdateLeaving(ControlState& control, TargetHelper& target);
    void UpdateResetDelay(ControlState& control);
    // The fanfare and the trail effect follow the plane.
    void UpdatePlaneFollowers();
    // Into the bomb run without a flight to wait for.
    void BeginRun();
    void StartPlaneFlight(ControlState& control);
    // A plane mesh crosses the sky in this run (a plane, the real world, the mesh made).
    bool Flies();
    // Whether the flight time is over.
    bool MovePlane(float time);
    // Whether the run's drops are complete.
    bool DropBombs(ControlState& control, TargetHelper& target);
    void DropBomb(const XVector2f& at, ControlState& control);
    void StartResetDelay(float time);
    // The TargetHelper's strike direction: 1 toward +x, 0 toward -x.
    int32_t Direction() const;

    HuxPtr<BaseSound> m_pFanfareSound;
    HuxPtr<BaseSound> m_pStrikeSound;
    HuxPtr<BaseMesh> m_pPlaneMesh;
    Block m_block;
    Settings m_settings;
    TargetCallback m_callback{this};
};

static_assert(sizeof(BombDropGadget::Block) == 180, "the bomb drop's block is 180 bytes");
static_assert(offsetof(BombDropGadget::Block, trailEffect) == 56 &&
                  offsetof(BombDropGadget::Block, payloadKinds) == 60 && offsetof(BombDropGadget::Block, bayOpenX) == 144 &&
                  offsetof(BombDropGadget::Block, plane) == 148,
              "the bomb drop's block keeps its offsets");
