/*
 * Owns a fixed pool of crates for each type and decides when, where and with what content they
 * appear. Initialise reads the tuning, builds the pools and keeps the loaded content lists. A
 * turn's drop runs from DropCrates through DropCrate, which filters a working copy of those lists,
 * rolls a type, finds a place and spawns a pooled crate, while SpawnCrate and SpawnVehicleCrate
 * place a requested one. Between EnterCrateDrop and LeaveCrateDrop, routed input is latched in
 * m_block and acted on by the next Update. Pickups go through GiveCrate, which keeps simulation
 * copies away from the real crate and the tally. Peers must draw the same random numbers, so the
 * order of the draws matters.
 */
#include "Skurls/Equip/CrateMan.h"

#include <cstdio>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CogCrate.h"
#include "Skurls/Equip/CrateDesc.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/HealthCrate.h"
#include "Skurls/Equip/VehicleCrate.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Landscape/PlacementRequest.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CrateMan = {0xCCEDFB02, 0x6590, 0x4F52, {0xA2, 0x28, 0x17, 0x8B, 0xFE, 0x0E, 0x52, 0xF7}};

HUX_GAME_CLASS_RECORD(CrateMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(CrateMan, BaseManager, &m_block)

namespace
{
// Stands for "no equipment" both in a crate content that is not equipment and in a tally event
// without a weapon.
constexpr uint32_t kNothing = 50;
constexpr uint8_t kInfiniteAmmo = 255;
// Either bit is enough: OnInputEvent sets 0x80 on kind 14 and 0x20 on kind 16. Kind 15 sets
// neither.
constexpr uint8_t kDropPressed = 0xA0;
constexpr const char* kHandlerName = "CrateMan";
constexpr int32_t kHandlerId = 0;
// The logical input routes the crate phase's events through its own node.
constexpr uint32_t kDropNode = 7;
// Creatures in all their groups, mines, sentry guns, magnets, missiles, dynamite, flames,
// vehicles, static guns, barrel flames, group 22 and stingers keep their distance from a drop.
constexpr uint32_t kDropKeepAway = 0xEE36FC;

// The strings must equal a commentary prefix exactly, final dot included, or QueueCommentary finds
// no line. A type without a line gives null, which QueueCommentary accepts.
const char* DropCommentary(uint32_t type)
{
    switch (type)
    {
    case BaseCrate::kCrate_Weapon: return "Com.WeaponsCrateDrop.";
    case BaseCrate::kCrate_Utility:
    case BaseCrate::kCrate_Cog: return "Com.CrateDrop.";
    case BaseCrate::kCrate_Health: return "Com.HealthDrop.";
    case BaseCrate::kCrate_Vehicle: return "Com.VehicleDrop.";
    default: return nullptr;
    }
}

// Searches the prefix table up to its null end, since the position of the prefix is the number
// GetRandomText wants. An unknown key queues nothing.
void QueueCommentary(const char* key)
{
    CommentaryMan* commentary = CommentaryMan::GetInstance();
    if (commentary == nullptr || key == nullptr)
        return;
    // The line's number of variants is the commentary table's own.
    for (uint32_t kind = 0; CommentaryMan::GetPrefix(kind) != nullptr; ++kind)
        if (std::strcmp(CommentaryMan::GetPrefix(kind), key) == 0)
        {
            commentary->AddMessage(commentary->GetRandomText(kind), false);
            return;
        }
}

// Takes two numbers for any format; one with a single %d simply ignores b. Without a sync log it
// returns before any formatting is done.
void SyncLine(const char* format, int32_t a, int32_t b)
{
    if (!NetGame::HasSyncLog())
        return;
    char line[96];
    std::snprintf(line, sizeof(line), format, a, b);
    NetGame::LogSyncPoint(line, 0, nullptr);
}
} // namespace

IXUnknown* CrateMan::Create()
{
    return static_cast<IXSerializable*>(new CrateMan);
}

CrateMan::CrateMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    // Clears the block as raw bytes, so it must hold plain data only; a member with its own
    // constructor or destructor would be corrupted here.
    std::memset(&m_block, 0, sizeof(m_block));
    m_block.inputEnabled = 0xFF;
}

