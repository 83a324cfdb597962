/*
 * Supplies a grenade that differs from GrenadePayload in the equipment number it reports and in
 * having chaining on explosion switched off at construction.
 */
#include "Skurls/Payload/SilverGrenadePayload.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SilverGrenadePayload = {0xE99A8D29, 0x3A28, 0x4014, {0x8D, 0x18, 0x33, 0xE5, 0x44, 0x1D, 0x98, 0x35}};

HUX_GAME_CLASS_RECORD(SilverGrenadePayload, XEntityClass, GrenadePayload)

namespace
{
// "SilverGrenade"
constexpr uint32_t kEquip = 52;
} // namespace

IXUnknown* SilverGrenadePayload::Create()
{
    return static_cast<IXSerializable*>(new SilverGrenadePayload);
}

SilverGrenadePayload::SilverGrenadePayload(HuxClass* record) : GrenadePayload(record != nullptr ? record : GetStaticClass())
{
    // Runs after the base constructor, so it stands over any value set there.
    SetChainOnExplosion(0);
}

SilverGrenadePayload::~SilverGrenadePayload() = default;

uint32_t SilverGrenadePayload::GetSourceEquip()
{
    return kEquip;
}
