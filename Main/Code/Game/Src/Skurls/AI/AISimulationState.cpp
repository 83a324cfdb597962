/*
 * Builds a separate world in which the computer player tries out moves. Initialise makes the
 * managers, phantoms and vehicle copies, and saves the bytes of the vehicles and the payload
 * manager. For a trial, PrepareWorld loads the match's state into these objects through one static
 * buffer, and CopySkurl, CopyVehicle and AddEntity bring in further bodies. UpdateWorld and
 * StepPhysics then advance them, and ResetWorld puts the saved bytes back so the same objects
 * serve the next trial. Random draws made while the world steps come from its own generator.
 */
#include "Skurls/AI/AISimulationState.h"

#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AISimulationState = {0x93A4C61E, 0x5B2F, 0x4D78, {0xA1, 0x0C, 0x64, 0xE9, 0x2D, 0x87, 0xB3, 0x15}};

HUX_GAME_CLASS_RECORD(AISimulationState, XEntityClass, TaskObject)

namespace
{
// Shared by every world; only the main thread copies in.
alignas(16) uint8_t s_copyBuffer[AISimulationState::kCopyBufferSize];

// An object that measures 0 bytes gives an empty vector, which LoadBytes takes as nothing to
// restore.
std::vector<uint8_t> SaveBytes(TaskObject& object)
{
    std::vector<uint8_t> bytes(object.GetSnapshotSize(0));
    if (!bytes.empty())
        object.SaveSnapshot(bytes.data());
    return bytes;
}

// Only bytes the object itself measures as its size: anything else was kept from another object.
void LoadBytes(TaskObject& object, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || object.GetSnapshotSize(0) != bytes.size())
        return;
    object.PreSnapshotLoad();
    object.LoadSnapshot(bytes.data());
    object.PostSnapshotLoad();
}

// Null when creation fails or when the object made is not a T, so callers test the result before
// they use it.
template <class T> HuxPtr<T> MakeChild(const CLSID& id, HuxClass* base, const char* what)
{
    HuxPtr<TaskObject> made = CreateTaskOfKind(id, base, "AISimulationState", what);
    return HuxPtr<T>(dynamic_cast<T*>(made.Get()));
}
} // namespace

IXUnknown* AISimulationState::Create()
{
    return static_cast<IXSerializable*>(new AISimulationState);
}

AISimulationState::AISimulationState(HuxClass* record) : TaskObject(record != nullptr ? record : GetStaticClass())
{
    // The AI steps the world and what it holds; the frame's walks pass them.
    SetFlags(GetFlags() | kTaskFlag_OwnerStepped);
}

AISimulationState::~AISimulationState()
{
    // OnDetached unregisters too; this call covers a world destroyed without having been detached.
    AISimulationManager::UnregisterWorld(m_index, this);
}

// Must run before Initialise, which registers the world under this index and makes a payload
// manager only if the flag is set.
void AISimulationState::SetUp(int32_t index, bool withPayloads)
{
    m_index = index;
    m_withPayloads = withPayloads ? 1 : 0;
}

