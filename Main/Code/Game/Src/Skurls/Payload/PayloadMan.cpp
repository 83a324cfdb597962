/*
 * Builds a pool of paused payloads for each kind in its table and lends them out, so a launch
 * reuses an object instead of making one. CreatePayload leads a launch: AcquirePayload picks a
 * slot, physics is asked for room, then the payload is deployed, resumed and entered in the handle
 * lists. A handle packs kind and slot, and ResolveHandle turns it back into a payload. Initialise
 * must run first, as it fills the pools. The lists and the random table live in m_block, which the
 * snapshot covers, while the pools stay outside it.
 */
#include "Skurls/Payload/PayloadMan.h"

#include <cstdio>

#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Payload/AirDropped/AirStrikePayload.h"
#include "Skurls/Payload/AirDropped/ArmageddonPayload.h"
#include "Skurls/Payload/AirDropped/CarpetBombPayload.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/Animals/OldLadyPayload.h"
#include "Skurls/Payload/Animals/SheepLauncherPayload.h"
#include "Skurls/Payload/Animals/SheepOnARopePayload.h"
#include "Skurls/Payload/Animals/SheepPayload.h"
#include "Skurls/Payload/Animals/SuperSheepPayload.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/BazookaPayload.h"
#include "Skurls/Payload/BazookaPiePayload.h"
#include "Skurls/Payload/Bombs/FragmentingPayloads.h"
#include "Skurls/Payload/Bombs/HomingMissilePayloads.h"
#include "Skurls/Payload/Bombs/SuperBananaPayloads.h"
#include "Skurls/Payload/BunkerBusters/BunkerBusterPayload.h"
#include "Skurls/Payload/BunkerBusters/MegaBunkerBusterPayload.h"
#include "Skurls/Payload/DodgyPhoneBatteryPayload.h"
#include "Skurls/Payload/DonkeyPayload.h"
#include "Skurls/Payload/DynamitePayload.h"
#include "Skurls/Payload/FlameThrowerPayload.h"
#include "Skurls/Payload/GasGrenadePayload.h"
#include "Skurls/Payload/GoldenBazookaPayload.h"
#include "Skurls/Payload/GrenadePayload.h"
#include "Skurls/Payload/HelicopterGunPayload.h"
#include "Skurls/Payload/HolyHandGrenadePayload.h"
#include "Skurls/Payload/Objects/BarrelPayload.h"
#include "Skurls/Payload/Objects/ElectromagnetPayload.h"
#include "Skurls/Payload/Objects/MinePayload.h"
#include "Skurls/Payload/Objects/SentryGunPayload.h"
#include "Skurls/Payload/Objects/TankMinePayload.h"
#include "Skurls/Payload/Objects/TimeBombPayload.h"
#include "Skurls/Payload/OilFirePayload.h"
#include "Skurls/Payload/PoisonPayload.h"
#include "Skurls/Payload/SilverGrenadePayload.h"
#include "Skurls/Payload/StaticFlameThrowerPayload.h"
#include "Skurls/Payload/TankGunPayload.h"
#include "Skurls/Payload/TargetPayload.h"
#include "Skurls/Payload/W1RocketPayload.h"
#include "Skurls/Payload/W1RocketFirePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/FlameMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_PayloadMan = {0x2D7F4E18, 0x6A93, 0x4B5C, {0xB1, 0x0E, 0x58, 0xC3, 0x9A, 0x27, 0xD4, 0x61}};

