/*
 * Keeps building records in a fixed table whose slots follow the ids handed out by an XUID
 * allocator. Start sets up both, Add fills a slot, and the lookups check an id against the
 * allocator and the table before touching it. Update first publishes the fades to the land and
 * then steps them. The baked reader rebuilds the set of ids, while the state reader and writer
 * only walk the ids already in use, so the buildings must be registered before a state is read.
 */
#include "WorldSystem/Buildings/WS_BuildingManager.h"

#include <new>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "XBase/IXStream.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"

WS_BuildingManager::~WS_BuildingManager()
{
    Clear();
    m_initialised = false;
}

// The default capacity of 1000 becomes 1002 slots, the same size as the lazy start in Update. Once
// started, the table keeps its size and a different capacity is ignored.
bool WS_BuildingManager::Initialise(uint32_t capacity)
{
    if (m_initialised)
        return true;
    return Start(capacity + 2);
}

bool WS_BuildingManager::Start(uint32_t size)
{
    if (m_uid.Initialise(size, false) == 0)
    {
        WSRM_Printf("WS_BuildingManager::Initialise --> Cannot initialise XUID System");
        return false;
    }
    m_slots.reset(new (std::nothrow) std::unique_ptr<WS_Building>[size]);
    if (!m_slots)
    {
        // The allocator is shut down again so that a failed start leaves neither half behind and a
        // later call can begin afresh.
        m_uid.Shutdown();
        WSRM_Printf("WS_BuildingManager::Initialise --> Cannot initialise XUID System");
        return false;
    }
    m_slotCount = size;
    m_initialised = true;
    // Clear walks m_slotCount slots, so the count has to be set before this.
    Clear();
    return true;
}

// Empties the slots but keeps the table and the initialised state. Pointers got from GetBuilding
// or GetBuildingAt are dead afterwards. Before a start the slot count is 0, so the destructor can
// call this on a manager that never ran.
void WS_BuildingManager::Clear()
{
    for (uint32_t i = 0; i < m_slotCount; ++i)
        m_slots[i].reset();
    if (m_uid.IsInitialised())
        m_uid.Reset();
}

uint32_t WS_BuildingManager::Add(uint32_t id)
{
    if (!m_initialised)
        return kNoBuilding;
    if (id == 0)
    {
        id = m_uid.AllocateID();
        if (id == 0 || id == XUID::kLockedID)
        {
            WSRM_Printf("WS_BuildingManager::Add --> Cannot Add another Building");
            return kNoBuilding;
        }
    }
    else
    {
        // The allocator refuses an id beyond its capacity, and nothing is kept for it.
        if (id > m_slotCount)
            return kNoBuilding;
        // A baked file may list an id twice: the record it has stays.
        if (m_slots[id - 1])
            return id;
        // Marks the id as taken, so that a later Add(0) is not given the same one and the lookups,
        // which stop at the highest id in use, can reach it.
        m_uid.ReserveID(id);
    }
    // Only an id from the allocator can be too high here; one passed in was checked above.
    if (id > m_slotCount)
    {
        // The allocator's last word reaches past the table: the table is full, and the id is
        // given back.
        m_uid.FreeID(id);
        WSRM_Printf("WS_BuildingManager::Add --> Cannot Add another Building");
        return kNoBuilding;
    }
    auto building = std::unique_ptr<WS_Building>(new (std::nothrow) WS_Building);
    if (!building)
        return kNoBuilding;
    building->m_ID = id;
    m_slots[id - 1] = std::move(building);
    return id;
}

WS_Building* WS_BuildingManager::GetBuilding(uint32_t id) const
{
    if (id == 0 || !m_initialised || id > m_uid.GetHighestID() || id > m_slotCount)
        return nullptr;
    return m_slots[id - 1].get();
}

// Index i is the record of id i + 1, so index 0 gives building 1. Slots below the highest id can
// be empty, and callers walking the range must expect null.
WS_Building* WS_BuildingManager::GetBuildingAt(uint32_t index) const
{
    if (!m_initialised || index >= m_uid.GetHighestID() || index >= m_slotCount)
        return nullptr;
    return m_slots[index].get();
}

float WS_BuildingManager::GetFade(uint32_t id) const
{
    const WS_Building* building = GetBuilding(id);
    return building != nullptr ? building->m_Fade : 1.0f;
}

bool WS_BuildingManager::SetFadingOut(uint32_t id, uint8_t fadingOut)
{
    WS_Building* building = GetBuilding(id);
    if (building == nullptr)
        return false;
    // The old flag is read before it is overwritten, which lets the caller see a change. The fade
    // itself moves only in Update.
    const bool before = building->m_bFadingOut != 0;
    building->m_bFadingOut = fadingOut;
    return before;
}