void AISimulationState::Initialise()
{
    TaskObject::Initialise();
    AISimulationManager::RegisterWorld(m_index, this);
    // Every child takes the world's index before it initialises, so it finds the world's
    // managers rather than the match's from its first step.
    HuxPtr<PhysicsMan> physics(MakeChild<PhysicsMan>(CLSID_PhysicsMan, PhysicsMan::GetStaticClass(), "physics manager"));
    if (physics)
    {
        physics->SetSimulationIndex(m_index);
        m_pPhysics = physics.Get();
        AISimulationManager::SetPhysicsMan(m_index, m_pPhysics);
        // The member pointers are plain ones; the entry in m_made is what holds the child, and
        // OnDetached clears that list last, after the tree has let go.
        m_made.emplace_back(m_pPhysics);
        AddChild(m_pPhysics);
    }
    if (m_withPayloads != 0)
    {
        HuxPtr<AIPayloadMan> payloads(
            MakeChild<AIPayloadMan>(CLSID_AIPayloadMan, AIPayloadMan::GetStaticClass(), "payload manager"));
        if (payloads)
        {
            payloads->SetSimulationIndex(m_index);
            m_pPayloads = payloads.Get();
            m_made.emplace_back(m_pPayloads);
            AddChild(m_pPayloads);
        }
    }
    // Read before the world's own manager is made, because afterwards Get() could return the new
    // one.
    GadgetMan* matchGadgets = GadgetMan::Get();
    HuxPtr<GadgetMan> gadgets(MakeChild<GadgetMan>(CLSID_GadgetMan, GadgetMan::GetStaticClass(), "gadget manager"));
    if (gadgets)
    {
        // Made after the match's, it would be published in its place.
        gadgets->StandForWorld(m_index, matchGadgets);
        m_pGadgets = gadgets.Get();
        AISimulationManager::SetGadgetMan(m_index, m_pGadgets);
        m_made.emplace_back(m_pGadgets);
        AddChild(m_pGadgets);
    }
    // A phantom that cannot be made leaves its slot null. CopySkurl refuses a null slot without
    // counting it, so the slots below m_phantomsInUse hold real phantoms.
    for (AIPhantomSkurl*& slot : m_phantoms)
    {
        HuxPtr<AIPhantomSkurl> phantom(
            MakeChild<AIPhantomSkurl>(CLSID_AIPhantomSkurl, AIPhantomSkurl::GetStaticClass(), "phantom"));
        if (!phantom)
            continue;
        phantom->SetSimulationIndex(m_index);
        slot = phantom.Get();
        m_made.emplace_back(slot);
        AddChild(slot);
    }
    MakeVehicleCopies();
    // The tree takes a world's children apart in order: the bodies go before the managers
    // they stand in, so none of them meets a manager already let go.
    TaskMan::MoveChildToEnd(this, m_pPayloads);
    TaskMan::MoveChildToEnd(this, m_pGadgets);
    TaskMan::MoveChildToEnd(this, m_pPhysics);
    // Comes after the vehicle copies are fully set up, since the bytes saved here are the state a
    // reset returns to.
    KeepMadeState();
}

void AISimulationState::MakeVehicleCopies()
{
    // Types count from 1 and slots from 0: type 3 sits in m_vehicles[2] and uses bit 2 of
    // m_vehiclesUsed. A type without a class leaves its slot null, and CopyVehicle then answers -1
    // for it.
    for (uint32_t type = 1; type <= kVehicleCopies; ++type)
    {
        CLSID id;
        if (!GetVehicleClassId(type, &id))
            continue;
        HuxPtr<BaseVehicle> vehicle(MakeChild<BaseVehicle>(id, BaseVehicle::GetStaticClass(), "vehicle copy"));
        if (!vehicle)
            continue;
        vehicle->SetSimulationIndex(m_index);
        vehicle->SetVehicleType(type);
        m_vehicles[type - 1] = vehicle.Get();
        m_made.emplace_back(vehicle.Get());
        AddChild(vehicle.Get());
        vehicle->ResetDamageState();
        vehicle->LoadDefinition({0.0f, 0.0f}, 1, 0, 0);
        vehicle->DestroyParts();
        vehicle->Update(0.0f);
    }
}

// Parts are saved by position. A null part still gets an empty entry, so with parts 0 and 2
// present and 1 null the list has three entries and the index in RestoreMadeState still matches.
void AISimulationState::KeepMadeState()
{
    for (uint32_t i = 0; i < kVehicleCopies; ++i)
    {
        MadeBytes& made = m_madeVehicles[i];
        made = MadeBytes();
        if (m_vehicles[i] == nullptr)
            continue;
        made.object = SaveBytes(*m_vehicles[i]);
        for (uint32_t part = 0; part < m_vehicles[i]->GetPartCount(); ++part)
            if (VehiclePart* p = m_vehicles[i]->GetPart(part))
                made.parts.push_back(SaveBytes(*p));
            else
                made.parts.emplace_back();
    }
    m_madePayloads = m_pPayloads != nullptr ? SaveBytes(*m_pPayloads) : std::vector<uint8_t>();
    m_vehiclesUsed = 0;
}

// Reloads just the vehicles whose used bit is set, which spares the untouched ones, but the
// payload manager every time. LoadBytes skips an object whose measured size has changed since
// saving.
void AISimulationState::RestoreMadeState()
{
    for (uint32_t i = 0; i < kVehicleCopies; ++i)
    {
        if ((m_vehiclesUsed & (1u << i)) == 0 || m_vehicles[i] == nullptr)
            continue;
        const MadeBytes& made = m_madeVehicles[i];
        LoadBytes(*m_vehicles[i], made.object);
        // Bounded by both counts, as the vehicle may now have more or fewer parts than when its
        // bytes were saved.
        for (uint32_t part = 0; part < m_vehicles[i]->GetPartCount() && part < made.parts.size(); ++part)
            if (VehiclePart* p = m_vehicles[i]->GetPart(part))
                LoadBytes(*p, made.parts[part]);
    }
    m_vehiclesUsed = 0;
    if (m_pPayloads != nullptr)
        LoadBytes(*m_pPayloads, m_madePayloads);
}

