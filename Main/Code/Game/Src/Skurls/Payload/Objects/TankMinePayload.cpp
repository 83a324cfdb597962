/*
 * Makes a mine with its own equip number that ignores creatures and, once deployed, is triggered
 * only by the groups in kTankTriggerGroups.
 */
#include "Skurls/Payload/Objects/TankMinePayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TankMinePayload = {0x7E40B2C9, 0x1D85, 0x4A3F, {0x96, 0xE1, 0x2B, 0x57, 0xC8, 0x0A, 0x64, 0xD3}};

HUX_GAME_CLASS_RECORD(TankMinePayload, XEntityClass, MinePayload)

namespace
{
// "TankMine"
constexpr uint32_t kEquip_TankMine = 67;
} // namespace

IXUnknown* TankMinePayload::Create()
{
    return static_cast<IXSerializable*>(new TankMinePayload);
}

TankMinePayload::TankMinePayload(HuxClass* record) : MinePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Mine, 32);
    m_ignoresCreatures = true;
}

TankMinePayload::~TankMinePayload() = default;

uint32_t TankMinePayload::GetSourceEquip()
{
    return kEquip_TankMine;
}

void TankMinePayload::Deploy(const PayloadSpawnDesc& description)
{
    MinePayload::Deploy(description);
    // This must follow the base deployment, so that the narrower mask stands whatever trigger
    // groups that call may have set.
    m_triggerGroups = kTankTriggerGroups;
}
