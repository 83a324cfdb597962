// The creature's equipment (requests, serving them through the gadget manager, the legacy
// weapon each equipment selects) and its vehicles (the one within reach, entering, riding,
// leaving, and the computer players' placements of a simulation copy).
#include <cstdio>

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetKinds.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
// Rows 7 and 39 of the table below map to this id; clearing it also resets the collision group.
constexpr int32_t kLegacyJetpack = 32;

// Equipment row to legacy weapon id; -1 leaves the legacy weapon as it is, 0 clears it.
constexpr int8_t kLegacyWeapons[kEquipCount] = {
    1,  4,  5,  6,  24, 7,  9,  32, 22, 33, // 0..9
    10, 20, 11, 34, 19, 12, 13, 14, 15, 26, // 10..19
    17, 16, 2,  27, 28, 21, 18, 23, 0,  0,  // 20..29
    37, 36, 38, 35, 39, 17, 9,  1,  4,  32, // 30..39
    18, 2,  6,  21, 7,  16, 18, 12, 1,  18, // 40..49
    -1, -1, -1, -1, -1, 25, -1, -1, -1, -1, // 50..59
    -1, -1, -1, -1, -1, -1, -1, 13, -1, -1, // 60..69
    10, -1, -1, -1, -1, 41, -1, 40,         // 70..77
};

// No replay manager counts as not playing. Vehicle tallies ask this so that a replayed entry or
// exit is not counted again.
bool IsReplayPlaying()
{
    ReplayMan* replays = ReplayMan::GetInstance();
    return replays != nullptr && replays->IsPlaying();
}

// EnterVehicle sends kind 6 and LeaveVehicle kind 7; without a tally manager the event is dropped.
void ReportTally(int32_t kind, int32_t skurl, int32_t team, int32_t vehicle, int32_t type)
{
    TallyMan* tally = TallyMan::GetInstance();
    if (tally == nullptr)
        return;
    TallyGameEvent event;
    event.m_Kind = kind;
    event.m_SkurlID = skurl;
    event.m_TeamIndex = team;
    event.m_VehicleID = vehicle;
    event.m_VehicleType = type;
    tally->OnGameEvent(event);
}
} // namespace

// ---- equipment ----

int32_t Skurl::GetLegacyWeaponForEquip(int32_t equip)
{
    // An index outside the table reads as -1, the same as a row that keeps the legacy weapon.
    // Equip 28 gives 0, equip 50 gives -1.
    return equip >= 0 && equip < int32_t(kEquipCount) ? kLegacyWeapons[equip] : -1;
}

// An equipment index from input, a replay or a peer outside the table is refused whole.
void Skurl::RequestCurrentEquip(int32_t equip, bool fromInput)
{
    Block& b = m_block;
    if (equip < 0 || equip >= int32_t(kEquipCount))
        return;
    // With no gadget manager the owner reads -1, which the activity test at the end treats as
    // nobody holding a gadget.
    GadgetMan* gadgets = GadgetMan::Get();
    const int32_t owner = gadgets != nullptr ? gadgets->GetCurrentGadgetOwner() : -1;
    if (IsSimulated() == 0 && gadgets != nullptr && owner == b.skurlId)
        gadgets->DropCurrentGadgetRequest();
    if (IsActiveSkurl() && NetGame::HasSyncLog())
    {
        char text[96];
        std::snprintf(text, sizeof(text), "Skurl::RequestCurrentEquip %s %d", GetEquipName(uint32_t(equip)),
                      fromInput ? 1 : 0);
        NetGame::LogSyncPoint(text, uint32_t(equip), this);
    }
    // The choice is only latched here and ServeEquipRequest acts on it. A second request before
    // then replaces the first.
    b.requestedEquip = equip;
    b.equipRequested = 1;
    if (IsSimulated() == 0)
    {
        // Only a choice from input goes out to the peers, while the replay records every request
        // of a creature that is not simulated.
        if (fromInput)
            NetGame::SendEquipChoice(uint32_t(b.skurlId), uint32_t(equip));
        if (ReplayMan* replays = ReplayMan::GetInstance())
            replays->RecordEquipRequest(uint32_t(equip), b.control.time);
    }
    // While another creature owns the current gadget, the request stays latched but does not raise
    // this one's activity.
    if (equip != kEquipNothing && (owner == -1 || owner == b.skurlId))
    {
        SetActivityInterest(m_tuning.currentMovingInterest);
        b.flagsA |= kA_Moved;
    }
}

