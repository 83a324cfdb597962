/*
 * Runs a crate's drop sequence with a pooled vehicle in place of the crate's own body.
 * DeliverVehicle stores the index, places the vehicle and enters the first state; after that
 * Update steps the shared state machine, which asks the overrides here how the vehicle is doing,
 * and then copies the vehicle's position back into the crate. SetState turns a state into calls on
 * the vehicle and leaves animations pending in the block for UpdateAnimation. The vehicle is
 * looked up by index at each use and no pointer is kept, so each user handles null.
 */
#include "Skurls/Equip/VehicleCrate.h"

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_VehicleCrate = {0x3C5E8A17, 0x94B2, 0x4F0D, {0xB6, 0x21, 0x5A, 0xE8, 0x0C, 0x73, 0xD9, 0x42}};

HUX_GAME_CLASS_RECORD(VehicleCrate, XEntityClass, BaseCrate)
HUX_SNAPSHOT_BLOCK_DEFINE(VehicleCrate, BaseCrate, &m_vehicle)

namespace
{
constexpr float kTeleportSeconds = 2.0f;
constexpr float kRestSeconds = 1.0f;
constexpr float kCloseHeight = 5.0f;
// A helicopter drops hard once its parachute closes, or it would float off on its rotors.
constexpr float kHelicopterGravity = 2.0f;
constexpr float kHelicopterAir = 1.0f;
constexpr float kHelicopterBounce = 0.3f;
} // namespace

IXUnknown* VehicleCrate::Create()
{
    return static_cast<IXSerializable*>(new VehicleCrate);
}

VehicleCrate::VehicleCrate(HuxClass* record) : BaseCrate(record != nullptr ? record : GetStaticClass()) {}

bool VehicleCrate::Spawn(const XVector2f&, const CrateContentList&, int32_t, bool, bool, bool, bool, float, bool,
                         int32_t, uint32_t)
{
    return false;
}

void VehicleCrate::Collect(Skurl*) {}

// The index is part of the snapshot block, so its range is checked here and not only at delivery.
// The simulation index picks the vehicle that belongs to this crate's own world.
BaseVehicle* VehicleCrate::GetVehicle() const
{
    const VehicleMan* vehicles = VehicleMan::Get();
    const int32_t index = m_vehicle.vehicleIndex;
    if (vehicles == nullptr || index < 0 || uint32_t(index) >= VehicleMan::kPooledVehicles)
        return nullptr;
    return vehicles->GetVehicle(uint32_t(index), const_cast<VehicleCrate*>(this)->GetSimulationIndex());
}

bool VehicleCrate::DeliverVehicle(int32_t vehicleIndex, bool parachute, const XVector2f& position, int32_t facing,
                                  uint32_t health, uint32_t maxHealth)
{
    // Stored first because GetVehicle reads it; on failure it goes back to -1 so that the crate
    // names no vehicle.
    m_vehicle.vehicleIndex = vehicleIndex;
    BaseVehicle* vehicle = GetVehicle();
    if (vehicle == nullptr)
    {
        m_vehicle.vehicleIndex = -1;
        return false;
    }
    CrateBlock& b = Block();
    XVector2f start = position;
    // The parachute start takes its height from the description alone, while the target is
    // relative to the position: y 40 with a drop height of 10 gives a target of 50, whatever the
    // spawn height.
    if (parachute)
    {
        start.y = GetDesc().parachuteSpawnHeight;
        b.parachuteTarget[0] = position.x;
        b.parachuteTarget[1] = position.y + GetDesc().parachuteDropHeight;
        b.dropNow = 0;
    }
    // A simulation copy does not load the vehicle's definition; the rest of the start runs for it
    // too.
    if (!IsSimulationCopy())
        vehicle->LoadDefinition(start, facing, health, maxHealth);
    FollowTo(start);
    RegisterActivity();
    Resume();
    SetActivityState(true);
    SetActivityInterest(GetDesc().spawningInterest);
    ShowSpawnEffect(start);
    // The indices must be in place before the animation that SetState leaves pending is played
    // from them.
    LookUpAnimations();
    SetState(parachute ? kCrateState_Spawn : kCrateState_TeleportIn);
    return true;
}

