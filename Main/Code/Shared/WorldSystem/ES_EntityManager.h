// ES_EntityManager: the event system's registry of the objects that mission scripts name by id
// (type in the high half, index in the low half). The run-time graph registers its triggers
// there after a world is set up; scripts look them up when their sequences run. It takes entries
// only while it is active (the event system switches it off while it clears a world). It also
// keeps one id pool per object type (creatures, vehicles, crates, mines, barrels, teams, targets
// and the scene nodes scripts name), 200 ids each, there from its first use. Main thread only.
#pragma once

#include <cstdint>
#include <map>

#include "WorldSystem/Ids/XID.h"
#include "XBase/XUID.h"

class ES_EntityManager
{
public:
    // Maps the id to the object (a later one under the same id replaces it); nothing while the
    // registry is switched off or for id 0.
    static void Register(XID id, void* object);
    // The entry dropped while it still names that object (a later owner of the id keeps it),
    // and its index freed in its type's pool; nothing while the registry is switched off.
    static void Unregister(XID id, const void* object);
    // Every entry of the type that names the object dropped, as Unregister drops each: an object
    // that dies, or goes back to its pool to be handed out again, is no longer what a script
    // named. Nothing while the registry is switched off.
    static void UnregisterObject(const void* object, uint16_t typeNumber);
    // The object registered under the id, or null (what scripts look entities up with).
    static void* Find(XID id);
    static void* GetEntity(XID id) { return Find(id); }
    // The first id of the type under which the object is registered, or id 0.
    static XID FindIdOf(const void* object, uint16_t typeNumber);
    static uint32_t GetCount();
    static void SetActive(bool active);
    static bool IsActive();
    // Every entry dropped: the event system's clear at a round's end, whose objects go with it.
    static void Clear();

    // Object types the game hands out ids of.
    static constexpr uint16_t kType_Vehicle = 13018;
    static constexpr uint16_t kType_Crate = 13019;
    static constexpr uint16_t kType_Mine = 13020;
    static constexpr uint16_t kType_Barrel = 13022;
    // The id pool of the type number; null for a type without one.
    static XUID* Find(uint16_t typeNumber);
    // Every pool started again for 200 ids (earlier ids dropped); a missing one is added.
    static void InitialisePools();
    // Every id of every pool free again (0 stays taken).
    static void ResetPools();
};