CrateMan::~CrateMan()
{
    // Only while the handler is still this manager's: a later manager's stays.
    LogicalGuiInput::UnregisterHandler(kHandlerName, kHandlerId, this);
}

void CrateMan::Initialise()
{
    BaseManager::Initialise();
    m_dropAction = FindInputAction("DropCrate");
    // A simulation's copy would take the real manager's place under the shared name.
    if (!IsSimulated())
        LogicalGuiInput::RegisterHandler(kHandlerName, kHandlerId, &CrateMan::OnRoutedInput, this);
    // Match type 0 keeps two crates of each type. Later loops over the pools stop at m_poolSize,
    // not at the array's full length.
    m_poolSize = MatchSpec::IsAvailable() && MatchSpec::GetMatchType() == 0 ? 2 : kMaxPoolSize;
    // Held in a member because ReadUnsigned looks up limits and radii in it long after this call.
    // If the load fails, file is null and the descriptions keep their defaults.
    m_tuning = HuxScript::Datum::Load(kTuningPath);
    const HuxScript::Datum* file = m_tuning.Get();
    const uint32_t craftValue = MatchSpec::IsAvailable() ? MatchSpec::GetCraftValue() : 0;
    // m_loaded is the unfiltered master. FilterContentLists copies from it before each drop and
    // cuts down only the copy.
    for (uint32_t type = 0; type < kTypeCount; ++type)
        m_loaded[type].Load(file != nullptr ? file->Find(GetCrateTypeName(type)) : nullptr, craftValue);
    CrateDesc desc;
    desc.ReadShared(file);
    // Must follow ReadShared, which would overwrite the zero with the file's value.
    if (MatchSpec::IsAvailable() && MatchSpec::GetCrateStartOffScreenInterest())
        desc.spawningInterest = 0;
    // Weapon and utility crates are plain crates; the other kinds come by their own class ids,
    // and a creation that fails leaves its slot empty.
    HealthCrate::GetStaticClass();
    CogCrate::GetStaticClass();
    VehicleCrate::GetStaticClass();
    // Indexed by crate type. Type 0 has no class, and the loop below starts at the weapon type, so
    // no crate is ever made for it.
    const CLSID* classes[kTypeCount] = {nullptr,           &CLSID_BaseCrate, &CLSID_BaseCrate, &CLSID_HealthCrate,
                                        &CLSID_CogCrate, &CLSID_VehicleCrate};
    for (uint32_t type = BaseCrate::kCrate_Weapon; type < kTypeCount; ++type)
    {
        // Replaces just the type's own fields, so the shared tuning and the interest override
        // above carry over from type to type.
        desc.ReadType(file, type);
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
        {
            TaskObject* made = classes[type] != nullptr ? AttachTaskOfKind(this, *classes[type], BaseCrate::GetStaticClass(),
                                                                           "CrateMan", "crate")
                                                        : nullptr;
            BaseCrate* crate = static_cast<BaseCrate*>(made);
            if (crate != nullptr)
            {
                crate->Setup(desc);
                crate->SetPostProcess(file != nullptr ? file->Find("PostProcess") : nullptr);
            }
            m_pools[type][slot] = crate;
        }
    }
    // Drawn in every match, fort or not, so every peer and replay takes the same later numbers.
    m_block.fortDropCounter = int32_t(LogicalRandom::GetInt(10));
}

uint32_t CrateMan::ReadUnsigned(const char* key) const
{
    uint32_t value = 0;
    // A missing key means none: MaxCratesOnLandscape 0 drops no crate at all.
    return m_tuning && SUCCEEDED(HuxScript::ToNumber(m_tuning.Get(), (XString("?") + XString(key)), &value)) ? value : 0;
}

