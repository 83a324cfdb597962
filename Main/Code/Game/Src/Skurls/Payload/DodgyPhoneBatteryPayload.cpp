/*
 * Runs a battery missile that shocks a chain of nearby targets. Once ResetFuse has set the
 * shocking flag, Update adds one link per call through BuildChain, then reveals the links one
 * delay apart, and after a last delay deals the damage of the whole chain and kills the battery.
 * Deploy must come first, as it reads the definition and empties the links. The chain lives in the
 * block as entity indices, timers and flags; DrawLinks writes the visibility and animation times
 * that RenderUpdate later shows. Simulation worlds run the same chain without meshes, sounds or
 * rumble.
 */
#include "Skurls/Payload/DodgyPhoneBatteryPayload.h"

#include <cstdio>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"
#include "XTask/BaseTask.h"

const CLSID CLSID_DodgyPhoneBatteryPayload = {0x93B04D7E, 0x1C62, 0x4F8A, {0xB7, 0x5E, 0x28, 0xA1, 0x6F, 0xC3, 0x90, 0x4D}};

HUX_GAME_CLASS_RECORD(DodgyPhoneBatteryPayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(DodgyPhoneBatteryPayload, MissilePayload, &m_block)

namespace
{
// "DodgyPhoneBattery"
constexpr uint32_t kEquip_Battery = 32;
constexpr uint32_t kMask_Battery = 3;
constexpr int32_t kEffectPass = 16;
constexpr int32_t kPlayMode_Loop = 0;
constexpr const char* kPass = "FWDP_Transparent:WS_RenderGeometry_GameFG";
constexpr float kCyan[4] = {0.0f, 1.0f, 1.0f, 1.0f};

// A range test that relies on the creature groups being numbered in a row. The caller picks the
// inclusive end: roping creatures when choosing targets, those in vehicles when posing.
bool IsCreatureGroup(int32_t group, int32_t last)
{
    return group >= kGroup_Skurl && group <= last;
}

float AtLeastZero(float value)
{
    // A value that is no number counts as 0 as a negative one does.
    return value > 0.0f ? value : 0.0f;
}

void MoveAway(BaseMesh* mesh)
{
    using Battery = DodgyPhoneBatteryPayload;
    mesh->SetPosition(Battery::kFarAway, Battery::kFarAway, Battery::kFarAway);
}
} // namespace

IXUnknown* DodgyPhoneBatteryPayload::Create()
{
    return static_cast<IXSerializable*>(new DodgyPhoneBatteryPayload);
}

DodgyPhoneBatteryPayload::DodgyPhoneBatteryPayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // Every byte is hashed, the padding too.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    m_block.targetGroups = kTargetGroups;
    // With -1 here RenderUpdate leaves the link meshes alone.
    m_block.lightningGoAnimation = -1;
    // An empty link is -1 because LinkedEntity takes zero and above as a physics index.
    for (uint32_t n = 0; n < kMaxLinks; ++n)
        m_block.linkEntity[n] = m_block.linkCreature[n] = -1;
}

DodgyPhoneBatteryPayload::~DodgyPhoneBatteryPayload() = default;

uint32_t DodgyPhoneBatteryPayload::GetSourceEquip()
{
    return kEquip_Battery;
}

