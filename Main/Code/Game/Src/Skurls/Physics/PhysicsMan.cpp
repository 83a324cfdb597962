/*
 * Keeps a table of physics bodies and, beside it, one list of active indexes and one list per
 * collision group. A body gets an index from RegisterEntity and then joins the lists through
 * AddToGroups; Update steps what is active, while the searches and explosions walk the same lists.
 * The lists hold indexes, not pointers, so GetEntity resolves each one at the moment of use and
 * answers null for a body that has gone. The manager with simulation index -1 unlinks its bodies
 * when it goes; the others work on a copied table, in which single entries are swapped for copies
 * and later given back.
 */
#include "Skurls/Physics/PhysicsMan.h"

#include <cstring>
#include <vector>

#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/TaskTree/FrameCost.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"
#include "XT/XTThreadPool.h"

const CLSID CLSID_PhysicsMan = {0x955DEC85, 0x1BBB, 0x4293, {0xB8, 0xD1, 0x98, 0xEE, 0xB2, 0xD2, 0x51, 0xDB}};

HUX_GAME_CLASS_RECORD(PhysicsMan, XEntityClass, BaseManager)

namespace
{
// Borrowed, not owned: SetWorldInstance stores the pointer as given, and the destructor clears it
// only if it still names the manager being destroyed.
PhysicsMan* s_pWorld = nullptr;

// A trace that has not come nearer in this many steps never will.
constexpr uint32_t kTraceStallSteps = 65536;

// Indexed directly by group number, so the order must follow the group numbering. Entry 22 is
// null, and GetGroupName answers "UNKNOWN" for it just as it does for a number out of range.
const char* const kGroupNames[PhysicsMan::kGroupCount] = {
    "TaskType_Invalid",     "TaskType_Land",          "TaskType_Skurl",        "TaskType_SkurlMoving",
    "TaskType_SkurlJumping", "TaskType_SkurlRoping",  "TaskType_SkurlInVehicle", "TaskType_Mine",
    "TaskType_Crate",       "TaskType_SentryGun",     "TaskType_Electromagnet", "TaskType_Gravestone",
    "TaskType_Missile",     "TaskType_Dynamite",      "TaskType_OilDrum",      "TaskType_Ocean",
    "TaskType_OceanCollidable", "TaskType_Flames",    "TaskType_Vehicle",      "TaskType_StaticGun",
    "TaskType_Giblet",      "TaskType_BarrelFlames",  nullptr,                 "TaskType_Stinger",
    "TaskType_Misc"};

// Limits a stored count to the array it belongs to. Counts live in the snapshot block, and a
// loaded one may be larger than the list; walks that use the raw value would then read past its
// end.
uint32_t Held(uint32_t count, uint32_t capacity)
{
    return count < capacity ? count : capacity;
}

bool IsGroup(int32_t group)
{
    return group >= 0 && group < int32_t(PhysicsMan::kGroupCount);
}

bool IsRunning(PhysicsEntity* entity)
{
    return (entity->GetFlags() & kTaskFlag_Running) != 0;
}

bool IsPaused(PhysicsEntity* entity)
{
    return (entity->GetFlags() & kTaskFlag_Paused) != 0;
}
} // namespace

PhysicsMan* PhysicsMan::Get()
{
    return s_pWorld;
}

void PhysicsMan::SetWorldInstance(PhysicsMan* manager)
{
    s_pWorld = manager;
}

const char* PhysicsMan::GetGroupName(int32_t group)
{
    const char* name = IsGroup(group) ? kGroupNames[group] : nullptr;
    return name != nullptr ? name : "UNKNOWN";
}

IXUnknown* PhysicsMan::Create()
{
    return static_cast<IXSerializable*>(new PhysicsMan);
}

PhysicsMan::PhysicsMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    std::memset(m_table, 0, sizeof(m_table));
    // The bytes no field names hold the same fill on every machine.
    std::memset(&m_block, 0xCD, sizeof(m_block));
    // The fill above leaves these fields non-zero, so each one needs a value of its own. A
    // tableClosed left at the fill would make RegisterEntity refuse every body.
    m_block.tableClosed = 0;
    m_block.groupsChanged = 0;
    // AddToList takes -1 as the mark of a free slot, so the filled slots must be reset before the
    // first body joins.
    ClearLists();
    m_block.frameCounter = 0;
    // What a missing key keeps: the values of the game's own options file.
    m_block.gravity = 0.15f;
    m_block.friction = 0.6f;
    m_block.maxWind = 0.1f;
    m_block.spinSpeed = 0.02f;
    m_block.maxRopeSpeed = 12.0f;
}