void VehicleCrate::FollowTo(const XVector2f& worldPosition)
{
    // The crate carries no body in play: its position is where the pickup check looks.
    XVector2f landscape = worldPosition;
    // Converted in place, hence the copy: one point sets both the landscape and the world
    // position.
    LegacyLandscape::WorldToLandscape(landscape);
    SetPosition(landscape);
    SetWorldPosition(worldPosition);
    StorePreviousState();
}

void VehicleCrate::LookUpAnimations()
{
    BaseVehicle* vehicle = GetVehicle();
    // The names stand in the order of the animation slots before kAnim_Idle. Without a vehicle
    // each slot is -1, which IsCloseOver takes as finished.
    static const char* const kNames[kAnim_Idle] = {"Drop", "Close", "Impact"};
    for (uint32_t i = 0; i < kAnim_Idle; ++i)
        m_animations[i] = vehicle != nullptr ? vehicle->GetMeshAnimationIndex(kNames[i]) : -1;
    m_animations[kAnim_Idle] = -1;
}

void VehicleCrate::SetGravityResponse(float scale)
{
    // A negative or NaN scale becomes 0, so gravity can be switched off but not reversed.
    if (BaseVehicle* vehicle = GetVehicle())
        vehicle->SetPartsGravityScale(scale > 0.0f ? scale : 0.0f);
}

// The vehicle is changed first and EnterState comes last, also for states that have no case here.
void VehicleCrate::SetState(int32_t state)
{
    CrateBlock& b = Block();
    BaseVehicle* vehicle = GetVehicle();
    switch (state)
    {
    case kCrateState_OutOfPlay:
        // Lets go of the vehicle, except from a simulation copy; the interest is removed even when
        // there is no vehicle.
        if (vehicle != nullptr && !IsSimulationCopy())
        {
            vehicle->PlayBaseAnimation(-1, false);
            vehicle->SetHeld(false);
        }
        RemoveInterest();
        break;
    case kCrateState_Spawn:
        // Only marked here, as the vehicle's mesh may not have its animation set yet;
        // UpdateAnimation plays it when it has.
        b.pendingAnimation = kAnim_Fall;
        PlaySound(CrateDesc::kSound_ParachuteSpawn);
        SetGravityResponse(0.0f);
        break;
    case kCrateState_ParachuteFall:
        // Set once on entry: it relies on the gravity of 0 left by the spawn state, so that the
        // vehicle sinks at this speed instead of gathering more.
        if (vehicle != nullptr)
            vehicle->SetPartsVelocity({0.0f, -GetDesc().parachuteDropSpeed});
        break;
    case kCrateState_ParachuteClose:
        b.pendingAnimation = kAnim_Close;
        PlaySound(CrateDesc::kSound_ParachuteClose);
        if (vehicle != nullptr && IsHelicopterVehicleType(vehicle->GetVehicleType()))
        {
            vehicle->SetPartsGravityScale(kHelicopterGravity);
            vehicle->SetPartsAirFactor(kHelicopterAir);
            vehicle->SetPartsBounce(kHelicopterBounce);
        }
        else if (vehicle != nullptr)
            vehicle->EnablePartGravity();
        break;
    case kCrateState_TeleportIn:
        PlaySound(CrateDesc::kSound_TeleportSpawn);
        SetGravityResponse(0.0f);
        break;
    case kCrateState_Landing:
        // TeleportIn set gravity to 0; besides ParachuteClose, this is the state that turns it on.
        if (vehicle != nullptr)
            vehicle->EnablePartGravity();
        break;
    default: break;
    }
    EnterState(state);
}

void VehicleCrate::UpdateState(float gameTime)
{
    if (GetVehicle() == nullptr)
    {
        // The test keeps a crate that is already out of play from leaving again at each step.
        if (IsActive())
            SetState(kCrateState_OutOfPlay);
        return;
    }
    BaseCrate::UpdateState(gameTime);
}

bool VehicleCrate::IsParachuteDown()
{
    BaseVehicle* vehicle = GetVehicle();
    // With a target of 50, a moving vehicle at 56 is still falling and one at 55 is down. One that
    // has come to rest higher up also counts as down, or the crate would wait for a height it
    // never reaches.
    return vehicle == nullptr ||
           !(vehicle->GetWorldPosition().y - Block().parachuteTarget[1] > kCloseHeight && !vehicle->IsAtRest());
}