// The building must not be null; unlike the calls that take an id, this one does no lookup.
void WS_BuildingManager::SetVehicleSpawns(WS_Building* building, uint8_t value)
{
    building->m_VehicleSpawns = value;
    building->m_bSpawnFlagSet = 1;
}

bool WS_BuildingManager::MarkLoaded(WS_Building* building)
{
    building->m_VehicleSpawns = 0;
    building->m_bSpawnFlagSet = 1;
    return true;
}

bool WS_BuildingManager::Update(XLandscapeGeomSet* foreground)
{
    if (!m_initialised && !Start(kLazySize))
        return false;
    const uint32_t last = m_uid.GetHighestID();
    if (foreground != nullptr)
    {
        float* fades = foreground->m_buildingFadeData.GetData();
        const uint32_t room = foreground->m_buildingFadeData.GetCount();
        // Entry 0 belongs to no building, so all seven fades need 8 entries; with room for 4, only
        // buildings 1 to 3 are written. Entries of ids without a record keep their old value.
        for (uint32_t id = 1; id <= last && id <= kLandBuildings && id < room; ++id)
            if (const WS_Building* building = GetBuilding(id))
                fades[id] = building->m_Fade;
    }
    for (uint32_t id = 1; id <= last; ++id)
    {
        WS_Building* building = GetBuilding(id);
        if (building == nullptr)
            continue;
        // At the default step of 0.1 a full fade takes ten updates, and the snap near each end
        // absorbs the rounding error of the repeated steps. Turning the flag round midway carries
        // on from the current value. A building at rest is stepped too: 1 goes to 1.1 and is set
        // back to 1.
        if (building->m_bFadingOut != 0)
        {
            building->m_Fade -= m_fadeStep;
            if (building->m_Fade < 0.03f)
                building->m_Fade = 0.0f;
        }
        else
        {
            building->m_Fade += m_fadeStep;
            if (building->m_Fade > 0.97f)
                building->m_Fade = 1.0f;
        }
    }
    return true;
}

namespace
{
// Exactly n bytes, or false.
bool ReadExactly(IXSequentialStream* stream, void* buffer, uint32_t n)
{
    // A read can succeed and still deliver fewer bytes, so the count is checked as well as the
    // result.
    uint32_t got = 0;
    return SUCCEEDED(stream->Read(buffer, n, &got)) && got == n;
}
} // namespace

bool WS_BuildingManager::ReadBaked(IXSequentialStream* stream, uint32_t version)
{
    // Done before any check, so the previous world's buildings go even when there is no section to
    // read. A read that fails midway keeps those added so far.
    Clear();
    if (stream == nullptr || version < 2)
        return true;
    uint32_t count = 0;
    if (!ReadExactly(stream, &count, sizeof(count)))
        return false;
    // The count comes from the file: every id byte is read on its own, so a count beyond the
    // stream ends at its first short read.
    for (uint32_t i = 0; i < count; ++i)
    {
        uint8_t id = 0;
        if (!ReadExactly(stream, &id, 1))
            return false;
        // An id that cannot be added is skipped, but its byte has been consumed, so the rest of
        // the list still lines up. For the bytes 3, 3 the second Add answers 3 again and the same
        // record is marked twice.
        const uint32_t added = Add(id);
        if (WS_Building* building = added != kNoBuilding ? GetBuilding(added) : nullptr)
            MarkLoaded(building);
    }
    return true;
}

bool WS_BuildingManager::WriteState(StreamWriter* writer)
{
    const uint32_t last = m_initialised ? m_uid.GetHighestID() : 0;
    for (uint32_t id = 1; id <= last; ++id)
    {
        const WS_Building* building = GetBuilding(id);
        if (building == nullptr)
            continue;
        // Neither an id nor a count is written, just 5 bytes a building, so three buildings take
        // 15 bytes.
        if (FAILED(writer->WriteValue(building->m_Fade)) || FAILED(writer->WriteValue(building->m_bFadingOut)))
            return false;
    }
    return true;
}

// Walks the ids in the same order as WriteState. A state written for buildings 1 and 3 but read
// with 1 and 2 in use would give building 3's fade to building 2. On failure, values already read
// stay in place.
bool WS_BuildingManager::ReadState(StreamReader* reader)
{
    const uint32_t last = m_initialised ? m_uid.GetHighestID() : 0;
    for (uint32_t id = 1; id <= last; ++id)
    {
        WS_Building* building = GetBuilding(id);
        if (building == nullptr)
            continue;
        if (FAILED(reader->ReadValue(&building->m_Fade)) || FAILED(reader->ReadValue(&building->m_bFadingOut)))
            return false;
    }
    return true;
}
