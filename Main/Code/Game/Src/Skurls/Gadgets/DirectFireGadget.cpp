/*
 * Runs a gun's firing sequence from equip to shutdown and keeps its laser sight, shell casings and
 * sounds in step with it. OnReady turns a press into a countdown, OnTriggered loads the volley and
 * OnFiring releases its bullets, while AdvanceState decides which state follows. These steps share
 * m_fire, the block that snapshots carry, and m_settingsFire, which is read again from the
 * definition after a load. Impact and release sounds are only flagged in m_fire; Update plays them
 * later. Meshes and the fire sound object are made in the real world alone, so code that touches
 * them must accept null.
 */
#include "Skurls/Gadgets/DirectFireGadget.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_DirectFireGadget = {0x6C1E8B54, 0x2F3A, 0x4D97, {0xB1, 0x0C, 0x7E, 0x45, 0x9A, 0x23, 0xD8, 0x61}};

HUX_GAME_CLASS_RECORD(DirectFireGadget, XEntityClass, AngledGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(DirectFireGadget, AngledGadget, &m_fire)

namespace
{
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// The control's status bit set while the laser sight may show, and the one set while the owner
// has pending damage; the modes that let the owner move.
constexpr uint32_t kStatus_LaserAllowed = 12;
constexpr uint32_t kStatus_OwnerDamagePending = 16;
constexpr uint32_t kMatchType_Unclocked = 1;

// Switches modes 1, 2 and 3 together. OnFiring may turn them off, and OnShutdown turns them on
// again, so a volley that ends through shutdown gives movement back to the owner.
void SetMoveModes(ControlState& control, bool on)
{
    for (uint32_t bit = 1; bit <= 3; ++bit)
        control.SetMode(bit, on);
}

void Hide(BaseMesh* mesh)
{
    if (mesh != nullptr)
        mesh->SetVisible(false);
}

// Degrees to radians, negated: the meshes and effects turn the other way round from the aim.
float TurnedBack(float degrees)
{
    // An aim of 90 degrees gives about -1.571 radians.
    return -(degrees * XMath::kPi / 180.0f);
}

// The width of what the camera may show: the laser's reach when its line meets nothing.
float CameraViewWidth()
{
    const CameraMan* camera = CameraMan::GetInstance();
    // With no camera the width is 0, which UpdateLaserSight turns into a beam of length 0 once the
    // gap between muzzle and barrel is taken off.
    if (camera == nullptr)
        return 0.0f;
    XVector2f minimum{};
    XVector2f maximum{};
    camera->GetBounds(&minimum, &maximum);
    return maximum.x - minimum.x;
}

// Only a timed turn runs out: an untimed one holds its clock at -1 for the whole turn, and a
// timed clock counts down to 0 and stops there.
bool TurnClockOut()
{
    const BaseTurnStats* stats = BaseTurnStats::GetInstance();
    if (stats == nullptr || MatchSpec::GetMatchType() == kMatchType_Unclocked)
        return false;
    const float left = stats->GetTurnTime();
    // The lower bound keeps the untimed -1 from counting as run out; 0.005 counts as out, 0.02
    // does not.
    return left >= 0.0f && left <= 0.01f;
}
} // namespace

IXUnknown* DirectFireGadget::Create()
{
    return static_cast<IXSerializable*>(new DirectFireGadget);
}

DirectFireGadget::DirectFireGadget(HuxClass* record) : AngledGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_fire), 0, sizeof(m_fire));
    // Zero is not the mark for "no effect" here: ShowShot and StopShellEffect both test for -1, so
    // the id must be set after the block is cleared.
    m_fire.shellEffectId = -1;
    GameVars::ToFloat("DirectFireGadgetLaserSightZOffset", &m_laserZ);
}

DirectFireGadget::~DirectFireGadget() = default;

void DirectFireGadget::Initialise()
{
    AngledGadget::Initialise();
    m_fire.shellEffectId = -1;
    m_settingsFire.laserSightMeshName = "";
    m_settingsFire.laserFlareMeshName = "";
    // In a simulated world these four pointers stay null, which is what keeps its gun silent and
    // without a beam.
    if (IsRealWorld())
    {
        m_pFireSound.Attach(BaseSound::Create("", this));
        m_pLaserSight = MakeChildMesh();
        m_pFlareAtGun = MakeChildMesh();
        m_pFlareAtTarget = MakeChildMesh();
    }
    m_fire.impactPoint[0] = m_fire.impactPoint[1] = 0.0f;
    m_fire.landscapeImpactPending = m_fire.vehicleImpactPending = 0;
    m_fire.waterImpactPending = m_fire.releasePending = 0;
}

