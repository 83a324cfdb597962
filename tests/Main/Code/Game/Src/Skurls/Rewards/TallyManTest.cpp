/*
 * Checks what the tally manager passes on: the criteria event a gameplay record turns into, the
 * analytics line a mission result or vehicle event sends, and the kills counted in the profile.
 * The builders at the top fill records with telling values, so the text logged by the recording
 * criterion shows which field landed in which place. A test that posts makes a Tallies, sends
 * records through its tally member and then calls Heard, which runs a criteria update, returns the
 * new lines and empties the log. Analytics recorder, lobby, mission cache and profile are separate
 * services that exist only while a test holds them, so leaving one out is itself a case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "TallyTestKit.h"

using namespace TallyTestKit;
using Heard = std::vector<std::string>;

namespace
{
// The caller picks only the result code, which decides the event. The rest reads back as " i7 i0
// i4 i2 b1 f12.5 b0": mission, winner, turn, computer total, buildings held, round time, all in
// buildings.
TallyMissionResult Result(int32_t result)
{
    TallyMissionResult record;
    record.m_MissionNumber = 7;
    record.m_Winner = 0;
    record.m_Result = result;
    record.m_TurnNumber = 4;
    record.m_ComputerTotal = 2;
    // The two flags differ on purpose: swapped, they would show as b0 before the round time and b1
    // after it.
    record.m_bAllBuildingsHeld = true;
    record.m_bAllInBuildings = false;
    record.m_RoundTime = 12.5f;
    return record;
}

// One record serves all creature kinds, and its numbers all differ, so a field posted in the wrong
// place changes the logged text. An entered vehicle, for example, must log "i3 i4 i1 i2":
// creature, vehicle, team, vehicle type. The other creature's 6 appears in none of the expected
// lines.
TallyGameEvent Creature(int32_t kind)
{
    TallyGameEvent event;
    event.m_Kind = kind;
    event.m_SkurlID = 3;
    event.m_TeamIndex = 1;
    event.m_OtherSkurlID = 6;
    event.m_OtherTeamIndex = 0;
    // Not zero, so that the killed and drowned cases can show the amount being replaced by 0,
    // while damage, healing and poison carry the 25 through.
    event.m_Amount = 25;
    event.m_TurnNumber = 9;
    event.m_EquipIndex = 12;
    event.m_HitSource = 21;
    event.m_VehicleID = 4;
    event.m_VehicleType = 2;
    event.m_BuildingID = 5;
    event.m_BuildingCount = 8;
    return event;
}

template <class Record> Record Kind(int32_t kind)
{
    Record record;
    record.m_Kind = kind;
    return record;
}
} // namespace

// Pairs each record with the exact line the criteria must hear: the event number, then the
// arguments tagged i, b or f in the order they are posted.
TEST(TallyManTest, EachRecordBecomesItsCriteriaEvent)
{
    struct Case
    {
        const char* what;
        std::function<void(TallyMan&)> post;
        // An empty list means that the record must post nothing at all.
        Heard heard;
    };
    // Collecting posts the equipment 12 set here, while a destroyed crate must post 50 whatever
    // the record holds. The crate type 3 is not part of either line.
    auto crate = [](int32_t kind) {
        TallyCrateEvent e;
        e.m_Kind = kind;
        e.m_CrateType = 3;
        e.m_TeamIndex = 1;
        e.m_EquipIndex = 12;
        return e;
    };
    auto turn = [](int32_t kind) {
        TallyTurnEvent e;
        e.m_Kind = kind;
        e.m_TurnNumber = 6;
        e.m_TeamIndex = 1;
        return e;
    };
    // The two teams differ so that their order shows: equipment 30, the record's team 1, then the
    // current team 0.
    auto craft = [](int32_t kind) {
        TallyCraftEvent e;
        e.m_Kind = kind;
        e.m_EquipIndex = 30;
        e.m_TeamIndex = 1;
        e.m_CurrentTeamIndex = 0;
        return e;
    };
    // Logged as type, vehicle, damage, attacker: "i3 i2 i40 i1". The damage notice further down
    // lists the attacker before the damage, so it also checks that the two are put back in this
    // order.
    auto vehicle = [](int32_t kind) {
        TallyVehicleEvent e;
        e.m_Kind = kind;
        e.m_VehicleType = 3;
        e.m_VehicleID = 2;
        e.m_Damage = 40;
        e.m_AttackerTeamIndex = 1;
        return e;
    };
    auto progress = [](int32_t kind) {
        TallyProgressEvent e;
        e.m_Kind = kind;
        e.m_Value = 11;
        return e;
    };
    // Shared by the four results that end a match; a start posts the mission number alone.
    const std::string result = " i7 i0 i4 i2 b1 f12.5 b0";
    // Result codes do not follow the event numbers: 0 gives event 2, 1 gives 6, 2 gives 4, 3 gives
    // 5 and 4 gives 3, while 5 posts nothing. Creature kinds 1 to 10 do run in step, as events 7
    // to 16.
    const std::vector<Case> cases = {
        {"match start", [](TallyMan& t) { t.OnMissionResult(Result(0)); }, {"event 2: i7"}},
        {"quit", [](TallyMan& t) { t.OnMissionResult(Result(1)); }, {"event 6:" + result}},
        {"lost", [](TallyMan& t) { t.OnMissionResult(Result(2)); }, {"event 4:" + result}},
        {"won", [](TallyMan& t) { t.OnMissionResult(Result(3)); }, {"event 5:" + result}},
        {"ended without a result", [](TallyMan& t) { t.OnMissionResult(Result(4)); }, {"event 3:" + result}},
        {"no result", [](TallyMan& t) { t.OnMissionResult(Result(5)); }, {}},
        {"killed: amount 0", [](TallyMan& t) { t.OnGameEvent(Creature(1)); }, {"event 7: i3 i1 i0 i0 i9 i12 i21"}},
        {"drowned: amount 0", [](TallyMan& t) { t.OnGameEvent(Creature(2)); }, {"event 8: i3 i1 i0 i0 i9 i12 i21"}},
        {"damaged", [](TallyMan& t) { t.OnGameEvent(Creature(3)); }, {"event 9: i3 i1 i0 i25 i9 i12 i21"}},
        {"healed", [](TallyMan& t) { t.OnGameEvent(Creature(4)); }, {"event 10: i3 i25"}},
        {"fired", [](TallyMan& t) { t.OnGameEvent(Creature(5)); }, {"event 11: i3 i12 i1"}},
        {"entered a vehicle", [](TallyMan& t) { t.OnGameEvent(Creature(6)); }, {"event 12: i3 i4 i1 i2"}},
        {"left a vehicle", [](TallyMan& t) { t.OnGameEvent(Creature(7)); }, {"event 13: i3 i1 i4"}},
        {"poisoned", [](TallyMan& t) { t.OnGameEvent(Creature(8)); }, {"event 14: i3 i1 i0 i25"}},
        {"took a building", [](TallyMan& t) { t.OnGameEvent(Creature(9)); }, {"event 15: i3 i1 i5 i8"}},
        {"left a building", [](TallyMan& t) { t.OnGameEvent(Creature(10)); }, {"event 16: i3 i1 i5 i8"}},
        {"a game event of no kind", [](TallyMan& t) { t.OnGameEvent(TallyGameEvent()); }, {}},
        {"crate collected", [crate](TallyMan& t) { t.OnCrateEvent(crate(0)); }, {"event 0: i3 i1 i12"}},
        {"crate destroyed: always Nothing", [crate](TallyMan& t) { t.OnCrateEvent(crate(1)); }, {"event 1: i3 i1 i50"}},
        {"a crate of no kind", [crate](TallyMan& t) { t.OnCrateEvent(crate(2)); }, {}},
        {"turn started", [turn](TallyMan& t) { t.OnTurnEvent(turn(0)); }, {"event 17: i6 i1"}},
        {"turn ending", [turn](TallyMan& t) { t.OnTurnEvent(turn(1)); }, {"event 18: i6 i1"}},
        {"sudden death", [turn](TallyMan& t) { t.OnTurnEvent(turn(2)); }, {"event 19: i6 i1"}},
        {"a turn of no kind", [turn](TallyMan& t) { t.OnTurnEvent(turn(3)); }, {}},
        {"crafted", [craft](TallyMan& t) { t.OnCraftEvent(craft(0)); }, {"event 20: i30 i1 i0"}},
        {"dismantled", [craft](TallyMan& t) { t.OnCraftEvent(craft(1)); }, {"event 21: i30 i1 i0"}},
        {"crafting started", [craft](TallyMan& t) { t.OnCraftEvent(craft(2)); }, {"event 30: i30 i1 i0"}},
        {"dismantling started", [craft](TallyMan& t) { t.OnCraftEvent(craft(3)); }, {"event 31: i30 i1 i0"}},
        {"a craft of no kind", [craft](TallyMan& t) { t.OnCraftEvent(craft(4)); }, {}},
        {"vehicle damaged", [vehicle](TallyMan& t) { t.OnVehicleEvent(vehicle(0)); }, {"event 22: i3 i2 i40 i1"}},
        {"vehicle destroyed", [vehicle](TallyMan& t) { t.OnVehicleEvent(vehicle(1)); }, {"event 23: i3 i2 i40 i1"}},
        {"a vehicle event of no kind", [vehicle](TallyMan& t) { t.OnVehicleEvent(vehicle(3)); }, {}},
        {"crafting's entry point", [craft](TallyMan& t) { t.PostCraftingEvent(craft(2)); }, {"event 30: i30 i1 i0"}},
        {"a vehicle's damage", [](TallyMan& t) { t.OnVehicleDamaged({false, 3, 2, 1, 40}); }, {"event 22: i3 i2 i40 i1"}},
        {"a vehicle's fatal damage", [](TallyMan& t) { t.OnVehicleDamaged({true, 3, 2, 1, 40}); },
         {"event 23: i3 i2 i40 i1"}},
        {"rank tier", [progress](TallyMan& t) { t.OnProgressEvent(progress(0)); }, {"event 24: i11"}},
        {"team deleted", [progress](TallyMan& t) { t.OnProgressEvent(progress(5)); }, {"event 29: i11"}},
        {"progress of kind 6", [progress](TallyMan& t) { t.OnProgressEvent(progress(6)); }, {}},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so neither a match start nor a queued event from an earlier row
        // can reach the next one.
        Tallies t;
        ASSERT_TRUE(t.tally) << "made by its class id";
        c.post(*t.tally);
        EXPECT_EQ(t.Heard(), c.heard) << c.what;
    }
    // Progress kinds map to 24 plus the kind, so kind 3 must give "event 27: i11". The table holds
    // both ends, 0 and 5, and the kind 6 that posts nothing.
    for (int32_t kind = 1; kind <= 4; ++kind)
    {
        Tallies t;
        t.tally->OnProgressEvent(progress(kind));
        EXPECT_EQ(t.Heard(), Heard{"event " + std::to_string(24 + kind) + ": i11"});
    }
}

// The default kinds are the very ones that post nothing in the table above, so a record whose kind
// was not filled in raises no event. A new kind added at the end of a range has to move its
// default along.
TEST(TallyManTest, RecordsStartWithTheirDefaults)
{
    EXPECT_EQ(TallyMissionResult().m_Result, 5);
    EXPECT_EQ(TallyMissionResult().m_MissionNumber, -1);
    EXPECT_EQ(TallyMissionResult().m_ComputerTotal, -1);
    EXPECT_EQ(TallyGameEvent().m_Kind, 11);
    // The same 50 that a destroyed crate posts, and that the kill test uses for nothing in use.
    EXPECT_EQ(TallyGameEvent().m_EquipIndex, 50);
    EXPECT_EQ(TallyCrateEvent().m_Kind, 2);
    EXPECT_EQ(TallyTurnEvent().m_Kind, 3);
    EXPECT_EQ(TallyCraftEvent().m_Kind, 4);
    EXPECT_EQ(TallyVehicleEvent().m_Kind, 3);
    EXPECT_EQ(TallyProgressEvent().m_Kind, 6);
}

TEST(TallyManTest, AFreshManagerHasTalliedNoStartAndAStartSetsTheFieldsWithoutTheRewardService)
{
    Tallies t;
    // Before a start the unsigned fields hold all bits set and the mission number is -1, since 0
    // could be a real tick or mission.
    EXPECT_FALSE(t.tally->IsMatchStartTallied());
    EXPECT_EQ(t.tally->GetStartTick(), 0xFFFFFFFFu);
    EXPECT_EQ(t.tally->GetSessionNumber(), 0xFFFFFFFFu);
    EXPECT_EQ(t.tally->GetStartServerCode(), ~uint64_t(0));
    EXPECT_EQ(t.tally->GetStartMissionNumber(), -1);
    // Drops the service the kit made; the assertion then proves that nothing else keeps it alive,
    // without which the rest of the test would show nothing.
    t.rewards.Reset();
    ASSERT_EQ(RewardsMan::GetInstance(), nullptr);
    t.tally->OnMissionResult(Result(0));
    EXPECT_TRUE(t.Heard().empty()) << "no reward service, no match start";
    // The start is recorded in the manager although its event was held back, so the mission,
    // server code and tick must not depend on the posting succeeding.
    EXPECT_TRUE(t.tally->IsMatchStarted());
    EXPECT_EQ(t.tally->GetStartMissionNumber(), 7);
    // 77 is the server code the kit gives the primary user's gamer.
    EXPECT_EQ(t.tally->GetStartServerCode(), 77u);
    EXPECT_NE(t.tally->GetStartTick(), 0xFFFFFFFFu);
}

TEST(TallyManTest, WithoutTheCriteriaServiceNothingIsPostedButAStartIsStillKept)
{
    Tallies t;
    t.criteria.Reset();
    ASSERT_EQ(CriteriaMan::GetInstance(), nullptr);
    RecordedAnalytics analytics;
    // The lobby and the recorder are both present, so the silence that follows comes from the
    // missing criteria service and not from a missing lobby. The creature is on team 1, which has
    // a local user, for the same reason.
    HuxPtr<NetSetup> lobby = Make<NetSetup>(CLSID_NetSetup);
    t.tally->OnMissionResult(Result(3));
    t.tally->OnGameEvent(Creature(6));
    EXPECT_TRUE(analytics.sent.empty());
    t.tally->OnMissionResult(Result(0));
    EXPECT_TRUE(t.tally->IsMatchStartTallied());
}

TEST(TallyManTest, TheMissionAnalyticsNameTheGameTypeOrTheMission)
{
    HuxPtr<NUI_Cache> cache = Make<NUI_Cache>(CLSID_NUI_Cache);
    ASSERT_TRUE(cache);
    // Only game type 0 uses this name, giving "Mission07_COMPLETED" or "Mission07_FAILED". The
    // other types put their own word or nothing in front of the underscore.
    cache->MissionName = "Mission07";
    struct Case
    {
        uint32_t gameType;
        int32_t result;
        const char* sent;
    };
    // Each expected line is server code, action, category, label and value as the recorder joins
    // them. A null label reads "(none)", which is what every type but single player sends.
    for (const Case& c : {Case{0, 3, "77 Mission07_COMPLETED SinglePlayer MissionCompleted -1"},
                          Case{0, 2, "77 Mission07_FAILED SinglePlayer MissionFailed -1"},
                          Case{1, 2, "77 Ranked_FAILED OnlineMuliplayer (none) -1"},
                          Case{1, 3, "77 Ranked_COMPLETED OnlineMultiplayer (none) -1"},
                          Case{2, 2, "77 _FAILED OnlineMuliplayer (none) -1"},
                          Case{2, 3, "77 _COMPLETED OnlineMultiplayer (none) -1"},
                          Case{4, 3, "77 Unranked_COMPLETED OnlineMultiplayer (none) -1"},
                          Case{5, 2, "77 Local_FAILED LocalMultiplayer (none) -1"},
                          Case{9, 2, "77 _FAILED OnlineMuliplayer (none) -1"}})
    {
        Tallies t;
        RecordedAnalytics analytics;
        HuxPtr<NetSetup> lobby = Make<NetSetup>(CLSID_NetSetup);
        ASSERT_TRUE(lobby);
        // The type has to be set before the result is posted, because the analytics line is sent
        // during that call.
        lobby->SetGameType(c.gameType);
        t.tally->OnMissionResult(Result(c.result));
        EXPECT_EQ(analytics.sent, std::vector<std::string>{c.sent}) << c.gameType << " " << c.result;
    }
    // The loop's lobby ended with its last pass, so even a completed mission sends nothing here.
    Tallies t;
    RecordedAnalytics analytics;
    t.tally->OnMissionResult(Result(3));
    t.tally->OnMissionResult(Result(4));
    EXPECT_TRUE(analytics.sent.empty()) << "no lobby service; no analytics for other results";
}

TEST(TallyManTest, GameAnalyticsGoOnlyForATeamOfALocalHuman)
{
    Tallies t;
    RecordedAnalytics analytics;
    // Team 0 belongs to a seated user, so this one is sent. The kit seats users only on players 0
    // and 1, so the second event, for team 3, must stay silent.
    TallyGameEvent entered = Creature(6);
    entered.m_TeamIndex = 0;
    t.tally->OnGameEvent(entered);
    TallyGameEvent away = Creature(7);
    away.m_TeamIndex = 3;
    t.tally->OnGameEvent(away);
    // Creature sets vehicle type 2; taking the name from the game's table keeps the test valid if
    // that name changes.
    const std::string name = GetVehicleTypeName(2);
    EXPECT_EQ(analytics.sent, std::vector<std::string>{"77 Entered_" + name + " Vehicles Offline -1"})
        << "team 3 has no local user";
}

TEST(TallyManTest, AKillIsCountedInTheProfileByTheEquipmentInUse)
{
    struct Case
    {
        const char* what;
        int32_t kind;
        int32_t equip;
        bool criteria;
        uint32_t total;
        uint32_t byEquip;
    };
    // A kill with equipment 200 raises the total but no per-equipment count, and asking for index
    // 200 answers 0. Index 50 still lies inside the table and is counted. Without the criteria
    // service not even the total moves.
    for (const Case& c : {Case{"a kill", 1, 12, true, 1, 1}, Case{"with nothing in use", 1, 50, true, 1, 1},
                          Case{"equipment outside the table", 1, 200, true, 1, 0},
                          Case{"a drowning is no kill of its own", 2, 12, true, 0, 0},
                          Case{"damage is no kill", 3, 12, true, 0, 0},
                          Case{"without the criteria service", 1, 12, false, 0, 0}})
    {
        SCOPED_TRACE(c.what);
        Tallies t;
        HuxPtr<ProfileMan> profile = Make<ProfileMan>(CLSID_ProfileMan);
        ASSERT_TRUE(profile);
        if (!c.criteria)
            t.criteria.Reset();
        TallyGameEvent event = Creature(c.kind);
        // Replaces the 12 from Creature, so the count is read back under the same index the kill
        // was posted with.
        event.m_EquipIndex = c.equip;
        t.tally->OnGameEvent(event);
        EXPECT_EQ(profile->GetKillCount(), c.total);
        EXPECT_EQ(profile->GetKillCount(uint32_t(c.equip)), c.byEquip);
    }
}
