/*
 * Runs a punch that lifts its owner as a small state machine: a press moves Ready to Rising, the
 * end of the rise moves it to Falling, and landing or damage ends it in Done. UpdateControl picks
 * the step for the present state, and the steps hand deadlines, velocity and hit flags to each
 * other through m_fire. Drop and impact sounds are only flagged there; Update plays them in the
 * real world and clears the flags. RenderUpdate attaches or detaches the flame mesh by the state
 * it finds.
 */
#include "Skurls/Gadgets/Melee/FirePunchGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XBase/XEntityClass.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_FirePunchGadget = {0x2A97E64C, 0xD13F, 0x4B82, {0x86, 0x5E, 0xC4, 0x0B, 0x79, 0x2D, 0xF1, 0x38}};

HUX_GAME_CLASS_RECORD(FirePunchGadget, XEntityClass, PunchGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(FirePunchGadget, PunchGadget, &m_fire)

namespace
{
constexpr float kFar = 1e16f;
constexpr float kPi = 3.14159265358979324f;
constexpr const char* kFireLocator = "FireLocator";
constexpr const char* kFirePass = "FWDP_Transparent:WS_RenderGeometry_GameMID";
} // namespace

IXUnknown* FirePunchGadget::Create()
{
    return static_cast<IXSerializable*>(new FirePunchGadget);
}

FirePunchGadget::FirePunchGadget(HuxClass* record) : PunchGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding keeps the allocation fill; every field is set below.
    std::memset(static_cast<void*>(&m_fire), 0xCD, sizeof(m_fire));
    FireBlock& f = m_fire;
    f.state = kFirePunch_Ready;
    f.endTime = 0.0f;
    f.riseVelocity[0] = f.riseVelocity[1] = 0.0f;
    f.lastPoint[0] = f.lastPoint[1] = f.lastPoint[2] = kFar;
    f.hitSomething = 0;
    f.impactPosition[0] = f.impactPosition[1] = 0.0f;
    f.debugLines = 0;
    f.prePunchEnd = 0.0f;
    f.backFlipEnd = 0.0f;
    f.fallLength = 0.0f;
    f.fireFinished = 0;
    f.firstHitPending = 0;
    f.hitFrontTargetsOnly = 0;
    f.dropSoundPending = 0;
    f.impactSoundPending = 0;
    f.dropPosition[0] = f.dropPosition[1] = 0.0f;
}

FirePunchGadget::~FirePunchGadget() = default;

void FirePunchGadget::Initialise()
{
    PunchGadget::Initialise();
    // The mesh is made once and kept if this runs again. A simulated world leaves the pointer
    // null, which is why the other methods test it.
    if (IsRealWorld() && !m_pFireMesh)
        m_pFireMesh = MakeChildMesh();
    m_fire.impactSoundPending = 0;
    m_fire.dropSoundPending = 0;
    m_fire.lastPoint[0] = m_fire.lastPoint[1] = m_fire.lastPoint[2] = kFar;
}

float FirePunchGadget::Update(float gameTime)
{
    const float next = PunchGadget::Update(gameTime);
    if (IsRealWorld())
    {
        XString sound;
        if (m_fire.dropSoundPending != 0)
        {
            StopEquipSound();
            if (SUCCEEDED(ReadText("DropSound", &sound)) && !sound.IsEmpty())
                SoundMan::PlaySoundAt(sound, {m_fire.dropPosition[0], m_fire.dropPosition[1]});
        }
        if (m_fire.impactSoundPending != 0 && SUCCEEDED(ReadText("PunchImpactSound", &sound)) && !sound.IsEmpty())
            SoundMan::PlaySoundAt(sound, {m_fire.impactPosition[0], m_fire.impactPosition[1]});
    }
    m_fire.dropSoundPending = 0;
    m_fire.impactSoundPending = 0;
    PlayPendingFanfare();
    return next;
}