void AISimulationState::OnDetached()
{
    TaskObject::OnDetached();
    // A world detached in the middle of a trial is ended and reset first, while its managers and
    // copies are still there to be reset.
    if (m_inUse != 0)
    {
        End(true);
        ResetWorld(true);
    }
    // The managers' registrations go before the children they name.
    AISimulationManager::UnregisterWorld(m_index, this);
    TaskMan::RemoveAllChildren(this);
    m_pPhysics = nullptr;
    m_pGadgets = nullptr;
    m_pPayloads = nullptr;
    m_pCurrentVehicle = nullptr;
    for (AIPhantomSkurl*& phantom : m_phantoms)
        phantom = nullptr;
    for (BaseVehicle*& vehicle : m_vehicles)
        vehicle = nullptr;
    for (MadeBytes& made : m_madeVehicles)
        made = MadeBytes();
    m_madePayloads.clear();
    m_vehiclesUsed = 0;
    m_phantomsInUse = 0;
    m_currentPhantom = -1;
    m_entityCount = 0;
    m_made.clear();
}

// End needs the same value of copies: the physics manager is marked active only when it is true,
// and End(false) would leave that mark set.
void AISimulationState::Begin(bool copies)
{
    if (copies && m_pPhysics != nullptr)
        m_pPhysics->SetSimulationActive();
    m_inUse = 1;
}

void AISimulationState::End(bool copies)
{
    if (copies && m_pPhysics != nullptr)
        m_pPhysics->ClearSimulationActive();
    m_inUse = 0;
}

// Sizes must be equal, so a copy that measures smaller is refused just like a larger one. A source
// of exactly 102400 bytes still fits; one of 102401 does not.
bool AISimulationState::FitsBuffer(TaskObject& from, TaskObject& to, const char* what)
{
    const uint32_t size = from.GetSnapshotSize(0);
    if (size <= kCopyBufferSize && to.GetSnapshotSize(0) == size)
        return true;
    GameLog("***Warning : AISimulationState: the %s measures %u bytes against the copy's %u and the buffer's %u; "
            "not copied",
            what, size, to.GetSnapshotSize(0), kCopyBufferSize);
    return false;
}

bool AISimulationState::CopyThroughBuffer(TaskObject& from, TaskObject& to, const char* what)
{
    if (!FitsBuffer(from, to, what))
        return false;
    // The buffer holds one object at a time, so no other copy may start between this save and the
    // load below.
    from.SaveSnapshot(s_copyBuffer);
    to.PreSnapshotLoad();
    to.LoadSnapshot(s_copyBuffer);
    to.PostSnapshotLoad();
    return true;
}

// The lists are emptied before anything can fail, so a false return leaves no phantom, vehicle or
// entity from the previous trial. Without copies that is all it does.
bool AISimulationState::PrepareWorld(bool copies)
{
    m_entityCount = 0;
    m_phantomsInUse = 0;
    m_currentPhantom = -1;
    m_pCurrentVehicle = nullptr;
    if (!copies)
        return true;
    PhysicsMan* match = PhysicsMan::Get();
    if (match == nullptr || m_pPhysics == nullptr)
        return false;
    if (!CopyThroughBuffer(*match, *m_pPhysics, "physics manager"))
        return false;
    // Has to precede CopySkurl, which rebinds its phantom in the world's physics manager; filling
    // the table from the match afterwards would undo that.
    m_pPhysics->CopyEntityTable(*match);
    // What another gadget or trial left in the world's gadget manager goes with the match's.
    if (GadgetMan* gadgets = GadgetMan::Get(); gadgets != nullptr && m_pGadgets != nullptr)
        CopyThroughBuffer(*gadgets, *m_pGadgets, "gadget manager");
    // A creature that cannot be copied does not turn the result false. GetCurrentSkurl then
    // returns null, which StartSimulatedMove checks for.
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (Skurl* current = skurls != nullptr ? skurls->GetCurrentCreature() : nullptr)
        CopySkurl(current);
    return true;
}

