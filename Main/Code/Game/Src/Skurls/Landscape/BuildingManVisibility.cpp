// The building manager's render-side update: the reset a turn asked for, the close timer of
// the building last left, and the visibility pass that opens the viewer's buildings and hides
// or shows the others' creatures.
#include <algorithm>

#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "WorldSystem/Buildings/WS_BuildingManager.h"
#include "WorldSystem/Driver/WS_System.h"

// The reset runs whether or not a team plays; the close timer and the visibility pass wait for
// one.
float BuildingMan::RenderUpdate(float renderTime)
{
    // Read before Reset clears the flag: the pass needs it to update every slot in this one call
    // instead of only the rotating slot.
    const bool reset = m_resetRequested != 0;
    Reset();
    if (IsTeamPlaying())
    {
        // The timer is checked before the pass, so a building left during this pass stays open at
        // least until the next update.
        CloseCheck(renderTime);
        VisibilityPass(renderTime, reset);
    }
    return BaseManager::RenderUpdate(renderTime);
}

// Forgets the recorded buildings, the pending close and the payload records. With the records back
// at 0, the next pass sees a viewer's creature that is indoors as newly entered and opens its
// building again. Without a creature manager the request is used up and nothing else changes.
void BuildingMan::Reset()
{
    if (m_resetRequested == 0)
        return;
    m_resetRequested = 0;
    if (SkurlMan::GetInstance() == nullptr)
        return;
    if (m_closeOnReset != 0)
    {
        // The closing has to come before the fills below, which wipe the only list of what was
        // opened.
        for (const int32_t building : m_recorded)
            SetOpenInWorld(building, false);
        SetOpenInWorld(m_leaving, false);
        for (const PayloadRecord& record : m_payloads)
            SetOpenInWorld(record.building, false);
    }
    std::fill(std::begin(m_recorded), std::end(m_recorded), 0);
    m_leaving = 0;
    m_closeTime = 0.0f;
    std::fill(std::begin(m_payloads), std::end(m_payloads), PayloadRecord{0, 0});
    m_closeOnReset = 0;
}

void BuildingMan::CloseCheck(float time)
{
    // A close time of 0 means that no timer runs; Close and Reset both put it back to 0.
    if (m_closeTime != 0.0f && time >= m_closeTime && m_leaving != 0)
        Close(m_leaving);
}

// Reads team and alliance once per creature, so the pass need not ask for them again. The pass
// calls this only while the cached count is 0. Buildings start at 0 and are looked up slot by slot
// as the rotation reaches them.
void BuildingMan::FillCache()
{
    m_cachedCount = int32_t(SlotCount());
    for (int32_t slot = 0; slot < m_cachedCount; ++slot)
    {
        DestructibleEntity* creature = Creature(uint32_t(slot));
        m_cachedTeam[slot] = creature != nullptr ? creature->GetTeamIndex() : -1;
        // The team is checked to be 0 to 3 before the unsigned cast; a missing creature or any
        // other team gets alliance -1.
        m_cachedAlliance[slot] = creature != nullptr && m_cachedTeam[slot] >= 0 && m_cachedTeam[slot] < 4
                                     ? MatchSpec::GetTeamAlliance(uint32_t(m_cachedTeam[slot]))
                                     : -1;
        m_cachedBuilding[slot] = 0;
    }
    m_rotatingSlot = 0;
}

// Spreads the building lookups over time: each call looks up one slot's building and uses the
// cached ones for the rest. With 8 creatures, a creature's move indoors can take up to 8 passes to
// be noticed. Held-map mode turns the pass off, as does a stale scan unless the initial flag is
// set.
void BuildingMan::VisibilityPass(float time, bool reset)
{
    if (m_heldMapMode != 0 || (m_block.initial == 0 && m_block.scanValid == 0))
        return;
    if (SkurlMan::GetInstance() == nullptr)
        return;
    if (m_cachedCount == 0)
        FillCache();

    // Who is the viewer's, and which buildings (four at most) hold one of them.
    const int32_t current = CurrentAlliance();
    bool viewer[kSlots] = {};
    int32_t viewerSet[kViewerBuildings] = {};
    uint32_t viewerCount = 0;
    // This loop must finish before any creature is shown or hidden: an enemy in slot 0 may share a
    // building with a viewer's creature in slot 5.
    for (int32_t slot = 0; slot < m_cachedCount; ++slot)
    {
        DestructibleEntity* creature = Creature(uint32_t(slot));
        viewer[slot] = IsViewerCreature(current, creature, slot, m_cachedAlliance[slot]);
        if (slot == m_rotatingSlot)
            m_cachedBuilding[slot] = creature != nullptr ? GetBuildingAt(creature->GetWorldPosition()) : 0;
        const int32_t building = m_cachedBuilding[slot];
        if (viewer[slot] && building != 0 && viewerCount < kViewerBuildings &&
            std::find(viewerSet, viewerSet + viewerCount, building) == viewerSet + viewerCount)
            viewerSet[viewerCount++] = building;
    }

    for (int32_t slot = 0; slot < m_cachedCount; ++slot)
        if (reset || slot == m_rotatingSlot)
            UpdateCreatureVisibility(uint32_t(slot), viewer[slot], viewerSet, viewerCount, time);
    // Wraps round, so with 8 creatures slot 7 is followed by slot 0. A reset pass does not advance
    // it.
    if (!reset && m_cachedCount != 0)
        m_rotatingSlot = (m_rotatingSlot + 1) % m_cachedCount;

    UpdatePayloadRecords(time);
}