HUX_GAME_CLASS_RECORD(PayloadMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(PayloadMan, BaseManager, &m_block)

namespace
{
// One pool to build: its kind, how many payloads it asks for, and the class they are made from.
struct PoolRow
{
    uint32_t kind;
    uint32_t size;
    // Says whether a payload still alive may be taken back for a new launch once no dead one is
    // left.
    bool recyclable;
    const CLSID* classId;
};

// The pools in the order they are built. A payload class joins with its own row, in its place
// of this order: kinds 1 to 13, 16 to 33, 39, 45, 48, 58, 62, 70, 81, 82, 35, 46, 63, 74, 75, 15,
// 83 to 87. The closing row (kind 0) makes nothing.
const PoolRow kPoolRows[] = {
    {kPayload_Bazooka, 8, true, &CLSID_BazookaPayload},
    {kPayload_Grenade, 10, true, &CLSID_GrenadePayload},
    {kPayload_HolyHandGrenade, 3, true, &CLSID_HolyHandGrenadePayload},
    {kPayload_ClusterBomb, 1, true, &CLSID_ClusterBombPayload},
    {kPayload_ClusterFragment, 12, true, &CLSID_ClusterFragmentPayload},
    {kPayload_BananaBomb, 1, true, &CLSID_BananaBombPayload},
    {kPayload_BananaFragment, 6, true, &CLSID_BananaFragmentPayload},
    {kPayload_Mortar, 1, true, &CLSID_MortarPayload},
    {kPayload_MortarFragment, 15, true, &CLSID_MortarFragmentPayload},
    {kPayload_Dynamite, 1, true, &CLSID_DynamitePayload},
    {kPayload_Sheep, 3, true, &CLSID_SheepPayload},
    {kPayload_SuperSheep, 3, true, &CLSID_SuperSheepPayload},
    {kPayload_OldLady, 1, true, &CLSID_OldLadyPayload},
    {kPayload_AirStrike, 15, true, &CLSID_AirStrikePayload},
    {kPayload_HomingMissile, 1, true, &CLSID_HomingMissilePayload},
    {kPayload_Donkey, 1, true, &CLSID_DonkeyPayload},
    {kPayload_Mine, 16, true, &CLSID_MinePayload},
    {kPayload_FlameThrower, 64, false, &CLSID_FlameThrowerPayload},
    {kPayload_OilBarrel, 16, true, &CLSID_BarrelPayload},
    {kPayload_OilFire, 64, true, &CLSID_OilFirePayload},
    {kPayload_BunkerBuster, 3, true, &CLSID_BunkerBusterPayload},
    {kPayload_Armageddon, 10, false, &CLSID_ArmageddonPayload},
    {kPayload_SentryGun, 8, false, &CLSID_SentryGunPayload},
    {kPayload_UnwantedPresent, 6, true, &CLSID_TimeBombPayload},
    {kPayload_CarpetBomb, 15, true, &CLSID_CarpetBombPayload},
    {kPayload_SheepOnARope, 1, true, &CLSID_SheepOnARopePayload},
    {kPayload_Electromagnet, 8, false, &CLSID_ElectromagnetPayload},
    {kPayload_DodgyPhoneBattery, 1, true, &CLSID_DodgyPhoneBatteryPayload},
    {kPayload_Target, 10, true, &CLSID_TargetPayload},
    {kPayload_BazookaPie, 1, true, &CLSID_BazookaPiePayload},
    {kPayload_GasGrenade, 1, true, &CLSID_GasGrenadePayload},
    {kPayload_HomingClustile, 1, true, &CLSID_HomingClustilePayload},
    {kPayload_SuperBananaBomb, 1, true, &CLSID_SuperBananaBombPayload},
    {kPayload_TankMine, 16, false, &CLSID_TankMinePayload},
    {kPayload_MegaBunkerBuster, 1, true, &CLSID_MegaBunkerBusterPayload},
    {kPayload_MingVase, 1, true, &CLSID_MingVasePayload},
    {kPayload_SheepLauncher, 1, true, &CLSID_SheepLauncherPayload},
    {kPayload_GoldenBazooka, 8, true, &CLSID_GoldenBazookaPayload},
    {kPayload_SilverGrenade, 10, true, &CLSID_SilverGrenadePayload},
    {kPayload_ClusterFragmentMk2, 12, true, &CLSID_ClusterFragmentMk2Payload},
    {kPayload_SuperBananaFragment, 6, true, &CLSID_SuperBananaFragmentPayload},
    {kPayload_MingVaseFragment, 12, true, &CLSID_MingVaseFragmentPayload},
    {kPayload_W1Rocket, 6, true, &CLSID_W1RocketPayload},
    {kPayload_W1RocketFire, 64, false, &CLSID_W1RocketFirePayload},
    {kPayload_Poison, 64, false, &CLSID_PoisonPayload},
    {kPayload_TankGun, 8, true, &CLSID_TankGunPayload},
    {kPayload_HelicopterGun, 33, true, &CLSID_HelicopterGunPayload},
    {kPayload_StaticMortar, 3, true, &CLSID_StaticMortarPayload},
    {kPayload_StaticMortarFragment, 15, true, &CLSID_StaticMortarFragmentPayload},
    {kPayload_StaticFlameThrower, 64, true, &CLSID_StaticFlameThrowerPayload},
    {kPayload_None, 0, false, nullptr},
};

// Ready whatever their payloads do: their gadgets never wait for them.
constexpr uint32_t kAlwaysReady[] = {1, 2, 16, 19, 20, 21, 22, 25, 26, 29, 31, 48,
                                     49, 52, 57, 74, 75, 78, 79, 80, 81, 82, 87};

// The equipment whose trigger radius is its prototype's: sentry gun, mine, tank mine.
constexpr uint32_t kTriggerEquips[] = {9, 16, 67};

// Tests only the alive bit, so a payload with further life bits set still counts as alive and its
// slot as taken. IsLivePayload below is stricter: it wants the alive bit and nothing else.
bool IsAlive(const BasePayload* payload)
{
    return payload != nullptr && (payload->GetLifeState() & DestructibleEntity::kLife_Alive) != 0;
}

// The logic frame now (0 without a task manager): what a pool's reuse record is kept for.
uint32_t CurrentFrame()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetFrameCount() : 0u;
}

bool IsLivePayload(const BasePayload* payload)
{
    return payload != nullptr && payload->GetLifeState() == DestructibleEntity::kLife_Alive;
}

// Guards the pool array's index: only 1 to 87 pass, so the end marker 88 and anything above never
// reach a pool.
bool IsPoolKind(uint32_t kind)
{
    return kind != kPayload_None && kind < kPayload_Max;
}
} // namespace

