// The launcher's bullets: where a payload leaves and how fast, its spawn description, the shell
// effect at the muzzle, the power bar and the debug markers.
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"

#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"

namespace
{
// Handed to CreateEffect with the shell effect, all four channels at full.
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kRadiansPerDegree = XMath::kPi / 180.0f;

XVector2f Add(const XVector2f& a, const XVector2f& b)
{
    return {a.x + b.x, a.y + b.y};
}

// Mirrors y, so it is its own inverse. The control keeps y growing downward while the world and
// the aim helper's offsets have it growing upward: {3, -5} becomes {3, 5} and back.
XVector2f Flip(const XVector2f& v)
{
    return {v.x, -v.y};
}

// The owner's body rotation: the control reports it in turns.
float BodyRadians(const ControlState& control)
{
    // A spinAngle of 0.25 gives 0.25 * 2 * pi, about 1.571 radians.
    return control.spinAngle * 2.0f * XMath::kPi;
}

// Rotates by an angle in degrees, counter-clockwise where y points up: {1, 0} turned by 90 gives
// about {0, 1}. The length stays the same, apart from rounding.
XVector2f Turned(const XVector2f& v, float degrees)
{
    float sine = 0.0f;
    float cosine = 0.0f;
    XMath::FastSinCos(&sine, &cosine, degrees * kRadiansPerDegree);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

// Null while there is no HUD manager, so callers test the result before using it.
SkurlHUDPowerBar* PowerBar()
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    return hud != nullptr ? hud->GetPowerBar() : nullptr;
}
} // namespace

void ProjectileGadget::SetPowerUpSoundName(const char* eventName)
{
    if (m_pPowerUpSound)
        m_pPowerUpSound->SetEventName(eventName);
}

// Builds the description in two orientations: offset, direction and velocity have y up, while the
// launch point and spawn.Direction have y down like the control. A chained child ignores the aim
// helper: it starts at the fixed drop offset, faces straight down and takes over part of the
// owner's velocity.
PayloadSpawnDesc ProjectileGadget::BuildSpawnDesc(const ControlState& control, uint32_t kind)
{
    const LaunchSettings& s = m_settingsLaunch;
    const bool chained = IsChainedChild();
    AimAngleHelper* aim = GetAimHelper();
    // Straight down with y up. It stays so for a chained child or where there is no aim helper.
    XVector2f direction{0.0f, -1.0f};
    float degrees = kChainedAim;
    if (!chained && aim != nullptr)
        degrees = aim->GetAimAngle(control.facingRight, &direction);
    XVector2f offset{0.0f, 0.0f};
    XVector2f inherited{0.0f, 0.0f};
    if (chained)
    {
        offset = {0.0f, s.chainedDropOffset};
        // The control's y is negated to match direction. With a velocity of {2, 3} and both scales
        // at 0.5 this gives {1, -1.5}.
        inherited = {control.velocity[0] * s.chainedInheritX, -control.velocity[1] * s.chainedInheritY};
    }
    else if (aim != nullptr)
        offset = Add(aim->RotateDropOriginOffset(control.facingRight, BodyRadians(control)),
                     aim->RotateDropRadialOffset(control.facingRight, -(degrees + 90.0f) * kRadiansPerDegree));
    // The offset is flipped before it is added to the control's position: position {10, -20} with
    // offset {1, 2} gives {11, -22}.
    const XVector2f launch = Add({control.position[0], control.position[1]}, Flip(offset));
    // A negative forcedPower means none is forced. Zero is a valid forced power and gives the
    // minimum speed.
    const float power = control.forcedPower >= 0.0f ? control.forcedPower : m_launch.power;
    // Linear between the two limits: 10 to 50 at power 0.5 gives 30. Power is not clamped here, so
    // a value outside 0 to 1 leaves that range.
    const float speed = s.minShotPower + (s.maxShotPower - s.minShotPower) * power;
    // The jitter is centred on 0.5: a variation of 4 degrees with a jitter of 0.75 turns the aim
    // by 1 degree. It must come before the velocity is worked out, so that velocity and
    // AimDirection agree.
    direction = Turned(direction, s.aimRandomVariation * (GetAimJitter() - 0.5f));
    const XVector2f velocity{inherited.x + direction.x * speed, inherited.y + direction.y * speed};

    PayloadSpawnDesc spawn(kind, launch, GetSimulationIndex());
    // Carries the speed as well, not just a unit direction. LaunchVelocity below holds the same
    // vector with y unflipped.
    spawn.Direction = Flip(velocity);
    // The shell passes through its launcher until it arms: a creature's control names no entity,
    // so its own body is asked.
    spawn.LauncherPhysicsIndex = control.ownerEntityId;
    // The cast yields null for a missing owner or one that is no PhysicsEntity, and the index then
    // stays negative.
    if (spawn.LauncherPhysicsIndex < 0)
        if (PhysicsEntity* owner = dynamic_cast<PhysicsEntity*>(GetOwner()))
            spawn.LauncherPhysicsIndex = owner->GetPhysicsIndex(0);
    spawn.ShotIndex = uint32_t(m_launch.bulletsFired);
    spawn.DeploymentId = int32_t(GetEquipSerial());
    spawn.OwnerSkurlId = GetSkurlId();
    spawn.OwnerTeam = GetTeamIndex();
    spawn.OwnerVehicle = GetVehicleIndex();
    spawn.EquipDatum = GetDefinition();
    spawn.LaunchTime = control.time;
    // Values outside 0 to 2 are stored as 2, so -1 and 3 both become 2.
    spawn.Facing = control.facingRight >= 0 && control.facingRight <= 2 ? uint32_t(control.facingRight) : 2u;
    spawn.LaunchVelocity = {velocity.x, velocity.y, 0.0f};
    spawn.AimDirection = {direction.x, direction.y, 0.0f};
    const FuseTimeHelper* fuse = GetFuseHelper();
    // A launcher that offers no fuse choice gives its shell no fuse: the helper's cleared value
    // would be a fuse of 0, and the shell would burst at the muzzle.
    spawn.FuseTime = fuse != nullptr && fuse->GetCount() > 0 ? fuse->GetValue() : -1.0f;
    spawn.SecondaryGadget = IsChainedChild() ? 1 : 0;
    return spawn;
}