int32_t AISimulationState::CopySkurl(Skurl* creature)
{
    if (creature == nullptr || m_pPhysics == nullptr)
        return -1;
    const int32_t index = creature->GetSkurlIndex();
    // A creature already copied keeps its phantom as the trial has left it; its state is not read
    // from the match again.
    for (uint32_t i = 0; i < m_phantomsInUse; ++i)
        if (m_phantoms[i] != nullptr && m_phantoms[i]->GetSkurlIndex() == index)
            return int32_t(i);
    // With 0, 1 or 2 phantoms in use the next free slot is taken and the count grows. With 3 in
    // use the slot is 2 again and the count stays at 3.
    const uint32_t slot = m_phantomsInUse < kPhantoms ? m_phantomsInUse : kPhantoms - 1;
    AIPhantomSkurl* phantom = m_phantoms[slot];
    // A copy refused leaves the phantoms as they were: none half set up, none counted in use.
    if (phantom == nullptr || !FitsBuffer(*creature, *phantom, "creature"))
        return -1;
    if (slot == m_phantomsInUse)
        ++m_phantomsInUse;
    // A phantom taken over from another creature gives that creature's slot back first.
    m_pPhysics->GiveBackSlot(phantom);
    // The slot taken over may hold the current creature, and GetCurrentSkurl would then return a
    // different one. It is set again below if the new creature is the active one.
    if (m_currentPhantom == int32_t(slot))
        m_currentPhantom = -1;
    phantom->SetUpAsCopy(index, creature->GetTeamIndex(), creature->GetTeamMemberIndex(), creature->GetDebugName(),
                         creature->GetWorldPosition());
    if (!CopyThroughBuffer(*creature, *phantom, "creature"))
        return -1;
    // Done after the load, so the body bound in the world's physics is the phantom with its copied
    // state.
    m_pPhysics->RebindEntity(phantom);
    if (creature->IsActiveSkurl())
        m_currentPhantom = int32_t(slot);
    return int32_t(slot);
}

Skurl* AISimulationState::GetCurrentSkurl() const
{
    return m_currentPhantom >= 0 ? m_phantoms[m_currentPhantom] : nullptr;
}

BaseVehicle* AISimulationState::GetVehicleCopy(uint32_t type) const
{
    // The lower bound matters as well: type 0 would wrap to a huge index when 1 is subtracted.
    return type >= 1 && type <= kVehicleCopies ? m_vehicles[type - 1] : nullptr;
}

// Copies the vehicle first and its parts after it. A repeated call for the vehicle that is already
// current returns 0 at once and keeps its simulated state.
int32_t AISimulationState::CopyVehicle(BaseVehicle* vehicle)
{
    if (vehicle == nullptr)
        return -1;
    if (m_pCurrentVehicle != nullptr && m_pCurrentVehicle->GetVehicleIndex() == vehicle->GetVehicleIndex())
        return 0;
    BaseVehicle* copy = GetVehicleCopy(vehicle->GetVehicleType());
    if (copy == nullptr || m_pPhysics == nullptr)
        return -1;
    AIPhantomSkurl* placed = nullptr;
    Skurl* occupant = vehicle->GetOccupant();
    // The active creature gets no phantom here, as PrepareWorld already copies the current one.
    // Another occupant is placed on foot at the vehicle's position plus its seat offset: a vehicle
    // at (10, 5) with offset (0, 2) puts it at (10, 7).
    if (occupant != nullptr && !occupant->IsActiveSkurl())
    {
        const int32_t slot = CopySkurl(occupant);
        placed = slot >= 0 ? m_phantoms[slot] : nullptr;
        if (placed != nullptr)
        {
            const XVector2f at = vehicle->GetWorldPosition();
            const XVector2f entry = vehicle->GetSkurlOffset();
            placed->PlaceInSimulation({at.x + entry.x, at.y + entry.y}, {0.0f, 0.0f},
                                      vehicle->IsFacingRight() ? 1 : 0, -1, 0);
        }
    }
    // Marked before the copy is tried, so a reset also restores a vehicle whose copying stopped
    // partway.
    m_vehiclesUsed |= 1u << (vehicle->GetVehicleType() - 1);
    if (!CopyThroughBuffer(*vehicle, *copy, "vehicle"))
        return -1;
    // The loaded state names an occupant, so the copy's seat is emptied; the phantom stands in the
    // world by itself.
    if (occupant != nullptr)
        copy->ReleaseOccupant();
    for (uint32_t i = 0; i < vehicle->GetPartCount() && i < copy->GetPartCount(); ++i)
    {
        VehiclePart* from = vehicle->GetPart(i);
        VehiclePart* to = copy->GetPart(i);
        if (from == nullptr || to == nullptr)
            continue;
        // A part that is refused does not fail the vehicle. It is just not rebound, and the
        // remaining parts are still copied.
        if (CopyThroughBuffer(*from, *to, "vehicle part"))
            m_pPhysics->RebindEntity(to);
    }
    m_pCurrentVehicle = copy;
    // Waits until the parts are rebound, so the phantom settles against the copied vehicle.
    if (placed != nullptr)
        SettlePhantom(placed);
    return 0;
}

