/*
 * Lends a shared set of simulation worlds to one kind of trial at a time, and publishes the worlds
 * and their managers in static tables that other code reads by index. The constructor takes the
 * per-kind limits from the game settings and Initialise makes the worlds. A search then selects a
 * kind, brackets its steps between begin and end calls, and releases the kind. The current kind
 * decides which worlds a loop visits and whether they work on copies, so worlds have to be ended
 * while their kind is still selected. Instance methods go through the owned array, while the
 * static getters mostly go through the atomic tables.
 */
#include "Skurls/AI/AISimulationManager.h"

#include <atomic>
#include <cstdio>

#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AISimulationManager = {0x2E7B45C1, 0x9D03, 0x4A6F, {0x8C, 0x21, 0x5F, 0xA4, 0x13, 0xD9, 0x6E, 0x70}};

HUX_GAME_CLASS_RECORD(AISimulationManager, XEntityClass, TaskObject)

namespace
{
// These tables own nothing. Each release store pairs with an acquire load, so a thread that reads
// a pointer here also sees the writes made to the object before it was published.
std::atomic<PhysicsMan*> s_physics[AISimulationManager::kMaxSimulations] = {};
std::atomic<GadgetMan*> s_gadgets[AISimulationManager::kMaxSimulations] = {};
std::atomic<AISimulationState*> s_worlds[AISimulationManager::kMaxSimulations] = {};

// Indexed by the SimulationKind value and used as the tail of the settings keys, so the order has
// to follow the enum.
constexpr const char* kKindWords[AISimulationManager::kKinds] = {"Traversal", "Shot", "Legacy"};

bool IsWorldIndex(int32_t index)
{
    return index >= 0 && index < AISimulationManager::kMaxSimulations;
}
} // namespace

IXUnknown* AISimulationManager::Create()
{
    return static_cast<IXSerializable*>(new AISimulationManager);
}

AISimulationManager::AISimulationManager(HuxClass* record) : TaskObject(record != nullptr ? record : GetStaticClass())
{
    char key[64];
    for (uint32_t kind = 0; kind < kKinds; ++kind)
    {
        // Legacy trials never run on the pool.
        if (kind != kSimulationKind_Legacy)
        {
            bool threaded = false;
            std::snprintf(key, sizeof(key), "?AIThreadedSimEnabled.%s", kKindWords[kind]);
            if (GameVars::ToBool(key, &threaded) < 0)
                threaded = false;
            m_threaded[kind] = threaded ? 1 : 0;
        }
        // A setting that cannot be read counts as 0: the kind then has no worlds and loops over
        // its worlds visit nothing.
        uint32_t count = 0;
        std::snprintf(key, sizeof(key), "?AIMaxSimulations.%s", kKindWords[kind]);
        if (GameVars::ToUint(key, &count) < 0)
            count = 0;
        // Each world holds a physics table and eight vehicles: a count from the file is held
        // to the worlds the getters can address.
        if (count > uint32_t(kMaxSimulations))
        {
            GameLog("***Warning : AISimulationManager: AIMaxSimulations.%s = %u is more than %d; held to %d",
                    kKindWords[kind], count, kMaxSimulations, kMaxSimulations);
            count = kMaxSimulations;
        }
        m_maxWorlds[kind] = count;
    }
}

AISimulationManager::~AISimulationManager()
{
    Withdraw();
    Finish();
}

void AISimulationManager::Initialise()
{
    TaskObject::Initialise();
    // A second call keeps the worlds already made. After Finish has emptied the array, a later
    // call builds them anew.
    if (!m_worlds.empty())
        return;
    // The kinds share the worlds, so the largest maximum is enough, not the sum: maxima of 4, 8
    // and 2 make 8 worlds, and the first kind uses worlds 0 to 3 of them.
    uint32_t count = 0;
    for (uint32_t kind = 0; kind < kKinds; ++kind)
        count = m_maxWorlds[kind] > count ? m_maxWorlds[kind] : count;
    for (uint32_t i = 0; i < count; ++i)
    {
        HuxPtr<TaskObject> made =
            CreateTaskOfKind(CLSID_AISimulationState, AISimulationState::GetStaticClass(), "AISimulationManager", "world");
        HuxPtr<AISimulationState> world(dynamic_cast<AISimulationState*>(made.Get()));
        // Stopping at the first failure keeps the array free of gaps, so a world's position always
        // equals its index. Fewer worlds than a kind's maximum may then exist, which is why the
        // loops over a kind test the array size too.
        if (!world)
            break;
        world->SetUp(int32_t(i), i < m_maxWorlds[kSimulationKind_Shot]);
        m_worlds.push_back(world);
        AddChild(world.Get());
    }
}

