/*
 * Steps one slam through ready, charging, dropping, slamming and done, with UpdateControl calling
 * one handler for the current state. The deadline slamEnd serves two phases in turn: first the end
 * of the charge, then the end of the hold after the blow is armed. slamPending carries the blow to
 * the next update, where UpdateSlamming throws it through Punch. A finished gadget stays idle
 * until Equip makes it ready again, and Unequip completes a use that is still under way.
 */
#include "Skurls/Gadgets/Melee/MechSlamGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_MechSlamGadget = {0x778C90AC, 0x1AF5, 0xB089, {0xEE, 0xEF, 0xAA, 0x97, 0xA9, 0x3C, 0xEC, 0x9F}};

HUX_GAME_CLASS_RECORD(MechSlamGadget, XEntityClass, PunchGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(MechSlamGadget, PunchGadget, &m_slam)

IXUnknown* MechSlamGadget::Create()
{
    return static_cast<IXSerializable*>(new MechSlamGadget);
}

MechSlamGadget::MechSlamGadget(HuxClass* record) : PunchGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding keeps the allocation fill.
    std::memset(static_cast<void*>(&m_slam), 0xCD, sizeof(m_slam));
    m_slam.state = kSlam_Ready;
    m_slam.slamEnd = 0.0f;
    m_slam.slamPending = 0;
}

MechSlamGadget::~MechSlamGadget() = default;

void MechSlamGadget::Equip(ControlState* control)
{
    PunchGadget::Equip(control);
    ReadHoldTimes();
    m_slam.state = kSlam_Ready;
    m_slam.slamPending = 0;
}

// A slam loaded into a fresh world holds as long as the saved one: the holds travel in no
// snapshot.
void MechSlamGadget::ReadDefinitionKeys()
{
    PunchGadget::ReadDefinitionKeys();
    ReadHoldTimes();
}

void MechSlamGadget::ReadHoldTimes()
{
    // Cleared first, so outside the real world both holds are zero: a slam fired at time 5 gets
    // slamEnd 5 and leaves the charge on the next update.
    m_dropHoldTime = 0.0f;
    m_punchHoldTime = 0.0f;
    if (!IsRealWorld())
        return;
    ReadFloat("DropHoldTime", &m_dropHoldTime);
    ReadFloat("PunchHoldTime", &m_punchHoldTime);
}

void MechSlamGadget::Unequip(ControlState* control)
{
    // The range test relies on the enum's order, states 1 to 3. Ready has no use to complete and
    // Done has completed already; clearing the flag drops a blow not yet thrown.
    if (m_slam.state >= kSlam_Charging && m_slam.state <= kSlam_Slamming)
    {
        m_slam.slamPending = 0;
        Complete();
    }
    PunchGadget::Unequip(control);
}

void MechSlamGadget::Complete()
{
    OnCompletion();
    m_slam.state = kSlam_Done;
}

void MechSlamGadget::Halt(ControlState& control)
{
    control.SetRequest(7, true);
    control.newVelocity[0] = control.newVelocity[1] = 0.0f;
}

void MechSlamGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    const float now = control.time;
    switch (m_slam.state)
    {
    case kSlam_Ready:
        // While status 8 is clear, a fire press is neither tested nor consumed here.
        if (control.TestStatus(8))
            UpdateReady(control, now);
        break;
    case kSlam_Charging:
        UpdateCharging(control, now);
        break;
    case kSlam_Dropping:
        UpdateDropping(control, now);
        break;
    case kSlam_Slamming:
        UpdateSlamming(control, now);
        break;
    default:
        break;
    }
    // Written after the switch, so it holds the state this update ended in.
    control.gadgetValue40 = int32_t(m_slam.state);
}

void MechSlamGadget::UpdateReady(ControlState& control, float now)
{
    if (!IsFirePressed())
        return;
    // The press is used up before CanDeploy answers, so a refused press is not tried again on the
    // next update.
    ConsumeFire();
    if (!CanDeploy(control))
        return;
    RecordDeployment();
    RecordWeaponFired();
    const bool real = IsRealWorld();
    if (real)
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetTurnClockRunning(true);
    SetupExplosionDesc(GetTargetPoint(control), true);
    m_slam.slamEnd = now + m_dropHoldTime;
    Halt(control);
    m_slam.state = kSlam_Charging;
    m_slam.slamPending = 0;
    if (real)
        if (PostProcessor* post = PostProcessor::GetInstance())
            post->QueueEffects(GetPostProcessSection(), "ChargeEffect", kChargeEffects);
}

