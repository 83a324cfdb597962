/*
 * Runs a present that counts its delay in turns and explodes when the delay has been waited out.
 * Deploy finds it a spot, launches it and stores the turn number. ActAtTurnEnd wakes it once per
 * turn number by setting turnEnded, and Update does the rest: one frame works out the turns waited
 * and sets phaseEnd, and later frames wait for that time, then either go idle until the next turn
 * end or explode. The countdown lives in m_block, while names and speeds kept outside it are read
 * again by ReadKeptValues.
 */
#include "Skurls/Payload/Objects/TimeBombPayload.h"

#include <cmath>
#include <cstdio>

#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_TimeBombPayload = {0xD2A7431E, 0x6B58, 0x4C0F, {0xA3, 0x9E, 0x51, 0x0C, 0x7D, 0xB2, 0x84, 0xE6}};

HUX_GAME_CLASS_RECORD(TimeBombPayload, XEntityClass, BasePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(TimeBombPayload, BasePayload, &m_block)

namespace
{
// "UnwantedPresent"
constexpr uint32_t kEquip_UnwantedPresent = 33;
constexpr int32_t kPlayMode_Loop = 0;
constexpr uint32_t kStopFade = 1;
constexpr int32_t kExplosionInterest = 9;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// A NaN fails the comparison too, so it becomes 0 just as a negative value does.
float AtLeastZero(float v)
{
    return v > 0.0f ? v : 0.0f;
}

// word(k) followed by the suffix.
XString AnimationName(int32_t k, const XString& suffix)
{
    XString name(TimeBombPayload::TurnWord(k));
    name += suffix;
    return name;
}

// Signed, so that subtracting deployTurn can give a negative wait, which Update and
// BuildExplosionDesc both test for.
int32_t CurrentTurn()
{
    return int32_t(BaseTurnStats::GetTurnNumber());
}
} // namespace

IXUnknown* TimeBombPayload::Create()
{
    return static_cast<IXSerializable*>(new TimeBombPayload);
}

TimeBombPayload::TimeBombPayload(HuxClass* record) : BasePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Mine, 28);
    m_block = Block{};
    m_block.reserved32[0] = 20.0f;
    m_block.reserved32[1] = 0.1f;
    m_block.checkTurn = -1;
    m_block.reserved60 = -1;
}

TimeBombPayload::~TimeBombPayload() = default;

uint32_t TimeBombPayload::GetSourceEquip()
{
    return kEquip_UnwantedPresent;
}

// k counts from 1, so 3 gives "Three". Any k outside 1 to 5 takes the fallback instead of reading
// beyond the table; Update can ask for 0 or less once the wait exceeds the delay.
const char* TimeBombPayload::TurnWord(int32_t k)
{
    static const char* const kWords[] = {"One", "Two", "Three", "Four", "Five"};
    return k >= 1 && k <= 5 ? kWords[k - 1] : "";
}

void TimeBombPayload::Initialise()
{
    BasePayload::Initialise();
    // A simulated instance gets no sound object, so each use of m_fuseSound tests for null as
    // well. ReadKeptValues sets the event name before Deploy starts the sound.
    if (IsSimulated() == 0)
        m_fuseSound.Attach(BaseSound::Create("", this));
}

// ---- deployment ----