int32_t DodgyPhoneBatteryPayload::WholeDamage(float damage)
{
    // Converting a value outside the range (or NaN) is undefined: decide it here.
    if (damage != damage)
        return 0;
    // INT32_MAX itself has no exact float; this is the next power of two, and the largest float
    // below it still fits. Values in range lose their fraction: 12.9 gives 12.
    if (damage >= 2147483648.0f)
        return INT32_MAX;
    if (damage <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(damage);
}

// ---- set-up ----

void DodgyPhoneBatteryPayload::Initialise()
{
    MissilePayload::Initialise();
    // These settings follow the base class's Initialise, so it cannot overwrite them.
    SetCollision(kGroup_Missile, kMask_Battery);
    SetOrientationMode(kOrient_Rolling);
    SetCollideMask(0);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetExtraCollideGroups(kExtraGroups);
    m_block.shocking = m_block.reserved1 = m_block.searchFinished = 0;
    m_block.chainPoint[0] = m_block.chainPoint[1] = 0.0f;
    m_block.shockedGoAnimation = 0;
    m_block.shockRange = 0.0f;
    m_block.linkLimit = 0;
    m_block.targetGroups = kTargetGroups;
    m_block.linksFound = 0;
    m_block.shockDelay = m_block.nextEventTime = 0.0f;
    m_block.lightningGoAnimation = 0;
    m_block.lightningGoLength = 0.0f;
    m_block.effectRepeatPeriod = m_block.effectRepeatTimer = 0.0f;
    if (IsSimulated() == 0)
    {
        // Sound and meshes are created just where missing, so a repeated Initialise reuses them.
        if (!m_shockSound)
            m_shockSound.Attach(BaseSound::Create("", this));
        for (uint32_t n = 0; n < kMaxLinks; ++n)
            for (HuxPtr<BaseMesh>* mesh : {&m_lightning[n], &m_shocked[n]})
            {
                if (*mesh)
                    continue;
                *mesh = static_cast<BaseMesh*>(AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(),
                                                                "DodgyPhoneBatteryPayload", "link mesh"));
                // A link mesh stays paused until SetUpLinkMeshes gives it a name and resumes it on
                // deploy.
                if (*mesh)
                    (*mesh)->Pause();
            }
    }
    // Replaces the 0 set above: no animation has been looked up yet, and RenderUpdate must wait
    // for SetUpLinkMeshes. In a simulation world that method is not run and the value stays -1.
    m_block.lightningGoAnimation = -1;
}

void DodgyPhoneBatteryPayload::ReadDefinition()
{
    float range = 0.0f, delay = 0.0f;
    uint32_t limit = 0;
    GetDefinitionFloat("ShockRange", &range);
    GetDefinitionFloat("ShockDelay", &delay);
    GetDefinitionUint("ShockLimit", &limit);
    m_block.shockRange = AtLeastZero(range);
    m_block.shockDelay = AtLeastZero(delay);
    // The limit is the count of damage slots Deploy fills and of links BuildChain may add, so it
    // must not pass the size of the per-link arrays.
    m_block.linkLimit = limit < kMaxLinks ? limit : kMaxLinks;
    // Kept apart from the values above because these fields lie outside the saved block:
    // PostSnapshotLoad calls it alone to restore them without touching the loaded range, delay and
    // limit.
    ReadPresentation();
}

void DodgyPhoneBatteryPayload::ReadPresentation()
{
    // Emptied first, so text from an earlier read does not outlive a key that yields nothing.
    m_lightningMesh = m_shockedMesh = m_shockSoundName = XString();
    m_chainSound = m_endSound = m_endEffect = XString();
    GetDefinitionText("LightningMesh", &m_lightningMesh);
    GetDefinitionText("ShockedMesh", &m_shockedMesh);
    GetDefinitionText("ShockSound", &m_shockSoundName);
    GetDefinitionText("ChainSound", &m_chainSound);
    GetDefinitionText("EndSound", &m_endSound);
    GetDefinitionText("EndEffect", &m_endEffect);
    if (IsSimulated() != 0)
        return;
    PostProcessor::LoadEffectList(GetPostProcess(), "ExplosionEffect", m_effects);
    m_rumbleSmall = m_rumbleLarge = 0;
    m_rumbleDuration = m_rumbleDropoffStart = m_rumbleDropoffEnd = 0.0f;
    GetDefinitionUint("Rumble_Small", &m_rumbleSmall);
    GetDefinitionUint("Rumble_Large", &m_rumbleLarge);
    GetDefinitionFloat("RumbleDuration", &m_rumbleDuration);
    GetDefinitionFloat("RumbleDropoffStart", &m_rumbleDropoffStart);
    GetDefinitionFloat("RumbleDropoffEnd", &m_rumbleDropoffEnd);
}

