/*
 * Runs a burning flame on top of the bouncing missile. One life value, falling from 1 to 0 while
 * the flame is on the ground, sets its reach, hole size, burn period and lifetime animation.
 * Initialise reads the definition and LoadRandomNumbers fills the table NextRandom walks; Deploy
 * needs both. OnCollide only records contacts in the block, and the next Update turns them into
 * damage or a hole in the land. A simulated flame follows the same path but queues no hole, and
 * its life ends at its first victim.
 */
#include "Skurls/Payload/FirePayload.h"

#include <cmath>
#include <cstdio>

#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_FirePayload = {0x6B2E91D4, 0x37A8, 0x4C51, {0x9E, 0x0F, 0x52, 0xB7, 0x14, 0xC8, 0x6D, 0xA3}};

HUX_GAME_CLASS_RECORD(FirePayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(FirePayload, MissilePayload, &m_block)

namespace
{
// At or below this a life, lifetime, scale or squared distance counts as nothing, which keeps the
// divisions below away from zero.
constexpr float kTiny = 1e-9f;
// Faster than this (pixels a frame) and long enough in the air, a flame shows its fall.
constexpr float kFallSpeed = 6.0f;
constexpr float kFallAirTime = 0.2f;
constexpr uint32_t kPlayMode_Once = 2;
} // namespace

IXUnknown* FirePayload::Create()
{
    return static_cast<IXSerializable*>(new FirePayload);
}

FirePayload::FirePayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // Every byte set, so no fill of the allocator reaches a save or a checksum.
    m_block = Block{};
    // In this block -1 stands for none: no struck entity, no animation found, or a timer that is
    // not running. A timer at exactly 0 has run out.
    m_block.hitEntity = -1;
    m_block.reservedAnimation = -1;
    m_block.lifetimeAnimation = -1;
    m_block.burnAnimation = -1;
    m_block.fallAnimation = -1;
    m_block.airTime = -1.0f;
    m_block.burnTimer = -1.0f;
    m_block.phase = kPhase_Unset;
    SetCollision(kGroup_Flames, 3);
    SetOrientationMode(kOrient_AlongFlight);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(0);
    SetExtraCollideGroups(kFlameExtraGroups);
}

FirePayload::~FirePayload() = default;

bool FirePayload::IsFlame()
{
    return true;
}

const char* FirePayload::GetSinkSoundName()
{
    return "Skurls/Weapons/FireHiss";
}

const char* FirePayload::GetSinkParticleName()
{
    return "PFX_Steam";
}

bool FirePayload::SplashesInWater()
{
    return false;
}

// ---- set-up ----

void FirePayload::Initialise()
{
    MissilePayload::Initialise();
    m_block.randomIndex = 0;
    m_block.life = 0.0f;
    m_block.airTime = -1.0f;
    m_block.reservedAnimation = -1;
    m_block.lifetimeAnimation = -1;
    // An absent key reads 0: a flame definition should give every one.
    Definition& d = m_definition;
    d = Definition();
    GetDefinitionFloat("?FlameDriftVel_Min", &d.driftMin);
    GetDefinitionFloat("?FlameDriftVel_Max", &d.driftMax);
    GetDefinitionFloat("?FlameDmgDelaySecs_Min", &d.damageDelayMin);
    GetDefinitionFloat("?FlameDmgDelaySecs_Max", &d.damageDelayMax);
    GetDefinitionFloat("?FlameVelocityPushScale", &d.velocityPushScale);
    GetDefinitionFloat("?FlameBurnPeriodFactor", &d.burnPeriodFactor);
    GetDefinitionUint("?FlameBurnRadius1", &d.burnRadius[0]);
    GetDefinitionUint("?FlameBurnRadius2", &d.burnRadius[1]);
    GetDefinitionUint("?FlameBurnRadius3", &d.burnRadius[2]);
    GetDefinitionUint("?FlameBurnRadius4", &d.burnRadius[3]);
    GetDefinitionFloat("?RandomAdditionLaunchForce", &d.launchForceAddition);
}

