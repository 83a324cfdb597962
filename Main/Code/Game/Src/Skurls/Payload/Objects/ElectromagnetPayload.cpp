/*
 * Maintains a placed force field that lasts a limited number of turns. Deploy fixes the polarity,
 * starts the matching effect and sound, and works out the turn of expiry; ApplyMagnetForce then
 * adds to a caller's force for as long as the on flag is set. OnNextTurn clears that flag at
 * expiry, while Update deals with health, water and the position of the sound. Polarity, flags,
 * expiry and effect handles share m_block, and the tuning values come from Initialise, which must
 * run before Deploy. Effects and sounds are started and stopped only where IsSimulated() is 0.
 */
#include "Skurls/Payload/Objects/ElectromagnetPayload.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Payload/Objects/ObjectDebugLines.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_ElectromagnetPayload = {0x2A9F63D8, 0xC417, 0x4B05, {0xA3, 0x6E, 0x91, 0x0B, 0x7D, 0x24, 0xE8, 0x5F}};

HUX_GAME_CLASS_RECORD(ElectromagnetPayload, XEntityClass, BasePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(ElectromagnetPayload, BasePayload, &m_block)

namespace
{
// "Electromagnet"
constexpr uint32_t kEquip_Electromagnet = 13;
// Nearer than this the direction to the magnet is no direction.
constexpr float kNoDistance = 1e-9f;
constexpr float kInWaterDrag = 0.8f;
constexpr int32_t kEffectPass = 16;

float Abs(float v)
{
    return v < 0.0f ? -v : v;
}
} // namespace

IXUnknown* ElectromagnetPayload::Create()
{
    return static_cast<IXSerializable*>(new ElectromagnetPayload);
}

ElectromagnetPayload::ElectromagnetPayload(HuxClass* record)
    : BasePayload(record != nullptr ? record : GetStaticClass())
{
    // The effect handles are not set here; Initialise gives them their empty value.
    m_block.spawnPosition[0] = m_block.spawnPosition[1] = 0.0f;
    m_block.spawnDirection[0] = m_block.spawnDirection[1] = 0.0f;
    m_block.flags = 0;
    SetCollision(kGroup_Electromagnet, 30);
}

ElectromagnetPayload::~ElectromagnetPayload() = default;

uint32_t ElectromagnetPayload::GetSourceEquip()
{
    return kEquip_Electromagnet;
}

void ElectromagnetPayload::Initialise()
{
    BasePayload::Initialise();
    GetDefinitionUint("?MaxHealth", &m_maxHealth);
    GetDefinitionFloat("?ExplodeDelay", &m_explodeDelay);
    GetDefinitionFloat("?Mass", &m_mass);
    GetDefinitionFloat("?BounceLevel", &m_bounce);
    GetDefinitionFloat("?BounceFriction", &m_bounceFriction);
    GetDefinitionFloat("?AirFriction", &m_airFriction);
    GetDefinitionFloat("?WindResponse", &m_windResponse);
    GetDefinitionFloat("?MaxRange", &m_maxRange);
    GetDefinitionFloat("?ForceAtMaxRange", &m_forceAtMaxRange);
    GetDefinitionFloat("?MinRange", &m_minRange);
    GetDefinitionFloat("?ForceAtMinRange", &m_forceAtMinRange);
    GetDefinitionFloat("?Tolerance", &m_tolerance);
    GetDefinitionColour("?AttractColour", m_attractColour);
    GetDefinitionColour("?RepelColour", m_repelColour);
    GetDefinitionFloat("?DamageHealthFactor", &m_damageHealthFactor);
    GetDefinitionText("?DamageParticle", &m_damageParticle);
    GetDefinitionText("?AttractParticle", &m_attractParticle);
    GetDefinitionText("?RepelParticle", &m_repelParticle);
    GetDefinitionUint("?TurnLifeSpan", &m_turnLifeSpan);
    GetDefinitionText("?AttractSound", &m_attractSoundName);
    GetDefinitionText("?RepelSound", &m_repelSoundName);
    GetDefinitionText("?PayloadMeshName_Attract", &m_attractMesh);
    // A handle of -1 means no effect. This must happen before the first Deploy, which calls
    // StopEffects and would otherwise stop and release whatever numbers the block held.
    m_block.smokeEffect = m_block.attractEffect = m_block.repelEffect = -1;
    if (IsSimulated() == 0)
    {
        // A sound is created only when none is held yet, so a repeated Initialise keeps the
        // existing one. With an empty name the pointer stays null, which is why users of
        // PolaritySound test its result.
        if (!m_attractSound && !m_attractSoundName.IsEmpty())
            m_attractSound.Attach(BaseSound::Create(m_attractSoundName, this));
        if (!m_repelSound && !m_repelSoundName.IsEmpty())
            m_repelSound.Attach(BaseSound::Create(m_repelSoundName, this));
    }
    m_debug = false;
    GameVars::ToBool("LandscapeObjectDebug", &m_debug);
}

XString ElectromagnetPayload::GetMeshName()
{
    // The mesh follows the polarity byte, so a change of polarity changes the answer without any
    // other state being touched.
    return m_block.attract != 0 ? m_attractMesh : BasePayload::GetMeshName();
}

// ---- deployment ----

void ElectromagnetPayload::Deploy(const PayloadSpawnDesc& description)
{
    // Written ahead of the base call, so that GetMeshName already answers for this deployment's
    // polarity if it is asked during that call.
    m_block.attract = description.MagnetAttract != 0 ? 1 : 0;
    m_block.spawnPosition[0] = description.Position.x;
    m_block.spawnPosition[1] = description.Position.y;
    m_block.spawnDirection[0] = description.Direction.x;
    m_block.spawnDirection[1] = description.Direction.y;

    BasePayload::Deploy(description);
    SetActivityInterest(kInterest_None);
    SetActivityState(false);
    // A plain assignment, not an OR: it also drops the sinking and smoking bits of an earlier
    // deployment, so the magnet can smoke and sink afresh.
    m_block.flags = kFlag_On;

    AddToCollisionGroup();
    XVector2f spawn = description.Position;
    // The fallback is the spawn point with the placement offset taken back out. A position of
    // (100, 50) with an offset of (0, -10) gives (100, 60).
    XVector2f fallback = {spawn.x - description.PlacementOffset.x, spawn.y - description.PlacementOffset.y};
    PlaceAtWorldPositionWithMask(LegacyLandscape::LandscapeToWorld(spawn), kCollideGroups,
                                 LegacyLandscape::LandscapeToWorld(fallback));

    SetMeshSpin(0.0f);
    SetVelocity(description.Direction);
    SetCollideWithGroups(kCollideGroups);
    SetWaterDrag(kInWaterDrag);
    SetBounce(m_bounce);
    SetVerticalBounce(m_bounce);
    SetFrictionScale(m_bounceFriction);
    SetAirDrag(m_airFriction);
    SetWindFactor(m_windResponse);
    SetMass(m_mass);
    SetCanClimb(false);
    SetPinned(false);
    TestOnGround();
    // Joins the group again only if the in-group bit is clear after the placement and the ground
    // test.
    if ((GetPhysicsBlock().flagsA & kA_InGroup) == 0)
        AddToCollisionGroup();
    SetCollidable(true);
    StorePreviousState();
    SetMaxHealth(int32_t(m_maxHealth));
    SetHealth(int32_t(m_maxHealth));

    if (IsSimulated() == 0)
    {
        // Old effects and sounds end before new ones start. StartAttachedEffect's result
        // overwrites the stored handle, and an effect still running under the old one could then
        // no longer be stopped.
        StopEffects();
        StopFieldSounds(kSoundStop_Immediate);
        const float* colour = m_block.attract != 0 ? m_attractColour : m_repelColour;
        if (BaseMesh* mesh = GetMesh())
            mesh->SetColour(colour[0], colour[1], colour[2], colour[3]);
        if (m_block.attract != 0)
            m_block.attractEffect = StartAttachedEffect(m_attractParticle);
        else
            m_block.repelEffect = StartAttachedEffect(m_repelParticle);
        if (BaseSound* sound = PolaritySound())
        {
            const XVector2f at = GetWorldPosition();
            sound->SetPosition(at.x, at.y);
            sound->Play(0);
        }
    }

    // Without round statistics the count is taken as 0, here and in OnNextTurn, so the two stay
    // comparable.
    uint32_t turns = 0;
    if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
        turns = uint32_t(round->GetTurnCount());
    // A life span that reaches past the counter's end never runs out: wrapped round, it would
    // switch the magnet off at the next turn.
    const bool endless = description.MagnetPermanent != 0 || m_turnLifeSpan > kNeverExpires - turns;
    // A life span of 3 placed at turn count 5 expires at 8: OnNextTurn leaves the magnet on at 7
    // and switches it off at 8.
    m_block.expiryTurn = endless ? kNeverExpires : m_turnLifeSpan + turns;
}

// Creates, starts and attaches an effect in that order, since the later calls need the handle from
// the first. An empty name or a failed creation gives -1, the same value that marks an unused slot
// in the block, so callers can store the result unchecked.
int32_t ElectromagnetPayload::StartAttachedEffect(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return -1;
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const int32_t handle = EffectsMan::CreateEffect(name, kEffectPass, kWhite);
    if (handle == -1)
        return -1;
    TrackedVector2 at = {0.0f, 0.0f, 0};
    GetTrackedValue(kTrackKey_Pos2, &at);
    EffectsMan::StartEffectAt(handle, {at.x, at.y}, 1);
    EffectsMan::AttachEffect(handle, {GetHandle(), 0}, true);
    return handle;
}

// ---- the frame ----

float ElectromagnetPayload::Update(float gameTime)
{
    // A dying magnet still runs the base so that it returns to its pool.
    if ((GetLifeState() & kLife_Alive) == 0)
        return kLogicStep;
    const float step = BasePayload::Update(gameTime);
    if (GetLifeState() != kLife_Alive)
        return step;
    if (!IsExplosionScheduled())
    {
        // Damage is settled in one update and the explosion scheduled in a later one, when health
        // is found at 0. Once it is scheduled, neither branch runs again.
        if (GetHealth() > 0)
            ApplyPendingDamage();
        else
            ScheduleExplosion();
    }
    const XVector2f landscape = GetPosition();
    // Removal under water does not depend on the sinking flag, and it skips the position updates
    // below.
    if (IsUnderWater(landscape.y))
    {
        Kill();
        return step;
    }
    // Taken once per deployment. The flag also makes IsExplosionSuppressed answer true, and from
    // here the magnet collides with the ocean alone.
    if ((m_block.flags & kFlag_Sinking) == 0 && IsSinkingNow())
    {
        m_block.flags |= kFlag_Sinking;
        SetCollideWithGroups(kOceanOnly);
    }
    XVector2f at = landscape;
    const XVector2f world = LegacyLandscape::LandscapeToWorld(at);
    // The magnet can move after placement, so a playing sound is carried along with it.
    if (BaseSound* sound = PolaritySound(); sound != nullptr && sound->IsPlaying())
        sound->SetPosition(world.x, world.y);
    SetWorldPosition(world);
    SetMeshSpin(0.0f);
    return step;
}

float ElectromagnetPayload::RenderUpdate(float renderTime)
{
    const float step = BasePayload::RenderUpdate(renderTime);
    if (!m_debug || GetLifeState() != kLife_Alive)
        return step;
    const bool attract = m_block.attract != 0;
    const float* colour = attract ? m_attractColour : m_repelColour;
    DrawDebugRing(m_maxRange, colour);
    // A repelling magnet has no inner limit to show.
    if (attract)
        DrawDebugRing(m_minRange, colour);
    return step;
}

void ElectromagnetPayload::DrawDebugRing(float radius, const float* colour)
{
    ObjectDebugLines::Ring(GetWorldPosition(), radius, colour);
}

void ElectromagnetPayload::AddPendingDamage(int32_t amount, uint32_t slot)
{
    // The base call comes first so that the pending total read below includes this amount.
    BasePayload::AddPendingDamage(amount, slot);
    // Besides stopping a second smoke effect, this keeps a maximum health of 0 out of the division
    // below.
    if ((m_block.flags & kFlag_Smoking) != 0 || GetMaxHealth() <= 0)
        return;
    const int32_t pending = GetPendingDamage();
    // Compares the health that would be left with the maximum. With health 100 of 100, 60 pending
    // and a factor of 0.5, the share is 0.4 and smoke starts; with 40 pending it is 0.6 and
    // nothing happens.
    if (pending > 0 && m_damageHealthFactor >= float(GetHealth() - pending) / float(GetMaxHealth()))
    {
        if (IsSimulated() == 0)
            m_block.smokeEffect = StartAttachedEffect(m_damageParticle);
        // Set even where no effect is started, so the block's flags do not depend on whether the
        // object is simulated.
        m_block.flags |= kFlag_Smoking;
    }
}

// ---- the field ----

void ElectromagnetPayload::ApplyMagnetForce(const XVector2f& worldPosition, XVector2f* force)
{
    if (!IsOn() || force == nullptr)
        return;
    // Distances are taken from the magnet's previous world position, not its current one.
    const XVector2f magnet = GetPreviousWorldPosition();
    const XVector2f d = {magnet.x - worldPosition.x, magnet.y - worldPosition.y};
    const float r2 = d.x * d.x + d.y * d.y;
    const bool attract = m_block.attract != 0;
    // Squared distances are compared, which needs no root. A body exactly on the outer ring is
    // outside the field, and the negated test also rejects a distance that is not a number. An
    // attracting magnet lets go inside its inner range; a repelling one pushes all the way in.
    if (!(r2 < m_maxRange * m_maxRange) || (attract && r2 < m_minRange * m_minRange))
        return;
    // A 0 force at the outer ring is no field at all, even at the magnet itself, where the
    // inverse square would be 0 / 0; on the magnet the inner limit holds undivided.
    if (m_forceAtMaxRange == 0.0f)
        return;
    float f = m_forceAtMinRange;
    // The threshold is held against the squared distance, so it is reached at about 0.00003 units.
    if (r2 > kNoDistance)
    {
        // The law gives m_forceAtMaxRange at the outer ring and grows inwards up to the cap. With
        // range 100 and force 2 there, a body at 50 gets 2 * 10000 / 2500 = 8, or 5 if
        // m_forceAtMinRange is 5.
        const float law = m_forceAtMaxRange * m_maxRange * m_maxRange / r2;
        f = law < m_forceAtMinRange ? law : m_forceAtMinRange;
    }
    // At no distance the raw, almost zero offset stands in for a direction, which avoids dividing
    // by a zero length.
    XVector2f u = d;
    if (r2 > kNoDistance)
    {
        const float length = XMath::Sqrt(r2);
        u = {d.x / length, d.y / length};
    }
    if (attract)
    {
        force->x += f * u.x;
        force->y += f * u.y;
        return;
    }
    // The unit vector points from the body to the magnet, so repelling subtracts it.
    force->x -= f * u.x;
    force->y -= f * u.y;
    // In the band over and under the magnet a body is pushed off sideways too, away from it.
    const float ax = Abs(d.x);
    // The sideways push grows towards the centre line. With a tolerance of 10, f of 2 and a body 4
    // to the left, it is 2 * 6 = 12 to the left. A body exactly in line goes to the right, so it
    // cannot stay balanced there for want of a side.
    if (ax < m_tolerance)
        force->x += f * (m_tolerance - ax) * (magnet.x > worldPosition.x ? -1.0f : 1.0f);
}

// ---- turns and the end ----

void ElectromagnetPayload::OnNextTurn()
{
    if (!IsOn())
        return;
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const uint32_t turns = round != nullptr ? uint32_t(round->GetTurnCount()) : 0;
    if (turns < m_block.expiryTurn)
        return;
    // Only the on bit goes. The magnet keeps its place, its health and its collisions, while
    // ApplyMagnetForce and later calls of this method return at once.
    m_block.flags &= uint8_t(~kFlag_On);
    StopEffects();
    if (IsSimulated() == 0)
        StopFieldSounds(kSoundStop_FadeOut);
}

void ElectromagnetPayload::OnRoundEnd()
{
    if (IsSimulated() == 0)
        StopFieldSounds(kSoundStop_FadeOut);
}

void ElectromagnetPayload::Kill()
{
    BasePayload::Kill();
    StopEffects();
    if (IsSimulated() == 0)
        StopFieldSounds(kSoundStop_FadeOut);
}

void ElectromagnetPayload::StopEffects()
{
    StopParticleEffect(&m_block.smokeEffect);
    StopParticleEffect(&m_block.attractEffect);
    StopParticleEffect(&m_block.repelEffect);
}

void ElectromagnetPayload::StopFieldSounds(uint32_t mode)
{
    // Both sounds are stopped whatever the polarity, since a sound from an earlier deployment may
    // have had the other one.
    if (m_attractSound)
        m_attractSound->Stop(mode);
    if (m_repelSound)
        m_repelSound->Stop(mode);
}

BaseSound* ElectromagnetPayload::PolaritySound() const
{
    return m_block.attract != 0 ? m_attractSound.Get() : m_repelSound.Get();
}

void ElectromagnetPayload::StopParticleEffect(int32_t* handle)
{
    // The simulation test sits here because OnNextTurn and Kill call StopEffects without making
    // it.
    if (handle == nullptr || IsSimulated() != 0 || *handle == -1)
        return;
    // The effect is stopped while its handle is still held, then released. The slot goes back to
    // -1, so a second call does nothing.
    EffectsMan::StopEffect(*handle, 0);
    EffectsMan::ReleaseEffect(*handle);
    *handle = -1;
}

bool ElectromagnetPayload::OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue)
{
    if (hitter == nullptr || hitter->WasMagnetised())
        return false;
    const int32_t group = hitter->GetCollisionGroup();
    // A range test: it relies on the creature groups lying together between these two values.
    if (group >= kGroup_Skurl && group <= kGroup_SkurlInVehicle)
        return false;
    return BasePayload::OnHitBy(hitter, side, queue);
}
