// JetPackGadget: lets the creature fly. The gadget manager makes one for each jet-pack kind;
// after take-off the direction inputs thrust the creature each logic frame, burning the scheme's
// fuel while it is airborne, until a fire press, an empty tank, the turn clock, sinking or the
// turn's end stops the flight. While flying another weapon may run chained under it. Its
// 52-byte block goes into snapshots ahead of the gadget's; the tuning is read again from the
// definition after a load.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Creature/Poser/GadgetPoserDef.h"
#include "Skurls/Gadgets/BaseGadget.h"

extern const CLSID CLSID_JetPackGadget;

class JetPackGadget : public BaseGadget
{
public:
    enum State : uint32_t
    {
        kState_Ready = 0,
        kState_Flying = 1,
        kState_Stopping = 2,
        kState_Done = 3,
    };
    static constexpr uint32_t kMaxLiftFrames = 20;
    static constexpr float kRampStep = 0.3f;
    // A tank at or below this is empty.
    static constexpr float kEmptyFuel = 1.0f / 65536.0f;

    struct Block
    {
        uint32_t state;
        uint8_t launched;
        uint8_t trailSoundStarted;
        uint8_t releaseSoundPlayed;
        uint8_t reserved7;
        float fuel;
        uint32_t leftThrust;
        uint32_t rightThrust;
        uint8_t upThrust;
        uint8_t reserved21[3];
        float horizontalRamp;
        float verticalRamp;
        uint8_t facingChange;
        uint8_t turnPending;
        uint8_t idleReleaseSoundPending;
        uint8_t reserved35;
        float soundPosition[2];
        uint32_t liftFrames;
        float idleTime;
    };

    // What the definition and the game variables give; read at Equip and after a load.
    struct Tuning
    {
        float maxSpeed = 0.0f;
        float fuelDecayRate = 0.0f;
        float gravityScale = 1.0f;
        float interestTimeOut = 0.0f;
        float deadZoneLeft = 0.0f;
        float deadZoneRight = 0.0f;
        float deadZoneUp = 0.0f;
        float fullThrustRight = 1.0f;
        float fullThrustLeft = 1.0f;
        float fullThrustUp = 1.0f;
        float padUpThrust = 0.0f;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    XString GetStatusText() override;
    void UpdateControl(ControlState& control) override;
    bool IsActive() override { return m_jet.state == kState_Flying || m_jet.state == kState_Stopping; }
    bool CanChainTo(uint32_t equipIndex) override;
    void OnTurnEndSignalled() override;
    int32_t StartLoopSound(ControlState* control) override;
    void StopLoopSound(bool immediate) override;

    // The fastest the jet pack lets its creature go on each axis (the computer players plan with it).
    XVector2f GetMaxSpeedVector() const { return {m_tuning.maxSpeed, m_tuning.maxSpeed}; }

    const Block& GetJetPackBlock() const { return m_jet; }
    const Tuning& GetTuning() const { return m_tuning; }
    BaseSound* GetTrailSound() const { return m_pTrailSound.Get(); }
    BaseSound* GetIdleSound() const { return m_pIdleSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit JetPackGadget(HuxClass* record = GetStaticClass());
    ~JetPackGadget() override;

    void ReadDefinitionKeys() override;

private:
    void ReadKeys();
    // The owner is dead (or its body gone).
    bool IsOwnerDead() const;
    void UpdateReady(ControlState& control);
    void UpdateFlying(ControlState& control);
    void Thrust(ControlState& control, float* horizontal, float* up);
    void LimitSpeed(ControlState& control, float forceX, float forceY);
    // Answers whether the tank went down this frame.
    bool BurnFuel(ControlState& control, uint32_t thrusts);
    void UpdateInterest(ControlState& control);
    void Stop(ControlState& control);
    void StopFlightTimer();
    void SetThrustDisplay(bool on);
    void MarkSoundPosition();

    Block m_jet;
    Tuning m_tuning;
    GadgetPoserDef m_pose{};
    XString m_releaseSound;
    XString m_idleReleaseSound;
    HuxPtr<BaseSound> m_pTrailSound;
    HuxPtr<BaseSound> m_pIdleSound;
};

static_assert(sizeof(JetPackGadget::Block) == 52, "the jet pack block is 52 bytes");
static_assert(offsetof(JetPackGadget::Block, fuel) == 8 && offsetof(JetPackGadget::Block, horizontalRamp) == 24 &&
                  offsetof(JetPackGadget::Block, soundPosition) == 36 && offsetof(JetPackGadget::Block, idleTime) == 48,
              "the jet pack block keeps its offsets");
