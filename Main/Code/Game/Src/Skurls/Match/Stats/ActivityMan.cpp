/*
 * Keeps a fixed table of activity records that callers address by id and query by handle or by
 * range of interest. The used records fill the first slots without gaps, and m_interestTimes runs
 * parallel to them, so whatever moves or clears a record must do the same to its time. Update
 * fills in those times, and SetInterest resets them. While IsSimulated is non-zero, adding,
 * changing and removing do nothing, but the queries by handle still read the table.
 */
#include "Skurls/Match/Stats/ActivityMan.h"

#include <cstring>
#include <limits>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_ActivityMan = {
    0x6B02E340, 0xB7EB, 0x4481, {0xBA, 0x80, 0x16, 0x72, 0x5E, 0x71, 0xF9, 0x3F}};

namespace
{
// Ids stay positive: past the largest the table counts as full rather than hand out -1 or wrap
// onto an id in use.
constexpr uint32_t kLastId = uint32_t(std::numeric_limits<int32_t>::max());
} // namespace

HUX_GAME_CLASS_RECORD(ActivityMan, XEntityClass, BaseManager)

IXUnknown* ActivityMan::Create()
{
    return static_cast<IXSerializable*>(new ActivityMan);
}

// The records' reserved bytes keep the allocator's fill; everything else reads as "no record".
ActivityMan::ActivityMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    m_block.count = 0;
    m_block.lastId = 0;
    for (Record& slot : m_block.records)
    {
        // 0 marks an unused slot, since AddActivity raises lastId before using it and so starts at
        // 1.
        slot.id = 0;
        slot.busy = 0;
        slot.interest = kInterest_None;
        slot.weight = -1.0f;
        slot.handle = kActivityHandle_None;
    }
    std::memset(m_results, 0, sizeof(m_results));
    std::memset(m_interestTimes, 0, sizeof(m_interestTimes));
}

// Only m_block is named here; the interest times and the result buffer lie outside it.
HUX_SNAPSHOT_BLOCK_DEFINE(ActivityMan, BaseManager, &m_block)

void ActivityMan::Initialise()
{
    BaseManager::Initialise();
    m_block.count = 0;
    // Numbering starts over, so an id kept from before this call may later name a different
    // activity.
    m_block.lastId = 0;
    for (uint32_t slot = 0; slot < kCapacity; ++slot)
        ClearSlot(slot);
    std::memset(m_results, 0, sizeof(m_results));
}

// Zeroes the whole record, reserved bytes included, and then sets the empty handle, by which
// GetHandlesByInterest passes over a slot.
void ActivityMan::ClearSlot(uint32_t slot)
{
    Record& record = m_block.records[slot];
    std::memset(&record, 0, sizeof(record));
    record.handle = kActivityHandle_None;
    m_interestTimes[slot] = 0.0f;
}

int32_t ActivityMan::AddActivity(uint64_t handle)
{
    if (IsSimulated() != 0 || m_block.count >= kCapacity || m_block.lastId >= kLastId)
        return -1;
    // The old count is the first free slot: with count 2 and lastId 7, the record goes into slot 2
    // with id 8 and the count becomes 3.
    const uint32_t slot = m_block.count++;
    Record& record = m_block.records[slot];
    record.id = ++m_block.lastId;
    record.busy = 0;
    // The fixed fill covers whatever an earlier use or ClearSlot left, so these bytes do not
    // depend on the slot's past.
    std::memset(record.reserved, 0xCD, sizeof(record.reserved));
    record.interest = kInterest_None;
    record.weight = -1.0f;
    record.handle = handle;
    m_interestTimes[slot] = 0.0f;
    return int32_t(record.id);
}

void ActivityMan::RemoveActivity(int32_t id)
{
    if (IsSimulated() != 0)
        return;
    const int32_t found = FindIdFromLast(id);
    if (found < 0)
        return;
    // The last record fills the hole, so the used slots stay without holes.
    const uint32_t last = Used() - 1;
    // With ids 1, 2 and 3 in the table, removing 1 moves 3 into slot 0 and clears slot 2. Slot
    // numbers and order therefore change with a removal, while ids stay valid.
    m_block.count = last;
    if (uint32_t(found) != last)
    {
        m_block.records[found] = m_block.records[last];
        m_interestTimes[found] = m_interestTimes[last];
    }
    ClearSlot(last);
}

void ActivityMan::SetActive(int32_t id, bool busy, const char*)
{
    const int32_t slot = IsSimulated() == 0 ? FindId(id) : -1;
    if (slot >= 0)
        m_block.records[slot].busy = busy ? 1 : 0;
}

