// ParachuteGadget: lets the creature glide down (or, for a definition that does not fall, rise).
// The gadget manager makes one for each parachute kind; it opens on a fire press, or by itself
// when its creature falls fast, pushes the creature with the direction inputs each logic frame
// while open, and closes on a press, landing, sinking, a mine, damage or the turn's end. Chained
// under the rope it opens on the alternate fire input and makes the rope let go first. Its
// 60-byte block goes into snapshots ahead of the gadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"

extern const CLSID CLSID_ParachuteGadget;

class ParachuteGadget : public BaseGadget
{
public:
    enum State : uint32_t
    {
        kState_Closed = 0,
        kState_Open = 1,
        kState_Closing = 2,
        kState_Done = 3,
    };
    // An input counts once past this strength.
    static constexpr float kInputThreshold = 0.25f;

    struct Block
    {
        uint32_t state;
        float leftDrift;
        float rightDrift;
        float upDrift;
        float downDrift;
        float autoDeployFallSpeed;
        float control;
        float upControl;
        float downControl;
        float drag;
        float windFactor;
        float riseSpeed;
        uint8_t falls;
        uint8_t posePending;
        uint8_t openSoundPending;
        uint8_t closeSoundPending;
        float soundPosition[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    bool IsActive() override { return m_chute.state == kState_Open || m_chute.state == kState_Closing; }
    void OnTurnEndSignalled() override;

    const Block& GetParachuteBlock() const { return m_chute; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit ParachuteGadget(HuxClass* record = GetStaticClass());
    ~ParachuteGadget() override = default;

private:
    void ReadKeys();
    uint32_t FireAction() const { return IsChainedChild() ? kInput_AltFire : kInput_Fire; }
    // The fire input's press, taken (value and state cleared, both fire inputs enabled again).
    bool TakeFirePress();
    void UpdateClosed(ControlState& control);
    void Open(ControlState& control);
    void UpdateOpen(ControlState& control);
    void Steer(ControlState& control);
    void Close(ControlState& control);
    void MarkSound(uint8_t* pending);
    static void ResetAir(ControlState& control);

    Block m_chute;
};

static_assert(sizeof(ParachuteGadget::Block) == 60, "the parachute block is 60 bytes");
static_assert(offsetof(ParachuteGadget::Block, falls) == 48 && offsetof(ParachuteGadget::Block, soundPosition) == 52,
              "the parachute block keeps its offsets");
