// The crate's presentation and its end: the crate and spawn-effect meshes, the four crate-mesh
// animations, the six sounds, the vital effect, the landing's particle and impact sound, and
// the destruction (blast, screen effects, chained payloads). Simulation copies show and play
// nothing; what the logic keeps (pending animation, the impact seen) is in the crate's block.
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/ES_EntityManager.h"
#include "XApp/GeneralRandom.h"
#include "XApp/LogicalRandom.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr const char* kCrateMeshPass = "FWDP_Transparent:WS_RenderGeometry_GameMID";
constexpr const char* kSpawnMeshPass = "FWDP_Transparent:WS_RenderGeometry_GameFG";
// This table and the loop flags below are indexed by BaseCrate::Animation and must keep its order.
// Fall and Idle repeat until replaced; Close and Land play once.
constexpr const char* kAnimationNames[BaseCrate::kAnimCount] = {"Fall", "Close", "Land", "Idle"};
constexpr bool kAnimationLoops[BaseCrate::kAnimCount] = {true, false, false, true};
constexpr int32_t kEffectPass = 3;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kVitalFxDegrees = -90.0f;
constexpr float kEnvironmentScale = 300.0f;
constexpr float kTwoPi = 6.28318530717958647692f;
} // namespace

void BaseCrate::CreatePresentation()
{
    // A later Setup keeps the meshes and sounds already made. Simulated crates get none, which is
    // why the methods below accept a null mesh or sound.
    if (IsSimulated() != 0 || m_mesh != nullptr)
        return;
    m_mesh = static_cast<BaseMesh*>(AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "BaseCrate", "mesh"));
    m_spawnMesh = static_cast<BaseMesh*>(
        AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "BaseCrate", "spawn effect"));
    // A sound with an empty name is left null, and GetSound passes that on to callers as nothing
    // to play.
    for (uint32_t i = 0; i < CrateDesc::kSoundCount; ++i)
        if (!m_desc.sounds[i].IsEmpty())
            m_sounds[i].Attach(BaseSound::Create(static_cast<const char*>(m_desc.sounds[i]), this));
}

BaseSound* BaseCrate::GetSound(uint32_t sound) const
{
    return sound < CrateDesc::kSoundCount ? m_sounds[sound].Get() : nullptr;
}

void BaseCrate::ShowCrateMesh(const XVector2f& worldPosition)
{
    if (m_mesh == nullptr || IsSimulationCopy())
        return;
    // The vital mesh replaces the type's own, so a vital crate of any type looks the same.
    m_mesh->SetMeshName(m_saved.crate.vital != 0 ? "VitalCrate" : static_cast<const char*>(m_desc.typeName));
    m_mesh->SetRenderPass(kCrateMeshPass);
    // The depth is tuned in hundredths: a crateZPos of 50 puts the mesh at 0.5. MoveCrateMesh uses
    // the same formula, and the two have to agree or the crate would change depth on its first
    // move.
    m_mesh->SetPosition(worldPosition.x, worldPosition.y, m_desc.crateZPos * 0.01f);
    m_mesh->SetScale(1.0f, 1.0f, 0.01f);
    m_mesh->SetVisible(true);
    m_mesh->Resume();
}

