// NinjaRopeGadget: the swinging tool. The creature shoots a rope along its aim; once it catches
// the land the creature swings on it, reels it in and out with the direction inputs, lets go on
// fire and may shoot again while falling, as often as the scheme's swings allow. The rope itself
// is a NinjaRopePhysics child task; this gadget reads its own five inputs, feeds the rope once
// per logic frame and turns the rope's state into requests on the creature's control record.
// While on the rope another weapon may run chained under it (a grenade dropped, a parachute
// opened). Its 120-byte block goes into snapshots ahead of the gadget's; the handler id in it
// is this machine's own and a load keeps it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Physics/Rope/NinjaRopePhysics.h"

extern const CLSID CLSID_NinjaRopeGadget;

class NinjaRopeGadget : public BaseGadget
{
public:
    static constexpr const char* kHandlerName = "NinjaRopeGadget";
    static constexpr uint32_t kInputs = 5;
    static constexpr float kDefaultInputCooldown = 3.0f;
    static constexpr uint32_t kInfiniteSwings = 9999;
    enum RopeInput : uint32_t
    {
        kRope_Left = 0,
        kRope_Right = 1,
        kRope_Up = 2,
        kRope_Down = 3,
        kRope_Fire = 4,
    };
    enum PoseFlag : uint8_t
    {
        kPose_Aiming = 0x01,
        kPose_UseBegun = 0x02,
    };

    struct Block
    {
        float values[kInputs];
        float restValues[kInputs];
        uint8_t states[kInputs];
        uint8_t mask;
        uint8_t reserved46[2];
        int32_t handlerId;
        uint32_t lastRopeState;
        uint32_t swings;
        uint8_t firePressMark;
        uint8_t reserved61;
        uint8_t impactPlayed;
        uint8_t fireSoundArmed;
        uint8_t chainedInUse;
        uint8_t reserved65[3];
        int32_t facingAtFire;
        uint8_t poseFlags;
        uint8_t reserved73[3];
        uint32_t left;
        uint32_t right;
        uint32_t up;
        uint32_t down;
        float bodyRotation;
        int32_t aimMarker;
        uint8_t tumblePending;
        uint8_t reserved101[3];
        float cooldownTimer;
        uint8_t cooldownRunning;
        uint8_t fireSoundPending;
        uint8_t impactSoundPending;
        uint8_t reserved111;
        float fireSoundPosition[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // Back on its input node while equipped, off it otherwise, whatever the world held before.
    void PostSnapshotLoad() override;

    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    XString GetStatusText() override;
    void UpdateControl(ControlState& control) override;
    bool IsActive() override;
    bool CanChainTo(uint32_t equipIndex) override;
    void OnTurnEndSignalled() override;

    // The aim marker at the rope's aim (real world only), and its removal.
    virtual void ShowAimMarker(const ControlState& control);
    virtual void HideAimMarker();

    // The handler's work for one event on an input-action index.
    void HandleInputEvent(int32_t kind, int32_t actionIndex, float value);

    const Block& GetRopeBlock() const { return m_rope; }
    NinjaRopePhysics* GetRope() const { return m_pRope.Get(); }
    float GetInputCooldown() const { return m_inputCooldown; }
    const float* GetDeadZones() const { return m_deadZones; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit NinjaRopeGadget(HuxClass* record = GetStaticClass());
    ~NinjaRopeGadget() override;

    // The rope's tuning, the drop offsets and the dead zones, which no snapshot carries.
    void ReadDefinitionKeys() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    void ResetRopeInput();
    void ReadKeys();
    void FindRoper();
    void StartFrame(ControlState& control);
    void RunCooldown();
    void UpdateReady(ControlState& control);
    void UpdateShooting(ControlState& control);
    void UpdateAttached(ControlState& control);
    void UpdateLetGo(ControlState& control);
    void UpdateEnded(ControlState& control);
    void UpdateIdle(ControlState& control);
    void EndRope();
    void FeedRope(ControlState& control);
    void Tumble(ControlState& control);
    void EndFrame(ControlState& control);
    void SetOwnerRotation(float radians);
    static void RequestInterest(ControlState& control, int32_t level);

    Block m_rope;
    HuxPtr<NinjaRopePhysics> m_pRope;
    XVector2f m_dropRadialOffset{0.0f, 0.0f};
    XVector2f m_dropOriginOffset{0.0f, 0.0f};
    float m_deadZones[4] = {};
    float m_inputCooldown = kDefaultInputCooldown;
};

static_assert(sizeof(NinjaRopeGadget::Block) == 120, "the rope block is 120 bytes");
static_assert(offsetof(NinjaRopeGadget::Block, handlerId) == 48 && offsetof(NinjaRopeGadget::Block, facingAtFire) == 68 &&
                  offsetof(NinjaRopeGadget::Block, left) == 76 && offsetof(NinjaRopeGadget::Block, cooldownTimer) == 104 &&
                  offsetof(NinjaRopeGadget::Block, fireSoundPosition) == 112,
              "the rope block keeps its offsets");
