/*
 * Gives a vehicle's physics body two modes, pinned and free, and hands what hits it to the owning
 * vehicle. ResetDamageState loads the tuning and then enters one mode through Pin or Release;
 * later, sinking or an explosion's push can free a simulated part that is pinned. Sinking is only
 * marked when asked for and is carried out in the next UpdatePart. Placement sets both a world and
 * a landscape position, which differ in the sign of y. Most methods also work without an owner,
 * falling back to -1 or doing nothing.
 */
#include "Skurls/Vehicle/VehiclePart.h"

#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_VehiclePart = {0x983357CD, 0x52F7, 0x456C, {0xB2, 0x97, 0x87, 0x02, 0x0E, 0x78, 0x4A, 0x04}};

HUX_GAME_CLASS_RECORD(VehiclePart, XEntityClass, PhysicsEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(VehiclePart, PhysicsEntity, &m_block)

namespace
{
constexpr uint32_t kCrateGroupBit = 1u << kGroup_Crate;
constexpr uint32_t kOceanGroupBit = 1u << kGroup_Ocean;

// World and landscape positions differ in the sign of y.
XVector2f ToLandscape(const XVector2f& world)
{
    return {world.x, -world.y};
}

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float AtLeastZero(float value)
{
    return value < 0.0f ? 0.0f : value;
}
} // namespace

VehiclePart::VehiclePart(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass())
{
    // Value-initialising clears the whole block, reserved bytes included, since the snapshot
    // carries all 36 bytes.
    m_block = PartBlock{};
    m_block.flags = kPart_Pinned | kPart_Stepped;
}

IXUnknown* VehiclePart::Create()
{
    return static_cast<IXSerializable*>(new VehiclePart);
}

// ---- tuning and placement ----

void VehiclePart::ResetDamageState()
{
    PhysicsEntity::ResetDamageState();
    // The tuning must be loaded before the part is placed: Release copies these values into the
    // physics body, and its collision groups depend on the amphibious setting read here.
    LoadTuning();
    // Rigid parts follow the vehicle pinned; simulated ones start free where the vehicle stands.
    XVector2f start = m_offset;
    // With an owner at (100, 40) and an offset of (-6, 2) the part starts at (94, 42); without one
    // the offset itself is the world position.
    if (m_owner != nullptr)
    {
        const XVector2f at = m_owner->GetWorldPosition();
        start = {at.x + m_offset.x, at.y + m_offset.y};
    }
    if (IsRigid())
        Pin(start);
    else
        Release(start);
    PhysicsEntity::SetSinking(false);
    StopSinkEffect();
    SetCollidable(true);
    // Stored after the placement, so that the previous state is the new place and not where the
    // part stood before the reset.
    StorePreviousState();
    SetCollisionGroup(kGroup_Vehicle);
    Resume();
}

void VehiclePart::LoadTuning()
{
    if (m_owner == nullptr)
        return;
    // A key the definition lacks keeps the value the part had.
    m_owner->ReadDefinitionFloat("Mass", &m_mass);
    if (SUCCEEDED(m_owner->ReadDefinitionFloat("BounceLevel", &m_bounceLevel)))
        m_bounceLevel = AtLeastZero(m_bounceLevel);
    if (SUCCEEDED(m_owner->ReadDefinitionFloat("BounceFriction", &m_bounceFriction)))
        m_bounceFriction = Clamp01(m_bounceFriction);
    // The tests run left to right and stop at the first that fails, so the alternative friction is
    // switched on only for a simulated part whose definition both asks for it and gives its value.
    if (!IsRigid() && SUCCEEDED(m_owner->ReadDefinitionBool("UseVerticalFriction", &m_useVerticalFriction)) &&
        m_useVerticalFriction && SUCCEEDED(m_owner->ReadDefinitionFloat("BounceFrictionVertical", &m_verticalBounceFriction)))
    {
        m_verticalBounceFriction = Clamp01(m_verticalBounceFriction);
        SetUseAltFriction(true);
        SetAltFriction(m_verticalBounceFriction);
    }
    if (SUCCEEDED(m_owner->ReadDefinitionFloat("AirFriction", &m_airFriction)))
        m_airFriction = Clamp01(m_airFriction);
    if (SUCCEEDED(m_owner->ReadDefinitionFloat("WindResponse", &m_windResponse)))
        m_windResponse = AtLeastZero(m_windResponse);
    if (SUCCEEDED(m_owner->ReadDefinitionFloat("GravityResponse", &m_gravityResponse)))
        m_gravityResponse = AtLeastZero(m_gravityResponse);
    bool amphibious = false;
    // Without the key the body's floating setting is left alone; the local default is not applied.
    if (SUCCEEDED(m_owner->ReadDefinitionBool("Amphibious", &amphibious)))
        SetFloatsOnWater(amphibious);
}

void VehiclePart::SetWorldPosition(const XVector2f& position)
{
    PhysicsEntity::SetWorldPosition(position);
    // The note sits in the snapshot block. Pin and Release place the part through this override,
    // so both keep it up to date.
    m_block.lastPlaced[0] = position.x;
    m_block.lastPlaced[1] = position.y;
}

void VehiclePart::SetCollisionAndRegister(int32_t group, uint32_t maskId)
{
    m_block.maskId = int32_t(maskId);
    // The reset comes before the group and mask are set, so it cannot undo them, and the part is
    // registered last, when both are in place.
    ResetPhysicsState();
    SetCollision(group, maskId);
    AddToCollisionGroup();
}

uint32_t VehiclePart::GetDefaultCollideWithGroups()
{
    // A plain part gets 0x2 | 0xC8200 = 0xC8202; an amphibious one also gets bit 16, making
    // 0xD8202.
    return kLandGroupBit | (IsAmphibious() ? kOceanCollidableGroupBit : 0u) | kSolidGroups;
}

bool VehiclePart::Release(const XVector2f& worldPosition)
{
    // The collision groups are taken off for the move, so the bodies they name do not stand in its
    // way, and the defaults are set once the part has arrived.
    SetCollideWithGroups(0);
    if (!TryMoveTo(ToLandscape(worldPosition)))
    {
        SetWorldPosition(worldPosition);
        return false;
    }
    SetWorldPosition(worldPosition);
    SetCollideWithGroups(GetDefaultCollideWithGroups());
    SetWaterDrag(0.8f);
    SetPartBounce(m_bounceLevel);
    SetFrictionScale(m_bounceFriction);
    SetAirDrag(m_airFriction);
    // Pin zeroes both wind and gravity, but only the wind response comes back here. UpdatePart and
    // ApplyPartExplosion therefore restore the gravity scale themselves when they find it at 0.
    SetWindFactor(m_windResponse);
    SetMass(m_mass);
    SetCanClimb(false);
    SetVelocity({0.0f, 0.0f});
    SetPinned(false);
    // Registers only a body that has a physics index and is not in its group yet, so repeated
    // calls do not add it twice.
    if (GetPhysicsBlock().physicsIndex != -1 && (GetPhysicsBlock().flagsA & kA_InGroup) == 0)
        AddToCollisionGroup();
    SetFlag(kPart_Pinned, false);
    InvalidateGroundCheck();
    return true;
}

void VehiclePart::Pin(const XVector2f& worldPosition)
{
    const uint32_t groups = GetCollideWithGroups();
    SetCollideWithGroups(0);
    SetWorldPosition(worldPosition);
    const XVector2f landscape = ToLandscape(worldPosition);
    // Unlike Release, pinning does not give up when the move is refused: the position is then set
    // outright.
    if (!TryMoveTo(landscape))
        SetPosition(landscape);
    // A pinned part stands in the land's way only for the bodies that meet it.
    SetCollideWithGroups(groups & ~kLandGroupBit);
    SetPinned(true);
    // With gravity, wind and velocity all at zero, nothing is left to carry the part away from
    // where it was placed.
    PhysicsEntity::SetGravityScale(0.0f);
    SetWindFactor(0.0f);
    SetVelocity({0.0f, 0.0f});
    if (GetPhysicsBlock().physicsIndex != -1 && (GetPhysicsBlock().flagsA & kA_InGroup) == 0)
        AddToCollisionGroup();
    SetFlag(kPart_Pinned, true);
}

void VehiclePart::SetPartBounce(float value)
{
    SetBounce(value);
    SetVerticalBounce(value);
}

void VehiclePart::SetTargetPosition(float x, float y)
{
    m_block.target[0] = x;
    m_block.target[1] = y;
    SetFlag(kPart_HasTarget, true);
}

void VehiclePart::SetDriveInput(float x, float y)
{
    m_block.driveInput[0] = x;
    m_block.driveInput[1] = y;
}

void VehiclePart::MeasureGroundAngle()
{
    // A part in a computer player's simulated world keeps the angle it already had.
    if (IsSimulated() != 0)
        return;
    // A slope of 1 becomes 1 / 1.28 = 0.781, where the true angle is 0.785; 0.5 becomes 0.5 / 1.07
    // = 0.467 against 0.464.
    float slope = 0.0f;
    MeasureGroundSlope(GetPosition(), 3, &slope, nullptr);
    // atan in its fast form, good to a few hundredths of a radian over the slopes a part meets.
    m_block.groundAngle = slope / (1.0f + 0.28f * slope * slope);
}

// ---- the frame ----

void VehiclePart::UpdatePart(float)
{
    if ((m_block.flags & kPart_SinkPending) != 0)
    {
        // The mark is dropped before the conditions are tested, so each request is looked at once.
        SetFlag(kPart_SinkPending, false);
        const bool paused = (GetFlags() & kTaskFlag_Paused) != 0;
        if (!paused && GetLifeState() == kLife_Alive && IsSinking())
        {
            // Release must come before the ocean-only groups are set below: it puts back the
            // default groups, land included, and would otherwise stop the part from sinking
            // through.
            if (IsPartPinned())
                Release(GetWorldPosition());
            if (GetGravityScale() == 0.0f)
                PhysicsEntity::SetGravityScale(m_gravityResponse);
            // A sinking part passes through the land and the other vehicles.
            SetCollideWithGroups(kOceanGroupBit);
        }
    }
    // Crates are collected only in the real world and only while the vehicle is controlled this
    // turn; parts in a simulated world stop here.
    if (m_owner == nullptr || IsSimulated() != 0 || !m_owner->IsControlledThisTurn())
        return;
    PhysicsMan* physics = GetPhysicsMan();
    CrateMan* crates = CrateMan::GetInstance();
    // A negative mask id means there is no mask to test with, and it would turn into a huge number
    // in the unsigned cast below.
    if (physics == nullptr || crates == nullptr || m_block.maskId < 0)
        return;
    if (PhysicsEntity* crate = physics->FindEntityOverlappingMask(uint32_t(m_block.maskId), GetPosition(), kCrateGroupBit))
        crates->CollectCrate(m_owner->GetOccupant(), crate, true);
}

void VehiclePart::SetSinking(bool on)
{
    PhysicsEntity::SetSinking(on);
    // A rigid part is not marked, since its vehicle places it. Switching sinking off leaves an
    // earlier mark standing, which does no harm because UpdatePart asks IsSinking again.
    if (on && !IsRigid())
        SetFlag(kPart_SinkPending, true);
}

// ---- contacts, explosions and damage go to the vehicle ----

int32_t VehiclePart::GetSkurlIndex()
{
    return m_owner != nullptr ? m_owner->GetSkurlIndex() : -1;
}

int32_t VehiclePart::GetTeamIndex()
{
    return m_owner != nullptr ? m_owner->GetTeamIndex() : -1;
}

int32_t VehiclePart::GetVehicleIndex()
{
    return m_owner != nullptr ? m_owner->GetVehicleIndex() : -1;
}

bool VehiclePart::OnHitBy(PhysicsEntity*, int32_t, bool)
{
    return false;
}

bool VehiclePart::OnCollide(PhysicsEntity* other, int32_t side)
{
    PhysicsEntity::OnCollide(other, side);
    if (m_owner != nullptr)
        m_owner->OnPartImpact(this, other, side);
    return true;
}

void VehiclePart::OnPartCollide(bool isThisPart, PhysicsEntity* other, int32_t side)
{
    (void)isThisPart, (void)other, (void)side;
}

int32_t VehiclePart::GetPhysicsIndexCount()
{
    return m_owner != nullptr ? int32_t(m_owner->GetPartCount()) : 1;
}

int32_t VehiclePart::GetPhysicsIndex(int32_t i)
{
    // Without an owner the part stands for itself: a count of 1, with its own index at 0.
    if (m_owner == nullptr)
        return i == 0 ? PhysicsEntity::GetPhysicsIndex(0) : -1;
    // The index is read from the part's block because GetPhysicsIndex on that part would lead back
    // to this same list. In a vehicle of three parts, 0 to 2 give the three bodies and anything
    // else gives -1.
    VehiclePart* part = i >= 0 ? m_owner->GetPart(uint32_t(i)) : nullptr;
    return part != nullptr ? part->GetPhysicsBlock().physicsIndex : -1;
}

bool VehiclePart::IgnoresCollisionWith(PhysicsEntity* other)
{
    if (other == nullptr)
        return false;
    // A simulated copy of the controlled vehicle passes through crates, which it does not collect
    // in UpdatePart either.
    if (IsSimulated() != 0 && other->GetCollisionGroup() == kGroup_Crate && m_owner != nullptr &&
        m_owner->IsControlledThisTurn())
        return true;
    if (other->GetCollisionGroup() != GetCollisionGroup())
        return false;
    auto* otherPart = dynamic_cast<VehiclePart*>(other);
    const BaseVehicle* otherOwner = otherPart != nullptr ? otherPart->GetOwner() : nullptr;
    // One vehicle ignoring collisions is enough, whichever of the two it is, so the answer is the
    // same from both sides.
    if ((m_owner != nullptr && m_owner->IsCollisionIgnoreActive()) ||
        (otherOwner != nullptr && otherOwner->IsCollisionIgnoreActive()))
        return true;
    // Parts of one vehicle share its index and never block each other. Two parts without owners
    // both answer -1 and are ignored as well.
    return other->GetVehicleIndex() == GetVehicleIndex();
}

void VehiclePart::ApplyExplosion(const ExplosionDesc& description)
{
    ApplyPartExplosion(description);
}

bool VehiclePart::ApplyPartExplosion(const ExplosionDesc& description)
{
    if (!ApplyExplosionHit(description))
        return false;
    // Only a push frees a pinned part, and only a simulated one; a rigid part stays where its
    // vehicle holds it, though its damage is still queued below.
    if (!IsRigid() && description.HasPush())
    {
        if (IsPartPinned())
            Release(GetWorldPosition());
        if (GetGravityScale() == 0.0f)
            PhysicsEntity::SetGravityScale(m_gravityResponse);
    }
    if (m_owner != nullptr)
        m_owner->QueueExplosionOnPart(this, description);
    return true;
}

void VehiclePart::ApplyDamage(int32_t amount, uint32_t, int32_t simulationIndex)
{
    // Damage dealt straight to a part is an explosion of that damage where it stands: the vehicle
    // shares one explosion's damage among its parts.
    const ExplosionDesc explosion = DescribeDamageAsExplosion(amount, simulationIndex);
    // -1 is the real world, where the damage waits in the vehicle's queue. For a simulated world
    // only the computer player's shot record hears of it, and the vehicle's queue is left
    // untouched.
    if (simulationIndex == -1)
    {
        if (m_owner != nullptr)
            m_owner->QueueExplosionOnPart(this, explosion);
    }
    else if (AIShotMan* shots = AIShotMan::GetInstance())
        shots->OnSimulatedExplosionHit(explosion, this);
}
