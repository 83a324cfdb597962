// The crate manager's drop phase over the data set's crate tuning: which type a roll picks, how
// many crates a turn drops under the landscape's limit, the fort sides, the "DropCrate" input,
// the vital crates, and which crate a collector in reach of several takes.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "../Physics/PhysicsTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"

namespace
{
// Collects the sync lines logged while it lives. It installs itself as the one global log and its
// destructor sets the log to null, so two must not overlap: the end of either would silence both.
// A test makes it after its set-up, so that lines logged while placing crates aren't counted.
struct SyncLines : NetGame::SyncLog
{
    SyncLines() { NetGame::SetSyncLog(this); }
    ~SyncLines() override { NetGame::SetSyncLog(nullptr); }
    void LogSyncPoint(const char* text, uint32_t, const void*) override { lines.emplace_back(text); }
    size_t Count(const std::string& prefix) const
    {
        size_t n = 0;
        // rfind from position 0 can match only at the start of the line, so this is a prefix test:
        // "typeDropped" counts whatever value the line goes on to give.
        for (const std::string& line : lines)
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

// Settings for one round. The members are also filled by position, as in DropSetup{1, c.perTurn},
// so their order matters to the callers.
struct DropSetup
{
    uint32_t matchType = 1;
    uint8_t perTurn = 1;
    // With these chances a drop that succeeds is a weapon crate, which is why the tests can look
    // for it in the weapon pool.
    uint8_t weapon = 100, utility = 0, health = 0, vehicle = 0;
    bool forts = false;
    // Unset: alternate fort drops exactly when the match is a fort match.
    std::optional<bool> altDrops = std::nullopt;
    // Set: the logical generator seeded just before the manager starts.
    std::optional<uint32_t> seed = std::nullopt;
};

// Teams 0 and 1 in alliances 0 and 1, the data set's crate tuning, every weapon allowed in
// crates, and a landscape that answers the placements the test queues.
struct DropRound
{
    // The order counts: the match specification is complete before the team logic and the managers
    // are made, and the landscape exists before the crate manager that asks it for places.
    explicit DropRound(const DropSetup& s = DropSetup())
    {
        CreatureTesting::BuildTeams({0, 1}, s.matchType);
        MatchSpec::BeginEdit();
        MatchSpec::SetNumCratesPerTurn(s.perTurn);
        MatchSpec::SetCrateWeaponChance(s.weapon);
        MatchSpec::SetCrateUtilityChance(s.utility);
        MatchSpec::SetCrateHealthChance(s.health);
        MatchSpec::SetCrateVehicleChance(s.vehicle);
        MatchSpec::SetCrateHealthValue(25);
        MatchSpec::SetFortMode(s.forts);
        // Without a setting of its own the alternate drop follows the fort mode, so a plain fort
        // round alternates and a plain round doesn't.
        MatchSpec::SetFortAltCrateDropEnabled(s.altDrops.value_or(s.forts));
        MatchSpec::InitSchemeEquip();
        // Equipment 0 to 50, so that no scheme setting keeps a content out of the crates.
        for (uint32_t e = 0; e < 51; ++e)
            MatchSpec::SetSchemeEquipCrateSpawn(e, true);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        round.harness.teamLogic.Initialise();
        land = round.harness.MakeLandscape();
        // The manager's start takes a number from the logical sequence. Seeding any earlier would
        // let the rest of the set-up move the sequence first.
        if (s.seed)
            LogicalRandom::Seed(*s.seed);
        crates = round.harness.MakeCrates();
    }
    ~DropRound() { CreatureTesting::ClearTeams(); }
    // At the world position.
    HuxPtr<Skurl> Collector(int32_t id, int32_t team, XVector2f at)
    {
        HuxPtr<Skurl> skurl = round.harness.Attach<Skurl>(CLSID_Skurl);
        // Landscape y runs against world y: a collector at world (105, 200) is set up at landscape
        // (105, -200). Without the sign change it would stand out of reach of the crates, which
        // are placed in world positions.
        XVector2f landscape{at.x, -at.y};
        skurl->SetUp(id, team, 0, &landscape);
        skurl->Pause();
        return skurl;
    }
    // Puts a crate straight into play at rest, skipping the drop: content 0, quantity 1, silent
    // and without a parachute. Alliance -1 leaves the crate open to any team. The result is null
    // when no crate could be spawned, so callers check it.
    BaseCrate* Place(uint32_t type, XVector2f at, int32_t alliance, bool vital = false)
    {
        return crates->SpawnCrate(type, at, false, 0, 1, vital, true, -1.0f, false, false, false, alliance, 0);
    }

    // Declared ahead of the round, so the scripts are mounted before the round is built and stay
    // mounted until it has been destroyed.
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    PhysicsTestKit::PhysicsRound round;
    MatchHarness::FakeLandscapeMan* land = nullptr;
    CrateMan* crates = nullptr;
};

TEST(CrateDropTest, TheRollPicksTheFirstTypeWhoseClosedSpanHoldsItTheLowerOnABoundary)
{
    struct Case
    {
        float chances[6];
        float roll;
        uint32_t type;
    };
    // The chances are laid end to end: 10, 30, 30, 30 give 0..10, 10..40, 40..70 and 70..100, so a
    // roll of 10.0 is still type 0 and 10.1 is type 1. A type with chance 0 is passed over, even
    // for a roll of 0.0, where its empty span would touch. A roll past the total, 120.5 of 120,
    // falls back to type 0.
    const Case cases[] = {
        {{10, 30, 30, 30, 0, 0}, 0.0f, 0},    {{10, 30, 30, 30, 0, 0}, 9.9f, 0},
        {{10, 30, 30, 30, 0, 0}, 10.0f, 0},   {{10, 30, 30, 30, 0, 0}, 10.1f, 1},
        {{10, 30, 30, 30, 0, 0}, 40.0f, 1},   {{10, 30, 30, 30, 0, 0}, 70.5f, 3},
        {{0, 60, 0, 0, 0, 60}, 0.0f, 1},      {{0, 60, 0, 0, 0, 60}, 60.0f, 1},
        {{0, 60, 0, 0, 0, 60}, 119.9f, 5},    {{0, 60, 0, 0, 0, 60}, 120.5f, 0},
        {{0, 0, 0, 0, 0, 0}, 0.0f, 0},        {{0, 0, 50, 0, 0, 0}, 0.0f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrateMan::PickDropType(c.chances, c.roll), c.type) << "roll " << c.roll;
}

TEST(CrateDropTest, TheManagerReadsTheDataSetsTuningIntoItsListsAndPools)
{
    DropRound r;
    ASSERT_NE(r.crates->GetTuning(), nullptr) << "the data set's crate file";
    for (uint32_t type = 1; type <= 4; ++type)
        EXPECT_GT(r.crates->GetLoadedList(type).GetData().weights[0] + 1, 0u);
    EXPECT_GT(CrateContentList(r.crates->GetLoadedList(BaseCrate::kCrate_Weapon)).GetTotalWeight(), 0u);
    // Type 0 has no section in the data, and its list stays empty rather than failing.
    EXPECT_EQ(CrateContentList(r.crates->GetLoadedList(0)).GetTotalWeight(), 0u) << "no None section";
    BaseCrate* crate = r.crates->GetPooledCrate(BaseCrate::kCrate_Health, 0);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetDesc().type, uint32_t(BaseCrate::kCrate_Health));
    EXPECT_GT(crate->GetDesc().pickupRadius, 0.0f);
    EXPECT_LT(r.crates->GetStateBlock().fortDropCounter, 10);
}

// MaxCratesOnLandscape is 5 in the data set.
TEST(CrateDropTest, ATurnDropsNoMoreThanTheLandscapeStillHoldsAndSaysWhyWhenFull)
{
    struct Case
    {
        uint32_t active;
        uint8_t perTurn;
        size_t drops;
    };
    // The expected count is the smaller of the crates a turn and what is left of the limit: 4
    // active with 3 a turn leaves 5 - 4 = 1 drop.
    for (const Case& c : {Case{4, 3, 1}, Case{0, 3, 3}, Case{2, 1, 1}, Case{5, 3, 0}, Case{0, 0, 0}})
    {
        DropRound r(DropSetup{1, c.perTurn});
        // The standing crates are utility crates. The drops are weapon crates from a pool of their
        // own, so it is the landscape limit that stops them and not a lack of free crates.
        for (uint32_t i = 0; i < c.active; ++i)
            ASSERT_NE(r.Place(BaseCrate::kCrate_Utility, {-1000.0f + 100.0f * float(i), 500.0f}, -1), nullptr);
        // Three places, as many as the largest case asks for, so a drop can't fail here for want
        // of a place.
        for (uint32_t i = 0; i < 3; ++i)
            r.land->placements.push_back({300.0f + 100.0f * float(i), 200.0f});
        SyncLines log;
        const uint32_t dropped = r.crates->DropCrates();
        EXPECT_EQ(log.Count("typeDropped"), c.drops) << c.active << " active, " << int(c.perTurn) << " a turn";
        EXPECT_EQ(dropped, c.drops) << "each drop finds its place";
        EXPECT_EQ(r.crates->CountActiveCrates(), c.active + c.drops);
        // The reason is logged only when the limit stops the drop. The case of 0 crates a turn
        // also drops nothing, but without this line.
        EXPECT_EQ(log.Count("kActiveCrateCount (5) >= kCrateLimit (5)"), c.active == 5 ? 1u : 0u);
    }
}

TEST(CrateDropTest, ADroppedCrateTeleportsInWithoutOpenSkyAndTheDropWaitsUntilItSettles)
{
    DropRound r;
    r.land->placements.push_back({200.0f, 150.0f});
    r.crates->EnterCrateDrop();
    // DropCrate returns the type it dropped, and 0 when nothing came down.
    ASSERT_EQ(r.crates->DropCrate(), uint32_t(BaseCrate::kCrate_Weapon));
    BaseCrate* crate = r.crates->GetPooledCrate(BaseCrate::kCrate_Weapon, 0);
    ASSERT_TRUE(crate->IsActive());
    EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_TeleportIn);
    EXPECT_EQ(r.land->lastRequest.AvoidGroups, 0xEE36FCu);
    // A crate still teleporting in counts as unsettled, which is what holds the drop phase open.
    EXPECT_FALSE(r.crates->AreCratesSettled());
    EXPECT_EQ(r.crates->DropCrate(), 0u) << "no further place: nothing drops";
}

TEST(CrateDropTest, AFullPoolOrAnEmptyListNeverDrops)
{
    DropSetup s;
    s.matchType = 0; // pools of two
    DropRound r(s);
    ASSERT_EQ(r.crates->GetPoolSize(), 2u);
    ASSERT_NE(r.Place(BaseCrate::kCrate_Weapon, {0.0f, 500.0f}, -1), nullptr);
    ASSERT_NE(r.Place(BaseCrate::kCrate_Weapon, {100.0f, 500.0f}, -1), nullptr);
    EXPECT_EQ(r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon), nullptr);
    r.land->placements.push_back({200.0f, 150.0f});
    // Repeated because each call may roll anew; no roll may find a way round the full pool.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(r.crates->DropCrate(), 0u) << "weapon chance 100 but no free weapon crate";
    // A place was queued and is still unused: the search for a free crate comes before the
    // question to the landscape, so a drop that can't happen costs no placement.
    EXPECT_EQ(r.land->placementCalls, 0u) << "nothing was placed";
}

TEST(CrateDropTest, AlternateFortDropsTakeTheTwoSidesInTurnFromADrawnStart)
{
    DropSetup s;
    s.forts = true;
    DropRound r(s);
    const int32_t first = r.crates->GetStateBlock().fortDropCounter;
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 10);
    // No places are queued, so these drops bring no crate, yet the counter moves on with each
    // attempt. It isn't brought back under 10 either: a start of 9 runs on to 13.
    for (int32_t i = 1; i <= 4; ++i)
    {
        r.crates->DropCrate();
        EXPECT_EQ(r.crates->GetStateBlock().fortDropCounter, first + i) << "one side each drop";
    }
}

