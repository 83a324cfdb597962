/*
 * Flies a bouncing missile that turns its contacts with land into a burrow. OnCollide records the
 * velocity to bore on with and raises the burrowing flag; Update puts that velocity back when the
 * missile has been stopped, adds up the distance bored, lowers the flag once IsSolidAhead finds
 * nothing, and explodes past the limit or near a target. Deploy copies the definition's values
 * into the block, and the frame code works from that copy. Movement and bursting run in simulation
 * worlds too, while sounds and the dig effect are left to the real one.
 */
#include "Skurls/Payload/BunkerBusters/BunkerBusterPayload.h"

#include <cstring>

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_BunkerBusterPayload = {0x71C5E08D, 0x3B2F, 0x4A94, {0x86, 0xE1, 0x0C, 0x5A, 0xB7, 0x29, 0xD3, 0x4F}};

HUX_GAME_CLASS_RECORD(BunkerBusterPayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(BunkerBusterPayload, MissilePayload, &m_block)

namespace
{
// "BunkerBuster"
constexpr uint32_t kEquip_BunkerBuster = 21;
constexpr uint32_t kLandBit = 1u << kGroup_Land;
constexpr float kTiny = 1e-9f;
constexpr float kQuarterTurn = 1.5707964f;
// Where indestructible land refuses the buster: a strip this many mask widths wide and this
// many pixels high, a mask height below it.
constexpr float kStripWidthScale = 1.5f;
constexpr int32_t kStripHeight = 4;
// The dig effect draws in the effects pass and in white.
constexpr int32_t kDigPass = 16;
constexpr uint32_t kStartAtOnce = 1;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

float Distance(const XVector2f& a, const XVector2f& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return XMath::Sqrt(dx * dx + dy * dy);
}

// A vector whose squared length is not above kTiny, or is no number, comes back unchanged, so
// there is no division by zero; callers must expect a result shorter than one unit.
XVector2f Normalised(const XVector2f& v)
{
    const float squared = v.x * v.x + v.y * v.y;
    if (!(squared > kTiny))
        return v;
    const float length = XMath::Sqrt(squared);
    return {v.x / length, v.y / length};
}
} // namespace

IXUnknown* BunkerBusterPayload::Create()
{
    return static_cast<IXSerializable*>(new BunkerBusterPayload);
}

BunkerBusterPayload::BunkerBusterPayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, kMask_BunkerBuster);
    SetOrientationMode(kOrient_OwnRotation);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(kDetonateGroups);
    SetExtraCollideGroups(kLandBit);
    SetBounceSides(kAllSides);
    // Every byte is hashed: the padding too starts at zero.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    // Comes after the memset, which would wipe the values the constructor of ExplosionDesc gives.
    m_block.reservedExplosion = ExplosionDesc();
    // StartDigEffect and StopDigEffect take -1 as "no effect held"; the zero left by the memset
    // would pass for a handle.
    m_block.digEffect = -1;
}

BunkerBusterPayload::~BunkerBusterPayload() = default;

uint32_t BunkerBusterPayload::GetSourceEquip()
{
    return kEquip_BunkerBuster;
}

// ---- set-up ----

void BunkerBusterPayload::Initialise()
{
    MissilePayload::Initialise();
    m_block.digEffect = -1;
    if (IsSimulated() == 0 && !m_pBurrowSound)
    {
        // The task tree owns the sound; the buster keeps its own reference to drive it and moves
        // it along. A tracked handle would put this process's numbering into the hashed block.
        m_pBurrowSound.Attach(BaseSound::Create("", this));
    }
    m_block.fireSoundPending = 0;
    m_block.deployWorldPosition[0] = m_block.deployWorldPosition[1] = 0.0f;
    ReadDefinition();
    LoadBounceExplosion();
}

void BunkerBusterPayload::ReadDefinition()
{
    // Clears the fields first, so a key that yields nothing cannot leave a value from an earlier
    // read.
    m_burrowSound = XString();
    m_digEffect = XString();
    m_boreSpeed = m_boreDist = 0.0f;
    m_digParticleOffset = {0.0f, 0.0f};
    GetDefinitionText("BurrowSound", &m_burrowSound);
    GetDefinitionText("DigPFX", &m_digEffect);
    GetDefinitionFloat("BoreSpeed", &m_boreSpeed);
    GetDefinitionFloat("BoreDist", &m_boreDist);
    GetDefinitionVector("DigParticleOffset", &m_digParticleOffset);
}

void BunkerBusterPayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    if (IsSimulated() == 0 && m_pBurrowSound)
        m_pBurrowSound->SetEventName(m_burrowSound);
    m_block.burrowing = 0;
    m_block.digStarted = 0;
    EnsureTrailEffect();
    // The saved block carries its own copy of the tuning, so a burrow in progress goes on with the
    // values it was deployed with.
    m_block.boreSpeed = m_boreSpeed;
    m_block.boreDistLimit = m_boreDist;
    m_block.digOffset[0] = m_digParticleOffset.x;
    m_block.digOffset[1] = m_digParticleOffset.y;
    m_block.boredDistance = 0.0f;
    // Deploy leaves the fire sound to the first Update in a real world, which plays it at the
    // position stored below, wherever the buster has got to by then.
    m_block.fireSoundPending = 1;
    XVector2f landscape = GetPosition();
    const XVector2f world = LegacyLandscape::LandscapeToWorld(landscape);
    m_block.deployWorldPosition[0] = world.x;
    m_block.deployWorldPosition[1] = world.y;
    const ExplosionDesc bounce = GetBounceExplosionDesc();
    m_block.gougeRadius = bounce.landGougeRadius;
    // Kept squared because DetonateNearTarget compares squared distances: a radius of 20 is held
    // as 400, and no root is needed per entity.
    m_block.gougeRadiusSquared = bounce.landGougeRadius * bounce.landGougeRadius;
    m_block.shockRangeMinSquared = bounce.shockRangeMin * bounce.shockRangeMin;
    const CollisionMask* mask = GetCollisionMask();
    m_block.halfMask[0] = mask != nullptr ? float(mask->GetWidth()) / 2.0f : 0.0f;
    m_block.halfMask[1] = mask != nullptr ? float(mask->GetHeight()) / 2.0f : 0.0f;
}

// ---- striking land ----

bool BunkerBusterPayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    // Read before the base class handles the contact, so that what it does to the velocity cannot
    // alter the recorded one.
    const XVector2f v = GetVelocity();
    // The bore speed is a factor applied on entering the land, not on contacts made while
    // burrowing. With a factor of 0.5, a fall of (0, 10) is recorded as (0, 5); the next contact
    // at (0, 5) records (0, 5) again, where a second scaling would give (0, 2.5).
    const float scale = m_block.burrowing != 0 ? 1.0f : m_block.boreSpeed;
    m_block.boreVelocity[0] = v.x * scale;
    m_block.boreVelocity[1] = v.y * scale;
    const bool answer = MissilePayload::OnCollide(other, side);
    if (other == nullptr || (other->GetCollisionGroupBit() & GetExtraCollideGroups()) == 0)
        return answer;
    // Asked before the burrow can begin, and again on later land contacts, so a buster already
    // tunnelling also bursts when it meets such land.
    if (IsLandAheadIndestructible())
    {
        RequestDetonation();
        return answer;
    }
    if (m_block.burrowing == 0)
    {
        // Counting starts at the point of entry, which keeps the flight out of the bored distance.
        // The total itself is not reset here, so separate burrows of one buster add up towards a
        // single limit.
        const XVector2f p = GetPosition();
        m_block.lastCounted[0] = p.x;
        m_block.lastCounted[1] = p.y;
        m_block.burrowing = 1;
        PlayBurrowSound();
    }
    return answer;
}

bool BunkerBusterPayload::IsLandAheadIndestructible()
{
    if (MatchSpec::IsLandIndestructible())
        return true;
    WS_System* world = WS_System::GetInstance();
    if (world == nullptr)
        return false;
    const CollisionMask* mask = GetCollisionMask();
    const float width = mask != nullptr ? float(mask->GetWidth()) : 0.0f;
    const float height = mask != nullptr ? float(mask->GetHeight()) : 0.0f;
    // With a mask of 20 by 30 at world (100, 200), the test is given x 100, y 170, a width of 30
    // and a height of 4. Without a mask the width is 0.
    const XVector2f at = GetWorldPosition();
    return world->GetCollisionManager()->TestBakedColumns(int32_t(at.x), int32_t(at.y - height),
                                                          int32_t(width * kStripWidthScale), kStripHeight);
}