// Turns the latched request into the current equipment. The gadget manager has the last word:
// currentEquip changes only after SelectEquip accepts.
void Skurl::ServeEquipRequest()
{
    Block& b = m_block;
    ControlState& c = b.control;
    // Cleared before the checks, so a refused request is dropped rather than tried again.
    b.equipRequested = 0;
    if (IsSinkingNow() || b.state == kSkurlState_Drowning)
        return;
    const int32_t equip = b.requestedEquip;
    GadgetMan* gadgets = GadgetMan::Get();
    if (IsSimulated() == 0)
    {
        // Ownership and usability are tested only for a creature that is not simulated; a
        // simulated one goes straight to the control record.
        const int32_t owner = gadgets != nullptr ? gadgets->GetCurrentGadgetOwner() : -1;
        if ((owner != -1 && owner != b.skurlId) || !CanUseEquip(equip))
            return;
    }
    // The modes and identity go in before SelectEquip, which is handed this record. They stay set
    // even when the selection is refused.
    c.SetMode(1, true);
    c.SetMode(2, true);
    c.SetMode(3, true);
    c.skurlIndex = b.skurlId;
    c.teamMemberIndex = GetTeamMemberIndex();
    c.teamIndex = GetTeamIndex();
    if (gadgets == nullptr || GetSimulationIndex() != -1 || !gadgets->SelectEquip(equip, &c))
        return;
    // The prompt commentary waits for the equipment definitions' prompt texts.
    if (IsSimulated() == 0 && IsWeaponEquip(uint32_t(equip)) && equip != b.currentEquip)
        b.speech[0] |= kSpeechA_WeaponSwap;
    // The weapon swap speech compares against the old currentEquip, so this assignment has to come
    // after it.
    b.flagsA |= kA_EquipChanged;
    b.currentEquip = equip;
    b.power = 0.0f;
    b.sinkLatch = IsSinkingNow() ? 1 : 0;
    b.offerEquip = gadgets->IsAutoSelectNextTurn(equip) ? equip : kEquipNothing;
}

// Requests and serves in one call. Passing false keeps the choice from being sent to peers. The
// latch decides whether serving happens, since an index outside the table returns before setting
// it.
void Skurl::RequestEquipNow(int32_t equip)
{
    RequestCurrentEquip(equip, false);
    if (m_block.equipRequested != 0)
        ServeEquipRequest();
}

// Tumbling is tested first, so a tumbling creature is limited to the two parachute kinds whatever
// its state.
bool Skurl::CanUseEquip(int32_t equip)
{
    if (equip < 0 || equip >= int32_t(kEquipCount))
        return false;
    if (m_block.tumbling != 0)
    {
        const uint32_t kind = GetEquipGadgetKind(uint32_t(equip));
        return kind == kGadgetKind_Parachute || kind == kGadgetKind_SecondParachute;
    }
    if (m_block.state == kSkurlState_InVehicle || IsAtStaticGun())
    {
        // When the vehicle cannot be found there is no type to test against, and any equipment in
        // the table passes.
        BaseVehicle* vehicle = GetVehicle();
        return vehicle == nullptr || IsEquipUsableInVehicleType(uint32_t(equip), vehicle->GetVehicleType());
    }
    return true;
}

void Skurl::SelectLegacyWeaponForEquip()
{
    Block& b = m_block;
    // The change flag is consumed first, so a row of -1 also counts as handled and is not looked
    // at again until the next change.
    b.flagsA &= uint8_t(~kA_EquipChanged);
    const int32_t id = GetLegacyWeaponForEquip(b.currentEquip);
    if (id < 0)
        return;
    if (id > 0)
    {
        SelectLegacyWeapon(id);
        return;
    }
    // Row value 0 clears the weapon without SelectLegacyWeapon, so the collision group is put back
    // here. Going from equip 7 to 28, old is 32 and the group returns to kGroup_Skurl.
    const int32_t old = b.legacyWeapon;
    b.legacyWeapon = 0;
    if (old == kLegacyJetpack)
        SetCollisionGroup(kGroup_Skurl);
}