// Batches start 16 keys apart, so batch 2 reads from r32 onwards. Different batches give flames
// different but repeatable sequences.
void FirePayload::LoadRandomNumbers(uint32_t batch)
{
    for (uint32_t i = 0; i < kRandomNumbers; ++i)
    {
        char key[48];
        std::snprintf(key, sizeof(key), "?RandomNumbers.r%u", 16u * batch + i);
        GetDefinitionFloat(key, &m_block.randomNumbers[i]);
    }
}

// Steps first and reads second: after Initialise has set the index to 0, the first draw is entry
// 1. The mask wraps the index only if kRandomNumbers is a power of two. Draws come from this table
// in call order, so adding or moving a call changes every later result of the flame.
float FirePayload::NextRandom()
{
    // Masked before the step too: a loaded index may be any value, and the largest would overflow.
    const int32_t mask = int32_t(kRandomNumbers - 1);
    m_block.randomIndex = ((m_block.randomIndex & mask) + 1) & mask;
    return m_block.randomNumbers[m_block.randomIndex];
}

void FirePayload::Deploy(const PayloadSpawnDesc& description)
{
    // Entry 0 is the deployment's own: the launch a little harder than the definition's.
    const float force = GetLaunchForce();
    // The raised force lasts just for the base Deploy and is put back after it, or the additions
    // would pile up over repeated deployments. With a force of 10, an entry of 0.5 and an addition
    // of 4, the launch uses 12 and the flame keeps 10.
    SetLaunchForce(force + m_block.randomNumbers[0] * m_definition.launchForceAddition);
    MissilePayload::Deploy(description);
    SetLaunchForce(force);
    m_block.phase = kPhase_Unset;
    float lifetimeMin = 0.0f;
    float lifetimeMax = 0.0f;
    float harmless = 0.0f;
    XString burn;
    XString fall;
    XString lifetime;
    GetDefinitionFloat("?FlameLifetimeSecs_Min", &lifetimeMin);
    GetDefinitionFloat("?FlameLifetimeSecs_Max", &lifetimeMax);
    GetDefinitionFloat("?FlameHarmlessPeriodSecs", &harmless);
    GetDefinitionText("?BurnAnim", &burn);
    GetDefinitionText("?FallAnim", &fall);
    GetDefinitionText("?LifeTimeAnim", &lifetime);
    m_expireSound = XString();
    GetDefinitionText("?ExpireSound", &m_expireSound);
    if (BaseMesh* mesh = GetMesh())
    {
        m_block.burnAnimation = mesh->FindAnimation(burn);
        m_block.fallAnimation = mesh->FindAnimation(fall);
        m_block.lifetimeAnimation = mesh->FindAnimation(lifetime);
    }
    m_block.life = 1.0f;
    // Limits of 2 and 4 seconds with a draw of 0.5 give 3 seconds. The life step then takes life
    // from 1 to 0 in that much time on the ground; time in the air is not counted.
    const float seconds = lifetimeMin + (lifetimeMax - lifetimeMin) * NextRandom();
    // A lifetime of nothing burns out at once rather than dividing by it.
    m_block.lifeStep = seconds > kTiny ? kLogicStep / seconds : 1.0f;
    // Holds back BurnNearby until it runs out. Damage to an entity the flame has struck does not
    // wait for it.
    m_block.damageTimer = harmless;
    m_block.burnTimer = -1.0f;
    // Equal to kFallAirTime, so a flame launched fast enough can show its fall at once instead of
    // waiting.
    m_block.airTime = 0.2f;
    // The first hole is owed from the start and is burnt at the first land contact.
    m_block.flags |= kFlag_BurnPending;
    EnsureTrailEffect();
    m_block.collided = 0;
    m_block.dying = 0;
    m_block.hitEntity = -1;
}