// Only the manager with index -1 cuts the links of its bodies. A table filled by CopyEntityTable
// names bodies registered with another manager, and releasing it would take their index away
// there.
PhysicsMan::~PhysicsMan()
{
    if (m_simulationIndex == -1)
        ReleaseTable();
    if (s_pWorld == this)
        s_pWorld = nullptr;
}

HUX_SNAPSHOT_BLOCK_DEFINE(PhysicsMan, BaseManager, &m_block)

float PhysicsMan::GetWindScale()
{
    return m_block.maxWind;
}

void PhysicsMan::Initialise()
{
    BaseManager::Initialise();
    GameVars::ToFloat("WorldGravity", &m_block.gravity);
    GameVars::ToFloat("WorldFriction", &m_block.friction);
    GameVars::ToFloat("WorldMaxWind", &m_block.maxWind);
    GameVars::ToFloat("MaxRopeSpeed", &m_block.maxRopeSpeed);
    GameVars::ToFloat("ProjectileSpinSpeed", &m_block.spinSpeed);
    // The setting goes through a local bool that starts from the current value, so a missing key
    // leaves it as it was.
    bool threaded = m_threaded != 0;
    GameVars::ToBool("ThreadedCollision", &threaded);
    m_threaded = threaded ? 1 : 0;
    bool fix = m_newReboundFix != 0;
    GameVars::ToBool("UseNewRopePrawnReboundFix", &fix);
    m_newReboundFix = fix ? 1 : 0;
    // Started again with bodies registered, the table forgets them: they must not keep a link
    // the manager can no longer clear when it goes, nor step through entries now another's.
    if (m_simulationIndex == -1)
    {
        ReleaseTable();
        // The lists name indexes of the table just forgotten; the next bodies to register take
        // those indexes, and must not be stepped or met before they join a group themselves.
        ClearLists();
    }
    // The count is what makes old entries unreachable: GetEntity refuses an index at or above it,
    // even where the table still holds a pointer.
    m_entityCount = 0;
    m_block.frameCounter = 0;
    m_block.tableClosed = 0;
    m_block.groupsChanged = 0;
}

int32_t PhysicsMan::GetRunState()
{
    return 1;
}

// Gives each active, running body one step, in slot order, either by queueing its job or by
// running it here. The time passed in is not used; the fixed step is returned.
float PhysicsMan::Update(float)
{
    const FrameCost::Scope cost(FrameCost::kPart_Physics);
    m_block.groupsChanged = 1;
    ++m_block.frameCounter;
    // Set before the first job is queued or run, so the wind value does not change in the middle
    // of the walk.
    RefreshFrameWind();
    // The pool runs the jobs after the walk, which may let go of a body first: the task manager
    // keeps each body whose job is queued until the batch has run. Without one, nobody kicks the
    // pool after the walk, so the steps run here.
    TaskMan* tasks = TaskMan::GetInstance();
    XTThreadPool* pool = m_threaded != 0 && tasks != nullptr ? XTThreadPool::GetInstance() : nullptr;
    // Taken once, before any job runs. With a count of 5, a body that a job adds in slot 5 waits
    // for the next update, while one put into a hole further along the walk is still stepped in
    // this one.
    const uint32_t count = GetActiveCount();
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        PhysicsEntity* entity = GetEntity(m_block.active[slot]);
        if (entity == nullptr || !IsRunning(entity))
            continue;
        // A job the pool refuses runs now, so no body misses its step; run here, it lets go of
        // the tasks waiting for it as the pool would.
        PhysicsEntityJob* job = entity->GetJob();
        if (pool == nullptr || FAILED(pool->AddTask(job)))
        {
            job->Run();
            job->ReleaseDependents();
        }
        else
            tasks->HoldUntilJobsRun(entity);
    }
    return kLogicStep;
}

float PhysicsMan::RenderUpdate(float renderTime)
{
    return BaseManager::RenderUpdate(renderTime);
}

