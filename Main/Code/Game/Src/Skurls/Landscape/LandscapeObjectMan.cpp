/*
 * Fills a round's landscape with its objects, in one sequence run by SpawnObjects. Vehicles and
 * static guns come from two weight tables that Initialise fills, so it has to run first: with the
 * tables still zero the lottery yields no vehicle. Each drawn vehicle is loaded at the origin,
 * measured, given a place by LandscapeMan and loaded again there. Payload objects take a shorter
 * path: Describe builds a description, the kind's own method adds its fields, and Spawn passes it
 * to PayloadMan. Crates go straight to CrateMan and are then registered under their scene ids.
 */
#include "Skurls/Landscape/LandscapeObjectMan.h"

#include <algorithm>
#include <cstdio>

#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Landscape/PlacementRequest.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/ES_EventIds.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LandscapeObjectMan = {
    0x20F5DD43, 0xF799, 0x42F1, {0x86, 0x01, 0x22, 0x9E, 0x65, 0xBF, 0xBA, 0x98}};

HUX_GAME_CLASS_RECORD(LandscapeObjectMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(LandscapeObjectMan, BaseManager, &m_block)

static_assert(sizeof(LandscapeObjectMan::Block) == 1, "the snapshot carries one byte");

namespace
{
constexpr int32_t kGroup_Vehicles = 18;
constexpr int32_t kGroup_StaticGuns = 19;
// The equipment entries whose definitions the objects take.
constexpr uint32_t kEquip_SentryGun = 9;
constexpr uint32_t kEquip_Electromagnet = 13;
constexpr uint32_t kEquip_Mine = 16;
constexpr uint32_t kEquip_OilBarrel = 64;
// A crate content index with every bit set means none.
constexpr uint32_t kNoContent = 0xFFFFFFFFu;

// Without a task manager the time is 0, and so is the launch time Describe stamps on a payload.
float GameTime()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}
} // namespace

IXUnknown* LandscapeObjectMan::Create()
{
    return static_cast<IXSerializable*>(new LandscapeObjectMan);
}

LandscapeObjectMan::LandscapeObjectMan(HuxClass* record)
    : BaseManager(record != nullptr ? record : GetStaticClass())
{
}

void LandscapeObjectMan::Initialise()
{
    BaseManager::Initialise();
    // Each type's weight lands in exactly one of the two tables and is 0 in the other, so the
    // vehicle lottery cannot draw a static gun, nor the gun lottery a driveable vehicle. The local
    // weight starts at 0 in each pass, so nothing carries over from the type before.
    for (uint32_t type = 0; type < kVehicleTypeCount; ++type)
    {
        char key[128];
        std::snprintf(key, sizeof key, "VehicleSpawnWeightings.%s", GetVehicleTypeName(type));
        uint32_t weight = 0;
        GameVars::ToUint(key, &weight);
        m_vehicleWeights[type] = IsDriveableVehicleType(type) ? weight : 0;
        m_staticGunWeights[type] = IsDriveableVehicleType(type) ? 0 : weight;
    }
}

int32_t LandscapeObjectMan::GetRunState()
{
    return 1;
}

float LandscapeObjectMan::Update(float)
{
    return kLogicStep;
}

// The steps share one LogicalRandom sequence: a draw added, dropped or moved in one step shifts
// the results of the steps after it.
void LandscapeObjectMan::SpawnObjects()
{
    SpawnVehicles();
    SpawnStaticGuns();
    SpawnSentryGuns();
    SpawnElectromagnets();
    SpawnOilBarrels();
    SpawnMines();
    SpawnTankMines();
    SpawnCrates();
}

