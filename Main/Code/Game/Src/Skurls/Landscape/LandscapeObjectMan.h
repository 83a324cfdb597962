// LandscapeObjectMan: puts the round's landscape objects down once, as the round starts: the
// driveable vehicles and static guns drawn by weighted lottery from the vehicle pool, then the
// sentry guns, electromagnets, oil barrels, mines and tank mines (through the payload manager)
// and the crates (through the crate manager), each where the match description places it or,
// for its random counts, where the landscape's placement search finds room. It keeps nothing of
// what it made: the objects belong to their own managers. The round logic makes it by class id
// and attaches it; while it exists it is published. Main logic thread: the order of the spawns
// and of every draw inside them is what replays and peers rely on.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_LandscapeObjectMan;

class BaseVehicle;
struct PlacementRequest;
struct PayloadSpawnDesc;

class LandscapeObjectMan : public BaseManager, public PublishedInstance<LandscapeObjectMan>
{
public:
    // The most random vehicles or static guns one round tries: the pool's size.
    static constexpr uint32_t kMaxRandomVehicles = 36;
    // The most random objects of one kind: the payload manager's object list.
    static constexpr uint32_t kMaxRandomObjects = 64;
    static constexpr uint32_t kMaxSentryGuns = 8;
    static constexpr uint32_t kMaxOilBarrels = 16;
    static constexpr uint32_t kMaxMines = 16;

    struct Block
    {
        uint8_t reserved;
    };

    static LandscapeObjectMan* Get() { return GetInstance(); }

    // Reads the lottery weights ("VehicleSpawnWeightings." and the type's name).
    void Initialise() override;
    int32_t GetRunState() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // Everything, in its fixed order: vehicles, static guns, sentry guns, electromagnets, oil
    // barrels, mines, tank mines, crates.
    void SpawnObjects();
    void SpawnVehicles();
    void SpawnStaticGuns();
    void SpawnSentryGuns();
    void SpawnElectromagnets();
    void SpawnOilBarrels();
    void SpawnMines();
    void SpawnTankMines();
    void SpawnCrates();

    // One draw of GetInt(sum of the weights), even at 0: the lowest type with a weight whose
    // running sum reaches the draw; 0 when none does.
    static uint32_t DrawVehicleType(const uint32_t (&weights)[kVehicleTypeCount]);

    const uint32_t (&GetVehicleWeights() const)[kVehicleTypeCount] { return m_vehicleWeights; }
    const uint32_t (&GetStaticGunWeights() const)[kVehicleTypeCount] { return m_staticGunWeights; }
    const Block& GetBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LandscapeObjectMan(HuxClass* record = GetStaticClass());
    ~LandscapeObjectMan() override = default;

private:
    // The random count held to the cap (the cut logged).
    static uint32_t CutCount(uint32_t count, uint32_t cap, const char* what);
    // One lottery vehicle from the table, placed with the request the caller shapes; a
    // vehicle that finds no place loses its parts.
    void SpawnPooledVehicle(const uint32_t (&weights)[kVehicleTypeCount], bool staticGun, uint32_t count,
                            const PlacementRequest& shape);
    // The description of an object of the kind at the position, owned by no team. A placed
    // object's position goes in as its record stores it (world): the payload manager reads a
    // landscape object's position as a world position and turns it itself.
    static PayloadSpawnDesc Describe(uint32_t kind, uint32_t equip, const XVector2f& position);
    // Hands one object to the payload manager.
    static void Spawn(const PayloadSpawnDesc& description, bool placeOnGround, bool randomPlacement,
                      uint32_t count);
    // A random object's start: world (200 i, 2000) in landscape coordinates (only a start: the
    // payload manager searches the landscape for its place).
    static XVector2f RandomStart(uint32_t i);
    // Random mines (or tank mines) of the kind, each with its dud roll and the next mine id.
    static void SpawnRandomMines(uint32_t kind, uint32_t count);
    // A random mine's dud roll, drawn only while dud mines are on.
    static bool RollDud();
    // The scene id of a placed object (its record's id reserved) or of a random one (the
    // lowest free id of the kind's pool, reserved); -1 without a pool.
    static int32_t ReserveSceneId(uint16_t type, int32_t id);
    static int32_t NextSceneId(uint16_t type);

    Block m_block = {};
    uint32_t m_vehicleWeights[kVehicleTypeCount] = {};
    uint32_t m_staticGunWeights[kVehicleTypeCount] = {};
};
