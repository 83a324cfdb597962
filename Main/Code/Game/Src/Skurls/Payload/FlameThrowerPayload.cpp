/*
 * Registers the flame thrower's flame class and has it answer equipment 55 as its source; flight,
 * burning and damage run in FirePayload unchanged.
 */
#include "Skurls/Payload/FlameThrowerPayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_FlameThrowerPayload = {0x3C6F0B12, 0x8A4D, 0x4E27, {0xB5, 0x61, 0x2D, 0x9C, 0x07, 0xE4, 0x58, 0x1A}};

HUX_GAME_CLASS_RECORD(FlameThrowerPayload, XEntityClass, FirePayload)

namespace
{
// "FlameThrower"
constexpr uint32_t kEquip = 55;
} // namespace

IXUnknown* FlameThrowerPayload::Create()
{
    return static_cast<IXSerializable*>(new FlameThrowerPayload);
}

// A derived class passes its own record through here; null falls back to this class's.
FlameThrowerPayload::FlameThrowerPayload(HuxClass* record) : FirePayload(record != nullptr ? record : GetStaticClass()) {}

FlameThrowerPayload::~FlameThrowerPayload() = default;

uint32_t FlameThrowerPayload::GetSourceEquip()
{
    return kEquip;
}