// With weights {0, 3, 0, 5} the total is 8: a draw from 0 to 3 gives type 1, and a draw of 4 or 5
// gives type 3, whose running sum is 8.
uint32_t LandscapeObjectMan::DrawVehicleType(const uint32_t (&weights)[kVehicleTypeCount])
{
    // Summed wide: weights from the game variables may add past 32 bits.
    uint64_t total = 0;
    for (const uint32_t w : weights)
        total += w;
    // The limit is clamped, not just narrowed: a total of 4294967296 would otherwise turn into 0.
    // The draw is made even when the total is 0, so an empty table uses up the sequence like a
    // full one.
    const uint64_t u = LogicalRandom::GetInt(uint32_t(std::min<uint64_t>(total, UINT32_MAX)));
    uint64_t running = 0;
    for (uint32_t type = 0; type < kVehicleTypeCount; ++type)
    {
        running += weights[type];
        // The test for a weight matters at a draw of 0, which the running sum reaches at once:
        // without it type 0 would win with no weight of its own.
        if (weights[type] > 0 && running >= u)
            return type;
    }
    return 0;
}

// A count of 36 against a cap of 36 passes silently; 50 is logged and becomes 36. Callers use the
// result both as loop limit and as the batch size they pass on, so the spacing follows the cut
// number.
uint32_t LandscapeObjectMan::CutCount(uint32_t count, uint32_t cap, const char* what)
{
    // The counts come from the match description (lobby, replays); each one drives a loop of
    // searches and draws, so a count past what the round could hold is cut.
    if (count <= cap)
        return count;
    GameLog("LandscapeObjectMan: %u random %s asked for, %u tried", count, what, cap);
    return cap;
}

// The shape holds only what all vehicles share. The size, the anchor and both radii depend on the
// vehicle drawn, so SpawnPooledVehicle fills them in.
void LandscapeObjectMan::SpawnVehicles()
{
    const uint32_t count = CutCount(MatchSpec::GetRandomVehicleCount(), kMaxRandomVehicles, "vehicles");
    PlacementRequest shape;
    shape.CollisionGroup = kGroup_Vehicles;
    shape.TriesPerRadius = 100;
    shape.VehicleBuildingsOnly = 1;
    // Each pass is a single try. One that draws no type, finds no free vehicle or finds no place
    // is not repeated, so fewer than count may end up standing.
    for (uint32_t i = 0; i < count; ++i)
        SpawnPooledVehicle(m_vehicleWeights, false, count, shape);
}

void LandscapeObjectMan::SpawnStaticGuns()
{
    const uint32_t count = CutCount(MatchSpec::GetRandomStaticGunCount(), kMaxRandomVehicles, "static guns");
    if (count == 0)
        return;
    PlacementRequest shape;
    shape.CollisionGroup = kGroup_StaticGuns;
    shape.StaticGunClearance = 1;
    // Unlike the vehicles' radii, these two stay as read here, because SpawnPooledVehicle replaces
    // them only for vehicles that are not static guns.
    GameVars::ToFloat("LandscapeObjects.StaticGuns.AvoidRadius", &shape.AvoidRadius);
    GameVars::ToFloat("LandscapeObjects.StaticGuns.DistributionMinRadius", &shape.MinSpacingRadius);
    GameVars::ToUint("LandscapeObjects.StaticGuns.AttemptsPerRadius", &shape.TriesPerRadius);
    for (uint32_t i = 0; i < count; ++i)
        SpawnPooledVehicle(m_staticGunWeights, true, count, shape);
}