// ---- vehicles ----

BaseVehicle* Skurl::GetVehicle()
{
    // The lookup uses the creature's own simulation index. Callers have to handle null, which also
    // covers a creature that rides nothing.
    VehicleMan* vehicles = VehicleMan::Get();
    if (vehicles == nullptr || m_block.vehicleIndex < 0)
        return nullptr;
    return vehicles->GetVehicle(uint32_t(m_block.vehicleIndex), GetSimulationIndex());
}

// Refreshes the vehicle within reach for the active creature on foot, and seats a creature flagged
// to start in one.
void Skurl::UpdateEnterableVehicle()
{
    Block& b = m_block;
    VehicleMan* vehicles = VehicleMan::Get();
    const bool startsInVehicle = b.startsInVehicle != 0;
    // The start flag works once: it is spent even when no vehicle is found.
    b.startsInVehicle = 0;
    if (!startsInVehicle && (!IsActiveSkurl() || b.vehicleIndex != -1))
        return;
    BaseVehicle* found =
        vehicles != nullptr ? vehicles->FindEnterableVehicle(GetWorldPosition(), IsFacingRight()) : nullptr;
    b.enterableVehicle = found != nullptr && found->IsAlive() ? vehicles->IndexOf(found) : -1;
    // Passing the index explicitly makes EnterVehicle skip GetEnterableVehicle, so the turn,
    // damage and state tests do not apply to a starting rider.
    if (startsInVehicle && b.enterableVehicle != -1)
        EnterVehicle(true, b.enterableVehicle);
}

// Gives the vehicle index cached by UpdateEnterableVehicle, or -1 when entering is not allowed
// now. Force lifts the turn tests but not those on riding, pending damage or state.
int32_t Skurl::GetEnterableVehicle(bool force)
{
    Block& b = m_block;
    if (b.vehicleIndex != -1 || HasPendingDamage())
        return -1;
    if (!force)
    {
        BaseTurnStats* stats = BaseTurnStats::GetInstance();
        if (!IsActiveSkurl() || !b.control.TestMode(1))
            return -1;
        // A weapon already used this turn blocks entry only at simulation index -1; other indices
        // ignore the turn's statistics.
        if (GetSimulationIndex() == -1 && stats != nullptr && stats->HasUsedWeapon())
            return -1;
    }
    switch (b.state)
    {
    case kSkurlState_Standing:
    case kSkurlState_Walking:
    case kSkurlState_Aiming:
    case kSkurlState_PreJump:
    case kSkurlState_Jumping:
    case kSkurlState_Landing:
    case kSkurlState_Falling:
    case kSkurlState_GadgetControl:
        return b.enterableVehicle;
    default:
        return -1;
    }
}