float FirePunchGadget::RenderUpdate(float renderTime)
{
    const float answer = PunchGadget::RenderUpdate(renderTime);
    if (!m_pFireMesh || !m_fireMeshLoaded)
        return answer;
    // "Lifetime" is held at its first pose: the flame's own loop carries the motion.
    if (XMeshInstance* instance = m_pFireMesh->GetMeshInstance())
    {
        uint32_t clip = 0;
        if (SUCCEEDED(instance->FindAnimIndex("Lifetime", &clip)))
            instance->SetAnimPose(clip, 0.0f, 1.0f);
    }
    SkurlPoser* poser = GetOwnerPoser();
    // Done lets the mesh go; in the other states a failed attach leaves the flag false and is
    // tried again on the next render.
    if (m_fire.state == kFirePunch_Done)
    {
        if (m_fireMeshAttached && poser != nullptr)
            if (XMeshInstance* instance = m_pFireMesh->GetMeshInstance())
                poser->DetachFromGadget(instance);
        m_fireMeshAttached = false;
    }
    else if (!m_fireMeshAttached)
        m_fireMeshAttached = SUCCEEDED(AttachMeshToOwner(m_pFireMesh.Get(), kFireLocator));
    return answer;
}

int32_t FirePunchGadget::IsReadyToPause(float time)
{
    if (!IsRealWorld())
        return 1;
    StopEquipSound();
    return m_pFireMesh ? m_pFireMesh->IsReadyToPause(time) : 1;
}

void FirePunchGadget::Unequip(ControlState* control)
{
    if (m_fire.fireFinished == 0)
        ReloadFireMesh();
    // Finish will not run for a punch cut short here, so its use is completed now. Ready has begun
    // nothing and Done is already completed.
    if (m_fire.state == kFirePunch_Rising || m_fire.state == kFirePunch_Falling)
        OnCompletion();
    PunchGadget::Unequip(control);
    if (control != nullptr)
        control->SetMode(21, false);
}

void FirePunchGadget::Equip(ControlState* control)
{
    PunchGadget::Equip(control);
    m_fire.state = kFirePunch_Ready;
    m_fire.hitSomething = 0;
    LoadFireMesh();
    m_fire.fireFinished = 0;
    m_fire.firstHitPending = 1;
    ReadFloat("FallLength", &m_fire.fallLength);
    bool front = m_fire.hitFrontTargetsOnly != 0;
    ReadBool("HitFrontTargetsOnly", &front);
    m_fire.hitFrontTargetsOnly = front ? 1 : 0;
    if (control != nullptr)
        control->SetMode(21, false);
}

// A punch under way after a load shows the definition's flame: the mesh and its effects travel
// in no snapshot.
void FirePunchGadget::ReadDefinitionKeys()
{
    PunchGadget::ReadDefinitionKeys();
    if (IsInUse())
        LoadFireMesh();
}

