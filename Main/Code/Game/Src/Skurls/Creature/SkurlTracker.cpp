/*
 * Holds pointers to creatures in the order Add received them and answers questions about them by
 * slot number. Queries that read an entity go through GetEntity, whose null result covers both an
 * out-of-range slot and an empty one. Update compares each position with the one stored by the
 * call before, so HasMoved is only as fresh as the last Update. The nearest-creature queries share
 * one scan, Nearest, and differ in the filter they pass. Initialise has to come before the first
 * Add, since it empties the slots. The entity pointers sit outside m_block, the block handed to
 * the snapshot macro.
 */
#include "Skurls/Creature/SkurlTracker.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlTracker = {
    0x2F7C0B91, 0x6A4E, 0x4D38, {0x9B, 0x15, 0xE2, 0x47, 0x0C, 0xA8, 0x33, 0x5D}};

HUX_GAME_CLASS_RECORD(SkurlTracker, XEntityClass, BaseEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(SkurlTracker, BaseEntity, &m_block)

static_assert(sizeof(SkurlTracker::Block) == 148, "the snapshot carries 148 bytes");
// The count takes 4 bytes, 16 pairs of floats take 128, so the marks start at 132 and their 16
// bytes end at 148. Changing kSlots or the field order stops the build here instead of silently
// shifting the snapshot layout.
static_assert(offsetof(SkurlTracker::Block, previous) == 4 && offsetof(SkurlTracker::Block, moved) == 132,
              "positions at 4, moved marks at 132");

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
// Above every squared distance a query meets, so the first living candidate always wins.
constexpr float kFarthest = 3.4028235e38f;
} // namespace

IXUnknown* SkurlTracker::Create()
{
    return static_cast<IXSerializable*>(new SkurlTracker);
}

SkurlTracker::SkurlTracker(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

void SkurlTracker::Initialise()
{
    BaseEntity::Initialise();
    // Resetting count along with the pointers forgets earlier Add calls; a count left over would
    // make the loops visit slots that are now null.
    m_block = Block{};
    for (DestructibleEntity*& entity : m_entities)
        entity = nullptr;
}

float SkurlTracker::Update(float gameTime)
{
    BaseEntity::Update(gameTime);
    // The second bound keeps the indexing inside the 16-entry arrays whatever value count holds.
    for (uint32_t i = 0; i < m_block.count && i < kSlots; ++i)
    {
        const XVector2f now = GetPosition(i);
        const float dx = now.x - m_block.previous[i][0];
        const float dy = now.y - m_block.previous[i][1];
        // Squared lengths avoid a square root. A step of (0.3, 0.2) gives 0.13 and is marked,
        // while (0.3, 0) gives 0.09 and is not.
        m_block.moved[i] = dx * dx + dy * dy > kMovedDistanceSquared ? 1 : 0;
        // Stored even when the slot was not marked, so slow drift does not add up: steps of 0.3
        // along one axis stay unmarked however many follow each other.
        m_block.previous[i][0] = now.x;
        m_block.previous[i][1] = now.y;
    }
    return kLogicStep;
}

bool SkurlTracker::Add(DestructibleEntity* entity)
{
    if (m_block.count >= kSlots)
    {
        GameLog("SkurlTracker: a creature past the %u slots is not followed", kSlots);
        return false;
    }
    // The count before the increment is the new creature's slot. A null entity would still use up
    // a slot, which the queries then treat as empty.
    m_entities[m_block.count++] = entity;
    return true;
}

// ---- per slot ----

XVector2f SkurlTracker::GetPosition(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    return entity != nullptr ? entity->GetWorldPosition() : XVector2f{0.0f, 0.0f};
}

XVector2f SkurlTracker::GetVelocity(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    if (entity == nullptr)
        return {0.0f, 0.0f};
    const int32_t vehicleIndex = entity->GetVehicleIndex();
    // Both tests must hold: the creature is in the vehicle state and it carries a vehicle index.
    // If the manager or the vehicle is then missing, control falls through to the creature's own
    // velocity.
    if (IsInVehicle(slot) && vehicleIndex >= 0)
    {
        VehicleMan* vehicles = VehicleMan::Get();
        BaseVehicle* vehicle = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(vehicleIndex)) : nullptr;
        if (vehicle != nullptr)
            return vehicle->GetWorldVelocity();
    }
    return entity->GetWorldVelocity();
}

XVector2f SkurlTracker::GetCollisionExtents(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    return entity != nullptr ? entity->GetCollisionExtents() : XVector2f{0.0f, 0.0f};
}

bool SkurlTracker::HasMoved(uint32_t slot) const
{
    // A non-null entity also proves slot < 16, so this order keeps moved[slot] within bounds.
    return GetEntity(slot) != nullptr && m_block.moved[slot] != 0;
}

bool SkurlTracker::IsAlive(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    // Only the low two bits hold the value compared here; higher bits are masked off so that they
    // cannot change the answer.
    return entity != nullptr && (entity->GetLifeState() & 3u) == DestructibleEntity::kLife_Alive;
}

bool SkurlTracker::IsInBuilding(uint32_t slot) const
{
    const BuildingMan* buildings = BuildingMan::Get();
    // The building manager is asked by slot number, not by entity, so the range test GetEntity
    // makes elsewhere is done here.
    return slot < kSlots && buildings != nullptr && buildings->HasRecordedBuilding(slot);
}

