// BaseVehicle: what a vehicle (tank, helicopter, mech, static gun, drill boat) is to the rest of
// the game. Here so far: its state bits, the physics entities of its parts (which the
// landscape's placement search keeps crates clear of), and what the landscape objects need to
// put a pooled vehicle down at the start of a round: its type and size, a fresh definition at
// a position, the freeze switch, and the removal of its parts when no place is found; and its
// occupant, the one creature that rides it (the creature tells it when it gets in and out, a
// punch may throw it out). The vehicles themselves come with their own code; until then the
// rest answer as a vehicle of no size that does nothing.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class PhysicsEntity;
class Skurl;

// Where the computer players put a vehicle copy in their simulation: world position and
// velocity, facing (1 right) and the vehicle's state.
struct VehiclePlacement
{
    XVector2f worldPosition{0.0f, 0.0f};
    XVector2f worldVelocity{0.0f, 0.0f};
    int32_t facingRight = 1;
    int32_t state = 0;
};

class BaseVehicle
{
public:
    // The state bit the landscape objects set on every vehicle they put down; bit 16 is frozen.
    static constexpr uint32_t kState_Placed = 17;
    static constexpr uint32_t kState_Frozen = 16;

    virtual ~BaseVehicle() = default;
    // Bits 0..1 are 1 while the vehicle is alive.
    virtual uint32_t GetStateBits() const = 0;
    bool IsAlive() const { return (GetStateBits() & 3u) == 1u; }
    virtual uint32_t GetPartCount() const = 0;
    // Null past the count.
    virtual PhysicsEntity* GetPart(uint32_t index) const = 0;

    // 0..8 (VehicleTypes.h).
    virtual uint32_t GetVehicleType() const { return 0; }
    // The computer player's simulation the vehicle belongs to; -1 the real world.
    virtual int32_t GetSimulationIndex() const { return -1; }
    // Resets damage and activity, reads the definition and puts the vehicle and its parts at
    // the world position, facing as flagged.
    virtual void LoadDefinition(const XVector2f& worldPosition, bool facing, uint32_t, uint32_t)
    {
        (void)worldPosition, (void)facing;
    }
    // The collision box's extents and its offset from the vehicle's origin (world pixels).
    virtual XVector2f GetCollisionExtents() { return {0.0f, 0.0f}; }
    virtual XVector2f GetCollisionOffset() { return {0.0f, 0.0f}; }
    // World velocity (pixels a second).
    virtual XVector2f GetWorldVelocity() { return {0.0f, 0.0f}; }
    // The union of the groups the parts collide with.
    virtual uint32_t GetCollideWithGroups();
    // Off: the frozen bit cleared and every part's physics and gravity given back.
    virtual void SetFrozen(bool frozen) { (void)frozen; }
    virtual void SetStateBit(uint32_t bit, bool value) { (void)bit, (void)value; }
    // Kills every part.
    virtual void DestroyParts() {}

    // ---- a creature riding it ----
    // The occupant's creature index, -1 when empty; the occupant itself (the creature of that
    // index in the vehicle's own world), null when empty.
    virtual int32_t GetOccupantIndex() { return m_occupant; }
    bool HasOccupant() { return GetOccupantIndex() != -1; }
    virtual Skurl* GetOccupant();
    // The occupant's team, -1 when empty or when the occupant has no team.
    int32_t GetOccupantTeam();
    // Told its new occupant (null none): the equipment it had selected is kept, and in the real
    // world its team's weapon panel is rebuilt and the hot seat ends. The same occupant again
    // changes nothing.
    virtual void SetOccupant(Skurl* skurl);
    // Lets the occupant out: the kept equipment is selected again when the team still has it and
    // the turn is not retreating (never the empty slot or the golden bazooka), and the vehicle
    // is empty.
    virtual void ReleaseOccupant();
    // The equipment the occupant had selected when it got in (the empty slot when none); set
    // when the occupant changed, until the vehicle's frame takes the mark.
    uint32_t GetStoredEquip() const { return m_storedEquip; }
    bool IsOccupantChanged() const { return m_occupantChanged; }
    void ClearOccupantChanged() { m_occupantChanged = false; }
    // Busy (an action the occupant may not leave) and dying.
    virtual bool IsBusy() { return false; }
    virtual bool IsDying() { return false; }
    virtual bool IsOnGround() { return true; }
    virtual bool IsFlying() { return false; }
    virtual bool CanTakeOff() { return false; }
    virtual XVector2f GetWorldPosition() { return {0.0f, 0.0f}; }
    // Where the occupant sits, from the vehicle's position (world pixels).
    virtual XVector2f GetSeatOffset() { return {0.0f, 0.0f}; }
    virtual bool IsFacingRight() { return true; }
    // Whether its occupant may select the equipment (its type's list).
    virtual bool IsEquipAllowed(uint32_t equip) { return (void)equip, true; }
    // The creature selection turns the weapon of the creature losing the turn off.
    virtual void SetWeaponActive(bool on) { (void)on; }
    // Takes or leaves its dance (while a gun that makes everyone dance fires).
    virtual void SetDancing(bool on) { (void)on; }
    // A computer player's copy put back to a state, or put down at a placement.
    virtual void RestoreState(int32_t state) { (void)state; }
    virtual void Place(const VehiclePlacement& placement) { (void)placement; }

private:
    // Every equipment entry of the team marked changed, so that its weapon panel is rebuilt
    // (real world only).
    void MarkTeamEquipChanged(int32_t team);

    int32_t m_occupant = -1;
    uint32_t m_storedEquip = 50;
    bool m_occupantChanged = false;
};