// The new mesh is hidden before it joins the gun's children, so it can't show until
// UpdateLaserSight has placed it. The static cast relies on CLSID_BaseMesh making a BaseMesh.
HuxPtr<BaseMesh> DirectFireGadget::MakeChildMesh()
{
    HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_BaseMesh, BaseMesh::GetStaticClass(), "DirectFireGadget", "mesh");
    HuxPtr<BaseMesh> mesh(static_cast<BaseMesh*>(task.Get()));
    if (mesh != nullptr)
    {
        mesh->SetVisible(false);
        AddChild(mesh.Get());
    }
    return mesh;
}

int32_t DirectFireGadget::GetRunState()
{
    // The task rule, not the entities' constant answer: a deferred pause must be able to hold it.
    return TaskObject::GetRunState();
}

float DirectFireGadget::Update(float gameTime)
{
    const float next = AngledGadget::Update(gameTime);
    // Comes after the base update, so a flag raised during that update is played in the same call
    // instead of waiting for the next.
    PlayPendingSounds();
    return next;
}

float DirectFireGadget::RenderUpdate(float renderTime)
{
    return AngledGadget::RenderUpdate(renderTime);
}

void DirectFireGadget::PostSnapshotLoad()
{
    AngledGadget::PostSnapshotLoad();
    if (IsRealWorld())
        return;
    // The id is forgotten, not passed to StopShellEffect: it came with the loaded bytes, and
    // stopping it here would end an effect that belongs to another gun.
    m_fire.shellEffectId = -1;
    m_fire.landscapeImpactPending = m_fire.vehicleImpactPending = 0;
    m_fire.waterImpactPending = m_fire.releasePending = 0;
}

void DirectFireGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    AngledGadget::SetUp(equipIndex, definition);
    ReadFireKeys(definition);
    // A wait left over from earlier use would make a manual gun sit out its first calls of
    // OnFiring, so both halves of that wait start at zero.
    m_fire.pushedUp = 0;
    m_fire.pauseFrames = 0;
}

// After a load a volley under way goes on with the definition's values: the volley's copies are
// taken from them at the trigger and travel in no snapshot either.
void DirectFireGadget::ReadDefinitionKeys()
{
    AngledGadget::ReadDefinitionKeys();
    ReadFireKeys(GetDefinition());
    FireSettings& s = m_settingsFire;
    s.bulletDelay = s.delaySetting;
    s.scatter = s.scatterSetting;
    s.manualFire = s.manualFireSetting;
    s.currentVehiclePush = s.vehiclePushSetting;
}

// Delay, scatter, manual fire and vehicle push go into their "Setting" fields only, so reading the
// keys does not alter a volley's own copies. The other values have no such copy and take effect at
// once.
void DirectFireGadget::ReadFireKeys(const HuxScript::Datum* definition)
{
    FireSettings& s = m_settingsFire;
    ReadText("LaserSightMesh", &s.laserSightMeshName);
    ReadText("LaserFlareMesh", &s.laserFlareMeshName);
    ReadFloat("LaserSightLength", &s.laserSightLength);
    ReadFloat("DirectFireMaxRange", &s.maxRange);
    ReadVector("DropRadialOffset", &s.dropRadialOffset);
    ReadVector("DropOriginOffset", &s.dropOriginOffset);
    ReadBool("WeaponCausesDancing", &s.causesDancing);
    ReadFloat("DelayBetweenBullets", &s.delaySetting);
    ReadFloat("ScatterAngle", &s.scatterSetting);
    ReadBool("ManualFireOfBullets", &s.manualFireSetting);
    ReadFloat("VehiclePushScalar", &s.vehiclePushSetting);
    ReadText("FireSound", &s.fireSoundName);
    ReadBool("FireSoundIsTransient", &s.fireSoundIsTransient);
    // The "_NX" key wins when the definition has it; the plain key is read only when there is no
    // definition or that lookup fails.
    if (definition == nullptr ||
        FAILED(HuxScript::ToString(definition, "?ExplosionParticleName_NX", &s.impactEffectName)))
        ReadText("ExplosionParticleName", &s.impactEffectName);
    ReadText("ShellEffect", &s.shellEffectName);
    ReadBool("AlwaysPushUp", &s.alwaysPushUp);
    ReadBool("AllowMoveBetweenShots", &s.allowMoveBetweenShots);
}

