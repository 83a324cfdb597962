/*
 * Fills a fixed table of vehicle slots once, at initialisation, and from then on works by walking
 * that table. The pool has to exist before the match's vehicles are placed, because placement only
 * revives vehicles that are already in it. There is no separate free list: whether a pooled
 * vehicle is free is read from its aliveness, so the searches test each slot for null and then ask
 * the vehicle itself. The relays test for null only and leave the rest to the vehicle.
 */
#include "Skurls/Vehicle/VehicleMan.h"

#include <algorithm>

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_VehicleMan = {0x32CE33BE, 0x87B3, 0x44CA, {0xA9, 0x9D, 0xB9, 0x78, 0x15, 0x28, 0xB0, 0xF6}};

HUX_GAME_CLASS_RECORD(VehicleMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(VehicleMan, BaseManager, &m_block)

IXUnknown* VehicleMan::Create()
{
    // The object becomes an IXUnknown by way of IXSerializable, so code that casts the pointer
    // back has to take the same way, as CreatePool does with the vehicles it makes.
    return static_cast<IXSerializable*>(new VehicleMan);
}

VehicleMan::VehicleMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void VehicleMan::Initialise()
{
    BaseManager::Initialise();
    // CreatePool writes only the slots it manages to fill, so the table is emptied first and a
    // slot whose vehicle cannot be made reads as null.
    for (BaseVehicle*& slot : m_vehicles)
        slot = nullptr;
    LoadVehicleDefinitions();
    CreatePool();
    PlaceMatchVehicles();
}

float VehicleMan::Update(float gameTime)
{
    BaseManager::Update(gameTime);
    return kLogicStep;
}

void VehicleMan::CreatePool()
{
    // Types start at 1 because SlotOf subtracts one: type 3, copy 2 gives (3 - 1) x 4 + 2 = slot
    // 10, while type 0 would wrap the unsigned arithmetic far past the table.
    for (uint32_t type = 1; type < kVehicleTypeCount; ++type)
    {
        CLSID classId;
        if (!GetVehicleClassId(type, &classId))
            continue;
        for (uint32_t copy = 0; copy < kPerType; ++copy)
        {
            IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&classId);
            HuxPtr<IXSerializable> held(made != nullptr ? static_cast<IXSerializable*>(made) : nullptr);
            // The class id promises some object, not a vehicle; the cast checks that, and anything
            // else leaves its slot empty.
            HuxPtr<BaseVehicle> vehicle(dynamic_cast<BaseVehicle*>(held.Get()));
            if (!vehicle)
                continue;
            const uint32_t slot = SlotOf(type, copy);
            vehicle->SetVehicleType(type);
            // The index must differ between vehicles: VehiclePart::IgnoresCollisionWith takes two
            // parts with equal vehicle indices for parts of one vehicle and lets them pass through
            // each other.
            vehicle->SetVehicleIndex(int32_t(slot));
            AddChild(vehicle.Get());
            // Health and maximum health are both 0 here; the match's values arrive when
            // PlaceMatchVehicles calls this again on the same object.
            vehicle->LoadDefinition(XVector2f(0.0f, 0.0f), 1, 0, 0);
            // Free at once: the pool tells a free vehicle by its not being alive.
            vehicle->DestroyParts();
            vehicle->Update(0.0f);
            // The hand-run update goes one level deep, to the vehicle's direct children, and comes
            // before the pause.
            for (TaskObject* child = vehicle->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
                child->Update(0.0f);
            vehicle->Pause();
            // The table stores a plain pointer and takes no ownership, so it relies on the vehicle
            // outliving its entry.
            m_vehicles[slot] = vehicle.Get();
        }
    }
}

void VehicleMan::PlaceMatchVehicles()
{
    uint32_t driveable = 0;
    uint32_t others = 0;
    const uint32_t count = MatchSpec::GetNumVehicles();
    for (uint32_t j = 0; j < count; ++j)
    {
        const uint32_t type = MatchSpec::GetVehicleType(j);
        BaseVehicle* vehicle = GetFreeVehicle(type);
        // Driveable vehicles and the others are counted apart, so four of each can be placed. The
        // reference makes the limit test and the increment below act on the same counter. A fifth
        // of either kind, or a type with no free copy, ends the placement there, and later entries
        // are not looked at.
        uint32_t& placed = IsDriveableVehicleType(type) ? driveable : others;
        if (placed >= kPlacementLimit || vehicle == nullptr)
            return;
        vehicle->LoadDefinition(MatchSpec::GetVehiclePosition(j), int32_t(MatchSpec::GetVehicleFacing(j)),
                                MatchSpec::GetVehicleHealth(j), MatchSpec::GetVehicleMaxHealth(j));
        vehicle->SetHeld(false);
        placed += 1;
    }
    m_block.roundEnded = 0;
}

BaseVehicle* VehicleMan::GetVehicle(uint32_t index, int32_t simulationIndex) const
{
    if (index >= kPooledVehicles)
        return nullptr;
    return simulationIndex != -1 ? AISimulationManager::FindVehicle(simulationIndex, index) : m_vehicles[index];
}

void VehicleMan::SetVehicle(uint32_t index, BaseVehicle* vehicle)
{
    // Only the pointer changes: the vehicle that was in the slot is not detached, and the new one
    // is neither attached nor given the index. An index past the table is ignored.
    if (index < kPooledVehicles)
        m_vehicles[index] = vehicle;
}

uint32_t VehicleMan::GetVehicleTypeAt(uint32_t index) const
{
    const BaseVehicle* vehicle = index < kPooledVehicles ? m_vehicles[index] : nullptr;
    return vehicle != nullptr ? vehicle->GetVehicleType() : 0;
}

BaseVehicle* VehicleMan::FindPooledVehicle(uint32_t type, bool alive, int32_t simulationIndex) const
{
    // This has to come before SlotOf, which does no checking of its own. Type 3 then searches
    // slots 8 to 11 and answers the lowest that fits.
    if (!IsValidVehicleType(type))
        return nullptr;
    for (uint32_t copy = 0; copy < kPerType; ++copy)
    {
        BaseVehicle* vehicle = GetVehicle(SlotOf(type, copy), simulationIndex);
        if (vehicle != nullptr && vehicle->IsAlive() == alive)
            return vehicle;
    }
    return nullptr;
}

uint32_t VehicleMan::CountVehicles(bool driveable) const
{
    uint32_t count = 0;
    // Both kinds go through one comparison, so the counts for true and false add up to all the
    // alive vehicles.
    for (const BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr && vehicle->IsAlive() && IsDriveableVehicleType(vehicle->GetVehicleType()) == driveable)
            count += 1;
    return count;
}

BaseVehicle* VehicleMan::FindEnterableVehicle(const XVector2f& worldPosition, bool facingRight)
{
    BaseVehicle* nearest[2] = {nullptr, nullptr}; // in front, behind
    float distance[2] = {0.0f, 0.0f};
    for (BaseVehicle* vehicle : m_vehicles)
    {
        if (vehicle == nullptr || !vehicle->IsAlive() || !vehicle->IsWithinEntryDistance(worldPosition))
            continue;
        const XVector2f at = vehicle->GetWorldPosition();
        const float dx = at.x - worldPosition.x;
        const float dy = at.y - worldPosition.y;
        // Squared distances order the vehicles just as true ones would, so no root is taken.
        const float squared = dx * dx + dy * dy;
        // The sign turns dx into a distance ahead. Facing left at x 10, a vehicle at x 7 gives -3
        // x -1 = 3 and is in front; one at exactly the same x counts as in front for both facings.
        const int side = dx * (facingRight ? 1.0f : -1.0f) >= 0.0f ? 0 : 1;
        // Strictly nearer only: the lower slot keeps a tie.
        if (nearest[side] == nullptr || squared < distance[side])
        {
            nearest[side] = vehicle;
            distance[side] = squared;
        }
    }
    // Being in front outranks being near: a vehicle 5 units ahead is chosen over one 1 unit
    // behind.
    return nearest[0] != nullptr ? nearest[0] : nearest[1];
}

namespace
{
// The box round the vehicle's parts' collision masks (world, y up), each part at its position;
// false for a vehicle with no masked part.
bool GetVehicleBounds(BaseVehicle& vehicle, WS_Rect* bounds)
{
    bool any = false;
    for (uint32_t i = 0; i < vehicle.GetPartCount(); ++i)
    {
        VehiclePart* part = vehicle.GetPart(i);
        const CollisionMask* mask = part != nullptr ? part->GetCollisionMask() : nullptr;
        if (mask == nullptr)
            continue;
        const XVector2f at = part->GetPosition();
        const WS_Rect box = mask->GetWorldRect(at.x, at.y);
        // The first masked part sets the box outright. Growing it from a zero box would drag in
        // the origin: parts spanning 100 to 120 and 115 to 140 give 100 to 140, not 0 to 140.
        if (!any)
            *bounds = box;
        else
        {
            bounds->left = std::min(bounds->left, box.left);
            bounds->right = std::max(bounds->right, box.right);
            bounds->bottom = std::min(bounds->bottom, box.bottom);
            bounds->top = std::max(bounds->top, box.top);
        }
        any = true;
    }
    return any;
}
} // namespace

BaseVehicle* VehicleMan::FindVehicleAt(const XVector2f& worldPosition, uint32_t facing) const
{
    BaseVehicle* nearest[2] = {nullptr, nullptr}; // ahead, behind
    float distance[2] = {0.0f, 0.0f};
    const float sign = facing == 1 ? 1.0f : -1.0f;
    for (BaseVehicle* vehicle : m_vehicles)
    {
        WS_Rect box{};
        if (vehicle == nullptr || !vehicle->IsAlive() || !GetVehicleBounds(*vehicle, &box))
            continue;
        // The edges count as inside. Written as a negated inside test, it also passes over a
        // vehicle when a coordinate is not a number.
        if (!(worldPosition.x >= box.left && worldPosition.x <= box.right && worldPosition.y >= box.bottom &&
              worldPosition.y <= box.top))
            continue;
        // The box only decides who qualifies; nearness and side are measured to the vehicle's own
        // position.
        const XVector2f at = vehicle->GetWorldPosition();
        const float dx = at.x - worldPosition.x;
        const float dy = at.y - worldPosition.y;
        const float squared = dx * dx + dy * dy;
        const int side = dx * sign >= 0.0f ? 0 : 1;
        if (nearest[side] == nullptr || squared < distance[side])
        {
            nearest[side] = vehicle;
            distance[side] = squared;
        }
    }
    return nearest[0] != nullptr ? nearest[0] : nearest[1];
}

float VehicleMan::PredictExplosionDamage(DestructibleEntity* target, const XVector2f& position,
                                         float healthFraction) const
{
    float total = 0.0f;
    for (BaseVehicle* vehicle : m_vehicles)
    {
        // A maximum health of 0 is turned away here, which keeps the division below defined.
        if (vehicle == nullptr || !vehicle->IsAlive() || vehicle->IsDead() || vehicle->GetMaxHealth() <= 0)
            continue;
        // The limit is strict: 30 of 120 is 0.25, which counts against a fraction of 0.5 but not
        // against 0.25.
        if (!(float(vehicle->GetHealth()) / float(vehicle->GetMaxHealth()) < healthFraction))
            continue;
        ExplosionDesc description;
        vehicle->FillExplosionDesc(description, vehicle->GetLandscapePosition());
        description.SetSimulationIndex(-1);
        total += description.PredictDamage(target, position);
    }
    return total;
}

bool VehicleMan::HasPendingDamage() const
{
    // Aliveness is not asked, here or in ApplyPendingDamageAll, so both cover the same vehicles.
    for (const BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr && vehicle->HasPendingDamage())
            return true;
    return false;
}

void VehicleMan::ApplyPendingDamageAll()
{
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr)
            vehicle->ApplyPendingDamage();
}