bool Skurl::EnterVehicle(bool force, int32_t index)
{
    Block& b = m_block;
    // Remembered before index is overwritten, because the speech below depends on whether the
    // caller left the choice of vehicle open with -1.
    const bool enterable = index == -1;
    if (enterable)
        index = GetEnterableVehicle(force);
    // This also catches the -1 that GetEnterableVehicle returns for a refusal.
    if (index < 0 || index >= int32_t(VehicleMan::kPooledVehicles))
        return false;
    VehicleMan* vehicles = VehicleMan::Get();
    BaseVehicle* vehicle = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(index), GetSimulationIndex()) : nullptr;
    const bool copy = IsSimulationCopy();
    // A simulation copy may go on without a vehicle object; its type then counts as 0 below.
    if (!copy && (vehicle == nullptr || !vehicle->IsAlive()))
        return false;
    const uint32_t type = vehicle != nullptr ? vehicle->GetVehicleType() : 0;
    const bool driveable = IsDriveableVehicleType(type);
    if (!copy)
    {
        // Whoever sits in it gets out first.
        Skurl* occupant = vehicle != nullptr ? vehicle->GetOccupant() : nullptr;
        // Recorded before the occupant is told to leave, since leaving can release the seat and
        // the answer would be lost.
        b.vehicleHadOccupant = vehicle != nullptr && vehicle->HasOccupant() ? 1 : 0;
        if (occupant != nullptr && occupant != this)
            occupant->LeaveVehicle(kSkurlState_Standing);
    }
    b.vehicleIndex = index;
    SetState(driveable ? kSkurlState_InVehicle : kSkurlState_UsingStaticGun);
    if (IsSimulated() == 0 && IsActiveSkurl() && !IsReplayPlaying())
        ReportTally(6, b.skurlId, GetTeamIndex(), index, int32_t(type));
    if (!copy)
    {
        if (driveable && m_poser)
            m_poser->SetAnimState(0);
        // Only an unforced entry into the vehicle within reach is spoken about; an explicit index
        // or a forced entry is silent.
        if (enterable && !force)
            b.speech[1] |= driveable ? kSpeechB_EnterVehicle : kSpeechB_EnterStaticGun;
    }
    // A vehicle from another simulation is not told about its rider, so a copy leaves that
    // vehicle's occupant unchanged.
    if (vehicle != nullptr && vehicle->GetSimulationIndex() == GetSimulationIndex())
        vehicle->SetOccupant(this);
    return true;
}

// Leaving can be refused: a busy vehicle that is not dying holds its rider unless the exit is
// forced, the creature is a copy or the new state is Blasted. Nothing is returned, so callers that
// care check vehicleIndex afterwards.
void Skurl::LeaveVehicle(int32_t newState, bool forced)
{
    Block& b = m_block;
    if (b.vehicleIndex == -1)
        return;
    // Fetched before vehicleIndex is cleared, because GetVehicle finds the vehicle through that
    // index.
    BaseVehicle* vehicle = GetVehicle();
    if (!forced && !IsSimulationCopy() && vehicle != nullptr && vehicle->IsBusy() && !vehicle->IsDying() &&
        newState != kSkurlState_Blasted)
        return;
    // Kept for the tally, which is sent after the member is already -1.
    const int32_t index = b.vehicleIndex;
    b.vehicleIndex = -1;
    SetState(newState);
    if (newState != kSkurlState_Blasted && vehicle != nullptr)
    {
        // The vehicle keeps its last move scaled by the frame time: divided by it, that move is the
        // creature's landscape velocity (pixels a frame).
        const XVector2f world = vehicle->GetWorldVelocity();
        // On the ground the vertical part is dropped, so the creature does not inherit the
        // vehicle's up or down movement.
        const bool grounded = vehicle->IsOnGround() && !vehicle->IsAirborne() && !vehicle->CanTakeOff();
        // The y sign flips between world and landscape. A world velocity of (0.05, 0.05) becomes 3
        // and -3 pixels a frame.
        SetVelocityXY(world.x / kFrameTime, grounded ? 0.0f : -world.y / kFrameTime);
    }
    if (IsSimulated() == 0 && !IsReplayPlaying())
        ReportTally(7, b.skurlId, GetTeamIndex(), index, vehicle != nullptr ? int32_t(vehicle->GetVehicleType()) : 0);
    // Released only if the vehicle still names this creature, so a different occupant is not
    // thrown out.
    if (vehicle != nullptr && vehicle->GetSimulationIndex() == GetSimulationIndex() &&
        vehicle->GetOccupantIndex() == b.skurlId)
        vehicle->ReleaseOccupant();
    TeamLogic* teams = TeamLogic::Get();
    const int32_t team = GetTeamIndex();
    // The equipment held is requested again on foot, provided the team still has it. It passes
    // false, so no choice is sent to peers.
    if (IsSimulated() == 0 && teams != nullptr && team >= 0 && b.currentEquip >= 0 &&
        b.currentEquip < int32_t(kEquipCount) && teams->IsEquipAvailable(uint32_t(team), uint32_t(b.currentEquip), true))
        RequestCurrentEquip(b.currentEquip, false);
}

