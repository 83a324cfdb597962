// DelayedBombDropGadget: the air strike whose bombs carry a fuse the player picks while aiming.
// A plane is shown at the side of the map, plays its entrance with timed particle effects, and
// after the fly time the whole row falls from far above the target, every bomb with the chosen
// fuse. Its 532-byte block is its snapshot state, before BaseGadget's: the strike, then where
// the plane stands (the mesh keeps no state of its own in a snapshot).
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

extern const CLSID CLSID_DelayedBombDropGadget;

class DelayedBombDropGadget : public BaseGadget
{
public:
    static constexpr uint32_t kPayloadKinds = 5;
    static constexpr uint32_t kParticles = 5;
    static constexpr uint32_t kParticleNameSize = 32;

    // The same seven states as the bomb drop's.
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

    class TargetCallback : public TargetHelperCallback
    {
    public:
        explicit TargetCallback(DelayedBombDropGadget* owner) : m_pOwner(owner) {}
        bool IsTargetValid(const XVector2f& position) override;

    private:
        DelayedBombDropGadget* m_pOwner;
    };

    // One timed plane effect: seconds after the flight starts.
    struct ParticleEntry
    {
        char name[kParticleNameSize];
        char locator[kParticleNameSize];
        float startTime;
        float endTime;
        float rotation;
        uint8_t running;
        uint8_t valid;
        uint8_t pad78[2];
        int32_t effect;
    };

    struct Block
    {
        int32_t strikeState;
        int32_t bombsDropped;
        float dropStart[2];
        uint8_t forceTargetPositionValid;
        uint8_t pad17[3];
        float phaseEndTime;
        float resetTime;
        int32_t activityId;
        int32_t bombsPerDrop;
        float planeXMovement;
        uint32_t unused40[2];
        uint32_t payloadKinds[kPayloadKinds];
        ParticleEntry particles[kParticles];
        float flightStartTime;
        uint8_t bayOpen;
        uint8_t pad493[3];
        float bayOpenX;
        MeshPlacement plane;
    };

    struct Settings
    {
        XString fanfareSound;
        XString strikeSound;
        XString targetAcceptedSound;
        XString entranceAnim;
        XString planeMeshName;
        XVector2f planeMeshScale{0.0f, 0.0f};
        XVector2f cameraClampAdjustment{0.0f, 0.0f};
    };

    void Initialise() override;
    float Update(float gameTime) override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PreSnapshotLoad() override;
    // A loaded block's effect names and locators are cut to 31 characters: bytes from a file or a
    // peer that fill a name would otherwise be read on into the fields after it.
    void PostSnapshotLoad() override;

    void Unequip(ControlState* control) override;
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void Cancel() override;
    void UpdateControl(ControlState& control) override;
    void PlayDeploymentSound(ControlState*) override {}
    void StopDeploymentSound() override {}
    void OnAllPayloadsFinished() override {}

    virtual void ComputeDropStart(XVector2f* out, float angleDegrees);
    virtual bool IsTargetPositionValid(const XVector2f&) { return true; }
    virtual void SetStrikeState(int32_t state);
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
    explicit DelayedBombDropGadget(HuxClass* record = GetStaticClass());
    ~DelayedBombDropGadget() override;

    void ReadDefinitionKeys() override;

private:
    // The definition's settings no snapshot carries (and the plane's mesh and fanfare names), for
    // the set-up and a load alike.
    void ReadDropKeys();
    void UpdateReady(ControlState& control, TargetHelper& target);
    void UpdateTargeting(ControlState& control, TargetHelper& target);
    void UpdateApproach(ControlState& control);
    void UpdateBombRun(ControlState& control, TargetHelper& target);
    void UpdateLeaving(ControlState& control, TargetHelper& target);
    void UpdateResetDelay(ControlState& control);
    // The timed plane effects started and released by the time since the flight started.
    void UpdateParticles(float time);
    void ReleaseParticles();
    void ReadParticles();
    void BeginRun();
    void StartPlaneFlight(ControlState& control);
    // Whether the run's drops are complete.
    bool DropBombs(ControlState& control, TargetHelper& target);
    void DropBomb(const XVector2f& at, ControlState& control);
    int32_t Direction() const;
    // The target lies left of the world's centre: the plane comes from the left, mirrored.
    bool TargetOnLeft() const;

    HuxPtr<BaseSound> m_pFanfareSound;
    HuxPtr<BaseSound> m_pStrikeSound;
    HuxPtr<BaseMesh> m_pPlaneMesh;
    Block m_block;
    Settings m_settings;
    TargetCallback m_callback{this};
};

static_assert(sizeof(DelayedBombDropGadget::ParticleEntry) == 84, "a plane effect entry is 84 bytes");
static_assert(sizeof(DelayedBombDropGadget::Block) == 532, "the delayed bomb drop's block is 532 bytes");
static_assert(offsetof(DelayedBombDropGadget::Block, payloadKinds) == 48 &&
                  offsetof(DelayedBombDropGadget::Block, flightStartTime) == 488 &&
                  offsetof(DelayedBombDropGadget::Block, plane) == 500,
              "the delayed bomb drop's block keeps its offsets");
