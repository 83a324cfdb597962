/*
 * Runs a placed gun that boots, sweeps for moving enemies, turns on the best one and fires until
 * the target is lost or the bullets run out. Update drives it: the state machine picks a target
 * and a target angle, the current angle turns towards it at a limited speed, and the aim vector
 * made from that serves the sight test and the shots. Targets are kept in m_block as indices, not
 * pointers, and looked up again when needed. Initialise has to read the definition before Deploy
 * places the gun and starts the boot. While IsSimulated is non-zero the same logic runs without
 * sounds, particles or new tracers.
 */
#include "Skurls/Payload/Objects/SentryGunPayload.h"

#include <cmath>

#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_SentryGunPayload = {0x4B8E2D71, 0xA6C3, 0x4F19, {0x9D, 0x52, 0x1E, 0x7A, 0xC4, 0x30, 0xB8, 0x6F}};

HUX_GAME_CLASS_RECORD(SentryGunPayload, XEntityClass, BasePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(SentryGunPayload, BasePayload, &m_block)

namespace
{
// "SentryGun"
constexpr uint32_t kEquip_SentryGun = 9;
// State time and turning advance by this fixed step on each Update, whatever gameTime says, so
// speeds in the definition are degrees per second at 60 updates a second.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = 180.0f / kPi;
// The starting value for the best angle in a search: a candidate has to lie at a smaller angle
// from the aim than the best so far.
constexpr float kNoBest = 360.0f;
constexpr float kMovingThreshold = 1.0f / 65536.0f;
constexpr float kImpactSpeed = 0.1f;
constexpr float kFootProbeRange = 25.0f;
// 50 degrees in radians, about 0.873; the foot animation covers this much tilt to either side.
constexpr float kFootLimit = 50.0f / 180.0f * kPi;
constexpr float kLeadCreature = 2.0f;
constexpr uint32_t kStopFade = 1;
constexpr uint32_t kVehicleGroups = (1u << kGroup_Vehicle) | (1u << kGroup_StaticGun);

// The position in this list is the index into m_sounds, and the kSound_ constants index the same
// array, so the two orders have to stay in step.
const char* const kSoundKeys[] = {"TrackingLoopSound", "StartFiringSound", "ServoLoopSound", "StopFiringSound",
                                  "ServoReleaseSound", "FireSound", "FireEmptySound", "GunImpactSound",
                                  "ImpactSoundLandscape", "ImpactSoundVehicle", "ImpactSoundWater"};
// The order has to match the list of index fields in Deploy, which pairs name i with field i.
const char* const kAnimKeys[] = {"ActivateAnim", "IdleAnim", "AimAnim", "FiringAnim", "AlertAnim"};

// Gives degrees from -180 to 180, with 0 to the right and 90 up the y axis.
float AngleOf(const XVector2f& d)
{
    return XMath::Atan2(d.y, d.x) * kDegrees;
}

// A range test, so it relies on the creature groups being numbered without a gap or a stranger
// between the two ends.
bool IsCreatureGroup(int32_t group)
{
    return group >= kGroup_Skurl && group <= kGroup_SkurlInVehicle;
}
} // namespace

IXUnknown* SentryGunPayload::Create()
{
    return static_cast<IXSerializable*>(new SentryGunPayload);
}

SentryGunPayload::SentryGunPayload(HuxClass* record) : BasePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_SentryGun, 29);
    m_block = Block{};
    // Zero is a valid creature, payload, team and animation index, so "none" has to be written as
    // -1 after the block is zeroed.
    m_block.targetCreature = -1;
    m_block.targetPayload = -1;
    m_block.team = -1;
    m_block.smokeEffect = -1;
    m_block.shellEffect = -1;
    m_block.bodyAnimation = -1;
}

SentryGunPayload::~SentryGunPayload() = default;

uint32_t SentryGunPayload::GetSourceEquip()
{
    return kEquip_SentryGun;
}

// ---- set-up ----

void SentryGunPayload::ReadDefinition()
{
    GetDefinitionUint("MaxHealth", &m_maxHealth);
    GetDefinitionFloat("ExplodeDelay", &m_explodeDelay);
    GetDefinitionFloat("Mass", &m_mass);
    GetDefinitionFloat("BounceLevel", &m_bounceLevel);
    GetDefinitionFloat("BounceFriction", &m_bounceFriction);
    GetDefinitionFloat("LaunchForce", &m_launchForce);
    GetDefinitionFloat("AirFriction", &m_airFriction);
    GetDefinitionFloat("WindResponse", &m_windResponse);
    GetDefinitionFloat("ArmedRadius", &m_armedRadius);
    GetDefinitionFloat("ConeOfSightDegrees", &m_cone);
    GetDefinitionFloat("BootTime", &m_bootTime);
    GetDefinitionFloat("LostTargetResetTime", &m_lostTargetResetTime);
    GetDefinitionFloat("ScanSpeed", &m_scanSpeed);
    GetDefinitionFloat("TargetLockSpeed", &m_targetLockSpeed);
    GetDefinitionFloat("DamageHealthFactor", &m_damageHealthFactor);
    GetDefinitionText("DamageParticle", &m_damageParticle);
    GetDefinitionUint("Bullets.NumBullets", &m_numBullets);
    GetDefinitionFloat("Bullets.DelayBetweenBullets", &m_delayBetweenBullets);
    GetDefinitionFloat("Bullets.ScatterAngle", &m_scatterAngle);
    GetDefinitionText("Bullets.ShellEffect", &m_shellEffectName);
    GetDefinitionFloat("Bullets.VehiclePushScalar", &m_vehiclePushScalar);
    GetDefinitionUint("MaxRayTracesPerFrame", &m_maxRayTraces);
    GetDefinitionFloat("DegreesOfFire", &m_degreesOfFire);
    GetDefinitionFloat("BulletOffset.x", &m_bulletOffset.x);
    GetDefinitionFloat("BulletOffset.y", &m_bulletOffset.y);
    GetDefinitionFloat("TracerOriginDistance", &m_tracerOriginDistance);
    GetDefinitionUint("NumEmptyShots", &m_numEmptyShots);
    const HuxScript::Datum* bullets = nullptr;
    if (SUCCEEDED(GetDefinitionSection("Bullets", &bullets)))
        m_tracers.Load(bullets);
    // Cleared first so that a definition without this section leaves null rather than the pointer
    // of an earlier read. It points into the definition and is not a copy, so the definition has
    // to live as long as the gun can fire.
    m_bulletExplosion = nullptr;
    GetDefinitionSection("Bullets.Explosion", &m_bulletExplosion);
    for (uint32_t i = 0; i < 5; ++i)
        GetDefinitionText(kAnimKeys[i], &m_animNames[i]);
}