void LandscapeObjectMan::SpawnPooledVehicle(const uint32_t (&weights)[kVehicleTypeCount], bool staticGun,
                                            uint32_t count, const PlacementRequest& shape)
{
    // The draw comes before the pool is asked, so every try costs one draw whether or not a
    // vehicle is free.
    const uint32_t type = DrawVehicleType(weights);
    // Type 0 is no vehicle: its pool slots would lie before the table.
    VehicleMan* vehicles = VehicleMan::Get();
    BaseVehicle* vehicle = type != 0 && vehicles != nullptr ? vehicles->GetFreeVehicle(type) : nullptr;
    if (vehicle == nullptr)
        return;
    // This first load at the origin is for measuring: the request below needs the vehicle's
    // simulation index, extents and collision groups before any place is known.
    vehicle->LoadDefinition({0.0f, 0.0f}, true, 0, 0);

    // A copy, so that one vehicle's measurements do not leak into the next try's request.
    PlacementRequest request = shape;
    request.SimulationIndex = vehicle->GetSimulationIndex();
    const XVector2f extents = vehicle->GetCollisionExtents();
    // The search looks for more room than the body takes: extents of 40 by 20 ask for 44 by 22 as
    // a static gun and 60 by 30 as a vehicle.
    const float scale = staticGun ? 1.1f : 1.5f;
    request.Size[0] = extents.x * scale;
    request.Size[1] = extents.y * scale;
    request.CollideWithGroups = vehicle->GetPartsCollideWithGroups();
    request.Centred = IsCentredVehicleType(type) ? 1 : 0;
    if (!staticGun)
    {
        // The collision offset as a share of the height: an offset of 5 on a height of 20 gives
        // 0.25. A centred type or a zero height keeps the request's default, which also avoids a
        // division by zero.
        if (request.Centred == 0 && extents.y != 0.0f)
            request.AnchorFraction = vehicle->GetCollisionOffset().y / extents.y;
        request.AvoidRadius = std::max(request.Size[0], request.Size[1]);
        request.MinSpacingRadius = request.AvoidRadius;
    }
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    // Half of an even share of the world's width: 3840 wide with a count of 5 gives 640 a share
    // and a radius of 320. The count is the number tried, not the number placed so far, so the
    // radius is the same for the whole batch.
    request.SpacingRadius = (bounds.right - bounds.left) / float(count + 1) / 2.0f;

    XVector2f found = {0.0f, 0.0f};
    uint8_t openAbove = 0;
    LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr ||
        !land->FindPlacement(request, &found, &openAbove, staticGun ? "StaticGun" : "Vehicle", nullptr))
    {
        // The vehicle was already loaded for measuring, so giving up has to take its parts down
        // again.
        vehicle->DestroyParts();
        return;
    }
    // The second load puts the vehicle at its real place. The flag depends on the side: an x of
    // -120 passes true, 0 or 120 passes false.
    vehicle->LoadDefinition(found, found.x < 0.0f, 0, 0);
    vehicle->SetHeld(false);
    if (!staticGun)
        vehicle->SetStateBit(BaseVehicle::kBit_ImpactSuppressed, true);
}

PayloadSpawnDesc LandscapeObjectMan::Describe(uint32_t kind, uint32_t equip, const XVector2f& position)
{
    PayloadSpawnDesc description(kind, position, -1);
    description.LaunchTime = GameTime();
    description.EquipDatum = GetEquipDatum(equip);
    return description;
}

// The callers never set both flags: placed objects may ask for the ground, random ones ask only
// for random placement. The count is the size of the object's batch, not its index.
void LandscapeObjectMan::Spawn(const PayloadSpawnDesc& description, bool placeOnGround, bool randomPlacement,
                               uint32_t count)
{
    // A payload the manager cannot make or place is skipped; the rest still come.
    if (PayloadMan* payloads = PayloadMan::Get())
        payloads->PlaceLandscapeObject(description, placeOnGround, randomPlacement, count);
}

// Object 3 starts at world (600, 2000), which becomes (600, -2000). The point needs a named
// variable because the conversion flips it in place through a reference.
XVector2f LandscapeObjectMan::RandomStart(uint32_t i)
{
    XVector2f at = {200.0f * float(i), 2000.0f};
    return LegacyLandscape::WorldToLandscape(at);
}

bool LandscapeObjectMan::RollDud()
{
    if (!MatchSpec::AreDudMinesEnabled())
        return false;
    uint32_t chance = 0;
    GameVars::ToUint("ChanceOfDudMine", &chance);
    // The chance itself counts as a hit: with a chance of 10, a draw of 10 makes a dud and 11 does
    // not.
    return LogicalRandom::GetInt(100) <= chance;
}

