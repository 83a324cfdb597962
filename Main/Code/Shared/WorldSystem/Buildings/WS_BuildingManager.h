// WS_BuildingManager: the buildings of the current world, one small record per building under a
// building id (1 up) from its own allocator. The ids are what the land bake writes into the
// land-info map (three bits: buildings 1 to 7); each record keeps the building's fade, its
// owning alliance and whether vehicles may spawn on it. The world system owns the one instance;
// the world scene graph's building registration or a baked world's building section fills it,
// its update steps the fades and hands those of buildings 1 to 7 to the foreground land, and
// snapshots keep each building's fade. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/XUID.h"

class IXSequentialStream;
class StreamReader;
class StreamWriter;
class XLandscapeGeomSet;

struct WS_Building
{
    // 1 fully shown, 0 fully faded.
    float m_Fade = 1.0f;
    uint32_t m_ID = 0;
    // -1: no alliance owns it.
    int32_t m_OwnerAlliance = -1;
    uint8_t m_bFadingOut = 0;
    uint8_t m_VehicleSpawns = 0;
    // The vehicle-spawn value has been filled in.
    uint8_t m_bSpawnFlagSet = 0;
};

class WS_BuildingManager
{
public:
    // What Add answers when it keeps nothing.
    static constexpr uint32_t kNoBuilding = 0xFFFFFFFFu;
    // The size the world system starts it with.
    static constexpr uint32_t kDefaultCapacity = 1000;
    // Ids and slots of the lazy start in Update.
    static constexpr uint32_t kLazySize = 1002;
    // What each update moves a fade by, until the front end sets its own.
    static constexpr float kDefaultFadeStep = 0.1f;
    // Buildings the land can name (three bits of the land-info byte).
    static constexpr uint32_t kLandBuildings = 7;

    WS_BuildingManager() = default;
    ~WS_BuildingManager();
    WS_BuildingManager(const WS_BuildingManager&) = delete;
    WS_BuildingManager& operator=(const WS_BuildingManager&) = delete;

    // Room for capacity + 2 ids and slots; true also when already initialised. False (and
    // "WS_BuildingManager::Initialise --> Cannot initialise XUID System") when the allocator
    // cannot start.
    bool Initialise(uint32_t capacity);
    bool IsInitialised() const { return m_initialised; }
    // Every record deleted, every id free again.
    void Clear();
    // A new record under id (0: the lowest free id); answers the id, or kNoBuilding when not
    // initialised or when no id is free ("WS_BuildingManager::Add --> Cannot Add another
    // Building") or the id is beyond the table. An id that already has a record keeps it.
    uint32_t Add(uint32_t id);
    // The record of id; null for 0, an id above the highest in use, or before Initialise.
    WS_Building* GetBuilding(uint32_t id) const;
    // The record in slot index (0-based, below the highest id in use); null otherwise.
    WS_Building* GetBuildingAt(uint32_t index) const;
    uint32_t GetBuildingCount() const { return m_uid.GetUsedCount(); }
    // The record's fade, 1 without one.
    float GetFade(uint32_t id) const;
    // Sets the fading-out flag; answers whether it was set before (false without a record).
    bool SetFadingOut(uint32_t id, uint8_t fadingOut);
    static void SetVehicleSpawns(WS_Building* building, uint8_t value);
    static uint8_t GetVehicleSpawns(const WS_Building* building) { return building->m_VehicleSpawns; }
    // A building read back from a baked world: no vehicle spawns, the value counted as filled in.
    static bool MarkLoaded(WS_Building* building);

    // Once a world update: starts lazily when not initialised (false when it cannot), writes
    // the fades of buildings 1 to 7 into entries 1 to 7 of the foreground land's building fades
    // (when there is a foreground set whose fades have room), then steps every fade (down while
    // fading out, below 0.03 to 0; else up, above 0.97 to 1). The shader sees each fade one
    // update after it was stepped.
    bool Update(XLandscapeGeomSet* foreground);
    float GetFadeStep() const { return m_fadeStep; }
    void SetFadeStep(float step) { m_fadeStep = step; }
    // The building section of a baked world: emptied, then (for version 2 on) a u32 count and
    // that many id bytes, each added (0 allocates) and marked loaded. False at the first read
    // that comes short; true without a stream or for an older version.
    bool ReadBaked(IXSequentialStream* stream, uint32_t version);
    // Each building by id, 1 up: its fade (4 bytes) and its fading-out flag (1 byte). Reading
    // relies on the same ids being in use. False when the stream fails.
    bool WriteState(StreamWriter* writer);
    bool ReadState(StreamReader* reader);

private:
    // Allocator and table for size ids; false when either cannot be had.
    bool Start(uint32_t size);

    bool m_initialised = false;
    XUID m_uid;
    // Slot id - 1 holds the record of id.
    std::unique_ptr<std::unique_ptr<WS_Building>[]> m_slots;
    uint32_t m_slotCount = 0;
    float m_fadeStep = kDefaultFadeStep;
};