void DodgyPhoneBatteryPayload::SetUpLinkMeshes()
{
    for (uint32_t n = 0; n < kMaxLinks; ++n)
    {
        if (BaseMesh* lightning = m_lightning[n].Get())
        {
            // The mesh is named before its animation set is reloaded, and the "Go" lookups below
            // come after both. The mesh then waits out of sight until DrawLinks places it.
            lightning->SetMeshName(m_lightningMesh);
            lightning->SetRenderPass(kPass);
            lightning->ReloadAnimationSet();
            lightning->Resume();
            MoveAway(lightning);
        }
        if (BaseMesh* shocked = m_shocked[n].Get())
        {
            shocked->SetMeshName(m_shockedMesh);
            shocked->SetRenderPass(kPass);
            shocked->ReloadAnimationSet();
            shocked->Resume();
            MoveAway(shocked);
            shocked->SetScale(0.5f, 5.0f, 0.01f);
        }
    }
    if (BaseMesh* lightning = m_lightning[0].Get())
    {
        // One lookup on the first link serves the whole chain, since the lightning meshes share
        // one name. The same holds for the shocked meshes below.
        m_block.lightningGoAnimation = lightning->GetAnimationIndex("Go");
        m_block.lightningGoLength = lightning->GetAnimationLength(m_block.lightningGoAnimation);
    }
    if (BaseMesh* shocked = m_shocked[0].Get())
        m_block.shockedGoAnimation = shocked->GetAnimationIndex("Go");
}

void DodgyPhoneBatteryPayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    // Has to precede the rest: the sound name, the link meshes and the damage loop below use what
    // it reads.
    ReadDefinition();
    if (IsSimulated() == 0)
    {
        if (m_shockSound)
            m_shockSound->SetEventName(m_shockSoundName);
        PlayMeshAnimation("Go", kPlayMode_Loop, false, false);
    }
    const XVector2f at = GetWorldPosition();
    m_block.chainPoint[0] = at.x;
    m_block.chainPoint[1] = at.y;
    m_block.reserved1 = 0;
    for (uint32_t n = 0; n < kMaxLinks; ++n)
    {
        m_block.linkCreature[n] = m_block.linkEntity[n] = -1;
        m_block.linkDamage[n] = 0.0f;
        m_block.linkAnimationTime[n] = 0.0f;
        m_block.linkVisible[n] = 0;
    }
    if (IsSimulated() == 0)
        SetUpLinkMeshes();
    m_block.linksFound = 0;
    m_block.shocking = 0;
    const HuxScript::Datum* damages = nullptr;
    GetDefinitionSection("ShockDamages", &damages);
    // Keys count from 1 and slots from 0: a limit of 3 reads Shock1 to Shock3 into slots 0 to 2.
    // It must follow the clearing loop above, which zeroes the damages. Without the section the
    // links do no damage.
    for (uint32_t n = 1; n <= m_block.linkLimit; ++n)
    {
        char key[16];
        std::snprintf(key, sizeof(key), "Shock%i", int(n));
        m_block.linkDamage[n - 1] = damages != nullptr ? HuxScript::GetFloat(damages, key) : 0.0f;
    }
    // Zero lets the opening burst in Update pass its time test as soon as the chain is built,
    // given a game time more than one logic step past zero.
    m_block.nextEventTime = 0.0f;
    m_block.linksRevealed = 0;
    m_block.searchFinished = 0;
    if (IsSimulated() == 0)
    {
        const HuxScript::Datum* postProcess = GetPostProcess();
        m_block.effectRepeatPeriod = postProcess != nullptr ? HuxScript::GetFloat(postProcess, "EffectRepeatSpeed") : 0.0f;
        // Starting at a full period holds back the first screen effect, because PlayScreenEffects
        // waits for the timer to reach 0.
        m_block.effectRepeatTimer = m_block.effectRepeatPeriod;
    }
}