// Only ids from 1 to 65535 are reserved; others are returned unchanged. Without the upper limit
// 70000 would be narrowed to 4464 and reserve another object's number.
int32_t LandscapeObjectMan::ReserveSceneId(uint16_t type, int32_t id)
{
    if (ES_EntityManager::Find(type) == nullptr)
        return -1;
    // An id past the low half names no number of the pool; the pool would refuse it anyway.
    if (id > 0 && id <= 0xFFFF)
        ReserveEventId(XID(type, uint16_t(id)).GetFull());
    return id;
}

// Both 0 and 0xFFFF count as no number and become -1, the same answer ReserveSceneId gives without
// a pool.
int32_t LandscapeObjectMan::NextSceneId(uint16_t type)
{
    // A locked or full pool has no number to give.
    const uint16_t number = AllocateEventId(type);
    return number != 0xFFFF && number != 0 ? int32_t(number) : -1;
}

void LandscapeObjectMan::SpawnSentryGuns()
{
    const uint32_t placed = std::min(MatchSpec::GetNumSentryGuns(), kMaxSentryGuns);
    for (uint32_t i = 0; i < placed; ++i)
    {
        int32_t owner = -1;
        XVector2f at = {0.0f, 0.0f};
        bool onGround = false;
        MatchSpec::GetSentryGun(i, &owner, &at, &onGround);
        PayloadSpawnDesc description = Describe(kPayload_SentryGun, kEquip_SentryGun, at);
        // Any negative owner in the record becomes -1, the value for no team.
        description.OwnerTeam = owner < 0 ? -1 : owner;
        Spawn(description, onGround, false, placed);
    }
    const uint32_t count = CutCount(MatchSpec::GetRandomSentryGunCount(), kMaxRandomObjects, "sentry guns");
    for (uint32_t i = 0; i < count; ++i)
        Spawn(Describe(kPayload_SentryGun, kEquip_SentryGun, RandomStart(i)), false, true, count);
}

void LandscapeObjectMan::SpawnElectromagnets()
{
    const uint32_t placed = MatchSpec::GetNumElectromagnets();
    for (uint32_t i = 0; i < placed; ++i)
    {
        bool attract = false;
        bool everlasting = false;
        XVector2f at = {0.0f, 0.0f};
        bool onGround = false;
        MatchSpec::GetElectromagnet(i, &attract, &everlasting, &at, &onGround);
        PayloadSpawnDesc description = Describe(kPayload_Electromagnet, kEquip_Electromagnet, at);
        description.MagnetAttract = attract ? 1 : 0;
        description.MagnetPermanent = everlasting ? 1 : 0;
        Spawn(description, onGround, false, placed);
    }
    const uint32_t count =
        CutCount(MatchSpec::GetRandomElectromagnetCount(), kMaxRandomObjects, "electromagnets");
    for (uint32_t i = 0; i < count; ++i)
    {
        PayloadSpawnDesc description = Describe(kPayload_Electromagnet, kEquip_Electromagnet, RandomStart(i));
        // Even odds, with one draw for each random magnet. The draw comes before the payload
        // manager is asked, so it is spent even if the magnet is not placed.
        description.MagnetAttract = LogicalRandom::GetFloat() >= 0.5f ? 1 : 0;
        Spawn(description, false, true, count);
    }
}

void LandscapeObjectMan::SpawnOilBarrels()
{
    const uint32_t placed = std::min(MatchSpec::GetNumOilBarrels(), kMaxOilBarrels);
    for (uint32_t i = 0; i < placed; ++i)
    {
        PayloadSpawnDesc description =
            Describe(kPayload_OilBarrel, kEquip_OilBarrel, MatchSpec::GetOilBarrelPosition(i));
        description.ScriptObjectId = ReserveSceneId(ES_EntityManager::kType_Barrel, MatchSpec::GetOilBarrelId(i));
        Spawn(description, MatchSpec::GetOilBarrelPlaceOnGround(i), false, placed);
    }
    // The random barrels come after the placed ones so that the recorded ids are already reserved
    // when NextSceneId picks free numbers.
    const uint32_t count = CutCount(MatchSpec::GetRandomBarrelCount(), kMaxRandomObjects, "oil barrels");
    for (uint32_t i = 0; i < count; ++i)
    {
        PayloadSpawnDesc description = Describe(kPayload_OilBarrel, kEquip_OilBarrel, RandomStart(i));
        description.ScriptObjectId = NextSceneId(ES_EntityManager::kType_Barrel);
        Spawn(description, false, true, count);
    }
}