void SentryGunPayload::Initialise()
{
    BasePayload::Initialise();
    ReadDefinition();
    // Sounds are created only outside a simulation. Slots without a name stay empty too, which is
    // why the sound helpers test for null.
    if (IsSimulated() == 0)
        for (uint32_t i = 0; i < kSoundCount; ++i)
        {
            XString name;
            GetDefinitionText(kSoundKeys[i], &name);
            if (!name.IsEmpty())
                m_sounds[i].Attach(BaseSound::Create(name, this));
        }
    m_block.state = kState_Disabled;
    // A negative shot timer is idle: Update ticks it only from 0 upwards, and the states that use
    // it set it when they begin.
    m_block.shotTimer = -1.0f;
    m_block.smokeEffect = -1;
    m_block.shellEffect = -1;
    m_block.scanDirection = 0;
    m_block.footAngle = 0.0f;
    m_block.initialised = 1;
    m_block.debugRadius = m_armedRadius;
    bool debug = false;
    // Stays false when the game variable cannot be read.
    m_debug = SUCCEEDED(GameVars::ToBool("LandscapeObjectDebug", &debug)) && debug;
}

// Resolves the animations, faces the gun, places it, sets up its physics and health, and boots it
// last, because the boot state plays the activation animation whose index is found here.
void SentryGunPayload::Deploy(const PayloadSpawnDesc& description)
{
    BasePayload::Deploy(description);
    SetActivityState(false);
    SetMeshFacing(0);
    m_block.scanDirection = 0;

    BaseMesh* mesh = GetMesh();
    const bool animated = mesh != nullptr && mesh->HasAnyAnimation();
    int32_t* const indices[] = {&m_animActivate, &m_animIdle, &m_animAim, &m_animFiring, &m_animAlert};
    // An index of -1 stands for a missing animation. The code that plays them tests for it, so a
    // mesh may lack some or all of them.
    for (uint32_t i = 0; i < 5; ++i)
        *indices[i] = animated && !m_animNames[i].IsEmpty() ? mesh->GetAnimationIndex(m_animNames[i]) : -1;
    m_animFoot = animated ? mesh->GetAnimationIndex("FootAngle") : -1;
    m_block.team = description.OwnerTeam;
    if (m_block.team >= 0 && m_block.team <= 3 && mesh != nullptr)
    {
        // Both the team and its colour are checked against 0 to 3 before a team animation is
        // picked, so a gun without a team keeps the mesh's default look.
        const uint32_t colour = MatchSpec::GetTeamColourIndex(uint32_t(m_block.team));
        if (colour <= 3)
            mesh->SetAnimationByName(TeamLogic::GetTeamKey(colour), false, true, 0, 0, 1.0f, 0.0f);
    }

    // Facing 0 is left, which is 180 degrees and time 1 of the aim animation; right is 0 degrees
    // and time 0. This is the same scale of 180 degrees per unit that UpdateAimAnimation uses.
    const bool left = description.Facing == 0;
    m_block.currentAngle = left ? 180.0f : 0.0f;
    m_block.targetAngle = m_block.currentAngle;
    m_block.aimAnimationTime = left ? 1.0f : 0.0f;
    if (animated && m_animAim >= 0)
    {
        mesh->SetAnimationByIndex(m_animAim, false, true, 0, 0, 0.0f, m_block.aimAnimationTime);
        mesh->SetAnimationTime(true, m_animAim, m_block.aimAnimationTime);
    }

    // Clearing the smoke flag lets a gun that is deployed again smoke once more.
    m_block.flags &= uint8_t(~(kFlag_Reserved | kFlag_SmokeStarted));
    m_block.bodyAnimation = -1;
    // The full load is given here; firing only takes from it, so a gun that has run dry stays dry
    // until it is deployed again.
    m_block.bulletsLeft = m_numBullets;
    m_tracers.Clear();
    AddToCollisionGroup();

    XVector2f spawn = description.Position;
    // The fallback is worked out in landscape coordinates, before either point is converted. A
    // spawn at (120, 40) with an offset of (10, 0) falls back to (110, 40).
    XVector2f fallback = {spawn.x - description.PlacementOffset.x, spawn.y - description.PlacementOffset.y};
    PlaceAtWorldPositionWithMask(LegacyLandscape::LandscapeToWorld(spawn), kCollideGroups,
                                 LegacyLandscape::LandscapeToWorld(fallback));

    SetMeshSpin(0.0f);
    SetVelocity({description.Direction.x * m_launchForce, description.Direction.y * m_launchForce});
    SetCollideWithGroups(kCollideGroups);
    SetWaterDrag(0.8f);
    SetBounce(m_bounceLevel);
    SetVerticalBounce(m_bounceLevel);
    SetFrictionScale(m_bounceFriction);
    SetAirDrag(m_airFriction);
    SetWindFactor(m_windResponse);
    SetMass(m_mass);
    SetCanClimb(false);
    SetPinned(false);
    StorePreviousState();
    TestOnGround();
    SetInCollisionGroup(true);
    SetCollidable(true);

    SetMaxHealth(int32_t(m_maxHealth));
    SetHealth(int32_t(m_maxHealth));
    SetState(kState_Booting, 0.0f);
}

// ---- the frame ----

XVector2f SentryGunPayload::GetPivot()
{
    const XVector2f at = GetPreviousWorldPosition();
    return {at.x, at.y + m_bulletOffset.y};
}

