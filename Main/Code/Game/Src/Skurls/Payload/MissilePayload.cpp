/*
 * Flies a pooled missile from deployment to its end, driven by settings read once from its
 * definition. Deploy resets the state block, starts the fuse and hands the motion values to the
 * physics body. OnCollide mostly records what a contact means, as flags and a detonation request,
 * and Update acts on them in a fixed order: bounce blast, arming, orientation, fuse, sea bottom,
 * sounds, explosion, drowning. Explode and leaving through the sea bottom both finish in Kill.
 * Sounds, effects and statistics are skipped when the missile is simulated.
 */
#include "Skurls/Payload/MissilePayload.h"

#include <cmath>
#include <cstring>

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/LegacyHelpers.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"
#include "XTask/BaseTask.h"

const CLSID CLSID_MissilePayload = {0x6C2E94B1, 0x3F07, 0x4D8A, {0xA5, 0x19, 0x72, 0xE0, 0x4B, 0xC6, 0x8D, 0x13}};

HUX_GAME_CLASS_RECORD(MissilePayload, XEntityClass, BasePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(MissilePayload, BasePayload, &m_block)

namespace
{
constexpr float kTwoPi = 6.2831853f;
constexpr uint32_t kLandBit = 1u << kGroup_Land;
// A lit fuse alarms the creatures nearby in its last seconds.
constexpr float kAlarmSeconds = 3.0f;
constexpr int32_t kReaction_Alarmed = 7;
constexpr int32_t kInterest_VeryLow = 4;
// A group no class joins: its sinking keeps the camera's interest.
constexpr int32_t kGroup_Unknown = 22;
constexpr uint32_t kTransientFlags = 16;

float Length(const XVector2f& v)
{
    return XMath::Sqrt(v.x * v.x + v.y * v.y);
}

float AtLeastZero(float value)
{
    return value < 0.0f ? 0.0f : value;
}

// A countdown that is no number or endless never ends; loaded, it counts as run out.
void RunOutIfEndless(float& timer)
{
    if (!std::isfinite(timer))
        timer = 0.0f;
}
} // namespace

IXUnknown* MissilePayload::Create()
{
    return static_cast<IXSerializable*>(new MissilePayload);
}

// The fields the constructor leaves keep the allocation fill until a deployment sets them.
MissilePayload::MissilePayload(HuxClass* record) : BasePayload(record != nullptr ? record : GetStaticClass())
{
    m_block.flags = 0;
    m_block.orientationMode = 0;
    m_block.impactNormaliser = 1.0f;
    m_block.impactSoundMinimum = 1.0f;
    m_block.impactAirTime = 0.0f;
    m_block.launchPosition[0] = m_block.launchPosition[1] = 0.0f;
    m_block.launchVelocity[0] = m_block.launchVelocity[1] = 0.0f;
    m_block.lastBouncePosition[0] = m_block.lastBouncePosition[1] = 0.0f;
    m_block.bounceEpicentreOffset[0] = m_block.bounceEpicentreOffset[1] = 0.0f;
    m_block.bounceExplosion = ExplosionDesc();
    m_block.bounceImpactPending = 0;
    m_block.unlimitedBounces = 0;
    m_block.bounceExplosionLoaded = 0;
    m_block.postEffectOnBounce = 0;
    m_block.detonateMask = 0;
    m_block.oneOffSoundPlayed = 0;
}

MissilePayload::~MissilePayload() = default;

// Shared by launched shells, which call it from their constructors. Contact with a detonate group
// requests an explosion in OnCollide, while the extra groups only widen what the body collides
// with.
void MissilePayload::SetUpShell()
{
    SetCollision(kGroup_Missile, 3);
    SetOrientationMode(kOrient_AlongFlight);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(kShellDetonateGroups);
    SetExtraCollideGroups(kShellExtraGroups);
}

// ---- set-up ----

void MissilePayload::Initialise()
{
    BasePayload::Initialise();
    ReadDefinition();
    // UpdateDrowning swaps this mask in when the missile starts to sink.
    m_block.sinkingMask = kSinkingGroups;
}

void MissilePayload::ReadDefinition()
{
    Definition& d = m_definition;
    // Starting from defaults keeps a second read from inheriting values whose keys are now absent.
    d = Definition();
    GetDefinitionFloat("?FuseTimeSecs", &d.fuseTimeSecs);
    GetDefinitionFloat("?FuseExpireDelaySecs", &d.fuseExpireDelaySecs);
    GetDefinitionBool("?FuseExpireWhenResting", &d.fuseExpireWhenResting);
    GetDefinitionFloat("?AbsoluteFuseTime", &d.absoluteFuseTime);
    GetDefinitionFloat("?AddFuseTimePerBullet", &d.addFuseTimePerBullet);
    GetDefinitionBool("?IsPersistent", &d.isPersistent);
    GetDefinitionBool("?AllowDrowning", &d.allowDrowning);
    GetDefinitionBool("?AlarmsSkurls", &d.alarmsSkurls);
    GetDefinitionFloat("?SplashImpact", &d.splashImpact);
    GetDefinitionFloat("?DrownActivityTimeout", &d.drownActivityTimeout);
    GetDefinitionFloat("?MinDetonateDist", &d.minDetonateDist);
    GetDefinitionBool("?IgnoreResting", &d.ignoreResting);
    GetDefinitionFloat("?IsBeyondSeaBottomOffset", &d.seaBottomOffset);
    GetDefinitionFloat("?BounceLevel_X", &d.bounceLevelX);
    GetDefinitionFloat("?BounceLevel_Y", &d.bounceLevelY);
    GetDefinitionUint("?BounceCount", &d.bounceCount);
    GetDefinitionFloat("?BounceFriction", &d.bounceFriction);
    GetDefinitionFloat("?Mass", &d.mass);
    // The launch force lives outside the Definition, so the reset above does not reach it and it
    // is zeroed by hand.
    m_launchForce = 0.0f;
    GetDefinitionFloat("?LaunchForce", &m_launchForce);
    GetDefinitionFloat("?AirFriction", &d.airFriction);
    GetDefinitionFloat("?WindResponse", &d.windResponse);
    GetDefinitionFloat("?GravityResponse", &d.gravityResponse);
    GetDefinitionText("?ImpactEffect", &d.impactEffect);
    GetDefinitionText("?TrailEffect", &d.trailEffect);
    GetDefinitionText("?SplashSound", &d.splashSound);
    GetDefinitionFloat("?ImpactAirTime", &d.impactAirTime);
    GetDefinitionBool("?PlaysPostEffectOnBounce", &d.postEffectOnBounce);
    GetDefinitionText("?ImpactSoundLandscape", &d.impactSoundLandscape);
    GetDefinitionText("?ImpactSoundVehicle", &d.impactSoundVehicle);
    GetDefinitionFloat("?ImpactNormalizer", &d.impactNormalizer);
    GetDefinitionBool("?OneOffImpactSound", &d.oneOffImpactSound);
    GetDefinitionBool("?EscapeFromOwnerPos", &d.escapeFromOwnerPos);
    // Frictions are held to 0..1, so 1.5 becomes 1 and -0.2 becomes 0; the bounce levels and the
    // wind and gravity responses only have negatives raised to 0.
    d.bounceFriction = ClampFloat(d.bounceFriction, 0.0f, 1.0f);
    d.airFriction = ClampFloat(d.airFriction, 0.0f, 1.0f);
    d.bounceLevelX = AtLeastZero(d.bounceLevelX);
    d.bounceLevelY = AtLeastZero(d.bounceLevelY);
    d.windResponse = AtLeastZero(d.windResponse);
    d.gravityResponse = AtLeastZero(d.gravityResponse);
}

// Fills the explosion set off at each counted bounce. Until this has run, DetonateOnImpact only
// counts the bounce, without blast or chaining.
void MissilePayload::LoadBounceExplosion()
{
    ExplosionDesc& e = m_block.bounceExplosion;
    GetDefinitionFloat("?BounceExplosion.EpicentreOffsetX", &m_block.bounceEpicentreOffset[0]);
    GetDefinitionFloat("?BounceExplosion.EpicentreOffsetY", &m_block.bounceEpicentreOffset[1]);
    float pushYOffset = 0.0f;
    GetDefinitionFloat("?BounceExplosion.PushYOffset", &pushYOffset);
    // The vertical push is stored with its sign turned, so a key of 20 becomes -20. The
    // epicentre's Y offset keeps its sign here and is subtracted in DetonateOnImpact instead.
    e.pushYOffset = -pushYOffset;
    struct FloatKey
    {
        const char* key;
        float* field;
    };
    // The damage and force keys name the near end "Max" and the far end "Min".
    const FloatKey floats[] = {
        {"?BounceExplosion.LandGougeRadius", &e.landGougeRadius},
        {"?BounceExplosion.ShockRangeMin", &e.shockRangeMin},
        {"?BounceExplosion.ShockRangeMax", &e.shockRangeMax},
        {"?BounceExplosion.ShockDamageMin", &e.shockDamageFar},
        {"?BounceExplosion.ShockDamageMax", &e.shockDamageNear},
        {"?BounceExplosion.PushRangeMin", &e.pushRangeMin},
        {"?BounceExplosion.PushRangeMax", &e.pushRangeMax},
        {"?BounceExplosion.PushForceMin", &e.pushForceFar},
        {"?BounceExplosion.PushForceMax", &e.pushForceNear},
        {"?BounceExplosion.RepeatHitTimer", &e.repeatHitTime},
        {"?BounceExplosion.MaxRepeatDamage", &e.maxRepeatDamage},
        {"?BounceExplosion.RumbleDuration", &e.rumbleDuration},
        {"?BounceExplosion.RumbleDropoffStart", &e.rumbleDropoffStart},
        {"?BounceExplosion.RumbleDropoffEnd", &e.rumbleDropoffEnd},
    };
    for (const FloatKey& f : floats)
        GetDefinitionFloat(f.key, f.field);
    GetDefinitionBool("?BounceExplosion.LimitDamage", &e.limitsDamage);
    GetDefinitionBool("?BounceExplosion.DegradeDamage", &e.degradesDamage);
    GetDefinitionUint("?BounceExplosion.Rumble_Small", &e.rumbleSmall);
    GetDefinitionUint("?BounceExplosion.Rumble_Large", &e.rumbleLarge);
    XString text;
    GetDefinitionText("?BounceExplosionParticleName", &text);
    e.SetParticleName(text);
    // Cleared between the two reads, so an absent sound key cannot leave the particle name to be
    // used as a sound.
    text = XString();
    GetDefinitionText("?BounceExplosionSoundName", &text);
    e.SetSoundName(text);
    m_bounceChainedPayloadID = XString();
    GetDefinitionText("?ChainedPayloadID", &m_bounceChainedPayloadID);
    m_block.bounceExplosionLoaded = 1;
}

// Puts loaded values back into the range the running code expects: an infinite fuse becomes 0 and
// expires, while exactly -1 stays off. The impact normaliser is a divisor in PlayImpactSound, so
// it must end up finite and above 0.
void MissilePayload::PostSnapshotLoad()
{
    BasePayload::PostSnapshotLoad();
    m_block.bounceExplosion.HoldLoaded();
    // Only a missile in play runs its timers: a pooled one keeps what its pool left there.
    if (GetLifeState() == kLife_Alive)
    {
        // Deployment and the countdown leave a fuse at -1 (off) or at zero and above; anything
        // else below zero would never be ticked down either.
        RunOutIfEndless(m_block.fuse);
        if (m_block.fuse < 0.0f && m_block.fuse != -1.0f)
            m_block.fuse = 0.0f;
        RunOutIfEndless(m_block.delayTimer);
        // The drown timer runs only while sinking; it is set afresh when sinking starts.
        if ((m_block.flags & kFlag_Sinking) != 0)
            RunOutIfEndless(m_block.drownTimer);
    }
    // The impact sound's tuning takes the value a deployment gives when the key gives none.
    if (!std::isfinite(m_block.impactNormaliser) || !(m_block.impactNormaliser > 0.0f))
        m_block.impactNormaliser = 1.0f;
    if (!std::isfinite(m_block.impactSoundMinimum))
        m_block.impactSoundMinimum = 1.0f;
}

// ---- deployment ----

void MissilePayload::Deploy(const PayloadSpawnDesc& description)
{
    const Definition& d = m_definition;
    BasePayload::Deploy(description);
    // ArmWhenClear measures the distance flown from here; EscapeFromOwner may move this point to
    // the launcher.
    m_block.launchPosition[0] = description.Position.x;
    m_block.launchPosition[1] = description.Position.y;
    if (IsSimulated() == 0)
    {
        m_block.impactAirTime = d.impactAirTime;
        m_block.postEffectOnBounce = d.postEffectOnBounce ? 1 : 0;
        if (!d.impactSoundLandscape.IsEmpty() && !d.impactSoundVehicle.IsEmpty())
            m_block.impactNormaliser = d.impactNormalizer > 0.0f ? d.impactNormalizer : 1.0f;
        if (StatsMan* stats = StatsMan::GetInstance())
            stats->StartShotTimer();
    }
    // A plain assignment, so the armed, sinking, fuse-expired and pending-sound flags of the
    // slot's last shot all go.
    m_block.flags = d.ignoreResting ? kFlag_IgnoreResting : 0;
    m_block.impactVelocity[0] = m_block.impactVelocity[1] = 0.0f;
    m_block.bounceChained = 0;
    if (!d.isPersistent)
    {
        // A non-zero fuse in the definition wins over the one chosen for the shot. Each shot index
        // then adds its share: 3 seconds with 0.5 per bullet gives 3 for shot 0 and 4 for shot 2.
        // A negative addition is ignored.
        float fuse = d.fuseTimeSecs != 0.0f ? d.fuseTimeSecs : description.FuseTime;
        if (d.addFuseTimePerBullet >= 0.0f && description.ShotIndex != 0)
            fuse += d.addFuseTimePerBullet * float(description.ShotIndex);
        // Kept apart from the running fuse because RunFuse reloads from it when the fuse may only
        // expire at rest.
        m_block.fuseStart = fuse;
        SetFuseTime(fuse);
    }
    else
        SetFuseTime(-1.0f);
    m_block.bouncesLeft = d.bounceCount;
    // A bounce count of 0 means no limit for a bouncing missile, not that the first contact sets
    // it off.
    m_block.unlimitedBounces = m_impactMode == kImpact_Bouncing && d.bounceCount == 0 ? 1 : 0;
    m_block.drownTimer = -1.0f;
    AddToCollisionGroup();
    SetCollideWithGroups(m_block.detonateMask | kLandBit);
    SetMass(d.mass);
    // Without drowning the shell leaves play at its own sea bottom (the update's depth test).
    SetNoDrown(!d.allowDrowning);
    const XVector2f velocity = {description.Direction.x * m_launchForce, description.Direction.y * m_launchForce};
    SetVelocity(velocity);
    // Mesh spin is in turns and the X axis is mirrored: a velocity of (-10, 0) gives 0, and (0,
    // 10) gives 0.25.
    SetMeshSpin(XMath::Atan2(velocity.y, -velocity.x) / kTwoPi);
    m_block.launchVelocity[0] = velocity.x;
    m_block.launchVelocity[1] = velocity.y;
    SetBounce(d.bounceLevelX);
    if (m_impactMode == kImpact_Bouncing)
    {
        SetVerticalBounce(d.bounceLevelY);
        SetFrictionScale(d.bounceFriction);
    }
    SetAirDrag(d.airFriction);
    SetWindFactor(d.windResponse);
    SetGravityScale(d.gravityResponse);
    SetCanClimb(false);
    SetCollidable(true);
    SetPosition(description.Position);
    XVector2f landscape = description.Position;
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(landscape));
    // Taken after both positions are set, so the previous state is the launch point and not where
    // the slot's last missile ended.
    StorePreviousState();
    // The mask for the flight: the groups it may land on or bounce off, together with those that
    // set it off.
    SetCollideWithGroups(m_extraCollideGroups | m_block.detonateMask);
    PhysicsBlock().restState = -1;
    m_block.bounceImpactPending = 0;
    m_block.airTimeCountdown = 0.0f;
    m_block.oneOffSoundPlayed = 0;
    // Comes last because it can explode and kill the missile at once, which needs the position,
    // masks and timers already set.
    if (d.escapeFromOwnerPos && description.LauncherPhysicsIndex != -1)
        EscapeFromOwner(description);
}

