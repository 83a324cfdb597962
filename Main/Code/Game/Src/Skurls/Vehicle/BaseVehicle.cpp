#include "Skurls/Vehicle/BaseVehicle.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Physics/PhysicsEntity.h"

uint32_t BaseVehicle::GetCollideWithGroups()
{
    uint32_t groups = 0;
    for (uint32_t i = 0; i < GetPartCount(); ++i)
        if (PhysicsEntity* part = GetPart(i))
            groups |= part->GetCollideWithGroups();
    return groups;
}

Skurl* BaseVehicle::GetOccupant()
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (m_occupant < 0 || skurls == nullptr)
        return nullptr;
    return dynamic_cast<Skurl*>(skurls->GetSkurl(uint32_t(m_occupant), GetSimulationIndex()));
}

int32_t BaseVehicle::GetOccupantTeam()
{
    Skurl* occupant = GetOccupant();
    return occupant != nullptr ? occupant->GetTeamIndex() : -1;
}

void BaseVehicle::SetOccupant(Skurl* skurl)
{
    const int32_t index = skurl != nullptr ? skurl->GetSkurlIndex() : -1;
    if (index == m_occupant)
        return;
    m_occupant = index;
    m_occupantChanged = true;
    const GadgetMan* gadgets = GadgetMan::Get();
    const int32_t equip = gadgets != nullptr ? gadgets->GetCurrentEquip() : -1;
    m_storedEquip = equip >= 0 && uint32_t(equip) < kEquipCount ? uint32_t(equip) : kEquip_Nothing;
    if (GetSimulationIndex() != -1)
        return;
    MarkTeamEquipChanged(skurl != nullptr ? skurl->GetTeamIndex() : -1);
    // Getting in starts the turn proper.
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->EndOfHotSeatRequested(true);
}

void BaseVehicle::ReleaseOccupant()
{
    Skurl* occupant = GetOccupant();
    const int32_t team = occupant != nullptr ? occupant->GetTeamIndex() : -1;
    if (GetSimulationIndex() == -1)
        MarkTeamEquipChanged(team);
    const TeamLogic* teams = TeamLogic::Get();
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (occupant != nullptr && team >= 0 && m_storedEquip != kEquip_Nothing && m_storedEquip != kEquip_GoldenBazooka &&
        teams != nullptr && turn != nullptr && teams->IsEquipAvailable(uint32_t(team), m_storedEquip, true) &&
        !turn->IsRetreating())
        occupant->RequestCurrentEquip(int32_t(m_storedEquip), false);
    m_occupant = -1;
    m_storedEquip = kEquip_Nothing;
    m_occupantChanged = true;
}

void BaseVehicle::MarkTeamEquipChanged(int32_t team)
{
    TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || team < 0 || team >= int32_t(TeamLogic::kMaxTeams))
        return;
    for (uint32_t equip = 0; equip < kEquipCount; ++equip)
        teams->MarkEquipChanged(uint32_t(team), equip);
}