// The shot is described before the recoil is added, so it leaves along the aim the player had. The
// recoil then applies even if CreatePayload returned null, but not after the early return.
BasePayload* ProjectileGadget::LaunchPayload(ControlState& control)
{
    const uint32_t override = m_settingsLaunch.firstPayloadOverride;
    // The override replaces the kind for the first bullet only, and only if it names a real
    // payload kind.
    const uint32_t kind = m_launch.bulletsFired == 0 && IsRealPayloadKind(override) ? override : GetPayloadKind();
    PayloadMan* payloads = PayloadMan::Get();
    if (!IsRealPayloadKind(kind) || !IsRealWorld() || payloads == nullptr)
    {
        // Zero stands for no payload, so the handle of an earlier shot does not linger.
        m_launch.lastPayload = 0;
        return nullptr;
    }
    PayloadSpawnDesc spawn = BuildSpawnDesc(control, kind);
    FillSpawnDesc(&spawn, control, GetSimulationIndex(), spawn.FuseTime);
    UpdateAimPose();
    BasePayload* payload = payloads->CreatePayload(spawn);
    if (payload != nullptr)
    {
        m_launch.lastPayload = payload->GetHandle();
        m_launch.lastLaunchPosition[0] = spawn.Position.x;
        // Negated because the remembered position has y up, unlike spawn.Position.
        m_launch.lastLaunchPosition[1] = -spawn.Position.y;
    }
    else
        m_launch.lastPayload = 0;
    if (AimAngleHelper* aim = GetAimHelper())
    {
        const LaunchSettings& s = m_settingsLaunch;
        // A recoil of 2 to 6 with a jitter of 0.25 adds 3 to the aim. The report to the control
        // follows, so it sees the aim after the kick.
        aim->AddAimAngle(control.facingRight, s.recoilMin + GetAimJitter() * (s.recoilMax - s.recoilMin));
        ReportAimToControl(control, false);
    }
    return payload;
}

// Empty here, so LaunchPayload passes on what BuildSpawnDesc made.
void ProjectileGadget::FillSpawnDesc(PayloadSpawnDesc*, const ControlState&, int32_t, float) {}

