/*
 * Keeps the payloads one simulated world may fire during a trial, in one pool per kind, and steps
 * them until the trial is over. Initialise builds the pools, stamping each payload with
 * m_simulationIndex, so that index has to be set beforehand. CreatePayload takes a payload from
 * its pool, lists it in the world, deploys it and resumes it; PumpSimulation then applies the
 * trial's rules to whatever is active, measures the primary payload into the shared AIShotSimData
 * and updates it. A payload counts as idle when its pause flag is set, and random draws are
 * redirected to the world's own generator around the work that may need them.
 */
#include "Skurls/AI/AIPayloadMan.h"

#include <optional>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Payload/AirDropped/AirStrikePayload.h"
#include "Skurls/Payload/AirDropped/CarpetBombPayload.h"
#include "Skurls/Payload/Animals/OldLadyPayload.h"
#include "Skurls/Payload/Animals/SheepPayload.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/BazookaPayload.h"
#include "Skurls/Payload/BazookaPiePayload.h"
#include "Skurls/Payload/Bombs/FragmentingPayloads.h"
#include "Skurls/Payload/Bombs/HomingMissilePayloads.h"
#include "Skurls/Payload/BunkerBusters/BunkerBusterPayload.h"
#include "Skurls/Payload/BunkerBusters/MegaBunkerBusterPayload.h"
#include "Skurls/Payload/DodgyPhoneBatteryPayload.h"
#include "Skurls/Payload/DonkeyPayload.h"
#include "Skurls/Payload/DynamitePayload.h"
#include "Skurls/Payload/FirePayload.h"
#include "Skurls/Payload/GasGrenadePayload.h"
#include "Skurls/Payload/GoldenBazookaPayload.h"
#include "Skurls/Payload/GrenadePayload.h"
#include "Skurls/Payload/HelicopterGunPayload.h"
#include "Skurls/Payload/HolyHandGrenadePayload.h"
#include "Skurls/Payload/MissilePayload.h"
#include "Skurls/Payload/Objects/ElectromagnetPayload.h"
#include "Skurls/Payload/Objects/MinePayload.h"
#include "Skurls/Payload/Objects/TimeBombPayload.h"
#include "Skurls/Payload/OilFirePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Payload/SilverGrenadePayload.h"
#include "Skurls/Payload/StaticFlameThrowerPayload.h"
#include "Skurls/Payload/TankGunPayload.h"
#include "Skurls/Render/FlameMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XApp/LogicalRandom.h"
#include "XBase/Huxmo.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"
#include "XTask/BaseTask.h"

const CLSID CLSID_AIPayloadMan = {0x2B8F5D17, 0xC4E3, 0x4A90, {0x8E, 0x21, 0x7F, 0x03, 0xB6, 0x5C, 0xD9, 0x44}};