// Handles a missile that appears already overlapping something. It explodes on the spot when that
// body is in a detonate group and belongs neither to the launcher nor to what the launcher is
// touching.
void MissilePayload::EscapeFromOwner(const PayloadSpawnDesc& description)
{
    PhysicsMan* physics = GetPhysicsMan();
    PhysicsEntity* launcher = physics != nullptr ? physics->GetEntity(description.LauncherPhysicsIndex) : nullptr;
    if (launcher != nullptr)
    {
        const XVector2f at = launcher->GetPosition();
        // Arming is now measured from the launcher's own position instead of the muzzle.
        m_block.launchPosition[0] = at.x;
        m_block.launchPosition[1] = at.y;
    }
    // Both bodies are asked where they already stand, so the queries must count what they
    // overlap there: the plain query passes over those bodies and would never find one.
    PhysicsEntity* touching =
        launcher != nullptr ? physics->FindCollisionAt(launcher, launcher->GetPosition(), true) : nullptr;
    PhysicsEntity* overlapped = physics != nullptr ? physics->FindCollisionAt(this, description.Position, true) : nullptr;
    // A launcher of several bodies (a vehicle's hull and tracks) holds the shell in any of them.
    if (overlapped == nullptr || overlapped == launcher || overlapped == touching ||
        (launcher != nullptr && overlapped->IsSelfOrPart(description.LauncherPhysicsIndex)) ||
        (overlapped->GetCollisionGroupBit() & m_block.detonateMask) == 0)
        return;
    // A launcher standing against a body of several parts would otherwise set off its own shot on
    // another part of that body.
    if (touching != nullptr && overlapped->IsSelfOrPart(touching->GetPhysicsBlock().physicsIndex))
        return;
    Explode(description.Position);
}

