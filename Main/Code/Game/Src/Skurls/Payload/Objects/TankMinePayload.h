// TankMinePayload: the mine only manned vehicles set off. It deploys as a mine and then listens
// to creatures in vehicles and to vehicles alone; creatures on foot, jumping or roping are let
// be. The payload manager pools 16, not recycled; its state is the mine's.
#pragma once

#include "Skurls/Payload/Objects/MinePayload.h"

extern const CLSID CLSID_TankMinePayload;

class TankMinePayload : public MinePayload
{
public:
    // A creature in a vehicle and the vehicle.
    static constexpr uint32_t kTankTriggerGroups = 0x40040;

    void Deploy(const PayloadSpawnDesc& description) override;
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TankMinePayload(HuxClass* record = GetStaticClass());
    ~TankMinePayload() override;
};
