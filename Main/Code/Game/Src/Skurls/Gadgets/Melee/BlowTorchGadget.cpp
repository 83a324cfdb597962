#include "Skurls/Gadgets/Melee/BlowTorchGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BlowTorchGadget = {0x8D41F2A7, 0x3C6B, 0x4E58, {0xB1, 0x9A, 0x07, 0x5D, 0xE2, 0x4C, 0x83, 0x6F}};

HUX_GAME_CLASS_RECORD(BlowTorchGadget, XEntityClass, PunchGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(BlowTorchGadget, PunchGadget, &m_torch)

IXUnknown* BlowTorchGadget::Create()
{
    return static_cast<IXSerializable*>(new BlowTorchGadget);
}

BlowTorchGadget::BlowTorchGadget(HuxClass* record) : PunchGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_torch), 0xCD, sizeof(m_torch));
}

BlowTorchGadget::~BlowTorchGadget() = default;

void BlowTorchGadget::Initialise()
{
    PunchGadget::Initialise();
}

float BlowTorchGadget::Update(float gameTime)
{
    return PunchGadget::Update(gameTime);
}

void BlowTorchGadget::Unequip(ControlState* control)
{
    PunchGadget::Unequip(control);
}

void BlowTorchGadget::Equip(ControlState* control)
{
    PunchGadget::Equip(control);
}

void BlowTorchGadget::UpdateControl(ControlState& control)
{
    PunchGadget::UpdateControl(control);
}

int32_t BlowTorchGadget::StartLoopSound(ControlState* control)
{
    return PunchGadget::StartLoopSound(control);
}

void BlowTorchGadget::OnTurnEndSignalled() {}

void BlowTorchGadget::UpdateReady(ControlState& control)
{
    (void)control;
}

void BlowTorchGadget::UpdateBurn(ControlState& control)
{
    (void)control;
}

void BlowTorchGadget::EndBurn(ControlState* control)
{
    (void)control;
}