float CrateMan::Update(float gameTime)
{
    const float step = BaseManager::Update(gameTime);
    // The node's handlers are in no snapshot: a crate phase restored from a save finds the
    // handler off its node, and it goes back on while the turn's phase lasts.
    if (!IsSimulated())
        if (const BaseTurnStats* turn = BaseTurnStats::GetInstance();
            turn != nullptr && turn->IsCrateDropInProgress() &&
            !LogicalGuiInput::IsHandlerOnNode(kDropNode, kHandlerName, kHandlerId))
            LogicalGuiInput::AddHandlerToNode(kDropNode, kHandlerName, kHandlerId);
    // Events only set bits; the drop happens here, in step with the update. Clearing the state as
    // it is consumed makes one press act once instead of on every following update.
    if ((m_block.inputEnabled & 1) != 0 && (m_block.inputState & kDropPressed) != 0)
    {
        NetGame::LogSyncPoint("kInput_DropCrate", 0, this);
        m_block.inputValue = 0.0f;
        m_block.inputState = 0;
        // In match type 1 the press is still logged and consumed, but no crate is told to drop.
        if (MatchSpec::GetMatchType() != 1)
            for (uint32_t type = 0; type < kTypeCount; ++type)
                for (uint32_t slot = 0; slot < m_poolSize; ++slot)
                    if (BaseCrate* crate = m_pools[type][slot])
                        crate->SetDropNow();
    }
    return step;
}

int32_t CrateMan::OnRoutedInput(void* context, int32_t kind, int32_t action, float value)
{
    auto* self = static_cast<CrateMan*>(context);
    // The action >= 0 test keeps an event with a negative action from matching if m_dropAction is
    // itself negative.
    self->OnInputEvent(kind, action >= 0 && action == self->m_dropAction, value);
    return 0;
}

void CrateMan::OnDetached()
{
    // Undone in the reverse order of setup: off the node first, then out of the handler registry,
    // then the base class. A simulation never put the shared handler on the node, so it must not
    // take it off.
    if (!IsSimulated())
        LogicalGuiInput::RemoveHandlerFromNode(kDropNode, kHandlerName, kHandlerId);
    // The handler holds this manager as its context: it goes before the manager does.
    LogicalGuiInput::UnregisterHandler(kHandlerName, kHandlerId, this);
    BaseManager::OnDetached();
}

// Turns event kinds into bits of inputState. The low three bits say which of kinds 14, 15 and 16
// came last (4, 2 or 1), while the upper bits pile up until something clears them. For example,
// kind 14 on an empty state gives 0x84, a following 16 gives 0xA1, and a 15 after that gives 0xE2.
void CrateMan::OnInputEvent(int32_t kind, bool forDropAction, float value)
{
    uint8_t& s = m_block.inputState;
    switch (kind)
    {
    // Drops the piled-up bits, including both that Update tests, but keeps the low three: 0xA1
    // becomes 0x01.
    case -1: s &= 0x07; return;
    case -2: ResetInput(); return;
    // Updates the value alone; no state bit changes, so this kind by itself can never trigger a
    // drop.
    case 13:
        if (forDropAction)
            m_block.inputValue = value;
        return;
    case 16: s = uint8_t((s & ~0x06) | 0x21); break;
    case 15: s = uint8_t((s & ~0x07) | 0x42); break;
    // The mask 0x78 clears the low three bits and 0x80, then 0x84 sets its own pair. A 0x20 left
    // by kind 16 survives.
    case 14: s = uint8_t((s & 0x78) | 0x84); break;
    case 17: s |= 0x10; break;
    case 18: s |= 0x08; break;
    default: return;
    }
    m_block.inputValue = value;
}

void CrateMan::ResetInput()
{
    m_block.inputValue = 0.0f;
    m_block.inputState = 0;
    m_block.inputEnabled = 0xFF;
}

void CrateMan::EnterCrateDrop()
{
    NetGame::LogSyncPoint("EnterCrateDrop", 0, this);
    // Reset before the handler joins the node, so a press latched earlier cannot drop this phase's
    // crates at once.
    ResetInput();
    if (!IsSimulated())
        LogicalGuiInput::AddHandlerToNode(kDropNode, kHandlerName, kHandlerId);
}

void CrateMan::LeaveCrateDrop()
{
    NetGame::LogSyncPoint("LeaveCrateDrop", 0, this);
    if (!IsSimulated())
        LogicalGuiInput::RemoveHandlerFromNode(kDropNode, kHandlerName, kHandlerId);
    // Reset after the handler has left the node, so nothing latched during the phase outlives it.
    ResetInput();
}

// True when every active crate is idle, and therefore also when there are no active crates at all.
bool CrateMan::AreCratesSettled() const
{
    for (uint32_t type = 0; type < kTypeCount; ++type)
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
            if (const BaseCrate* crate = m_pools[type][slot];
                crate != nullptr && crate->IsActive() && crate->GetState() != BaseCrate::kCrateState_Idle)
                return false;
    return true;
}