void DodgyPhoneBatteryPayload::ResetFuse()
{
    // This flag is what Update waits for before it looks for targets. Setting it again during a
    // chain changes nothing.
    m_block.shocking = 1;
}

// ---- the chain ----

PhysicsEntity* DodgyPhoneBatteryPayload::LinkedEntity(uint32_t link) const
{
    // Links are stored as indices, so the entity is looked up afresh for each use. Callers must
    // handle null, which stands for an empty link or an entity the physics no longer gives.
    if (link >= kMaxLinks || m_block.linkEntity[link] < 0)
        return nullptr;
    PhysicsMan* physics = const_cast<DodgyPhoneBatteryPayload*>(this)->GetPhysicsMan();
    return physics != nullptr ? physics->GetEntity(m_block.linkEntity[link]) : nullptr;
}

bool DodgyPhoneBatteryPayload::FindNextShockTarget()
{
    if (m_block.linksFound >= kMaxLinks)
        return false;
    // The search starts from the battery for the first link and from the last linked entity after
    // that. If that entity is gone, the chain point stored by the previous search serves instead.
    XVector2f origin = {m_block.chainPoint[0], m_block.chainPoint[1]};
    if (m_block.linksFound == 0)
        origin = GetWorldPosition();
    else if (PhysicsEntity* last = LinkedEntity(m_block.linksFound - 1))
        origin = last->GetPreviousWorldPosition();
    m_block.chainPoint[0] = origin.x;
    m_block.chainPoint[1] = origin.y;
    PhysicsMan* physics = GetPhysicsMan();
    // The two cursors hold the place of the walk between calls, so both must be handed to the call
    // in the loop unchanged, with the same origin, groups and range.
    uint32_t groupCursor = 0, slotCursor = 0;
    PhysicsEntity* e = physics != nullptr ? physics->FindNextEntityInRadius(origin, m_block.targetGroups, &groupCursor,
                                                                           &slotCursor, m_block.shockRange)
                                          : nullptr;
    XVector2f landscape = origin;
    // The walk takes a world origin, while the distance below is measured from a landscape point,
    // hence the converted copy.
    LegacyLandscape::WorldToLandscape(landscape);
    PhysicsEntity* best = nullptr;
    // Starts above the squared range so that a target at the very edge can still win: a range of
    // 50 gives 5000 against 2500. A range of 0 gives 0, which no squared distance is below, so
    // nothing is found.
    float bestDistance = 2.0f * m_block.shockRange * m_block.shockRange;
    for (; e != nullptr; e = physics->FindNextEntityInRadius(origin, m_block.targetGroups, &groupCursor, &slotCursor,
                                                             m_block.shockRange))
    {
        const int32_t group = e->GetCollisionGroup();
        if (IsCreatureGroup(group, kGroup_SkurlRoping) && e->IsDead())
            continue;
        bool linked = false;
        // Compares against the links already made, parts included; otherwise the chain could jump
        // straight back to the entity it has just left.
        for (uint32_t k = 0; k < m_block.linksFound && !linked; ++k)
            linked = e->IsSelfOrPart(m_block.linkEntity[k]);
        if (linked || e->GetLifeState() != kLife_Alive)
            continue;
        const float d = e->GetDistanceSquared(landscape);
        // Strictly nearer: of two at one distance the walk's first stays.
        if (d < bestDistance)
        {
            best = e;
            bestDistance = d;
        }
    }
    if (best == nullptr)
    {
        // Final for this deploy: BuildChain does not search again, even if a target comes into
        // range later.
        m_block.searchFinished = 1;
        return false;
    }
    const XVector2f at = best->GetPreviousWorldPosition();
    m_block.chainPoint[0] = at.x;
    m_block.chainPoint[1] = at.y;
    // Written to the first free slot, but the count is left to BuildChain, which raises it when
    // this returns true.
    m_block.linkEntity[m_block.linksFound] = best->GetPhysicsIndex(0);
    // Targets that are not creatures keep the -1 set by Deploy.
    if (IsCreatureGroup(best->GetCollisionGroup(), kGroup_SkurlRoping))
        m_block.linkCreature[m_block.linksFound] = best->GetSkurlIndex();
    return true;
}