XVector2f SentryGunPayload::AimPoint(const XVector2f& pivot, float length) const
{
    return {pivot.x + m_block.aim[0] * length, pivot.y + m_block.aim[1] * length};
}

// One frame, in an order that matters: the state machine may choose or drop a target, then the
// target angle is refreshed, the gun turns, and the aim vector is rebuilt. Sight tests and shots
// inside the switch therefore use the aim of the frame before.
float SentryGunPayload::Update(float gameTime)
{
    const float step = BasePayload::Update(gameTime);
    if (GetLifeState() != kLife_Alive)
        return step;

    // Firing and Empty wait for this timer to be exactly 0, so they depend on TickTimer stopping
    // there and not running below it.
    if (m_block.shotTimer >= 0.0f)
        TickTimer(m_block.shotTimer);
    // The ray budget is per frame; ScanForTargets compares this count with m_maxRayTraces.
    m_block.rayTraces = 0;
    m_block.stateTimer += kStep;

    bool tracking = false;
    switch (m_block.state)
    {
    case kState_Booting:
    {
        BaseMesh* mesh = GetMesh();
        // The gun leaves the boot state when the boot time is over and the activation animation
        // has finished too. A mesh without that animation counts as finished, so only the time
        // matters then.
        const bool running = mesh != nullptr && m_animActivate >= 0 && mesh->IsAnimationPlaying(m_animActivate) &&
                             mesh->GetAnimationTime(m_animActivate) > 0.0f;
        if (m_block.stateTimer >= m_bootTime && !running)
            SetState(kState_Scanning, kStep);
        break;
    }
    case kState_Scanning:
    {
        // The sweep moves the target angle and the gun follows it. At a scan speed of 60 this is 1
        // degree a frame, so the 60 degrees between scanMin and scanMax take about 60 frames.
        const float turn = m_block.turnSpeed * kStep;
        if (m_block.scanDirection != 0)
        {
            m_block.targetAngle += turn;
            if (m_block.targetAngle >= m_block.scanMax)
            {
                m_block.targetAngle = m_block.scanMax;
                m_block.scanDirection = 0;
            }
        }
        else
        {
            m_block.targetAngle -= turn;
            if (m_block.targetAngle <= m_block.scanMin)
            {
                m_block.targetAngle = m_block.scanMin;
                m_block.scanDirection = 1;
            }
        }
        // The search for a target runs only while the gun is triggered, but the sweep goes on
        // regardless.
        if (IsTriggered())
            ScanForTargets();
        tracking = true;
        break;
    }
    case kState_Acquiring:
        tracking = true;
        // Half of DegreesOfFire lies to either side: with 10, the gun opens fire once it is within
        // 5 degrees of its target angle.
        if (std::fabs(m_block.currentAngle - m_block.targetAngle) <= m_degreesOfFire / 2.0f)
            SetState(kState_Firing, kStep);
        else if (m_maxRayTraces > 0 && !RecheckTarget())
            SetState(kState_Searching, kStep);
        break;
    // The gun looks round at once for another target, without waiting to be triggered, and goes
    // back to the slow sweep when the reset time is over.
    case kState_Searching:
        if (m_block.stateTimer >= m_lostTargetResetTime)
            SetState(kState_Scanning, kStep);
        else
            ScanForTargets();
        break;
    case kState_Firing:
        tracking = true;
        if (m_maxRayTraces > 0)
        {
            // Ammunition is tested before the target, so a gun that has just fired its last bullet
            // clicks empty even if the target has gone as well.
            if (m_block.bulletsLeft == 0)
                SetState(kState_Empty, kStep);
            else if (!RecheckTarget())
                SetState(kState_Searching, kStep);
            else if (m_block.shotTimer == 0.0f)
            {
                FireBullet();
                m_block.shotTimer = m_delayBetweenBullets;
            }
        }
        break;
    case kState_Empty:
        if (m_block.shotTimer == 0.0f)
        {
            PlaySound(kSound_FireEmpty);
            m_block.shotTimer = m_delayBetweenBullets;
            ++m_block.emptyClicks;
            // Counted after the click, so a setting of 0 still gives one. Searching cannot find
            // anything without bullets, so the gun then drifts back to its sweep.
            if (m_block.emptyClicks >= m_numEmptyShots)
                SetState(kState_Searching, kStep);
        }
        break;
    default:
        break;
    }

    // Runs after the switch so that a target found in this frame is turned towards in this frame,
    // replacing the angle the sweep has just set.
    UpdateTargetAngle();

    const float turn = m_block.turnSpeed * kStep;
    const float difference = m_block.targetAngle - m_block.currentAngle;
    // Turns by at most one step and lands exactly on the target angle when less is left. With a
    // step of 3 and a difference of -8 the gun moves -3, -3 and then -2, and does not swing to and
    // fro about the target.
    if (std::fabs(difference) > turn)
        m_block.currentAngle += difference > 0.0f ? turn : -turn;
    else
        m_block.currentAngle = m_block.targetAngle;

    UpdateTrackingSound(tracking);

    const float radians = m_block.currentAngle / kDegrees;
    m_block.aim[0] = XMath::Cos(radians);
    m_block.aim[1] = XMath::Sin(radians);
    m_tracers.Update();

    // Once an explosion is scheduled, neither the death test nor the pending damage is handled
    // again here.
    if (!IsExplosionScheduled())
    {
        if (GetHealth() <= 0)
        {
            // The explosion goes first, while the gun is still alive and in place; Kill then
            // releases its effects, sounds and activity record.
            Explode(GetLandscapePosition());
            Kill();
            return step;
        }
        ApplyPendingDamage();
    }

    // The state test makes this happen once. From then on the gun collides with nothing but the
    // ocean, so it can sink past the land.
    if (IsSinkingNow() && m_block.state != kState_Disabled)
    {
        SetState(kState_Disabled, kStep);
        SetCollideWithGroups(kOceanOnly);
    }

    XVector2f at = GetPosition();
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(at));
    SetMeshSpin(0.0f);

    // Probing the ground is needed only while the gun may still be settling; at rest the last foot
    // angle holds.
    if (m_block.state == kState_Booting || IsMoving(kMovingThreshold))
        ComputeFootAngle();

    UpdateAnimations();
    UpdateInterest();
    return step;
}