// ---- the fuse ----

void MissilePayload::SetFuseTime(float seconds)
{
    // Any negative time switches off all three timers together; -1 is the value the rest of the
    // code tests for.
    if (seconds < 0.0f)
    {
        m_block.fuse = m_block.delayTimer = m_block.absoluteTimer = -1.0f;
        return;
    }
    // The two later timers count from the same moment as the fuse. A fuse of 3 with a delay of 2
    // and an absolute time of 5 starts them at 3, 5 and 8, so the delay ends 2 seconds after the
    // fuse.
    m_block.fuse = seconds;
    m_block.delayTimer = m_definition.fuseExpireDelaySecs + seconds;
    m_block.absoluteTimer = m_definition.absoluteFuseTime + seconds;
}

void MissilePayload::ResetFuse()
{
    // Switched off before the request, so the next RunFuse stops at its -1 test and the fuse
    // cannot expire twice.
    m_block.fuse = m_block.delayTimer = m_block.absoluteTimer = -1.0f;
    RequestDetonation();
}

bool MissilePayload::IsAtRest()
{
    return !IsMoving(kRestThreshold);
}

bool MissilePayload::IsPersistent()
{
    return m_definition.isPersistent;
}

// Needs the activity to be still busy, so Update's release of a persistent missile is meant for
// the moment it comes to rest, not for every frame after.
bool MissilePayload::IsSettled()
{
    return IsActivityBusy() && IsAtRest();
}

