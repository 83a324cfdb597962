// XID_TypeIDSystem: the registry of type numbers, one entry per number addressed directly by
// it. Built on first use with every built-in type defined at its fixed number; the game then
// installs resolvers for its own types. Built and filled on the main thread during start-up,
// afterwards only read, so it takes no locks.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeEntry.h"
#include "XBase/XUID.h"

struct XID_TypeNumbers;

class XID_TypeIDSystem
{
public:
    static constexpr uint32_t kPoolCapacity = 16001;
    static constexpr uint32_t kEntryCount = 16002;
    // Fixed numbers must lie below this.
    static constexpr uint32_t kFirstOutOfRange = kPoolCapacity - 1;

    // The registry, built and filled on first use; null when it cannot be built.
    static XID_TypeIDSystem* GetInstance();
    // Zeroes every entry and the type numbers, frees the registry; the next GetInstance builds a
    // new one. Nothing without a registry.
    static void Shutdown();

    // Defines a type and answers its number, 0 on failure. Number 0 takes the lowest free one;
    // a missing resolver keeps the default, which answers null. No name, an empty name, no
    // description or family 0 fail silently; a used or out-of-range number fails with a report.
    uint16_t DefineType(const char* name, const char* description, uint32_t family,
                        XID_Resolver objectResolver, XID_Resolver dataResolver, uint32_t number);
    // The entry of a number, null from kEntryCount on. Undefined entries are all zero.
    const XID_TypeEntry* GetEntry(uint32_t number) const;
    // Replace a resolver (null restores the default); no check that the type is defined.
    void SetObjectResolver(uint32_t number, XID_Resolver resolver);
    void SetDataResolver(uint32_t number, XID_Resolver resolver);
    // Defines the 200 built-in types at their fixed numbers, storing each answer in its member of
    // numbers, and marks the record registered. Answers true.
    bool RegisterAllTypes(XID_TypeNumbers& numbers);
    bool IsRegistered() const { return m_registered; }

    // The resolver of every type that was given none.
    static void* NullResolver(const XID* id);

private:
    XID_TypeIDSystem() = default;

    bool m_registered = false;
    XUID m_pool;
    XID_TypeEntry m_entries[kEntryCount] = {};
};