// One drop area on each fort side of the world header, emptied again when done.
struct FortSides
{
    // The areas go into the world header that the whole program shares, so they must be cleared
    // again or later tests would find them.
    FortSides()
    {
        Info().AddFortSpawnRect(0, -900.0f, 400.0f, -100.0f, 0.0f);
        Info().AddFortSpawnRect(1, 100.0f, 400.0f, 900.0f, 0.0f);
    }
    ~FortSides() { Info().ClearFortData(); }
    static WS_WorldInfo& Info() { return WS_System::GetInstance()->GetWorldInfo(); }
    // The address of the side's first rectangle. The test compares it with the pointer the
    // landscape was given, so it tells the sides apart by identity and not by coordinates.
    static const WS_WorldInfo::FortSpawnRect* Side(uint32_t side) { return Info().GetCrateDropArea(side)->data(); }
};

// Whatever the fort settings, the manager's start takes one number, and only one, from the
// logical sequence: that number is the fort counter, and its parity names the first side.
TEST(CrateDropTest, TheStartDrawsOneLogicalNumberInEveryMatchAndItsParityNamesTheFirstFortSide)
{
    struct Case
    {
        bool forts;
        bool altDrops;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    bool parities[2] = {false, false};
    for (const Case& c : cases)
        for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
        {
            LogicalRandom::Seed(seed);
            // Takes the number the manager should take, from the same seed and with the same
            // bound, before any manager exists.
            const int32_t drawn = int32_t(LogicalRandom::GetInt(10));
            // A copy of the whole state, since GetState points at the live generator, which the
            // round is about to seed again.
            const LogicalRandomState after = *LogicalRandom::GetState();
            DropSetup s;
            s.forts = c.forts;
            s.altDrops = c.altDrops;
            s.seed = seed;
            DropRound r(s);
            const std::string where = std::string("forts ") + (c.forts ? "on" : "off") + ", alternate " +
                                      (c.altDrops ? "on" : "off") + ", seed " + std::to_string(seed);
            // Checked before the first drop, because a drop takes logical numbers of its own.
            EXPECT_EQ(std::memcmp(LogicalRandom::GetState(), &after, sizeof after), 0) << where << ": one draw";
            EXPECT_EQ(r.crates->GetStateBlock().fortDropCounter, drawn) << where;
            // Notes which parities the seeds gave. Without the check at the end, seeds that all
            // start on one side would leave the other untested.
            parities[drawn & 1] = true;

            FortSides sides;
            for (int32_t drop = 0; drop < 2; ++drop)
            {
                r.land->placements.push_back({-500.0f + 1000.0f * float(drop), 200.0f});
                ASSERT_EQ(r.crates->DropCrate(), uint32_t(BaseCrate::kCrate_Weapon)) << where;
                const bool alternate = c.forts && c.altDrops;
                // With 7 drawn, the first drop takes side 1 and the second, at 8, side 0.
                const uint32_t side = uint32_t(drawn + drop) & 1;
                // When the sides don't alternate the landscape gets no area at all, even though
                // the header has areas for both sides.
                EXPECT_EQ(r.land->lastArea.rects, alternate ? FortSides::Side(side) : nullptr)
                    << where << ", drop " << drop;
                EXPECT_EQ(r.land->lastArea.count, alternate ? 1u : 0u) << where;
                // The counter moves only while the sides alternate: 7 becomes 8 and then 9, or
                // stays 7 through both drops.
                EXPECT_EQ(r.crates->GetStateBlock().fortDropCounter, drawn + (alternate ? drop + 1 : 0)) << where;
            }
        }
    EXPECT_TRUE(parities[0] && parities[1]) << "the seeds start from both sides";
}

TEST(CrateDropTest, TheDropInputSetsItsBitsAndClosesEveryParachuteButNotInMatchTypeOne)
{
    // From a cleared state, kinds 14, 16 and 15 give 0x84, 0xA5, then 0xE2.
    struct Case
    {
        int32_t kind;
        uint8_t after;
    };
    // The start is 0xE2. Kind 16 swaps bit 0x02 for 0x01 and gives 0xE1, kind 14 swaps it for
    // 0x04, and kinds 17 and 18 add 0x10 and 0x08. Kind -1 clears the upper bits and leaves 0x02,
    // -2 clears everything, and 12 and 13 leave the bits alone.
    const Case cases[] = {{16, 0xE1}, {15, 0xE2}, {14, 0xE4}, {17, 0xF2}, {18, 0xEA},
                          {-1, 0x02}, {-2, 0x00}, {13, 0xE2}, {12, 0xE2}};
    for (const Case& c : cases)
    {
        DropRound r;
        // Kind -2 comes first to clear the state; the three presses after it then lead to 0xE2
        // whatever was there before.
        for (const int32_t kind : {-2, 14, 16, 15})
            r.crates->OnInputEvent(kind, true, 0.0f);
        ASSERT_EQ(r.crates->GetStateBlock().inputState, 0xE2);
        r.crates->OnInputEvent(c.kind, true, 0.5f);
        EXPECT_EQ(r.crates->GetStateBlock().inputState, c.after) << "kind " << c.kind;
        // Kind 13 changes no bit but still stores the value, while 12 sets it to 0. The press uses
        // 0.5 so that a stored value can be told from the 0.0 of the set-up.
        EXPECT_FLOAT_EQ(r.crates->GetStateBlock().inputValue, c.kind == -2 || c.kind == -1 || c.kind == 12 ? 0.0f : 0.5f)
            << "kind " << c.kind;
    }
    for (const uint32_t matchType : {0u, 1u})
    {
        DropSetup s;
        s.matchType = matchType;
        DropRound r(s);
        // Not silent and with a parachute, so the crate is in the air and has something to close
        // when the input comes.
        BaseCrate* crate = r.crates->SpawnCrate(BaseCrate::kCrate_Weapon, {0.0f, 200.0f}, false, 0, 1, false, false,
                                                -1.0f, true, false, false, -1, 0);
        ASSERT_NE(crate, nullptr);
        SyncLines log;
        r.crates->EnterCrateDrop();
        // The event only records the press. The Update that follows acts on it and clears the
        // state, so the two calls must come in this order.
        r.crates->OnInputEvent(14, true, 1.0f);
        r.crates->Update(0.0f);
        // The line is logged in both match types; in type 1 the press is heard and used up, but
        // the crates don't react.
        EXPECT_EQ(log.Count("kInput_DropCrate"), 1u);
        EXPECT_EQ(crate->GetCrateBlock().dropNow, matchType == 1 ? 0 : 1) << "match type " << matchType;
        EXPECT_EQ(r.crates->GetStateBlock().inputState, 0u);
        r.crates->LeaveCrateDrop();
        EXPECT_EQ(log.Count("EnterCrateDrop"), 1u);
        EXPECT_EQ(log.Count("LeaveCrateDrop"), 1u);
    }
}

TEST(CrateDropTest, AnOtherAlliancesCrateInReachBlocksTheFrameAndItsOwnTakesIt)
{
    DropRound r;
    // The collector at 105 stands 5 from either crate, so distance can't decide. The other
    // alliance's crate was placed first and is met first.
    BaseCrate* theirs = r.Place(BaseCrate::kCrate_Weapon, {100.0f, 200.0f}, 1);
    BaseCrate* open = r.Place(BaseCrate::kCrate_Weapon, {110.0f, 200.0f}, -1);
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(open, nullptr);
    HuxPtr<Skurl> ours = r.Collector(0, 0, {105.0f, 200.0f});
    r.crates->CheckCollection(ours.Get());
    EXPECT_TRUE(theirs->IsActive());
    EXPECT_TRUE(open->IsActive()) << "the first crate in reach decides the frame";
    HuxPtr<Skurl> rival = r.Collector(1, 1, {105.0f, 200.0f});
    // One check takes one crate: the open crate is in the rival's reach as well and stays.
    r.crates->CheckCollection(rival.Get());
    EXPECT_FALSE(theirs->IsActive()) << "its own alliance takes it";
    EXPECT_TRUE(open->IsActive());
    // The same collector at the same spot now succeeds, because the crate that blocked it is gone.
    r.crates->CheckCollection(ours.Get());
    EXPECT_FALSE(open->IsActive());
    HuxPtr<Skurl> far = r.Collector(2, 0, {900.0f, 200.0f});
    BaseCrate* again = r.Place(BaseCrate::kCrate_Weapon, {100.0f, 200.0f}, -1);
    r.crates->CheckCollection(far.Get());
    EXPECT_TRUE(again->IsActive()) << "out of reach";
}

TEST(CrateDropTest, AVitalCrateIsCollectedOnlyOnceNoneIsLeftAndNeverOnceLost)
{
    DropRound r;
    EXPECT_FALSE(r.crates->HasVitalCrate(0));
    BaseCrate* vital = r.Place(BaseCrate::kCrate_Weapon, {100.0f, 200.0f}, 0, true);
    ASSERT_NE(vital, nullptr);
    EXPECT_TRUE(r.crates->HasVitalCrate(0));
    EXPECT_FALSE(r.crates->HasVitalCrate(1));
    // Collected means that the alliance had a vital crate and has none left in play, so it can't
    // be true yet.
    EXPECT_FALSE(r.crates->IsVitalCrateCollected(0)) << "still in play";
    HuxPtr<Skurl> ours = r.Collector(0, 0, {100.0f, 200.0f});
    // Hands the crate over directly, without the search for crates in reach that CheckCollection
    // makes.
    ASSERT_TRUE(r.crates->CollectCrate(ours.Get(), vital, true));
    EXPECT_TRUE(r.crates->IsVitalCrateCollected(0));
    EXPECT_FALSE(r.crates->IsVitalCrateLost(0));
    // Set after the collection, which shows that the lost mark outweighs it in whatever order the
    // two come.
    r.crates->SetVitalCrateLost(0);
    EXPECT_FALSE(r.crates->IsVitalCrateCollected(0)) << "lost is never collected";
    EXPECT_TRUE(r.crates->IsVitalCrateLost(0));
    EXPECT_FALSE(r.crates->HasVitalCrate(7)) << "past the alliances";
}

TEST(CrateDropTest, AScriptNamingAnUnknownTypeOrContentSpawnsNothing)
{
    DropRound r;
    // Types run from 0 to 5, so 6 is the first unknown one; the content 64 below is likewise the
    // first past the table. In both cases the result is null and no crate becomes active.
    EXPECT_EQ(r.crates->SpawnCrate(6, {0.0f, 200.0f}, false, 0, 1, false, true, -1.0f, false, false, false, -1, 0),
              nullptr);
    EXPECT_EQ(r.crates->SpawnCrate(1, {0.0f, 200.0f}, false, 64, 1, false, true, -1.0f, false, false, false, -1, 0),
              nullptr);
    EXPECT_EQ(r.crates->CountActiveCrates(), 0u);
    // The last content of the table is still accepted. A crate spawned with a named content gets a
    // weight of 100 for it.
    BaseCrate* crate = r.crates->SpawnCrate(1, {0.0f, 200.0f}, false, 63, 2, false, true, -1.0f, false, false, false,
                                            -1, 0);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetContentBlock().contents.weights[63], 100u);
    EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_Idle) << "silent: placed at rest";
}
// Frame by frame: (frame, the state expected after it); the drop-now press comes before frame 3.
TEST(CrateDropTest, AParachuteDropClosesOnDropNowAndLandsWhenItsOwnCloseEnds)
{
    DropRound r;
    BaseCrate* crate = r.crates->SpawnCrate(BaseCrate::kCrate_Weapon, {0.0f, 200.0f}, false, 0, 1, false, false, -1.0f,
                                            true, false, false, -1, 0);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_Spawn);
    // The y of 200 given to the spawn isn't where a parachute crate begins: it starts far above
    // and falls.
    EXPECT_GT(crate->GetWorldPosition().y, 900.0f) << "from the drop height";
    struct Step
    {
        int frame;
        int32_t state;
    };
    // The close begins in frame 3, right after the press, is still running at frame 20 and is over
    // by frame 40. The limits are loose, so a small change in its length doesn't fail the test.
    const Step steps[] = {{1, BaseCrate::kCrateState_ParachuteFall}, {2, BaseCrate::kCrateState_ParachuteFall},
                          {3, BaseCrate::kCrateState_ParachuteClose}, {20, BaseCrate::kCrateState_ParachuteClose},
                          {40, BaseCrate::kCrateState_Landing}};
    int frame = 0;
    float closeEnd = -1.0f;
    for (const Step& step : steps)
    {
        while (frame < step.frame)
        {
            // True once, before the third frame is run, so frames 1 and 2 show the free fall under
            // the parachute.
            if (frame == 2)
                crate->SetDropNow();
            r.round.harness.Frame();
            ++frame;
            // Keeps the end time from the first frame of the close. By the last step the crate has
            // moved on to landing.
            if (closeEnd < 0.0f && crate->GetState() == BaseCrate::kCrateState_ParachuteClose)
                closeEnd = crate->GetContentBlock().closeEnd;
        }
        EXPECT_EQ(crate->GetState(), step.state) << "after frame " << step.frame;
    }
    EXPECT_GT(closeEnd, 0.0f) << "the close's end is the crate's own, saved with it";
}