IXUnknown* PayloadMan::Create()
{
    return static_cast<IXSerializable*>(new PayloadMan);
}

PayloadMan::PayloadMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    ClearState();
}

PayloadMan::~PayloadMan() = default;

// Clears the saved block and the largest trigger radius but leaves the pools and their payloads
// alone.
void PayloadMan::ClearState()
{
    m_block = Block{};
    m_maxTriggerRadius = 0.0f;
}

// ---- set-up ----

void PayloadMan::Initialise()
{
    BaseManager::Initialise();
    // Made initialised: a second initialise here would make a second set of fire sounds.
    AttachTaskOfKind(this, CLSID_FlameMan, FlameMan::GetStaticClass(), "PayloadMan", "flame manager");
    // CreatePool refuses a kind whose pool already holds payloads, so the pools are emptied before
    // they are built.
    for (Pool& pool : m_pools)
        pool = Pool{};
    // The flame manager has to be attached before this loop, because CreatePool registers flame
    // payloads with it and skips the registration when there is none.
    for (const PoolRow& row : kPoolRows)
        if (row.classId != nullptr)
            CreatePool(row.kind, row.size, row.recyclable, *row.classId);
    // This also wipes the largest trigger radius that CreatePool has just gathered, which is why
    // the last loop of this method works it out again.
    ClearState();
    // A simulated manager draws nothing: its table stays as cleared and it takes no numbers from
    // LogicalRandom.
    if (IsSimulated() == 0)
        for (float& value : m_block.randomTable)
            value = LogicalRandom::GetFloat();
    for (const Pool& pool : m_pools)
        if (!pool.payloads.empty())
        {
            // The first payload speaks for its whole pool, since all of a pool's payloads are made
            // from one class.
            const float radius = pool.payloads[0]->GetTriggerRadius();
            m_maxTriggerRadius = radius > m_maxTriggerRadius ? radius : m_maxTriggerRadius;
        }
}