// Lets the phantom fall for at most 100 steps. The ground test comes before each step, so one that
// already stands is not moved, and a seated one is judged by its vehicle.
void AISimulationState::SettlePhantom(AIPhantomSkurl* phantom)
{
    LogicalRandomThreadScope draws(&m_random);
    for (uint32_t step = 0; step < kSettleSteps; ++step)
    {
        BaseVehicle* seat = phantom->IsInVehicle() ? phantom->GetVehicle() : nullptr;
        if (seat != nullptr ? seat->IsOnGround() : phantom->IsOnGround(true))
            break;
        m_pPhysics->StepEntityAndQueued(phantom);
    }
    phantom->Update(0.0f);
}

bool AISimulationState::AddEntity(PhysicsEntity* entity)
{
    if (entity == nullptr)
        return false;
    if (m_entityCount >= kMaxEntities)
    {
        GameLog("AISimulationState::AddEntity() - Too many entities! %s entity will not be simulated.\n",
                static_cast<const char*>(entity->GetDebugName()));
        return false;
    }
    // Duplicates are not looked for: an entity listed twice would be updated and stepped twice.
    m_entities[m_entityCount++] = entity;
    return true;
}

void AISimulationState::ResetWorld(bool keepTables)
{
    // The reset comes before RestoreMadeState, which then loads the manager's saved bytes over the
    // result.
    if (m_pPayloads != nullptr)
        m_pPayloads->Reset();
    RestoreMadeState();
    if (!keepTables && m_pPhysics != nullptr)
        m_pPhysics->RestoreWorldEntities(false);
    // Only the counts and the current choices are cleared; the phantoms and vehicle copies
    // themselves stay for the next trial.
    m_phantomsInUse = 0;
    m_currentPhantom = -1;
    m_pCurrentVehicle = nullptr;
    m_entityCount = 0;
}

void AISimulationState::SeedRandom(uint32_t seed)
{
    LogicalRandomSteps::Seed(m_random, seed);
}

// The value passed is the trial's running clock, not a step length: StepSimulation hands over
// simulatedTime, which starts at 0 and grows by kLogicStep after each step.
void AISimulationState::UpdateWorld(float elapsed)
{
    LogicalRandomThreadScope draws(&m_random);
    if (m_pGadgets != nullptr)
        m_pGadgets->Update(elapsed);
    for (uint32_t i = 0; i < m_entityCount; ++i)
        m_entities[i]->Update(elapsed);
    if (m_pCurrentVehicle != nullptr)
        m_pCurrentVehicle->Update(elapsed);
    for (uint32_t i = 0; i < m_phantomsInUse; ++i)
        if (m_phantoms[i] != nullptr)
            m_phantoms[i]->Update(elapsed);
}

void AISimulationState::StepPhysics()
{
    if (m_pPhysics == nullptr)
        return;
    // Holds until the method returns, so draws made during these steps leave the match's own
    // sequence where it was.
    LogicalRandomThreadScope draws(&m_random);
    for (uint32_t i = 0; i < m_entityCount; ++i)
        m_pPhysics->StepEntityAndQueued(m_entities[i]);
    if (m_pCurrentVehicle != nullptr)
        for (uint32_t i = 0; i < m_pCurrentVehicle->GetPartCount(); ++i)
            m_pPhysics->StepEntityAndQueued(m_pCurrentVehicle->GetPart(i));
    for (uint32_t i = 0; i < m_phantomsInUse; ++i)
        m_pPhysics->StepEntityAndQueued(m_phantoms[i]);
}

void AISimulationState::ForgetEntity(PhysicsEntity* entity)
{
    if (entity == nullptr)
        return;
    uint32_t kept = 0;
    // Closes the gaps in place and keeps the order: forgetting A in A, B, A, C leaves B, C and a
    // count of 2. Without this, later steps would still use the forgotten pointer.
    for (uint32_t i = 0; i < m_entityCount; ++i)
        if (m_entities[i] != entity)
            m_entities[kept++] = m_entities[i];
    m_entityCount = kept;
    if (m_pPhysics != nullptr)
        m_pPhysics->ForgetEntity(entity);
}