// The physics-side step of a rider: the seat, facing the vehicle's way.
void Skurl::FollowVehicle()
{
    BaseVehicle* vehicle = GetVehicle();
    if (vehicle == nullptr)
        return;
    // The seat offset is added to the vehicle's world position as it comes; facing is stored as 1
    // for right and -1 for left.
    const XVector2f at = vehicle->GetWorldPosition();
    const XVector2f seat = vehicle->GetSkurlOffset();
    SetWorldPosition({at.x + seat.x, at.y + seat.y});
    m_block.facing = vehicle->IsFacingRight() ? 1 : -1;
}

// ---- a simulation copy's placements ----

bool Skurl::PlaceInSimulation(const XVector2f& worldPosition, const XVector2f& worldVelocity, int32_t facing,
                              int32_t vehicleIndex, int32_t vehicleState)
{
    // Puts a copy on foot at a given place and motion, and restores the given vehicle's state
    // beside it. False means the creature is no copy or is still in its vehicle.
    Block& b = m_block;
    if (!IsSimulationCopy())
        return false;
    if (b.vehicleIndex == -1)
        SetState(kSkurlState_Standing);
    else
    {
        LeaveVehicle(kSkurlState_Standing);
        if (b.vehicleIndex != -1)
            return false;
    }
    VehicleMan* vehicles = VehicleMan::Get();
    BaseVehicle* vehicle =
        vehicles != nullptr && vehicleIndex >= 0 ? vehicles->GetVehicle(uint32_t(vehicleIndex), GetSimulationIndex()) : nullptr;
    // Only a vehicle of this same simulation is restored, which keeps the state of any other
    // simulation untouched.
    if (vehicle != nullptr && vehicle->GetSimulationIndex() == GetSimulationIndex())
        vehicle->RestoreState(vehicleState);
    // Position and velocity follow the exit above, because LeaveVehicle sets a velocity of its own
    // from the vehicle.
    SetWorldPosition(worldPosition);
    SetVelocityFromWorld(worldVelocity);
    // Facing arrives as 1 or 0 and is stored as 1 or -1; any other value keeps the present facing.
    if (facing == 1)
        b.facing = 1;
    else if (facing == 0)
        b.facing = -1;
    // The reset comes before UpdateControl, so requests left from an earlier run are gone and the
    // refreshed values are not wiped.
    b.control.Reset();
    UpdateControl();
    PrepareForSimulatedMove();
    return true;
}

void Skurl::SetUpAsCopy(int32_t skurlId, int32_t teamIndex, int32_t memberIndex, const XString& debugName,
                        const XVector2f& worldPosition)
{
    m_copyName = debugName;
    XVector2f world = worldPosition;
    // SetUp is given landscape coordinates, so the world position is converted first.
    XVector2f at = LegacyLandscape::WorldToLandscape(world);
    SetUp(skurlId, teamIndex, memberIndex, &at);
}

bool Skurl::PlaceInSimulationVehicle(const VehiclePlacement& placement, int32_t vehicleIndex)
{
    Block& b = m_block;
    if (!IsSimulationCopy())
        return false;
    // A copy already in the requested vehicle keeps its seat; leaving and entering happen only
    // when the index differs.
    if (b.vehicleIndex != -1 && b.vehicleIndex != vehicleIndex)
    {
        LeaveVehicle(kSkurlState_Standing);
        if (b.vehicleIndex != -1)
            return false;
    }
    if (b.vehicleIndex != vehicleIndex && !EnterVehicle(true, vehicleIndex))
        return false;
    b.control.Reset();
    // The vehicle is moved, not the creature, whose own position follows from the seat in
    // FollowVehicle.
    if (BaseVehicle* vehicle = GetVehicle())
        vehicle->Teleport(placement.worldPosition, placement.worldVelocity, placement.facingRight);
    PrepareForSimulatedMove();
    return true;
}

// Changes the index alone: neither the creature's state nor the vehicle's occupant is touched. An
// index the manager does not know becomes -1.
void Skurl::SetSimulationVehicleIndex(int32_t index)
{
    VehicleMan* vehicles = VehicleMan::Get();
    const bool known = vehicles != nullptr && index >= 0 && vehicles->GetVehicle(uint32_t(index)) != nullptr;
    m_block.vehicleIndex = known ? index : -1;
}