// Returns how many payloads were really made, which may be fewer than asked; 0 means the kind is
// no pool kind, already has a pool, or its class made nothing.
uint32_t PayloadMan::CreatePool(uint32_t kind, uint32_t number, bool recyclable, const CLSID& classId)
{
    if (!IsPoolKind(kind))
        return 0;
    Pool& pool = m_pools[kind];
    if (!pool.payloads.empty())
    {
        fprintf(stderr, "PayloadMan: %s already has a pool; the second is not made\n", GetPayloadKindName(kind));
        return 0;
    }
    // The slot number goes into the low eight bits of a handle, so a slot above 255 would spill
    // into the kind.
    if (number > kMaxPoolSize)
    {
        fprintf(stderr, "PayloadMan: a pool of %u %s is cut to %u\n", number, GetPayloadKindName(kind), kMaxPoolSize);
        number = kMaxPoolSize;
    }
    pool.recyclable = recyclable;
    pool.payloads.reserve(number);
    for (uint32_t slot = 0; slot < number; ++slot)
    {
        // A class that is no payload makes nothing; the pool ends at the last payload made.
        HuxPtr<TaskObject> made = CreateTaskOfKind(classId, BasePayload::GetStaticClass(), "PayloadMan", "payload");
        if (made == nullptr)
            break;
        BasePayload* payload = static_cast<BasePayload*>(made.Get());
        payload->SetKind(kind);
        // The kind sits above the low eight bits and the slot within them: grenade, kind 2, in
        // slot 3 gets 2 * 256 + 3 = 515. As kinds start at 1, no handle is 0, which leaves 0 free
        // to mean no payload.
        payload->SetHandle(kind << 8 | slot);
        AddChild(payload);
        // Pooled payloads wait paused; CreatePayload resumes one after deploying it.
        payload->Pause();
        pool.payloads.push_back(payload);
        if (payload->IsFlame())
            if (FlameMan* flames = FlameMan::GetInstance())
                flames->RegisterFlame(payload);
    }
    if (!pool.payloads.empty())
    {
        const float radius = pool.payloads[0]->GetTriggerRadius();
        m_maxTriggerRadius = radius > m_maxTriggerRadius ? radius : m_maxTriggerRadius;
    }
    return uint32_t(pool.payloads.size());
}

float PayloadMan::Update(float)
{
    return DestructibleEntity::kLogicStep;
}

BasePayload* PayloadMan::GetPooledPayload(uint32_t kind, uint32_t slot) const
{
    // A pool may hold fewer payloads than its row asks for, so the slot is checked against what
    // was made.
    if (kind >= kPoolCount || slot >= m_pools[kind].payloads.size())
        return nullptr;
    return m_pools[kind].payloads[slot];
}

// Undoes the packing done in CreatePool: 515 gives kind 2 and slot 3. The payload found must carry
// the same handle itself. Its life state is not looked at, so a dead payload resolves too and
// callers that need a live one test for that.
BasePayload* PayloadMan::ResolveHandle(uint32_t handle) const
{
    const uint32_t kind = handle >> 8;
    if (handle == 0 || !IsPoolKind(kind))
        return nullptr;
    BasePayload* payload = GetPooledPayload(kind, handle & 0xFFu);
    return payload != nullptr && payload->GetHandle() == handle ? payload : nullptr;
}

bool PayloadMan::IsLive(uint32_t handle) const
{
    return IsLivePayload(ResolveHandle(handle));
}

// ---- acquisition and creation ----

bool PayloadMan::IsWithinLimit(uint32_t kind)
{
    // Reads the pool's first payload unchecked, so the pool must not be empty; both callers make
    // sure of that before they ask.
    const Pool& pool = m_pools[kind];
    const int32_t limitClass = pool.payloads[0]->GetLimitClass();
    // Limit class 3 is never limited. For the others the deployments already alive must be below
    // the limit: with a limit of 2, one alive lets another through and two do not.
    return limitClass == 3 || CountDeployments(kind) < GetDeploymentLimit(limitClass);
}

// Picks the payload a launch would use without marking it as taken, so asking twice with nothing
// deployed in between gives the same one. That lets CheckPlacement ask ahead of CreatePayload.
// Null means no pool, the deployment limit reached, or each payload alive in a pool that may not
// recycle.
BasePayload* PayloadMan::AcquirePayload(uint32_t kind, bool skipLimit)
{
    if (!IsPoolKind(kind) || m_pools[kind].payloads.empty())
        return nullptr;
    const Pool& pool = m_pools[kind];
    BasePayload* candidate = nullptr;
    // The first payload that is not alive wins, in slot order, so the choice is the same wherever
    // the pool's state is the same.
    for (BasePayload* payload : pool.payloads)
        if (!IsAlive(payload))
        {
            candidate = payload;
            break;
        }
    if (candidate == nullptr)
    {
        // The oldest launch, passing over the slots already handed out again this frame (all of
        // them passed over: the oldest of the whole pool).
        const bool thisFrame = pool.reusedFrame == CurrentFrame();
        // The first pass leaves out slots reused this frame; the second runs only if that left
        // nothing and looks at them all. Without the first, several launches in one frame could
        // take back a payload that had only just been sent out.
        for (const bool skipReused : {true, false})
        {
            // Here -1 means nothing chosen yet. The comparison is strict, so equal launch times
            // keep the lower slot: times 4.0, 2.5 and 2.5 choose slot 1.
            float best = -1.0f;
            for (size_t slot = 0; slot < pool.payloads.size(); ++slot)
            {
                BasePayload* payload = pool.payloads[slot];
                if (skipReused && thisFrame && pool.reusedSlots.test(slot))
                    continue;
                if (best == -1.0f || best > payload->GetLaunchTime())
                {
                    candidate = payload;
                    best = payload->GetLaunchTime();
                }
            }
            if (candidate != nullptr)
                break;
        }
    }
    // The limit counts deployments, not payloads. Both callers skip it for a shot index other than
    // 0, so the later shots of one launch are not refused for what the first has used up.
    if (!skipLimit && !IsWithinLimit(kind))
        return nullptr;
    // A dead candidate is always good; one still alive is given only by a recyclable pool.
    return !IsAlive(candidate) || pool.recyclable ? candidate : nullptr;
}