void BaseCrate::ShowSpawnEffect(const XVector2f& worldPosition)
{
    if (m_spawnMesh == nullptr || IsSimulationCopy())
        return;
    m_spawnMesh->SetMeshName(static_cast<const char*>(m_desc.spawnEffect));
    m_spawnMesh->SetRenderPass(kSpawnMeshPass);
    m_spawnMesh->SetScale(1.0f, 1.0f, 0.01f);
    m_spawnMesh->SetVisible(true);
    m_spawnMesh->SetPosition(worldPosition.x, worldPosition.y, m_desc.crateZPos * 0.01f);
    m_spawnMesh->Resume();
    // Plays once from the start. The mesh itself stays visible until the crate reaches Idle or its
    // meshes are hidden.
    m_saved.crate.spawnAnimation = m_spawnMesh->SetAnimationByName("Go", false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
}

void BaseCrate::MoveCrateMesh()
{
    if (m_mesh == nullptr || IsSimulated() != 0)
        return;
    const XVector2f at = GetWorldPosition();
    m_mesh->SetPosition(at.x, at.y, m_desc.crateZPos * 0.01f);
}

void BaseCrate::StopCrateAnimations()
{
    if (m_mesh == nullptr)
        return;
    for (uint32_t which : {kAnim_Close, kAnim_Idle, kAnim_Land, kAnim_Fall})
        if (m_animations[which] >= 0)
            m_mesh->StopAnimation(m_animations[which]);
    // Forgetting the current animation makes the next PlayAnimation start it afresh instead of
    // taking it as still running.
    m_saved.crate.currentAnimation = -1;
}

// With reload set, both meshes are also asked to load again; Explode wants that, while Setup,
// Update and Kill only hide them.
void BaseCrate::HideMeshes(bool reload)
{
    if (m_mesh != nullptr)
    {
        m_mesh->SetVisible(false);
        StopCrateAnimations();
        if (reload)
            m_mesh->RequestReload();
    }
    if (m_spawnMesh != nullptr)
    {
        m_spawnMesh->SetVisible(false);
        m_spawnMesh->StopAnimationByName("Go");
        if (reload)
            m_spawnMesh->RequestReload();
    }
}

// Every index is overwritten, with -1 while no animation set is loaded, so none from an earlier
// mesh can linger.
void BaseCrate::LookUpAnimations()
{
    const bool loaded = m_mesh != nullptr && m_mesh->HasAnimationSet();
    for (uint32_t i = 0; i < kAnimCount; ++i)
        m_animations[i] = loaded ? m_mesh->FindAnimation(kAnimationNames[i]) : -1;
}

// Starts what the state code or a collision has queued, then checks whether a landing has
// finished. The Idle queued by that check waits for the next call, because the pending slot was
// emptied just before.
void BaseCrate::UpdateAnimation(float)
{
    CrateBlock& b = m_saved.crate;
    if (b.pendingAnimation != kNoPendingAnimation)
    {
        PlayAnimation(b.pendingAnimation);
        // Emptied even if PlayAnimation could not start anything, so an animation the mesh lacks
        // is dropped, not retried each frame.
        b.pendingAnimation = kNoPendingAnimation;
    }
    const int32_t land = m_animations[kAnim_Land];
    // Land counts as over when the mesh or its animation set is gone, when it was not started, or
    // when its time is zero or less. Without the first cases, a crate whose mesh went away would
    // stay marked as landing.
    if (land >= 0 && b.currentAnimation == land &&
        (m_mesh == nullptr || !m_mesh->HasAnimationSet() || !m_mesh->IsAnimationStarted(land) ||
         m_mesh->GetAnimationTime(land) <= 0.0f))
        b.pendingAnimation = kAnim_Idle;
}

void BaseCrate::PlayAnimation(uint32_t which)
{
    // The range test also turns away kNoPendingAnimation, which lies past the last real index.
    if (IsSimulationCopy() || m_mesh == nullptr || which >= kAnimCount)
        return;
    // The mesh loads on its own time: an index not known at the spawn is looked up now.
    if (m_animations[which] < 0)
        LookUpAnimations();
    const int32_t index = m_animations[which];
    // The mesh has no such animation or is not loaded yet: whatever was playing goes on, and
    // currentAnimation still names it.
    if (index < 0)
        return;
    // The idle's random start is the mesh's alone: it draws from the unsynchronised generator,
    // so whether a mesh is loaded never moves the match's numbers.
    const float start = which == kAnim_Idle ? m_mesh->GetAnimationLength(index) * GeneralRandom::GetFloat() : 0.0f;
    CrateBlock& b = m_saved.crate;
    // A new animation stops the old one first. Asking for the one already current only resets its
    // speed and moves it to the start point, which is 0 except for Idle; an Idle 2 seconds long
    // with a draw of 0.25 begins at 0.5.
    if (b.currentAnimation != index)
    {
        if (b.currentAnimation >= 0)
            m_mesh->StopAnimation(b.currentAnimation);
        const bool loop = kAnimationLoops[which];
        m_mesh->SetAnimationByIndex(index, loop, false, loop ? BaseMesh::kPlayLoop : BaseMesh::kPlayOnce, 0, 1.0f, start);
    }
    else
    {
        m_mesh->SetAnimationSpeed(index, 1.0f);
        if (start >= 0.0f)
            m_mesh->SetAnimationTime(false, index, start);
    }
    b.currentAnimation = index;
}

// Does not look at the silent flag; that test belongs to PlaySound, so a direct call is heard even
// from a silent crate.
void BaseCrate::PlaySoundAt(uint32_t sound, const XVector2f& worldPosition)
{
    BaseSound* made = GetSound(sound);
    if (made != nullptr && !IsSimulationCopy())
        made->PlayAt(worldPosition.x, worldPosition.y, 0);
}

void BaseCrate::PlaySound(uint32_t sound)
{
    if (m_saved.crate.silent != 0)
        return;
    PlaySoundAt(sound, GetWorldPosition());
}

void BaseCrate::SpawnParticle(const XString& name)
{
    if (!name.IsEmpty() && IsSimulated() == 0)
        EffectsMan::SpawnTransientEffect(static_cast<const char*>(name), kEffectPass, GetWorldPosition(), kWhite);
}

void BaseCrate::StartVitalEffect()
{
    CrateBlock& b = m_saved.crate;
    if (m_mesh == nullptr || IsSimulationCopy())
        return;
    // The effect is created once and its handle is kept after StopVitalEffect, so a later vital
    // drop starts the same effect again.
    if (b.vitalEffect < 0 && !m_desc.vitalFxParticle.IsEmpty())
        b.vitalEffect = EffectsMan::CreateEffect(static_cast<const char*>(m_desc.vitalFxParticle), kEffectPass, kWhite);
    // Leaves when no effect could be made, or when one is already running, so a second call does
    // not start it twice.
    if (b.vitalEffect < 0 || b.vitalEffectStarted != 0)
        return;
    b.vitalEffectStarted = 1;
    EffectsMan::StartEffectAt(b.vitalEffect, GetWorldPosition(), 1);
    // Without a locator name the effect is not tied to the mesh and stays where it was started.
    if (!m_desc.vitalFxLocator.IsEmpty())
        EffectsMan::AttachEffectToMesh(b.vitalEffect, m_mesh, static_cast<const char*>(m_desc.vitalFxLocator), false,
                                       false, false, kVitalFxDegrees);
}

void BaseCrate::StopVitalEffect()
{
    CrateBlock& b = m_saved.crate;
    if (IsSimulationCopy() || b.vitalEffectStarted == 0)
        return;
    if (b.vitalEffect >= 0)
        EffectsMan::StopEffect(b.vitalEffect, 1);
    // Only the running flag is cleared; the handle stays for the next start.
    b.vitalEffectStarted = 0;
}

float BaseCrate::RenderUpdate(float renderTime)
{
    const float step = PhysicsEntity::RenderUpdate(renderTime);
    const CrateBlock& b = m_saved.crate;
    if (b.vitalEffectStarted != 0 && b.vitalEffect >= 0 && !IsSimulationCopy())
    {
        // The world's wind stands for its environment: the vital effect leans with it.
        const WS_System* world = WS_System::GetInstance();
        const float wind = world != nullptr ? world->GetWind() : 0.0f;
        // Wind acts along x only: a wind of 0.2 gives 60, and with no world the vector is zero.
        EffectsMan::SetEffectEmitterVector(b.vitalEffect, {wind * kEnvironmentScale, 0.0f, 0.0f});
    }
    return step;
}

// A mesh that does not exist counts as ready, so a crate without presentation does not hold up the
// pause.
int32_t BaseCrate::IsReadyToPause(float time)
{
    if (IsSimulationCopy())
        return 1;
    return (m_mesh == nullptr || m_mesh->IsReadyToPause(time) != 0) &&
                   (m_spawnMesh == nullptr || m_spawnMesh->IsReadyToPause(time) != 0)
               ? 1
               : 0;
}

bool BaseCrate::OnHitBy(PhysicsEntity*, int32_t, bool)
{
    return false;
}

// The base class's answer is returned unchanged on every path; what is added here only records the
// impact. It touches just the saved block, and PlayImpact does the showing.
bool BaseCrate::OnCollide(PhysicsEntity* other, int32_t side)
{
    const bool answer = PhysicsEntity::OnCollide(other, side);
    if (IsSimulated() != 0)
        return answer;
    const XVector2f v = GetVelocity();
    const float speed = XMath::Sqrt(v.x * v.x + v.y * v.y);
    CrateBlock& b = m_saved.crate;
    // Slow contacts, such as a crate settling on land, are ignored. The negated test also rejects
    // a speed that is not a number.
    if (!(speed > b.impactThreshold))
        return answer;
    // The step may run on a worker: the particle and the sound wait for the crate's next frame.
    if (b.impactEffectShown == 0)
    {
        b.pendingAnimation = kAnim_Land;
        b.impactEffectShown = 1;
        m_saved.content.landingDue = 1;
    }
    if (m_sounds[CrateDesc::kSound_Impact])
    {
        // With a full speed of 10, a speed of 5 gives 0.5 and 25 is held at 1. A full speed of
        // zero or less would make the division meaningless, so it gives full loudness. If several
        // impacts come before the next frame, the last one's loudness is kept.
        const float loudness = b.impactFullSpeed > 0.0f ? speed / b.impactFullSpeed : 1.0f;
        m_saved.content.impactLoudness = loudness < 0.0f ? 0.0f : loudness > 1.0f ? 1.0f : loudness;
        m_saved.content.impactDue = 1;
    }
    return answer;
}

void BaseCrate::PlayImpact()
{
    ContentBlock& c = m_saved.content;
    if (c.landingDue != 0)
        SpawnParticle(m_desc.landParticle);
    if (c.impactDue != 0)
        if (BaseSound* impact = GetSound(CrateDesc::kSound_Impact))
        {
            // Set before the sound starts, so that it begins at this impact's loudness.
            impact->SetParameter("Velocity", c.impactLoudness);
            PlaySound(CrateDesc::kSound_Impact);
        }
    // Cleared whether or not anything was played, so a silent crate does not save the impact up
    // for later.
    c.landingDue = c.impactDue = 0;
}

void BaseCrate::ApplyExplosion(const ExplosionDesc& description)
{
    // A blast from a shot simulation is only reported to the shot manager. It must not damage or
    // move the real crate, so this test comes before the others.
    if (description.GetSimulationIndex() != -1)
    {
        if (AIShotMan* shots = AIShotMan::GetInstance())
            shots->OnSimulatedExplosionHit(description, this);
        return;
    }
    if (m_saved.crate.indestructible != 0)
    {
        // Gives the body gravity and its collisions again, so that it can fall if the blast took
        // the land from under it.
        SetGravityResponse(m_desc.gravityResponse);
        ApplyPhysicsSettings();
        return;
    }
    const float damage = description.ComputeShockDamage(this);
    // The fraction is cut off: 12.7 becomes 12. The damage is only queued here; UpdateState
    // applies it through ApplyPendingDamage, where the crate's destruction is decided.
    if (damage > 0.0f)
        AddPendingDamage(int32_t(damage), 0);
}

void BaseCrate::Kill()
{
    HideMeshes(false);
    PhysicsEntity::Kill();
}

// The order matters: the crate leaves play, which turns its collisions off, before its payloads
// appear around it and before the base class sets off the blast.
void BaseCrate::Explode(const XVector2f& at)
{
    if (!IsSimulationCopy())
    {
        if (PostProcessor* post = PostProcessor::GetInstance())
            post->PlayExplosionEffects(m_postProcess);
        SetActivityInterest(m_desc.explodingInterest);
        // Hides the meshes here, not in the next Update, and asks for them again so the pooled
        // crate can be reused.
        HideMeshes(true);
    }
    SetState(kCrateState_OutOfPlay);
    // Explode is given no time, so the payloads are launched at the time of the crate's last
    // Update.
    SpawnChainedPayloads(m_saved.crate.lastUpdateTime);
    DestructibleEntity::Explode(at);
}

bool BaseCrate::FillExplosionDesc(ExplosionDesc& description, const XVector2f& at)
{
    description.SetPosition(at);
    description.pushYOffset = m_desc.pushYOffset;
    description.landGougeRadius = m_desc.landGougeRadius;
    description.shockRangeMin = m_desc.shockRangeMin;
    description.shockRangeMax = m_desc.shockRangeMax;
    // The tuning names the damage by size, the description by distance: the maximum applies near
    // the blast and the minimum far away. The push forces below pair up the same way.
    description.shockDamageNear = m_desc.shockDamageMax;
    description.shockDamageFar = m_desc.shockDamageMin;
    description.pushRangeMin = m_desc.pushRangeMin;
    description.pushRangeMax = m_desc.pushRangeMax;
    description.pushForceNear = m_desc.pushForceMax;
    description.pushForceFar = m_desc.pushForceMin;
    description.sourceValue = GetPhysicsBlock().physicsIndex;
    // Called once the ranges above are filled in, as the radius is worked out from the
    // description.
    description.ComputeRadius();
    description.SetParticleName(static_cast<const char*>(m_desc.explosionParticleName));
    description.SetSoundName(static_cast<const char*>(m_desc.sounds[CrateDesc::kSound_Destroyed]));
    return true;
}

void BaseCrate::ReleaseChainedPayloads(int32_t simulationIndex, float gameTime)
{
    SpawnChainedPayloads(gameTime, simulationIndex);
}

void BaseCrate::SpawnChainedPayloads(float gameTime, int32_t simulationIndex)
{
    const uint32_t kind = FindPayloadKind(static_cast<const char*>(m_desc.chainedPayloadId));
    PayloadMan* payloads = PayloadMan::Get();
    // An unknown or missing payload id, a count of zero or no manager ends the call before any
    // random number is drawn.
    if (kind >= kPayload_Max || m_desc.chainedPayloads == 0 || payloads == nullptr)
        return;
    const XVector2f from = GetPosition();
    const float p = m_desc.chainedPower / 100.0f;
    const float v = m_desc.chainedPowerVariance / 100.0f;
    for (uint32_t i = 0; i < m_desc.chainedPayloads; ++i)
    {
        // Two draws for each payload, in this order, from the match's own generator. Adding,
        // dropping or swapping a draw would change the numbers that everything after it gets.
        const float r1 = LogicalRandom::GetFloat();
        const float r2 = LogicalRandom::GetFloat();
        // Direction 0 points up; the spray spreads either side of it.
        const float angle = kTwoPi * (m_desc.chainedDirection / 360.0f + (r2 - 0.5f) * m_desc.chainedSprayAngle / 360.0f);
        float s = 0.0f;
        float c = 0.0f;
        XMath::SinCos(&s, &c, angle);
        // The variance only takes power away: power 80 and variance 25 give speeds from 0.6 up to
        // 0.8, and r1 of 0.5 gives 0.7.
        const float speed = p - p * v + r1 * (p * v);
        // Start position, then velocity, in landscape coordinates where up is negative y. At angle
        // 0 the payload starts 20 above the crate and flies straight up; the sideways offset of up
        // to 8 follows the sine of the angle.
        const float block[4] = {from.x + 8.0f * s, from.y - 20.0f * c, speed * s, -speed * c};
        PayloadSpawnDesc description(kind, block, simulationIndex != -1 ? simulationIndex : GetSimulationIndex());
        description.LaunchTime = gameTime;
        payloads->CreatePayload(description);
    }
}

void BaseCrate::SetActivityInterest(int32_t level)
{
    NetGame::LogSyncPoint("BaseCrate::SetActivityInterest", uint32_t(level), this);
    // The level is kept in the crate's own block as well as passed to the base class, so it is
    // saved with the rest of the crate's state.
    m_saved.crate.activityInterest = uint32_t(level);
    PhysicsEntity::SetActivityInterest(level);
}

void BaseCrate::PostSnapshotLoad()
{
    // The base class restores its part first, as the SetState below may act on the body and its
    // activity.
    PhysicsEntity::PostSnapshotLoad();
    ContentBlock& c = m_saved.content;
    // No step leaves a state the crate does not know: it would stay in play and keep the crate
    // phase from ever settling.
    if (m_saved.crate.state < kCrateState_OutOfPlay || m_saved.crate.state > kCrateState_Destroyed)
    {
        GameLogWarning("BaseCrate: the loaded state %d is none of the crate's; the crate leaves play",
                       m_saved.crate.state);
        SetState(kCrateState_OutOfPlay);
    }
    // Follows the state check, so a crate just put out of play for an unknown state is
    // unregistered too. The id packs two 16-bit halves: 0x00120034 splits into 0x0012 and 0x0034.
    // Clearing it keeps a later load from unregistering it twice.
    if (m_saved.crate.state == kCrateState_OutOfPlay && c.eventId != 0)
    {
        ES_EntityManager::Unregister(XID(uint16_t(c.eventId >> 16), uint16_t(c.eventId & 0xFFFF)), this);
        c.eventId = 0;
    }
    // The indices are the loaded mesh's own, whatever this machine had before.
    if (IsActive() && m_mesh != nullptr && !IsSimulationCopy())
        LookUpAnimations();
}
