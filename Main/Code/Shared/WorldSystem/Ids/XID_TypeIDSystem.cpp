/*
 * Builds the one type registry on demand, defines types in it and tears it down again. GetInstance
 * creates the object, initialises its number pool and then has RegisterAllTypes fill the entries
 * and g_XIDTypeNumbers through DefineType. The pool decides which numbers are free, and the number
 * is then the index into the entry array. Shutdown undoes all of this and also serves as the
 * cleanup when building fails.
 */
#include "WorldSystem/Ids/XID_TypeIDSystem.h"

#include <new>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxStringHelpers.h"

namespace
{
constinit XID_TypeIDSystem* g_instance = nullptr;
} // namespace

void* XID_TypeIDSystem::NullResolver(const XID*)
{
    return nullptr;
}

XID_TypeIDSystem* XID_TypeIDSystem::GetInstance()
{
    if (g_instance != nullptr)
        return g_instance;

    // Published before the registration, which asks for the instance again.
    XID_TypeIDSystem* registry = new (std::nothrow) XID_TypeIDSystem();
    if (registry == nullptr)
    {
        WSRM_PrintError("XID_TypeIDSystem --> Cannot Initialise the World System Type ID Manager");
        return nullptr;
    }
    g_XIDTypeNumbers.Clear();
    g_instance = registry;

    if (registry->m_pool.Initialise(kPoolCapacity, false) == 0 ||
        !registry->RegisterAllTypes(g_XIDTypeNumbers))
    {
        WSRM_PrintError("XID_TypeIDSystem --> Cannot Initialise the World System Type ID Manager");
        // Works on the half-built registry because g_instance is already set; the next GetInstance
        // then starts afresh.
        Shutdown();
        return nullptr;
    }
    registry->m_registered = true;
    return registry;
}

// Entries live inside the registry, so pointers obtained from GetEntry dangle after the delete.
void XID_TypeIDSystem::Shutdown()
{
    XID_TypeIDSystem* registry = g_instance;
    if (registry == nullptr)
        return;
    for (XID_TypeEntry& entry : registry->m_entries)
        entry = XID_TypeEntry{};
    g_XIDTypeNumbers.Clear();
    registry->m_pool.Shutdown();
    g_instance = nullptr;
    delete registry;
}

uint16_t XID_TypeIDSystem::DefineType(const char* name, const char* description, uint32_t family,
                                      XID_Resolver objectResolver, XID_Resolver dataResolver, uint32_t number)
{
    if (name == nullptr || description == nullptr || family == 0 || name[0] == '\0')
        return 0;

    if (number != 0)
    {
        if (m_pool.IsIDUsed(number))
        {
            WSRM_PrintError("User Trying to define an already used Type index --> %s", name);
            return 0;
        }
        if (number >= kFirstOutOfRange)
        {
            WSRM_PrintError("User Trying to define a Type Index Out of Range --> %s %d", name,
                            static_cast<int>(number));
            return 0;
        }
        m_pool.ReserveID(number);
    }
    else
    {
        number = m_pool.AllocateID();
        // An empty, locked or uninitialised pool; or a number past the entries.
        if (number == 0 || number >= kEntryCount)
        {
            // Only a real number goes back to the pool; 0 and kLockedID mean that none was handed
            // out.
            if (number != 0 && number != XUID::kLockedID)
                m_pool.FreeID(number);
            return 0;
        }
    }

    XID_TypeEntry& entry = m_entries[number];
    HuxStrncpy(entry.name, sizeof(entry.name), name);
    HuxStrncpy(entry.description, sizeof(entry.description), description);
    entry.number = static_cast<uint16_t>(number);
    entry.family = family;
    // A defined type therefore never holds a null resolver, and callers can call it without a
    // check. An undefined entry still holds null.
    entry.objectResolver = objectResolver != nullptr ? objectResolver : &NullResolver;
    entry.dataResolver = dataResolver != nullptr ? dataResolver : &NullResolver;
    return static_cast<uint16_t>(number);
}

const XID_TypeEntry* XID_TypeIDSystem::GetEntry(uint32_t number) const
{
    return number < kEntryCount ? &m_entries[number] : nullptr;
}

void XID_TypeIDSystem::SetObjectResolver(uint32_t number, XID_Resolver resolver)
{
    // The bound is kEntryCount, so 16001 is the last number accepted; higher ones are ignored
    // without a report.
    if (number < kEntryCount)
        m_entries[number].objectResolver = resolver != nullptr ? resolver : &NullResolver;
}

void XID_TypeIDSystem::SetDataResolver(uint32_t number, XID_Resolver resolver)
{
    if (number < kEntryCount)
        m_entries[number].dataResolver = resolver != nullptr ? resolver : &NullResolver;
}