void LandscapeObjectMan::SpawnMines()
{
    const uint32_t placed = std::min(MatchSpec::GetNumMines(), kMaxMines);
    for (uint32_t i = 0; i < placed; ++i)
    {
        PayloadSpawnDesc description = Describe(kPayload_Mine, kEquip_Mine, MatchSpec::GetMinePosition(i));
        // A placed mine's dud mark comes from its record and costs no draw; it is ignored while
        // dud mines are off.
        description.MineDud = MatchSpec::AreDudMinesEnabled() && MatchSpec::IsMineDud(i) ? 1 : 0;
        description.ScriptObjectId = ReserveSceneId(ES_EntityManager::kType_Mine, MatchSpec::GetMineId(i));
        Spawn(description, MatchSpec::GetMinePlaceOnGround(i), false, placed);
    }
    SpawnRandomMines(kPayload_Mine, CutCount(MatchSpec::GetRandomMineCount(), kMaxRandomObjects, "mines"));
}

// Runs after SpawnMines, since tank mines take numbers from the same pool and the placed mines'
// ids have to be reserved first.
void LandscapeObjectMan::SpawnTankMines()
{
    SpawnRandomMines(kPayload_TankMine,
                     CutCount(MatchSpec::GetRandomTankMineCount(), kMaxRandomObjects, "tank mines"));
}

void LandscapeObjectMan::SpawnRandomMines(uint32_t kind, uint32_t count)
{
    // Mines and tank mines share the mine's definition and the mine kind's ids.
    for (uint32_t i = 0; i < count; ++i)
    {
        PayloadSpawnDesc description = Describe(kind, kEquip_Mine, RandomStart(i));
        // The roll is made before Spawn, so its draw precedes any that placing the mine may make.
        description.MineDud = RollDud() ? 1 : 0;
        description.ScriptObjectId = NextSceneId(ES_EntityManager::kType_Mine);
        Spawn(description, false, true, count);
    }
}

void LandscapeObjectMan::SpawnCrates()
{
    CrateMan* crates = CrateMan::GetInstance();
    if (crates == nullptr)
        return;
    for (uint32_t i = 0; i < MatchSpec::GetNumCrates(); ++i)
    {
        XVector2f at = {0.0f, 0.0f};
        bool onGround = false;
        bool vital = false;
        bool indestructible = false;
        uint32_t type = 0;
        uint32_t content = 0;
        uint32_t ammo = 0;
        int32_t alliance = -1;
        MatchSpec::GetCrate(i, &at, &onGround, &type, &content, &ammo, &vital, &indestructible, &alliance);
        const XID id(ES_EntityManager::kType_Crate, uint16_t(MatchSpec::GetCrateId(i)));
        BaseCrate* crate = crates->SpawnCrate(type, at, onGround, content, CrateMan::QuantityFromAmount(ammo), vital, true, -1.0f, false,
                                              indestructible, false, alliance, id.GetFull());
        // A crate that was not made is skipped before registration, so no id is tied to a null
        // crate and no contents are added to one.
        if (crate == nullptr)
            continue;
        ES_EntityManager::Register(id, crate);
        // The main content went in with SpawnCrate; these are up to three more, stored as index
        // and amount in turn, so pair 1 reads entries 2 and 3. A pair is added only if its index
        // is not the none value and its amount is not 0, which also skips pairs left at their
        // initial zeros.
        uint32_t more[6] = {};
        MatchSpec::GetCrateContents(i, &more[0], &more[1], &more[2], &more[3], &more[4], &more[5]);
        for (uint32_t pair = 0; pair < 3; ++pair)
            if (more[2 * pair] != kNoContent && more[2 * pair + 1] != 0)
                crate->AddContent(more[2 * pair], more[2 * pair + 1]);
    }
}