uint32_t AISimulationManager::GetWorldCount(SimulationKind kind) const
{
    return kind < kKinds ? m_maxWorlds[kind] : GetWorldCount();
}

AISimulationState* AISimulationManager::GetWorld(int32_t world) const
{
    return world >= 0 && uint32_t(world) < m_worlds.size() ? m_worlds[size_t(world)].Get() : nullptr;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; the manager reaches
// them as the second argument instead.
void AISimulationManager::ForEachWorldOfKind(void (*op)(AISimulationState&, AISimulationManager&))
{
    if (m_kind == kSimulationKind_None)
        return;
    const uint32_t count = GetWorldCount(m_kind);
    for (uint32_t i = 0; i < count && i < m_worlds.size(); ++i)
        op(*m_worlds[i], *this);
}

void AISimulationManager::SelectKind(SimulationKind kind)
{
    if (kind == kSimulationKind_None)
        return;
    // Set before the loop, because both the loop's bounds and UsesWorldCopies read the current
    // kind.
    m_kind = kind;
    ForEachWorldOfKind([](AISimulationState& world, AISimulationManager& self) {
        world.PrepareWorld(self.UsesWorldCopies());
    });
}

// Resets the worlds but does not end them; Finish shows the order, with every end before the
// release.
void AISimulationManager::ReleaseKind(bool keepTables)
{
    if (m_kind == kSimulationKind_None)
        return;
    const uint32_t count = GetWorldCount(m_kind);
    for (uint32_t i = 0; i < count && i < m_worlds.size(); ++i)
        m_worlds[i]->ResetWorld(keepTables);
    // Cleared last, since the world count above is looked up by the current kind.
    m_kind = kSimulationKind_None;
}

void AISimulationManager::BeginWorld(int32_t world)
{
    if (m_kind == kSimulationKind_None)
        return;
    // Threaded trials may call this from several pool workers at once, and the scope list has no
    // lock, so a single world of a threaded kind leaves it untouched.
    if (world == -1 || !IsThreaded(m_kind))
        m_worldScopes.push_back(std::make_unique<SimulationScope>());
    if (world == -1)
    {
        ForEachWorldOfKind([](AISimulationState& w, AISimulationManager& self) { w.Begin(self.UsesWorldCopies()); });
        return;
    }
    if (AISimulationState* state = GetWorld(world))
        state->Begin(UsesWorldCopies());
}

// Mirrors BeginWorld's conditions, so the same kind must be current at both calls for the scopes
// to balance. Each world ends before its scope is popped, so its End still runs inside the scope.
void AISimulationManager::EndWorld(int32_t world)
{
    if (world == -1)
    {
        ForEachWorldOfKind([](AISimulationState& w, AISimulationManager& self) { w.End(self.UsesWorldCopies()); });
        if (!m_worldScopes.empty())
            m_worldScopes.pop_back();
        return;
    }
    if (AISimulationState* state = GetWorld(world))
        state->End(UsesWorldCopies());
    if (!IsThreaded(m_kind) && !m_worldScopes.empty())
        m_worldScopes.pop_back();
}

// Begins are not counted: while the scope is held another call does nothing, and a single
// EndAllWorlds closes it.
void AISimulationManager::BeginAllWorlds()
{
    if (m_kind == kSimulationKind_None || m_allWorldsScope)
        return;
    m_allWorldsScope.emplace();
    ForEachWorldOfKind([](AISimulationState& w, AISimulationManager& self) { w.Begin(self.UsesWorldCopies()); });
}

void AISimulationManager::EndAllWorlds()
{
    // Without a current kind this visits no world, yet the scope is still dropped below. Releasing
    // the kind first would therefore leave the worlds without their End.
    ForEachWorldOfKind([](AISimulationState& w, AISimulationManager& self) { w.End(self.UsesWorldCopies()); });
    m_allWorldsScope.reset();
}

void AISimulationManager::OnDetached()
{
    TaskObject::OnDetached();
    Finish();
}

// Reached from both OnDetached and the destructor; on the second pass the kind is none and the
// array empty, so its loops have nothing to do. Called from the destructor, the virtual calls here
// resolve to this class's own versions.
void AISimulationManager::Finish()
{
    EndAllWorlds();
    m_worldScopes.clear();
    if (m_kind != kSimulationKind_None)
    {
        // Catches worlds begun one by one. It walks the whole array, and the in-use test skips
        // those not begun or already ended.
        for (HuxPtr<AISimulationState>& world : m_worlds)
            if (world->IsInUse())
                world->End(UsesWorldCopies());
        ReleaseKind(true);
    }
    // Each world goes with its subtree (its bodies before its managers), then the array.
    TaskMan::RemoveAllChildren(this);
    m_worlds.clear();
}

int32_t AISimulationManager::CopySkurlIntoWorld(Skurl* creature, int32_t world)
{
    // The -1 returned for an absent world lets the caller treat it as a failed copy.
    AISimulationState* state = GetWorld(world);
    return state != nullptr ? state->CopySkurl(creature) : -1;
}

int32_t AISimulationManager::CopyVehicleIntoWorld(BaseVehicle* vehicle, int32_t world)
{
    AISimulationState* state = GetWorld(world);
    return state != nullptr ? state->CopyVehicle(vehicle) : -1;
}

bool AISimulationManager::AddEntity(PhysicsEntity* entity, int32_t world)
{
    AISimulationState* state = GetWorld(world);
    return state != nullptr && state->AddEntity(entity);
}

void AISimulationManager::ClearWorldEntities(int32_t world)
{
    AISimulationState* state = GetWorld(world);
    if (state == nullptr)
        return;
    state->ClearEntities();
    // A trial starts: its world draws from a generator of its own, seeded here on the main
    // thread from the computer player's generator.
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    // Seeds are drawn in the order trials start, so they do not depend on which worker later runs
    // which trial. Without an influence map the seed is 0.
    state->SeedRandom(map != nullptr ? map->RandomInt() : 0u);
}

void AISimulationManager::UpdateWorld(int32_t world, float elapsed)
{
    if (AISimulationState* state = GetWorld(world))
        state->UpdateWorld(elapsed);
}

void AISimulationManager::StepWorldPhysics(int32_t world)
{
    if (AISimulationState* state = GetWorld(world))
        state->StepPhysics();
}

Skurl* AISimulationManager::GetCurrentSkurl(int32_t world) const
{
    // With copies in use a bad world index gives null rather than the match's creature. A legacy
    // trial gets the match's creature whatever index it passes.
    if (UsesWorldCopies())
    {
        const AISimulationState* state = GetWorld(world);
        return state != nullptr ? state->GetCurrentSkurl() : nullptr;
    }
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
}

AIPhantomSkurl* AISimulationManager::GetPhantom(int32_t world, uint32_t i) const
{
    const AISimulationState* state = GetWorld(world);
    return state != nullptr ? state->GetPhantom(i) : nullptr;
}

void AISimulationManager::RaiseEvent(uint32_t bit)
{
    // Takes a bit number, not a mask: 3 sets the value 8. Shifting a 32-bit value by 32 or more is
    // undefined, so larger numbers are dropped.
    if (bit < 32)
        m_events |= 1u << bit;
}

uint32_t AISimulationManager::TakeEvents()
{
    // Reading also clears, so a bit is handed over once, however many times it was raised since
    // the last take.
    const uint32_t events = m_events;
    m_events = 0;
    return events;
}

void AISimulationManager::SetWorldGadgetFlag(bool on)
{
    for (const HuxPtr<AISimulationState>& world : m_worlds)
        if (world && world->GetGadgetMan() != nullptr)
            world->GetGadgetMan()->SetControlEnabled(on);
}

void AISimulationManager::LockWorldPhysicsTables()
{
    // Walks the static table instead of the owned array, so it needs no instance; empty slots are
    // skipped.
    for (int32_t world = 0; world < kMaxSimulations; ++world)
        if (PhysicsMan* physics = s_physics[world].load(std::memory_order_acquire))
            physics->CloseTable();
}

// ---- the registry ----

PhysicsMan* AISimulationManager::GetPhysicsMan(int32_t simulationIndex)
{
    if (!IsWorldIndex(simulationIndex))
        return PhysicsMan::Get();
    // An empty slot gives null and does not fall back to the match's manager, so a simulation
    // cannot reach the real match's physics by mistake.
    return s_physics[simulationIndex].load(std::memory_order_acquire);
}

void AISimulationManager::SetPhysicsMan(int32_t simulationIndex, PhysicsMan* manager)
{
    if (IsWorldIndex(simulationIndex))
        s_physics[simulationIndex].store(manager, std::memory_order_release);
}

GadgetMan* AISimulationManager::GetGadgetMan(int32_t simulationIndex)
{
    if (!IsWorldIndex(simulationIndex))
        return GadgetMan::Get();
    return s_gadgets[simulationIndex].load(std::memory_order_acquire);
}

void AISimulationManager::SetGadgetMan(int32_t simulationIndex, GadgetMan* manager)
{
    if (IsWorldIndex(simulationIndex))
        s_gadgets[simulationIndex].store(manager, std::memory_order_release);
}

AIPayloadMan* AISimulationManager::GetPayloadMan(int32_t simulationIndex)
{
    AISimulationState* world = FindWorld(simulationIndex);
    return world != nullptr ? world->GetPayloadMan() : nullptr;
}

AISimulationState* AISimulationManager::FindWorld(int32_t simulationIndex)
{
    return IsWorldIndex(simulationIndex) ? s_worlds[simulationIndex].load(std::memory_order_acquire) : nullptr;
}

void AISimulationManager::RegisterWorld(int32_t simulationIndex, AISimulationState* world)
{
    if (IsWorldIndex(simulationIndex))
        s_worlds[simulationIndex].store(world, std::memory_order_release);
}

void AISimulationManager::UnregisterWorld(int32_t simulationIndex, AISimulationState* world)
{
    if (!IsWorldIndex(simulationIndex))
        return;
    // The exchange clears the slot only if it still holds this world: if world A was replaced by
    // B, a late call for A leaves B and its managers registered. A failed exchange overwrites its
    // expected value, hence the separate copy.
    AISimulationState* held = world;
    if (!s_worlds[simulationIndex].compare_exchange_strong(held, nullptr, std::memory_order_acq_rel))
        return;
    // The world's managers go with it.
    if (PhysicsMan* physics = world->GetPhysicsMan())
    {
        // Cleared only if the slot still names this world's manager; one set there since stays.
        PhysicsMan* expected = physics;
        s_physics[simulationIndex].compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    }
    if (GadgetMan* gadgets = world->GetGadgetMan())
    {
        GadgetMan* expected = gadgets;
        s_gadgets[simulationIndex].compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    }
}

void AISimulationManager::ForgetInWorlds(PhysicsEntity* entity)
{
    for (int32_t index = 0; index < kMaxSimulations; ++index)
        if (AISimulationState* world = s_worlds[index].load(std::memory_order_acquire))
            world->ForgetEntity(entity);
}

BaseVehicle* AISimulationManager::FindVehicle(int32_t simulationIndex, uint32_t vehicleIndex)
{
    if (vehicleIndex >= kVehicleSlots)
        return nullptr;
    AISimulationManager* manager = GetInstance();
    AISimulationState* world = FindWorld(simulationIndex);
    // Only the world's current vehicle has a copy to offer. If that copy stands for vehicle 5,
    // asking for 5 gives the copy, asking for 7 gives the match's vehicle 7, and 36 was already
    // refused above.
    if (world != nullptr && manager != nullptr && manager->UsesWorldCopies())
    {
        BaseVehicle* copy = world->GetCurrentVehicle();
        if (copy != nullptr && copy->GetVehicleIndex() == int32_t(vehicleIndex))
            return copy;
    }
    VehicleMan* vehicles = VehicleMan::Get();
    return vehicles != nullptr ? vehicles->GetVehicle(vehicleIndex) : nullptr;
}

AIPhantomSkurl* AISimulationManager::FindPhantom(int32_t simulationIndex, uint32_t skurlIndex)
{
    if (AISimulationState* world = FindWorld(simulationIndex))
        for (uint32_t i = 0; i < world->GetPhantomCount(); ++i)
        {
            AIPhantomSkurl* phantom = world->GetPhantom(i);
            if (phantom != nullptr && phantom->GetSkurlIndex() == int32_t(skurlIndex))
                return phantom;
        }
    return nullptr;
}

BaseEntity* AISimulationManager::FindSkurl(int32_t simulationIndex, uint32_t skurlIndex)
{
    // An index of -1 finds no world and hence no phantom, so it drops through to the match's
    // creature, as does a creature without a phantom in the world.
    if (AIPhantomSkurl* phantom = FindPhantom(simulationIndex, skurlIndex))
        return phantom;
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? skurls->GetCreature(int32_t(skurlIndex)) : nullptr;
}

BaseEntity* AISimulationManager::FindCurrentSkurl(int32_t simulationIndex)
{
    // Unlike FindSkurl there is no fallback to the match: -1 gives null.
    AISimulationState* world = FindWorld(simulationIndex);
    return world != nullptr ? world->GetCurrentSkurl() : nullptr;
}
