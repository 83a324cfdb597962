/*
 * Tracks which building each creature slot stands in and whether that building still covers it.
 * Update refreshes the current creature's slot during a team's turn, while ScanAllCreatures
 * refreshes the followed slots together; both end in UpdateSlot, which writes two tables in the
 * snapshot block. The per-slot queries answer from those tables as of the last refresh, whereas
 * the alliance counts look the positions up anew. In held-map mode refreshing stops and
 * IsBuildingHeldByAlliance answers from m_held instead. Building 0 stands for no building.
 */
#include "Skurls/Landscape/BuildingMan.h"

#include <algorithm>

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Buildings/WS_BuildingManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BuildingMan = {
    0x45620BE6, 0xD31F, 0x4ABC, {0x8C, 0xD7, 0x87, 0x60, 0x87, 0x61, 0x83, 0xB3}};

HUX_GAME_CLASS_RECORD(BuildingMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(BuildingMan, BaseManager, &m_block)

static_assert(sizeof(BuildingMan::Block) == 132, "the snapshot carries 132 bytes");

namespace
{
// The baked land-info query that answers the building index.
constexpr int32_t kLandInfo_Building = 2;

WS_BuildingManager& WorldBuildings()
{
    return WS_System::GetInstance()->GetBuildingManager();
}

int32_t TeamAlliance(int32_t team)
{
    // Teams run from 0 to 3; the range is checked while the value is still signed, so a team of -1
    // answers -1 instead of turning into a huge unsigned index.
    return team >= 0 && team < 4 ? MatchSpec::GetTeamAlliance(uint32_t(team)) : -1;
}

bool HasHuman(int32_t alliance)
{
    return alliance >= 0 && alliance < 4 && MatchSpec::AllianceHasHuman(uint32_t(alliance));
}
} // namespace

IXUnknown* BuildingMan::Create()
{
    return static_cast<IXSerializable*>(new BuildingMan);
}

// A null record falls back to this class's own static record.
BuildingMan::BuildingMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void BuildingMan::Initialise()
{
    BaseManager::Initialise();
    m_block.scanValid = 0;
    m_block.initial = 1;
    m_resetRequested = 0;
    m_closeOnReset = 0;
    m_leaving = 0;
    m_closeTime = 0.0f;
    std::fill(std::begin(m_payloads), std::end(m_payloads), PayloadRecord{0, 0});
    float timeout = 0.0f;
    GameVars::ToFloat("BuildingLeftTimeoutSecs", &timeout);
    // A missing variable leaves 0, and a negative one is raised to 0: -5 gives 0, 3.5 stays 3.5.
    m_leftTimeout = timeout >= 0.0f ? timeout : 0.0f;
    std::fill(std::begin(m_cachedAlliance), std::end(m_cachedAlliance), 0);
    std::fill(std::begin(m_cachedTeam), std::end(m_cachedTeam), 0);
    std::fill(std::begin(m_cachedBuilding), std::end(m_cachedBuilding), 0);
    m_cachedCount = 0;
    m_rotatingSlot = 0;
    m_heldMapMode = 0;
    m_held.clear();
}

float BuildingMan::Update(float gameTime)
{
    BaseManager::Update(gameTime);
    // Between turns the tables keep their last values, as no slot is refreshed while the current
    // team is outside 0 to 3.
    if (IsTeamPlaying())
        UpdateCreatureBuildings(false);
    return kLogicStep;
}

void BuildingMan::PostSnapshotLoad()
{
    BaseManager::PostSnapshotLoad();
    // The reset is asked for after the base class has finished its own load step.
    RequestReset();
}

// ---- the world and the creatures ----

int32_t BuildingMan::GetBuildingAt(const XVector2f& world) const
{
    // The baked land info is looked up by whole coordinates, so the fractions of the position are
    // dropped first.
    return int32_t(WS_System::GetInstance()->GetBakedLandInfo(TruncateToInt(world.x), TruncateToInt(world.y),
                                                              kLandInfo_Building));
}

bool BuildingMan::IsSpotBreached(const XVector2f& world, int32_t building) const
{
    return WS_System::GetInstance()->GetDestructionManager().IsBuildingPointDestroyed(world.x, world.y,
                                                                                      building);
}

DestructibleEntity* BuildingMan::Creature(uint32_t slot) const
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    // A dynamic_cast of null gives null, so an empty slot and a creature of another type both come
    // back as null, and callers have to check.
    return skurls != nullptr ? dynamic_cast<DestructibleEntity*>(skurls->GetSkurl(slot)) : nullptr;
}

