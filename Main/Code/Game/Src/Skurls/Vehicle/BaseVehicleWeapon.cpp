// The vehicle weapon's frame: the vehicle reports its state to the weapon's gadget through a
// copy of its control state, the gadget steps, and the vehicle serves the moves, pushes and
// velocities the gadget asked of its simulated parts before the copy is written back.
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"

namespace
{
// How far below a requested landing place something to stand on is looked for.
constexpr float kLandingProbe = 100.0f;

// Status, request and value bits live in separate sets, so equal numbers do not clash: bounce and
// gravity are both 7, but one is read with TestMode and the other with TestGadgetFlag. Each bit
// must be used with its own accessor.
enum : uint32_t
{
    kStatus_OnGround = 0,
    kStatus_Jumping = 3,
    kStatus_Falling = 4,
    kStatus_NoLanding = 5,
    kStatus_Stepped = 6,
    kStatus_MayAct = 8,
    kStatus_Sinking = 9,
    kStatus_FromVehicle = 15,
    kStatus_DamagePending = 16,
    kRequest_ImpulseA = 5,
    kRequest_ImpulseB = 6,
    kRequest_Velocity = 7,
    kRequest_Move = 8,
    kRequest_CheckLanding = 9,
    kRequest_Place = 10,
    kValue_Bounce = 7,
    kValue_Firing = 6,
    kValue_Gravity = 7,
};

XVector2f Flip(const XVector2f& v)
{
    return {v.x, -v.y};
}
} // namespace

void BaseVehicle::FillControlReport(ControlState& c, float gameTime)
{
    const XVector2f at = GetLandscapePosition();
    // The mesh offset depends on the facing, so the reported position is shifted from the
    // vehicle's own one and follows it when it turns.
    const XVector2f offset = GetMeshOffset(m_block.facing);
    c.position[0] = at.x + offset.x;
    c.position[1] = at.y + offset.y;
    c.spinAngle = m_block.meshAngle;
    c.time = gameTime;
    // The control state holds landscape coordinates, so the world velocity has its y turned over
    // before it is reported.
    const XVector2f velocity = Flip(GetWorldVelocity());
    c.velocity[0] = velocity.x;
    c.velocity[1] = velocity.y;
    c.facingRight = m_block.facing;
}

void BaseVehicle::ExchangeWithWeapon(float gameTime)
{
    // All work is done on a copy that is stored at the very end. The early return below therefore
    // leaves the vehicle's control state untouched.
    ControlState c = m_block.control;
    FillControlReport(c, gameTime);
    Skurl* occupant = GetOccupant();
    bool mayAct = false;
    // A weapon that is not ready is still stepped for a retreating occupant, but mayAct stays
    // false then. With a ready weapon it is held back during the enter and exit animations.
    if (IsWeaponReady())
        mayAct = !IsEnterOrExitAnimPlaying();
    else if (occupant == nullptr || !occupant->IsRetreating())
        return;
    c.SetStatus(kStatus_MayAct, mayAct);
    // For driveable types these three fields keep whatever the control state already held.
    if (!IsDriveableVehicleType(GetVehicleType()))
    {
        c.skurlIndex = GetOccupantIndex();
        c.teamMemberIndex = occupant != nullptr ? occupant->GetTeamMemberIndex() : -1;
        c.teamIndex = GetOccupantTeam();
    }
    c.vehicleIndex = m_block.vehicleIndex;
    VehiclePart* main = GetMainPart();
    c.ownerEntityId = main != nullptr ? main->GetPhysicsBlock().physicsIndex : -1;
    c.SetStatus(kStatus_Jumping, IsJumping());
    c.SetStatus(kStatus_Falling, IsFalling());
    c.SetStatus(kStatus_OnGround, IsOnGround());
    c.SetStatus(kStatus_Stepped, false);
    c.SetStatus(kStatus_Sinking, GetStateBit(kBit_Sinking));
    c.SetStatus(kStatus_FromVehicle, true);
    c.SetStatus(kStatus_DamagePending, GetPendingDamage() > 0);
    // The whole status has to be filled in before this call. The requests the gadget leaves in the
    // copy are served right after it.
    if (GadgetMan* gadgets = GetWeaponGadgetMan())
        gadgets->UpdateControl(c);
    ServePartRequests(c);
    // Tested only after the parts were served, because a failed landing check withdraws the move,
    // and the vehicle must then stay with its parts.
    if (c.TestRequest(kRequest_Move))
        SetWorldPosition(Flip({c.targetPosition[0], c.targetPosition[1]}));
    // Served requests are cleared before the copy is stored, or the same push would be given again
    // next frame.
    for (uint32_t bit : {kRequest_Move, kRequest_Velocity, kRequest_ImpulseA, kRequest_ImpulseB})
        c.SetRequest(bit, false);
    m_block.control = c;
}

