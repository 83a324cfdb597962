/*
 * Each override runs the ProjectileGadget step first and touches the remembered index afterwards.
 * SetUp and Unequip clear it, and LaunchPayload fills it from the payload the base has just
 * created.
 */
#include "Skurls/Gadgets/Launchers/TetheredProjectileGadget.h"

#include "Skurls/Payload/BasePayload.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TetheredProjectileGadget = {0x7D15A2E4, 0xF893, 0xA70E, {0x7B, 0x8A, 0x90, 0xA4, 0xF7, 0x46, 0x4A, 0xF3}};

HUX_GAME_CLASS_RECORD(TetheredProjectileGadget, XEntityClass, ProjectileGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(TetheredProjectileGadget, ProjectileGadget, &m_lastPayloadIndex)

IXUnknown* TetheredProjectileGadget::Create()
{
    return static_cast<IXSerializable*>(new TetheredProjectileGadget);
}

// A null record falls back to this class's own, so the base is handed a derived class's record or
// this one.
TetheredProjectileGadget::TetheredProjectileGadget(HuxClass* record)
    : ProjectileGadget(record != nullptr ? record : GetStaticClass())
{
}

TetheredProjectileGadget::~TetheredProjectileGadget() = default;

void TetheredProjectileGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    ProjectileGadget::SetUp(equipIndex, definition);
    m_lastPayloadIndex = -1;
}

void TetheredProjectileGadget::Unequip(ControlState* control)
{
    ProjectileGadget::Unequip(control);
    m_lastPayloadIndex = -1;
}

BasePayload* TetheredProjectileGadget::LaunchPayload(ControlState& control)
{
    BasePayload* payload = ProjectileGadget::LaunchPayload(control);
    // A null payload, or one no longer alive on return, leaves the previous index in place.
    if (payload != nullptr && payload->GetLifeState() == DestructibleEntity::kLife_Alive)
        m_lastPayloadIndex = payload->GetPhysicsIndex(0);
    return payload;
}
