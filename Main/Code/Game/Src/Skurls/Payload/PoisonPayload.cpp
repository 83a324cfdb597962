/*
 * Runs a gas cloud whose life is one number, growth, climbing from 0 to 1. Deploy reads the
 * definition into the snapshot block and draws a growth rate. Each Update then drifts the cloud,
 * advances growth and either kills it at 1 or poisons the creatures within the radius that
 * GetRadius works out from growth. RenderUpdate reads the same block without changing it. The
 * sound is created outside simulations, so its pointer is tested before each use.
 */
#include "Skurls/Payload/PoisonPayload.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"
#include "XRender/XMetalRenderManager.h"

const CLSID CLSID_PoisonPayload = {0xC83F15A2, 0x7D6B, 0x4E90, {0xB4, 0x2A, 0x61, 0xF8, 0x0C, 0x93, 0x5E, 0xD7}};

HUX_GAME_CLASS_RECORD(PoisonPayload, XEntityClass, BasePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(PoisonPayload, BasePayload, &m_block)

namespace
{
// "Poison"
constexpr uint32_t kEquip = 54;
// The creature groups: standing, moving, jumping, roping.
constexpr uint32_t kCreatureGroups = 0x3C;
constexpr const char* kDebugPass = "PostProcessA:ParticlesAdditive";
constexpr float kDebugColour[4] = {0.3f, 1.0f, 0.0f, 1.0f};
constexpr float kDebugWidth = 2.0f;
} // namespace

IXUnknown* PoisonPayload::Create()
{
    return static_cast<IXSerializable*>(new PoisonPayload);
}

PoisonPayload::PoisonPayload(HuxClass* record) : BasePayload(record != nullptr ? record : GetStaticClass())
{
    m_block = Block{};
    m_block.floatAnimation = -1;
    m_block.lifetimeAnimation = -1;
    SetCollision(kGroup_Misc, 3);
}

PoisonPayload::~PoisonPayload() = default;

uint32_t PoisonPayload::GetSourceEquip()
{
    return kEquip;
}

void PoisonPayload::SetInCollisionGroup(bool) {}

void PoisonPayload::Initialise()
{
    // A sound still attached from an earlier Initialise is kept rather than replaced. It has no
    // event name until Deploy reads one.
    BasePayload::Initialise();
    if (IsSimulated() == 0 && !m_pGasSound)
        m_pGasSound.Attach(BaseSound::Create("", this));
}

float PoisonPayload::GetRadius() const
{
    // A maximum below the minimum is no valid definition: the cloud keeps its minimum size
    // rather than wrapping the difference round.
    const float low = float(m_block.minRadius);
    const float high = float(m_block.maxRadius) > low ? float(m_block.maxRadius) : low;
    // With minRadius 20, maxRadius 60 and growth 0.25 this gives 0.25 * 40 + 20 = 30.
    return m_block.growth * (high - low) + low;
}

void PoisonPayload::Deploy(const PayloadSpawnDesc& description)
{
    BasePayload::Deploy(description);
    // Outside every group, it is tested against the land alone when it moves.
    SetCollideWithGroups(1u << kGroup_Land);
    // Indices from the last use may not fit the mesh now in place; without a mesh both stay -1.
    m_block.floatAnimation = -1;
    m_block.lifetimeAnimation = -1;
    if (BaseMesh* mesh = GetMesh())
    {
        // The reload comes before the lookups, so the indices belong to the set now loaded.
        mesh->ReloadAnimationSet();
        m_block.floatAnimation = mesh->FindAnimation("Float");
        m_block.lifetimeAnimation = mesh->FindAnimation("Lifetime");
        if (m_block.floatAnimation != -1)
        {
            mesh->SetAnimationByIndex(m_block.floatAnimation, true, false, 0, 0, 1.0f, 0.0f);
            mesh->StartAnimation(m_block.floatAnimation);
        }
    }
    EnsureTrailEffect();
    // Absent keys read 0.
    float base = 0.0f;
    float variance = 0.0f;
    // A reused cloud still holds its last definition here; without the reset an absent key would
    // leave the old value in force.
    m_block.minRadius = m_block.maxRadius = m_block.points = 0;
    m_block.drag = m_block.lift = 0.0f;
    m_debugLines = false;
    XString gasSound;
    GetDefinitionFloat("?PoisonGrowthRateBase", &base);
    GetDefinitionFloat("?PoisonGrowthRateVariance", &variance);
    GetDefinitionUint("?PoisonMinRadius", &m_block.minRadius);
    GetDefinitionUint("?PoisonMaxRadius", &m_block.maxRadius);
    GetDefinitionUint("?PoisonPoints", &m_block.points);
    GetDefinitionFloat("?PoisonDrag", &m_block.drag);
    GetDefinitionFloat("?PoisonLift", &m_block.lift);
    GetDefinitionBool("?DebugLinesOn", &m_debugLines);
    GetDefinitionText("?GasSound", &gasSound);
    // A draw of the shared sequence, made even when the variance is 0, because skipping it would
    // shift every later draw. Base 0.002, variance 0.004 and a draw of 0.5 give 0.004, about 250
    // updates of life.
    const float rate = base + LogicalRandom::GetFloat() * variance;
    m_block.growthRate = rate > 0.0f ? rate : kFallbackGrowthRate;
    m_block.growth = 0.0f;
    // A release point the move refuses ends the cloud here, before its world position is set or
    // its sound started.
    if (!TryMoveTo(description.Position))
    {
        Kill();
        return;
    }
    // LandscapeToWorld converts its argument in place, so it works on a copy.
    XVector2f landscape = description.Position;
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(landscape));
    if (IsSimulated() == 0 && m_pGasSound)
    {
        m_pGasSound->SetEventName(gasSound);
        m_pGasSound->Play(0);
    }
}