void BaseVehicle::ServePartRequests(ControlState& c)
{
    // This also avoids dividing by zero below. A move request survives it, so the caller still
    // places a vehicle that has no parts.
    if (m_parts.empty())
        return;
    // The parts move as one around the mean of where they were.
    XVector2f mean{0.0f, 0.0f};
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        const float* previous = part->GetPreviousPositionRef();
        mean.x += previous[0];
        mean.y += previous[1];
    }
    mean.x /= float(m_parts.size());
    mean.y /= float(m_parts.size());
    const XVector2f requested{c.targetPosition[0], c.targetPosition[1]};
    Skurl* occupant = GetOccupant();
    for (const HuxPtr<VehiclePart>& each : m_parts)
    {
        VehiclePart* part = each.Get();
        // Rigid parts take no requests, as StepParts lays them out around the centre.
        if (part->IsRigid())
            continue;
        // Pinned parts keep their own bounce and gravity settings, so that the weapon does not set
        // a resting vehicle in motion.
        if (!part->IsPartPinned())
        {
            part->SetBounceEnabled(c.TestMode(kValue_Bounce));
            part->SetGravityEnabled(c.TestGadgetFlag(kValue_Gravity));
        }
        // The request is tested anew for each part, because the first one may withdraw it when
        // there is nowhere to land.
        if (c.TestRequest(kRequest_Move))
            MovePartAsRequested(*part, c, requested, mean, occupant);
        // The velocity is set before the impulses are applied. In the other order it would
        // overwrite what they added.
        if (c.TestRequest(kRequest_Velocity))
        {
            // A part pinned at rest has to be let go first, or it would stay where it is held.
            part->Release(part->GetWorldPosition());
            part->SetVelocityXY(c.newVelocity[0], c.newVelocity[1]);
        }
        if (c.TestRequest(kRequest_ImpulseA))
        {
            part->Release(part->GetWorldPosition());
            part->ApplyImpulse(c.impulseA[0], c.impulseA[1], 0.0f);
        }
        if (c.TestRequest(kRequest_ImpulseB))
        {
            part->Release(part->GetWorldPosition());
            part->ApplyWorldImpulse({c.impulseB[0], c.impulseB[1]}, 0.0f);
        }
    }
}

void BaseVehicle::MovePartAsRequested(VehiclePart& part, ControlState& c, const XVector2f& requested,
                                      const XVector2f& mean, Skurl* occupant)
{
    part.Release(part.GetWorldPosition());
    const XVector2f position = part.GetPosition();
    const XVector2f offset{position.x - mean.x, position.y - mean.y};
    const XVector2f target{requested.x - offset.x, requested.y - offset.y};
    bool move = true;
    if (c.TestRequest(kRequest_CheckLanding))
    {
        // The first simulated part clears the check, so one probe decides for the whole vehicle.
        // Landscape y grows downward, so adding kLandingProbe looks 100 units below the target.
        c.SetRequest(kRequest_CheckLanding, false);
        // Nothing to land on cancels the move for every part and says so.
        const bool ground = part.FindCollisionAt({target.x, target.y + kLandingProbe}) != nullptr;
        c.SetStatus(kStatus_NoLanding, !ground);
        if (!ground)
        {
            c.SetRequest(kRequest_Move, false);
            move = false;
        }
    }
    if (move)
    {
        // Placing sets the position outright, while the other way asks TryMoveTo. The occupant is
        // sent to the requested point itself, not to this part's share of the layout.
        if (c.TestRequest(kRequest_Place))
        {
            part.SetPosition(target);
            if (occupant != nullptr)
                occupant->SetPosition(requested);
        }
        else
        {
            part.TryMoveTo(target);
            if (occupant != nullptr)
                occupant->TryMoveTo(requested);
        }
    }
    // The world position is taken from where the part really is, not from the target, so it also
    // holds when the move was cancelled or ended elsewhere.
    part.SetWorldPosition(Flip(part.GetPosition()));
}