void MissilePayload::RunFuse()
{
    // Under water only the drown timer runs; the fuse timers stand still.
    if (IsSinkingNow())
    {
        TickTimer(m_block.drownTimer);
        return;
    }
    TickTimer(m_block.fuse);
    TickTimer(m_block.delayTimer);
    TickTimer(m_block.absoluteTimer);
    if (m_block.fuse == -1.0f)
        return;
    if (m_definition.alarmsSkurls && IsSimulated() == 0 && m_block.fuse > 0.0f && m_block.fuse <= kAlarmSeconds)
        AlarmCreatures();
    const bool resting = IsAtRest();
    // While it moves, the fuse is put back to its start, so a fuse of 3 runs out only after 3
    // seconds of unbroken rest.
    if (m_definition.fuseExpireWhenResting && !resting)
        SetFuseTime(m_block.fuseStart);
    if (m_block.fuse == 0.0f && (!m_definition.fuseExpireWhenResting || resting || m_block.absoluteTimer == 0.0f))
    {
        // Marks the fuse as spent while the delay may still be running. Detonation waits until the
        // delay timer reaches 0; with no delay both reach 0 together and the request is made in
        // the same update.
        m_block.flags |= kFlag_FuseExpired;
        if (m_block.delayTimer == -1.0f || m_block.delayTimer == 0.0f)
            ResetFuse();
    }
}