void DirectFireGadget::Equip(ControlState* control)
{
    AngledGadget::Equip(control);
    const ExplosionDesc& explosion = GetExplosion();
    // The smaller of the two inner ranges is kept: a push range of 20 and a shock range of 35 give
    // a tolerance of 20.
    m_fire.hitTolerance =
        explosion.pushRangeMin < explosion.shockRangeMin ? explosion.pushRangeMin : explosion.shockRangeMin;
    if (AimAngleHelper* aim = GetAimHelper())
    {
        // ComputeMuzzlePoint gets both offsets back from the helper, rotated, so they must be
        // handed over before the points are worked out.
        aim->SetDropRadialOffset(m_settingsFire.dropRadialOffset);
        aim->SetDropOriginOffset(m_settingsFire.dropOriginOffset);
    }
    if (!IsRealWorld())
        return;
    bool tracer = false;
    ReadBool("HasTracer", &tracer);
    m_fire.hasTracer = tracer ? 1 : 0;
    // Cleared even when the gun has no tracer, so nothing stays from an earlier equip.
    m_tracer.Clear();
    if (tracer)
        m_tracer.Load(GetGadgetSection());
    if (HasLaserSight())
    {
        for (BaseMesh* mesh : {m_pLaserSight.Get(), m_pFlareAtGun.Get(), m_pFlareAtTarget.Get()})
            if (mesh != nullptr)
            {
                const bool beam = mesh == m_pLaserSight.Get();
                mesh->SetMeshName(beam ? m_settingsFire.laserSightMeshName : m_settingsFire.laserFlareMeshName);
                mesh->SetRenderPass(kLaserRenderPass);
            }
        // The index is looked up on the gun's flare but used for both flares, which holds because
        // both were just given the same mesh name. Without that flare it is -1, and
        // UpdateLaserSight then shows the flares without starting an animation.
        m_flareAnimation = m_pFlareAtGun ? m_pFlareAtGun->GetAnimationIndex("Go") : -1;
    }
    else
    {
        // An empty name drops the instance on the next render frame: no beam or flare can show.
        for (BaseMesh* mesh : {m_pLaserSight.Get(), m_pFlareAtGun.Get(), m_pFlareAtTarget.Get()})
            if (mesh != nullptr && mesh->GetMeshName()[0] != 0)
                mesh->SetMeshName("");
    }
}

void DirectFireGadget::Unequip(ControlState* control)
{
    // A gun put away during shutdown won't reach idle by itself, so its completion is run here,
    // before the base class unequips it.
    if (GetAngleState() == kState_Shutdown)
        OnCompletion();
    AngledGadget::Unequip(control);
    m_fire.hasTracer = 0;
    m_tracer.Clear();
    if (IsRealWorld())
    {
        StopShellEffect();
        // A one-shot volley sound plays out; only a loop would go on after the gun is put away.
        if (m_pFireSound && m_pFireSound->IsPlaying() && m_pFireSound->IsLooping())
            m_pFireSound->Stop(1);
    }
    ResetOwnerPose();
    HideLaserSight();
    // A unit direction never equals this zero pair, so the first laser update after the next equip
    // has to run a new hit test instead of reusing the old length.
    m_fire.laserDirection[0] = m_fire.laserDirection[1] = 0.0f;
    m_fire.laserLength = 0.0f;
    SetDancing(false);
}

void DirectFireGadget::UpdateControl(ControlState& control)
{
    if (IsRealWorld() && m_fire.hasTracer != 0)
        m_tracer.Update();
    AngledGadget::UpdateControl(control);
    // The points follow the base update, so they use the control as that update left it, and come
    // before the laser, which starts its beam and its hit test from them.
    UpdatePoints(control);
    UpdateLaserSight(control);
}

// ---- the sequence ----