// Aims at the middle of the target, moved ahead by its velocity. A creature at (100, 50) that is
// 20 high and moves at (3, 0) is aimed at in (106, 60). Without a target, or if it cannot be
// looked up, the angle is left as it was.
void SentryGunPayload::UpdateTargetAngle()
{
    const XVector2f pivot = GetPivot();
    XVector2f aim;
    if (m_block.targetCreature >= 0 && m_block.targetCreature < int32_t(SkurlTracker::kSlots))
    {
        SkurlTracker* tracker = SkurlTracker::Get();
        if (tracker == nullptr)
            return;
        const uint32_t slot = uint32_t(m_block.targetCreature);
        const XVector2f at = tracker->GetPosition(slot);
        const XVector2f extents = tracker->GetCollisionExtents(slot);
        const XVector2f v = tracker->GetVelocity(slot);
        aim = {at.x + kLeadCreature * v.x, at.y + extents.y / 2.0f + kLeadCreature * v.y};
    }
    else if (m_block.targetPayload >= 0)
    {
        PhysicsMan* physics = GetPhysicsMan();
        PhysicsEntity* entity = physics != nullptr ? physics->GetGroupEntity(kPayloadTargetGroup, uint32_t(m_block.targetPayload)) : nullptr;
        if (entity == nullptr)
            return;
        const XVector2f at = entity->GetWorldPosition();
        const XVector2f extents = entity->GetCollisionExtents();
        const XVector2f v = entity->GetWorldVelocity();
        aim = {at.x + v.x, at.y + extents.y / 2.0f + v.y};
    }
    else
        return;
    float angle = AngleOf({aim.x - pivot.x, aim.y - pivot.y});
    // Moves the break in the angles from straight left to straight down, giving -90 up to 270:
    // -135 becomes 225. A target crossing the left side then does not make the gun spin the long
    // way round.
    if (angle < -90.0f)
        angle += 360.0f;
    m_block.targetAngle = angle;
}

// ---- targets ----

int32_t SentryGunPayload::GetAlliance() const
{
    return m_block.team >= 0 && m_block.team <= 3 ? MatchSpec::GetTeamAlliance(uint32_t(m_block.team)) : -1;
}

// The cursor and the best angle have to be reset together with the targets, or the next search
// would start half way through and compare against an old candidate.
void SentryGunPayload::ClearTargets()
{
    m_block.targetCreature = -1;
    m_block.targetPayload = -1;
    m_block.scanCursor = 0;
    m_block.bestAngle = kNoBest;
}

// Looks through the creatures, then the payloads, and starts to acquire the best one. The creature
// search can be spread over several frames, since the cursor and the best angle are kept in the
// block.
void SentryGunPayload::ScanForTargets()
{
    if (m_block.bulletsLeft == 0)
        return;
    SkurlTracker* tracker = SkurlTracker::Get();
    const uint32_t count = tracker != nullptr ? tracker->GetCount() : 0;
    // The budget is looked at between creatures, and one creature can cost two rays, so a frame
    // may go one ray over: with a budget of 3, two creatures can use 4.
    while (m_block.rayTraces < m_maxRayTraces && m_block.scanCursor < count)
    {
        CheckCreature(m_block.scanCursor, true);
        ++m_block.scanCursor;
    }
    // Payloads come second and are looked at only while no creature is in view. This loop is not
    // held to the ray budget. A later payload replaces an earlier one only if it is nearer the
    // aim, as IsVisible sees to that.
    if (m_block.targetCreature < 0)
        if (PhysicsMan* physics = GetPhysicsMan())
            for (uint32_t i = 0; i < physics->GetGroupCount(kPayloadTargetGroup); ++i)
                if (CheckPayload(physics->GetGroupEntity(kPayloadTargetGroup, i), true))
                    m_block.targetPayload = int32_t(i);
    // Creatures are still left for the next frame, so the choice waits, even if one has been found
    // already, because a later one may be nearer the aim.
    if (m_block.scanCursor < count && m_block.targetPayload < 0)
        return;
    if (m_block.targetCreature < 0 && m_block.targetPayload < 0)
    {
        // Nothing was found in a whole pass, so the next frame starts again from the first
        // creature.
        ClearTargets();
        return;
    }
    SetState(kState_Acquiring, kStep);
}

// Tests one creature and, if it passes, makes it the target. The cheap tests come before the rays.
// In a search only creatures that have moved count, while a target already held is rechecked
// without that, so standing still does not shake the gun off.
bool SentryGunPayload::CheckCreature(uint32_t index, bool needsMovement)
{
    SkurlTracker* tracker = SkurlTracker::Get();
    if (tracker == nullptr || index >= SkurlTracker::kSlots)
        return false;
    if (!tracker->IsAlive(index) || tracker->GetHealth(index) == 0)
        return false;
    if (needsMovement && !tracker->HasMoved(index))
        return false;
    if (tracker->GetAlliance(index) == GetAlliance())
        return false;
    const XVector2f at = tracker->GetPosition(index);
    const XVector2f centre = {at.x, at.y + tracker->GetCollisionExtents(index).y / 2.0f};
    if (!IsVisible(centre))
        return false;
    m_block.targetCreature = int32_t(index);
    return true;
}

bool SentryGunPayload::CheckPayload(PhysicsEntity* entity, bool needsMovement)
{
    // A null entity also ends here, because dynamic_cast of null gives null; an index that no
    // longer names a payload is simply refused.
    BasePayload* payload = dynamic_cast<BasePayload*>(entity);
    if (payload == nullptr || payload->GetLifeState() != kLife_Alive || payload->GetHealth() <= 0)
        return false;
    if (needsMovement)
    {
        const XVector2f v = payload->GetVelocity();
        if (!(v.x * v.x + v.y * v.y > 1e-9f))
            return false;
    }
    const int32_t team = payload->GetOwnerTeam();
    const int32_t alliance = team >= 0 && team <= 3 ? MatchSpec::GetTeamAlliance(uint32_t(team)) : -1;
    if (alliance == GetAlliance())
        return false;
    return IsVisible(payload->GetWorldPosition());
}

