// What a body does when its step stops it against another body, when an explosion reaches it,
// when it is damaged directly and when it enters or skims the water. Inside the step (possibly
// on a pool thread) a body changes only itself: it bounces on its own velocity, or queues the
// contact on itself; the momentum trade that writes both bodies waits for the mover's next
// Update, on the logic thread.
#include <cmath>
#include <cstdint>

#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Landscape/WaterMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XMath/XMathFunctions.h"

namespace
{
// Below this a speed (|vx| + |vy|) or a momentum difference counts as none.
constexpr float kStopSpeed = 0.4f;
// What a climb keeps of the friction-scaled speed.
constexpr float kClimbKeep = 0.9375f;
// How long an exploding vehicle's push ignores the vehicle.
constexpr float kVehicleIgnoreSeconds = 0.025f;
constexpr float kIgnoreExpired = 1e-9f;

float Abs(float v)
{
    return v < 0.0f ? -v : v;
}

// The axis of the contact's normal: 1 (y) for sides 1 and 3, 0 (x) for 2 and 4, -1 otherwise.
int32_t NormalAxis(int32_t side)
{
    if (side == 1 || side == 3)
        return 1;
    if (side == 2 || side == 4)
        return 0;
    return -1;
}

void StopWhenSlow(PhysicsEntity::Block& b)
{
    if (Abs(b.velocity[0]) + Abs(b.velocity[1]) < kStopSpeed)
        b.velocity[0] = b.velocity[1] = 0.0f;
}

bool SameWorld(PhysicsEntity* a, PhysicsEntity* b)
{
    return a->GetSimulationIndex() == b->GetSimulationIndex();
}

// A whole damage the history answered, held inside what a body's damage counts.
int32_t WholeDamage(float value)
{
    if (!(value > 0.0f))
        return 0;
    return value >= 2147483647.0f ? INT32_MAX : int32_t(value);
}

// Half up to a whole number, held to the int32 range (NaN: 0).
int32_t RoundHalfUp(float value)
{
    // value - floor(value) is exact; value + 0.5 is not (0.49999997 + 0.5 rounds to 1, and odd
    // whole numbers above 2^23 round to the even one above).
    const float whole = std::floor(value);
    const float rounded = value - whole >= 0.5f ? whole + 1.0f : whole;
    if (!(rounded > -2147483648.0f))
        return rounded < 0.0f ? INT32_MIN : 0;
    return rounded < 2147483647.0f ? int32_t(rounded) : INT32_MAX;
}

float GameTime()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

float MaskWidth(const PhysicsEntity& entity)
{
    const CollisionMask* mask = entity.GetCollisionMask();
    return mask != nullptr ? float(mask->GetWidth()) : 0.0f;
}
} // namespace

bool PhysicsEntity::OnCollide(PhysicsEntity* other, int32_t side)
{
    if (other != nullptr)
    {
        if (!SameWorld(this, other) || !other->OnHitBy(this, side, false))
            Bounce(other, side);
    }
    if (m_block.ignoredVehicle != -1 && m_block.ignoreTimer <= kIgnoreExpired)
    {
        m_block.ignoredVehicle = -1;
        m_block.ignoreTimer = 0.0f;
    }
    return true;
}

bool PhysicsEntity::OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue)
{
    if (hitter == nullptr)
        return false;
    const int32_t n = NormalAxis(side);
    if (!IsLinkedTo(hitter, 0, 1) && !queue && n != -1)
    {
        Block& theirs = hitter->m_block;
        const int32_t t = 1 - n;
        theirs.velocity[t] *= m_block.friction;
        if (Abs(theirs.velocity[t]) < kStopSpeed)
            theirs.velocity[t] = 0.0f;
        const float hitterMomentum = theirs.velocity[n] * theirs.mass;
        const float ownMomentum = m_block.previousVelocity[n] * m_block.mass;
        const bool sameWay = (hitterMomentum > 0.0f && ownMomentum > 0.0f) ||
                             (hitterMomentum < 0.0f && ownMomentum < 0.0f) ||
                             (hitterMomentum == 0.0f && ownMomentum == 0.0f);
        // This body moves away at least as fast: nothing to trade.
        if (sameWay && !(Abs(theirs.velocity[n]) > Abs(m_block.previousVelocity[n])))
            return true;
    }
    // The hitter passes through this body for the rest of its step.
    const int32_t count = GetPhysicsIndexCount();
    for (int32_t i = 0; i < count && hitter->m_block.overlapCount < kOverlapCapacity; ++i)
    {
        const int32_t index = GetPhysicsIndex(i);
        if (index != -1)
            hitter->m_block.overlap[hitter->m_block.overlapCount++] = index;
    }
    hitter->QueueCollision(m_block.physicsIndex, side);
    return true;
}

