/*
 * Gives FirePayload a class record and an equipment number of its own, and leaves the rest of its
 * behaviour as inherited.
 */
#include "Skurls/Payload/StaticFlameThrowerPayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_StaticFlameThrowerPayload = {0xE25B3D80, 0x6F14, 0x4C7A, {0xA2, 0x49, 0x8D, 0x31, 0xC7, 0x6E, 0x05, 0x9F}};

HUX_GAME_CLASS_RECORD(StaticFlameThrowerPayload, XEntityClass, FirePayload)

namespace
{
// "StaticFlameThrower"
constexpr uint32_t kEquip = 76;
} // namespace

IXUnknown* StaticFlameThrowerPayload::Create()
{
    return static_cast<IXSerializable*>(new StaticFlameThrowerPayload);
}

// A null record falls back to this class's own; a derived class can pass its record up instead.
StaticFlameThrowerPayload::StaticFlameThrowerPayload(HuxClass* record) : FirePayload(record != nullptr ? record : GetStaticClass()) {}

StaticFlameThrowerPayload::~StaticFlameThrowerPayload() = default;

uint32_t StaticFlameThrowerPayload::GetSourceEquip()
{
    return kEquip;
}