float PoisonPayload::Update(float gameTime)
{
    const float step = BasePayload::Update(gameTime);
    // The base update may leave the cloud no longer alive; it must then neither move nor poison.
    if (GetLifeState() != kLife_Alive)
        return step;
    Wander();
    // Growth advances per call, not by elapsed time. At the fallback 0.015, 66 calls reach about
    // 0.99 and the next one passes 1 and ends the cloud, without poisoning on that last update.
    m_block.growth += m_block.growthRate;
    if (m_block.growth >= 1.0f)
    {
        m_block.floatAnimation = -1;
        Kill();
    }
    else
        PoisonCreatures();
    if (m_pGasSound)
    {
        const XVector2f at = GetWorldPosition();
        m_pGasSound->SetPosition(at.x, at.y);
    }
    return step;
}

void PoisonPayload::Wander()
{
    // The move uses the velocity worked out on the previous update; the new one takes effect on
    // the next. Landscape y runs down, so taking lift from v.y makes the cloud rise.
    const XVector2f position = GetPosition();
    XVector2f v = GetVelocity();
    XVector2f target = {position.x + v.x, position.y + v.y};
    TryMoveTo(target);
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(target));
    v.y -= m_block.lift;
    // Two draws of the shared sequence every frame, in this order, on every machine.
    const float r1 = LogicalRandom::GetFloat();
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Without turn statistics the air is still, but both random draws are made all the same.
    const float wind = turn != nullptr ? turn->GetWindStrength(true) : 0.0f;
    const float r2 = LogicalRandom::GetFloat();
    // Drag is a factor on the whole sum, so a smaller value slows the cloud more. With drag 0.9,
    // v.x 1, r1 0.7 and wind 0.2 the result is 0.9 * (1 + 0.5 * 0.4) = 1.08.
    v.x = m_block.drag * (v.x + 0.5f * (r1 - 0.5f + wind));
    v.y = m_block.drag * (v.y - 0.5f * (r2 - 0.5f));
    SetVelocity(v);
}

void PoisonPayload::PoisonCreatures()
{
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return;
    const float radius = GetRadius();
    // Squares are compared to spare a root for each body. At radius 30 the reach is 900, and a
    // creature exactly at that distance is still poisoned.
    const float reach = radius * radius;
    const XVector2f at = GetPosition();
    const uint32_t count = physics->GetActiveCount();
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        // Slots can be empty. The group and distance tests come before the cast, so it is tried on
        // nearby candidates alone. A creature that stays in range is given the points again on
        // each update.
        if (entity == nullptr || (entity->GetCollisionGroupBit() & kCreatureGroups) == 0)
            continue;
        if (entity->GetDistanceSquared(at) > reach)
            continue;
        // A body in a creature's group that is no creature is passed over.
        if (Skurl* creature = dynamic_cast<Skurl*>(entity))
            creature->Poison(int32_t(m_block.points));
    }
}

float PoisonPayload::RenderUpdate(float renderTime)
{
    // Goes straight to PhysicsEntity's version rather than through BasePayload.
    const float step = PhysicsEntity::RenderUpdate(renderTime);
    if ((GetFlags() & kTaskFlag_Paused) != 0)
        return step;
    BaseMesh* mesh = GetMesh();
    // Growth is handed over in place of a clock, so the animation keeps pace with the cloud's
    // size.
    if (mesh != nullptr && mesh->GetMeshInstance() != nullptr && mesh->HasAnimation(m_block.lifetimeAnimation))
        mesh->PlayInstanceAnimation(m_block.lifetimeAnimation, m_block.growth, 1.0f);
    if (m_debugLines)
        DrawRadius();
    return step;
}

void PoisonPayload::DrawRadius()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (renderer == nullptr)
        return;
    const float radius = GetRadius();
    const XVector2f centre = GetWorldPosition();
    constexpr float kStep = 6.28318530718f / float(kDebugLineCount);
    // From straight below the centre (world y is up), round in twelve steps.
    float from[3] = {centre.x, centre.y - radius, 0.0f};
    for (int32_t k = 1; k <= kDebugLineCount; ++k)
    {
        const float angle = kStep * float(k);
        // Each step is 30 degrees. At k = 3 the point is (centre.x + radius, centre.y), and at k =
        // 12 the ring closes on its start.
        const float to[3] = {centre.x + radius * XMath::Sin(angle), centre.y - radius * XMath::Cos(angle), 0.0f};
        renderer->DrawDebugLine(kDebugPass, from, to, kDebugColour, kDebugWidth);
        from[0] = to[0];
        from[1] = to[1];
    }
}

void PoisonPayload::PostSnapshotLoad()
{
    BasePayload::PostSnapshotLoad();
    // Only a cloud in play grows: a pooled one keeps what its pool left there.
    if (GetLifeState() != kLife_Alive)
        return;
    // Written so that NaN fails each test.
    if (!(m_block.growthRate > 0.0f) || !(m_block.growthRate < 1e30f))
        m_block.growthRate = kFallbackGrowthRate;
    // NaN is unequal to itself and would never pass the end test in Update. Set to 1, it makes the
    // next update kill the cloud.
    if (!(m_block.growth == m_block.growth))
        m_block.growth = 1.0f;
}

void PoisonPayload::Kill()
{
    BasePayload::Kill();
    // The sound is stopped but stays attached, ready for the next Deploy to rename and play.
    if (IsSimulated() == 0 && m_pGasSound)
        m_pGasSound->Stop(kSoundStop_FadeOut);
}
