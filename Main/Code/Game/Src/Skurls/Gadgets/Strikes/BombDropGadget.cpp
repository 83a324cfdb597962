#include "Skurls/Gadgets/Strikes/BombDropGadget.h"

#include <cstring>

#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BombDropGadget = {0x7C1E4B92, 0x3A58, 0x4D07, {0x9B, 0x61, 0xE2, 0x0F, 0x85, 0x3C, 0xA4, 0x1D}};

HUX_GAME_CLASS_RECORD(BombDropGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(BombDropGadget, BaseGadget, &m_block)

IXUnknown* BombDropGadget::Create()
{
    return static_cast<IXSerializable*>(new BombDropGadget);
}

BombDropGadget::BombDropGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_block), 0xCD, sizeof(m_block));
}

BombDropGadget::~BombDropGadget() = default;

bool BombDropGadget::TargetCallback::IsTargetAcceptable(const XVector2f& position)
{
    return m_pOwner->IsTargetPositionValid(position);
}

void BombDropGadget::Initialise() { BaseGadget::Initialise(); }
float BombDropGadget::Update(float gameTime) { return BaseGadget::Update(gameTime); }
void BombDropGadget::OnDetached() { BaseGadget::OnDetached(); }
int32_t BombDropGadget::IsReadyToPause(float time) { return BaseGadget::IsReadyToPause(time); }
void BombDropGadget::PreSnapshotLoad() { BaseGadget::PreSnapshotLoad(); }
void BombDropGadget::Unequip(ControlState* control) { BaseGadget::Unequip(control); }
void BombDropGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) { BaseGadget::SetUp(equipIndex, definition); }
void BombDropGadget::Equip(ControlState* control) { BaseGadget::Equip(control); }
void BombDropGadget::Cancel() { BaseGadget::Cancel(); }
void BombDropGadget::UpdateControl(ControlState& control) { BaseGadget::UpdateControl(control); }
void BombDropGadget::ComputeDropStart(XVector2f* out, float) { *out = XVector2f{0.0f, 0.0f}; }
void BombDropGadget::StartBombRun(float) {}