// Runs on each update of the fuse's last seconds and alarms the creatures within the explosion
// radius.
void MissilePayload::AlarmCreatures()
{
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return;
    const XVector2f at = GetWorldPosition();
    // The two cursors carry the search from one call to the next, so they are zeroed once, outside
    // the loop.
    uint32_t groupCursor = 0;
    uint32_t slotCursor = 0;
    while (PhysicsEntity* entity = physics->FindNextEntityInRadius(at, 1u << kGroup_Skurl, &groupCursor, &slotCursor,
                                                                   GetExplosionRadius()))
        if (BaseTask::ClassDerivesFrom(entity->GetClass(), Skurl::GetStaticClass()))
            static_cast<Skurl*>(entity)->SetReaction(kReaction_Alarmed);
}

// ---- the frame ----

float MissilePayload::Update(float gameTime)
{
    const float step = BasePayload::Update(gameTime);
    // The base update may have ended the missile; going on would run the fuse and contacts of a
    // pooled object.
    if (GetLifeState() != kLife_Alive)
        return step;
    TickTimer(m_block.airTimeCountdown);
    XVector2f landscape = GetPosition();
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(landscape));
    // OnCollide only raised the mark. Handling it here counts one bounce an update, however many
    // contacts the physics reported in between.
    if (m_block.bounceImpactPending != 0)
        DetonateOnImpact();
    ArmWhenClear();
    Orient();
    RunFuse();
    // A bouncing missile that lies still with bounces left would make no further contacts to use
    // them up, so rest itself sets it off, unless the definition ignores resting.
    if (m_impactMode == kImpact_Bouncing && !IsMoving(kRestThreshold) && m_block.bouncesLeft > 0 &&
        (m_bounceSides & kBounceSides_Down) != 0 && (m_block.flags & kFlag_IgnoreResting) == 0)
        RequestDetonation();
    const float offset = m_definition.seaBottomOffset;
    // Past its own sea bottom the missile leaves play without exploding, even if a detonation was
    // requested earlier in this update.
    if (IsUnderWater(GetPosition().y - offset))
    {
        Kill();
        return step;
    }
    // Before the explosion test, because exploding returns from here and the last contact's sound
    // would be lost.
    PlayPendingImpactSounds();
    if (IsDetonationRequested())
    {
        Explode(GetLandscapePosition());
        return step;
    }
    if (m_definition.allowDrowning)
        UpdateDrowning();
    // A persistent missile stays in play after settling, so it gives up its activity and camera
    // interest here and no longer holds up the turn.
    if (m_definition.isPersistent && IsSettled())
    {
        SetActivityState(false);
        SetActivityInterest(kInterest_None);
    }
    return step;
}