// ---- the frame ----

float FirePayload::Update(float gameTime)
{
    const float step = MissilePayload::Update(gameTime);
    TickTimer(m_block.burnTimer);
    TickTimer(m_block.damageTimer);
    if (m_block.airTime != -1.0f)
        m_block.airTime += kLogicStep;
    const bool simulated = IsSimulated() != 0;
    // Sinking takes at least two updates: the first pins the flame and starts "Die", and a later
    // one kills it when that animation has ended. A simulated flame, or one without a mesh, has
    // nothing to wait for and dies on the second. Until then the flame is still alive and the rest
    // of the update runs.
    if (GetLifeState() == kLife_Alive && IsSinkingNow())
    {
        BaseMesh* mesh = GetMesh();
        if (m_block.dying == 0)
        {
            if (!simulated)
            {
                SetPinned(true);
                if (mesh != nullptr)
                {
                    const int32_t die = mesh->FindAnimation("Die");
                    mesh->SetAnimationByIndex(die, false, false, kPlayMode_Once, 0, 1.0f, 0.0f);
                    mesh->StartAnimation(die);
                }
            }
            m_block.dying = 1;
        }
        else
        {
            const int32_t die = mesh != nullptr ? mesh->FindAnimation("Die") : -1;
            if (simulated || mesh == nullptr || !mesh->IsAnimationPlaying(die) || mesh->GetAnimationTime(die) <= 0.0f)
                Kill();
        }
    }
    // The base update or the sinking above may have ended the flame, and nothing below may burn or
    // kill it again.
    if (GetLifeState() != kLife_Alive)
        return step;
    const float life = m_block.life;
    // Quarters of life, with each boundary in the upper one: 0.75 gives phase 0, 0.6 gives 1 and
    // 0.2 gives 3.
    m_block.phase = life >= 0.75f ? 0 : life >= 0.5f ? 1 : life >= 0.25f ? 2 : 3;
    const bool drifted = Drift();
    // Handled before BurnNearby, because a hit restarts the damage timer and so normally keeps the
    // flame from hurting a second entity in the same update.
    if (m_block.hitEntity != -1)
        HitStruckEntity();
    // Both a stopped timer and one that has run out allow burning. If nobody is in reach the timer
    // is not restarted, so the search is repeated at the next update.
    if (m_block.damageTimer == -1.0f || m_block.damageTimer == 0.0f)
        BurnNearby();
    if (!drifted)
        m_block.life -= m_block.lifeStep;
    // Also catches a simulated flame whose life Hurt has just set to 0, so it dies in the update
    // of its hit.
    if (m_block.life <= kTiny)
        Kill();
    else
    {
        // An owed hole needs a land contact recorded since the last update. Once it is burnt the
        // flag is cleared, and the periodic burning below takes over in the same update.
        if ((m_block.flags & (kFlag_BurnPending | kFlag_LandContact)) == (kFlag_BurnPending | kFlag_LandContact))
        {
            m_block.flags &= uint8_t(~kFlag_BurnPending);
            BurnHole();
        }
        // True means a period ran out in the air; the hole is then owed again until the next
        // landing.
        if ((m_block.flags & kFlag_BurnPending) == 0 && UpdateLandBurn())
            m_block.flags |= kFlag_BurnPending;
    }
    XVector2f landscape = GetPosition();
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(landscape));
    // Any contact restarts the air time, so a bouncing flame needs 0.2 seconds free of contacts
    // before it can show its fall.
    if (m_block.collided != 0)
    {
        m_block.collided = 0;
        m_block.airTime = 0.0f;
    }
    if (!simulated)
        UpdateAnimation();
    // A land contact counts for one update only; OnCollide must set it again.
    m_block.flags &= uint8_t(~kFlag_LandContact);
    return step;
}