void FirePunchGadget::LoadFireMesh()
{
    m_fireMeshLoaded = false;
    for (PostProcessEffectDesc& effect : m_effects)
        effect = PostProcessEffectDesc();
    if (IsRealWorld() && m_pFireMesh)
    {
        XString name;
        ReadText("?FireMeshName", &name);
        if (!name.IsEmpty())
        {
            m_pFireMesh->SetMeshName(name);
            m_pFireMesh->SetRenderPass(kFirePass);
            const int32_t clip = m_pFireMesh->GetAnimationIndex("BurnLoop");
            if (clip >= 0)
            {
                m_pFireMesh->SetAnimationByIndex(clip, false, true, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
                m_pFireMesh->StartAnimation(clip);
            }
            m_fireMeshLoaded = true;
            PostProcessor::LoadEffectList(GetPostProcessSection(), "Fire", m_effects);
        }
    }
}

int32_t FirePunchGadget::StartLoopSound(ControlState* control)
{
    const int32_t effect = PunchGadget::StartLoopSound(control);
    EffectsMan::SetEffectRotation(effect, {0.0f, 0.0f, kPi});
    return effect;
}

void FirePunchGadget::ReloadFireMesh()
{
    if (IsRealWorld() && m_pFireMesh)
        m_pFireMesh->RequestReload();
}

bool FirePunchGadget::IsPunching() const
{
    return m_fire.state == kFirePunch_Rising || m_fire.state == kFirePunch_Falling;
}

void FirePunchGadget::UpdateControl(ControlState& control)
{
    // This goes past PunchGadget to BaseGadget, so the states below are driven here alone.
    BaseGadget::UpdateControl(control);
    if (IsRealWorld() && m_pFireMesh)
        m_pFireMesh->SetVisible(m_fireMeshLoaded && (m_fire.state == kFirePunch_Rising ||
                                                      !(control.TestStatus(3) || control.TestStatus(7) ||
                                                        control.TestStatus(4))));
    // Damage to the owner ends the punch at once (a completed punch is not completed again).
    if (control.TestStatus(16) && m_fire.state != kFirePunch_Done)
        Finish();
    WatchFanfareTarget(control);
    // Mode 21 takes the state before the switch, gadget flag 6 the state after it. On the update
    // of the press, flag 6 is already true while mode 21 turns true one update later.
    control.SetMode(21, IsPunching());
    switch (m_fire.state)
    {
    case kFirePunch_Rising:
        UpdateRising(control);
        break;
    case kFirePunch_Falling:
        UpdateFalling(control);
        break;
    case kFirePunch_Ready:
        UpdateAimPose();
        if (control.TestStatus(8))
            UpdateReady(control);
        break;
    default:
        break;
    }
    control.SetGadgetFlag(6, IsPunching());
}

void FirePunchGadget::UpdateReady(ControlState& control)
{
    if (!IsFirePressed())
        return;
    // The press is used up before CanDeploy is asked, so a refused one does not fire by itself
    // later.
    ConsumeFire();
    if (!CanDeploy(control))
        return;
    RecordDeployment();
    RecordWeaponFired();
    if (IsRealWorld())
    {
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetTurnClockRunning(true);
        const XVector2f at = GetOwnerWorldPosition();
        m_fire.dropSoundPending = 1;
        m_fire.dropPosition[0] = at.x;
        m_fire.dropPosition[1] = at.y;
    }
    XVector2f velocity{0.0f, 0.0f};
    ReadVector("Velocity", &velocity);
    m_fire.riseVelocity[0] = velocity.x;
    // Landscape y grows downward, so with no vehicle (index -1) the sign is turned: a defined y of
    // 5 becomes -5, which is up. With a vehicle the 5 is kept.
    m_fire.riseVelocity[1] = control.vehicleIndex == -1 ? -velocity.y : velocity.y;
    bool debug = false;
    ReadBool("DebugLines", &debug);
    m_fire.debugLines = debug ? 1 : 0;
    float prePunch = 0.0f;
    float duration = 0.0f;
    ReadFloat("PrePunchLength", &prePunch);
    ReadFloat("Duration", &duration);
    const float now = control.time;
    m_fire.prePunchEnd = now + prePunch;
    // On the ground the end is put later by the wind-up, so the rise keeps its whole duration.
    // With now 10, wind-up 0.5 and duration 1, a ground punch rises from 10.5 to 11.5; in the air,
    // where there is no wait, the end is 11.
    m_fire.endTime = now + duration + (control.TestStatus(0) ? prePunch : 0.0f);
    RequestPoseState(4);
    m_fire.state = kFirePunch_Rising;
    for (PostProcessEffectDesc& effect : m_effects)
        effect.Start();
}

void FirePunchGadget::UpdateRising(ControlState& control)
{
    for (uint32_t bit : {1u, 2u, 3u})
        control.SetMode(bit, false);
    const float now = control.time;
    // The wait holds only on the ground: an owner who leaves it during the wind-up rises at once.
    if (control.TestStatus(0) && now < m_fire.prePunchEnd)
        return;
    StartLoopSound(&control);
    // From here on prePunchEnd serves as the time of the last pose request. If it was 10.5, the
    // pose is asked for again on the first update past 11.05, and the field takes that time.
    if (now - m_fire.prePunchEnd > kPoseRepeat)
    {
        RequestPoseState(4);
        m_fire.prePunchEnd = now;
    }
    RequestVehiclePose();
    const XVector2f point = GetTargetPoint(control);
    // A centre that has not moved is not struck twice. The third part stays at kFar until Strike
    // writes 0, which lets the first strike through.
    if (point.x != m_fire.lastPoint[0] || point.y != m_fire.lastPoint[1] || m_fire.lastPoint[2] != 0.0f)
        Strike(control, point);
    control.SetRequest(7, true);
    if (now < m_fire.endTime)
    {
        control.newVelocity[0] = m_fire.riseVelocity[0];
        control.newVelocity[1] = m_fire.riseVelocity[1];
        return;
    }
    control.newVelocity[0] = control.newVelocity[1] = 0.0f;
    m_fire.state = kFirePunch_Falling;
    float backFlip = 0.0f;
    ReadFloat("BackFlipLength", &backFlip);
    // Time already run since the last pose request is added to the flip: request at 11.06, end of
    // rise at 11.5 and a flip of 0.5 give 12.44. The gap is negative when an airborne rise is
    // shorter than the wind-up time, and then nothing is added.
    const float sincePrePunch = now - m_fire.prePunchEnd;
    m_fire.backFlipEnd = now + backFlip + (sincePrePunch >= 0.0f && sincePrePunch <= kPoseRepeat ? sincePrePunch : 0.0f);
}

void FirePunchGadget::Strike(ControlState& control, const XVector2f& point)
{
    const bool real = IsRealWorld();
    if (m_fire.debugLines != 0)
        DrawTargetBox(point);
    const ExplosionDesc cut = SetupExplosionDesc(point, false);
    m_fire.lastPoint[0] = point.x;
    m_fire.lastPoint[1] = point.y;
    m_fire.lastPoint[2] = 0.0f;
    // Kept from before the loop, so the impact sound is asked for by the first strike that hits
    // and not again until Equip clears hitSomething.
    const bool hadHit = m_fire.hitSomething != 0;
    const XVector2f half = GetTargetHalfSize();
    const XVector2f owner{control.position[0], -control.position[1]};
    const bool right = control.facingRight == 1;
    XVector2f pushed{0.0f, 0.0f};
    ReadVector("PushedDirection", &pushed);
    // The gadget's own world: a simulated punch never reaches the real bodies.
    PhysicsMan* physics = GetPhysicsMan();
    const uint32_t count = physics != nullptr ? physics->GetActiveCount() : 0;
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        if (entity == nullptr)
            continue;
        const int32_t group = entity->GetCollisionGroup();
        if (!IsMeleeGroup(group) || IsSpared(entity))
            continue;
        float box[4];
        entity->GetMaskBoundsAt(entity->GetLandscapePosition(), box);
        if (!Overlaps(box, point, half))
            continue;
        if (group == kGroup_Crate)
            CollectCrateFor(entity);
        // Below the owner's feet: spared beside the owner and right under it alike.
        if (box[1] < owner.y - GetHeightAllowance())
            continue;
        const XVector2f at = entity->GetWorldPosition();
        const float halfWidth = (box[2] - box[0]) * 0.5f;
        // Behind means the whole body has passed the centre of the box. Facing right with the
        // centre at 100, a body at 90 with half width 8 ends at 98 and is behind; with half width
        // 12 it reaches 102 and counts as in front.
        const bool behind = right ? at.x + halfWidth < point.x : at.x - halfWidth > point.x;
        if (behind && m_fire.hitFrontTargetsOnly != 0)
            continue;
        // PushedDirection is meant for a target in front of an owner facing right. Facing left
        // mirrors it, and a target behind mirrors it once more, so both are thrown outward.
        float px = right ? pushed.x : -pushed.x;
        if (behind)
            px = -px;
        // The blast goes on the side opposite the push. A push of (1, 2) on a body at (50, 80)
        // puts it at (49, 78), below and to the left, so the body is driven up and to the right.
        ExplosionDesc blast = PrepareBlastAt({at.x - px, at.y - pushed.y});
        blast.sourceValue = control.ownerEntityId;
        blast.attackerTeam = control.teamIndex;
        blast.attackerCreature = control.skurlIndex;
        if (m_fire.firstHitPending != 0)
        {
            m_fire.firstHitPending = 0;
            if (real)
            {
                if (PostProcessor* post = PostProcessor::GetInstance())
                    post->PlayExplosionEffects(GetPostProcessSection());
                if (ExplosionMan* explosions = ExplosionMan::GetInstance())
                    explosions->PlayRumble(GetExplosion());
            }
        }
        if (group == kGroup_StaticGun && real)
            ReleaseOccupantOf(entity);
        entity->ApplyExplosion(blast);
        // Each hit overwrites the place, so with several targets the one impact sound plays at the
        // last.
        m_fire.impactPosition[0] = at.x;
        m_fire.impactPosition[1] = at.y;
        m_fire.hitSomething = 1;
    }
    if (GetBlastGouge() > 0.0f)
        if (ExplosionMan* explosions = ExplosionMan::GetInstance())
            explosions->CutLandscape(cut, false);
    if (!hadHit && m_fire.hitSomething != 0 && real)
        m_fire.impactSoundPending = 1;
}

