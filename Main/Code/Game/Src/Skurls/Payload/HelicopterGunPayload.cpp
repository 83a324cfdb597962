/*
 * Registers the helicopter gun's shell and answers its equipment number; behaviour comes from
 * MissilePayload.
 */
#include "Skurls/Payload/HelicopterGunPayload.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_HelicopterGunPayload = {0xD04A6E2F, 0x1B93, 0x47C5, {0x86, 0xE7, 0x2F, 0x59, 0xA0, 0x3C, 0xB4, 0x71}};

HUX_GAME_CLASS_RECORD(HelicopterGunPayload, XEntityClass, MissilePayload)

namespace
{
// "HelicopterGun"
constexpr uint32_t kEquip_HelicopterGun = 69;
} // namespace

IXUnknown* HelicopterGunPayload::Create()
{
    return static_cast<IXSerializable*>(new HelicopterGunPayload);
}

HelicopterGunPayload::HelicopterGunPayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // Takes the whole shared shell set-up: turned along its flight, bouncing, without chaining,
    // and set off by contact with the shell detonate groups.
    SetUpShell();
}

HelicopterGunPayload::~HelicopterGunPayload() = default;

uint32_t HelicopterGunPayload::GetSourceEquip()
{
    return kEquip_HelicopterGun;
}