// Pushes a flame in the air and returns true, which also spares its life this update. With drift
// limits of 1 and 3 and both draws 0.5, x gains 2 and y loses 1.3, as the random part of y is cut
// to 0.3.
bool FirePayload::Drift()
{
    if (IsOnGround(false))
        return false;
    const Definition& d = m_definition;
    XVector2f v = GetVelocity();
    v.x += d.driftMin + (d.driftMax - d.driftMin) * NextRandom();
    v.y -= d.driftMin + NextRandom() * 0.3f * (d.driftMax - d.driftMin);
    SetVelocity(v);
    return true;
}

void FirePayload::HitStruckEntity()
{
    PhysicsMan* physics = GetPhysicsMan();
    const int32_t index = m_block.hitEntity;
    // Cleared before any early return, so one contact is never used twice.
    m_block.hitEntity = -1;
    // The index may come from a save: the table answers null for one it does not hold.
    PhysicsEntity* struck = physics != nullptr ? physics->GetEntity(index) : nullptr;
    if (struck == nullptr)
        return;
    const float* previous = struck->GetPreviousPositionRef();
    // pushDirection is a unit vector from the struck entity to the flame. With the flame at (10,
    // 0) and the entity at (4, 0) it is (1, 0), and the explosion is centred on (3, 0).
    const XVector2f at = {previous[0] - m_block.pushDirection[0], previous[1] - m_block.pushDirection[1]};
    ExplosionDesc description;
    if (!FillExplosionDesc(description, at))
        return;
    description.SetSimulationIndex(GetSimulationIndex());
    description.ComputeRadius();
    if ((struck->GetCollisionGroupBit() & kDamageGroups) == 0 || !description.IsInRange(struck))
        return;
    // An entity that takes damage but no push must be in range without the push as well, hence the
    // second test.
    if ((struck->GetCollisionGroupBit() & kPushGroups) == 0)
    {
        description.DisablePush();
        if (!description.IsInRange(struck))
            return;
    }
    Hurt(struck, description);
}

// Hurts at most one entity: the first in the active list that takes damage and is in range, not
// the nearest. The pause Hurt then sets spaces the victims out in time.
void FirePayload::BurnNearby()
{
    if (GetLifeState() != kLife_Alive)
        return;
    PhysicsMan* physics = GetPhysicsMan();
    const uint32_t count = physics != nullptr ? physics->GetActiveCount() : 0;
    if (count == 0)
        return;
    const XVector2f at = GetPosition();
    const XVector2f velocity = GetVelocity();
    ExplosionDesc description;
    if (!FillExplosionDesc(description, at))
        return;
    // A dying flame reaches less far.
    const float life = m_block.life;
    // At life 0.5 a range of 40 becomes 20. This must come before ComputeRadius, which the range
    // tests rely on.
    description.shockRangeMin *= life;
    description.shockRangeMax *= life;
    description.pushRangeMin *= life;
    description.pushRangeMax *= life;
    const float pushScale = m_definition.velocityPushScale;
    if (pushScale > kTiny)
    {
        const float ax = velocity.x < 0.0f ? -velocity.x : velocity.x;
        const float ay = velocity.y < 0.0f ? -velocity.y : velocity.y;
        // Uses the larger axis of the velocity, not its length: (-3, 2) with a scale of 2 adds 6
        // to both the near and far force.
        const float extra = pushScale * (ax > ay ? ax : ay);
        description.pushForceNear += extra;
        description.pushForceFar += extra;
    }
    description.SetSimulationIndex(GetSimulationIndex());
    // A simulated flame on the ground reports its explosion whether or not an entity is in range,
    // since the search has not started yet.
    if (description.GetSimulationIndex() != -1 && IsOnGround(false))
        if (AIShotMan* judge = AIShotMan::GetInstance())
            judge->OnSimulatedExplosion(description);
    description.ComputeRadius();
    // Copies taken after the scaling by life and speed, so that restoring them in the loop does
    // not bring back the full-strength values.
    const float pushRange[2] = {description.pushRangeMin, description.pushRangeMax};
    const float pushForce[2] = {description.pushForceNear, description.pushForceFar};
    bool pushRemoved = false;
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        if (entity == nullptr || (entity->GetCollisionGroupBit() & kDamageGroups) == 0)
            continue;
        // The last candidate lost its push; this one is judged with the whole reach again.
        if (pushRemoved)
        {
            description.pushRangeMin = pushRange[0];
            description.pushRangeMax = pushRange[1];
            description.pushForceNear = pushForce[0];
            description.pushForceFar = pushForce[1];
            description.ComputeRadius();
            pushRemoved = false;
        }
        if (!description.IsInRange(entity))
            continue;
        if ((entity->GetCollisionGroupBit() & kPushGroups) == 0)
        {
            description.DisablePush();
            pushRemoved = true;
            if (!description.IsInRange(entity))
                continue;
        }
        Hurt(entity, description);
        return;
    }
}