bool SkurlTracker::IsInVehicle(uint32_t slot) const
{
    // dynamic_cast gives null for a null pointer as well as for an entity that is not a Skurl, so
    // one check covers both.
    Skurl* creature = dynamic_cast<Skurl*>(GetEntity(slot));
    return creature != nullptr && creature->GetState() == kSkurlState_InVehicle;
}

int32_t SkurlTracker::GetHealth(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    return entity != nullptr ? entity->GetHealth() : 0;
}

XString SkurlTracker::GetName(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    return entity != nullptr ? entity->GetDebugName() : XString();
}

int32_t SkurlTracker::GetTeam(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    return entity != nullptr ? entity->GetTeamIndex() : -1;
}

int32_t SkurlTracker::GetAlliance(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    return entity != nullptr ? entity->GetAllianceIndex() : -1;
}

SkurlPoser* SkurlTracker::GetPoser(uint32_t slot) const
{
    Skurl* creature = dynamic_cast<Skurl*>(GetEntity(slot));
    return creature != nullptr ? creature->GetPoser() : nullptr;
}

int32_t SkurlTracker::CurrentSlot() const
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr ? turn->GetCurrentSkurl() : -1;
}

XVector2f SkurlTracker::GetCurrentPosition() const
{
    const int32_t current = CurrentSlot();
    // The sign is tested before the cast, as -1 would become a huge unsigned slot. A current index
    // past 15 still ends in GetEntity's null.
    return current >= 0 ? GetPosition(uint32_t(current)) : XVector2f{0.0f, 0.0f};
}

int32_t SkurlTracker::GetCurrentTeam() const
{
    const int32_t current = CurrentSlot();
    return current >= 0 ? GetTeam(uint32_t(current)) : -1;
}

// ---- nearest ----

bool SkurlTracker::IsLiving(uint32_t slot) const
{
    // IsAlive comes first because it establishes that the entity is non-null, which the IsDead
    // call relies on.
    return IsAlive(slot) && !GetEntity(slot)->IsDead();
}

// Scans the filled slots for the smallest squared distance. The filter decides what value means: a
// team to match, an alliance to exclude, or nothing for None. A skip of -1 equals no slot, so it
// leaves nobody out.
int32_t SkurlTracker::Nearest(const XVector2f& point, int32_t skip, Filter filter, int32_t value) const
{
    float best = kFarthest;
    int32_t answer = -1;
    for (uint32_t j = 0; j < m_block.count && j < kSlots; ++j)
    {
        DestructibleEntity* entity = m_entities[j];
        if (entity == nullptr || int32_t(j) == skip || !IsLiving(j))
            continue;
        if (filter == Filter::Team && entity->GetTeamIndex() != value)
            continue;
        if (filter == Filter::Enemy && entity->GetAllianceIndex() == value)
            continue;
        const XVector2f at = entity->GetWorldPosition();
        const float dx = at.x - point.x;
        const float dy = at.y - point.y;
        const float distance = dx * dx + dy * dy;
        // Strictly less keeps the earlier slot on a tie: squared distances 9, 4, 4 in slots 0, 1,
        // 2 choose slot 1.
        if (distance < best)
        {
            best = distance;
            // The answer is the entity's own creature index, not the loop's j.
            answer = entity->GetSkurlIndex();
        }
    }
    return answer;
}

int32_t SkurlTracker::FindNearest(const XVector2f& point) const
{
    return Nearest(point, -1, Filter::None, 0);
}

int32_t SkurlTracker::FindNearestOfTeam(uint32_t slot, int32_t team) const
{
    DestructibleEntity* entity = GetEntity(slot);
    return entity != nullptr ? Nearest(entity->GetWorldPosition(), int32_t(slot), Filter::Team, team) : -1;
}

int32_t SkurlTracker::FindNearestTeamMate(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    return entity != nullptr
               ? Nearest(entity->GetWorldPosition(), int32_t(slot), Filter::Team, entity->GetTeamIndex())
               : -1;
}

int32_t SkurlTracker::FindNearestEnemy(uint32_t slot) const
{
    DestructibleEntity* entity = GetEntity(slot);
    // Enemies are told apart by alliance, so a creature of another team in the same alliance is
    // passed over.
    return entity != nullptr
               ? Nearest(entity->GetWorldPosition(), int32_t(slot), Filter::Enemy, entity->GetAllianceIndex())
               : -1;
}

int32_t SkurlTracker::FindFirstLivingOfTeam(uint32_t team) const
{
    // The parameter is unsigned, so a negative team converted by a caller becomes large and is
    // refused here too.
    if (team > 3)
        return -1;
    for (uint32_t j = 0; j < m_block.count && j < kSlots; ++j)
        if (m_entities[j] != nullptr && m_entities[j]->GetTeamIndex() == int32_t(team) && IsLiving(j))
            return int32_t(j);
    return -1;
}

int32_t SkurlTracker::CountLivingOfTeam(uint32_t team) const
{
    if (team > 3)
        return -1;
    int32_t count = 0;
    for (uint32_t j = 0; j < m_block.count && j < kSlots; ++j)
        if (m_entities[j] != nullptr && m_entities[j]->GetTeamIndex() == int32_t(team) && IsLiving(j))
            ++count;
    // A valid team with nobody living gives 0, which stays distinct from the -1 for a refused team
    // number.
    return count;
}
