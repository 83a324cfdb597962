/*
 * Registers the gas grenade and sets it apart from GrenadePayload by its equipment number and its
 * chaining; throwing and bouncing are inherited.
 */
#include "Skurls/Payload/GasGrenadePayload.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_GasGrenadePayload = {0x55E1AEB0, 0x5ACC, 0x4E1E, {0x81, 0xF9, 0x0E, 0xD1, 0x4A, 0xDD, 0xB9, 0xA9}};

HUX_GAME_CLASS_RECORD(GasGrenadePayload, XEntityClass, GrenadePayload)

namespace
{
// "GasGrenade"
constexpr uint32_t kEquip = 38;
} // namespace

IXUnknown* GasGrenadePayload::Create()
{
    return static_cast<IXSerializable*>(new GasGrenadePayload);
}

GasGrenadePayload::GasGrenadePayload(HuxClass* record) : GrenadePayload(record != nullptr ? record : GetStaticClass())
{
    // GrenadePayload's constructor has already set 0, so this must follow it.
    SetChainOnExplosion(1);
}

GasGrenadePayload::~GasGrenadePayload() = default;

uint32_t GasGrenadePayload::GetSourceEquip()
{
    return kEquip;
}
