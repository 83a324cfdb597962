/*
 * Gives a fire payload its own collision group and its own source equipment, leaving the rest to
 * the base flame.
 */
#include "Skurls/Payload/OilFirePayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_OilFirePayload = {0x91D4A7E3, 0x2B5C, 0x4F08, {0x8E, 0x13, 0x6A, 0xC2, 0x5F, 0x90, 0x3D, 0x74}};

HUX_GAME_CLASS_RECORD(OilFirePayload, XEntityClass, FirePayload)

namespace
{
// "OilFire"
constexpr uint32_t kEquip = 65;
} // namespace

IXUnknown* OilFirePayload::Create()
{
    return static_cast<IXSerializable*>(new OilFirePayload);
}

OilFirePayload::OilFirePayload(HuxClass* record) : FirePayload(record != nullptr ? record : GetStaticClass())
{
    // Runs after the FirePayload constructor, so this setting replaces any collision set there.
    SetCollision(kGroup_BarrelFlames, 3);
}

OilFirePayload::~OilFirePayload() = default;

uint32_t OilFirePayload::GetSourceEquip()
{
    return kEquip;
}