uint32_t CrateMan::DropCrates()
{
    const uint32_t active = CountActiveCrates();
    const uint32_t limit = ReadUnsigned("MaxCratesOnLandscape");
    // Besides stopping a full landscape, this guards the unsigned subtraction below: with active
    // above limit, limit - active would wrap to a huge count.
    if (active >= limit)
    {
        SyncLine("kActiveCrateCount (%d) >= kCrateLimit (%d)", int32_t(active), int32_t(limit));
        return 0;
    }
    const uint32_t perTurn = MatchSpec::GetNumCratesPerTurn();
    // The smaller of the turn's allowance and the room left: with 3 active, a limit of 5 and 4 per
    // turn, 2 are tried.
    const uint32_t n = perTurn < limit - active ? perTurn : limit - active;
    uint32_t dropped = 0;
    uint32_t last = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        // One attempt for each count, with no retry. A roll of "nothing" or a failed placement
        // returns 0, so fewer than n crates may come down.
        const uint32_t type = DropCrate();
        SyncLine("typeDropped (%d)", int32_t(type), 0);
        if (type != 0)
        {
            ++dropped;
            last = type;
        }
    }
    // Speech and commentary are given once for the whole batch, by the type of the last crate that
    // really dropped.
    if (dropped != 0)
    {
        if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
            speech->OnCrateSpawned(int32_t(last));
        QueueCommentary(DropCommentary(last));
    }
    return dropped;
}

// Lays the chances end to end and returns the type whose stretch holds the roll. With 40 for type
// 0, 30 for type 1 and 20 for type 2, a roll of 65 passes 0 to 40 and lands in 40 to 70, giving
// type 1. Both ends count, so a roll of exactly 40 goes to the lower type.
uint32_t CrateMan::PickDropType(const float (&chances)[kTypeCount], float roll)
{
    float start = 0.0f;
    for (uint32_t type = 0; type < kTypeCount; ++type)
    {
        const float chance = chances[type];
        // The chance > 0 test is needed because the ends are inclusive: a roll of 0 would
        // otherwise pick type 0 even with no chance. A roll past the last stretch falls through to
        // 0, no crate.
        if (chance > 0.0f && start <= roll && roll <= start + chance)
            return type;
        start += chance;
    }
    return 0;
}