// Accepts a point that is in range, inside the cone, free of land and cover, and nearer the aim
// than the best so far. It has side effects: it counts the rays and stores the new best angle, so
// callers have to reset bestAngle before an unrelated test.
bool SentryGunPayload::IsVisible(const XVector2f& point)
{
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return false;
    const XVector2f pivot = GetPivot();
    const XVector2f d = {point.x - pivot.x, point.y - pivot.y};
    if (!(d.x * d.x + d.y * d.y < m_armedRadius * m_armedRadius))
        return false;
    // Both as atan2 gives them, not reduced: 190 degrees (-170) and 170 are 340 apart.
    const float a = std::fabs(AngleOf(d) - AngleOf({m_block.aim[0], m_block.aim[1]}));
    if (m_cone < 360.0f && a > m_cone / 2.0f)
        return false;
    // Counted before the ray is cast, so a blocked view uses up budget as well.
    ++m_block.rayTraces;
    if (LandscapeMan* land = LandscapeMan::Get())
    {
        XVector2f end = point;
        if (land->RayCast(pivot, &end))
            return false;
    }
    ++m_block.rayTraces;
    XVector2f end = point;
    if (physics->FindEntityAlongLine(pivot, &end, kCoverGroups) != nullptr)
        return false;
    // The comparison is strict, so of two candidates at the same angle the first one found is
    // kept.
    if (!(a < m_block.bestAngle))
        return false;
    m_block.bestAngle = a;
    return true;
}

// Tests whether the held target can still be seen and shot at.
bool SentryGunPayload::RecheckTarget()
{
    // The stored best angle is usually the target's own from an earlier test; without this reset
    // the target would have to be nearer the aim each time to pass.
    m_block.bestAngle = kNoBest;
    if (m_block.targetCreature >= 0)
    {
        // A loaded index past the tracker's slots names nobody.
        if (m_block.targetCreature >= int32_t(SkurlTracker::kSlots))
            return false;
        return CheckCreature(uint32_t(m_block.targetCreature), false);
    }
    if (m_block.targetPayload >= 0)
    {
        PhysicsMan* physics = GetPhysicsMan();
        return physics != nullptr &&
               CheckPayload(physics->GetGroupEntity(kPayloadTargetGroup, uint32_t(m_block.targetPayload)), false);
    }
    return false;
}

// ---- firing ----

void SentryGunPayload::FireBullet()
{
    StartShellEffect();
    if (m_block.bulletsLeft > 0)
        --m_block.bulletsLeft;
    PlaySound(kSound_Fire);

    const XVector2f direction = {m_block.aim[0], m_block.aim[1]};
    // The direction of this shot has been taken already, so the scatter moves the gun for the
    // frames that follow. A scatter angle of 6 shifts it by up to 3 degrees either way, and Update
    // then turns it back towards the target.
    m_block.currentAngle += (LogicalRandom::GetFloat() - 0.5f) * m_scatterAngle;

    const XVector2f pivot = GetPivot();
    // Bullets carry twice as far as the gun can see, so one that misses can still hit something
    // beyond the armed radius.
    const XVector2f end = AimPoint(pivot, 2.0f * m_armedRadius);
    XVector2f landPoint = end;
    LandscapeMan* land = LandscapeMan::Get();
    const bool landHit = land != nullptr && land->RayCast(pivot, &landPoint);
    XVector2f entityPoint = end;
    PhysicsMan* physics = GetPhysicsMan();
    PhysicsEntity* hit = physics != nullptr ? physics->FindEntityAlongLine(pivot, &entityPoint, kBulletGroups) : nullptr;
    const auto squared = [&](const XVector2f& p) { return (p.x - pivot.x) * (p.x - pivot.x) + (p.y - pivot.y) * (p.y - pivot.y); };
    // Whichever is nearer to the pivot takes the bullet, and a tie goes to the land. With land at
    // 30 and an entity at 50 the entity is dropped and the bullet bursts on the land; squared
    // distances are enough for this.
    if (hit != nullptr && landHit && !(squared(landPoint) > squared(entityPoint)))
        hit = nullptr;
    const XVector2f impact = hit != nullptr ? entityPoint : (landHit ? landPoint : end);

    const bool real = IsSimulated() == 0;
    if (real)
        if (PostProcessor* post = PostProcessor::GetInstance())
            post->PlayExplosionEffects(GetPostProcess());

    // A bullet that meets nothing within its range causes no explosion and no impact sound, only
    // the tracer to the end of its path.
    if (landHit || hit != nullptr)
    {
        // The sight and the rays work in world coordinates; a blast's epicentre is a landscape
        // position, and a world one would burst mirrored about row 0, far from what was hit.
        XVector2f epicentre = impact;
        LegacyLandscape::WorldToLandscape(epicentre);
        ExplosionDesc blast(epicentre);
        blast.Load(m_bulletExplosion, epicentre);
        blast.SetSimulationIndex(GetSimulationIndex());
        blast.pushYOffset = -blast.pushYOffset;
        blast.direction[0] = direction.x;
        blast.direction[1] = direction.y;
        blast.sourceValue = GetPhysicsIndex(0);
        blast.attackerTeam = GetTeamIndex();
        blast.attackerCreature = GetSkurlIndex();
        const bool vehicle = hit != nullptr && (hit->GetCollisionGroupBit() & kVehicleGroups) != 0;
        if (vehicle)
        {
            // Vehicles and static guns take a scaled push at both the near and the far value, so
            // the fall-off keeps its shape.
            blast.pushForceNear *= m_vehiclePushScalar;
            blast.pushForceFar *= m_vehiclePushScalar;
        }
        if (ExplosionMan* explosions = ExplosionMan::GetInstance())
            explosions->TriggerExplosion(blast);
        if (hit == nullptr)
            PlaySound(kSound_ImpactLandscape);
        else if (hit->GetCollisionGroup() == kGroup_Ocean)
            PlaySound(kSound_ImpactWater);
        else if (vehicle)
            PlaySound(kSound_ImpactVehicle);
    }

    if (real)
        m_tracers.AddTracer(AimPoint(pivot, m_tracerOriginDistance), impact);

    // The last bullet ends the shell effect and the firing sound at once, without waiting for the
    // next frame to change state.
    if (m_block.bulletsLeft == 0)
    {
        StopParticleEffect(&m_block.shellEffect);
        StopSound(kSound_Fire, 0);
    }
}