// Tells each body still in the table that it has no manager and no index. The count is left alone,
// so a second call finds null entries and does nothing; a caller that wants to fill the table
// again must reset the count itself, as Initialise does.
void PhysicsMan::ReleaseTable()
{
    for (uint32_t index = 0; index < m_entityCount; ++index)
    {
        if (m_table[index] != nullptr)
        {
            // A kept index would be answered back by the next table the body registers with,
            // though that table holds another body there or none.
            m_table[index]->SetManager(nullptr);
            m_table[index]->SetPhysicsIndex(-1);
        }
        m_table[index] = nullptr;
    }
}

// Empties the lists without touching the table or the bodies. With both hints at 0, the next body
// to join takes slot 0.
void PhysicsMan::ClearLists()
{
    m_block.activeCount = 0;
    m_block.activeFirstFree = 0;
    for (int32_t& slot : m_block.active)
        slot = -1;
    for (GroupList& group : m_block.groups)
    {
        group.count = 0;
        group.firstFree = 0;
        for (int32_t& slot : group.slots)
            slot = -1;
    }
}

// The links are cut before the base class detaches. The destructor may release again later, which
// is harmless because the entries are null by then.
void PhysicsMan::OnDetached()
{
    if (m_simulationIndex == -1)
        ReleaseTable();
    BaseManager::OnDetached();
}

int32_t PhysicsMan::GetSimulationIndex()
{
    return m_simulationIndex;
}

// Hands out indexes in rising order. An entry cleared by ForgetEntity is not given to another
// body, so an old index cannot come to mean a new one until the table is started again. The index
// is only returned, not written into the body here. The answer is -1 for null, for a full table,
// and for any body while the table is closed, even one already registered.
int32_t PhysicsMan::RegisterEntity(PhysicsEntity* entity)
{
    if (entity == nullptr || m_block.tableClosed != 0)
        return -1;
    const int32_t known = entity->GetPhysicsBlock().physicsIndex;
    if (known != -1)
        return known;
    if (m_entityCount >= kTableCapacity)
        return -1;
    m_table[m_entityCount] = entity;
    return int32_t(m_entityCount++);
}

// Clears the table entry only. Lists that still hold the index are not changed; their walks pass
// over it because GetEntity then answers null. RemoveFromGroups is what frees the list slots.
void PhysicsMan::ForgetEntity(PhysicsEntity* entity)
{
    if (entity == nullptr)
        return;
    // The simulation worlds copied the match's table: a body the match forgets (freed, most
    // often) must leave theirs as well.
    if (m_simulationIndex == -1)
        AISimulationManager::ForgetInWorlds(entity);
    const int32_t index = entity->GetPhysicsBlock().physicsIndex;
    // The pointer is compared as well, because the index in the block may belong to another body's
    // entry.
    if (index >= 0 && uint32_t(index) < m_entityCount && m_table[index] == entity)
    {
        m_table[index] = nullptr;
        return;
    }
    // A loaded block may name another index than the one the body registered at.
    for (uint32_t at = 0; at < m_entityCount; ++at)
    {
        if (m_table[at] == entity)
            m_table[at] = nullptr;
    }
}

// The one gate from index to body: -1 from an empty slot, an index past the count and a forgotten
// entry all come out as null, so callers need a single test.
PhysicsEntity* PhysicsMan::GetEntity(int32_t index) const
{
    return index >= 0 && uint32_t(index) < m_entityCount ? m_table[index] : nullptr;
}

// A bound for a walk, not a number of bodies, since holes left by removals are included. Slots {4,
// -1, 7} give 3 for two bodies, and a walk must expect null in between.
uint32_t PhysicsMan::GetActiveCount() const
{
    return Held(m_block.activeCount, kTableCapacity);
}

PhysicsEntity* PhysicsMan::GetActiveEntity(uint32_t slot) const
{
    return slot < kTableCapacity ? GetEntity(m_block.active[slot]) : nullptr;
}

PhysicsMan::GroupList* PhysicsMan::Group(int32_t group)
{
    return IsGroup(group) ? &m_block.groups[group] : nullptr;
}

const PhysicsMan::GroupList* PhysicsMan::Group(int32_t group) const
{
    return IsGroup(group) ? &m_block.groups[group] : nullptr;
}

uint32_t PhysicsMan::GetGroupCount(int32_t group) const
{
    const GroupList* list = Group(group);
    return list != nullptr ? Held(list->count, kGroupCapacity) : 0;
}