// Makes one attempt and returns the type dropped, or 0 for none. The order is: chances from the
// match, fort rules, content filter, roll, then placement. Cog crates have a fixed chance of 0 and
// never come this way.
uint32_t CrateMan::DropCrate()
{
    float chances[kTypeCount] = {0.0f,
                                 float(MatchSpec::GetCrateWeaponChance()),
                                 float(MatchSpec::GetCrateUtilityChance()),
                                 float(MatchSpec::GetCrateHealthChance()),
                                 0.0f,
                                 float(MatchSpec::GetCrateVehicleChance())};
    // A count of 0 means no restriction; the placement calls are then given a null area.
    PlacementArea area = {nullptr, 0};
    if (MatchSpec::GetFortMode())
    {
        if (!MatchSpec::GetFortVehicleEnabled())
            chances[BaseCrate::kCrate_Vehicle] = 0.0f;
        if (MatchSpec::GetFortAltCrateDropEnabled())
        {
            // The low bit alternates the two sides: a counter of 7 gives side 1 and the next drop,
            // at 8, gives side 0. It advances even when no area was found, so the alternation does
            // not depend on the world data.
            const uint32_t side = uint32_t(m_block.fortDropCounter) & 1;
            if (WS_System* world = WS_System::GetInstance())
                if (const auto* rects = world->GetWorldInfo().GetCrateDropArea(side))
                    area = {rects->data(), uint32_t(rects->size())};
            ++m_block.fortDropCounter;
        }
    }
    // Must come before the sum, which tests the filtered weights in m_working.
    FilterContentLists();
    float sum = 0.0f;
    for (uint32_t type = 0; type < kTypeCount; ++type)
    {
        // A type with nothing left to give, or with no free crate, must lose its chance before the
        // roll, or the roll could pick a type that cannot be delivered.
        if (m_working[type].GetTotalWeight() == 0 || FindFreeCrate(type) == nullptr)
            chances[type] = 0.0f;
        sum += chances[type];
    }
    // Type 0 takes whatever is missing from 100, so a removed type's share turns into "no crate"
    // and does not raise the others: 50, 0 and 20 sum to 70 and leave 30 for nothing. Above 100
    // nothing is added, and the roll simply spans the larger sum.
    if (sum < 100.0f)
    {
        chances[0] = 100.0f - sum;
        sum = 100.0f;
    }
    // Drawn before any of the early returns below, so each call uses this number whether or not a
    // crate can be placed.
    const uint32_t type = PickDropType(chances, sum * LogicalRandom::GetFloat());
    BaseCrate* crate = FindFreeCrate(type);
    LandscapeMan* land = LandscapeMan::Get();
    if (crate == nullptr || type == 0 || land == nullptr)
        return 0;
    // From here on, every path that returns 0 must pause the crate again.
    crate->Resume();
    const XVector2f extents = crate->GetCollisionExtents();
    if (type == BaseCrate::kCrate_Vehicle)
    {
        if (DropVehicle(static_cast<VehicleCrate*>(crate), *land, area))
            return type;
        crate->Pause();
        return 0;
    }
    const float addOn = float(ReadUnsigned("CrateDropAvoidRadius_AddOn"));
    crate->SetCollideWithGroups(BaseCrate::kCollideWith);
    PlacementRequest request;
    request.PlacedEntity = crate;
    request.SimulationIndex = crate->GetSimulationIndex();
    request.AvoidGroups = kDropKeepAway;
    // The larger extent plus the tuned margin: a crate of 10 by 14 with an add-on of 20 keeps 34
    // clear.
    const float clearance = (extents.x > extents.y ? extents.x : extents.y) + addOn;
    request.AvoidRadius = request.SpacingRadius = request.MinSpacingRadius = clearance;
    request.TriesPerRadius = 100;
    XVector2f at = {0.0f, 0.0f};
    uint8_t openAbove = 0;
    // Order matters: Spawn is evaluated only after FindPlacement has succeeded and filled at and
    // openAbove. An open sky asks for a parachute, and alliance -1 lets any team collect the
    // crate.
    if (!land->FindPlacement(request, &at, &openAbove, "Crate", area.count != 0 ? &area : nullptr) ||
        !crate->Spawn(at, m_working[type], -1, openAbove != 0, false, false, false, -1.0f, false, -1, 0))
    {
        crate->Pause();
        return 0;
    }
    return type;
}

// Works on the caller's working copy. Setting a weight to 0 takes that vehicle out of the draw,
// and if every weight goes, DropCrate sees an empty list and gives vehicles no chance.
void CrateMan::FilterVehicles(CrateContentList& list)
{
    const VehicleMan* vehicles = VehicleMan::Get();
    if (vehicles == nullptr)
        return;
    // A class already crowded, or a type already on the landscape, does not come again.
    for (uint32_t content = 0; content < kCrateContentCount; ++content)
    {
        const uint32_t vehicleType = GetContentVehicleType(content);
        if (list.GetWeight(content) == 0 || vehicleType == 0)
            continue;
        if (vehicles->CountVehicles(IsDriveableVehicleType(vehicleType)) > 4 ||
            vehicles->FindPooledVehicle(vehicleType, true) != nullptr)
            list.SetWeight(content, 0);
    }
}

