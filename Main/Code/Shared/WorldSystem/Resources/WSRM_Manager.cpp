/*
 * Stores resources in a slot table whose index is the id index, with a pool tracking which indices
 * are in use. The manager owns what Add accepts and deletes it on Remove, on displacement by the
 * same id, on Clear and on destruction. Initialise has to succeed first, since Add, FindByName and
 * Remove do nothing without storage. Index 0 means no id and is never given out.
 */
#include "WorldSystem/Resources/WSRM_Manager.h"

#include <atomic>
#include <cstring>
#include <new>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Resources/WSRM_Resource.h"

namespace
{
// Never reset: a number handed out once must never name another storing.
std::atomic<uint64_t> g_lastStoreSerial{0};
} // namespace

WSRM_Manager::~WSRM_Manager()
{
    DeleteAll();
}

bool WSRM_Manager::Initialise(uint32_t capacity, uint16_t kind)
{
    // Clear also resets the kind and the callbacks, so the kind is set after it and callbacks must
    // be set after Initialise.
    Clear();
    m_kind = kind;
    const uint32_t slots = capacity + 2;
    if (m_pool.Initialise(slots, false) == 0)
        return false;
    // A table made again (start-up run twice) keeps its slots: they are all empty after Clear.
    if (m_slotCount != slots)
    {
        // The trailing parentheses null every slot, which DeleteAll and the searches rely on. If
        // the allocation fails, the count becomes 0 and the pool is shut down too, so neither is
        // left without the other.
        m_slots.reset(new (std::nothrow) WSRM_Resource*[slots]());
        m_slotCount = m_slots ? slots : 0;
        if (!m_slots)
        {
            m_pool.Shutdown();
            return false;
        }
    }
    return true;
}

void WSRM_Manager::DeleteAll()
{
    for (uint32_t i = 0; i < m_slotCount; ++i)
    {
        delete m_slots[i];
        // Nulled so that a second run, such as the destructor after Clear, deletes nothing twice.
        m_slots[i] = nullptr;
    }
}

void WSRM_Manager::Clear()
{
    m_kind = 0;
    m_create = nullptr;
    m_release = nullptr;
    m_extraData = nullptr;
    m_touch = nullptr;
    m_loadFileFirst = 0;
    DeleteAll();
    if (m_pool.IsInitialised())
        m_pool.Reset();
}

uint32_t WSRM_Manager::GetLoopMax() const
{
    const uint32_t loopMax = m_pool.GetOptimizedLoopMax();
    // The pool may count further than the table reaches: with a limit of 32 and 12 slots, loops
    // stop at 12.
    return loopMax < m_slotCount ? loopMax : m_slotCount;
}

// An id with index 0 asks for a free slot; any other index claims exactly that slot, displacing
// its holder. The id's type is kept either way. When a default id comes back, the resource was not
// taken and still belongs to the caller.
XID WSRM_Manager::Add(WSRM_Resource* resource, XID id)
{
    if (resource == nullptr || !HasStorage())
        return XID();
    // A file already stored is not stored twice.
    if (resource->GetFileName()[0] != '\0' && FindByName(resource->GetRelativeFileName()) >= 0)
        return XID();

    uint32_t index = id.GetIndex();
    if (index == 0)
    {
        index = m_pool.AllocateID();
        if (index == 0 || index == XUID::kLockedID)
            return XID();
        // The pool holds at least 32 ids, more than a small table has slots.
        if (index >= m_slotCount)
        {
            m_pool.FreeID(index);
            return XID();
        }
    }
    else
    {
        if (index >= m_slotCount)
            return XID();
        if (m_pool.IsIDUsed(index))
        {
            WSRM_Printf("Resource Manager ERROR: Duplicate ID [%d] --> %s\n", static_cast<int>(index),
                        resource->GetFileName());
            // Nothing reaches the displaced resource once its entry is taken.
            if (m_slots[index] != resource)
                delete m_slots[index];
            m_slots[index] = nullptr;
        }
        m_pool.ReserveID(index);
    }

    // The resource stored again where it already was stays the one its holders took.
    if (m_slots[index] != resource)
        resource->SetStoreSerial(g_lastStoreSerial.fetch_add(1, std::memory_order_relaxed) + 1);
    m_slots[index] = resource;
    const XID given(id.GetType(), static_cast<uint16_t>(index));
    resource->SetID(given);
    resource->SetOwner(this);
    return given;
}

int32_t WSRM_Manager::FindByName(const char* relativePath) const
{
    if (relativePath == nullptr || relativePath[0] == '\0' || !HasStorage())
        return -1;
    const int32_t hash = WSRM_String::Hash(relativePath);
    const uint32_t end = GetLoopMax();
    for (uint32_t i = 0; i < end; ++i)
    {
        const WSRM_Resource* resource = m_slots[i];
        // The hash weeds out most entries cheaply; the string comparison is still needed because
        // two names can share a hash.
        if (resource != nullptr && resource->GetRelativePathHash() == hash &&
            std::strcmp(resource->GetRelativeFileName(), relativePath) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void WSRM_Manager::Remove(XID id)
{
    const uint32_t index = id.GetIndex();
    if (!HasStorage() || index == 0 || index >= m_slotCount)
        return;
    WSRM_Resource* resource = m_slots[index];
    m_slots[index] = nullptr;
    delete resource;
    // Freed last, when the slot is already empty, so the index can be given to a new resource.
    m_pool.FreeID(index);
}

bool WSRM_Manager::PrepareAll(int32_t mode)
{
    if (mode == 0)
        return true;
    const uint32_t end = GetLoopMax();
    // The limit is read once, so a resource stored beyond it while this runs would not be
    // prepared.
    for (uint32_t i = 0; i < end; ++i)
        if (WSRM_Resource* resource = m_slots[i])
            resource->Prepare(mode);
    return true;
}

WSRM_Resource* WSRM_Manager::GetAt(uint32_t index) const
{
    // Null means either an index outside the table or an empty slot.
    return index < m_slotCount ? m_slots[index] : nullptr;
}
