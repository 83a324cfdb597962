/*
 * Gives the sheep payload a class of its own that differs in behaviour only by the equipment
 * number it reports.
 */
#include "Skurls/Payload/Animals/SheepLauncherPayload.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SheepLauncherPayload = {
    0xC5172A94, 0x0E6B, 0x4D3F, {0x9A, 0x28, 0x64, 0xF1, 0xB7, 0x3D, 0x05, 0x8C}};

HUX_GAME_CLASS_RECORD(SheepLauncherPayload, XEntityClass, SheepPayload)

namespace
{
// "SheepLauncher"
constexpr uint32_t kEquip_SheepLauncher = 48;
} // namespace

IXUnknown* SheepLauncherPayload::Create()
{
    return static_cast<IXSerializable*>(new SheepLauncherPayload);
}

// A null record falls back to this class's own, while a subclass can pass its own record up
// through here.
SheepLauncherPayload::SheepLauncherPayload(HuxClass* record)
    : SheepPayload(record != nullptr ? record : GetStaticClass())
{
}

SheepLauncherPayload::~SheepLauncherPayload() = default;

uint32_t SheepLauncherPayload::GetSourceEquip()
{
    return kEquip_SheepLauncher;
}