void PhysicsEntity::QueueCollision(int32_t index, int32_t side)
{
    Block& b = m_block;
    if (b.queuedCount > kQueueCapacity)
        b.queuedCount = kQueueCapacity;
    for (uint32_t i = 0; i < b.queuedCount; ++i)
    {
        if (b.queued[i].index == index && b.queued[i].side == side)
            return;
    }
    if (b.queuedCount < kQueueCapacity)
        b.queued[b.queuedCount++] = {index, side};
}

void PhysicsEntity::ProcessQueuedCollisions()
{
    Block& b = m_block;
    const uint32_t count = b.queuedCount < kQueueCapacity ? b.queuedCount : kQueueCapacity;
    for (uint32_t i = 0; i < count; ++i)
    {
        const QueuedCollision contact = b.queued[i];
        // A body gone since the contact was queued (or an index from a loaded block) is passed by.
        PhysicsEntity* other = m_pManager != nullptr ? m_pManager->GetEntity(contact.index) : nullptr;
        if (other == nullptr || other == this)
            continue;
        if (!SameWorld(this, other) || !other->ExchangeMomentum(this, contact.side))
            Bounce(other, contact.side);
    }
    b.queuedCount = 0;
}

bool PhysicsEntity::ExchangeMomentum(PhysicsEntity* other, int32_t side)
{
    if (other == nullptr)
        return false;
    const int32_t n = NormalAxis(side);
    Block& theirs = other->m_block;
    if (n != -1)
    {
        const float d = theirs.velocity[n] * theirs.mass - m_block.velocity[n] * m_block.mass;
        const float transfer = Abs(d) < kStopSpeed ? d : d * 0.5f;
        m_block.velocity[n] += transfer / m_block.mass;
        theirs.velocity[n] -= transfer / theirs.mass;
    }
    StopWhenSlow(m_block);
    StopWhenSlow(theirs);
    return true;
}

void PhysicsEntity::Bounce(PhysicsEntity*, int32_t side)
{
    Block& b = m_block;
    if (side == 1 || side == 3)
    {
        b.velocity[0] *= b.friction;
        b.velocity[1] *= -b.verticalBounce;
    }
    else if (side == 2 || side == 4)
    {
        const float dir = b.velocity[0] < 0.0f ? -1.0f : 1.0f;
        if (CanClimb() && (TryMoveTo({b.position[0] + dir, b.position[1] - 1.0f}) ||
                           TryMoveTo({b.position[0] + dir, b.position[1] + 1.0f})))
            b.velocity[0] *= b.friction * kClimbKeep;
        else if (HasNoWallRebound() && !m_newReboundFix)
            b.velocity[0] *= b.bounce;
        else if (HasElasticWalls())
            b.velocity[0] = -b.velocity[0];
        else
        {
            b.velocity[0] *= -b.bounce;
            b.velocity[1] *= b.useAltFriction != 0 ? b.altFriction : b.friction;
        }
    }
    StopWhenSlow(b);
}

void PhysicsEntity::RopeBounce(PhysicsEntity*)
{
    m_block.velocity[0] *= -m_block.ropeBounce;
    m_block.velocity[1] *= -m_block.ropeBounce;
}

bool PhysicsEntity::PushOutOf(PhysicsEntity* other, int32_t side)
{
    if (other == nullptr || m_pManager == nullptr)
        return false;
    const int32_t group = other->GetCollisionGroup();
    if (group == kGroup_Land || group == kGroup_OceanCollidable)
        return false;
    XVector2f at = {m_block.position[0], m_block.position[1]};
    if (m_pManager->FindCollisionAt(this, at, true) != other)
        return false;
    static const float kAway[5][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}};
    if (side < 1 || side > 4)
        return false;
    const CollisionMask* mask = GetCollisionMask();
    const Block& theirs = other->m_block;
    const XVector2f them = {theirs.previousPosition[0], theirs.previousPosition[1]};
    // Never further than the two masks are wide together: past that they cannot overlap.
    const float reach = MaskWidth(*this) + MaskWidth(*other) + float(mask != nullptr ? mask->GetHeight() : 0) +
                        float(other->GetCollisionMask() != nullptr ? other->GetCollisionMask()->GetHeight() : 0) + 1.0f;
    for (float moved = 1.0f; mask != nullptr && moved <= reach; moved += 1.0f)
    {
        at.x += kAway[side][0];
        at.y += kAway[side][1];
        if (!mask->Overlaps(at, other->GetCollisionMask(), them))
            return TryMoveTo(at);
    }
    return false;
}

void PhysicsEntity::ApplyExplosion(const ExplosionDesc& description)
{
    ApplyExplosionHit(description);
}