uint32_t BuildingMan::SlotCount() const
{
    // The creature manager may count more creatures than the tables have slots: those above
    // the sixteenth are not followed.
    const SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? std::min(skurls->GetCount(), kSlots) : 0;
}

int32_t BuildingMan::SlotAlliance(uint32_t slot) const
{
    DestructibleEntity* creature = Creature(slot);
    return creature != nullptr ? TeamAlliance(creature->GetTeamIndex()) : -1;
}

int32_t BuildingMan::CurrentAlliance()
{
    return TeamAlliance(BaseTurnStats::GetCurrentTeam());
}

bool BuildingMan::IsTeamPlaying()
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    return team >= 0 && team < 4;
}

bool BuildingMan::IsNetworkView()
{
    // A network match whose lobby connection is gone counts as a local view, so IsViewerCreature
    // then goes by alliances and teams.
    return MatchSpec::IsNetworkGame() && NetSetup::GetLobby().IsConfabConnected();
}

void BuildingMan::SetShown(DestructibleEntity* creature, bool shown)
{
    if (creature != nullptr && creature->IsShown() != shown)
        creature->SetShown(shown);
}

void BuildingMan::SetOpenInWorld(int32_t building, bool open)
{
    // Building 0 has no world record to fade, so it is filtered out here and callers need not
    // check.
    if (building > 0)
        WorldBuildings().SetFadingOut(uint32_t(building), open ? 1 : 0);
}

// ---- turn hooks ----

void BuildingMan::RequestReset()
{
    m_resetRequested = 1;
    m_closeOnReset = 1;
}

void BuildingMan::ScanAllCreatures()
{
    // The argument true refreshes the followed slots and also keeps the entering speech quiet, as
    // a creature found by a full scan need not have just walked in.
    UpdateCreatureBuildings(true);
    m_block.scanValid = 1;
    m_block.initial = 0;
}

void BuildingMan::OnTurnSync()
{
    m_block.scanValid = 0;
    // Other match types only lose the validity of their scan here; match type 0 asks for a reset
    // as well.
    if (MatchSpec::GetMatchType() == 0)
        RequestReset();
}

void BuildingMan::UpdateCreatureBuildings(bool all)
{
    // In held-map mode both tables stay as they were, whether one slot or all were asked for.
    if (m_heldMapMode != 0)
        return;
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (skurls == nullptr)
        return;
    if (all)
    {
        for (uint32_t slot = 0; slot < SlotCount(); ++slot)
            UpdateSlot(slot, true);
        return;
    }
    DestructibleEntity* current = dynamic_cast<DestructibleEntity*>(skurls->GetCurrentSkurl());
    const int32_t slot = current != nullptr ? current->GetSkurlIndex() : -1;
    // The creature's own index may lie past the tables, so it is checked against SlotCount before
    // use; a creature with index 16 or above is passed over.
    if (slot >= 0 && uint32_t(slot) < SlotCount())
        UpdateSlot(uint32_t(slot), false);
}