// Returns the running payload, or null when none may be had. Each refusal comes before the payload
// is touched, so a failed launch changes neither it nor the lists.
BasePayload* PayloadMan::CreatePayload(const PayloadSpawnDesc& description)
{
    // A simulation world makes its payloads from its own pools.
    if (description.SimulationIndex != -1)
    {
        AIPayloadMan* world = AISimulationManager::GetPayloadMan(description.SimulationIndex);
        return world != nullptr ? world->CreatePayload(description) : nullptr;
    }
    BasePayload* payload = AcquirePayload(description.PayloadKind, description.ShotIndex != 0);
    if (payload == nullptr)
        return nullptr;
    // A payload with a collision group needs room for it in the physics manager. Group 0 or a
    // missing manager skips the question.
    const int32_t group = payload->GetCollisionGroup();
    PhysicsMan* physics = payload->GetPhysicsMan();
    if (group != 0 && physics != nullptr && !physics->CanAdd(group))
        return nullptr;
    DropScriptNames(payload);
    // Read before Deploy, while the life state still belongs to the payload's previous use.
    const bool recycled = IsAlive(payload);
    payload->Deploy(description);
    payload->Resume();
    const uint32_t handle = payload->GetHandle();
    if (recycled)
    {
        Pool& pool = m_pools[description.PayloadKind];
        const uint32_t frame = CurrentFrame();
        // The reuse record holds for one frame only: the first recycling in a new frame clears the
        // slots of the earlier one before adding its own.
        if (pool.reusedFrame != frame)
        {
            pool.reusedFrame = frame;
            pool.reusedSlots.reset();
        }
        const uint32_t slot = handle & 0xFFu;
        if (slot < pool.reusedSlots.size())
            pool.reusedSlots.set(slot);
    }
    m_block.lastPayload = handle;
    AddToList(m_block.liveList, handle);
    // Weapons go into a second list as well as the first, so the last weapon can be told apart
    // from the last payload of any sort.
    if (IsWeaponEquip(payload->GetSourceEquip()))
    {
        m_block.lastWeaponPayload = handle;
        AddToList(m_block.weaponList, handle);
    }
    return payload;
}

// Answers whether the described payload would fit, and moves the description's position to the
// nearest free place tried if the given one is blocked. When it answers false the position is
// unchanged.
bool PayloadMan::CheckPlacement(PayloadSpawnDesc* description)
{
    BasePayload* payload = AcquirePayload(description->PayloadKind, description->ShotIndex != 0);
    if (payload == nullptr)
        return false;
    PhysicsMan* physics = payload->GetPhysicsMan();
    // Without physics there is nothing to collide with, so the position is accepted as it is.
    if (physics == nullptr)
        return true;
    // The mask's height sets how far the search goes. With no mask it is 0, so only the given
    // position is tried.
    const CollisionMask* mask = payload->GetCollisionMask();
    const int32_t n = mask != nullptr ? mask->GetHeight() : 0;
    // The question refreshes the pooled payload's overlap list; a computer player's shot trials
    // ask it while they think, so the payload is left as it was, the match's snapshot with it.
    const PhysicsEntity::Block kept = payload->GetPhysicsBlock();
    auto isFree = [&](const XVector2f& at) {
        const bool free = physics->FindCollisionWithGroups(payload, at, 2u, false) == nullptr;
        payload->PhysicsBlock() = kept;
        return free;
    };
    const XVector2f at = description->Position;
    if (isFree(at))
        return true;
    // The second starting point takes the placement offset back out of the position, and is tried
    // only after the whole search around the first has failed.
    const XVector2f bases[2] = {at, {at.x - description->PlacementOffset.x, at.y - description->PlacementOffset.y}};
    for (const XVector2f& base : bases)
        for (int32_t i = 0; i < n; ++i)
            for (const float dy : {-float(i), float(i)})
            {
                // The search steps outwards, minus side first. With y at 50 and a mask 3 high it
                // tries 50, 49, 51, 48 and 52, so the shift never reaches the full height.
                const XVector2f tried = {base.x, base.y + dy};
                if (isFree(tried))
                {
                    description->Position = tried;
                    return true;
                }
            }
    return false;
}