bool VehicleCrate::IsCloseOver(float)
{
    BaseVehicle* vehicle = GetVehicle();
    const int32_t close = m_animations[kAnim_Close];
    // A vehicle without a "Close" animation has -1 here and counts as done, so the state does not
    // wait for something that cannot play.
    return vehicle == nullptr || close < 0 || !vehicle->IsChannelPlaying(0, close);
}

float VehicleCrate::GetTeleportSeconds() const
{
    return kTeleportSeconds;
}

float VehicleCrate::GetRestSeconds() const
{
    return kRestSeconds;
}

bool VehicleCrate::IsAtRest()
{
    BaseVehicle* vehicle = GetVehicle();
    return vehicle == nullptr || vehicle->IsAtRest();
}

void VehicleCrate::UpdateIdle()
{
    SetState(kCrateState_OutOfPlay);
}

XVector2f VehicleCrate::GetPickupCentre()
{
    BaseVehicle* vehicle = GetVehicle();
    return vehicle != nullptr ? vehicle->GetWorldPosition() : BaseCrate::GetPickupCentre();
}

float VehicleCrate::Update(float gameTime)
{
    Block().lastUpdateTime = gameTime;
    // The crate's own mesh is kept hidden, since the vehicle is what should be seen.
    if (BaseMesh* mesh = GetCrateMesh(); mesh != nullptr && IsSimulated() == 0 && mesh->IsVisible())
        mesh->SetVisible(false);
    if (IsDead() || !IsActive())
    {
        if (!IsActive())
            ReleaseActivity();
        return DestructibleEntity::Update(gameTime);
    }
    UpdateState(gameTime);
    // Activity is asked again because UpdateState may just have taken the crate out of play; a
    // crate that has left no longer follows the vehicle.
    if (BaseVehicle* vehicle = GetVehicle(); vehicle != nullptr && IsActive())
    {
        const XVector2f at = vehicle->GetWorldPosition();
        FollowTo(at);
        // The description's depth is in hundredths: 250 gives a z of 2.5.
        if (BaseMesh* mesh = GetCrateMesh(); mesh != nullptr && IsSimulated() == 0)
            mesh->SetPosition(at.x, at.y, GetDesc().crateZPos * 0.01f);
        UpdateAnimation(gameTime);
    }
    return DestructibleEntity::Update(gameTime);
}

void VehicleCrate::UpdateAnimation(float)
{
    CrateBlock& b = Block();
    if (b.pendingAnimation == kNoPendingAnimation)
        return;
    BaseVehicle* vehicle = GetVehicle();
    const BaseMesh* mesh = vehicle != nullptr ? vehicle->GetStageMesh(0) : nullptr;
    // Returning here leaves the request pending, so it is tried again at the next update.
    if (mesh == nullptr || !mesh->HasAnimationSet())
        return;
    PlayAnimation(b.pendingAnimation);
    b.pendingAnimation = kNoPendingAnimation;
}

void VehicleCrate::PlayAnimation(uint32_t which)
{
    BaseVehicle* vehicle = GetVehicle();
    if (vehicle == nullptr || IsSimulationCopy() || which >= kAnim_Idle)
        return;
    vehicle->PlayBaseAnimation(m_animations[which], which == kAnim_Fall);
    // The block keeps the vehicle mesh's own index, not the slot number passed in.
    Block().currentAnimation = m_animations[which];
}

void VehicleCrate::PlaySound(uint32_t sound)
{
    if (BaseVehicle* vehicle = GetVehicle())
        PlaySoundAt(sound, vehicle->GetWorldPosition());
}

void VehicleCrate::PostSnapshotLoad()
{
    BaseCrate::PostSnapshotLoad();
    // A crate out of play follows nothing, so its index is left unchecked.
    if (!IsActive())
        return;
    if (GetVehicle() == nullptr)
    {
        GameLogWarning("VehicleCrate: the loaded vehicle index %d names no vehicle; the crate leaves play",
                       m_vehicle.vehicleIndex);
        m_vehicle.vehicleIndex = -1;
        SetState(kCrateState_OutOfPlay);
        return;
    }
    LookUpAnimations();
}