// The snapshot block below covers m_state alone; the pools are filled by Initialise.
HUX_GAME_CLASS_RECORD(AIPayloadMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(AIPayloadMan, BaseManager, &m_state)

namespace
{
constexpr HRESULT kFail = HRESULT(0x80004005);
// TrackPrimary leaves this equip out of the overhead count.
constexpr uint32_t kEquip_HelicopterGun = 69;
constexpr uint32_t kGadget_Launched = 1;
// The recycle class that no live count limits.
constexpr int32_t kUnlimitedClass = 3;

struct PoolRow
{
    // Also the index into m_pools, so it must pass IsPoolKind.
    uint32_t kind;
    // Payloads made up front; CreatePool cuts it to PayloadMan::kMaxPoolSize.
    uint32_t count;
    // Whether a payload still in use may be handed out again once no idle one is left.
    bool mayRecycle;
    const CLSID* classId;
};

// A trial fires one shot, so most kinds need one payload; fragments, volleys, strikes and fire
// need as many as one shot makes.
const PoolRow kPoolRows[] = {
    {kPayload_Bazooka, 1, true, &CLSID_BazookaPayload},
    {kPayload_SilverGrenade, 1, true, &CLSID_SilverGrenadePayload},
    {kPayload_Grenade, 1, true, &CLSID_GrenadePayload},
    {kPayload_GoldenBazooka, 1, true, &CLSID_GoldenBazookaPayload},
    {kPayload_HolyHandGrenade, 1, true, &CLSID_HolyHandGrenadePayload},
    {kPayload_ClusterBomb, 1, true, &CLSID_ClusterBombPayload},
    {kPayload_ClusterFragment, 4, false, &CLSID_ClusterFragmentPayload},
    {kPayload_BananaBomb, 1, true, &CLSID_BananaBombPayload},
    {kPayload_BananaFragment, 4, false, &CLSID_BananaFragmentPayload},
    {kPayload_Dynamite, 1, true, &CLSID_DynamitePayload},
    {kPayload_Mine, 1, true, &CLSID_MinePayload},
    {kPayload_Sheep, 1, true, &CLSID_SheepPayload},
    {kPayload_OldLady, 1, true, &CLSID_OldLadyPayload},
    {kPayload_HomingMissile, 1, true, &CLSID_HomingMissilePayload},
    {kPayload_AirStrike, 15, true, &CLSID_AirStrikePayload},
    {kPayload_Donkey, 1, true, &CLSID_DonkeyPayload},
    {kPayload_CarpetBomb, 15, true, &CLSID_CarpetBombPayload},
    {kPayload_UnwantedPresent, 1, true, &CLSID_TimeBombPayload},
    {kPayload_DodgyPhoneBattery, 1, true, &CLSID_DodgyPhoneBatteryPayload},
    {kPayload_StaticMortar, 1, false, &CLSID_StaticMortarPayload},
    {kPayload_StaticMortarFragment, 10, false, &CLSID_StaticMortarFragmentPayload},
    {kPayload_StaticFlameThrower, 10, false, &CLSID_StaticFlameThrowerPayload},
    {kPayload_TankGun, 1, false, &CLSID_TankGunPayload},
    {kPayload_HelicopterGun, 11, false, &CLSID_HelicopterGunPayload},
    {kPayload_OilFire, 10, false, &CLSID_OilFirePayload},
    {kPayload_BazookaPie, 1, true, &CLSID_BazookaPiePayload},
    {kPayload_GasGrenade, 1, true, &CLSID_GasGrenadePayload},
    {kPayload_BunkerBuster, 1, true, &CLSID_BunkerBusterPayload},
    {kPayload_Electromagnet, 1, true, &CLSID_ElectromagnetPayload},
    {kPayload_MegaBunkerBuster, 1, true, &CLSID_MegaBunkerBusterPayload},
    {kPayload_MingVase, 1, true, &CLSID_MingVasePayload},
    {kPayload_MingVaseFragment, 6, true, &CLSID_MingVaseFragmentPayload},
};

// The kinds a trial sets off when their own fuse runs out.
constexpr uint32_t kFusedKinds[] = {kPayload_Grenade,  kPayload_HolyHandGrenade, kPayload_ClusterBomb,
                                    kPayload_BananaBomb, kPayload_Dynamite,      kPayload_Mine,
                                    kPayload_UnwantedPresent, kPayload_ClusterBombMk2};
// Fire and fields, which burn or pull for a long time: a trial gives them a moment only.
constexpr uint32_t kShortLivedKinds[] = {kPayload_FlameThrower, kPayload_OilFire, kPayload_Electromagnet,
                                         kPayload_IndustrialElectromagnet, kPayload_W1RocketFire};
// Both limits are compared with the trial's elapsed time, not the payload's own age. A flame first
// met at rest at 0.2 s is already past the 0.1 s limit and is killed in that step, while one still
// moving may last until 6 s.
constexpr float kMovingSecs = 6.0f;
constexpr float kRestingSecs = 0.1f;
// A speed of 1e-9 squared, so practically any movement counts as moving.
constexpr float kMovingSpeedSquared = 1e-18f;

template <size_t N>
bool IsOneOf(uint32_t kind, const uint32_t (&kinds)[N])
{
    for (const uint32_t k : kinds)
        if (k == kind)
            return true;
    return false;
}

// Guards the indexing of m_pools; kinds can come from spawn descriptions and equip tables, so
// callers test them before touching a pool.
bool IsPoolKind(uint32_t kind)
{
    return kind != kPayload_None && kind < AIPayloadMan::kKindCount;
}

// Handed out and not yet back in its pool.
bool IsActive(BasePayload* payload)
{
    // CreatePool pauses what it makes and CreatePayload resumes it, so this one flag separates
    // idle from active. Unlike the two life tests below, it accepts null.
    return payload != nullptr && (payload->GetFlags() & kTaskFlag_Paused) == 0;
}

bool IsLiving(BasePayload* payload)
{
    return payload->GetLifeState() == DestructibleEntity::kLife_Alive;
}

bool IsDying(BasePayload* payload)
{
    return payload->GetLifeState() == DestructibleEntity::kLife_Dying;
}

// The present's own stillness test: slower than this, and still since its lose-interest time.
constexpr float kPresentStillSpeedSquared = 1e-4f;

// The present counts whole turns, and a trial has none: its fuse in a trial is out once it has
// come to rest, where the turns it waits would find it.
bool HasPresentSettled(TimeBombPayload* present, float t)
{
    // The squared threshold of 1e-4 means a speed under 0.01. A loseInterestTime of zero or less
    // never counts as settled; with a value of 2, a present that is still slow at t = 3 has
    // settled, but at t = 2 it has not.
    const XVector2f v = present->GetVelocity();
    const float still = present->GetBombBlock().loseInterestTime;
    return v.x * v.x + v.y * v.y < kPresentStillSpeedSquared && still > 0.0f && still < t;
}

bool HasFuseExpired(BasePayload* payload, float t)
{
    // The test depends on the class: missiles keep a flag, presents are judged by stillness, and
    // the rest report a requested detonation.
    if (auto* missile = dynamic_cast<MissilePayload*>(payload))
        return (missile->GetMissileFlags() & MissilePayload::kFlag_FuseExpired) != 0;
    if (auto* present = dynamic_cast<TimeBombPayload*>(payload))
        return HasPresentSettled(present, t);
    return payload->IsDetonationRequested();
}

// The real match's live deployments of the kind: a trial may not fire what the match could not.
bool IsWithinLiveLimit(uint32_t kind, int32_t recycleClass)
{
    // With no match payload manager the live count is taken as zero. The comparison is strict
    // because the trial's shot would be one more: with a limit of 2, one live deployment passes
    // and two do not.
    PayloadMan* real = PayloadMan::Get();
    const uint32_t live = real != nullptr ? real->CountDeployments(kind) : 0;
    return live < PayloadMan::GetDeploymentLimit(recycleClass);
}

// A live payload handed out again is in the world's list already; listed twice, it would be
// stepped twice a step.
bool IsListed(const AISimulationState& world, const PhysicsEntity* entity)
{
    for (uint32_t i = 0; i < world.GetEntityCount(); ++i)
        if (world.GetEntity(i) == entity)
            return true;
    return false;
}

// A trial's payloads draw from their world's generator, never the match's, whichever thread
// steps them.
struct WorldDraws
{
    explicit WorldDraws(int32_t simulationIndex)
    {
        // The redirection lasts as long as this object, so callers hold it as a named local for
        // the whole block that draws. If no world has the index, no scope is opened.
        AISimulationState* world = AISimulationManager::FindWorld(simulationIndex);
        if (world != nullptr)
            scope.emplace(world->GetRandom());
    }
    std::optional<LogicalRandomThreadScope> scope;
};

// Pools whose class is not built stay empty; each kind says so once in a run.
bool s_missingLogged[AIPayloadMan::kKindCount] = {};
} // namespace

IXUnknown* AIPayloadMan::Create()
{
    return static_cast<IXSerializable*>(new AIPayloadMan);
}

// A derived class passes its own record; null selects this class's.
AIPayloadMan::AIPayloadMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

// Covers the case where Shutdown has not run. The flag pairs one load with one unload, whichever
// of the two comes first.
AIPayloadMan::~AIPayloadMan()
{
    if (m_definitionsHeld)
        UnloadEquipDefinitions();
}

// ---- set-up and end ----

void AIPayloadMan::Initialise()
{
    BaseManager::Initialise();
    if (!m_definitionsHeld)
    {
        LoadEquipDefinitions();
        m_definitionsHeld = true;
    }
    // Emptied before filling, so a repeated call does not append to the old contents.
    for (AIPayloadPool& pool : m_pools)
        pool.Clear();
    m_state = 0;
    for (const PoolRow& row : kPoolRows)
        CreatePool(row.kind, row.count, row.mayRecycle, *row.classId);
}

void AIPayloadMan::CreatePool(uint32_t kind, uint32_t count, bool mayRecycle, const CLSID& classId)
{
    if (!IsPoolKind(kind))
        return;
    AIPayloadPool& pool = m_pools[kind];
    pool.SetMayRecycle(mayRecycle);
    HuxClass* record = Huxmo::GetInstance()->FindCreatableClass(&classId);
    // The derivation test is what makes the static_cast to BasePayload further down valid. On
    // failure the pool stays empty, and TakeFromPool refuses the kind.
    if (record == nullptr || !BaseTask::ClassDerivesFrom(record, BasePayload::GetStaticClass()))
    {
        if (!s_missingLogged[kind])
        {
            s_missingLogged[kind] = true;
            AIMan::Trace("[AIPayloadMan] %s has no payload class; its simulated shots spawn nothing\n",
                         GetPayloadKindName(kind));
        }
        return;
    }
    count = count < PayloadMan::kMaxPoolSize ? count : PayloadMan::kMaxPoolSize;
    // Held while the payloads are made, so numbers drawn during their set-up come from this world.
    WorldDraws draws(m_simulationIndex);
    for (uint32_t i = 0; i < count; ++i)
    {
        // A failed creation ends the loop but keeps the payloads already made, so a pool can be
        // smaller than its row asks.
        HuxPtr<TaskObject> made = CreateTaskOfKind(classId, BasePayload::GetStaticClass(), "AIPayloadMan", "payload");
        if (made == nullptr)
            break;
        BasePayload* payload = static_cast<BasePayload*>(made.Get());
        payload->SetKind(kind);
        // Before it initialises, so it makes nothing a simulation copy must not (meshes, sounds).
        payload->SetSimulationIndex(m_simulationIndex);
        // Kind above the low eight bits, slot within them: kind 5, slot 3 gives 0x503. Slots must
        // stay below 256 or handles of neighbouring kinds would collide. Kind, simulation index
        // and handle are all in place before the payload joins the task tree.
        payload->SetHandle(kind << 8 | i);
        AddChild(payload);
        // Its random numbers as the match's flame list would give the same slot.
        if (payload->IsFlame())
            if (auto* fire = dynamic_cast<FirePayload*>(payload))
                fire->LoadRandomNumbers(i % FlameMan::kRandomBatches);
        // Marks the payload idle; without it the pool would look fully handed out from the start.
        payload->Pause();
        pool.Add(payload);
    }
}

void AIPayloadMan::OnDetached()
{
    Shutdown();
    BaseManager::OnDetached();
}

void AIPayloadMan::Shutdown()
{
    // Safe to repeat: clearing empty pools changes nothing, and the flag is dropped before the
    // definitions are unloaded.
    for (AIPayloadPool& pool : m_pools)
        pool.Clear();
    if (m_definitionsHeld)
    {
        m_definitionsHeld = false;
        UnloadEquipDefinitions();
    }
}

float AIPayloadMan::Update(float)
{
    // No payload is stepped here; PumpSimulation does that, on the trial's clock.
    return DestructibleEntity::kLogicStep;
}

// ---- handing out ----

HRESULT AIPayloadMan::TakeFromPool(uint32_t kind, BasePayload** out, bool recycle)
{
    // Cleared first, so every failing return leaves the caller with null.
    if (out != nullptr)
        *out = nullptr;
    if (!IsPoolKind(kind) || m_pools[kind].IsEmpty())
        return kFail;
    const AIPayloadPool& pool = m_pools[kind];
    BasePayload* candidate = nullptr;
    // The lowest idle slot wins, so the first payload of a fresh shot lands in slot 0, the slot
    // PumpSimulation tracks.
    for (uint32_t i = 0; i < pool.GetCount() && candidate == nullptr; ++i)
        if (!IsActive(pool.Get(i)))
            candidate = pool.Get(i);
    if (candidate == nullptr)
    {
        // All out: the one launched first.
        candidate = pool.Get(0);
        // The strict comparison keeps the lower slot on a tie: launch times 4, 2, 2 choose slot 1.
        for (uint32_t i = 1; i < pool.GetCount(); ++i)
            if (pool.Get(i)->GetLaunchTime() < candidate->GetLaunchTime())
                candidate = pool.Get(i);
    }
    const int32_t recycleClass = candidate->GetLimitClass();
    // The recycle argument only waives the match's live limit. Whether a payload in use may be
    // taken is a separate question, settled by the pool's own flag in the next test.
    if (!recycle && recycleClass != kUnlimitedClass && !IsWithinLiveLimit(kind, recycleClass))
        return kFail;
    if (IsActive(candidate) && !pool.MayRecycle())
        return kFail;
    // Nothing is reserved here: an idle candidate stays idle until the caller resumes it, so a
    // second call before that returns the same payload. With a null out pointer the call merely
    // tells whether one is available.
    if (out != nullptr)
        *out = candidate;
    return 0;
}

BasePayload* AIPayloadMan::CreatePayload(const PayloadSpawnDesc& description)
{
    // A description meant for another world, or for the match with its negative index, is refused.
    if (!IsPoolKind(description.PayloadKind) || description.SimulationIndex != m_simulationIndex ||
        m_simulationIndex < 0)
        return nullptr;
    BasePayload* payload = nullptr;
    // Only shot 0 is held to the live limit; later shots of the same firing pass recycle as true,
    // so a volley that was allowed to start is not cut short by it.
    if (TakeFromPool(description.PayloadKind, &payload, description.ShotIndex != 0) != 0)
        return nullptr;
    AISimulationState* world = AISimulationManager::FindWorld(m_simulationIndex);
    WorldDraws draws(m_simulationIndex);
    // Listing comes before Deploy, so when the world cannot take the entity the payload has not
    // been deployed and an idle one stays paused.
    if (world == nullptr || (!IsListed(*world, payload) && !world->AddEntity(payload)))
        return nullptr;
    payload->Deploy(description);
    payload->Resume();
    // Deploying can already end the payload's life; the caller then gets null and the shot manager
    // is not told of a spawn.
    if (!IsLiving(payload))
        return nullptr;
    if (AIShotMan* shots = AIShotMan::GetInstance())
        shots->OnPayloadSpawned(m_simulationIndex, payload->GetSourceEquip());
    return payload;
}

bool AIPayloadMan::ExplodeAt(uint32_t equip, const XVector2f& at)
{
    // The payload serves only as the source of the explosion: it is neither deployed nor listed in
    // the world. Passing false for recycle keeps the live limit in force, so false is returned
    // when the match could not fire this equip.
    BasePayload* payload = nullptr;
    if (TakeFromPool(GetEquipPayloadKind(equip), &payload, false) != 0 || payload == nullptr)
        return false;
    WorldDraws draws(m_simulationIndex);
    payload->Explode(at);
    return true;
}

// ---- the pump ----

bool AIPayloadMan::PumpSimulation(AIShotSimData& simData)
{
    // The clock is only read here; the caller has to advance elapsed between calls, or the time
    // limits below are never reached.
    const float t = simData.elapsed;
    const float step = DestructibleEntity::kLogicStep;
    WorldDraws draws(m_simulationIndex);
    bool met = false;
    for (uint32_t kind = 1; kind < kKindCount; ++kind)
    {
        const AIPayloadPool& pool = m_pools[kind];
        for (uint32_t i = 0; i < pool.GetCount(); ++i)
        {
            BasePayload* payload = pool.Get(i);
            if (!IsActive(payload))
                continue;
            met = true;
            // A dying payload skips the rules and the tracking, which would otherwise judge it
            // again, but still gets its update so that it can finish leaving.
            if (!IsDying(payload))
            {
                ApplyTrialRules(payload, simData, t, step);
                // Only slot 0 feeds the path figures, so a shot that makes several payloads is
                // measured by one of them. Tracking precedes the update and so reads the position
                // from before this step's movement.
                if (i == 0 && !payload->IsUntracked())
                    TrackPrimary(payload, simData);
            }
            // Runs after the rules, so an explosion or kill decided above is already in effect for
            // this step's update.
            payload->Update(t);
        }
    }
    // True means the trial is over: nothing was active, or time ran out. The extra step gives
    // payloads killed at kMaxSimulatedSecs one more pump in which to leave.
    return !met || t > step + kMaxSimulatedSecs;
}

void AIPayloadMan::ApplyTrialRules(BasePayload* payload, AIShotSimData& simData, float t, float step)
{
    const uint32_t kind = payload->GetKind();
    if (IsLiving(payload))
    {
        // The sheep's fuse looks one step ahead: with a fuse of 3 and a step of 0.5 it goes off at
        // t = 2.5, since waiting for the next pump would be as late as the fuse itself.
        if (IsOneOf(kind, kFusedKinds) && HasFuseExpired(payload, t))
            payload->Explode(payload->GetLandscapePosition());
        else if (kind == kPayload_Sheep && simData.animalFuse <= t + step)
            payload->Explode(payload->GetLandscapePosition());
        else if (IsOneOf(kind, kShortLivedKinds))
        {
            const XVector2f v = payload->GetVelocity();
            const bool moving = v.x * v.x + v.y * v.y >= kMovingSpeedSquared;
            if (moving ? t > kMovingSecs : t > kRestingSecs)
                payload->Kill();
        }
    }
    // Life is tested again before each rule, because an explosion or kill just above may have
    // ended it and must not be followed by a second one.
    if (IsLiving(payload) && payload->IsExplosionSuppressed())
        payload->Kill();
    // The backstop for a payload that never ends by itself; it keeps a trial from running on
    // forever.
    if (IsLiving(payload) && t > kMaxSimulatedSecs)
    {
        AIMan::Trace("[AIPayloadMan::PumpSimulation] %s[%d] simulation took too long! Payload logic or physics "
                     "issue..?",
                     GetPayloadKindName(kind), int(kind));
        payload->Kill();
    }
    // Outside the life tests, so a payload ended in this very step still reports the magnet's
    // influence.
    if (payload->WasMagnetised())
        simData.magnetAffected = 1;
}

void AIPayloadMan::TrackPrimary(BasePayload* payload, AIShotSimData& simData)
{
    const XVector2f o = payload->GetLaunchPosition();
    const XVector2f p = payload->GetWorldPosition();
    // The position stored by the previous call. On a trial's first call it is whatever simData
    // arrived with, and the flight length is measured from there.
    const XVector2f q = simData.primaryPosition;
    const uint32_t equip = payload->GetSourceEquip();
    if (equip != kEquip_HelicopterGun && GetEquipGadgetKind(equip) == kGadget_Launched)
    {
        const float facing = payload->GetLaunchFacing() == 1 ? 1.0f : -1.0f;
        if (simData.overheadPasses == 0)
        {
            // The first pass counts as soon as the payload is behind its launch point as the
            // shooter faces: facing right from x = 10, a payload at x = 9 gives -1 and counts;
            // facing left, one at x = 11 does.
            if ((p.x - o.x) * facing < 0.0f)
                ++simData.overheadPasses;
        }
        else
        {
            // Stays zero without a current creature, which makes the launch height itself the
            // lower bound.
            float extent = 0.0f;
            if (AISimulationState* world = AISimulationManager::FindWorld(m_simulationIndex))
                if (Skurl* shooter = world->GetCurrentSkurl())
                    extent = shooter->GetCollisionExtents().y;
            // Later passes need the payload to cross the launch point's x between two calls: from
            // x = 9 to x = 12 around 10 gives 2 * -1, which is not positive. It must also be no
            // lower than the launch height less the creature's extent, and have travelled already,
            // so that a payload still at its start is not counted.
            if (p.y >= o.y - extent && simData.flightLength >= 1e-9f && (p.x - o.x) * (q.x - o.x) <= 0.0f)
                ++simData.overheadPasses;
        }
    }
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    // Added after the pass test, which therefore sees the length up to the previous call.
    simData.flightLength += XMath::Sqrt(dx * dx + dy * dy);
    simData.primaryPosition = p;
    simData.pathTracked = 1;
}

// ---- the world's other users ----

void AIPayloadMan::ForEachActivePayload(PayloadInputQuery* query)
{
    // The query is handed to each active payload in turn, so it has to gather its answers across
    // calls; a null one ends the walk at once.
    if (query == nullptr)
        return;
    for (const AIPayloadPool& pool : m_pools)
        for (uint32_t i = 0; i < pool.GetCount(); ++i)
            if (IsActive(pool.Get(i)))
                pool.Get(i)->GetControlFlags(query);
}

void AIPayloadMan::DeactivateAll(bool keep)
{
    // With keep set, the whole call does nothing and payloads in flight carry on.
    if (keep)
        return;
    WorldDraws draws(m_simulationIndex);
    for (const AIPayloadPool& pool : m_pools)
        for (uint32_t i = 0; i < pool.GetCount(); ++i)
        {
            BasePayload* payload = pool.Get(i);
            // Dying payloads are not killed twice; the passes below just let them finish. The
            // two-pass cap means the loop ends even if a payload stays active.
            if (IsLiving(payload))
                payload->Kill();
            // A killed payload leaves on its next update; one in the middle of leaving may
            // need a second.
            for (int pass = 0; pass < 2 && IsActive(payload); ++pass)
                payload->UpdatePayload(payload->GetCurrentTime());
        }
}

bool AIPayloadMan::IsSimulatedPayload(DestructibleEntity* entity)
{
    // The cast comes first and yields null for a null entity, so the index is read only from a
    // real payload. Zero and above name a simulated world; a negative index does not.
    return dynamic_cast<BasePayload*>(entity) != nullptr && entity->GetSimulationIndex() >= 0;
}