// Arms the missile once it is farther than the minimum distance from its launch point, or once it
// is coming back. Launched from (0, 0) and now at (30, 40), it has gone 50; with a minimum of 60
// it stays unarmed, but a velocity of (-5, 0) gives a dot product of -150 and arms it. The flag
// then holds until the next deployment.
void MissilePayload::ArmWhenClear()
{
    if ((m_block.flags & kFlag_Armed) != 0)
        return;
    const XVector2f p = GetPosition();
    const XVector2f away = {p.x - m_block.launchPosition[0], p.y - m_block.launchPosition[1]};
    const XVector2f v = GetVelocity();
    if (Length(away) > m_definition.minDetonateDist || away.x * v.x + away.y * v.y < 0.0f)
        m_block.flags |= kFlag_Armed;
}

void MissilePayload::Orient()
{
    switch (m_block.orientationMode)
    {
    case kOrient_None:
        SetMeshSpin(0.0f);
        break;
    case kOrient_Rolling:
        SetMeshSpin(GetSpinAngle());
        break;
    case kOrient_AlongFlight:
    {
        const XVector2f v = GetVelocity();
        // A velocity of zero has no direction, so the missile keeps the spin it last had.
        if (v.x != 0.0f || v.y != 0.0f)
            SetMeshSpin(XMath::Atan2(v.y, -v.x) / kTwoPi);
        break;
    }
    default:
        break;
    }
}

// Plays what OnCollide marked since the last update, at most one sound for vehicles and one for
// everything else.
void MissilePayload::PlayPendingImpactSounds()
{
    struct Pending
    {
        uint8_t flag;
        const XString* sound;
    };
    const Pending pending[] = {{kFlag_VehicleImpactSound, &m_definition.impactSoundVehicle},
                               {kFlag_LandImpactSound, &m_definition.impactSoundLandscape}};
    for (const Pending& p : pending)
    {
        if ((m_block.flags & p.flag) == 0)
            continue;
        // Cleared before the simulated test, so a simulated missile does not carry the mark along.
        m_block.flags &= uint8_t(~p.flag);
        if (IsSimulated() != 0)
            continue;
        PlayImpactSound(*p.sound);
        if (!m_definition.impactEffect.IsEmpty())
        {
            const float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            const XVector2f at = GetWorldPosition();
            EffectsMan::SpawnTransientEffect3D(m_definition.impactEffect, kTransientFlags, {at.x, at.y, 0.0f}, colour);
        }
    }
}