// Draws a vehicle, loads it to learn its size, finds room for it and hands it to the crate. On
// false the caller pauses the crate; the vehicle's own parts are cleaned up here.
bool CrateMan::DropVehicle(VehicleCrate* crate, LandscapeMan& land, const PlacementArea& area)
{
    // The draw comes first so every machine consumes the same numbers whatever follows.
    CrateContentList& list = m_working[BaseCrate::kCrate_Vehicle];
    const CrateContentList::Drawn drawn = list.Draw();
    const uint32_t vehicleType = GetContentVehicleType(drawn.content);
    VehicleMan* vehicles = VehicleMan::Get();
    if (list.GetTotalWeight() == 0 || vehicleType == 0 || vehicles == nullptr)
        return false;
    // With false this asks for a vehicle to use; FilterVehicles passes true to detect one already
    // on the landscape.
    BaseVehicle* vehicle = vehicles->FindPooledVehicle(vehicleType, false);
    if (vehicle == nullptr)
        return false;
    // Loaded at the origin only to be measured; the real position comes from the placement search.
    // The extents must be read after this.
    vehicle->LoadDefinition({0.0f, 0.0f}, 1, 0, 0);
    const XVector2f extents = vehicle->GetCollisionExtents();
    const bool driveable = IsDriveableVehicleType(vehicleType);
    PlacementRequest request;
    request.SimulationIndex = vehicle->GetSimulationIndex();
    // A tenth is added on each axis as a margin. Extents of 40 by 20 search for 44 by 22, and the
    // clearance below is half the longer side, 22.
    request.Size[0] = extents.x * 1.1f;
    request.Size[1] = extents.y * 1.1f;
    request.CollisionGroup = kGroup_Vehicle;
    request.CollideWithGroups = vehicle->GetPartsCollideWithGroups();
    request.Centred = IsHelicopterOrMechType(vehicleType) ? 1 : 0;
    const float clearance = 0.5f * (request.Size[0] > request.Size[1] ? request.Size[0] : request.Size[1]);
    request.AvoidRadius = request.SpacingRadius = request.MinSpacingRadius = clearance;
    request.TriesPerRadius = 100;
    // The next two flags are opposites: a driveable type sets the first, any other type the
    // second.
    request.VehicleBuildingsOnly = driveable ? 1 : 0;
    request.StaticGunClearance = driveable ? 0 : 1;
    XVector2f at = {0.0f, 0.0f};
    uint8_t openAbove = 0;
    const int32_t index = vehicles->IndexOf(vehicle);
    // The vehicle faces 1 when it lands left of x = 0, otherwise 0. As in DropCrate, delivery is
    // tried only once a place has been found.
    if (!land.FindPlacement(request, &at, &openAbove, "VehicleCrate", area.count != 0 ? &area : nullptr) ||
        !crate->DeliverVehicle(index, openAbove != 0, at, at.x < 0.0f ? 1 : 0, 0, 0))
    {
        // Undoes LoadDefinition, so a vehicle that found no room does not leave its parts in the
        // world.
        vehicle->DestroyParts();
        return false;
    }
    return true;
}

// Uses the caller's position as given, with no placement search, content draw or landscape crate
// limit. Returns null when the type is invalid or no crate or vehicle is free.
BaseVehicle* CrateMan::SpawnVehicleCrate(uint32_t vehicleType, const XVector2f& position, bool parachute,
                                         int32_t facing)
{
    VehicleMan* vehicles = VehicleMan::Get();
    // The limit of four is counted within the type's own class, driveable or not, so a crowd of
    // one does not block the other.
    if (vehicles == nullptr || m_poolSize == 0 || !IsValidVehicleType(vehicleType) ||
        vehicles->CountVehicles(IsDriveableVehicleType(vehicleType)) >= 4)
        return nullptr;
    auto* crate = static_cast<VehicleCrate*>(FindFreeCrate(BaseCrate::kCrate_Vehicle));
    if (crate == nullptr)
        return nullptr;
    BaseVehicle* vehicle = vehicles->FindPooledVehicle(vehicleType, false);
    if (vehicle != nullptr)
        crate->DeliverVehicle(vehicles->IndexOf(vehicle), parachute, position, facing, 0, 0);
    return vehicle;
}

void CrateMan::FilterContentLists()
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const TeamLogic* teams = TeamLogic::Get();
    const LandscapeMan* land = LandscapeMan::Get();
    const bool cavern = land != nullptr && land->IsCavern();
    for (uint32_t type = 0; type < kTypeCount; ++type)
    {
        CrateContentList& list = m_working[type];
        // Starts again from the loaded weights each time, because the cuts depend on the current
        // team and must not carry over to another team's turn.
        list = m_loaded[type];
        if (list.GetTotalWeight() == 0)
            continue;
        if (type == BaseCrate::kCrate_Vehicle)
            FilterVehicles(list);
        // Only weapon and utility contents are checked against ammo and scheme; the lists of the
        // other types pass with their loaded weights.
        if (type != BaseCrate::kCrate_Weapon && type != BaseCrate::kCrate_Utility)
            continue;
        for (uint32_t content = 0; content < kCrateContentCount; ++content)
        {
            const uint32_t equip = GetContentEquipment(content);
            if (list.GetWeight(content) == 0 || equip == kNothing)
                continue;
            // A team with endless ammo gains nothing from more of it. Without a current team (team
            // below 0) this test is skipped, and only the scheme and cavern rules apply.
            const bool infinite = teams != nullptr && team >= 0 && teams->GetAmmo(uint32_t(team), equip) == kInfiniteAmmo;
            if (infinite || !MatchSpec::GetSchemeEquipCrateSpawn(equip) ||
                (cavern && !IsEquipEnabledInCaverns(equip)))
                list.SetWeight(content, 0);
        }
    }
}