void TimeBombPayload::LoadTurnExplosions()
{
    // These values have no turn prefix and are copied into the description of each turn. The
    // others come from keys numbered from 1, so Turn1.PushYOffset fills entry 0.
    float repeatHit = -1.0f;
    float maxRepeat = 0.0f;
    bool limit = false;
    bool degrade = false;
    XString particle;
    XString sound;
    GetDefinitionFloat("RepeatHitTimer", &repeatHit);
    GetDefinitionFloat("MaxRepeatDamage", &maxRepeat);
    GetDefinitionBool("LimitDamage", &limit);
    GetDefinitionBool("DegradeDamage", &degrade);
    GetDefinitionText("ExplosionParticleName", &particle);
    GetDefinitionText("ExplosionSoundName", &sound);
    for (uint32_t i = 0; i < kTurns; ++i)
    {
        // Shared by the lambda and the direct snprintf below. The longest name,
        // SetsCurrentTeamDealingDamage, has 28 characters, so it fits with its prefix and
        // terminator.
        char key[48];
        const auto read = [&](const char* name, float* out) {
            std::snprintf(key, sizeof(key), "Turn%u.%s", i + 1, name);
            GetDefinitionFloat(key, out);
        };
        ExplosionDesc d({0.0f, 0.0f});
        read("PushYOffset", &d.pushYOffset);
        read("LandGougeRadius", &d.landGougeRadius);
        read("ShockRangeMin", &d.shockRangeMin);
        read("ShockRangeMax", &d.shockRangeMax);
        // The definition's minimum becomes the value at the far edge and its maximum the value
        // near the centre; the push forces below follow the same rule.
        read("ShockDamageMin", &d.shockDamageFar);
        read("ShockDamageMax", &d.shockDamageNear);
        read("PushRangeMin", &d.pushRangeMin);
        read("PushRangeMax", &d.pushRangeMax);
        read("PushForceMin", &d.pushForceFar);
        read("PushForceMax", &d.pushForceNear);
        std::snprintf(key, sizeof(key), "Turn%u.SetsCurrentTeamDealingDamage", i + 1);
        GetDefinitionBool(key, &d.setsCurrentTeamDealingDamage);
        d.repeatHitTime = repeatHit;
        d.maxRepeatDamage = maxRepeat;
        d.limitsDamage = limit;
        d.degradesDamage = degrade;
        d.SetParticleName(particle);
        d.SetSoundName(sound);
        d.interest = kExplosionInterest;
        m_block.turnExplosions[i] = d;
        read("EpicentreOffsetX", &m_block.epicentreOffsets[i][0]);
        read("EpicentreOffsetY", &m_block.epicentreOffsets[i][1]);
    }
}

// Tries the spawn point itself, then the point less the placement offset, then steps back against
// the direction until TryMoveTo accepts a position. If none within reach is accepted, the present
// ends up at the spawn point regardless.
void TimeBombPayload::PlaceBackingOff(const PayloadSpawnDesc& description)
{
    const XVector2f spawn = description.Position;
    XVector2f p = spawn;
    if (TryMoveTo(p))
        return;
    p = {p.x - description.PlacementOffset.x, p.y - description.PlacementOffset.y};
    // A direction too short to measure, or no number at all, backs straight up.
    XVector2f d = description.Direction;
    const float squared = d.x * d.x + d.y * d.y;
    if (std::isfinite(squared) && squared > 0.0f)
    {
        const float length = XMath::Sqrt(squared);
        d = {d.x / length, d.y / length};
    }
    else
        d = {0.0f, 1.0f};
    const CollisionMask* mask = GetCollisionMask();
    const float w = mask != nullptr ? float(mask->GetWidth()) : 0.0f;
    const float h = mask != nullptr ? float(mask->GetHeight()) : 0.0f;
    // A squared distance, which saves a root per step. A mask of 10 by 10 gives 400, so the search
    // ends beyond 20 units from the spawn point. With no mask the limit is 0, and the first
    // refused position away from the spawn point ends it.
    const float farthest = 2.0f * (w * w + h * h);
    while (!TryMoveTo(p))
    {
        const float dx = p.x - spawn.x;
        const float dy = p.y - spawn.y;
        // A spawn point that is no number is never within reach: put back there at once.
        if (!(dx * dx + dy * dy <= farthest))
        {
            SetPosition(spawn);
            return;
        }
        // The direction has length 1 here, so each step is one unit and the distance limit is sure
        // to end the loop.
        p = {p.x - d.x, p.y - d.y};
    }
}

