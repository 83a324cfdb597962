// XID: the name of every identified object (world nodes, resources, themes, UI items, flows,
// callbacks, game objects, mission-script objects): a 16-bit type number above a 16-bit index,
// passed by value or by address. Type numbers are fixed (see XID_TypeNumbers), so ids stored in
// files keep their meaning. An id turns into its live object through its type's resolvers.
#pragma once

#include <cstdint>

class XID
{
public:
    constexpr XID() = default;
    constexpr XID(uint16_t type, uint16_t index) : m_full((static_cast<uint32_t>(type) << 16) | index) {}

    // type * 65,536 + index.
    constexpr uint32_t GetFull() const { return m_full; }
    constexpr uint16_t GetIndex() const { return static_cast<uint16_t>(m_full & 0xFFFFu); }
    constexpr uint16_t GetType() const { return static_cast<uint16_t>(m_full >> 16); }
    void SetFull(uint32_t full) { m_full = full; }

    // Equal only when both halves are.
    constexpr bool operator==(const XID& other) const { return m_full == other.m_full; }
    constexpr bool operator!=(const XID& other) const { return m_full != other.m_full; }

    // The object the resolver of typeOverride (when not 0) or of this id's type answers for
    // this very id; null for type 0, an undefined type or a type without a resolver.
    void* GetObject(uint16_t typeOverride = 0) const;
    // The same choice of type, through the data resolver (what UI data fields bind to).
    void* GetDataObject(uint16_t typeOverride = 0) const;
    // The name and description of this id's type; "" for an undefined type.
    const char* GetTypeName() const;
    const char* GetTypeDescription() const;
    // True for the twelve prefab resource types: 3001 and 3003 to 3013.
    bool IsPrefabResource() const;

private:
    uint32_t m_full = 0;
};

static_assert(sizeof(XID) == 4, "an XID is one packed 32-bit value");

// Turns the id at this address into its live object, or null. A resolver checks that the type
// is the one it serves and that the index is not 0.
typedef void* (*XID_Resolver)(const XID* id);
