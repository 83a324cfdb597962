#include "Skurls/Profile/ProfileMan.h"

#include "Skurls/Input/UserMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_ProfileMan = {0xB4C8FDAB, 0xDB05, 0x478D, {0x97, 0x18, 0xFC, 0x4A, 0xB4, 0x9F, 0xB6, 0x1E}};

HUX_GAME_CLASS_RECORD(ProfileMan, XServiceClass, Service)

ProfileMan::ProfileMan() : PublishedService(GetStaticClass()) {}

ProfileMan::Profile* ProfileMan::GetProfileForGamer(const HuxPlatform::Gamer& gamer)
{
    if (!gamer.IsValid())
        return nullptr;
    const auto found = m_local.find(gamer.GetGamerCode());
    return found != m_local.end() ? &found->second : nullptr;
}

ProfileMan::Profile* ProfileMan::GetProfileForGamerCode(uint64_t code)
{
    if (const auto found = m_local.find(code); found != m_local.end())
        return &found->second;
    // The other player's profile is fetched for the code it is asked for; one is kept.
    if (!m_hasCached || m_cached.gamerCode != code)
    {
        m_cached = Profile{code, {}};
        m_hasCached = true;
    }
    return &m_cached;
}

void ProfileMan::AddLocalProfile(uint64_t gamerCode)
{
    m_local[gamerCode] = Profile{gamerCode, {}};
}

void ProfileMan::AddVehicleTime(uint32_t vehicleType, float seconds)
{
    if (vehicleType >= 1 && vehicleType <= 3)
        m_vehicleTime[vehicleType - 1] += seconds;
}

void ProfileMan::RecordKill(int32_t victim, int32_t killer, int32_t equip)
{
    (void)victim;
    (void)killer;
    ++m_kills;
    if (equip >= 0 && uint32_t(equip) < kEquipCount)
        ++m_killsByEquip[equip];
}

float ProfileMan::GetVehicleTime(uint32_t vehicleType) const
{
    return vehicleType >= 1 && vehicleType <= 3 ? m_vehicleTime[vehicleType - 1] : 0.0f;
}

void ProfileMan::RecordCraftedEquip(uint32_t team, uint32_t equip)
{
    if (equip >= kEquipCount)
        return;
    if (Profile* profile = GetProfileForGamer(UserMan::GetPlayerGamerSibling(team).GetGamerHandle()))
        ++profile->craftedWeaponCount[equip];
}
