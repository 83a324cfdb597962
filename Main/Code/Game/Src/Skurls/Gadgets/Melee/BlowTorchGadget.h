// BlowTorchGadget: tunnels the owner through the land along the aim for a set time. Each frame the
// torch point moves one step and pulls the owner along; every fourth frame four overlapping cuts
// one step apart carve the land and hit what lies in the cut box. A second press stops it; it may
// burn again while uses remain. Its run-time block (72 bytes) comes before the punch block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Render/PostProcessEffectDesc.h"

class BaseSound;

extern const CLSID CLSID_BlowTorchGadget;

class BlowTorchGadget : public PunchGadget
{
public:
    static constexpr uint32_t kEffects = 5;
    static constexpr int32_t kMaxStuckFrames = 4;

    enum TorchState : int32_t
    {
        kBlowTorch_Ready = 0,
        kBlowTorch_Starting = 1,
        kBlowTorch_Burning = 2,
        kBlowTorch_Ending = 3,
        kBlowTorch_Done = 4,
    };

    struct TorchBlock
    {
        int32_t state;
        int32_t usesAllowed;
        int32_t usesMade;
        float stepLength;
        float vehicleStopAngle;
        float endTime;
        float torchPosition[2];
        float lastCut[2];
        float lastCutExtra;
        uint8_t debugLines;
        uint8_t releasePending;
        uint8_t reserved46[2];
        float releasePosition[2];
        uint8_t blocked;
        uint8_t hitSomething;
        uint8_t aimingDown;
        uint8_t reserved59;
        int32_t stuckCounter;
        float nextGibletTime;
        uint32_t frameCounter;
    };

    struct TorchSettings
    {
        XString torchSound;
        XString releaseSound;
        float duration;
        float burnSpeed;
        bool debugLines;
        float gibletFrequencyScale;
        float gibletVelocityScale;
        float gibletSpawnInterval;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    void OnTurnEndSignalled() override;
    int32_t StartLoopSound(ControlState* control) override;

    const TorchBlock& GetTorchBlock() const { return m_torch; }
    const TorchSettings& GetTorchSettings() const { return m_torchSettings; }
    BaseSound* GetTorchSound() const { return m_pTorchSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BlowTorchGadget(HuxClass* record = GetStaticClass());
    ~BlowTorchGadget() override;

    void ReadDefinitionKeys() override;

private:
    void UpdateReady(ControlState& control);
    void UpdateBurn(ControlState& control);
    void EndBurn(ControlState* control);
    // A burn stopped by a press, its time or sinking: Ready again while uses remain.
    void StopBurn(ControlState& control, bool sinking);
    void FlagRelease(const XVector2f& worldPosition);
    // One cut at a world point; a vehicle ahead in the box zeroes the step.
    void Cut(const ControlState& control, const XVector2f& point, XVector2f* step);
    // The definition's settings no snapshot carries, for the equip and a load alike.
    void ReadTorchKeys();

    TorchBlock m_torch;
    HuxPtr<BaseSound> m_pTorchSound;
    PostProcessEffectDesc m_effects[kEffects];
    TorchSettings m_torchSettings{};
};

static_assert(sizeof(BlowTorchGadget::TorchBlock) == 72, "the torch block is 72 bytes");
static_assert(offsetof(BlowTorchGadget::TorchBlock, releasePosition) == 48 &&
                  offsetof(BlowTorchGadget::TorchBlock, stuckCounter) == 60 &&
                  offsetof(BlowTorchGadget::TorchBlock, frameCounter) == 68,
              "the torch block keeps its offsets");