// Acts only on the change between floating and sinking, which it finds by comparing the current
// state with kFlag_Sinking; repeated updates in the same state do nothing but watch the drown
// timer.
void MissilePayload::UpdateDrowning()
{
    const bool sinking = IsSinkingNow();
    const bool real = IsSimulated() == 0;
    if (!sinking && (m_block.flags & kFlag_Sinking) != 0)
    {
        SetCollideWithGroups(m_block.detonateMask);
        m_block.flags &= uint8_t(~kFlag_Sinking);
        m_block.drownTimer = -1.0f;
        if (real)
        {
            EnsureTrailEffect();
            PlaySplashSound();
            if (HasActivity())
                SetActivityInterest(GetPayloadInterest());
        }
    }
    else if (sinking && (m_block.flags & kFlag_Sinking) == 0)
    {
        SetCollideWithGroups(m_block.sinkingMask);
        m_block.flags |= kFlag_Sinking;
        // Sinking puts the fuse out for good: surfacing restores the trail and the camera interest
        // but does not light it again.
        SetFuseTime(-1.0f);
        m_block.drownTimer = m_definition.drownActivityTimeout;
        if (real)
        {
            StopTrailEffect();
            PlaySplashSound();
            if (GetCollisionGroup() != kGroup_Unknown && HasActivity())
                SetActivityInterest(kInterest_VeryLow);
        }
    }
    // The timer is set back to -1 so that the activity is released once, not on each later update.
    if (m_block.drownTimer == 0.0f)
    {
        m_block.drownTimer = -1.0f;
        if (HasActivity())
        {
            SetActivityState(false);
            SetActivityInterest(kInterest_None);
        }
    }
}

// ---- contact and bounces ----

bool MissilePayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    if (other == nullptr)
        return BasePayload::OnCollide(other, side);
    const int32_t group = other->GetCollisionGroup();
    if (group == kGroup_Land)
        SetLastLandContact(GetWorldPosition());
    if ((other->GetCollisionGroupBit() & m_block.detonateMask) != 0)
    {
        // Still inside its launcher: the shell passes through.
        if ((m_block.flags & kFlag_Armed) == 0 && other->IsSelfOrPart(GetLauncherPhysicsIndex()))
            return true;
        RequestDetonation();
        // Kept because GetFragmentBaseDirection hands it to the fragments; the velocity may be
        // changed by the time the missile explodes.
        const XVector2f v = GetVelocity();
        m_block.impactVelocity[0] = v.x;
        m_block.impactVelocity[1] = v.y;
        return true;
    }
    // The side is used as a bit number, so the range test must come before the shift. Contacts on
    // sides outside the mask use up no bounces.
    if (m_impactMode == kImpact_Bouncing && side >= 0 && side < 32 && (m_bounceSides & (1u << side)) != 0)
    {
        m_block.bounceImpactPending = 1;
        // With a bounce count of 2, the first two bounces are counted down by Update to 1 and 0,
        // and the third finds 0 and detonates.
        if (m_block.unlimitedBounces == 0 && m_block.bouncesLeft == 0)
        {
            RequestDetonation();
            return true;
        }
    }
    // Limits the impact sounds: a missile rattling on the ground marks no new one until
    // impactAirTime has run out.
    if (m_block.airTimeCountdown == 0.0f)
    {
        const bool vehicle = group == kGroup_Vehicle || group == kGroup_StaticGun;
        m_block.flags |= vehicle ? kFlag_VehicleImpactSound : kFlag_LandImpactSound;
        m_block.airTimeCountdown = m_block.impactAirTime;
    }
    const bool answer = BasePayload::OnCollide(other, side);
    const XVector2f p = GetPosition();
    m_block.lastBouncePosition[0] = p.x;
    m_block.lastBouncePosition[1] = p.y;
    return answer;
}

// Counts one bounce and sets off the bounce explosion if one is loaded. The missile itself stays
// in play; only Explode ends it.
void MissilePayload::DetonateOnImpact()
{
    m_block.bounceImpactPending = 0;
    if (m_block.bouncesLeft > 0)
        --m_block.bouncesLeft;
    if (m_block.bounceExplosionLoaded == 0)
        return;
    if (IsSimulated() == 0 && m_block.postEffectOnBounce != 0)
        if (PostProcessor* post = PostProcessor::GetInstance())
            post->PlayExplosionEffects(GetPostProcess());
    // Works on a copy, so the position and attacker of this bounce do not change the description
    // saved in the block.
    ExplosionDesc description = m_block.bounceExplosion;
    description.SetSimulationIndex(GetSimulationIndex());
    const XVector2f p = GetLandscapePosition();
    // The Y offset is subtracted: at (100, 200) an offset of (0, 10) puts the blast at (100, 190).
    const XVector2f epicentre = {p.x + m_block.bounceEpicentreOffset[0], p.y - m_block.bounceEpicentreOffset[1]};
    description.SetPosition(epicentre);
    description.ComputeRadius();
    description.sourceValue = GetLauncherPhysicsIndex();
    description.attackerCreature = GetSkurlIndex();
    description.attackerTeam = GetTeamIndex();
    description.attackerExtra = GetVehicleIndex();
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->TriggerExplosion(description);
    // The mark belongs to this deployment and travels in the block: the next shot from this pool
    // slot starts without it, and a load keeps it.
    if (!m_bounceChainedPayloadID.IsEmpty() && strcmp(m_bounceChainedPayloadID, "kPayload_None") != 0)
        m_block.bounceChained = 1;
    // Tested after the mark is set, so the first bounce already releases the chained payloads, and
    // the final explosion will release them too.
    if (ChainsOnExplosion())
        SpawnChainedPayloads(epicentre, GetSimulationIndex(), GetCurrentTime());
}