// The values a deployment reads that the state block does not keep: a present loaded from a save
// into a world built afresh was never deployed there, and reads them again as it is loaded.
void TimeBombPayload::ReadKeptValues()
{
    // Emptied before reading, so that a name from an earlier deployment cannot linger if the
    // definition supplies none.
    m_impactEffect = XString();
    m_impactSound = XString();
    GetDefinitionText("ImpactEffect", &m_impactEffect);
    GetDefinitionText("ImpactSound", &m_impactSound);
    GetDefinitionFloat("PayloadDeathDelay", &m_deathDelay);
    GetDefinitionFloat("UprightSpeed", &m_uprightSpeed);
    if (IsSimulated() == 0)
    {
        m_unwrapSound = XString();
        GetDefinitionText("UnwrapSound", &m_unwrapSound);
        XString fuse;
        GetDefinitionText("FuseSound", &fuse);
        if (BaseSound* sound = m_fuseSound.Get())
            sound->SetEventName(fuse);
        GetDefinitionFloat("LoseInterestTime", &m_loseInterest);
        // Interest must last at least as long as the retreat time: a definition value of 2 with a
        // retreat time of 5 becomes 5.
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance(); turn != nullptr && m_loseInterest < turn->GetRetreatTime())
            m_loseInterest = turn->GetRetreatTime();
    }
    m_idleAnim = XString();
    m_explosionAnim = XString();
    m_switchEffect = XString();
    GetDefinitionText("IdleAnimName", &m_idleAnim);
    GetDefinitionText("ExplosionAnimName", &m_explosionAnim);
    GetDefinitionText("SwitchEffect", &m_switchEffect);
}

void TimeBombPayload::Deploy(const PayloadSpawnDesc& description)
{
    BasePayload::Deploy(description);
    StopMeshAnimation();
    EnsureTrailEffect();
    m_block.spawn[0] = description.Position.x;
    m_block.spawn[1] = description.Position.y;
    m_block.direction[0] = description.Direction.x;
    m_block.direction[1] = description.Direction.y;
    AddToCollisionGroup();
    SetMeshSpin(0.0f);
    // A reduced mask is in force while a place is sought; the full kCollideGroups follows once
    // position and velocity are set.
    SetCollideWithGroups(2);
    PlaceBackingOff(description);
    XVector2f at = GetPosition();
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(at));

    float mass = 0.0f, air = 0.0f, wind = 0.0f, gravity = 0.0f, bounceX = 0.0f, bounceY = 0.0f, friction = 0.0f,
          force = 0.0f;
    GetDefinitionFloat("Mass", &mass);
    GetDefinitionFloat("AirFriction", &air);
    GetDefinitionFloat("WindResponse", &wind);
    GetDefinitionFloat("GravityResponse", &gravity);
    GetDefinitionFloat("BounceLevel_X", &bounceX);
    GetDefinitionFloat("BounceLevel_Y", &bounceY);
    GetDefinitionFloat("BounceFriction", &friction);
    GetDefinitionFloat("LaunchForce", &force);
    m_block.impactAirTime = 0.0f;
    GetDefinitionFloat("ImpactAirTime", &m_block.impactAirTime);
    // Must come before the idle animation is requested and before loseInterestTime is set, since
    // both use values read here.
    ReadKeptValues();

    SetMass(AtLeastZero(mass));
    SetAirDrag(air < 0.0f ? 0.0f : (air > 1.0f ? 1.0f : air));
    SetWindFactor(AtLeastZero(wind));
    SetGravityScale(AtLeastZero(gravity));
    SetBounce(AtLeastZero(bounceX));
    SetVerticalBounce(AtLeastZero(bounceY));
    SetFrictionScale(AtLeastZero(friction));
    SetWaterDrag(PlacedWaterDrag(description.Position));
    force = AtLeastZero(force);
    // The direction is not normalised here, so its length scales the launch speed along with the
    // force.
    SetVelocity({description.Direction.x * force, description.Direction.y * force});
    SetCollideWithGroups(kCollideGroups);
    SetCanClimb(false);
    SetCollidable(true);
    StorePreviousState();

    m_block.deployTurn = CurrentTurn();
    uint32_t most = 0;
    GetDefinitionUint("MaxTurnDelay", &most);
    m_block.maxTurnDelay = most > kTurns ? kTurns : most;
    const float fuse = description.FuseTime;
    // The upper limit is tested first, so a huge fuse time is never cast to an integer. With a
    // limit of 3, a fuse of 2.7 gives 2 and 9 gives 3; a negative or NaN fuse gives 0.
    m_block.turnDelay = fuse > float(m_block.maxTurnDelay) ? m_block.maxTurnDelay : (fuse > 0.0f ? uint32_t(fuse) : 0u);

    m_block.impactAirTimer = 0.0f;
    m_block.turnsWaited = -1;
    m_block.sinkingHandled = 0;
    m_block.turnEnded = 0;
    // No real turn number equals -1, so the first ActAtTurnEnd acts even in the turn of
    // deployment. checkPending then makes Update work out the wait first.
    m_block.lastTurnSeen = -1;
    m_block.checkPending = 1;
    m_block.checkTurn = CurrentTurn();

    RequestAnimation(AnimationName(int32_t(m_block.turnDelay), m_idleAnim));
    if (IsSimulated() == 0)
    {
        if (BaseMesh* mesh = GetMesh())
            mesh->ReloadAnimationSet();
        if (BaseSound* sound = m_fuseSound.Get())
        {
            const XVector2f world = GetWorldPosition();
            if (sound->IsPlaying())
                sound->SetPosition(world.x, world.y);
            else
                sound->PlayAt(world.x, world.y, 0);
        }
    }
    LoadTurnExplosions();
    m_block.loseInterestTime = description.LaunchTime + m_loseInterest;
}

