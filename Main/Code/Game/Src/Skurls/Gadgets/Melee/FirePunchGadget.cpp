#include "Skurls/Gadgets/Melee/FirePunchGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_FirePunchGadget = {0x2A97E64C, 0xD13F, 0x4B82, {0x86, 0x5E, 0xC4, 0x0B, 0x79, 0x2D, 0xF1, 0x38}};

HUX_GAME_CLASS_RECORD(FirePunchGadget, XEntityClass, PunchGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(FirePunchGadget, PunchGadget, &m_fire)

IXUnknown* FirePunchGadget::Create()
{
    return static_cast<IXSerializable*>(new FirePunchGadget);
}

FirePunchGadget::FirePunchGadget(HuxClass* record) : PunchGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_fire), 0xCD, sizeof(m_fire));
}

FirePunchGadget::~FirePunchGadget() = default;

void FirePunchGadget::Initialise()
{
    PunchGadget::Initialise();
}

float FirePunchGadget::Update(float gameTime)
{
    return PunchGadget::Update(gameTime);
}

void FirePunchGadget::Unequip(ControlState* control)
{
    PunchGadget::Unequip(control);
}

void FirePunchGadget::Equip(ControlState* control)
{
    PunchGadget::Equip(control);
}

void FirePunchGadget::UpdateControl(ControlState& control)
{
    PunchGadget::UpdateControl(control);
}

int32_t FirePunchGadget::StartLoopSound(ControlState* control)
{
    return PunchGadget::StartLoopSound(control);
}

float FirePunchGadget::RenderUpdate(float renderTime)
{
    return PunchGadget::RenderUpdate(renderTime);
}

int32_t FirePunchGadget::IsReadyToPause(float time)
{
    return PunchGadget::IsReadyToPause(time);
}

void FirePunchGadget::UpdateReady(ControlState& control)
{
    (void)control;
}

void FirePunchGadget::UpdateRising(ControlState& control)
{
    (void)control;
}

void FirePunchGadget::UpdateFalling(ControlState& control)
{
    (void)control;
}

void FirePunchGadget::Finish(ControlState& control)
{
    (void)control;
}