PhysicsEntity* PhysicsMan::GetGroupEntity(int32_t group, uint32_t slot) const
{
    const GroupList* list = Group(group);
    return list != nullptr && slot < kGroupCapacity ? GetEntity(list->slots[slot]) : nullptr;
}

int32_t PhysicsMan::FindSlot(const int32_t* slots, uint32_t count, int32_t index)
{
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        if (slots[slot] == index)
            return int32_t(slot);
    }
    return -1;
}

// Puts an index in the lowest free slot. The count is one past the last used slot, and firstFree
// names the lowest free slot, or equals the capacity when the list is full. With slots {4, -1, 7},
// count 3 and hint 1, adding 9 fills slot 1, leaves the count at 3 and moves the hint to 3. False
// means the index was already listed or there was no room.
bool PhysicsMan::AddToList(int32_t* slots, uint32_t capacity, uint32_t& count, uint32_t& firstFree, int32_t index)
{
    // A listed index is not listed twice: it would be stepped twice and outlive one removal.
    if (FindSlot(slots, Held(count, capacity), index) != -1)
        return false;
    uint32_t slot = firstFree;
    if (slot >= capacity)
        return false;
    // A hint from a loaded block may name a used slot: take the lowest free one instead.
    if (slots[slot] != -1)
    {
        slot = 0;
        while (slot < capacity && slots[slot] != -1)
            ++slot;
        if (slot >= capacity)
            return false;
    }
    slots[slot] = index;
    if (count < slot + 1)
        count = slot + 1;
    // While the hint names the lowest free slot, nothing below the slot just filled is free, so
    // the scan can start after it.
    uint32_t next = slot + 1;
    while (next < capacity && slots[next] != -1)
        ++next;
    firstFree = next;
    return true;
}

// Frees the slot without moving the others, so walks in progress keep their places. Removing 7
// from {4, -1, 7} drops the trailing hole too: the count goes from 3 to 1 and the hint stays at 1.
// An index that is not listed changes nothing.
void PhysicsMan::RemoveFromList(int32_t* slots, uint32_t capacity, uint32_t& count, uint32_t& firstFree,
                                int32_t index)
{
    uint32_t held = Held(count, capacity);
    const int32_t found = FindSlot(slots, held, index);
    if (found == -1)
        return;
    const uint32_t slot = uint32_t(found);
    slots[slot] = -1;
    if (slot + 1 == held)
    {
        // Only removing the last used slot can shorten the list. Holes directly before it go as
        // well, so the count again ends at a used slot.
        while (held > 0 && slots[held - 1] == -1)
            --held;
        count = held;
    }
    // After a shrink the hint may not lie beyond the new count, and a freed slot lower than the
    // hint becomes the new hint.
    uint32_t lowest = firstFree < count ? firstFree : count;
    firstFree = lowest < slot ? lowest : slot;
}

// Needs the index from RegisterEntity to be in the body's block already; without it the body is
// not listed. A group number out of range still puts the body on the active list, where it is
// stepped but not found by group searches.
void PhysicsMan::AddToGroups(PhysicsEntity* entity)
{
    if (entity == nullptr)
        return;
    const int32_t index = entity->GetPhysicsBlock().physicsIndex;
    const int32_t group = entity->GetPhysicsBlock().group;
    entity->ResetOverlapKey();
    m_block.groupsChanged = 1;
    if (index == -1)
        return;
    AddToList(m_block.active, kTableCapacity, m_block.activeCount, m_block.activeFirstFree, index);
    if (GroupList* list = Group(group))
        AddToList(list->slots, kGroupCapacity, list->count, list->firstFree, index);
}

// Looks in the list of the group the block names now. A group altered by any way other than
// ChangeGroup would leave the index behind in the former list.
void PhysicsMan::RemoveFromGroups(PhysicsEntity* entity)
{
    if (entity == nullptr)
        return;
    entity->ResetOverlapKey();
    m_block.groupsChanged = 1;
    const int32_t index = entity->GetPhysicsBlock().physicsIndex;
    if (index == -1)
        return;
    RemoveFromList(m_block.active, kTableCapacity, m_block.activeCount, m_block.activeFirstFree, index);
    if (GroupList* list = Group(entity->GetPhysicsBlock().group))
        RemoveFromList(list->slots, kGroupCapacity, list->count, list->firstFree, index);
}