void TimeBombPayload::RequestAnimation(const XString& name)
{
    // The request is stored even when the name is empty, but the mesh is then left as it is.
    m_requested = name;
    if (!name.IsEmpty())
        PlayMeshAnimation(name, kPlayMode_Loop, false, true);
}

void TimeBombPayload::PostSnapshotLoad()
{
    BasePayload::PostSnapshotLoad();
    for (ExplosionDesc& explosion : m_block.turnExplosions)
        explosion.HoldLoaded();
    // A NaN or infinite end time would never be reached and the present would hang in its phase; 0
    // counts as already past.
    if (!std::isfinite(m_block.phaseEnd))
        m_block.phaseEnd = 0.0f;
    if (GetLifeState() == kLife_Alive)
        ReadKeptValues();
}

// ---- the turn's end ----

bool TimeBombPayload::ActAtTurnEnd()
{
    // Acts once per turn number. A repeated call in the same turn returns false, which keeps a
    // present that has gone idle from being woken again before the turn number changes.
    if (GetLifeState() != kLife_Alive || CurrentTurn() == m_block.lastTurnSeen)
        return false;
    m_block.lastTurnSeen = CurrentTurn();
    if (IsSimulated() == 0)
        if (BaseSound* sound = m_fuseSound.Get())
        {
            const XVector2f world = GetWorldPosition();
            if (sound->IsPlaying())
            {
                sound->SetPosition(world.x, world.y);
                // The number of turns since deployment: deployed in turn 4 and called in turn 6,
                // this is 2.
                sound->SetParameter("Turn Time", float(CurrentTurn() - m_block.deployTurn));
            }
            else
                sound->PlayAt(world.x, world.y, 0);
        }
    // Hands control to the countdown branches of Update, which stay in charge until Idle clears
    // the flag or the present explodes.
    m_block.turnEnded = 1;
    if (!HasActivity())
        RegisterActivity();
    SetActivityInterest(kInterest_Waiting);
    SetActivityState(true);
    if (IsSimulated() == 0 && m_block.unwrapSoundPending != 0)
    {
        PlayAt(m_unwrapSound, m_block.soundPosition);
        m_block.unwrapSoundPending = 0;
    }
    return true;
}

void TimeBombPayload::PlayAt(const XString& name, const float (&at)[2])
{
    if (!name.IsEmpty())
        SoundMan::PlaySoundAt(name, {at[0], at[1]});
}

void TimeBombPayload::Rest()
{
    if (HasActivity())
    {
        SetActivityState(false);
        SetActivityInterest(kInterest_None);
    }
}

void TimeBombPayload::Idle()
{
    // Sets up the next turn end: with checkPending raised again, the next waking recomputes the
    // turns waited instead of using the old count.
    m_block.checkPending = 1;
    m_block.turnEnded = 0;
    Rest();
}

// ---- the frame ----