void ActivityMan::SetInterest(int32_t id, int32_t interest)
{
    const int32_t slot = IsSimulated() == 0 ? FindId(id) : -1;
    if (slot < 0)
        return;
    m_block.records[slot].interest = interest;
    // The time is reset even when the interest stays the same, so the next Update stamps it anew
    // if the level is 3 or more.
    m_interestTimes[slot] = 0.0f;
}

void ActivityMan::SetInterestWeight(int32_t id, float weight)
{
    const int32_t slot = IsSimulated() == 0 ? FindId(id) : -1;
    if (slot >= 0)
        m_block.records[slot].weight = weight;
}

void ActivityMan::SetHandle(int32_t id, uint64_t handle)
{
    const int32_t slot = IsSimulated() == 0 ? FindIdFromLast(id) : -1;
    if (slot >= 0)
        m_block.records[slot].handle = handle;
}

// An unknown id reads as not active, and so does every id while simulated; IsAnyActive makes no
// such exception.
bool ActivityMan::IsActive(int32_t id)
{
    const int32_t slot = IsSimulated() == 0 ? FindId(id) : -1;
    return slot >= 0 && m_block.records[slot].busy != 0;
}

bool ActivityMan::IsAnyActive() const
{
    for (uint32_t slot = 0; slot < Used(); ++slot)
        if (m_block.records[slot].busy != 0)
            return true;
    return false;
}

// Collects the handles whose interest lies within both bounds, inclusive, in slot order. The array
// returned is the member buffer, which the next call overwrites; entries past the written count
// are left from earlier calls, so a caller needs that number.
const uint64_t* ActivityMan::GetHandlesByInterest(int32_t minimum, int32_t maximum, uint32_t* written)
{
    uint32_t n = 0;
    for (uint32_t slot = 0; slot < Used(); ++slot)
    {
        const Record& record = m_block.records[slot];
        if (record.handle != kActivityHandle_None && record.interest >= minimum && record.interest <= maximum)
            m_results[n++] = record.handle;
    }
    if (written != nullptr)
        *written = n;
    return m_results;
}

// Gives the game time at which the interest was stamped, not a duration: 0 while no stamp is set,
// and the largest float for an unknown handle.
float ActivityMan::GetInterestTime(uint64_t handle) const
{
    const int32_t slot = FindHandle(handle);
    return slot >= 0 ? m_interestTimes[slot] : std::numeric_limits<float>::max();
}

float ActivityMan::GetInterestWeight(uint64_t handle) const
{
    const int32_t slot = FindHandle(handle);
    return slot >= 0 ? m_block.records[slot].weight : -1.0f;
}

int32_t ActivityMan::GetInterest(uint64_t handle) const
{
    const int32_t slot = FindHandle(handle);
    return slot >= 0 ? m_block.records[slot].interest : kInterest_None;
}

float ActivityMan::Update(float gameTime)
{
    const float step = BaseManager::Update(gameTime);
    if (IsSimulated() != 0)
        return step;
    // A time of 0 means "not stamped yet", so the first update with interest 3 or more records
    // gameTime and later ones keep it. An update at time 0 leaves the record unstamped for the
    // next.
    for (uint32_t slot = 0; slot < Used(); ++slot)
        if (m_block.records[slot].interest >= 3 && m_interestTimes[slot] == 0.0f)
            m_interestTimes[slot] = gameTime;
    return step;
}

// A count loaded from a snapshot is not trusted past the table's end.
uint32_t ActivityMan::Used() const
{
    return m_block.count < kCapacity ? m_block.count : kCapacity;
}

// The id is compared as unsigned, so -1 from a failed AddActivity becomes 4294967295, above any id
// handed out, and finds nothing.
int32_t ActivityMan::FindId(int32_t id) const
{
    for (uint32_t slot = 0; slot < Used(); ++slot)
        if (m_block.records[slot].id == uint32_t(id))
            return int32_t(slot);
    return -1;
}

int32_t ActivityMan::FindIdFromLast(int32_t id) const
{
    // The test comes before the decrement takes effect in the body: 3 used slots are visited as 2,
    // 1, 0, and an empty table not at all.
    for (uint32_t slot = Used(); slot-- > 0;)
        if (m_block.records[slot].id == uint32_t(id))
            return int32_t(slot);
    return -1;
}

// Handles are not kept unique, so when two records share one, the lowest slot answers.
int32_t ActivityMan::FindHandle(uint64_t handle) const
{
    for (uint32_t slot = 0; slot < Used(); ++slot)
        if (m_block.records[slot].handle == handle)
            return int32_t(slot);
    return -1;
}