// The effect is created on the first shot and its handle kept, so later shots only move and
// restart it until StopParticleEffect gives it up.
void SentryGunPayload::StartShellEffect()
{
    if (IsSimulated() != 0 || m_shellEffectName.IsEmpty())
        return;
    if (m_block.shellEffect == -1)
    {
        static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        m_block.shellEffect = EffectsMan::CreateEffect(m_shellEffectName, 15, kWhite);
    }
    if (m_block.shellEffect == -1)
        return;
    const XVector2f at = AimPoint(GetPivot(), m_bulletOffset.x);
    EffectsMan::SetEffectRotation(m_block.shellEffect, {0.0f, 0.0f, (m_block.currentAngle - 90.0f) / kDegrees});
    EffectsMan::StartEffectAt(m_block.shellEffect, at, 0);
}

// ---- states ----

void SentryGunPayload::CentreScan()
{
    const float t = m_block.targetAngle;
    float centre = 0.0f;
    if (t > 270.0f || (t >= -90.0f && t <= 90.0f))
        centre = 0.0f;
    else if (t > 90.0f)
        centre = 180.0f;
    else
        centre = -180.0f;
    m_block.targetAngle = centre;
    m_block.scanMin = centre - 30.0f;
    m_block.scanMax = centre + 30.0f;
}

// Does the entry work of the new state, then the clean-up for leaving Firing, and writes the state
// last. That order matters, since the clean-up looks at the old state.
void SentryGunPayload::SetState(uint32_t state, float)
{
    switch (state)
    {
    case kState_Booting:
        ClearTargets();
        m_block.turnSpeed = m_scanSpeed;
        if (BaseMesh* mesh = GetMesh(); mesh != nullptr && m_animActivate >= 0)
        {
            mesh->SetAnimationByIndex(m_animActivate, false, false, 0, 0, 1.0f, 0.0f);
            // Recording the animation as the current one keeps UpdateBodyAnimation from starting
            // it over on the next frame.
            m_block.bodyAnimation = m_animActivate;
        }
        break;
    case kState_Scanning:
        ClearTargets();
        m_block.turnSpeed = m_scanSpeed;
        m_block.scanDirection = 0;
        CentreScan();
        break;
    case kState_Acquiring:
        m_block.turnSpeed = m_targetLockSpeed;
        break;
    case kState_Searching:
        ClearTargets();
        // Reads the target angle, which still points at the lost target, so the gun searches on
        // the side where it last aimed.
        CentreScan();
        m_block.turnSpeed = m_targetLockSpeed;
        break;
    case kState_Firing:
        PlaySound(kSound_StartFiring);
        PlaySound(kSound_ServoLoop);
        // The first shot comes one full delay after the gun has opened fire, not in the same
        // frame.
        m_block.shotTimer = m_delayBetweenBullets;
        m_block.turnSpeed = m_targetLockSpeed;
        break;
    case kState_Disabled:
        ClearTargets();
        StopAllSounds();
        m_block.turnSpeed = 0.0f;
        break;
    case kState_Empty:
        m_block.emptyClicks = 0;
        m_block.shotTimer = m_delayBetweenBullets;
        break;
    default:
        // A state from nowhere (a damaged snapshot) changes nothing.
        return;
    }
    if (state != kState_Firing)
    {
        StopParticleEffect(&m_block.shellEffect);
        StopSound(kSound_Fire, 0);
        StopSound(kSound_ServoLoop, 0);
        // The wind-down sounds belong to leaving Firing only. For Disabled they start after
        // StopAllSounds has run, so a gun that sinks while firing is still heard winding down.
        if (m_block.state == kState_Firing)
        {
            PlaySound(kSound_StopFiring);
            PlaySound(kSound_ServoRelease);
        }
    }
    m_block.state = state;
    m_block.stateTimer = 0.0f;
}

void SentryGunPayload::OnRoundEnd()
{
    StopAllSounds();
    // Written directly rather than through SetState, so the round ends without the wind-down
    // sounds.
    m_block.state = kState_Disabled;
}

// Turns the gun to face the middle of the world: right when it stands left of x = 0, otherwise
// left. Both angles are set, so it does not swing round.
void SentryGunPayload::Mirror()
{
    const float angle = GetWorldPosition().x < 0.0f ? 0.0f : 180.0f;
    m_block.currentAngle = angle;
    m_block.targetAngle = angle;
}

// ---- damage, contact ----

void SentryGunPayload::AddPendingDamage(int32_t amount, uint32_t slot)
{
    BasePayload::AddPendingDamage(amount, slot);
    // Called after the base class has taken the damage, because the smoke test looks at the
    // pending total.
    StartDamageSmoke();
}

// Starts the smoke once per deployment, when the health left after the pending damage is at or
// below the given share of the maximum. With a factor of 0.5 and 70 of 100 health, 15 pending
// leaves 0.55 and no smoke, while 20 leaves 0.5 and starts it.
void SentryGunPayload::StartDamageSmoke()
{
    if ((m_block.flags & kFlag_SmokeStarted) != 0 || IsSimulated() != 0 || m_damageParticle.IsEmpty())
        return;
    const int32_t pending = GetPendingDamage();
    const int32_t most = GetMaxHealth();
    if (pending <= 0 || most <= 0 || m_damageHealthFactor < float(GetHealth() - pending) / float(most))
        return;
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_block.smokeEffect = EffectsMan::CreateEffect(m_damageParticle, 15, kWhite);
    TrackedVector2 at = {0.0f, 0.0f, 0};
    GetTrackedValue(kTrackKey_Pos2, &at);
    EffectsMan::StartEffectAt(m_block.smokeEffect, {at.x, at.y}, 0);
    EffectsMan::AttachEffect(m_block.smokeEffect, {GetHandle(), 0}, true);
    m_block.flags |= kFlag_SmokeStarted;
}