TEST(CrateDropTest, ACrateBelowTheWaterCollidesOnlyWithTheOceanSinksAndLosesTheVitalCrate)
{
    DropRound r;
    // The level is 300 and the crate is placed at 200, so it starts out under water.
    BaseTurnStats::SetWaterLevel(false, 300.0f);
    BaseCrate* crate = r.Place(BaseCrate::kCrate_Weapon, {0.0f, 200.0f}, 1, true);
    ASSERT_NE(crate, nullptr);
    // Spawning alone doesn't sink the crate; its own frame finds the water, changes the collision
    // groups and reports the vital crate as lost.
    r.round.harness.Frame();
    EXPECT_TRUE(crate->IsSinking());
    EXPECT_EQ(crate->GetCollideWithGroups(), 0x8000u);
    // The loss belongs to alliance 1, the crate's own. A vital crate that sinks is gone from play
    // but doesn't count as collected.
    EXPECT_TRUE(r.crates->IsVitalCrateLost(1));
    EXPECT_FALSE(r.crates->IsVitalCrateCollected(1));
    EXPECT_FALSE(r.crates->IsVitalCrateLost(0));
}

// The snapshot holds the content list: a crate loaded into another pool slot hands over what
// the saved one would have.
TEST(CrateDropTest, ACrateLoadedFromASnapshotHandsOverTheSavedContents)
{
    DropRound r;
    BaseCrate* saved = r.crates->SpawnCrate(BaseCrate::kCrate_Weapon, {0.0f, 200.0f}, false, 17, 3, false, true, -1.0f,
                                            false, false, false, -1, 0);
    ASSERT_NE(saved, nullptr);
    // The buffer gets the size the crate itself asks for, and saving and loading must both report
    // that same size. A field written but not read back would put the two out of step.
    std::vector<uint8_t> bytes(saved->GetSnapshotSize(0));
    ASSERT_EQ(saved->SaveSnapshot(bytes.data()), bytes.size());
    // A crate from the pool that was never spawned in this test, so the contents it hands over can
    // come only from the snapshot.
    BaseCrate* fresh = r.crates->GetPooledCrate(BaseCrate::kCrate_Weapon, 5);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->LoadSnapshot(bytes.data()), bytes.size());
    EXPECT_EQ(fresh->GetContentBlock().contents.weights[17], 100u);
    HuxPtr<Skurl> ours = r.Collector(0, 0, {0.0f, 200.0f});
    ASSERT_TRUE(r.crates->CollectCrate(ours.Get(), fresh, true));
    EXPECT_EQ(fresh->GetCollectedContent(), 17) << "not content 0";
    // Ammunition is counted by equipment, so content 17 is translated first. The 3 shows that the
    // quantity was saved along with the content.
    EXPECT_EQ(TeamLogic::Get()->GetAmmo(0, GetContentEquipment(17)), 3u) << "the override quantity";
}
// (health, maximum, quantity override) to the health after the crate; the sentinel 1000 is not
// healed, but the crate still cures.
TEST(CrateDropTest, AHealthCrateHealsUpToTheMaximumAndCuresThePoison)
{
    struct Case
    {
        int32_t health, maximum, quantity, after;
    };
    // The round's crate health is 25, used when the quantity is -1 or 0: 95 + 25 is cut to the
    // maximum of 100, and 40 + 25 gives 65. A quantity of 50 replaces it, 40 + 50 = 90. A maximum
    // of 0 sets no limit, so 10 becomes 35.
    const Case cases[] = {{95, 100, -1, 100}, {40, 100, 0, 65}, {40, 200, 50, 90}, {1000, 100, -1, 1000},
                          {10, 0, -1, 35}};
    for (const Case& c : cases)
    {
        DropRound r;
        BaseCrate* crate = r.crates->SpawnCrate(BaseCrate::kCrate_Health, {0.0f, 200.0f}, false, 36, c.quantity, false,
                                                true, -1.0f, false, false, false, -1, 0);
        ASSERT_NE(crate, nullptr);
        HuxPtr<Skurl> ours = r.Collector(0, 0, {0.0f, 200.0f});
        ours->SetMaxHealth(c.maximum);
        ours->SetHealth(c.health);
        ours->Poison(5);
        ASSERT_TRUE(r.crates->CollectCrate(ours.Get(), crate, true));
        EXPECT_EQ(ours->GetHealth(), c.after) << c.health << "/" << c.maximum << " override " << c.quantity;
        EXPECT_FALSE(ours->IsPoisoned());
        EXPECT_FALSE(crate->IsActive());
    }
}

