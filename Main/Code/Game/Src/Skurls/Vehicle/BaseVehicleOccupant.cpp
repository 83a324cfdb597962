// The vehicle's occupant and its weapon: who rides it, what it had selected, and the weapon made
// the current gadget while the occupant's turn runs.
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehiclePart.h"

// The rider is kept as an index and looked up again on each call, in the simulation this vehicle
// belongs to. The result is null without an occupant or a manager, or when the creature found is
// not a Skurl, so callers test it.
Skurl* BaseVehicle::GetOccupant()
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (m_block.occupant < 0 || skurls == nullptr)
        return nullptr;
    return dynamic_cast<Skurl*>(skurls->GetSkurl(uint32_t(m_block.occupant), GetSimulationIndex()));
}

int32_t BaseVehicle::GetOccupantTeam()
{
    Skurl* occupant = GetOccupant();
    return occupant != nullptr ? occupant->GetTeamIndex() : -1;
}

void BaseVehicle::SetOccupant(Skurl* skurl)
{
    const int32_t index = skurl != nullptr ? skurl->GetSkurlIndex() : -1;
    // Seating the same rider again must not raise the change bits or overwrite the stored
    // equipment.
    if (index == m_block.occupant)
        return;
    m_block.occupant = index;
    SetStateBit(kBit_OccupantChanged, true);
    SetStateBit(kBit_OccupantChangedThisFrame, true);
    const GadgetMan* gadgets = GadgetMan::Get();
    const int32_t equip = gadgets != nullptr ? gadgets->GetCurrentEquip() : -1;
    // Remembers what was selected before the vehicle weapon takes its place, so that
    // ReleaseOccupant can ask for it again. An index outside the table is stored as nothing.
    m_block.storedEquipment = equip >= 0 && uint32_t(equip) < kEquipCount ? uint32_t(equip) : kEquip_Nothing;
    if (IsSimulationCopy())
        return;
    MarkTeamEquipChanged(skurl != nullptr ? skurl->GetTeamIndex() : -1);
    // Getting in starts the turn proper.
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->EndOfHotSeatRequested(true);
}

void BaseVehicle::ReleaseOccupant()
{
    // Looked up before the index is cleared below, after which GetOccupant returns null.
    Skurl* occupant = GetOccupant();
    const int32_t team = occupant != nullptr ? occupant->GetTeamIndex() : -1;
    if (!IsSimulationCopy())
        MarkTeamEquipChanged(team);
    const uint32_t stored = m_block.storedEquipment;
    const TeamLogic* teams = TeamLogic::Get();
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // The old selection comes back only if the team still has it and the turn is not in retreat.
    // The golden bazooka is left out.
    if (occupant != nullptr && team >= 0 && stored != kEquip_Nothing && stored != kEquip_GoldenBazooka &&
        teams != nullptr && turn != nullptr && teams->IsEquipAvailable(uint32_t(team), stored, true) &&
        !turn->IsRetreating())
        occupant->RequestCurrentEquip(int32_t(stored), false);
    m_block.occupant = -1;
    m_block.storedEquipment = kEquip_Nothing;
    SetStateBit(kBit_OccupantChanged, true);
    SetStateBit(kBit_OccupantChangedThisFrame, true);
}

// A team outside the valid range is ignored, so callers may pass -1 when there is no rider.
void BaseVehicle::MarkTeamEquipChanged(int32_t team)
{
    TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || team < 0 || team >= int32_t(TeamLogic::kMaxTeams))
        return;
    for (uint32_t equip = 0; equip < kEquipCount; ++equip)
        teams->MarkEquipChanged(uint32_t(team), equip);
}

bool BaseVehicle::IsWithinEntryDistance(const XVector2f& worldPosition)
{
    // The parts measure from their landscape positions, whose y runs down.
    const XVector2f landscape(worldPosition.x, -worldPosition.y);
    // Squares are compared, which saves a root, and the limit itself is outside: with 9 stored, a
    // distance of 3 fails and 2.9 (8.41) passes.
    return !IsWreck() && GetDistanceSquared(landscape) < m_entryDistanceSquared;
}

bool BaseVehicle::IsFiringHeld()
{
    return m_block.control.TestGadgetFlag(6) && IsWeaponReady();
}

GadgetMan* BaseVehicle::GetWeaponGadgetMan()
{
    // The main part's simulation index picks the gadget manager; -1, also used when there is no
    // main part, means the match's own.
    VehiclePart* main = GetMainPart();
    const int32_t world = main != nullptr ? main->GetSimulationIndex() : -1;
    return world != -1 ? AISimulationManager::GetGadgetMan(world) : GadgetMan::Get();
}

void BaseVehicle::SetWeaponActive(bool on)
{
    GadgetMan* gadgets = GetWeaponGadgetMan();
    if (on)
    {
        if (gadgets != nullptr)
            gadgets->SelectEquip(int32_t(m_vehicleWeapon), &m_block.control);
        if (!IsSimulationCopy())
        {
            // The active vehicle is drawn in front of the others.
            if (VehicleMan* vehicles = VehicleMan::Get())
                vehicles->ResetAllMeshDepths();
            // Raised after the reset of all depths, which would otherwise undo it. A default of 10
            // becomes 45.
            m_block.meshDepth = m_defaultMeshDepth + 35.0f;
        }
        SetStateBit(kBit_Active, true);
        return;
    }
    // If something else has been selected meanwhile, it must not be dropped in the weapon's place.
    if (gadgets != nullptr && gadgets->GetCurrentEquip() == int32_t(m_vehicleWeapon))
        gadgets->DropCurrentGadget();
    // The gun loop, the fire particles and the firing animation all read this flag and end once it
    // is clear.
    m_block.control.SetGadgetFlag(6, false);
    SetStateBit(kBit_Active, false);
}

void BaseVehicle::UpdateWeaponControl(float gameTime)
{
    // The weapon is the current gadget while the occupant's turn runs, and talks to the
    // vehicle through the control state every frame.
    if (m_vehicleWeapon == kEquip_Nothing)
        return;
    Skurl* occupant = GetOccupant();
    // On a simulation copy an occupant is enough; in the match the rider must also be the active
    // creature.
    const bool shouldBeActive = HasOccupant() && (IsSimulationCopy() || (occupant != nullptr && occupant->IsActiveSkurl()));
    if (occupant != nullptr && occupant->IsRetreating())
        SetStateBit(kBit_WeaponReady, false);
    if (shouldBeActive != IsActive())
        SetWeaponActive(shouldBeActive);
    // Tested again after the switch above, so a weapon just activated is served in the same frame.
    if (IsActive())
        ExchangeWithWeapon(gameTime);
}

void BaseVehicle::OnTurnStarted()
{
    if (HasOccupant())
        SetStateBit(kBit_OccupantChanged, true);
    SetStateBit(kBit_Settled, false);
    SetStateBit(kBit_WeaponReady, true);
}

void BaseVehicle::OnTurnEnded()
{
    if (IsActive())
        SetWeaponActive(false);
    SetStateBit(kBit_Settling, false);
    m_block.settleTimer = -1.0f;
}

void BaseVehicle::ResetControlState()
{
    if (IsActive())
        SetWeaponActive(false);
    // The weapon is put away first, because it was selected with a pointer to this control state.
    m_block.control = ControlState();
    SetStateBit(kBit_Settling, true);
}

void BaseVehicle::ForceDeactivate()
{
    SetStateBit(kBit_OccupantChangedThisFrame, true);
    SetWeaponActive(false);
}
