#include "Skurls/Gadgets/Strikes/BulletStrikeGadget.h"

#include <cstring>

#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BulletStrikeGadget = {0xA4083E7D, 0x5B21, 0x4F6C, {0x8E, 0x97, 0x1C, 0xD3, 0x62, 0xB0, 0x4A, 0xF8}};

HUX_GAME_CLASS_RECORD(BulletStrikeGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(BulletStrikeGadget, BaseGadget, &m_block)

IXUnknown* BulletStrikeGadget::Create()
{
    return static_cast<IXSerializable*>(new BulletStrikeGadget);
}

BulletStrikeGadget::BulletStrikeGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_block), 0xCD, sizeof(m_block));
}

BulletStrikeGadget::~BulletStrikeGadget() = default;

void BulletStrikeGadget::Initialise() { BaseGadget::Initialise(); }
float BulletStrikeGadget::Update(float gameTime) { return BaseGadget::Update(gameTime); }
int32_t BulletStrikeGadget::IsReadyToPause(float time) { return BaseGadget::IsReadyToPause(time); }
void BulletStrikeGadget::PreSnapshotLoad() { BaseGadget::PreSnapshotLoad(); }
void BulletStrikeGadget::Unequip(ControlState* control) { BaseGadget::Unequip(control); }
void BulletStrikeGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) { BaseGadget::SetUp(equipIndex, definition); }
void BulletStrikeGadget::Equip(ControlState* control) { BaseGadget::Equip(control); }
void BulletStrikeGadget::Cancel() { BaseGadget::Cancel(); }
void BulletStrikeGadget::UpdateControl(ControlState& control) { BaseGadget::UpdateControl(control); }
void BulletStrikeGadget::OnTurnEndSignalled() {}
void BulletStrikeGadget::AdvanceState() {}
void BulletStrikeGadget::UpdateReady(ControlState&) {}
void BulletStrikeGadget::UpdateTargeting(ControlState&) {}
void BulletStrikeGadget::UpdateArriving(ControlState&) {}
void BulletStrikeGadget::UpdateFiring(ControlState&) {}
void BulletStrikeGadget::UpdateLeaving(ControlState&) {}
void BulletStrikeGadget::Abort() {}
void BulletStrikeGadget::FireBullet(ControlState&) {}
void BulletStrikeGadget::UpdateShellEffect() {}