// Moves a body between group lists while its place on the active list stays the same. The old
// group is read, and its slot freed, before SetCollision is given the new one. Nothing happens for
// an invalid group or the one the body is already in.
void PhysicsMan::ChangeGroup(PhysicsEntity* entity, int32_t group)
{
    if (entity == nullptr || entity->GetPhysicsBlock().group == group || !IsGroup(group))
        return;
    entity->ResetOverlapKey();
    m_block.groupsChanged = 1;
    const int32_t index = entity->GetPhysicsBlock().physicsIndex;
    const int32_t old = entity->GetPhysicsBlock().group;
    // An index listed in group 0 stays there.
    GroupList* from = old >= 1 ? Group(old) : nullptr;
    if (from != nullptr && index != -1)
        RemoveFromList(from->slots, kGroupCapacity, from->count, from->firstFree, index);
    entity->SetCollision(group, entity->GetPhysicsBlock().maskId);
    if (index != -1)
    {
        GroupList* to = Group(group);
        AddToList(to->slots, kGroupCapacity, to->count, to->firstFree, index);
    }
}

// Both lists must have room, because AddToGroups fills them one after the other and does not undo
// the first if the second is full. A hint equal to the capacity means full. Nothing is reserved by
// asking.
bool PhysicsMan::CanAdd(int32_t group)
{
    m_block.groupsChanged = 1;
    const GroupList* list = Group(group);
    return m_block.activeFirstFree < kTableCapacity && list != nullptr && list->firstFree < kGroupCapacity;
}

PhysicsEntity* PhysicsMan::FindCollisionAt(PhysicsEntity* entity, const XVector2f& point, bool includeOverlapping)
{
    if (entity == nullptr)
        return nullptr;
    return FindCollisionWithGroups(entity, point, entity->GetCollideWithGroups(), includeOverlapping);
}

// Places the body's own mask at the given point and returns the first body it meets, by group and
// then by slot, which need not be the nearest. Bit g of the groups value selects group g, so 0x84
// searches groups 2 and 7.
PhysicsEntity* PhysicsMan::FindCollisionWithGroups(PhysicsEntity* entity, const XVector2f& point, uint32_t groups,
                                                   bool includeOverlapping)
{
    const CollisionMask* mask = entity != nullptr ? entity->GetCollisionMask() : nullptr;
    if (mask == nullptr || groups == 0)
        return nullptr;
    // The list of bodies it already overlaps is of where it is now, not of its last step: it
    // may have been moved since. Only its own block changes, so the pool's steps may ask too.
    RefreshOverlaps(entity);
    const PhysicsEntity::Block& own = entity->GetPhysicsBlock();
    const uint32_t overlaps = Held(own.overlapCount, PhysicsEntity::kOverlapCapacity);
    for (int32_t g = 0; g < int32_t(kGroupCount); ++g)
    {
        if ((groups & (1u << g)) == 0)
            continue;
        const GroupList& list = m_block.groups[g];
        const uint32_t count = Held(list.count, kGroupCapacity);
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            PhysicsEntity* other = GetEntity(list.slots[slot]);
            if (other == nullptr || other == entity)
                continue;
            const int32_t index = other->GetPhysicsBlock().physicsIndex;
            // Indexes are compared as well as pointers, since a simulation copy carries the index
            // of the body it stands for and must not collide with its counterpart.
            if (index == own.physicsIndex || !other->IsCollidable() || entity->IgnoresCollisionWith(other))
                continue;
            // Unless the caller asks for them, bodies it already overlaps are passed over, so one
            // that starts inside another is not reported as hitting it.
            if (!includeOverlapping && FindSlot(own.overlap, overlaps, index) != -1)
                continue;
            const PhysicsEntity::Block& theirs = other->GetPhysicsBlock();
            // The other body is tested at its previous position, whereas FindEntityOverlappingMask
            // uses the current one.
            const XVector2f at = {theirs.previousPosition[0], theirs.previousPosition[1]};
            if (mask->Overlaps(point, other->GetCollisionMask(), at))
                return other;
        }
    }
    return nullptr;
}

