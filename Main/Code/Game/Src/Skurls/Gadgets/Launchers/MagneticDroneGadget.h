// MagneticDroneGadget: a launcher whose payload pulls or pushes (attract or repel), the mode the
// player flips with the fuse key while aiming. It starts each equip in repel mode and says so;
// the owner's pose follows the mode (the definition's first "Poser" section for attract, the
// next one for repel). Its 12-byte block goes into snapshots ahead of the launcher's.
#pragma once

#include <cstdint>

#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"

extern const CLSID CLSID_MagneticDroneGadget;

class MagneticDroneGadget : public ProjectileGadget
{
public:
    static constexpr const char* kAttractText = "Com.DroneMagnetMode.Attract";
    static constexpr const char* kRepelText = "Com.DroneMagnetMode.Repel";

    struct DroneBlock
    {
        uint8_t magnetMode; // 1 attract, 0 repel
        uint8_t reserved1[3];
        uint32_t attractPoserId;
        uint32_t repelPoserId;
    };

    void Initialise() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    uint32_t GetPoserId() override;
    void Equip(ControlState* control) override;
    void OnTriggered(ControlState& control) override;
    void FillSpawnDesc(PayloadSpawnDesc* description, const ControlState& control, int32_t simulationIndex,
                       float fuseTime) override;

    void ToggleMode();
    const DroneBlock& GetDroneBlock() const { return m_drone; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MagneticDroneGadget(HuxClass* record = GetStaticClass());
    ~MagneticDroneGadget() override;

private:
    DroneBlock m_drone;
};

static_assert(sizeof(MagneticDroneGadget::DroneBlock) == 12, "the drone's block is 12 bytes");
