// HomingGadget: the homing missile and homing clustile launcher. The player first picks a target
// point with the shared TargetHelper, then aims, powers up and launches as with any projectile
// gadget; every bullet's spawn description carries the chosen point, which the homing payloads
// steer for. The gadget manager makes it for its kind; its 12-byte block goes into snapshots
// ahead of the launcher's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"

extern const CLSID CLSID_HomingGadget;

class HomingGadget : public ProjectileGadget
{
public:
    struct Block
    {
        uint8_t targetSoundPending;
        uint8_t pad1[3];
        float targetSoundPosition[2];
    };

    // Answers its gadget's IsTargetValid.
    class TargetCallback : public TargetHelperCallback
    {
    public:
        explicit TargetCallback(HomingGadget* gadget) : m_pGadget(gadget) {}
        bool IsTargetValid(const XVector2f& position) override { return m_pGadget->IsTargetValid(position); }

    private:
        HomingGadget* m_pGadget;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    void AdvanceState(ControlState* control) override;
    void OnState2(ControlState& control) override;
    void OnState3(ControlState& control) override;
    void OnState4(ControlState& control) override;
    void FillSpawnDesc(PayloadSpawnDesc* description, const ControlState& control, int32_t simulationIndex,
                       float fuseTime) override;
    // Every point may be the target.
    virtual bool IsTargetValid(const XVector2f& position) { return (void)position, true; }

    const Block& GetHomingBlock() const { return m_homing; }
    TargetHelperCallback* GetTargetCallback() { return &m_callback; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit HomingGadget(HuxClass* record = GetStaticClass());
    ~HomingGadget() override = default;

private:
    static void BlockMovement(ControlState& control);

    Block m_homing;
    TargetCallback m_callback{this};
};

static_assert(sizeof(HomingGadget::Block) == 12, "the homing block is 12 bytes");