void DirectFireGadget::AdvanceState(ControlState* control)
{
    // The normal path is Ready, Triggered, Firing, ResetDelay, Shutdown, Idle. Firing is the one
    // state that can keep itself: with bullets left and no damage pending it only sets the time of
    // the next bullet. At time 10.0 with a delay of 0.25, that is 10.25.
    switch (GetAngleState())
    {
    case kState_Ready:
        SetState(control, kState_Triggered);
        break;
    case kState_Triggered:
        SetState(control, kState_Firing);
        break;
    case kState_Firing:
        if (IsDamagePending() || m_fire.bulletsLeft <= 0)
        {
            // The release sound marks a volley cut short by damage; one that simply used up its
            // bullets raises no flag.
            if (IsDamagePending() && IsRealWorld())
                m_fire.releasePending = 1;
            SetState(control, kState_ResetDelay);
        }
        else
            m_fire.nextBulletTime = (control != nullptr ? control->time : 0.0f) + GetBulletDelay();
        break;
    case kState_ResetDelay:
        SetState(control, kState_Shutdown);
        break;
    case kState_Shutdown:
        SetState(control, kState_Idle);
        // For manual guns this leaves the last shot's casings and sound to finish. An automatic
        // gun shares one effect across the volley, so it must be stopped here, and its sound is
        // cut only when the volley had two bullets or more.
        if (!m_settingsFire.manualFire)
        {
            StopShellEffect();
            if (m_fire.bulletsPerVolley >= 2 && m_pFireSound && m_pFireSound->IsPlaying())
                m_pFireSound->Stop(1);
        }
        HideLaserSight();
        SetDancing(false);
        break;
    default:
        break;
    }
}

void DirectFireGadget::OnReady(ControlState& control)
{
    AngledGadget::OnReady(control);
    ReportAimToControl(control, false);
    if (!IsFirePressed())
        return;
    // The press is used up before CanDeploy is asked, so a refused press is spent and does not
    // fire later when conditions change.
    ConsumeFire();
    if (!CanDeploy(control))
        return;
    // The deployment tells the watcher itself.
    RecordDeployment();
    // Must be set before the state advances, since OnTriggered does nothing with a countdown below
    // 1. From 3 it goes 2, 1, 0, so the volley starts on the third call.
    m_fire.triggerCountdown = kTriggerFrames;
    AdvanceState(&control);
}

void DirectFireGadget::OnTriggered(ControlState& control)
{
    if (m_fire.triggerCountdown >= 1 && --m_fire.triggerCountdown == 0)
    {
        RecordWeaponFired();
        SetDancing(true);
        m_fire.bulletsLeft = GetNumBullets();
        m_fire.bulletsPerVolley = m_fire.bulletsLeft;
        // From here the volley runs on its own copies of these four values.
        m_settingsFire.bulletDelay = m_settingsFire.delaySetting;
        m_settingsFire.scatter = m_settingsFire.scatterSetting;
        m_settingsFire.manualFire = m_settingsFire.manualFireSetting;
        m_settingsFire.currentVehiclePush = m_settingsFire.vehiclePushSetting;
        // OnFiring needs a time strictly greater than this. With the default first delay of 0 and
        // a trigger at 5.0, an automatic gun's first bullet comes at the first update later than
        // 5.0.
        m_fire.nextBulletTime = control.time + GetFirstBulletDelay();
        PlayFireSound(&control);
        if (m_settingsFire.manualFire)
        {
            // A manual gun fires its first bullet on the trigger itself, without waiting for
            // another press; OnFiring handles the later ones.
            FireBullet(control);
            if (IsRealWorld())
                if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
                    stats->SetTurnClockRunning(true);
        }
        AdvanceState(&control);
        // A manual volley's first bullet may have been its last: it ends as after any last
        // bullet, or the next press would fire one bullet more than the volley holds.
        if (m_settingsFire.manualFire && m_fire.bulletsLeft <= 0)
            OnShot(control);
    }
    if (AimAngleHelper* aim = GetAimHelper())
        aim->Update(&control);
    AngledGadget::OnTriggered(control);
}