// Spawns one crate with a chosen content. Returns null, having changed nothing, when an argument
// is out of range, the landscape is full or the type has no free crate.
BaseCrate* CrateMan::SpawnCrate(uint32_t type, const XVector2f& position, bool placeOnGround, uint32_t content,
                                int32_t quantity, bool vital, bool silent, float heightOffset, bool parachute,
                                bool indestructible, bool dropFromPosition, int32_t alliance, uint32_t eventId)
{
    // A type or content from a script or a match file that names nothing spawns nothing.
    if (type >= kTypeCount || content >= kCrateContentCount)
        return nullptr;
    if (CountActiveCrates() >= ReadUnsigned("MaxCratesOnLandscape") || m_poolSize == 0)
        return nullptr;
    BaseCrate* crate = FindFreeCrate(type);
    if (crate == nullptr)
        return nullptr;
    CrateContentList list;
    // With only one weighted content, the list leaves nothing else to draw.
    list.SetWeight(content, 100);
    XVector2f at = position;
    if (placeOnGround)
    {
        XVector2f landscape = position;
        LegacyLandscape::WorldToLandscape(landscape);
        // Landscape y grows downwards while world y grows upwards, hence the signs: a world bottom
        // of -600 becomes 600 here.
        const float water = -BaseTurnStats::GetWaterLevel(false);
        const float bottom = -LandscapeMan::GetWorldBounds().bottom;
        // A far water level, or none, stops at the world's bottom edge.
        while (!crate->TryMoveTo(landscape) && landscape.y < water && landscape.y + 1.0f <= bottom)
            landscape.y += 1.0f;
        at = landscape;
        LegacyLandscape::LandscapeToWorld(at);
    }
    // The range test protects the four-entry array; -1, a crate for anyone, is not recorded.
    if (alliance >= 0 && alliance < 4 && vital)
        m_block.vitalSpawned[alliance] = 1;
    crate->Spawn(at, list, quantity, parachute, silent, vital, indestructible, heightOffset, dropFromPosition, alliance,
                 eventId);
    if (type == BaseCrate::kCrate_Weapon || type == BaseCrate::kCrate_Utility || type == BaseCrate::kCrate_Health)
        QueueCommentary(DropCommentary(type));
    return crate;
}

BaseCrate* CrateMan::GetPooledCrate(uint32_t type, uint32_t slot) const
{
    return type < kTypeCount && slot < m_poolSize ? m_pools[type][slot] : nullptr;
}

// Takes the lowest free slot, so machines with the same pool state choose the same crate. A type
// out of range ends the loop at once and gives null.
BaseCrate* CrateMan::FindFreeCrate(uint32_t type) const
{
    for (uint32_t slot = 0; type < kTypeCount && slot < m_poolSize; ++slot)
        if (BaseCrate* crate = m_pools[type][slot]; crate != nullptr && !crate->IsActive())
            return crate;
    return nullptr;
}

// Counts over all types together, since MaxCratesOnLandscape limits the whole landscape.
uint32_t CrateMan::CountActiveCrates() const
{
    uint32_t count = 0;
    for (uint32_t type = 0; type < kTypeCount; ++type)
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
            if (const BaseCrate* crate = m_pools[type][slot]; crate != nullptr && crate->IsActive())
                ++count;
    return count;
}

BaseCrate* CrateMan::FindActiveCrate(const PhysicsEntity* entity) const
{
    // The null test is essential: a null entity would compare equal to an empty slot, and IsActive
    // would then be called on null. Other entities are only compared by address, so they need not
    // be crates.
    for (uint32_t type = 0; entity != nullptr && type < kTypeCount; ++type)
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
            if (BaseCrate* crate = m_pools[type][slot]; crate == entity && crate->IsActive())
                return crate;
    return nullptr;
}