// Outside the real world LaunchPayload only clears the last handle, and no shot is counted. In the
// real world the shot is shown and counted whatever LaunchPayload returns.
void ProjectileGadget::FireBullet(ControlState& control)
{
    const bool real = IsRealWorld();
    if (real)
    {
        if (m_pPowerUpSound)
            m_pPowerUpSound->Stop(1);
        RequestVehiclePose();
    }
    LaunchPayload(control);
    ShowShot(control);
    if (real)
        if (StatsMan* stats = StatsMan::GetInstance())
            stats->AddShots(1);
}

void ProjectileGadget::ShowShot(ControlState& control)
{
    AngledGadget::ShowShot(control);
    if (!IsRealWorld())
        return;
    // Created at the first shot that needs it, then kept for later shots until StopShellEffect
    // releases it. An id of -1 means none.
    if (m_launch.shellEffectId == -1 && !m_settingsLaunch.shellEffect.IsEmpty())
        m_launch.shellEffectId = EffectsMan::CreateEffect(m_settingsLaunch.shellEffect, 3, kWhite);
    // With 3 bullets per shot the effect plays while bulletsFired is 0, 1 or 2.
    if (m_launch.shellEffectId == -1 || m_launch.bulletsFired >= int32_t(m_settingsLaunch.bulletsPerShot))
        return;
    AimAngleHelper* aim = GetAimHelper();
    if (aim == nullptr)
        return;
    const float degrees = aim->GetAimAngle(control.facingRight, nullptr);
    XVector2f owner{control.position[0], control.position[1]};
    const XVector2f at = Add(Add(Flip(owner), aim->RotateShellPositionOffset(control.facingRight, BodyRadians(control))),
                             aim->RotateShellOffset((degrees + 90.0f) * kRadiansPerDegree));
    EffectsMan::SetEffectRotation(m_launch.shellEffectId, {0.0f, 0.0f, -degrees * kRadiansPerDegree});
    EffectsMan::StartEffectAt(m_launch.shellEffectId, at, 1);
}

void ProjectileGadget::StopShellEffect()
{
    if (m_launch.shellEffectId == -1)
        return;
    EffectsMan::StopEffect(m_launch.shellEffectId, 1);
    EffectsMan::ReleaseEffect(m_launch.shellEffectId);
    // Makes a second call return early and lets ShowShot create the effect anew.
    m_launch.shellEffectId = -1;
}

void ProjectileGadget::UpdatePowerBar(const ControlState& control)
{
    SkurlHUDPowerBar* bar = PowerBar();
    if (bar == nullptr)
        return;
    AimAngleHelper* aim = GetAimHelper();
    const float degrees = aim != nullptr ? aim->GetAimAngle(control.facingRight, nullptr) : 0.0f;
    XVector2f owner{control.position[0], control.position[1]};
    const XVector2f at = Flip(owner);
    // The gauge stands in front of the world's plane, turned about z to the aim.
    bar->SetPosition(XVector3f(at.x, at.y, 1.0f));
    // Equals 90 degrees minus the aim, in radians: an aim of 0 gives pi/2, 90 gives 0 and 180
    // gives -pi/2.
    bar->SetRotation(XVector3f(0.0f, 0.0f, (1.0f - degrees / 180.0f) * XMath::kPi - XMath::kPi / 2.0f));
    bar->SetVisible(true);
    bar->SetPower(m_launch.power);
}

void ProjectileGadget::HidePowerBar()
{
    if (SkurlHUDPowerBar* bar = PowerBar())
    {
        bar->SetVisible(false);
        bar->SetPower(0.0f);
    }
}

// Repeats the sums of BuildSpawnDesc (marker A, the unchained case) and ShowShot (marker B) with y
// up, so a change to either place must be made here too. Without an aim helper the markers keep
// their last values.
void ProjectileGadget::UpdateMarkers(const ControlState& control)
{
    AimAngleHelper* aim = GetAimHelper();
    if (aim == nullptr)
        return;
    const float degrees = aim->GetAimAngle(control.facingRight, nullptr);
    XVector2f land{control.position[0], control.position[1]};
    const XVector2f owner = Flip(land);
    m_markerA = Add(Add(owner, aim->RotateDropOriginOffset(control.facingRight, BodyRadians(control))),
                    aim->RotateDropRadialOffset(control.facingRight, -(degrees + 90.0f) * kRadiansPerDegree));
    m_markerB = Add(Add(owner, aim->RotateShellPositionOffset(control.facingRight, BodyRadians(control))),
                    aim->RotateShellOffset((degrees + 90.0f) * kRadiansPerDegree));
}