void DirectFireGadget::OnFiring(ControlState& control)
{
    // The manual guns wait, after a bullet pushed something up, until the turn logic has applied
    // the damage that bullet dealt.
    if (IsRealWorld() && m_fire.pushedUp != 0 && m_settingsFire.manualFireSetting &&
        MatchSpec::GetMatchType() != kMatchType_Unclocked)
    {
        // The first two calls only count, giving the turn logic time to register the damage; the
        // third is the first to ask WasDamageDealt.
        if (m_fire.pauseFrames < 2)
        {
            ++m_fire.pauseFrames;
            return;
        }
        BaseTurnStats* stats = BaseTurnStats::GetInstance();
        if (stats != nullptr && stats->WasDamageDealt())
        {
            // If the owner is among those hurt, the volley ends. Otherwise the turn clock and the
            // owner's movement are held, and this branch is entered again on each call until the
            // damage is settled.
            if (control.TestStatus(kStatus_OwnerDamagePending))
                SetState(&control, kState_Shutdown);
            else
            {
                stats->SetTurnClockRunning(false);
                SetMoveModes(control, false);
            }
            return;
        }
        // Clearing the flag ends the wait, and the clock and movement come back. The return means
        // a press is looked at on the next call at the earliest.
        m_fire.pushedUp = 0;
        m_fire.pauseFrames = 0;
        if (stats != nullptr)
            stats->SetTurnClockRunning(true);
        SetMoveModes(control, true);
        return;
    }
    AngledGadget::OnFiring(control);
    if (TurnClockOut())
        SetState(&control, kState_Shutdown);
    bool shoot = false;
    if (m_settingsFire.manualFire)
    {
        // Each later manual bullet needs its own press and plays the fire sound again; the first
        // had its sound in OnTriggered. A press refused by the deploy conditions is still used up.
        if (IsFirePressed())
        {
            ConsumeFire();
            if (!CheckDeployConditions(control))
                return;
            PlayFireSound(&control);
            shoot = true;
        }
    }
    else if (IsDamagePending())
    {
        // For automatic fire the order of the tests matters: pending damage comes before a
        // cancelling press, and both come before the bullet timer, so neither case lets one more
        // bullet out.
        if (IsRealWorld())
            m_fire.releasePending = 1;
        SetState(&control, kState_Shutdown);
    }
    else if (GetSettings().allowCancellingFire && IsFirePressed())
        SetState(&control, kState_Shutdown);
    else if (control.time > m_fire.nextBulletTime)
        shoot = true;
    if (shoot)
    {
        FireBullet(control);
        OnShot(control);
        if (GetAngleState() == kState_Shutdown && m_fire.bulletsLeft > 0)
            m_fire.nextBulletTime = control.time + GetBulletDelay();
        if (GadgetWatcher* watcher = GetWatcher())
            watcher->OnDeployed();
    }
    SetMoveModes(control, m_settingsFire.allowMoveBetweenShots);
}

void DirectFireGadget::OnShutdown(ControlState& control)
{
    AngledGadget::OnShutdown(control);
    // Undoes both the hold placed while damage settles and the setting for guns that forbid moving
    // between shots.
    SetMoveModes(control, true);
}

void DirectFireGadget::ShowShot(ControlState& control)
{
    AngledGadget::ShowShot(control);
    if (!IsRealWorld())
        return;
    // One running effect serves an automatic volley; a manual gun starts one per shot.
    if (m_settingsFire.manualFire)
        StopShellEffect();
    // For an automatic gun the id is still set from the previous bullet, so the effect is created
    // once and only turned and restarted after that. A manual gun has just given its id up, so it
    // gets a new effect.
    if (m_fire.shellEffectId == -1 && !m_settingsFire.shellEffectName.IsEmpty())
        m_fire.shellEffectId = EffectsMan::CreateEffect(m_settingsFire.shellEffectName, 3, kWhite);
    if (m_fire.shellEffectId == -1 || m_fire.bulletsLeft <= 0)
        return;
    // Worked out again from this control, so the casings leave the barrel where it is at this
    // shot, not where the last UpdateControl left it.
    UpdatePoints(control);
    AimAngleHelper* aim = GetAimHelper();
    const float degrees = aim != nullptr ? aim->GetAimAngle(control.facingRight, nullptr) : 0.0f;
    EffectsMan::SetEffectRotation(m_fire.shellEffectId, {0.0f, 0.0f, TurnedBack(degrees)});
    EffectsMan::StartEffectAt(m_fire.shellEffectId, GetBarrelPoint(), 1);
}

// ---- sounds, points, laser ----

int32_t DirectFireGadget::GetNumBullets()
{
    uint32_t count = 0;
    ReadUnsigned("NumBullets", &count);
    // The definition's count passes through BoundVolley before it is made signed, and it is read
    // at each trigger, not stored with the fire keys.
    return int32_t(BoundVolley(count, "NumBullets"));
}

