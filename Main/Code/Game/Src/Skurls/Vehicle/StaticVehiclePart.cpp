/*
 * Runs the three-state cycle of a static gun's part. UpdatePart moves it between standing and
 * falling by pinning, gravity and ground contact, while OnPartCollide ends a fall in the landing
 * state, which the next unpaused UpdatePart turns into standing. The state is saved, so
 * PostSnapshotLoad checks its range before these rules see it.
 */
#include "Skurls/Vehicle/StaticVehiclePart.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_StaticVehiclePart = {0x1D487813, 0x1476, 0x43FF, {0x9F, 0xD2, 0xF4, 0xCE, 0x9C, 0xAF, 0x63, 0x32}};

HUX_GAME_CLASS_RECORD(StaticVehiclePart, XEntityClass, VehiclePart)
HUX_SNAPSHOT_BLOCK_DEFINE(StaticVehiclePart, VehiclePart, &m_state)

const char* StaticVehiclePart::GetStaticStateName(int32_t state)
{
    static const char* const kNames[kStaticCount] = {"Standing", "Falling", "Landing"};
    return state >= 0 && state < kStaticCount ? kNames[state] : "INVALID";
}

StaticVehiclePart::StaticVehiclePart(HuxClass* record) : VehiclePart(record != nullptr ? record : GetStaticClass()) {}

IXUnknown* StaticVehiclePart::Create()
{
    return static_cast<IXSerializable*>(new StaticVehiclePart);
}

void StaticVehiclePart::PostSnapshotLoad()
{
    VehiclePart::PostSnapshotLoad();
    if (m_state >= 0 && m_state < kStaticCount)
        return;
    // No rule moves a part out of a state it cannot be in: it would never fall again.
    GameLogWarning("static vehicle part: loaded state %d is none; falling", int(m_state));
    m_state = kStatic_Falling;
}

void StaticVehiclePart::ResetDamageState()
{
    VehiclePart::ResetDamageState();
    // Set after the base's reset, so this group is the one that remains.
    SetCollisionGroup(kGroup_StaticGun);
}

void StaticVehiclePart::UpdatePart(float gameTime)
{
    VehiclePart::UpdatePart(gameTime);
    if ((GetFlags() & kTaskFlag_Paused) != 0)
        return;
    switch (m_state)
    {
    case kStatic_Landing:
        // Landing lasts until one unpaused update has seen it.
        m_state = kStatic_Standing;
        return;
    case kStatic_Standing:
        if (IsPinned() || !HasGravity() || IsOnGround(false))
            return;
        // The fall-through tests support again at once, so a part that finds ground on the second
        // look stands without a falling frame.
        m_state = kStatic_Falling;
        [[fallthrough]];
    case kStatic_Falling:
        if (IsPinned() || !HasGravity() || IsOnGround(false))
            m_state = kStatic_Standing;
        return;
    default:
        return;
    }
}

void StaticVehiclePart::OnPartCollide(bool isThisPart, PhysicsEntity* other, int32_t side)
{
    if (isThisPart && m_state == kStatic_Falling && side == 3)
        m_state = kStatic_Landing;
    // The base runs after the state change, so IsFalling already answers false there for a part
    // that has just landed.
    VehiclePart::OnPartCollide(isThisPart, other, side);
}