// Tests a bare mask, so there is no body to leave out: ignore rules and existing overlaps play no
// part, and a caller asking on behalf of a body may get that same body back.
PhysicsEntity* PhysicsMan::FindEntityOverlappingMask(uint32_t maskId, const XVector2f& point, uint32_t groups)
{
    CollisionMasks* masks = CollisionMasks::GetInstance();
    const CollisionMask* mask = masks != nullptr ? masks->GetMask(int32_t(maskId)) : nullptr;
    if (mask == nullptr)
        return nullptr;
    for (int32_t g = 0; g < int32_t(kGroupCount); ++g)
    {
        if ((groups & (1u << g)) == 0)
            continue;
        const uint32_t count = GetGroupCount(g);
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            PhysicsEntity* other = GetGroupEntity(g, slot);
            if (other == nullptr || !other->IsCollidable())
                continue;
            if (mask->Overlaps(point, other->GetCollisionMask(), other->GetPosition()))
                return other;
        }
    }
    return nullptr;
}

// A search that can be resumed: each call returns one body and leaves the cursors where the next
// call should go on, with group kGroupCount and slot 0 meaning the end. The cursors are list
// positions, so a body that joins in an earlier hole between two calls is not visited. Both
// cursors are required.
PhysicsEntity* PhysicsMan::FindNextEntityInRadius(const XVector2f& worldPoint, uint32_t groups, uint32_t* groupCursor,
                                                  uint32_t* slotCursor, float radius)
{
    if (groupCursor == nullptr || slotCursor == nullptr || *groupCursor >= kGroupCount)
    {
        if (groupCursor != nullptr && *groupCursor > kGroupCount)
            *groupCursor = kGroupCount;
        return nullptr;
    }
    XVector2f point = worldPoint;
    LegacyLandscape::WorldToLandscape(point);
    // Only the point is converted; the radius is used as given. Squaring loses its sign (-1 also
    // gives 1), which is why the test below looks at the radius itself.
    const float limit = radius * radius;
    for (uint32_t g = *groupCursor; g < kGroupCount; ++g)
    {
        if ((groups & (1u << g)) == 0)
            continue;
        const uint32_t count = GetGroupCount(int32_t(g));
        // The slot cursor applies only to the group where the search resumes; later groups start
        // at slot 0.
        for (uint32_t slot = g == *groupCursor ? *slotCursor : 0; slot < count; ++slot)
        {
            PhysicsEntity* entity = GetGroupEntity(int32_t(g), slot);
            if (entity == nullptr || IsPaused(entity) || entity->GetLifeState() != DestructibleEntity::kLife_Alive)
                continue;
            // Checks the group the body is in now, because ChangeGroup leaves an index listed in
            // group 0 after the body has moved on.
            if ((entity->GetCollisionGroupBit() & groups) == 0)
                continue;
            // Only a negative radius is no limit; a NaN one holds nothing.
            if (!(radius < 0.0f) && !(entity->GetDistanceSquared(point) <= limit))
                continue;
            // The cursor just after the find: the next slot, or the next masked group that holds any.
            uint32_t nextGroup = g;
            // If group 2 has a count of 3 and the find is in slot 2, slot 3 is past the end, so
            // the cursor goes to slot 0 of the next selected group with a count above zero, or to
            // the end.
            uint32_t nextSlot = slot + 1;
            if (nextSlot >= count)
            {
                nextSlot = 0;
                nextGroup = g + 1;
                while (nextGroup < kGroupCount &&
                       ((groups & (1u << nextGroup)) == 0 || GetGroupCount(int32_t(nextGroup)) == 0))
                    ++nextGroup;
            }
            *groupCursor = nextGroup;
            *slotCursor = nextSlot;
            return entity;
        }
    }
    *groupCursor = kGroupCount;
    *slotCursor = 0;
    return nullptr;
}

PhysicsEntity* PhysicsMan::FindEntityInRadius(const XVector2f& worldPoint, uint32_t groups, uint32_t* groupCursor,
                                              uint32_t* slotCursor, float radius)
{
    // Starts a fresh search at group 1, so group 0 is not searched even if its bit is set. The
    // caller may pass null for either cursor, as the search works on local ones.
    uint32_t group = 1;
    uint32_t slot = 0;
    PhysicsEntity* found = FindNextEntityInRadius(worldPoint, groups, &group, &slot, radius);
    if (groupCursor != nullptr)
        *groupCursor = group;
    if (slotCursor != nullptr)
        *slotCursor = slot;
    return found;
}