void BuildingMan::UpdateSlot(uint32_t slot, bool all)
{
    DestructibleEntity* creature = Creature(slot);
    // Both start at 0, so a dead or missing creature clears its table entries.
    int32_t building = 0;
    int32_t protectedBuilding = 0;
    if (creature != nullptr && !creature->IsDead())
    {
        const XVector2f at = creature->GetWorldPosition();
        building = GetBuildingAt(at);
        // Being inside and being protected are separate: in building 5 at a destroyed point the
        // creature is recorded in 5 but protected by 0.
        protectedBuilding = IsSpotBreached(at, building) ? 0 : building;
    }
    // Comparing with the stored value makes the speech fire on a change and not on each update.
    // Going from building 5 straight to 7 counts as entering; going from 5 to 0 does not.
    if (building != m_block.creatureBuilding[slot])
    {
        // Stored before the speech call, so a query made from there already sees the new building.
        m_block.creatureBuilding[slot] = building;
        const Skurl* skurl = dynamic_cast<const Skurl*>(creature);
        if (!all && building != 0 && skurl != nullptr && skurl->IsActive())
            if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
                speech->OnEnterBuilding(int32_t(slot), building);
    }
    // Written even when the building is unchanged, because the spot under a creature can be
    // breached while it stays in the same building.
    m_block.protectedBuilding[slot] = protectedBuilding;
}

// ---- queries ----

bool BuildingMan::IsSkurlInBuilding(uint32_t slot) const
{
    // The bound is tested first, so a slot past the table answers false and is not read.
    return slot < kSlots && m_block.creatureBuilding[slot] != 0;
}

bool BuildingMan::IsSkurlProtected(uint32_t slot) const
{
    return slot < kSlots && m_block.protectedBuilding[slot] != 0;
}

bool BuildingMan::HasRecordedBuilding(uint32_t slot) const
{
    return slot < kSlots && m_recorded[slot] != 0;
}

int32_t BuildingMan::GetSkurlBuilding(DestructibleEntity* creature) const
{
    const int32_t slot = creature != nullptr ? creature->GetSkurlIndex() : -1;
    // A null creature or an index outside the table answers 0, the same as standing in the open.
    return slot >= 0 && uint32_t(slot) < kSlots ? m_block.creatureBuilding[slot] : 0;
}

bool BuildingMan::IsViewerCreature(int32_t currentAlliance, DestructibleEntity* creature, int32_t slot,
                                   int32_t creatureAlliance) const
{
    if (creature == nullptr || creature->IsDead())
        return false;
    // In a network view the lobby alone decides; alliances and human or computer teams are not
    // considered.
    if (IsNetworkView())
        return NetSetup::GetLobby().IsSkurlLocal(slot);
    // In match type 0 the creature must belong to the alliance whose turn it is, and that alliance
    // must have a human. In the other types a human in the creature's own alliance is enough,
    // whoever is playing.
    if (MatchSpec::GetMatchType() == 0 ? creatureAlliance == currentAlliance && HasHuman(currentAlliance)
                                       : HasHuman(creatureAlliance))
        return true;
    // A computer team's turn shows the human teams' side.
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const int32_t own = creature->GetTeamIndex();
    // With computer team 2 playing, a creature of human team 0 passes and one of computer team 3
    // does not.
    return team >= 0 && team < 4 && MatchSpec::IsTeamComputer(uint32_t(team)) && own >= 0 && own < 4 &&
           !MatchSpec::IsTeamComputer(uint32_t(own));
}

int32_t BuildingMan::FindEnemyInBuilding(int32_t alliance, int32_t building) const
{
    // Creatures in the open are stored with 0 and would otherwise be taken for enemies sharing a
    // building.
    if (building == 0)
        return -1;
    // The lowest matching slot wins. The table is read here, not the live position, so the answer
    // is as old as the last refresh of that slot.
    for (uint32_t slot = 0; slot < SlotCount(); ++slot)
        if (m_block.creatureBuilding[slot] == building && SlotAlliance(slot) != alliance)
            return int32_t(slot);
    return -1;
}

int32_t BuildingMan::CountOccupiedBuildings(int32_t alliance)
{
    int32_t distinct[kDistinctBuildings] = {};
    uint32_t remembered = 0;
    int32_t count = 0;
    for (uint32_t slot = 0; slot < SlotCount(); ++slot)
    {
        DestructibleEntity* creature = Creature(slot);
        if (creature == nullptr || creature->IsDead() || SlotAlliance(slot) != alliance)
            continue;
        // Looked up from the position as it is now, so the count does not depend on an earlier
        // scan.
        const int32_t building = GetBuildingAt(creature->GetWorldPosition());
        // Each building counts once however many creatures share it: living creatures in 3, 3, 7
        // and in the open give 2. The search stops at remembered, so the unused zeros of the array
        // play no part.
        if (building == 0 || std::find(distinct, distinct + remembered, building) != distinct + remembered)
            continue;
        if (remembered < kDistinctBuildings)
            distinct[remembered++] = building;
        ++count;
    }
    return count;
}

