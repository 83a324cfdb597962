#include "Skurls/Gadgets/Strikes/DelayedBombDropGadget.h"

#include <cstring>

#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_DelayedBombDropGadget = {0x2F96D03B, 0xC417, 0x4A8E, {0xB5, 0x2C, 0x71, 0xE8, 0x0A, 0x9D, 0x36, 0x54}};

HUX_GAME_CLASS_RECORD(DelayedBombDropGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(DelayedBombDropGadget, BaseGadget, &m_block)

IXUnknown* DelayedBombDropGadget::Create()
{
    return static_cast<IXSerializable*>(new DelayedBombDropGadget);
}

DelayedBombDropGadget::DelayedBombDropGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_block), 0xCD, sizeof(m_block));
}

DelayedBombDropGadget::~DelayedBombDropGadget() = default;

bool DelayedBombDropGadget::TargetCallback::IsTargetAcceptable(const XVector2f& position)
{
    return m_pOwner->IsTargetPositionValid(position);
}

void DelayedBombDropGadget::Initialise() { BaseGadget::Initialise(); }
float DelayedBombDropGadget::Update(float gameTime) { return BaseGadget::Update(gameTime); }
void DelayedBombDropGadget::OnDetached() { BaseGadget::OnDetached(); }
int32_t DelayedBombDropGadget::IsReadyToPause(float time) { return BaseGadget::IsReadyToPause(time); }
void DelayedBombDropGadget::PreSnapshotLoad() { BaseGadget::PreSnapshotLoad(); }
void DelayedBombDropGadget::Unequip(ControlState* control) { BaseGadget::Unequip(control); }
void DelayedBombDropGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) { BaseGadget::SetUp(equipIndex, definition); }
void DelayedBombDropGadget::Equip(ControlState* control) { BaseGadget::Equip(control); }
void DelayedBombDropGadget::Cancel() { BaseGadget::Cancel(); }
void DelayedBombDropGadget::UpdateControl(ControlState& control) { BaseGadget::UpdateControl(control); }
void DelayedBombDropGadget::ComputeDropStart(XVector2f* out, float) { *out = XVector2f{0.0f, 0.0f}; }
void DelayedBombDropGadget::StartBombRun(float) {}
void DelayedBombDropGadget::SetStrikeState(int32_t state) { m_block.strikeState = state; }