// A hit is a collidable body at no distance from the point. Unlike the radius search, this
// includes group 0 and does not ask whether a body is paused or alive.
PhysicsEntity* PhysicsMan::FindEntityAtPoint(const XVector2f& worldPoint, uint32_t groups)
{
    XVector2f point = worldPoint;
    LegacyLandscape::WorldToLandscape(point);
    for (int32_t g = 0; g < int32_t(kGroupCount); ++g)
    {
        if ((groups & (1u << g)) == 0)
            continue;
        const uint32_t count = GetGroupCount(g);
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            PhysicsEntity* entity = GetGroupEntity(g, slot);
            if (entity != nullptr && entity->IsCollidable() && entity->GetDistanceSquared(point) <= 0.0f)
                return entity;
        }
    }
    return nullptr;
}

// Samples the line one world unit apart and moves worldTo to the first sample that hits; with no
// hit it is left unchanged. From (0, 0) to (3, 4) the length is 5 and the direction (0.6, 0.8), so
// the start and five further points are tested, the last at (3, 4).
PhysicsEntity* PhysicsMan::FindEntityAlongLine(const XVector2f& worldFrom, XVector2f* worldTo, uint32_t groups)
{
    if (groups == 0 || worldTo == nullptr)
        return nullptr;
    XVector2f d = {worldTo->x - worldFrom.x, worldTo->y - worldFrom.y};
    const float squared = d.x * d.x + d.y * d.y;
    const float length = XMath::Sqrt(squared);
    // Avoids dividing by a length of zero or nearly so. Such a line is shorter than one step, so
    // only its start is tested.
    if (squared > 1e-9f)
    {
        d.x /= length;
        d.y /= length;
    }
    if (PhysicsEntity* hit = FindEntityAtPoint(worldFrom, groups))
    {
        *worldTo = worldFrom;
        return hit;
    }
    // Past 2^24 steps a float count no longer moves: a line of no end stops there.
    constexpr uint32_t kMostSteps = 1u << 24;
    for (uint32_t step = 1; step <= kMostSteps && float(step) <= length; ++step)
    {
        const float k = float(step);
        const XVector2f at = {worldFrom.x + k * d.x, worldFrom.y + k * d.y};
        if (PhysicsEntity* hit = FindEntityAtPoint(at, groups))
        {
            *worldTo = at;
            return hit;
        }
    }
    return nullptr;
}

// Passes the blast to each listed body that its groups and range take in. A simulated blast is
// first reported to the shot manager, and it skips the paused and life state test that a real one
// makes.
void PhysicsMan::ApplyExplosion(const ExplosionDesc& description)
{
    const bool real = description.GetSimulationIndex() == -1;
    if (!real)
    {
        if (AIShotMan* shots = AIShotMan::GetInstance())
            shots->OnSimulatedExplosion(description);
    }
    // A body's reaction may change the list under the walk (a drum bursting at once, what it
    // spawns, a body taken out and put back in another slot): the blast reaches the bodies listed
    // when it went off, in their order, each once, and only while they are still listed.
    const uint32_t count = GetActiveCount();
    const std::vector<int32_t> listed(m_block.active, m_block.active + count);
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        const int32_t index = listed[slot];
        // The original slot is tried first because it is usually still right; the full search is
        // needed only when the body has changed slots during the blast.
        if (index == -1 || (m_block.active[slot] != index && FindSlot(m_block.active, GetActiveCount(), index) == -1))
            continue;
        PhysicsEntity* entity = GetEntity(index);
        if (entity == nullptr || (entity->GetCollisionGroupBit() & description.affectedGroups) == 0)
            continue;
        // Groups in kDeadReachGroups are exempt, so their bodies are reached even when paused or
        // no longer alive.
        if (real && (entity->GetCollisionGroupBit() & kDeadReachGroups) == 0 &&
            (IsPaused(entity) || entity->GetLifeState() != DestructibleEntity::kLife_Alive))
            continue;
        if (description.IsInRange(entity))
            entity->ApplyExplosion(description);
    }
}

// Steps one body outside the walk in Update, so it refreshes the wind itself and handles the
// collisions queued by the step at once.
void PhysicsMan::StepEntityAndQueued(PhysicsEntity* entity)
{
    if (entity == nullptr)
        return;
    RefreshFrameWind();
    StepEntity(entity);
    entity->ProcessQueuedCollisions();
}