// ---- the frame ----

float BunkerBusterPayload::Update(float gameTime)
{
    const float step = MissilePayload::Update(gameTime);
    const bool alive = GetLifeState() == kLife_Alive;
    // A burst near a target ends the frame's work here, before the distance test below could
    // explode the buster a second time.
    if (alive && DetonateNearTarget())
        return step;
    XVector2f velocity = GetVelocity();
    // The land stopped it dead: it bores on as it struck.
    if (velocity.x == 0.0f && velocity.y == 0.0f)
    {
        velocity = {m_block.boreVelocity[0], m_block.boreVelocity[1]};
        SetVelocity(velocity);
    }
    // Leaving the land lowers the flag before the distance is counted, so the last step out is not
    // added. A later land contact raises it again through OnCollide.
    if (m_block.burrowing != 0 && !IsSolidAhead(velocity))
        m_block.burrowing = 0;
    const XVector2f d = Normalised(velocity);
    if (BaseMesh* mesh = GetMesh())
        mesh->SetRotation(0.0f, 0.0f, MeshRotation(d.x, d.y));
    const XVector2f p = GetPosition();
    if (m_block.burrowing != 0)
    {
        m_block.boredDistance += Distance({m_block.lastCounted[0], m_block.lastCounted[1]}, p);
        m_block.lastCounted[0] = p.x;
        m_block.lastCounted[1] = p.y;
    }
    if (GetLifeState() == kLife_Alive && m_block.boredDistance > m_block.boreDistLimit)
        Explode(GetLandscapePosition());
    // What changes the flight is done by now; the rest is sound and effects, which a simulation
    // world must not produce.
    if (IsSimulated() != 0)
        return step;
    if (m_block.burrowing != 0)
    {
        PlayBurrowSound();
        StartDigEffect();
        if (m_block.digEffect != -1)
        {
            const XVector2f at = GetWorldPosition();
            EffectsMan::SetEffectPosition(m_block.digEffect, {at.x + m_block.digOffset[0], at.y + m_block.digOffset[1]});
        }
    }
    else
    {
        StopDigEffect();
        StopBurrowSound();
    }
    // Placed after the burrowing branch so that it also ends a sound or effect that branch has
    // started in this same frame.
    if (GetLifeState() != kLife_Alive || IsSinkingNow())
    {
        StopTrailEffect();
        StopDigEffect();
        StopBurrowSound();
    }
    if (m_block.fireSoundPending != 0)
    {
        SoundMan::PlaySoundAt(kFireSound, {m_block.deployWorldPosition[0], m_block.deployWorldPosition[1]});
        m_block.fireSoundPending = 0;
    }
    return step;
}

bool BunkerBusterPayload::DetonateNearTarget()
{
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return false;
    const XVector2f at = GetLandscapePosition();
    PhysicsEntity* target = nullptr;
    const uint32_t count = physics->GetActiveCount();
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        if (entity == nullptr || (entity->GetCollisionGroupBit() & GetCollideMask()) == 0)
            continue;
        // The loop does not stop at the first hit: a later slot replaces an earlier one, so slot
        // order decides between targets and not nearness.
        if (entity->GetDistanceSquared(at) < m_block.gougeRadiusSquared)
            target = entity;
    }
    if (target == nullptr)
        return false;
    const XVector2f to = target->GetPosition();
    const XVector2f direction = Normalised({to.x - at.x, to.y - at.y});
    XVector2f point = at;
    // Moves the burst towards the target until it is within the minimum shock range. For a target
    // 30 units away and a range of 10, it takes 20 steps and stops at 10, as 100 is not above 100.
    // The step limit ends the walk when the direction is nearly zero and the point hardly moves.
    for (uint32_t i = 0; i < kMaxProximitySteps && target->GetDistanceSquared(point) > m_block.shockRangeMinSquared; ++i)
        point = {point.x + direction.x, point.y + direction.y};
    Explode(point);
    return true;
}