void DirectFireGadget::PlayFireSound(const ControlState* control)
{
    // The sound object exists only in the real world, so this test also silences a simulated gun
    // whose sound is transient and would not use the object.
    if (!m_pFireSound || m_settingsFire.fireSoundName.IsEmpty())
        return;
    XVector2f at{0.0f, 0.0f};
    if (control != nullptr)
    {
        XVector2f land(control->position[0], control->position[1]);
        at = LegacyLandscape::LandscapeToWorld(land);
    }
    // A transient sound is started without keeping a handle, so Unequip and AdvanceState can't cut
    // it short; the other kind plays on m_pFireSound, which they can stop.
    if (m_settingsFire.fireSoundIsTransient)
        SoundMan::PlaySoundAt(m_settingsFire.fireSoundName, at);
    else
    {
        m_pFireSound->SetEventName(m_settingsFire.fireSoundName);
        m_pFireSound->PlayAt(at.x, at.y, 0);
    }
}

void DirectFireGadget::PlayPendingSounds()
{
    const XVector2f impact{m_fire.impactPoint[0], m_fire.impactPoint[1]};
    const auto play = [this](uint8_t& pending, const char* key, const XVector2f& at) {
        if (pending == 0)
            return;
        // Cleared before the name is read, so a gun without that key drops the request instead of
        // trying again on every update.
        pending = 0;
        XString name;
        ReadText(key, &name);
        if (!name.IsEmpty())
            SoundMan::PlaySoundAt(name, at);
    };
    play(m_fire.landscapeImpactPending, "ImpactSoundLandscape", impact);
    play(m_fire.waterImpactPending, "ImpactSoundWater", impact);
    // No bullet asks for the vehicle sound: vehicle hits play the landscape one.
    m_fire.vehicleImpactPending = 0;
    // The lambda tests the flag too; this outer test avoids fetching the owner's position when no
    // release is waiting.
    if (m_fire.releasePending != 0)
        play(m_fire.releasePending, "ReleaseSound", GetOwnerWorldPosition());
}

XVector2f DirectFireGadget::ComputeMuzzlePoint(const ControlState& control) const
{
    XVector2f land(control.position[0], control.position[1]);
    XVector2f at = LegacyLandscape::LandscapeToWorld(land);
    if (const AimAngleHelper* aim = GetAimHelper())
    {
        // Both offsets come back already turned for facing and spin, so they are simply added: an
        // owner at (100, 50) with (0, 4) and (10, 0) gives a muzzle at (110, 54). Without a helper
        // the point is the owner's position.
        const XVector2f origin = aim->RotateDropOriginOffset(control.facingRight, control.spinAngle);
        const XVector2f radial = aim->RotateDropRadialOffset(control.facingRight, control.spinAngle);
        at = XVector2f(at.x + origin.x + radial.x, at.y + origin.y + radial.y);
    }
    return at;
}

XVector2f DirectFireGadget::ComputeBarrelPoint(const ControlState& control) const
{
    XVector2f land(control.position[0], control.position[1]);
    XVector2f at = LegacyLandscape::LandscapeToWorld(land);
    if (AimAngleHelper* aim = GetAimHelper())
    {
        const float degrees = aim->GetAimAngle(control.facingRight, nullptr);
        const XVector2f place = aim->RotateShellPositionOffset(control.facingRight, control.spinAngle);
        // The shell offset is turned a quarter turn beyond the aim: an aim of 0 degrees passes 90
        // degrees, about 1.571 radians. The beam's rotation in UpdateLaserSight adds the same 90.
        const XVector2f shell = aim->RotateShellOffset((degrees + 90.0f) * XMath::kPi / 180.0f);
        at = XVector2f(at.x + place.x + shell.x, at.y + place.y + shell.y);
    }
    return at;
}

void DirectFireGadget::UpdatePoints(const ControlState& control)
{
    const XVector2f muzzle = ComputeMuzzlePoint(control);
    const XVector2f barrel = ComputeBarrelPoint(control);
    m_fire.muzzlePoint[0] = muzzle.x;
    m_fire.muzzlePoint[1] = muzzle.y;
    m_fire.barrelPoint[0] = barrel.x;
    m_fire.barrelPoint[1] = barrel.y;
}

void DirectFireGadget::HideLaserSight()
{
    Hide(m_pLaserSight.Get());
    Hide(m_pFlareAtGun.Get());
    Hide(m_pFlareAtTarget.Get());
}

