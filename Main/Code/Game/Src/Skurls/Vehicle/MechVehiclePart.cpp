/*
 * Adds gliding, a timed ground-angle measurement and a contact-side correction to the walking
 * part. UpdatePart runs the walking step first, then decides afresh each frame whether the part
 * glides, and ends with UpdateGroundAngle. The owner supplies the tuning and can veto the glide by
 * pounding, while MechVehicle reads the result back through IsGliding.
 */
#include "Skurls/Vehicle/MechVehiclePart.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/MechVehicle.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_MechVehiclePart = {0x7C40E2B9, 0x1A6F, 0x4D53, {0xB0, 0x8D, 0x3E, 0x95, 0x6A, 0x12, 0xF7, 0xC4}};

HUX_GAME_CLASS_RECORD(MechVehiclePart, XEntityClass, WalkingVehiclePart)
HUX_SNAPSHOT_BLOCK_DEFINE(MechVehiclePart, WalkingVehiclePart, &m_mech)

MechVehiclePart::MechVehiclePart(HuxClass* record) : WalkingVehiclePart(record != nullptr ? record : GetStaticClass())
{
    m_mech = MechBlock{};
    // -1 asks for a measurement at the next ground contact. The block's plain zero would measure
    // only after movement away from lastMeasured, and so miss a part standing at the origin.
    m_mech.landAngleTimer = -1.0f;
}

IXUnknown* MechVehiclePart::Create()
{
    return static_cast<IXSerializable*>(new MechVehiclePart);
}

void MechVehiclePart::Initialise()
{
    WalkingVehiclePart::Initialise();
    m_mech.landAngleTimer = -1.0f;
}

void MechVehiclePart::ResetDamageState()
{
    WalkingVehiclePart::ResetDamageState();
    if (BaseVehicle* owner = GetOwner())
    {
        owner->ReadDefinitionFloat("GlideControl", &m_glide.control);
        owner->ReadDefinitionFloat("GlideDrag", &m_glide.drag);
        owner->ReadDefinitionFloat("GlideWindFactor", &m_glide.windFactor);
        owner->ReadDefinitionFloat("GlideGravityFactor", &m_glide.gravityFactor);
        owner->ReadDefinitionFloat("LandAngleUpdatePeriodSecs", &m_glide.landAnglePeriod);
    }
    // Written as a negated test so that NaN is replaced as well as zero and negative values.
    if (!(m_glide.landAnglePeriod > 0.0f))
        m_glide.landAnglePeriod = 1.0f;
    if (!(m_glide.gravityFactor > 1e-9f))
        m_glide.gravityFactor = 0.1f;
    m_mech = MechBlock{};
    m_mech.landAngleTimer = -1.0f;
}

void MechVehiclePart::UpdatePart(float gameTime)
{
    WalkingVehiclePart::UpdatePart(gameTime);
    // A paused part (a pooled vehicle waiting) does not run.
    if ((GetFlags() & kTaskFlag_Paused) != 0)
        return;
    MechBlock& m = m_mech;
    // Stops at exactly 0. A remainder such as -0.007 would be neither 0 nor -1, and
    // UpdateGroundAngle would stop measuring while the part stays on the ground.
    if (m.landAngleTimer > 0.0f)
        m.landAngleTimer = m.landAngleTimer - kLogicStep > 0.0f ? m.landAngleTimer - kLogicStep : 0.0f;
    m.gliding = 0;
    const XVector2f input = GetDriveInput();
    // y grows downwards here, so a velocity of 0 or more means the rise is over: holding up during
    // a jump starts the glide only at the top.
    if (input.y > 0.0f && !IsPinned() && GetVelocity().y >= 0.0f && !IsOnGround(false))
    {
        m.gliding = 1;
        SetWalkState(kState_DoubleJumping);
    }
    // A mech's ground pound takes the glide away and stops the walk.
    BaseVehicle* owner = GetOwner();
    // Only a MechVehicle owner can pound; under another owner the glide stands.
    if (m.gliding != 0)
        if (auto* mech = dynamic_cast<MechVehicle*>(owner); mech != nullptr && mech->IsPounding())
        {
            m.gliding = 0;
            SetWalkSpeed(0.0f);
        }
    if (m.gliding != 0)
    {
        const PhysicsMan* physics = GetPhysicsMan();
        const float gravity = physics != nullptr ? physics->GetGravity() : 0.0f;
        // Sideways steering in proportion to gravity: input 1, gravity 20 and control 0.5 give an
        // impulse of 5. Without a physics manager it is 0.
        ApplyImpulse(input.x * gravity * 0.5f * m_glide.control, 0.0f, 0.0f);
        SetAirFactor(m_glide.drag);
        SetWindFactor(m_glide.windFactor);
        SetGravityScale(m_glide.gravityFactor);
        // A glide can also begin from a fall without a jump, so the owner is marked as jumping
        // here.
        if (owner != nullptr && !owner->IsJumping())
            owner->SetStateBit(BaseVehicle::kBit_Jumping, true);
    }
    else
    {
        ApplyAirFriction();
        ApplyWindResponse();
        if (HasGravity())
            SetGravityEnabled(true);
    }
    UpdateGroundAngle();
}

void MechVehiclePart::UpdateGroundAngle()
{
    MechBlock& m = m_mech;
    if (IsJumping() || !IsOnGround(false))
    {
        m.landAngleTimer = -1.0f;
        return;
    }
    // Exact comparison works because both values are assigned, not calculated. Anything else means
    // the period is still running.
    if (m.landAngleTimer != -1.0f && m.landAngleTimer != 0.0f)
        return;
    const XVector2f at = GetWorldPosition();
    const float dx = at.x - m.lastMeasured[0];
    const float dy = at.y - m.lastMeasured[1];
    // When the period ends, a part that has not moved skips the measurement but still starts a new
    // period.
    if (m.landAngleTimer == -1.0f || dx * dx + dy * dy > 1e-9f)
    {
        MeasureGroundAngle();
        m.lastMeasured[0] = at.x;
        m.lastMeasured[1] = at.y;
    }
    m.landAngleTimer = m_glide.landAnglePeriod;
}

// Probes one unit to each side. When exactly three sides touch this entity, the contact is set to
// the side facing the open one: land at left, right and below gives 3, the bottom. With any other
// count the caller's side stands.
void MechVehiclePart::AdjustContactSide(PhysicsEntity* other, int32_t* side)
{
    if (other == nullptr || side == nullptr)
        return;
    const XVector2f p = GetPosition();
    const bool left = FindCollisionAt({p.x - 1.0f, p.y}) == other;
    const bool right = FindCollisionAt({p.x + 1.0f, p.y}) == other;
    const bool up = FindCollisionAt({p.x, p.y - 1.0f}) == other;
    const bool down = FindCollisionAt({p.x, p.y + 1.0f}) == other;
    if (int(left) + int(right) + int(up) + int(down) != 3)
        return;
    if (!down)
        *side = 1;
    else if (!up)
        *side = 3;
    else if (!right)
        *side = 4;
    else
        *side = 2;
}
