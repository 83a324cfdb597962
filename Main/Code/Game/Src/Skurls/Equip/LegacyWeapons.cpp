#include "Skurls/Equip/LegacyWeapons.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

namespace
{
// The weapon groups' equipment, group after group, in the order the group keys step through.
constexpr const char* kGroupedEquip[] = {
    "Bazooka", "Shotgun", "Uzi", "HomingMissile",
    "Grenade", "ClusterBomb", "DodgyPhoneBattery", "UnwantedPresent", "BananaBomb", "HolyHandGrenade",
    "FirePunch", "BaseballBat", "Prod",
    "Mine", "Dynamite", "SentryGun", "Girder", "Electromagnet", "BlowTorch",
    "AirStrike", "BunkerBuster", "W1Rocket", "CarpetBomb", "Donkey", "OMGStrike", "Devezoruva",
    "OldLady", "Sheep", "SheepOnARope", "SuperSheep",
    "NinjaRope", "Parachute", "Jetpack", "Teleport", "SkurlSelect", "SkipGo"};
} // namespace

const CLSID CLSID_LegacyWeapons = {
    0x5B0DD70F, 0x6025, 0x41B3, {0xBA, 0x4C, 0xB6, 0x6B, 0x27, 0x4D, 0x22, 0x3E}};

HUX_GAME_CLASS_RECORD(LegacyWeapons, XEntityClass, BaseManager)

IXUnknown* LegacyWeapons::Create()
{
    return static_cast<IXSerializable*>(new LegacyWeapons);
}

LegacyWeapons::LegacyWeapons(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void LegacyWeapons::SelectForTurn(int32_t equip, bool fallback)
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    TeamLogic* teams = TeamLogic::Get();
    if (turn == nullptr || teams == nullptr)
        return;
    const int32_t team = turn->GetCurrentTeam();
    if (team < 0 || uint32_t(team) >= TeamLogic::kMaxTeams)
        return;
    const auto usable = [&](uint32_t index)
    { return index < kEquipCount && teams->IsEquipAvailable(uint32_t(team), index, true); };
    int32_t chosen = -1;
    if (equip >= 0 && usable(uint32_t(equip)))
        chosen = equip;
    else if (fallback)
    {
        for (const char* name : kGroupedEquip)
        {
            const uint32_t index = GetEquipIndex(name);
            if (usable(index))
            {
                chosen = int32_t(index);
                break;
            }
        }
    }
    Skurl* current = Skurl::FindLive(turn->GetCurrentSkurl(), -1);
    if (chosen < 0 || current == nullptr || current->IsInVehicle() || current->IsAtStaticGun())
        return;
    current->RequestCurrentEquip(chosen, false);
}