// Looks only at the pool, not at the deployment limit, so AcquirePayload may still refuse a kind
// that passes here.
bool PayloadMan::CanSpawn(uint32_t kind)
{
    if (!IsPoolKind(kind) || m_pools[kind].payloads.empty())
        return false;
    if (m_pools[kind].recyclable)
        return true;
    for (BasePayload* payload : m_pools[kind].payloads)
        if (!IsAlive(payload))
            return true;
    return false;
}

// In a recyclable pool each payload counts, in others only those not alive: with 5 of 16 alive,
// mines give 16 and tank mines 11. The limit is all or nothing and turns the answer into 0 once
// reached.
uint32_t PayloadMan::GetAvailableCount(uint32_t kind)
{
    if (!IsPoolKind(kind) || m_pools[kind].payloads.empty())
        return 0;
    const Pool& pool = m_pools[kind];
    uint32_t n = 0;
    for (BasePayload* payload : pool.payloads)
        if (pool.recyclable || !IsAlive(payload))
            ++n;
    return IsWithinLimit(kind) ? n : 0;
}

// Counts launches rather than payloads: those sharing a deployment id are one. Alive payloads with
// ids 7, 7 and 9 count as 2, because the second 7 finds the first among the earlier slots.
uint32_t PayloadMan::CountDeployments(uint32_t kind)
{
    if (!IsPoolKind(kind))
        return 0;
    const std::vector<BasePayload*>& payloads = m_pools[kind].payloads;
    uint32_t count = 0;
    for (size_t i = 0; i < payloads.size(); ++i)
    {
        if (!IsAlive(payloads[i]))
            continue;
        bool seen = false;
        // Only earlier slots that are alive are compared, so a dead payload that still carries the
        // same id does not hide a living one.
        for (size_t j = 0; j < i && !seen; ++j)
            seen = IsAlive(payloads[j]) && payloads[j]->GetDeploymentId() == payloads[i]->GetDeploymentId();
        count += seen ? 0 : 1;
    }
    return count;
}

bool PayloadMan::IsPayloadKindReady(uint32_t kind)
{
    // Each question starts with a fresh record of visited kinds, shared by the whole walk below
    // it.
    bool visited[kPoolCount] = {};
    return IsKindReady(kind, visited);
}

// A kind met again through the chain of its own payloads adds nothing new: the walk that met it
// first answers for it.
bool PayloadMan::IsKindReady(uint32_t kind, bool (&visited)[kPoolCount])
{
    // None, the end marker and unknown numbers have no payloads to wait for, so they never hold a
    // gadget back.
    if (!IsPoolKind(kind))
        return true;
    for (uint32_t ready : kAlwaysReady)
        if (ready == kind)
            return true;
    if (visited[kind])
        return true;
    // Marked before the chained kinds are followed, or two kinds that chain each other would
    // recurse without end.
    visited[kind] = true;
    for (BasePayload* payload : m_pools[kind].payloads)
    {
        // A live payload holds its kind back unless its explosion is suppressed.
        if (IsLivePayload(payload) && !payload->IsExplosionSuppressed())
            return false;
        // Chains are followed for dead payloads too. If a cluster bomb, kind 4, chains fragments,
        // kind 5, one live fragment keeps kind 4 unready even after the bomb itself has gone.
        for (uint32_t i = 0; i < payload->GetChainedKindCount() && i < BasePayload::kMaxChainedKinds; ++i)
        {
            const uint32_t chained = payload->GetChainedKind(i);
            if (chained != kPayload_None && chained != kPayload_Max && !IsKindReady(chained, visited))
                return false;
        }
    }
    return true;
}

// ---- by handle ----

bool PayloadMan::GetPayloadWorldPosition(uint32_t handle, XVector2f* position)
{
    BasePayload* payload = ResolveHandle(handle);
    if (!IsLivePayload(payload))
        return false;
    // The position may be null when the caller only wants to know whether the payload is live.
    if (position != nullptr)
        *position = payload->GetWorldPosition();
    return true;
}