bool DodgyPhoneBatteryPayload::BuildChain()
{
    // Stopping at the limit leaves searchFinished at 0, so Update cannot take that flag alone as a
    // sign that the chain is complete.
    if (m_block.searchFinished != 0 || m_block.linksFound >= m_block.linkLimit)
        return false;
    if (!FindNextShockTarget())
        return false;
    ++m_block.linksFound;
    // The sound begins with the first link and is left running while further ones are added.
    if (IsSimulated() == 0 && m_shockSound && !m_shockSound->IsPlaying())
        m_shockSound->Play(0);
    return true;
}

// ---- the frame ----

void DodgyPhoneBatteryPayload::SmallExplosion(const XVector2f& world)
{
    if (IsSimulated() == 0)
        EffectsMan::SpawnTransientEffect("PFX_SmallExplosion", kEffectPass, world, kCyan);
}

void DodgyPhoneBatteryPayload::Rumble()
{
    if (IsSimulated() != 0)
        return;
    // The strengths are capped before they are narrowed to a byte: 300 becomes 255, where a plain
    // cast would wrap it to 44.
    if (PadInteractionMan* pads = PadInteractionMan::GetInstance())
        pads->PlayRumble(GetWorldPosition(), uint8_t(m_rumbleSmall < 255 ? m_rumbleSmall : 255),
                         uint8_t(m_rumbleLarge < 255 ? m_rumbleLarge : 255), -1, m_rumbleDuration,
                         m_rumbleDropoffStart, m_rumbleDropoffEnd);
}

void DodgyPhoneBatteryPayload::Pose(uint32_t link, int32_t state)
{
    if (IsSimulated() != 0)
        return;
    PhysicsEntity* e = LinkedEntity(link);
    // The group alone does not prove the type, so the class is checked as well before the cast to
    // Skurl.
    if (e == nullptr || !IsCreatureGroup(e->GetCollisionGroup(), kGroup_SkurlInVehicle) ||
        !BaseTask::ClassDerivesFrom(e->GetClass(), Skurl::GetStaticClass()))
        return;
    if (SkurlPoser* poser = static_cast<Skurl*>(e)->GetPoser())
        poser->SetAnimState(state);
}

void DodgyPhoneBatteryPayload::PlayScreenEffects()
{
    // Called on each frame after the chain is built; the timer, reset below, turns that into one
    // play per period.
    if (IsSimulated() != 0 || m_block.effectRepeatTimer != 0.0f)
        return;
    if (PostProcessor* screen = PostProcessor::GetInstance())
        for (PostProcessEffectDesc& effect : m_effects)
            if (effect.loaded)
                screen->PlayEffect(effect);
    m_block.effectRepeatTimer = m_block.effectRepeatPeriod;
}