bool SentryGunPayload::OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue)
{
    // Creatures do not push the gun.
    if (hitter != nullptr && IsCreatureGroup(hitter->GetCollisionGroup()))
        return false;
    return BasePayload::OnHitBy(hitter, side, queue);
}

bool SentryGunPayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    const bool answer = BasePayload::OnCollide(other, side);
    BaseSound* sound = m_sounds[kSound_GunImpact].Get();
    if (IsSimulated() != 0 || sound == nullptr)
        return answer;
    const XVector2f v = GetVelocity();
    const float speed = XMath::Sqrt(v.x * v.x + v.y * v.y);
    if (speed > kImpactSpeed)
    {
        // The sound's parameter grows with speed and is capped at 1, which it reaches at a speed
        // of 20; a speed of 5 gives 0.25.
        sound->SetParameter("Velocity", speed / 20.0f < 1.0f ? speed / 20.0f : 1.0f);
        const XVector2f at = GetWorldPosition();
        sound->PlayAt(at.x, at.y, 0);
    }
    return answer;
}

// Stops and releases the effect and sets the handle to -1, so a second call does nothing. Kill can
// therefore run after FireBullet or SetState has already ended the shell effect.
void SentryGunPayload::StopParticleEffect(int32_t* handle)
{
    if (handle == nullptr || IsSimulated() != 0 || *handle == -1)
        return;
    EffectsMan::StopEffect(*handle, 0);
    EffectsMan::ReleaseEffect(*handle);
    *handle = -1;
}

void SentryGunPayload::Kill()
{
    BasePayload::Kill();
    StopParticleEffect(&m_block.smokeEffect);
    StopParticleEffect(&m_block.shellEffect);
    StopAllSounds();
    DropActivityRecord();
}

void SentryGunPayload::Pause()
{
    BasePayload::Pause();
    DropActivityRecord();
}

// Shared by Kill and Pause. The HasActivity test lets one follow the other without releasing the
// record twice.
void SentryGunPayload::DropActivityRecord()
{
    if (IsSimulated() != 0 || !HasActivity())
        return;
    SetActivityState(false);
    SetActivityInterest(kInterest_None);
    ReleaseActivity();
}

void SentryGunPayload::OnDetached()
{
    // Forgotten, not stopped: their owner is going.
    for (HuxPtr<BaseSound>& sound : m_sounds)
        sound = nullptr;
    BasePayload::OnDetached();
}

// ---- sounds ----

void SentryGunPayload::PlaySound(uint32_t sound)
{
    BaseSound* s = m_sounds[sound].Get();
    if (s == nullptr || IsSimulated() != 0)
        return;
    const XVector2f at = GetWorldPosition();
    s->PlayAt(at.x, at.y, 0);
}

void SentryGunPayload::StopSound(uint32_t sound, uint32_t mode)
{
    if (BaseSound* s = m_sounds[sound].Get(); s != nullptr && s->IsPlaying())
        s->Stop(mode);
}

void SentryGunPayload::StopAllSounds()
{
    for (uint32_t i = 0; i < kSoundCount; ++i)
        StopSound(i, 0);
}

// Starts the loop only when it is not yet playing, since this runs every frame; when tracking ends
// the loop is stopped with the fade mode rather than mode 0.
void SentryGunPayload::UpdateTrackingSound(bool on)
{
    BaseSound* s = m_sounds[kSound_TrackingLoop].Get();
    if (s == nullptr || IsSimulated() != 0)
        return;
    if (on && !s->IsPlaying())
        PlaySound(kSound_TrackingLoop);
    else if (!on && s->IsPlaying())
        s->Stop(kStopFade);
}

// ---- the look ----

void SentryGunPayload::ComputeFootAngle()
{
    LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr)
        return;
    const XVector2f extents = GetCollisionExtents();
    const XVector2f at = GetWorldPosition();
    float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    land->GetWorldBounds(bounds);
    const float bottom = bounds[3];
    const float ground = land->GetGroundHeight(at, kFootProbeRange);
    // A height equal to the world bound means no ground was found under the gun. A second probe
    // half a width to the right then decides the side: nothing there either gives +90 degrees,
    // ground there gives -90, and RenderUpdate limits both to 50.
    if (ground == bottom)
    {
        const float beside = land->GetGroundHeight({at.x + extents.x / 2.0f, at.y}, kFootProbeRange);
        m_block.footAngle = beside == bottom ? kPi / 2.0f : -kPi / 2.0f;
    }
    else
    {
        XVector2f probe = at;
        // A gun high above the ground is measured from 5 units over it: at height 40 over ground
        // at 10 the probe goes to 15.
        if (at.y - ground > 5.0f)
            probe.y = ground + 5.0f;
        float slope = 0.0f;
        XVector2f statistics = {0.0f, 0.0f};
        MeasureGroundSlope(probe, int32_t(extents.y), &slope, &statistics);
        m_block.footAngle = XMath::Atan(slope);
    }
    m_footAngleChanged = true;
}

float SentryGunPayload::RenderUpdate(float renderTime)
{
    const float answer = BasePayload::RenderUpdate(renderTime);
    DrawDebug();
    if (m_footAngleChanged)
    {
        BaseMesh* mesh = GetMesh();
        if (mesh != nullptr && m_animFoot >= 0)
        {
            const float a = m_block.footAngle < -kFootLimit ? -kFootLimit : (m_block.footAngle > kFootLimit ? kFootLimit : m_block.footAngle);
            // The animation runs against the angle: -50 degrees is time 2, level is 1 and +50
            // degrees is 0.
            const float time = 2.0f - 2.0f * (a + kFootLimit) / (2.0f * kFootLimit);
            mesh->SetAnimationByIndex(m_animFoot, false, true, 0, 0, 0.0f, time);
            mesh->SetAnimationTime(true, m_animFoot, time);
        }
        m_footAngleChanged = false;
    }
    return answer;
}