int32_t PayloadMan::GetPayloadCollisionGroup(uint32_t handle)
{
    BasePayload* payload = ResolveHandle(handle);
    return IsLivePayload(payload) ? payload->GetCollisionGroup() : 0;
}

bool PayloadMan::GetPayloadFuseTime(uint32_t handle, float* seconds)
{
    BasePayload* payload = ResolveHandle(handle);
    if (!IsLivePayload(payload) || !payload->ShowsFuseTimer())
        return false;
    // A fuse of -1 means there is none: it is still written to seconds, but the answer is false. A
    // handle without a live payload, or one that shows no timer, leaves seconds untouched.
    const float fuse = payload->GetFuseTime();
    if (seconds != nullptr)
        *seconds = fuse;
    return fuse != -1.0f;
}

int32_t PayloadMan::GetPayloadVisionTeam(uint32_t handle)
{
    BasePayload* payload = ResolveHandle(handle);
    // With no live payload the answer is 4, here and in GetPayloadTeam.
    return IsLivePayload(payload) ? payload->GetVisionTeam() : 4;
}

int32_t PayloadMan::GetPayloadTeam(uint32_t handle)
{
    BasePayload* payload = ResolveHandle(handle);
    return IsLivePayload(payload) ? payload->GetOwnerTeam() : 4;
}

bool PayloadMan::PayloadHoldsGadget(uint32_t handle)
{
    BasePayload* payload = ResolveHandle(handle);
    return IsLivePayload(payload) && payload->HoldsGadget();
}

// ---- by kind and equipment ----

BasePayload* PayloadMan::GetPrototype(uint32_t kind)
{
    // The payload in slot 0 stands for its kind, whether it is in use or not, so figures can be
    // read before anything is launched. Null when the pool is empty.
    return IsPoolKind(kind) ? GetPooledPayload(kind, 0) : nullptr;
}

uint32_t PayloadMan::GetLivePositions(uint32_t kind, XVector2f* positions, uint32_t count)
{
    if (!IsPoolKind(kind) || positions == nullptr)
        return 0;
    uint32_t written = 0;
    // Fills the array in slot order and stops writing at count, so the result is the number
    // written, which can be less than the number alive.
    for (BasePayload* payload : m_pools[kind].payloads)
        if (written < count && IsLivePayload(payload))
            positions[written++] = payload->GetWorldPosition();
    return written;
}

float PayloadMan::GetEquipExplosionRadius(uint32_t equip)
{
    // Goes from equipment to payload kind to prototype; equipment whose kind has no pool gets 0.
    BasePayload* prototype = GetPrototype(GetEquipPayloadKind(equip));
    return prototype != nullptr ? prototype->GetExplosionRadius() : 0.0f;
}

float PayloadMan::GetEquipMaxDamage(uint32_t equip)
{
    BasePayload* prototype = GetPrototype(GetEquipPayloadKind(equip));
    return prototype != nullptr ? prototype->GetMaxDamage() : 0.0f;
}

float PayloadMan::GetEquipEffectRadius(uint32_t equip)
{
    BasePayload* prototype = GetPrototype(GetEquipPayloadKind(equip));
    return prototype != nullptr ? prototype->GetEffectRadius() : 0.0f;
}

float PayloadMan::GetEquipTriggerRadius(uint32_t equip)
{
    // Only the listed equipment is looked up. Any other gets kNoTriggerRadius, whatever radius its
    // payload may have.
    for (uint32_t triggered : kTriggerEquips)
        if (triggered == equip)
        {
            BasePayload* prototype = GetPrototype(GetEquipPayloadKind(equip));
            return prototype != nullptr ? prototype->GetTriggerRadius() : kNoTriggerRadius;
        }
    return kNoTriggerRadius;
}

// ---- the lists ----

// A recycled payload is deployed again while its handle is still listed: listed twice, it would
// be asked twice a query and its copies would take the places of later payloads.
void PayloadMan::AddToList(uint32_t (&list)[kListSlots], uint32_t handle)
{
    // Entries are packed from the front and the first 0 ends the list. A handle already present
    // keeps its place, and a full list takes no new one.
    for (uint32_t& entry : list)
    {
        if (entry == handle)
            return;
        if (entry == 0)
        {
            entry = handle;
            return;
        }
    }
}