void DodgyPhoneBatteryPayload::DrawLinks()
{
    const XVector2f battery = GetWorldPosition();
    XVector3f start = {battery.x, battery.y, 0.0f};
    // Includes the link about to be revealed: with one revealed and three found, links 0 and 1 are
    // drawn.
    const uint32_t shown = uint32_t(m_block.linksRevealed) + 1;
    for (uint32_t n = 0; n < shown && n < m_block.linksFound; ++n)
    {
        // A linked body that has left the physics is left dark; the chain is not followed there.
        PhysicsEntity* e = LinkedEntity(n);
        // The start point is not moved on, so the next bolt is drawn from the last entity that was
        // still there.
        if (e == nullptr)
            continue;
        const XVector2f at = e->GetPreviousWorldPosition();
        const XVector3f target = {at.x, at.y, 0.0f};
        float vx = target.x - start.x, vy = target.y - start.y;
        // Ends less than one unit apart give no usable direction, so a bolt of length 1 pointing
        // along y stands in.
        if (vx * vx + vy * vy < 1.0f)
            vx = 0.0f, vy = 1.0f;
        const float length = XMath::Sqrt(vx * vx + vy * vy);
        float ux = vx, uy = vy;
        if (length * length > 1e-9f)
            ux /= length, uy /= length;
        // Rounding can push the quotient just past 1, where the arccosine is not defined.
        ux = ux > 1.0f ? 1.0f : (ux < -1.0f ? -1.0f : ux);
        float angle = XMath::Acos(ux);
        // The arccosine covers half a turn, so the sign of y supplies the other half: (0, -5)
        // gives a quarter turn, negated.
        if (uy < 0.0f)
            angle = -angle;
        float& time = m_block.linkAnimationTime[n];
        // Runs past the end of the animation by less than a step, then starts over at 0. Time and
        // visibility belong to the block, so they are advanced in simulation worlds too.
        time = time > m_block.lightningGoLength ? 0.0f : time + kLogicStep;
        m_block.linkVisible[n] = 1;
        if (IsSimulated() == 0)
        {
            if (BaseMesh* lightning = m_lightning[n].Get())
            {
                lightning->SetPosition(start.x, start.y, start.z);
                lightning->SetRotation(0.0f, 0.0f, angle);
                // The scale is a hundredth of the distance, so a bolt across 250 units is
                // stretched to 2.5.
                lightning->SetScale(length * 0.01f, 1.0f, 0.01f);
            }
            if (BaseMesh* shocked = m_shocked[n].Get())
            {
                const CollisionMask* mask = e->GetCollisionMask();
                const float w = mask != nullptr ? float(mask->GetWidth()) : 0.0f;
                const float h = mask != nullptr ? float(mask->GetHeight()) : 0.0f;
                shocked->SetScale(w * 0.01f, h * 0.01f, 0.01f);
                shocked->SetPosition(target.x, target.y, target.z);
            }
        }
        start = target;
    }
}

void DodgyPhoneBatteryPayload::RevealNextLink()
{
    // The count is still the index of the link being revealed; Update raises it after this call.
    // No damage is dealt here, so skipping it in a simulation world leaves the outcome alike.
    const uint32_t n = uint32_t(m_block.linksRevealed);
    if (IsSimulated() == 0)
        if (PhysicsEntity* e = LinkedEntity(n))
        {
            const XVector2f at = e->GetPreviousWorldPosition();
            SmallExplosion(at);
            if (!m_chainSound.IsEmpty())
                SoundMan::PlaySoundAt(m_chainSound, at);
            Rumble();
            Pose(n, kPose_Electrocuted);
        }
}

void DodgyPhoneBatteryPayload::DealDamage()
{
    const int32_t source = GetSimulationIndex();
    for (uint32_t n = 0; n < m_block.linksFound && n < kMaxLinks; ++n)
    {
        // An entity that has left the physics since it was linked is passed over, and the
        // remaining links are still hit.
        PhysicsEntity* e = LinkedEntity(n);
        if (e == nullptr)
            continue;
        e->ApplyDamage(WholeDamage(m_block.linkDamage[n]), 0, source);
        // Takes the creature out of the electrocuted state that RevealNextLink put it in.
        Pose(n, 0);
    }
}