void SentryGunPayload::DrawDebug()
{
    // The debug lines need a line drawer on the debug pass, which the renderer does not offer.
}

void SentryGunPayload::UpdateAnimations()
{
    BaseMesh* mesh = GetMesh();
    if (mesh == nullptr || !mesh->HasAnyAnimation())
        return;
    // While booting, the activation animation has the mesh to itself; aim and alert poses wait
    // until it is over.
    if (m_block.state != kState_Booting)
    {
        UpdateAimAnimation();
        UpdateAlertAnimation();
    }
    UpdateBodyAnimation();
}

void SentryGunPayload::UpdateAimAnimation()
{
    BaseMesh* mesh = GetMesh();
    if (mesh == nullptr || m_animAim < 0)
        return;
    // Brings the angle into 0 to 360 and maps it to a time from 0 to 2. An angle of -30 becomes
    // 330 and so about 1.83, and 180 becomes 1.
    float reduced = std::fmod(m_block.currentAngle, 360.0f);
    if (reduced < 0.0f)
        reduced += 360.0f;
    m_block.aimAnimationTime = reduced / 180.0f;
    if (!mesh->IsAnimationStarted(m_animAim))
        mesh->SetAnimationByIndex(m_animAim, false, true, 0, 0, 0.0f, m_block.aimAnimationTime);
    mesh->SetAnimationTime(true, m_animAim, m_block.aimAnimationTime);
}

void SentryGunPayload::UpdateAlertAnimation()
{
    BaseMesh* mesh = GetMesh();
    if (mesh == nullptr || m_animAlert < 0)
        return;
    const bool alert = (m_block.state == kState_Acquiring || m_block.state == kState_Firing) && m_block.bulletsLeft > 0;
    if (alert && !mesh->IsAnimationPlaying(m_animAlert))
        mesh->SetAnimationByIndex(m_animAlert, true, true, 0, 0, 1.0f, 0.0f);
    else if (!alert && mesh->IsAnimationPlaying(m_animAlert))
        mesh->StopAnimation(m_animAlert);
}

// Changes the body animation only when the state asks for a different one, so a running animation
// is not restarted every frame; the old one is stopped before the new one starts.
void SentryGunPayload::UpdateBodyAnimation()
{
    BaseMesh* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    int32_t wanted = m_animIdle;
    if (m_block.state == kState_Firing || m_block.state == kState_Empty)
        wanted = m_animFiring;
    else if (m_block.state == kState_Booting)
        wanted = m_animActivate;
    if (wanted == m_block.bodyAnimation)
    {
        if (wanted >= 0)
            mesh->SetAnimationSpeed(wanted, 1.0f);
        return;
    }
    if (m_block.bodyAnimation >= 0)
        mesh->StopAnimation(m_block.bodyAnimation);
    if (wanted >= 0)
        mesh->SetAnimationByIndex(wanted, true, false, 0, 0, 1.0f, 0.0f);
    m_block.bodyAnimation = wanted;
}

// Firing and Empty are not listed, so they keep the interest that Acquiring set. The setter is
// called only on a change.
void SentryGunPayload::UpdateInterest()
{
    int32_t wanted = GetActivityInterest();
    switch (m_block.state)
    {
    case kState_Booting:
    case kState_Scanning:
        // A gun that is booting or sweeping draws interest only while it is still moving.
        wanted = IsMoving(kMovingThreshold) ? 9 : kInterest_None;
        break;
    case kState_Acquiring:
        wanted = 9;
        break;
    case kState_Searching:
        wanted = 6;
        break;
    case kState_Disabled:
        wanted = kInterest_None;
        break;
    default:
        break;
    }
    if (wanted != GetActivityInterest())
        SetActivityInterest(wanted);
}

// ---- queries for the computer players ----

bool SentryGunPayload::CouldHit(const XVector2f& point, int32_t alliance, int32_t physicsIndex)
{
    if (m_block.team >= 0 && GetAlliance() == alliance)
        return false;
    const XVector2f pivot = GetPivot();
    const XVector2f d = {point.x - pivot.x, point.y - pivot.y};
    if (!(d.x * d.x + d.y * d.y < m_armedRadius * m_armedRadius))
        return false;
    if (LandscapeMan* land = LandscapeMan::Get())
    {
        XVector2f end = point;
        if (land->RayCast(pivot, &end))
            return false;
    }
    PhysicsMan* physics = GetPhysicsMan();
    XVector2f end = point;
    PhysicsEntity* found = physics != nullptr ? physics->FindEntityAlongLine(pivot, &end, kCoverGroups) : nullptr;
    // The one asked about may itself be the first thing on the line, which counts as a clear shot
    // and not as cover.
    return found == nullptr || found->IsSelfOrPart(physicsIndex);
}

// Takes the gun's position as an argument, so it can be asked about a place where no gun stands.
// Range and land are tested first, then whether the first entity on the line is the given
// creature.
bool SentryGunPayload::HasLineOfFire(int32_t creature, const XVector2f& target, const XVector2f& gun)
{
    const XVector2f d = {target.x - gun.x, target.y - gun.y};
    if (!(d.x * d.x + d.y * d.y < kLineOfFireRangeSquared))
        return false;
    if (LandscapeMan* land = LandscapeMan::Get())
    {
        XVector2f end = target;
        if (land->RayCast(gun, &end))
            return false;
    }
    PhysicsMan* physics = PhysicsMan::Get();
    // Without a physics manager only range and land decide.
    if (physics == nullptr)
        return true;
    XVector2f end = target;
    PhysicsEntity* found = physics->FindEntityAlongLine(gun, &end, kLineOfFireGroups);
    if (found == nullptr)
        return true;
    DestructibleEntity* body = dynamic_cast<DestructibleEntity*>(found);
    return body != nullptr && body->GetSkurlIndex() == creature;
}