// For a creature of the other side this only decides whether it is shown. For a viewer's creature
// it compares the cached building with the recorded one and, on a change, opens, leaves and
// reports buildings.
void BuildingMan::UpdateCreatureVisibility(uint32_t slot, bool viewer, const int32_t* viewerSet,
                                           uint32_t viewerCount, float time)
{
    DestructibleEntity* creature = Creature(slot);
    const int32_t v = m_cachedBuilding[slot];
    if (!viewer)
    {
        bool shown = true;
        // A creature outside, or at a breached spot, stays shown whoever else is in the building.
        if (v != 0 && (creature == nullptr || !IsSpotBreached(creature->GetWorldPosition(), v)))
        {
            // While the initial flag is set, viewers in the same building do not reveal the
            // creature.
            if (m_block.initial != 0)
                shown = false;
            else if (std::find(viewerSet, viewerSet + viewerCount, v) == viewerSet + viewerCount)
            {
                // The last viewer payload standing in the building decides.
                shown = false;
                PayloadMan* payloads = PayloadMan::GetInstance();
                for (const PayloadRecord& record : m_payloads)
                    if (record.building == v && payloads != nullptr)
                    {
                        const int32_t team = payloads->GetPayloadTeam(record.handle);
                        // Outside a network view a recorded building is proof enough, since
                        // UpdatePayloadRecords gives one only to the viewer's payloads.
                        const bool owned = !IsNetworkView() ||
                                           (team >= 0 && team < 4 &&
                                            MatchSpec::GetTeamAlliance(uint32_t(team)) == CurrentAlliance());
                        shown =
                            owned && payloads->GetPayloadCollisionGroup(record.handle) != kGroup_NoBuildings;
                    }
            }
        }
        SetShown(creature, shown);
        return;
    }

    SetShown(creature, true);
    const int32_t left = m_recorded[slot];
    if (v == left)
        return;
    const int32_t alliance = m_cachedAlliance[slot];
    // The slot itself is left out, so held means that something else already keeps the building
    // open.
    const bool held = v != 0 && (HasPayloadIn(v) || IsRecordedByAlliance(v, alliance, int32_t(slot)));
    m_recorded[slot] = v;
    // Leave comes before Open because it may close the building that was waiting on the timer. If
    // 3 is waiting and the creature walks from 5 into 3, Leave closes 3 and puts 5 on the timer,
    // then Open opens 3 again; the other way round, 3 would not be closed at all but 5 would get
    // the full timeout.
    if (left != 0 && !HasPayloadIn(left) && !IsRecordedByAlliance(left, alliance, int32_t(slot)))
        Leave(left, time);
    if (v != 0 && !held)
        Open(v);
    if (TallyMan* tally = TallyMan::GetInstance())
    {
        // A building is taken only when it is a new hold for the alliance; every other change
        // (leaving, or entering one the alliance holds) is a leave.
        TallyGameEvent event;
        event.m_Kind = int32_t(v != 0 && !held ? kTally_EnteredBuilding : kTally_LeftBuilding);
        event.m_SkurlID = int32_t(slot);
        event.m_TeamIndex = m_cachedTeam[slot];
        // Stepping outside has no new building to name, so the event carries the one left.
        event.m_BuildingID = v != 0 ? v : left;
        event.m_BuildingCount = int32_t(WS_System::GetInstance()->GetBuildingManager().GetBuildingCount());
        tally->OnGameEvent(event);
    }
}