// Stays true after the crate is gone, since it records that one was spawned, not that one is
// present.
bool CrateMan::HasVitalCrate(uint32_t alliance)
{
    return alliance < 4 && m_block.vitalSpawned[alliance] != 0;
}

bool CrateMan::IsVitalCrateLost(uint32_t alliance)
{
    return alliance < 4 && m_block.vitalLost[alliance] != 0;
}

void CrateMan::SetVitalCrateLost(uint32_t alliance)
{
    if (alliance < 4)
        m_block.vitalLost[alliance] = 1;
}

// Collection is worked out, not stored: the crate was not lost, and no active vital crate of the
// alliance remains. An alliance that never had one therefore also gets true; HasVitalCrate tells
// the two cases apart.
bool CrateMan::IsVitalCrateCollected(uint32_t alliance)
{
    if (alliance >= 4 || IsVitalCrateLost(alliance))
        return false;
    for (uint32_t type = 0; type < kTypeCount; ++type)
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
            if (BaseCrate* crate = m_pools[type][slot]; crate != nullptr && crate->IsActive() && crate->IsVital() &&
                                                         crate->GetAllianceIndex() == int32_t(alliance))
                return false;
    return true;
}

// Handles at most one crate a call. The first active crate in reach ends the search, even if it
// belongs to another alliance and is not given.
void CrateMan::CheckCollection(Skurl* collector)
{
    if (collector == nullptr)
        return;
    const XVector2f at = collector->GetWorldPosition();
    for (uint32_t type = 0; type < kTypeCount; ++type)
        for (uint32_t slot = 0; slot < m_poolSize; ++slot)
        {
            BaseCrate* crate = m_pools[type][slot];
            if (crate == nullptr || !crate->IsActive() || !crate->IsWithinPickupRadius(at))
                continue;
            const int32_t alliance = crate->GetAllianceIndex();
            // Alliance -1 marks a crate that anyone may take.
            if (alliance == -1 || alliance == collector->GetAllianceIndex())
                GiveCrate(crate, collector);
            return;
        }
}

// With collect false this only asks whether the collector may take the entity. A simulation copy
// is always answered false, though GiveCrate still runs for it when collect is true.
bool CrateMan::CollectCrate(Skurl* collector, PhysicsEntity* entity, bool collect)
{
    BaseCrate* crate = FindActiveCrate(entity);
    if (crate == nullptr || collector == nullptr)
        return false;
    const int32_t alliance = crate->GetAllianceIndex();
    if (alliance != -1 && alliance != collector->GetAllianceIndex())
        return false;
    if (collect)
        GiveCrate(crate, collector);
    return !collector->IsSimulationCopy();
}

void CrateMan::GiveCrate(BaseCrate* crate, Skurl* collector)
{
    const uint32_t type = crate->GetCrateType();
    // A simulation copy must not use up the real crate or add to the tally; it is only told of the
    // pickup at the end.
    if (!collector->IsSimulationCopy())
    {
        if (TallyMan* tally = TallyMan::GetInstance())
        {
            TallyCrateEvent event;
            event.m_CrateType = int32_t(type);
            event.m_Kind = 0;
            event.m_TeamIndex = collector->GetTeamIndex();
            // The weapon that reached it, when the turn's own creature has used one.
            const BaseTurnStats* turn = BaseTurnStats::GetInstance();
            const SkurlMan* skurls = SkurlMan::GetInstance();
            const bool active = skurls != nullptr && skurls->GetCurrentCreature() == collector;
            const int32_t held = collector->GetCurrentEquip();
            // A weapon is credited only if the collector is the current creature, the turn has
            // used a weapon and an equipment index is held; otherwise kNothing goes in. This is
            // read before Collect, so it reflects the state before the pickup.
            event.m_EquipIndex = active && turn != nullptr && turn->HasUsedWeapon() && held >= 0 ? held : int32_t(kNothing);
            tally->OnCrateEvent(event);
        }
        crate->Collect(collector);
    }
    collector->OnCrateCollected(int32_t(type));
}