void FirePunchGadget::ReleaseOccupantOf(PhysicsEntity* part)
{
    const int32_t index = part->GetVehicleIndex();
    const VehicleMan* vehicles = VehicleMan::Get();
    BaseVehicle* vehicle = index >= 0 && vehicles != nullptr ? vehicles->GetVehicle(uint32_t(index)) : nullptr;
    if (vehicle != nullptr && vehicle->HasOccupant())
        vehicle->ReleaseOccupant();
}

void FirePunchGadget::UpdateFalling(ControlState& control)
{
    for (uint32_t bit : {1u, 2u, 3u})
        control.SetMode(bit, true);
    m_fire.fireFinished = 1;
    for (PostProcessEffectDesc& effect : m_effects)
    {
        effect.Stop();
        effect.Reset();
    }
    ReloadFireMesh();
    // Velocity is held at zero until the flip is over; after that none is requested and the owner
    // is left to drop. Landing is not tested before then.
    if (control.time < m_fire.backFlipEnd)
    {
        control.SetRequest(7, true);
        control.newVelocity[0] = control.newVelocity[1] = 0.0f;
        return;
    }
    if (control.TestStatus(0) || control.TestStatus(9) || IsGroundClose(control))
        Finish();
}

bool FirePunchGadget::IsGroundClose(const ControlState& control) const
{
    // The body is looked up by id in the gadget's own physics world, so a simulated punch probes
    // the body of its own world.
    PhysicsMan* physics = GetPhysicsMan();
    PhysicsEntity* owner = physics != nullptr ? physics->GetEntity(control.ownerEntityId) : nullptr;
    if (owner == nullptr)
        owner = dynamic_cast<PhysicsEntity*>(GetOwner());
    if (owner == nullptr)
        return false;
    const XVector2f from = owner->GetPreviousLandscapePosition();
    // Goes down a pixel at a time and stops at the first contact: from y 100 it tries 101 to 130.
    // Testing the far end alone could step over a thin ledge.
    for (int32_t k = 1; k <= kGroundProbes; ++k)
        if (owner->FindCollisionAt({from.x, from.y + float(k)}) != nullptr)
            return true;
    return false;
}

void FirePunchGadget::Finish()
{
    // Done makes RenderUpdate detach the flame and keeps later damage from completing the use
    // again.
    m_fire.state = kFirePunch_Done;
    ResetOwnerPose();
    OnCompletion();
    StopLoopSound(false);
}