void PhysicsMan::RefreshFrameWind()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    m_frameWind = turn != nullptr ? turn->GetWindStrength(true) : 0.0f;
}

// Walks a path backwards in place, subtracting the velocity each step until y is no longer above
// stopHeight. From y 10 at rest, with g 0.15, drag 1 and no wind, y becomes 9.85, then 9.55, then
// 9.1. Gravity and wind are the match's own, whichever manager is in use.
void PhysicsMan::TraceBackToHeight(XVector2f* velocity, XVector2f* position, float windFactor, float gravityScale,
                                   float drag, float stopHeight)
{
    PhysicsMan* world = Get();
    if (world == nullptr || velocity == nullptr || position == nullptr)
        return;
    const float g = world->m_block.gravity * gravityScale;
    // Almost no gravity leaves both values untouched. Written as a negation so that a NaN, which
    // fails both comparisons, is turned away too.
    if (!(g >= 1.0f / 65536.0f || g <= -1.0f / 65536.0f))
        return;
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const float w = (turn != nullptr ? turn->GetWindStrength(true) : 0.0f) * windFactor;
    float nearest = position->y;
    uint32_t stalled = 0;
    while (position->y > stopHeight)
    {
        velocity->x = (velocity->x + w) * drag;
        velocity->y = (velocity->y + g) * drag;
        position->x -= velocity->x;
        position->y -= velocity->y;
        // Any new lowest point restarts the stall count. With velocity -0.5, drag 1 and g 0.15,
        // the step makes it -0.35 and y rises, but the next would be -0.2, so the trace goes on;
        // with g -0.15 it goes from -0.65 to -0.8 and stops.
        if (position->y < nearest)
        {
            nearest = position->y;
            stalled = 0;
            continue;
        }
        // No nearer: stop when the climb can no longer resume (the fall is not speeding up), or
        // after a long stall in any case.
        const float next = (velocity->y + g) * drag;
        if ((drag >= 0.0f && !(next > velocity->y)) || ++stalled >= kTraceStallSteps)
            break;
    }
}

// Copies pointers, not bodies, so both managers name the same ones until RebindEntity replaces
// entries. The active and group lists are not part of this copy.
void PhysicsMan::CopyEntityTable(const PhysicsMan& world)
{
    std::memcpy(m_table, world.m_table, sizeof(m_table));
    m_entityCount = world.m_entityCount;
}

// Puts a copy in the entry of the body it stands for, matched by the index both carry. An empty
// entry, or one whose body carries another index, is left alone.
void PhysicsMan::RebindEntity(PhysicsEntity* copy)
{
    if (copy == nullptr)
        return;
    const int32_t index = copy->GetPhysicsBlock().physicsIndex;
    PhysicsEntity* held = GetEntity(index);
    if (held != nullptr && held->GetPhysicsBlock().physicsIndex == index)
        m_table[index] = copy;
}

// Reverses RebindEntity for one copy while it can still be read. The entry takes whatever the
// match's table holds there, which is null if that body has been forgotten.
void PhysicsMan::GiveBackSlot(PhysicsEntity* copy)
{
    PhysicsMan* world = Get();
    if (copy == nullptr || world == nullptr || world == this)
        return;
    const int32_t index = copy->GetPhysicsBlock().physicsIndex;
    if (index >= 0 && uint32_t(index) < m_entityCount && m_table[index] == copy)
        m_table[index] = world->GetEntity(index);
}

// Does the same for all copies on the active list, unless told to keep them. Here an entry is
// changed only when the match still holds a different body with that index; otherwise the copy
// stays.
void PhysicsMan::RestoreWorldEntities(bool keep)
{
    PhysicsMan* world = Get();
    if (keep || world == nullptr || world == this)
        return;
    const uint32_t count = GetActiveCount();
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        const int32_t index = m_block.active[slot];
        PhysicsEntity* entity = GetEntity(index);
        if (entity == nullptr || !entity->IsSimulationCopy())
            continue;
        PhysicsEntity* original = world->GetEntity(index);
        if (original != nullptr && original != entity && original->GetPhysicsBlock().physicsIndex == index)
            m_table[index] = original;
    }
}