float DodgyPhoneBatteryPayload::Update(float gameTime)
{
    const float step = MissilePayload::Update(gameTime);
    if (GetLifeState() != kLife_Alive)
        return step;
    TickTimer(m_block.effectRepeatTimer);
    if (m_block.shocking == 0)
        return step;
    if (IsSimulated() == 0 && m_shockSound && m_shockSound->IsPlaying())
    {
        const XVector2f at = GetWorldPosition();
        m_shockSound->SetPosition(at.x, at.y);
    }
    // While the chain grows the frame ends here, so three links take three updates before the
    // first burst.
    if (BuildChain())
        return step;
    // Nothing was in range: the battery goes off without a chain. A link limit of 0 does not come
    // this way, since no search is made; it gets the opening burst, waits one delay and dies.
    if (m_block.searchFinished != 0 && m_block.linksFound == 0)
    {
        SmallExplosion(GetWorldPosition());
        Kill();
        return step;
    }
    PlayScreenEffects();
    // The opening burst sets the clock for the first link. The extra logic step keeps it from
    // firing again while no link is revealed: on the first frame past the event time, the reveal
    // below gets in before this test can pass.
    if (m_block.linksRevealed == 0 && gameTime > m_block.nextEventTime + kLogicStep)
    {
        SmallExplosion(GetWorldPosition());
        Rumble();
        m_block.nextEventTime = gameTime + m_block.shockDelay;
    }
    if (m_block.linksRevealed < int32_t(m_block.linksFound))
    {
        DrawLinks();
        if (gameTime > m_block.nextEventTime)
        {
            RevealNextLink();
            // With a delay of 0.5 and the burst at 10, three links are revealed just after 10.5,
            // 11 and 11.5, and the damage falls just after 12. Counting from the current time lets
            // each frame's small overshoot carry over.
            m_block.nextEventTime = gameTime + m_block.shockDelay;
            ++m_block.linksRevealed;
        }
        return step;
    }
    // Reached when the last link has been revealed and its delay has run out. Kill empties the
    // links, so the damage must be dealt first.
    if (gameTime > m_block.nextEventTime)
    {
        DealDamage();
        Kill();
        return step;
    }
    // During the last delay the links are marked hidden, and RenderUpdate moves their meshes away.
    for (uint32_t n = 0; n < kMaxLinks; ++n)
    {
        m_block.linkAnimationTime[n] = 0.0f;
        m_block.linkVisible[n] = 0;
    }
    return step;
}

float DodgyPhoneBatteryPayload::RenderUpdate(float renderTime)
{
    const float answer = MissilePayload::RenderUpdate(renderTime);
    if (m_block.lightningGoAnimation == -1)
        return answer;
    for (uint32_t n = 0; n < kMaxLinks; ++n)
    {
        BaseMesh* lightning = m_lightning[n].Get();
        BaseMesh* shocked = m_shocked[n].Get();
        // Both meshes of a link are needed, and an instance may not exist yet; such a link is
        // tried again on the next render.
        if (lightning == nullptr || shocked == nullptr || lightning->GetMeshInstance() == nullptr ||
            shocked->GetMeshInstance() == nullptr)
            continue;
        if (m_block.linkVisible[n] != 0)
        {
            const float time = m_block.linkAnimationTime[n];
            lightning->PlayInstanceAnimation(m_block.lightningGoAnimation, time, 1.0f);
            // The shocked mesh has no clock of its own: it runs on the bolt's time, scaled.
            shocked->PlayInstanceAnimation(m_block.shockedGoAnimation, kShockedTimeScale * time, 1.0f);
            lightning->SetVisible(true);
            shocked->SetVisible(true);
        }
        else
        {
            lightning->PlayInstanceAnimation(m_block.lightningGoAnimation, 0.0f, 0.0f);
            shocked->PlayInstanceAnimation(m_block.shockedGoAnimation, 0.0f, 0.0f);
            lightning->SetVisible(false);
            shocked->SetVisible(false);
            MoveAway(lightning);
            MoveAway(shocked);
        }
    }
    return answer;
}

