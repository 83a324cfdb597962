#include "Skurls/Gadgets/AngledGadget.h"

#include "Skurls/Creature/ControlState.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "Xrm/instances/IXResourceInstance.h"

const CLSID CLSID_AngledGadget = {0x6E2C91B4, 0x3A07, 0x4D58, {0x9F, 0x1B, 0x72, 0xC4, 0x0E, 0xA3, 0x58, 0xD6}};

HUX_GAME_CLASS_RECORD(AngledGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(AngledGadget, BaseGadget, &m_sequence)

IXUnknown* AngledGadget::Create()
{
    return static_cast<IXSerializable*>(new AngledGadget);
}

AngledGadget::AngledGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    m_sequence = SequenceBlock{0, 0.0f, 0.0f, -1, 0.0f};
}

AngledGadget::~AngledGadget() = default;

void AngledGadget::Initialise() { BaseGadget::Initialise(); }
float AngledGadget::RenderUpdate(float renderTime) { return BaseGadget::RenderUpdate(renderTime); }
void AngledGadget::ReleaseReferences() { BaseGadget::ReleaseReferences(); }
void AngledGadget::PostSnapshotLoad() { BaseGadget::PostSnapshotLoad(); }
void AngledGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) { BaseGadget::SetUp(equipIndex, definition); }
void AngledGadget::Equip(ControlState* control) { BaseGadget::Equip(control); }
void AngledGadget::Unequip(ControlState* control) { BaseGadget::Unequip(control); }
void AngledGadget::UpdateControl(ControlState& control) { BaseGadget::UpdateControl(control); }
void AngledGadget::OnTurnEndSignalled() {}
void AngledGadget::AdvanceState(ControlState*) {}
void AngledGadget::OnReady(ControlState&) {}
void AngledGadget::OnState2(ControlState&) {}
void AngledGadget::OnState3(ControlState&) {}
void AngledGadget::OnState4(ControlState&) {}
void AngledGadget::OnTriggered(ControlState&) {}
void AngledGadget::OnState6(ControlState&) {}
void AngledGadget::OnFiring(ControlState&) {}
void AngledGadget::OnActivated(ControlState&) {}
void AngledGadget::OnShot(ControlState&) {}
void AngledGadget::OnResetDelay(ControlState&) {}
void AngledGadget::OnShutdown(ControlState&) {}
void AngledGadget::SetState(ControlState*, int32_t state) { m_sequence.angleState = state; }
void AngledGadget::ShowShot(ControlState&) {}