bool BuildingMan::DoesAllianceHoldAllBuildings(int32_t alliance)
{
    const uint32_t buildings = WorldBuildings().GetBuildingCount();
    // A map without buildings answers false; without the first test, 0 occupied of 0 would pass as
    // holding them all.
    return buildings != 0 && uint32_t(CountOccupiedBuildings(alliance)) == buildings;
}

bool BuildingMan::AreAllAllianceSkurlsInBuildings(int32_t alliance)
{
    bool any = false;
    for (uint32_t slot = 0; slot < SlotCount(); ++slot)
    {
        DestructibleEntity* creature = Creature(slot);
        if (creature == nullptr || creature->IsDead() || SlotAlliance(slot) != alliance)
            continue;
        // One living creature in the open settles the answer, so the rest are not looked up.
        if (GetBuildingAt(creature->GetWorldPosition()) == 0)
            return false;
        any = true;
    }
    // Stays false for an alliance with no living creature, so a beaten alliance is not reported as
    // sheltered.
    return any;
}

XVector2f BuildingMan::GetBuildingAnchor(int32_t building) const
{
    float rect[4];
    WS_System::GetInstance()->GetDestructionManager().GetBuildingRect(building, rect);
    // The rectangle is left, top, width, height with y pointing up, so the centre lies below the
    // top edge: 100, 300, 40, 60 gives (120, 270).
    return {rect[0] + rect[2] * 0.5f, rect[1] - rect[3] * 0.5f};
}

bool BuildingMan::IsBuildingHeldByAlliance(int32_t alliance, int32_t building)
{
    // The alliance is ignored in this mode. A building not yet in the map is added as not held, so
    // asking can grow m_held and the method cannot be const.
    if (m_heldMapMode != 0)
        return m_held.try_emplace(building, false).first->second;
    if (building == 0)
        return false;
    for (uint32_t slot = 0; slot < SlotCount(); ++slot)
        if (m_block.creatureBuilding[slot] == building && SlotAlliance(slot) == alliance)
            return true;
    return false;
}

// ---- held-map mode ----

void BuildingMan::SetBuildingHeld(int32_t building, bool held, bool keepWorld)
{
    // Outside held-map mode nothing is stored and the world is left alone, which makes the two
    // bulk setters harmless there too.
    if (m_heldMapMode == 0)
        return;
    m_held[building] = held;
    // A held building is opened in the world and a released one closed, unless the caller wants
    // only the map changed.
    if (!keepWorld)
        SetOpenInWorld(building, held);
}

void BuildingMan::SetAllBuildingsHeld(int32_t alliance, bool keepWorld)
{
    // The pointer is used only during the call, so the address of the parameter is enough.
    HoldWorldBuildings(&alliance, keepWorld);
}

void BuildingMan::ClearAllBuildingsHeld()
{
    // Null stands for no alliance, which marks each building found as not held and closes it in
    // the world.
    HoldWorldBuildings(nullptr, false);
}

void BuildingMan::HoldWorldBuildings(const int32_t* alliance, bool keepWorld)
{
    // The world's records in id order; ids need not be dense.
    const WS_BuildingManager& world = WorldBuildings();
    uint32_t seen = 0;
    // Gaps in the ids are stepped over without being counted: with two buildings, ids 1 and 4, the
    // loop ends after 4. The second bound ends the search even if fewer records turn up than the
    // count promises.
    for (uint32_t id = 1; seen < world.GetBuildingCount() && id <= WS_BuildingManager::kLazySize; ++id)
        if (const WS_Building* building = world.GetBuilding(id))
        {
            ++seen;
            // The null test comes first because the pointer is read right after it.
            const bool held = alliance != nullptr && building->m_OwnerAlliance == *alliance;
            SetBuildingHeld(int32_t(building->m_ID), held, keepWorld);
        }
}