// Brings the records in line with the payload manager's list, then looks up where each listed
// payload is and opens or leaves buildings on a change. Payloads past the first 64 are not
// followed.
void BuildingMan::UpdatePayloadRecords(float time)
{
    PayloadMan* payloads = PayloadMan::GetInstance();
    if (payloads == nullptr)
        return;
    // Zero-filled, so records past the listed count end up with handle 0.
    uint32_t list[kPayloadRecords] = {};
    const uint32_t count = std::min(payloads->GetListedPayloadCount(), kPayloadRecords);
    for (uint32_t j = 0; j < count; ++j)
        list[j] = payloads->GetListedPayload(j);

    // Records of payloads gone from the list go; the rest move up.
    int32_t gone[kPayloadRecords] = {};
    uint32_t goneCount = 0;
    uint32_t kept = 0;
    for (uint32_t j = 0; j < kPayloadRecords; ++j)
        if (m_payloads[j].handle == 0 || std::find(list, list + count, m_payloads[j].handle) != list + count)
            m_payloads[kept++] = m_payloads[j];
        else if (m_payloads[j].building != 0)
            gone[goneCount++] = m_payloads[j].building;
    std::fill(m_payloads + kept, std::end(m_payloads), PayloadRecord{0, 0});
    // Only the handle is rewritten; the building stays with its index, which relies on the list
    // keeping its order and adding at the end. With records 11, 12, 13 in buildings 2, 0, 5 and a
    // list of 11, 13, 14, record 13 moves up with building 5 and 14 starts at 0.
    for (uint32_t j = 0; j < kPayloadRecords; ++j)
        m_payloads[j].handle = list[j];

    // A payload destroyed inside a building has left it: with nothing else of the viewer's in
    // it, it closes after the timeout like any building left (no record would close it later).
    const int32_t current = CurrentAlliance();
    for (uint32_t k = 0; k < goneCount; ++k)
        if (!HasPayloadIn(gone[k]) && !IsRecordedByAlliance(gone[k], current, -1))
            Leave(gone[k], time);
    for (uint32_t j = 0; j < count; ++j)
    {
        const uint32_t handle = m_payloads[j].handle;
        const int32_t team = payloads->GetPayloadTeam(handle);
        XVector2f at = {0.0f, 0.0f};
        int32_t b = 0;
        // A payload without a position or a valid team, or not the viewer's, keeps building 0, so
        // it leaves any building it was recorded in.
        if (payloads->GetPayloadWorldPosition(handle, &at) && team >= 0 && team < 4)
        {
            const int32_t alliance = MatchSpec::GetTeamAlliance(uint32_t(team));
            const bool viewers = IsNetworkView() ? NetSetup::GetLobby().IsTeamLocal(team)
                                                 : alliance == current && alliance >= 0 &&
                                                       MatchSpec::AllianceHasHuman(uint32_t(alliance));
            if (viewers)
                b = GetBuildingAt(at);
        }
        const int32_t v = m_payloads[j].building;
        if (b == v)
            continue;
        // A payload of the excluded group counts as held only to keep Open from running; its
        // building is still recorded.
        const bool held = payloads->GetPayloadCollisionGroup(handle) == kGroup_NoBuildings ||
                          (b != 0 && (HasPayloadIn(b, int32_t(j)) || IsRecordedByAlliance(b, current, -1)));
        // Stored before the test on the old building: HasPayloadIn is called there without an
        // exception, and the payload's own old record would make the building look occupied.
        m_payloads[j].building = b;
        if (v != 0 && !HasPayloadIn(v) && !IsRecordedByAlliance(v, current, -1))
            Leave(v, time);
        if (b != 0 && !held)
            Open(b);
    }
}

// Building 0 would match unused records, so callers test for it first.
bool BuildingMan::HasPayloadIn(int32_t building, int32_t exceptRecord) const
{
    for (uint32_t j = 0; j < kPayloadRecords; ++j)
        if (int32_t(j) != exceptRecord && m_payloads[j].building == building)
            return true;
    return false;
}

// An exceptSlot of -1 leaves no creature out.
bool BuildingMan::IsRecordedByAlliance(int32_t building, int32_t alliance, int32_t exceptSlot) const
{
    for (int32_t slot = 0; slot < m_cachedCount; ++slot)
        if (slot != exceptSlot && m_recorded[slot] == building && m_cachedAlliance[slot] == alliance)
            return true;
    return false;
}

// With a timeout of 2, building 3 left at time 10 closes at 12. If 5 is left at 11, 3 closes at
// once and 5 is due from 11 on. Leaving the same building again restarts its timeout.
void BuildingMan::Leave(int32_t building, float time)
{
    if (m_leaving != 0 && m_leaving != building)
    {
        // One close timer: the building left before closes now, this one at the next check.
        Close(m_leaving);
        // Set after Close, which zeroes both fields.
        m_leaving = building;
        m_closeTime = time;
        return;
    }
    m_leaving = building;
    m_closeTime = time + m_leftTimeout;
}

// Shows the other alliances' creatures recorded in the building and opens it in the world.
void BuildingMan::Open(int32_t building)
{
    const int32_t current = CurrentAlliance();
    for (int32_t slot = 0; slot < m_cachedCount; ++slot)
        if (m_recorded[slot] == building && m_cachedAlliance[slot] != current)
            SetShown(Creature(uint32_t(slot)), true);
    // Going back into the building on the timer cancels it; otherwise it would close with a
    // viewer's unit inside.
    if (building == m_leaving)
    {
        m_leaving = 0;
        m_closeTime = 0.0f;
    }
    SetOpenInWorld(building, true);
}

// The reverse of Open. It clears the timer whatever building it is given, so it is meant for the
// one in m_leaving.
void BuildingMan::Close(int32_t building)
{
    const int32_t current = CurrentAlliance();
    for (int32_t slot = 0; slot < m_cachedCount; ++slot)
        if (m_recorded[slot] == building && m_cachedAlliance[slot] != current)
            SetShown(Creature(uint32_t(slot)), false);
    SetOpenInWorld(building, false);
    m_leaving = 0;
    m_closeTime = 0.0f;
}
