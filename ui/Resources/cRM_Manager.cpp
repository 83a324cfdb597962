/*
 * Owns the resources of one type in a table indexed by id, with an id allocator and a map from
 * file name to ids beside it. The three must agree, so entries change through Register, Detach and
 * Rename. Initialise comes first and SetCallbacks after it, because Initialise resets the
 * callbacks too. LoadAssets then walks the table and has each resource prepare its asset.
 */
#include "ui/Resources/cRM_Manager.h"

#include <algorithm>
#include <cstring>

#include "XBase/HuxLoadProgress.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

cRM_Manager::~cRM_Manager()
{
    Reset();
}

void cRM_Manager::Reset()
{
    if (m_table)
    {
        // Needs the old capacity, so the loop must run before m_capacity is zeroed.
        for (uint32_t id = 0; id < m_capacity + 2; ++id)
        {
            delete m_table[id];
            m_table[id] = nullptr;
        }
    }
    m_table.reset();
    m_names.clear();
    m_ids.Shutdown();
    m_capacity = 0;
    m_create = nullptr;
    m_release = nullptr;
    m_get = nullptr;
    m_readRawFirst = false;
}

bool cRM_Manager::Initialise(uint32_t capacity, uint16_t type)
{
    // Resources held from an earlier use are deleted even when the new capacity is then refused.
    // After a refusal there is no table, and Register answers 0.
    Reset();
    // Ids are the 16-bit half of an XID.
    if (capacity == 0 || capacity > 0xFFFDu || m_ids.Initialise(capacity + 2, false) == 0)
        return false;
    m_capacity = capacity;
    m_type = type;
    // The array starts out all null, which marks every id as empty. The largest capacity, 0xFFFD,
    // makes 0xFFFF entries, so each index fits 16 bits.
    m_table = std::make_unique<cRM_Resource*[]>(capacity + 2);
    return true;
}

void cRM_Manager::SetCallbacks(CreateFunc create, ReleaseFunc release, GetFunc get, bool readRawFirst)
{
    m_create = create;
    m_release = release;
    m_get = get;
    m_readRawFirst = readRawFirst;
}

// On success the table owns the resource; on 0 it still belongs to the caller. An id of -1 asks
// for a free one.
uint32_t cRM_Manager::Register(cRM_Resource* resource, int32_t id)
{
    if (resource == nullptr || !m_table)
        return 0;
    if (resource->GetPath().IsSet() && FindByName(resource->GetPath().GetString()) >= 0)
        return 0;
    uint32_t index = 0;
    if (id == -1)
    {
        index = m_ids.AllocateID();
        // The allocator answers 0 when full and its lock mark when locked; ids past the
        // capacity are left for the table's spare entries, never handed out.
        if (index == 0 || index == XUID::kLockedID || index > m_capacity)
        {
            if (index != 0 && index != XUID::kLockedID)
                m_ids.FreeID(index);
            return 0;
        }
    }
    else
    {
        // An id the list names outside 1 to the capacity would land past the table.
        if (id < 1 || static_cast<uint32_t>(id) > m_capacity)
            return 0;
        index = static_cast<uint32_t>(id);
        if (m_ids.IsIDUsed(index))
        {
            cIPB_LogError("Resource Manager ERROR: Duplicate ID [%d] --> %s\n", id,
                          resource->GetPath().IsEmpty() ? "" : resource->GetPath().GetString());
            // The newcomer replaces the old resource, which nothing owns any more.
            delete Detach(index);
        }
        // Must follow Detach, which frees the id; the other way round, the id in use would be
        // marked free.
        m_ids.ReserveID(index);
    }
    m_table[index] = resource;
    resource->SetID(XID(m_type, static_cast<uint16_t>(index)));
    resource->SetManager(this);
    Index(static_cast<uint16_t>(index), resource->GetFileName().GetString());
    return resource->GetID()->GetFull();
}

int32_t cRM_Manager::FindByName(const char* name) const
{
    if (name == nullptr || name[0] == '\0' || !m_table)
        return -1;
    const auto found = m_names.find(std::string_view(name));
    if (found == m_names.end())
        return -1;
    // The ids are kept in ascending order, so the lowest wins. Several can share a name, since
    // Rename does not look for duplicates.
    for (uint16_t id : found->second)
        if (m_table[id] != nullptr)
            return id;
    return -1;
}

cRM_Resource* cRM_Manager::GetAt(uint32_t index) const
{
    return m_table && index < m_capacity + 2 ? m_table[index] : nullptr;
}

void cRM_Manager::Remove(uint32_t xid)
{
    // Only the low half is used and the type is not compared, so the caller must pass an XID of
    // this manager's type.
    const uint32_t index = xid & 0xFFFFu;
    if (!m_table || index == 0 || index > m_capacity)
        return;
    delete Detach(index);
}

// Takes the resource out of the table, allocator and name map and hands ownership to the caller.
// The id is not range-checked here; the callers do that.
cRM_Resource* cRM_Manager::Detach(uint32_t id)
{
    cRM_Resource* resource = m_table[id];
    m_table[id] = nullptr;
    m_ids.FreeID(id);
    if (resource != nullptr)
    {
        // Finds the entry by the current file name, so a name changed without Rename would leave a
        // stale id in the map.
        Unindex(static_cast<uint16_t>(id), resource->GetFileName().GetString());
    }
    return resource;
}

// To be called once the resource already has its new file name, with the old one passed in. A
// resource the table does not hold is ignored.
void cRM_Manager::Rename(cRM_Resource* resource, const char* oldName)
{
    const uint16_t id = resource->GetID()->GetIndex();
    if (!m_table || id >= m_capacity + 2 || m_table[id] != resource)
        return;
    Unindex(id, oldName);
    Index(id, resource->GetFileName().GetString());
}

void cRM_Manager::Index(uint16_t id, const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return;
    auto found = m_names.find(std::string_view(name));
    if (found == m_names.end())
        found = m_names.emplace(name, std::vector<uint16_t>()).first;
    std::vector<uint16_t>& ids = found->second;
    // Inserting at the lower bound keeps the list sorted, which Unindex relies on for its binary
    // search.
    ids.insert(std::lower_bound(ids.begin(), ids.end(), id), id);
}

void cRM_Manager::Unindex(uint16_t id, const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return;
    const auto found = m_names.find(std::string_view(name));
    if (found == m_names.end())
        return;
    std::vector<uint16_t>& ids = found->second;
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id)
        ids.erase(at);
    // Names with no ids left are removed, so the map does not fill with old names.
    if (ids.empty())
        m_names.erase(found);
}

bool cRM_Manager::LoadAssets()
{
    const cRM_System* system = cRM_System::PeekInstance();
    const int32_t mode = system != nullptr ? system->GetLoadMode() : 0;
    // Without a load mode or a create callback there is nothing to load, which counts as success.
    if (mode == 0 || m_create == nullptr || !m_ids.IsInitialised())
        return true;
    for (uint32_t id = 0; id < GetLoopMax(); ++id)
    {
        cRM_Resource* resource = m_table[id];
        if (resource == nullptr)
            continue;
        // Progress is reported only at held resources whose id divides by five, such as 5 or 10.
        if (id % 5 == 0)
            HuxReportLoadProgress(0, 0);
        // One failed asset is logged and the walk goes on, so the result is true even then.
        if (!resource->PrepareAsset(mode))
            cIPB_LogWarning("Cannot Load Asset %s\n",
                            resource->GetPath().IsEmpty() ? "" : resource->GetPath().GetString());
    }
    return true;
}