// A simulated flame is used up by one hit. A real one waits a random time before BurnNearby may
// hurt again: limits of 0.5 and 1.5 with a draw of 0.5 give 1.
void FirePayload::Hurt(PhysicsEntity* victim, const ExplosionDesc& description)
{
    if (IsSimulated() != 0)
        m_block.life = 0.0f;
    else
    {
        const Definition& d = m_definition;
        m_block.damageTimer = d.damageDelayMin + (d.damageDelayMax - d.damageDelayMin) * NextRandom();
    }
    victim->ReceiveExplosion(description);
}

uint32_t FirePayload::GetBurnRadius() const
{
    const float life = m_block.life;
    // Worked out afresh instead of read from the block's phase, which was set before this update
    // took its life step. Life 0.75 picks the first radius, 0.74 the second.
    const uint32_t quarter = life >= 0.75f ? 0 : life >= 0.5f ? 1 : life >= 0.25f ? 2 : 3;
    return m_definition.burnRadius[quarter];
}

void FirePayload::BurnHole()
{
    if (IsSimulated() != 0 || GetLifeState() != kLife_Alive)
        return;
    XVector2f landscape = GetPosition();
    const XVector2f world = LegacyLandscape::LandscapeToWorld(landscape);
    // The hole is queued with twice the radius, so a radius of 12 is sent as 24.
    NetGame::QueueLandHole(0, world.x, world.y, 2.0f * float(GetBurnRadius()), 0.0f);
}

// Runs the repeating burn while the flame lives. It burns a hole itself when the period ends on
// the ground, and returns true when it ends in the air so that the caller can keep the hole owed.
bool FirePayload::UpdateLandBurn()
{
    if (m_block.life <= kTiny)
        return false;
    if (m_block.burnTimer == -1.0f)
    {
        const float factor = m_definition.burnPeriodFactor > kTiny ? m_definition.burnPeriodFactor : 1.0f;
        // Holes come further apart as the flame fades: with a factor of 2 the period is 2 at full
        // life and 4 at life 0.5. The life test above guards this division.
        m_block.burnTimer = (1.0f / m_block.life) * factor;
    }
    if (m_block.burnTimer != 0.0f)
        return false;
    // Stopped rather than left at 0, so the next call starts a new period from the life of that
    // moment.
    m_block.burnTimer = -1.0f;
    if (!IsOnGround(false))
        return true;
    BurnHole();
    return false;
}

// Turns an index the mesh does not hold into -1. Any other answer also proves there is a mesh,
// which RenderUpdate relies on.
int32_t FirePayload::UsableAnimation(int32_t index) const
{
    const BaseMesh* mesh = GetMesh();
    return mesh != nullptr && mesh->HasAnimation(index) ? index : -1;
}