void MechSlamGadget::UpdateCharging(ControlState& control, float now)
{
    for (uint32_t bit : {1u, 2u, 17u})
        control.SetMode(bit, false);
    control.SetGadgetFlag(7, false);
    // With slamEnd at 10.0 the request starts inside the last 0.15: not at 9.8, but at 9.9.
    if (control.TestStatus(0) && m_slam.slamEnd - now <= kBraceTime)
        control.SetRequest(30, true);
    if (now < m_slam.slamEnd)
        return;
    control.SetGadgetFlag(7, true);
    // Status 0 chooses the path when the charge ends: clear, the drop comes first; set, the blow
    // is armed at once.
    if (!control.TestStatus(0))
    {
        Halt(control);
        XVector2f force{0.0f, 0.0f};
        ReadVector("SlamDropForce", &force);
        control.SetRequest(5, true);
        // The force is given for facing right, so its x is mirrored otherwise: (20, -300) becomes
        // (-20, -300).
        control.impulseA[0] = control.facingRight == 1 ? force.x : -force.x;
        control.impulseA[1] = force.y;
        control.SetMode(7, false);
        control.SetMode(2, false);
        m_slam.state = kSlam_Dropping;
        return;
    }
    m_slam.slamEnd = now + m_punchHoldTime;
    m_slam.state = kSlam_Slamming;
    m_slam.slamPending = 1;
}

// Only arms the blow. UpdateControl has already picked its case, so Punch runs on the next update,
// through UpdateSlamming.
void MechSlamGadget::Land(ControlState& control, float now)
{
    for (uint32_t bit : {7u, 2u, 17u})
        control.SetMode(bit, true);
    control.SetMode(1, false);
    m_slam.slamEnd = now + m_punchHoldTime;
    m_slam.state = kSlam_Slamming;
    m_slam.slamPending = 1;
}

void MechSlamGadget::UpdateDropping(ControlState& control, float now)
{
    // Status 9 ends the drop without a blow: the modes are set as in Land, but slamPending stays 0
    // and the use completes.
    if (control.TestStatus(9))
    {
        for (uint32_t bit : {7u, 2u, 17u})
            control.SetMode(bit, true);
        control.SetMode(1, false);
        Complete();
    }
    else if (control.TestStatus(4) || control.TestStatus(3) || !control.TestStatus(0))
        control.SetMode(17, false);
    else
        Land(control, now);
    if (IsGroundNear(control))
        control.SetRequest(30, true);
}

// With ground at 200 and a half height of 30, the landing is at 200 + 8 + 30 = 238. The landing is
// written only when the answer is true.
bool MechSlamGadget::FindSlamLanding(const XVector2f& at, float reach, float halfHeight, XVector2f* landing)
{
    LandscapeMan* land = LandscapeMan::GetInstance();
    if (land == nullptr || !(reach > 0.0f))
        return false;
    // A place inside the land has its ground above it, as the ground query answers there.
    if (!land->IsPointInLand(at))
    {
        const float d = land->DistanceToLand(at, {0.0f, -1.0f}, reach);
        if (d < 0.0f || d > reach)
            return false;
    }
    *landing = {at.x, land->GetGroundHeight(at, reach) + kLandingClearance + halfHeight};
    return true;
}

// Edges count as reached: with half sizes (50, 40), a landing 50 to the left and 40 above still
// reaches.
bool MechSlamGadget::IsWithinReach(const XVector2f& landing, const XVector2f& target) const
{
    const XVector2f half = GetTargetHalfSize();
    const float dx = landing.x - target.x;
    const float dy = landing.y - target.y;
    return (dx < 0.0f ? -dx : dx) <= half.x && (dy < 0.0f ? -dy : dy) <= half.y;
}

bool MechSlamGadget::IsGroundNear(const ControlState& control) const
{
    LandscapeMan* land = LandscapeMan::GetInstance();
    if (land == nullptr)
        return false;
    // Without an owner the control position is used, with y negated because it runs the other way
    // from world y.
    const XVector2f at = GetOwner() != nullptr ? GetOwnerWorldPosition()
                                               : XVector2f{control.position[0], -control.position[1]};
    const float ground = land->GetGroundHeight(at, kGroundRange);
    return at.y - ground < kBraceHeight;
}

void MechSlamGadget::UpdateSlamming(ControlState& control, float now)
{
    control.SetMode(1, false);
    control.SetMode(2, false);
    // The flag makes the punch happen once, although this state may last many updates. With no
    // hold, the punch and the completion fall in the same update.
    if (m_slam.slamPending != 0)
    {
        if (IsRealWorld())
            if (PostProcessor* post = PostProcessor::GetInstance())
                post->PlayExplosionEffects(GetPostProcessSection());
        Punch(control, true);
        m_slam.slamPending = 0;
    }
    if (now >= m_slam.slamEnd && m_slam.state != kSlam_Done)
        Complete();
}