float TimeBombPayload::Update(float gameTime)
{
    const float step = BasePayload::Update(gameTime);
    if (GetLifeState() != kLife_Alive)
        return step;
    TickTimer(m_block.impactAirTimer);
    // Done once per deployment, as sinkingHandled is reset by Deploy and Kill. From here on the
    // present meets nothing but the ocean.
    if (IsSinkingNow() && m_block.sinkingHandled == 0)
    {
        SetCollideWithGroups(kOceanOnly);
        m_block.sinkingHandled = 1;
        Rest();
    }
    if (m_block.impactSoundPending != 0)
    {
        PlayAt(m_impactSound, m_block.soundPosition);
        m_block.impactSoundPending = 0;
    }

    const float t = gameTime;
    if (m_block.turnEnded == 0)
    {
        const XVector2f v = GetVelocity();
        // Compares squared speed, so the present counts as still below a speed of 0.01.
        if (v.x * v.x + v.y * v.y < 1e-4f)
        {
            StopTrailEffect();
            // Brings the spin into the range -0.5 to 0.5, so that the present rights itself the
            // shorter way round. A spin of 1.75 becomes 0.75 and then -0.25.
            float s = GetMeshSpin();
            if (s > 1.0f || s < -1.0f)
                s = std::fmod(s, 1.0f);
            if (s > 0.5f)
                s -= 1.0f;
            else if (s < -0.5f)
                s += 1.0f;
            // The spin shrinks by a fixed share per update: a factor of 0.9 takes -0.25 to -0.225.
            // The clamp stops a high upright speed from swinging it past upright.
            const float k = 1.0f - kLogicStep * m_uprightSpeed;
            SetMeshSpin(s * (k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k)));
            if (m_block.loseInterestTime > 0.0f && m_block.loseInterestTime < t)
                Rest();
        }
        else
        {
            SetMeshSpin(GetSpinAngle());
            // While the present moves, the deadline is pushed ahead, so interest is lost only
            // after it has lain still for m_loseInterest.
            m_block.loseInterestTime = t + m_loseInterest;
        }
    }
    else if (m_block.checkPending != 0)
    {
        // Runs in one frame per waking. It only chooses phaseEnd and starts the animation; acting
        // on the result is left to the branch below, from the next update on.
        m_block.checkPending = 0;
        m_block.turnsWaited = CurrentTurn() - m_block.deployTurn;
        const int32_t waited = m_block.turnsWaited;
        // The delay is used up, so only the death delay remains before the explosion. A delay of 0
        // does not match at a wait of 0, which is left to go idle.
        if (waited == -1 || (waited != 0 && waited == int32_t(m_block.turnDelay)))
            m_block.phaseEnd = t + m_deathDelay;
        else if (waited == 0)
            m_block.phaseEnd = 0.0f;
        else
        {
            m_block.checkTurn = CurrentTurn();
            m_block.phaseEnd = 0.0f;
            if (HasChainedPayloads())
                SpawnChainedPayloads(GetLandscapePosition(), -1, t);
            // Plays the word still on show before the count drops. With a delay of 3 after one
            // turn, this asks for "Three", and the idle animation that follows is for "Two".
            const XString name = AnimationName(int32_t(m_block.turnDelay) - waited + 1, m_explosionAnim);
            StopMeshAnimation();
            RequestAnimation(name);
            BaseMesh* mesh = GetMesh();
            // The phase lasts as long as the animation. Without a mesh the length is 0, so the
            // phase is over by the next update.
            m_block.phaseEnd = t + (mesh != nullptr ? mesh->GetAnimationLengthByName(name) : 0.0f);
            if (IsSimulated() == 0)
            {
                m_block.unwrapSoundPending = 1;
                const XVector2f world = GetWorldPosition();
                m_block.soundPosition[0] = world.x;
                m_block.soundPosition[1] = world.y;
                if (!m_switchEffect.IsEmpty())
                    EffectsMan::SpawnTransientEffect(m_switchEffect, 16, world, kWhite);
            }
        }
    }
    else
    {
        const int32_t waited = m_block.turnsWaited;
        if (waited == 0)
        {
            // However long its delay, a present that finds no turn passed waits for the next
            // turn end and lets this one go on.
            Idle();
        }
        else if (waited > 0 && waited < int32_t(m_block.turnDelay))
        {
            // The count has dropped but turns remain, so once the animation has run its length the
            // present goes back to waiting with the lower number.
            if (t >= m_block.phaseEnd)
            {
                Idle();
                StopMeshAnimation();
                RequestAnimation(AnimationName(int32_t(m_block.turnDelay) - waited, m_idleAnim));
            }
        }
        else if (t >= m_block.phaseEnd)
        {
            if (IsSimulated() == 0)
                if (BaseSound* sound = m_fuseSound.Get(); sound != nullptr && sound->IsPlaying())
                    sound->Stop(kStopFade);
            Explode(GetLandscapePosition());
            // Explode has killed the present and reset its block, so nothing further may be done
            // with it in this update.
            return step;
        }
    }

    if (IsSimulated() == 0)
        if (BaseSound* sound = m_fuseSound.Get(); sound != nullptr && sound->IsPlaying())
        {
            const XVector2f world = GetWorldPosition();
            sound->SetPosition(world.x, world.y);
        }
    return step;
}

