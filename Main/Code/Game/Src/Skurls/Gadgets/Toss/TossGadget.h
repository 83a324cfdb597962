// TossGadget: puts a payload down in front of its owner, or tosses it at a fixed velocity, with
// no aim power (dynamite, mines, sentry guns, the walking animals). The gadget manager makes one
// and drives it every logic frame from the owner's control; one fire press starts a toss after
// "LaunchDelay" and the use ends, once each time it reaches the done state, by the definition's
// "OnCompletion" mode. Its 24-byte use block goes into snapshots ahead of the gadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_TossGadget;

class TossGadget : public BaseGadget
{
public:
    static constexpr const char* kRejectSound = "Skurls/HUD/Crafting_Reject";
    static constexpr int32_t kInterest_Firing = 8;
    static constexpr int32_t kInterest_Max = 12;

    enum State : int32_t
    {
        kState_Ready = 0,
        kState_Tossing = 1,
        kState_Tossed = 2,
        kState_Reset = 3,
        kState_Finishing = 4,
        kState_Done = 5,
    };

    // The use state, in snapshot order.
    struct Block
    {
        int32_t state;
        float resetTimer;
        float launchTimer;
        int32_t launchFacing; // 0 left, 1 right, 2 none
        uint8_t canDeploy;
        uint8_t magnetMode; // 1 attract, 0 repel
        uint8_t idlePoseOnReject;
        // Set when the done state has completed the use; entering it again clears it. Kept in
        // the padding so the block's layout and size stay.
        uint8_t completed;
        uint32_t fireInput;
    };

    // What SetUp reads (not in the snapshot); a missing key keeps the value.
    struct TossSettings
    {
        XVector2f dropRadialOffset{0.0f, 0.0f};
        float launchDelay = 0.0f;
        float resetDelay = 0.0f;
        XVector2f jumpingDropVelocity{0.0f, 0.0f};
        XVector2f dropVelocity{0.0f, 0.0f};
        float minShotPower = 0.0f;
        float maxShotPower = 0.0f;
        bool setDeployedInterest = false;
        int32_t deployedInterest = 0;
    };

    // ---- task slots ----
    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // ---- gadget slots ----
    void Unequip(ControlState* control) override;
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    void OnTurnEndSignalled() override;

    // ---- the toss's own slots, in order ----
    virtual void AdvanceState(ControlState& control);
    // (Real world) the turn clock stops and the gadget is busy; state 1.
    virtual void BeginToss(ControlState& control);
    virtual void UpdateReady(ControlState& control);
    virtual void UpdateToss(ControlState& control);
    virtual void UpdateTossed(ControlState& control);
    virtual void UpdateLaunchTimer();
    virtual void UpdateResetTimer(ControlState& control);
    virtual void UpdateFinishing(ControlState& control);
    virtual void UpdateDone(ControlState& control);
    virtual void ToggleMode() {}

    const Block& GetTossBlock() const { return m_toss; }
    const TossSettings& GetTossSettings() const { return m_settingsToss; }
    int32_t GetState() const { return m_toss.state; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TossGadget(HuxClass* record = GetStaticClass());
    ~TossGadget() override;

    void ReadDefinitionKeys() override;

    // Enters a state; entering the done state lets it complete the use once more.
    void SetState(int32_t state);
    // The owner's facing asked for this frame: a request's value, else the facing it reports.
    static int32_t RequestedFacing(const ControlState& control);
    // Still waiting out "LaunchDelay" with the facing unchanged since the press.
    bool IsLaunchWaiting(const ControlState& control) const;
    // The description of a toss of the kind at the given velocity (world coordinates), the drop
    // point mirrored by the current facing, the velocity by the facing at the press.
    PayloadSpawnDesc BuildTossDesc(const ControlState& control, uint32_t kind, const XVector2f& velocity);
    // The fire input cleared: value 0, state 0, its enable bit set.
    void ClearFireInput();
    // The camera looks at the owner firing this frame.
    static void RequestInterest(ControlState& control, int32_t level);
    bool IsFirePressedNow() const;

    Block m_toss;
    TossSettings m_settingsToss;

private:
    void ReadTossKeys();
    void RefuseToss();
};

static_assert(sizeof(TossGadget::Block) == 24, "the toss's use block is 24 bytes");
static_assert(offsetof(TossGadget::Block, canDeploy) == 16 && offsetof(TossGadget::Block, fireInput) == 20,
              "the toss's use block keeps its offsets");