bool PhysicsEntity::ApplyExplosionHit(const ExplosionDesc& description)
{
    if (description.GetSimulationIndex() != -1)
    {
        if (AIShotMan* shots = AIShotMan::GetInstance())
            shots->OnSimulatedExplosionHit(description, this);
        return false;
    }
    Block& b = m_block;
    if (description.sourceVehicle != -1)
        SetIgnoredVehicle(description.sourceVehicle, kVehicleIgnoreSeconds);
    if (GetSimulationIndex() != description.GetSimulationIndex())
        return false;
    const float factor = b.history.RegisterHit(description, int32_t(BaseTurnStats::GetTurnNumber()), GameTime());
    // The history's verdict, not the factor, decides: a source at its damage cap answers 0 and
    // still pushes; a refused hit answers 1 and does nothing.
    if (!b.history.Applies())
        return false;
    const float shock = factor * description.ComputeShockDamage(this);
    const int32_t damage = WholeDamage(b.history.LimitDamage(description, float(RoundHalfUp(shock))));
    if (damage > 0 && !IsDead())
    {
        AddPendingDamage(damage, 0);
        b.history.AddToTotal(description, damage);
        b.lastDamageSource = description.sourceValue;
        b.lastDamagePosition[0] = b.position[0];
        b.lastDamagePosition[1] = b.position[1];
    }
    if ((b.flagsA & kA_Pushable) != 0)
    {
        if (description.resetVelocity)
            b.velocity[0] = b.velocity[1] = 0.0f;
        XVector2f push = description.ComputePush(this);
        const float limit = description.pushSpeedLimit;
        if (limit != 0.0f)
        {
            const float vx = b.velocity[0] + push.x / b.mass;
            const float vy = b.velocity[1] + push.y / b.mass;
            const float speed = XMath::Sqrt(vx * vx + vy * vy);
            if (speed > limit)
            {
                // The push fades out as the speed it gives goes from the limit to twice it.
                float keep = 1.0f - (speed / limit - 1.0f);
                keep = keep < 0.0f ? 0.0f : (keep > 1.0f ? 1.0f : keep);
                push.x *= keep;
                push.y *= keep;
            }
        }
        ApplyImpulse(push.x, push.y, 0.0f);
    }
    return true;
}

void PhysicsEntity::ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex)
{
    if (simulationIndex == -1)
    {
        m_block.lastDamagePosition[0] = m_block.position[0];
        m_block.lastDamagePosition[1] = m_block.position[1];
        AddPendingDamage(amount, slot);
        return;
    }
    // In a computer player's simulation the damage is a small explosion the shot's judge hears of.
    const ExplosionDesc pseudo = DescribeDamageAsExplosion(amount, simulationIndex);
    if (AIShotMan* shots = AIShotMan::GetInstance())
        shots->OnSimulatedExplosionHit(pseudo, this);
}

ExplosionDesc PhysicsEntity::DescribeDamageAsExplosion(int32_t amount, int32_t simulationIndex) const
{
    ExplosionDesc pseudo;
    pseudo.SetSimulationIndex(simulationIndex);
    pseudo.interest = 2;
    pseudo.epicentre[0] = m_block.previousPosition[0];
    pseudo.epicentre[1] = m_block.previousPosition[1];
    pseudo.direction[0] = 0.0f;
    pseudo.direction[1] = 1.0f;
    pseudo.shockRangeMin = 0.0f;
    pseudo.shockRangeMax = 1.0f;
    pseudo.shockDamageNear = pseudo.shockDamageFar = float(amount);
    pseudo.pushRangeMin = 0.0f;
    pseudo.pushRangeMax = 1.0f;
    pseudo.pushForceNear = 0.0f;
    pseudo.pushForceFar = 1.0f;
    pseudo.repeatHitTime = -1.0f;
    pseudo.limitsDamage = false;
    pseudo.degradesDamage = false;
    pseudo.SetSoundName("");
    pseudo.ComputeRadius();
    return pseudo;
}

void PhysicsEntity::OnEnterWater()
{
    if (IsSimulated() != 0)
        return;
    if (SplashesInWater())
    {
        if (WaterMan* water = WaterMan::Get())
        {
            const int32_t group = GetCollisionGroup();
            const int32_t kind = group >= kGroup_Skurl && group <= kGroup_SkurlRoping ? WaterMan::kKind_Creature
                                                                                      : WaterMan::kKind_Plain;
            const XVector2f at = GetWorldPosition();
            const XVector2f v = GetWorldVelocity();
            water->QueueSplash2D(at.x, at.y, v.x, v.y, kind, MaskWidth(*this));
        }
    }
    RequestSinkEffect();
}

void PhysicsEntity::OnSkimWater()
{
    if (IsSimulated() != 0)
        return;
    if (WaterMan* water = WaterMan::Get())
    {
        const XVector2f at = GetWorldPosition();
        const XVector2f v = GetWorldVelocity();
        water->QueueSplash2D(at.x, at.y, v.x, v.y, WaterMan::kKind_Skim, MaskWidth(*this));
    }
}