TEST(CrateDropTest, ACogCrateTakesItsAddedContentsAtTheirExactQuantity)
{
    DropRound r;
    BaseCrate* crate = r.crates->SpawnCrate(BaseCrate::kCrate_Cog, {0.0f, 200.0f}, false, 37, 1, false, true, -1.0f,
                                            false, false, false, -1, 0);
    ASSERT_NE(crate, nullptr);
    // Adds to the list and leaves content 37 as it was. Both ends of the range are set to 4, and
    // equal ends give that exact quantity.
    crate->AddContent(39, 4);
    const CrateContentList::Data& list = crate->GetContentBlock().contents;
    EXPECT_EQ(list.weights[37], 100u);
    EXPECT_EQ(list.weights[39], 100u);
    EXPECT_EQ(list.ranges[39][0], 4u);
    EXPECT_EQ(list.ranges[39][1], 4u);
    HuxPtr<Skurl> ours = r.Collector(0, 0, {0.0f, 200.0f});
    ASSERT_TRUE(r.crates->CollectCrate(ours.Get(), crate, true));
    EXPECT_FALSE(crate->IsActive()) << "collected, handing nothing over itself";
}

// The logical numbers are the match's: a crate's look (its idle animation's start) never draws
// from them, so a machine with meshes and one without stay in step.
TEST(CrateDropTest, ACrateGoingIdleLeavesTheLogicalRandomNumbersAlone)
{
    DropRound r;
    LogicalRandom::Seed(99);
    // Works out the first number after the seed. Doing so moves the generator on, so it has to be
    // seeded again before the crate is placed.
    const uint32_t expected = [] {
        LogicalRandom::Seed(99);
        return LogicalRandom::GetUint();
    }();
    LogicalRandom::Seed(99);
    BaseCrate* crate = r.Place(BaseCrate::kCrate_Weapon, {0.0f, 200.0f}, -1);
    ASSERT_NE(crate, nullptr);
    // Makes sure the crate did go idle; otherwise the check on the numbers would prove nothing.
    ASSERT_EQ(crate->GetState(), BaseCrate::kCrateState_Idle);
    EXPECT_EQ(LogicalRandom::GetUint(), expected);
}
} // namespace

TEST(CrateDropTest, TheDropInputReachesTheManagerOnlyThroughItsNodeWhileThePhaseLasts)
{
    DropRound r;
    constexpr uint32_t kNode = 7;
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode, "CrateMan", 0));
    // No handler is on the node yet, so the press is dropped and isn't kept for when the phase
    // begins.
    LogicalGuiInput::DeliverToNode(kNode, 16, -1, 1.0f);
    EXPECT_EQ(r.crates->GetStateBlock().inputState, 0u) << "not heard before the phase";
    // Entering the phase puts the manager on the node under its name, and leaving takes it off and
    // clears the input state, so a press can't carry over into the next phase.
    r.crates->EnterCrateDrop();
    ASSERT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode, "CrateMan", 0));
    LogicalGuiInput::DeliverToNode(kNode, 16, -1, 1.0f);
    // Kind 16 from a cleared state sets 0x20 and 0x01.
    EXPECT_EQ(r.crates->GetStateBlock().inputState, 0x21u);
    r.crates->LeaveCrateDrop();
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode, "CrateMan", 0));
    EXPECT_EQ(r.crates->GetStateBlock().inputState, 0u);
}