int32_t VehicleMan::FindVehicleDueToExplode() const
{
    // The slot, not the index the vehicle carries: the damage phase schedules by slot, and a
    // vehicle it could not find would be found again every frame.
    for (uint32_t slot = 0; slot < kPooledVehicles; ++slot)
    {
        BaseVehicle* vehicle = m_vehicles[slot];
        // The scheduled test is what lets a later call move on to the next vehicle at health 0
        // while an earlier one still waits to explode.
        if (vehicle != nullptr && vehicle->IsAlive() && !vehicle->IsWreck() && vehicle->GetHealth() == 0 &&
            !vehicle->IsExplosionScheduled() && !vehicle->GetStateBit(BaseVehicle::kBit_Sinking))
            return int32_t(slot);
    }
    return -1;
}

void VehicleMan::ScheduleVehicleExplosion(int32_t index)
{
    // The -1 that FindVehicleDueToExplode gives for none is turned away, so its answer can be
    // passed straight in.
    if (BaseVehicle* vehicle = index >= 0 ? GetVehicle(uint32_t(index)) : nullptr)
        vehicle->ScheduleExplosion();
}

// This and the relays down to ForceDeactivateAll also reach dead vehicles and free ones waiting in
// the pool.
void VehicleMan::OnTurnStartedAll()
{
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr)
            vehicle->OnTurnStarted();
}