// True either by the setting its class chose or by the mark a bounce left during this deployment.
bool MissilePayload::ChainsOnExplosion() const
{
    return m_chainOnExplosion == 1 || m_block.bounceChained == 1;
}

// ---- explosion and death ----

void MissilePayload::Explode(const XVector2f& at)
{
    BasePayload::Explode(at);
    // The payloads are released before Kill, while the missile's simulation index and state still
    // belong to this shot.
    if (ChainsOnExplosion())
        SpawnChainedPayloads(at, GetSimulationIndex(), GetCurrentTime());
    SetCollidable(false);
    Kill();
}

bool MissilePayload::IsExplosionSuppressed()
{
    // Follows the flag and not the water itself, so it changes only when UpdateDrowning has seen
    // the missile sink or surface.
    return (m_block.flags & kFlag_Sinking) != 0;
}

// Empty on purpose of the override: an explosion handed to the missile here neither pushes nor
// damages it.
void MissilePayload::ApplyExplosion(const ExplosionDesc&) {}

void MissilePayload::Kill()
{
    // Closes the shot timer Deploy started, under the same condition, so simulated shots leave the
    // statistics alone.
    if (IsSimulated() == 0)
        if (StatsMan* stats = StatsMan::GetInstance())
            stats->EndShotTimer();
    BasePayload::Kill();
}

// ---- sounds ----

void MissilePayload::PlayImpactSound(const char* eventName)
{
    if (eventName == nullptr || eventName[0] == '\0' || IsSimulated() != 0)
        return;
    const XVector2f at = GetWorldPosition();
    // A one-off sound plays at the first impact whatever the speed, then stays silent until the
    // next deployment.
    if (m_definition.oneOffImpactSound)
    {
        if (m_block.oneOffSoundPlayed != 0)
            return;
        m_block.oneOffSoundPlayed = 1;
        SoundMan::PlaySoundAt3D(eventName, {at.x, at.y, 0.0f});
        return;
    }
    const float speed = Length(GetVelocity());
    // Written as a negated comparison so that a speed that is no number is also turned away.
    if (!(speed > m_block.impactSoundMinimum))
        return;
    const char* const names[] = {"Velocity"};
    // The sound gets the impact speed as a share of the normaliser: with 8, a speed of 6 gives
    // 0.75 and 12 is held at 1.
    const float values[] = {ClampFloat(speed / m_block.impactNormaliser, 0.0f, 1.0f)};
    SoundMan::PlaySoundAt(eventName, at, 1, names, values);
}

void MissilePayload::PlaySplashSound()
{
    if (IsSimulated() != 0 || m_definition.splashSound.IsEmpty())
        return;
    // Without a speed for a full splash every splash is a full one, not a division by zero.
    const float impact = m_definition.splashImpact;
    // The size is the speed as a share of a full splash and may pass 1: a speed of 15 against 10
    // gives 1.5.
    const float size = impact > 0.0f ? Length(GetVelocity()) / impact : 1.0f;
    const XVector2f at = GetWorldPosition();
    const char* const names[] = {"size"};
    const float values[] = {size};
    SoundMan::PlaySoundAt(m_definition.splashSound, at, 1, names, values);
}

// ---- the bounce explosion and the chained spread ----

ExplosionDesc MissilePayload::GetBounceExplosionDesc()
{
    return m_block.bounceExplosion;
}

XVector2f MissilePayload::GetBounceEpicentreOffset()
{
    return {m_block.bounceEpicentreOffset[0], m_block.bounceEpicentreOffset[1]};
}

XString MissilePayload::GetBounceChainedPayloadID()
{
    return m_bounceChainedPayloadID;
}

// Answers the velocity at the contact that requested the detonation. Deploy zeroes it, so a
// missile set off by its fuse alone gives (0, 0).
void MissilePayload::GetFragmentBaseDirection(float* x, float* y)
{
    *x = m_block.impactVelocity[0];
    *y = m_block.impactVelocity[1];
}