uint32_t PayloadMan::LastOf(const uint32_t (&list)[kListSlots])
{
    uint32_t last = 0;
    for (uint32_t entry : list)
    {
        if (entry == 0)
            break;
        last = entry;
    }
    return last;
}

void PayloadMan::RemoveFromList(uint32_t (&list)[kListSlots], uint32_t i)
{
    // Closes the gap so that no 0 is left in the middle, which would end the list early for its
    // readers: A, B, C without index 1 becomes A, C, 0.
    for (uint32_t j = i; j + 1 < kListSlots; ++j)
        list[j] = list[j + 1];
    // The shift copies the last entry down but does not clear it, so without this a full list
    // would hold its last handle twice.
    list[kListSlots - 1] = 0;
}

uint32_t PayloadMan::GetListedPayloadCount()
{
    uint32_t count = 0;
    while (count < kListSlots && m_block.liveList[count] != 0)
        ++count;
    return count;
}

uint32_t PayloadMan::GetListedPayload(uint32_t index)
{
    // An index past the end gives 0, which resolves to no payload.
    return index < GetListedPayloadCount() ? m_block.liveList[index] : 0;
}

// Lets the live listed payloads add their flags to the query and drops dead ones from the lists on
// the way. The walk works on copies, which are written back at the end.
void PayloadMan::GetControlFlags(PayloadInputQuery* query)
{
    uint32_t live[kListSlots];
    uint32_t weapons[kListSlots];
    for (uint32_t i = 0; i < kListSlots; ++i)
    {
        live[i] = m_block.liveList[i];
        weapons[i] = m_block.weaponList[i];
    }
    for (uint32_t i = 0; i < kListSlots; ++i)
    {
        if (BasePayload* payload = ResolveHandle(live[i]))
        {
            bool again = false;
            if (IsLivePayload(payload))
                payload->GetControlFlags(query);
            else
            {
                RemoveFromList(live, i);
                // After a removal the next handle has moved into this index, so the index must be
                // visited again unless the list ended there.
                again = live[i] != 0;
            }
            if (BasePayload* weapon = ResolveHandle(weapons[i]); weapon != nullptr && !IsLivePayload(weapon))
                RemoveFromList(weapons, i);
            // Cancels the loop's own step. At index 0 the unsigned value wraps round and the
            // increment brings it back to 0, which is well defined.
            if (again)
                --i;
        }
        else if (BasePayload* weapon = ResolveHandle(weapons[i]))
        {
            if (IsLivePayload(weapon))
                weapon->GetControlFlags(query);
            else
                RemoveFromList(weapons, i);
        }
    }
    for (uint32_t i = 0; i < kListSlots; ++i)
    {
        m_block.liveList[i] = live[i];
        m_block.weaponList[i] = weapons[i];
    }
    // Worked out again from the lists just written back, since the handle recorded at the last
    // launch may have been removed. An empty list gives 0.
    m_block.lastPayload = LastOf(m_block.liveList);
    m_block.lastWeaponPayload = LastOf(m_block.weaponList);
}

// ---- round and turn ----

void PayloadMan::TriggerAll()
{
    // Reaches each pooled payload, also those waiting unused, so Trigger has to cope with a
    // payload that is not alive. OnNextTurn below goes round in the same way.
    for (Pool& pool : m_pools)
        for (BasePayload* payload : pool.payloads)
            payload->Trigger();
}

void PayloadMan::OnNextTurn()
{
    for (Pool& pool : m_pools)
        for (BasePayload* payload : pool.payloads)
            payload->OnNextTurn();
}

void PayloadMan::OnRoundEnd()
{
    // Unlike the two walks above, this one passes over payloads that are not live.
    for (Pool& pool : m_pools)
        for (BasePayload* payload : pool.payloads)
            if (IsLivePayload(payload))
                payload->OnRoundEnd();
}

// Stops at the first live payload that acts, so one call lets at most one act, in order of kind
// and then slot. False means that none had anything to do.
bool PayloadMan::RunTurnEndActions()
{
    for (Pool& pool : m_pools)
        for (BasePayload* payload : pool.payloads)
            if (IsLivePayload(payload) && payload->ActAtTurnEnd())
                return true;
    return false;
}

void PayloadMan::RequestRetreat(uint32_t)
{
    // A simulated world must not set the retreat flag, which belongs to the turn's shared
    // statistics.
    if (IsSimulated() != 0)
        return;
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetRetreatRequested(true);
}