void VehicleMan::ResetControlStateAll()
{
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr)
            vehicle->ResetControlState();
}

void VehicleMan::OnTurnEndedAll()
{
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr)
            vehicle->OnTurnEnded();
}

void VehicleMan::ForceDeactivateAll()
{
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr)
            vehicle->ForceDeactivate();
}

void VehicleMan::SilenceVehicles()
{
    // The flag is part of the snapshot block, so a restored state also brings back whether the
    // release was already done.
    if (m_block.roundEnded != 0)
        return;
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr)
            vehicle->ReleaseResources();
    m_block.roundEnded = 1;
}

void VehicleMan::ResetAllMeshDepths()
{
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr)
            vehicle->ResetMeshDepth();
}

void VehicleMan::SetDubstepAll(bool on)
{
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr && vehicle->IsAlive() && !vehicle->IsDead())
            vehicle->SetDubstep(on);
}

int32_t VehicleMan::IndexOf(const BaseVehicle* vehicle) const
{
    // Null is ruled out first because it would otherwise match the first empty slot. The search
    // compares pointers and does not trust the index the vehicle carries.
    for (uint32_t i = 0; vehicle != nullptr && i < kPooledVehicles; ++i)
        if (m_vehicles[i] == vehicle)
            return int32_t(i);
    return -1;
}