// ---- contact, explosion ----

bool TimeBombPayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    // Queues the sound for Update to play and spawns the effect, but only if the timer has run out
    // since the last contact.
    if (IsSimulated() == 0 && !(m_block.impactAirTimer > 0.0f))
    {
        m_block.impactSoundPending = 1;
        const XVector2f world = GetWorldPosition();
        m_block.soundPosition[0] = world.x;
        m_block.soundPosition[1] = world.y;
        if (!m_impactEffect.IsEmpty())
            EffectsMan::SpawnTransientEffect(m_impactEffect, 16, world, kWhite);
    }
    // Restarted at each contact, even a silent one, so a present that keeps rolling or scraping
    // makes no new impact until it has gone impactAirTime without touching anything.
    m_block.impactAirTimer = m_block.impactAirTime;
    return BasePayload::OnCollide(other, side);
}

// The creature test is a range, so it relies on the creature groups being numbered between
// kGroup_Skurl and kGroup_SkurlRoping. A null hitter goes on to the base class.
bool TimeBombPayload::OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue)
{
    // Creatures do not push the present.
    if (hitter != nullptr && hitter->GetCollisionGroup() >= kGroup_Skurl && hitter->GetCollisionGroup() <= kGroup_SkurlRoping)
        return false;
    return BasePayload::OnHitBy(hitter, side, queue);
}

ExplosionDesc TimeBombPayload::BuildExplosionDesc()
{
    int32_t index = 2;
    if (IsSimulated() == 0)
    {
        // The entry is chosen by turns actually waited, not by the delay set: one turn gives entry
        // 0, read from the Turn1 keys. Five turns or more give entry 4, as does exploding in the
        // turn of deployment, where the result is -1.
        index = CurrentTurn() - m_block.deployTurn - 1;
        if (index < 0 || index > 3)
            index = 4;
    }
    ExplosionDesc d = m_block.turnExplosions[index];
    const XVector2f at = GetLandscapePosition();
    // The offset is a world one (y up) added to the landscape position (y down).
    d.SetPosition({at.x + m_block.epicentreOffsets[index][0], at.y - m_block.epicentreOffsets[index][1]});
    d.SetSimulationIndex(GetSimulationIndex());
    d.ComputeRadius();
    d.sourceValue = GetLauncherPhysicsIndex();
    d.attackerTeam = GetOwnerTeam();
    d.attackerCreature = GetOwnerSkurlId();
    return d;
}

// The point passed in is ignored; BuildExplosionDesc takes the present's own position and adds the
// offset for the turn.
void TimeBombPayload::Explode(const XVector2f&)
{
    if (!HasActivity())
        RegisterActivity();
    SetActivityState(true);
    SetActivityInterest(kExplosionInterest);
    // Must be built before Kill, which resets the deployTurn that selects the entry.
    const ExplosionDesc d = BuildExplosionDesc();
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->TriggerExplosion(d);
    Kill();
    if (IsSimulated() == 0)
        if (PostProcessor* post = PostProcessor::GetInstance())
            post->PlayExplosionEffects(GetPostProcess());
}

void TimeBombPayload::Kill()
{
    // The base class runs first, then the countdown is cleared. turnEnded and lastTurnSeen are
    // left alone, as Deploy sets both before the present is used again.
    BasePayload::Kill();
    m_block.deployTurn = 0;
    m_block.turnDelay = 0;
    m_block.maxTurnDelay = 0;
    m_block.turnsWaited = 0;
    m_block.checkTurn = -1;
    m_block.phaseEnd = 0.0f;
    m_block.checkPending = 0;
    m_block.loseInterestTime = 0.0f;
    m_block.sinkingHandled = 0;
    StopMeshAnimation();
}