void DirectFireGadget::UpdateLaserSight(const ControlState& control)
{
    BaseMesh* beam = m_pLaserSight.Get();
    if (beam == nullptr || !HasLaserSight() || beam->GetMeshName()[0] == 0)
        return;
    const int32_t state = GetAngleState();
    // The range test relies on the state values being ordered with Ready first and Firing last
    // among the states that may show the laser.
    if (state < kState_Ready || state > kState_Firing || !control.TestStatus(kStatus_LaserAllowed))
    {
        HideLaserSight();
        return;
    }
    AimAngleHelper* aim = GetAimHelper();
    if (aim == nullptr)
        return;
    XVector2f direction{0.0f, 0.0f};
    const float degrees = aim->GetAimAngle(control.facingRight, &direction);
    // The hit test is run only when the aim has changed; otherwise the stored length serves again.
    if (direction.x != m_fire.laserDirection[0] || direction.y != m_fire.laserDirection[1])
    {
        HitResult hit{};
        float length = HitTest(control.skurlIndex, control.vehicleIndex, GetMuzzlePoint(), direction, &hit);
        m_fire.hitKind = hit.kind;
        // A line that meets nothing reaches across all the camera may show.
        if (length < 0.0f)
            length = CameraViewWidth();
        const float gx = m_fire.muzzlePoint[0] - m_fire.barrelPoint[0];
        const float gy = m_fire.muzzlePoint[1] - m_fire.barrelPoint[1];
        // The length was measured from the muzzle but the beam is drawn from the barrel, so the
        // gap between them comes off. A hit at 300 with a gap of (3, 4) leaves 295; a hit nearer
        // than the gap would go negative and is held at 0.
        length -= XMath::Sqrt(gx * gx + gy * gy);
        m_fire.laserLength = length > 0.0f ? length : 0.0f;
        m_fire.laserDirection[0] = direction.x;
        m_fire.laserDirection[1] = direction.y;
    }
    const XVector2f barrel = GetBarrelPoint();
    const float length = m_fire.laserLength;
    // laserSightLength is the divisor that turns a distance into a mesh scale: a length of 300
    // with a setting of 50 scales x by -6. A setting of 0 gives scale 0 instead of a division by
    // zero.
    beam->SetScale(m_settingsFire.laserSightLength != 0.0f ? -length / m_settingsFire.laserSightLength : 0.0f, 1.0f,
                   1.0f);
    beam->SetPosition(barrel.x, barrel.y, m_laserZ);
    beam->SetRotation(0.0f, 0.0f, TurnedBack(degrees + 90.0f));
    beam->SetVisible(true);
    if (BaseMesh* target = m_pFlareAtTarget.Get())
    {
        target->SetPosition(barrel.x + direction.x * length, barrel.y + direction.y * length, m_laserZ);
        target->SetScale(kFlareScale, kFlareScale, kFlareScale);
    }
    if (BaseMesh* gun = m_pFlareAtGun.Get())
        gun->SetPosition(barrel.x, barrel.y, m_laserZ);
    for (BaseMesh* flare : {m_pFlareAtGun.Get(), m_pFlareAtTarget.Get()})
        if (flare != nullptr)
        {
            // The animation starts only as a flare goes from hidden to visible. SetVisible must
            // therefore stay after this test, or the flare would never count as hidden and the
            // animation would not start.
            if (!flare->IsVisible() && m_flareAnimation != -1)
            {
                flare->SetAnimationByIndex(m_flareAnimation, false, true, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
                flare->StartAnimation(m_flareAnimation);
            }
            flare->SetVisible(true);
        }
}

void DirectFireGadget::StopShellEffect()
{
    if (m_fire.shellEffectId == -1)
        return;
    EffectsMan::StopEffect(m_fire.shellEffectId, 0);
    EffectsMan::ReleaseEffect(m_fire.shellEffectId);
    // Back to -1 so that a second call does nothing and ShowShot knows it must create a new
    // effect.
    m_fire.shellEffectId = -1;
}

// Turned on at the trigger and off when the gun goes idle or is unequipped. Both calls pass the
// same causesDancing test, so a gun without that key never ends a dance started by something else.
void DirectFireGadget::SetDancing(bool on)
{
    if (!IsRealWorld() || !m_settingsFire.causesDancing)
        return;
    if (SkurlMan* skurls = SkurlMan::GetInstance())
        skurls->SetReactPose(on, -1);
    if (VehicleMan* vehicles = VehicleMan::Get())
        vehicles->SetDancing(on);
}