// ---- the end ----

void DodgyPhoneBatteryPayload::ClearLinks()
{
    for (uint32_t n = 0; n < kMaxLinks; ++n)
    {
        m_block.linkCreature[n] = m_block.linkEntity[n] = -1;
        m_block.linkDamage[n] = 0.0f;
        m_block.linkAnimationTime[n] = 0.0f;
        m_block.linkVisible[n] = 0;
        // The block is cleared in both kinds of world, so their states stay alike; the meshes
        // exist in the real one.
        if (IsSimulated() != 0)
            continue;
        for (BaseMesh* mesh : {m_lightning[n].Get(), m_shocked[n].Get()})
            if (mesh != nullptr)
            {
                // The meshes are kept for the next deploy, parked and paused instead of destroyed.
                MoveAway(mesh);
                mesh->ClearAnimationChannels();
                mesh->Pause();
            }
    }
    if (IsSimulated() == 0 && m_shockSound && m_shockSound->IsPlaying())
        m_shockSound->Stop(kSoundStop_FadeOut);
}

void DodgyPhoneBatteryPayload::Kill()
{
    // The closing sound, effect and rumble are given out while the battery is still where it
    // ended, before the base class kills it.
    if (IsSimulated() == 0)
    {
        const XVector2f at = GetWorldPosition();
        if (!m_endSound.IsEmpty())
            SoundMan::PlaySoundAt(m_endSound, at);
        if (!m_endEffect.IsEmpty())
            EffectsMan::SpawnTransientEffect(m_endEffect, kEffectPass, at, kCyan);
        Rumble();
    }
    MissilePayload::Kill();
    const XVector2f at = GetWorldPosition();
    m_block.chainPoint[0] = at.x;
    m_block.chainPoint[1] = at.y;
    m_block.reserved1 = 0;
    ClearLinks();
    // Stops RenderUpdate from touching the paused meshes until another deploy looks the animation
    // up again.
    m_block.lightningGoAnimation = -1;
    m_block.linksFound = 0;
    m_block.shocking = 0;
}

void DodgyPhoneBatteryPayload::PostSnapshotLoad()
{
    MissilePayload::PostSnapshotLoad();
    Block& b = m_block;
    // Both numbers bound loops and indices over arrays of kMaxLinks entries, so loaded ones are
    // checked before the next Update uses them.
    if (b.linkLimit > kMaxLinks || b.linksFound > kMaxLinks)
    {
        GameLog("***Warning : DodgyPhoneBatteryPayload: a loaded link limit %u or links found %u past %u; cut to %u",
                b.linkLimit, b.linksFound, kMaxLinks, kMaxLinks);
        b.linkLimit = b.linkLimit < kMaxLinks ? b.linkLimit : kMaxLinks;
        b.linksFound = b.linksFound < kMaxLinks ? b.linksFound : kMaxLinks;
    }
    // A killed battery has cleared its links but kept its revealed count, which nothing reads
    // again before a deploy sets it to 0: only a live one's count is held, so a dead battery
    // loads as it was saved.
    if (GetLifeState() == kLife_Alive && (b.linksRevealed < 0 || b.linksRevealed > int32_t(b.linksFound)))
    {
        GameLog("***Warning : DodgyPhoneBatteryPayload: loaded links revealed %d outside 0..%u; held to it",
                b.linksRevealed, b.linksFound);
        // Held against the links found after that count has itself been cut. With 3 found, a
        // loaded 5 becomes 3, which leads on to the final delay and the damage; a loaded -2
        // becomes 0, and the reveal starts from the first link.
        b.linksRevealed = b.linksRevealed < 0 ? 0 : int32_t(b.linksFound);
    }
    // A world built afresh has never deployed this battery: its sounds, end effect and rumble
    // come from the definition again.
    if (GetLifeState() == kLife_Alive)
        ReadPresentation();
}