bool BunkerBusterPayload::IsSolidAhead(const XVector2f& velocity)
{
    const XVector2f d = Normalised(velocity);
    const XVector2f p = GetPosition();
    // The reach is half the mask plus the gouge radius on each axis: half sizes of 5 and 8 with a
    // radius of 20 give 25 and 28.
    const float reachX = m_block.halfMask[0] + m_block.gougeRadius;
    const float reachY = m_block.halfMask[1] + m_block.gougeRadius;
    const XVector2f far = {p.x + d.x * reachX, p.y + d.y * reachY};
    const float length = Distance(p, far);
    const float shorter = m_block.halfMask[0] < m_block.halfMask[1] ? m_block.halfMask[0] : m_block.halfMask[1];
    // A size below zero or no number, from a loaded block, has nothing to step by either: the
    // count it gives would wrap to billions.
    if (shorter < 0.0f || shorter != shorter)
        return false;
    if (!(length > shorter))
        return FindCollisionAt(far) != nullptr;
    // A zero-sized mask or a reach that is no number gives a count no loop may run: nothing is
    // tested and the burrow ends.
    const double ratio = double(length) / double(shorter);
    // The bound also keeps n at 4294967294 or less, so n + 1 below cannot wrap to zero and the
    // loop can end.
    if (!(ratio < 4294967295.0))
        return false;
    const uint32_t n = uint32_t(ratio);
    for (uint32_t i = 0; i <= n; ++i)
    {
        // Samples run from the far point back towards the buster and stop short of its own
        // position. A length of 28 with a shorter half of 5 gives n = 5: six points, 28/6 or about
        // 4.7 apart, closer than the half mask, so no gap is wider than that.
        const float f = float(i) / float(n + 1);
        const XVector2f tested = {p.x * f + far.x * (1.0f - f), p.y * f + far.y * (1.0f - f)};
        if (FindCollisionAt(tested) != nullptr)
            return true;
    }
    return false;
}

float BunkerBusterPayload::MeshRotation(float x, float y)
{
    // x must lie within -1 to 1, which Normalised sees to. Straight down (0, 1) gives no turn, (1,
    // 0) a quarter turn, (-1, 0) minus a quarter and straight up (0, -1) minus a half.
    float a = XMath::Acos(-x);
    if (y < 0.0f)
        a = -a;
    return a - kQuarterTurn;
}

// ---- sound and dig effect ----

void BunkerBusterPayload::PlayBurrowSound()
{
    if (IsSimulated() != 0 || !m_pBurrowSound)
        return;
    const XVector2f at = GetWorldPosition();
    // Called on each burrowing frame: the sound is started if it is silent, and otherwise just
    // follows the buster.
    if (!m_pBurrowSound->IsPlaying())
        m_pBurrowSound->PlayAt(at.x, at.y, 0);
    else
        m_pBurrowSound->SetPosition(at.x, at.y);
}

void BunkerBusterPayload::StopBurrowSound()
{
    if (m_pBurrowSound && m_pBurrowSound->IsPlaying())
        m_pBurrowSound->Stop(kSoundStop_FadeOut);
}

void BunkerBusterPayload::StartDigEffect()
{
    if (m_block.digEffect == -1)
    {
        // A failed or refused creation leaves the handle at -1, so the next burrowing frame tries
        // again.
        if (GetLifeState() != kLife_Alive || m_digEffect.IsEmpty())
            return;
        m_block.digEffect = EffectsMan::CreateEffect(m_digEffect, kDigPass, kWhite);
        if (m_block.digEffect == -1)
            return;
    }
    // Keeps the effect from being restarted on later frames; Update moves it instead.
    if (m_block.digStarted != 0)
        return;
    m_block.digStarted = 1;
    EffectsMan::StartEffectAt(m_block.digEffect, GetWorldPosition(), kStartAtOnce);
}

void BunkerBusterPayload::StopDigEffect()
{
    if (m_block.digEffect != -1)
    {
        // The handle is stopped while still held, then released and forgotten. With -1 stored,
        // repeated calls from Update and Kill do not release it twice.
        EffectsMan::StopEffect(m_block.digEffect, 1);
        EffectsMan::ReleaseEffect(m_block.digEffect);
    }
    m_block.digStarted = 0;
    m_block.digEffect = -1;
}

// ---- death ----

void BunkerBusterPayload::Kill()
{
    if (IsSimulated() == 0)
    {
        // Done before the base class ends the missile, so the effect handle is given back and the
        // looping frame work leaves no sound behind.
        StopTrailEffect();
        StopDigEffect();
        StopBurrowSound();
    }
    MissilePayload::Kill();
}