void FirePayload::UpdateAnimation()
{
    BaseMesh* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    const XVector2f v = GetVelocity();
    const bool falling =
        XMath::Sqrt(v.x * v.x + v.y * v.y) > kFallSpeed && !IsOnGround(false) && m_block.airTime >= kFallAirTime;
    SetOrientationMode(falling ? kOrient_AlongFlight : kOrient_None);
    const int32_t wanted = UsableAnimation(falling ? m_block.fallAnimation : m_block.burnAnimation);
    const int32_t other = UsableAnimation(falling ? m_block.burnAnimation : m_block.fallAnimation);
    // A playing animation is left alone, or it would restart at every update. If the wanted one is
    // missing, the other keeps running.
    if (wanted == -1 || mesh->IsAnimationPlaying(wanted))
        return;
    if (other != -1)
        mesh->StopAnimation(other);
    mesh->SetAnimationByIndex(wanted, false, false, kPlayMode_Once, 0, 1.0f, 0.0f);
    mesh->StartAnimation(wanted);
}

float FirePayload::RenderUpdate(float renderTime)
{
    const float step = PhysicsEntity::RenderUpdate(renderTime);
    BaseMesh* mesh = GetMesh();
    const int32_t lifetime = UsableAnimation(m_block.lifetimeAnimation);
    // The animation follows the life burnt, not the clock: life 0.75 passes 0.25, and in the air,
    // where life stands still, so does the animation.
    if (lifetime != -1 && mesh->GetMeshInstance() != nullptr)
        mesh->PlayInstanceAnimation(lifetime, 1.0f - m_block.life, 1.0f);
    return step;
}

// ---- contact and death ----

bool FirePayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    m_block.collided = 1;
    if (other != nullptr && other->GetCollisionGroup() == kGroup_Land)
    {
        // Land contact matters only while a hole is owed; at other times UpdateLandBurn times the
        // holes.
        if ((m_block.flags & kFlag_BurnPending) != 0)
        {
            m_block.flags |= kFlag_LandContact;
            TestOnGround();
        }
    }
    else if (other != nullptr)
    {
        // A later contact before the next update overwrites this one, so only the last entity
        // struck is hurt.
        m_block.hitEntity = other->GetPhysicsIndex(0);
        const float* mine = GetPreviousPositionRef();
        const float* theirs = other->GetPreviousPositionRef();
        float dx = mine[0] - theirs[0];
        float dy = mine[1] - theirs[1];
        const float squared = dx * dx + dy * dy;
        // Two bodies at practically the same point give no direction, and the tiny difference is
        // kept undivided.
        if (squared > kTiny)
        {
            const float length = XMath::Sqrt(squared);
            dx /= length;
            dy /= length;
        }
        m_block.pushDirection[0] = dx;
        m_block.pushDirection[1] = dy;
    }
    return MissilePayload::OnCollide(other, side);
}

void FirePayload::PostSnapshotLoad()
{
    MissilePayload::PostSnapshotLoad();
    // The sound name lies outside the saved block, so it is cleared of its earlier value and read
    // again for a living flame.
    m_expireSound = XString();
    if (GetLifeState() != kLife_Alive)
        return;
    GetDefinitionText("?ExpireSound", &m_expireSound);
    // A loaded block is outside input. A life that is no number never reaches 0, so it counts
    // as burnt out; a deployment always leaves a positive, finite life step (1 for a lifetime of
    // nothing), so any other loaded step burns out at once as that one does.
    if (!(m_block.life == m_block.life))
        m_block.life = 0.0f;
    if (!(m_block.lifeStep > 0.0f) || !(m_block.lifeStep < HUGE_VALF))
        m_block.lifeStep = 1.0f;
}

void FirePayload::Kill()
{
    // Played before the base Kill, while the flame's position is still that of its last update.
    if (IsSimulated() == 0 && !m_expireSound.IsEmpty())
        SoundMan::PlaySoundAt(m_expireSound, GetWorldPosition());
    MissilePayload::Kill();
}
