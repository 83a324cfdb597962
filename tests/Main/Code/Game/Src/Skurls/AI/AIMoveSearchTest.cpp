// The movement search on the fixture land: the places a creature's walks, jumps and flips reach,
// the table's bound, the time limit, the job split, hazards that refuse a place, the flight
// lists, the rings' order, the path walks, and inline and batched trials giving one table.
#include <gtest/gtest.h>

#include <cmath>

#include "../Match/Harness/PoolRun.h"
#include "AIMoveSearchKit.h"
#include "AITestKit.h"
#include "../Vehicle/VehicleTestKit.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "Skurls/AI/AIDebug.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AINodeSearchJob.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsMan.h"

namespace
{
using AIMoveSearchKit::Join;
using AIMoveSearchKit::Rig;

int32_t Add(AIMoveSearch& search, int32_t parent, uint32_t kind, float x, float y, int32_t job = -1)
{
    AINodeRequest request;
    request.parent = parent;
    request.kind = kind;
    request.x = x;
    request.y = y;
    request.trialTime = 0.25f;
    request.job = job;
    return search.AddNode(request);
}

// From the middle of the floor with six seconds: walks right to the floor's end, a jump left
// and the walks from where it landed, each a node of its parent with its time; the start
// senses the creature it stands for, and the trials that tumbled marked their start nodes.
TEST(AIMoveSearch, TheFloorsWalksAndJumpsMakeTheTable)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Run(6.0f);
    const char* golden =
        "0: kind 24 parent -1 at -800.0,-84.0 time 0.000 hazards 20 dangers 0\n"
        "1: kind 1 parent 0 at -769.8,-84.0 time 0.883 hazards 0 dangers 0\n"
        "2: kind 1 parent 1 at -739.5,-84.0 time 1.667 hazards 0 dangers 0\n"
        "3: kind 1 parent 2 at -709.0,-84.0 time 2.450 hazards 0 dangers 0\n"
        "4: kind 1 parent 3 at -678.5,-84.0 time 3.217 hazards 0 dangers 4\n"
        "5: kind 1 parent 4 at -648.0,-84.0 time 3.983 hazards 0 dangers 4\n"
        "6: kind 1 parent 5 at -617.6,-84.0 time 4.767 hazards 0 dangers 0\n"
        "7: kind 2 parent 1 at -877.3,-85.0 time 2.283 hazards 0 dangers 0\n"
        "8: kind 0 parent 7 at -907.5,-85.0 time 3.167 hazards 0 dangers 4\n"
        "9: kind 1 parent 7 at -846.6,-85.0 time 2.967 hazards 0 dangers 0\n"
        "10: kind 0 parent 8 at -937.8,-85.0 time 3.950 hazards 0 dangers 4\n"
        "11: kind 0 parent 10 at -968.3,-85.0 time 4.733 hazards 0 dangers 0\n"
        "12: kind 0 parent 11 at -998.8,-85.0 time 5.500 hazards 0 dangers 0\n";
    EXPECT_EQ(Join(rig.Table()), golden);
    EXPECT_EQ(rig.search->GetLongestTime(), rig.search->GetTime(12));
    EXPECT_EQ(rig.search->FindFlightLanding(7), 7) << "a node on foot answers itself";
}

// The trials run on their own clock and ignore the hot seat, which holds only the real creature:
// a search twenty seconds into the match, or during the hot seat (where the computer player does
// its first thinking), reaches the places the same search reaches at the match's start, its jumps
// and flips among them.
TEST(AIMoveSearch, TheSearchReachesTheSamePlacesLateInTheMatchAndInTheHotSeat)
{
    struct Case
    {
        int framesBefore;
        bool hotSeat;
    };
    const Case cases[] = {{0, false}, {1200, false}, {0, true}, {1200, true}};
    std::string first;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.framesBefore << " frames before, hot seat " << c.hotSeat);
        Rig rig({FixtureLand::kFloorX, 100.0f});
        rig.Frames(c.framesBefore);
        BaseTurnStats* turn = BaseTurnStats::GetInstance();
        ASSERT_NE(turn, nullptr);
        turn->SetInHotSeat(c.hotSeat);
        rig.Run(6.0f);
        const std::string table = Join(rig.Table());
        uint32_t airborne = 0;
        for (uint32_t i = 1; i < rig.search->GetNodeCount(); ++i)
        {
            const uint32_t kind = rig.search->GetNode(int32_t(i))->kind;
            airborne += kind == kAIMove_JumpLeft || kind == kAIMove_JumpRight || kind == kAIMove_FlipLeft ||
                                kind == kAIMove_FlipRight
                            ? 1u
                            : 0u;
        }
        EXPECT_GT(airborne, 0u) << table;
        if (first.empty())
            first = table;
        else
            EXPECT_EQ(table, first);
    }
}

// Trials run inline and trials queued for the search's own batch reach the same table, bit for
// bit, and a second search of the same round does too.
TEST(AIMoveSearch, InlineAndBatchedTrialsGiveOneTable)
{
    std::vector<uint8_t> tables[3];
    for (int run = 0; run < 3; ++run)
    {
        Rig rig({FixtureLand::kFloorX, 100.0f}, 2, run != 0);
        EXPECT_EQ(rig.manager->IsThreaded(kSimulationKind_Traversal), run != 0);
        rig.Run(4.0f);
        tables[run] = rig.Bytes();
    }
    ASSERT_GT(tables[0].size(), sizeof(AIMoveNode));
    EXPECT_EQ(tables[1], tables[0]) << "batched";
    EXPECT_EQ(tables[2], tables[1]) << "again";
}

// The search's table as words, for a child process to hand back.
PoolRun::Trace TableWords(bool threaded)
{
    Rig rig({FixtureLand::kFloorX, 100.0f}, 4, threaded);
    rig.Run(4.0f);
    const std::vector<uint8_t> bytes = rig.Bytes();
    PoolRun::Trace words((bytes.size() + 3) / 4, 0u);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    return words;
}

// Run by the test below in a process of its own, the general pool started with its workers.
TEST(AIMoveSearch, DISABLED_PoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_AI_SEARCH_POOL", "HUX_AI_SEARCH_TRACE");
    ASSERT_FALSE(path.empty());
    PoolRun::WriteTrace(path, TableWords(true));
}

TEST(AIMoveSearch, TrialsOnEightWorkersGiveTheInlineTable)
{
    const PoolRun::Trace here = TableWords(false);
    ASSERT_GT(here.size(), 0u);
    const PoolRun::Trace pooled =
        PoolRun::InChild("AIMoveSearch.DISABLED_PoolRun", "HUX_AI_SEARCH_POOL", "HUX_AI_SEARCH_TRACE", 8);
    EXPECT_EQ(pooled, here);
}

TEST(AIMoveSearch, ATimeLimitOfZeroStartsNoTrial)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    EXPECT_TRUE(rig.search->Start(-1, -1, FixtureLand::kFloorX, -100.0f, 0.0f, 0.0f));
    EXPECT_EQ(rig.search->GetNodeCount(), 1u);
    for (uint32_t i = 0; i < rig.search->GetJobCount(); ++i)
    {
        EXPECT_TRUE(rig.search->GetJob(i)->IsFinished()) << i;
        EXPECT_EQ(rig.search->GetJob(i)->GetStartNode(), -1) << i;
    }
    EXPECT_TRUE(rig.search->Update(0.0f)) << "a limit of 0 ends the search";
    EXPECT_EQ(rig.search->GetNodeCount(), 1u);
}

// d = "AIVehicleTraversalSims": jobs below it take the on-foot rings; d at or past the job
// count gives 1.
TEST(AIMoveSearch, TheJobSplitGivesTheOnFootRingsToTheJobsBelowIt)
{
    struct Case
    {
        const char* setting;
        uint32_t split;
    };
    const Case cases[] = {{"AIVehicleTraversalSims = 3;", 3}, {"AIVehicleTraversalSims = 4;", 1},
                          {"AIVehicleTraversalSims = nope;", 1}, {"", 1}};
    for (const Case& c : cases)
    {
        Rig rig({FixtureLand::kFloorX, 100.0f}, 4, false, c.setting);
        rig.Prepare();
        ASSERT_EQ(rig.search->GetJobCount(), 4u);
        EXPECT_EQ(rig.search->GetVehicleJobStart(), c.split) << c.setting;
        EXPECT_FALSE(rig.search->Start(-1, -1, FixtureLand::kFloorX, -100.0f, 0.0f, 5.0f));
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(rig.search->GetJob(i)->GetStartNode() == 0, i < c.split) << c.setting << " job " << i;
    }
}

// A mine where a trial came to rest: the place is refused, and the manager hears of it.
TEST(AIMoveSearch, AMineAtAReachedPlaceRefusesTheNodeAndRaisesItsEvent)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    HuxPtr<Skurl> mine = rig.Creature(5, {FixtureLand::kFloorX + 150.0f, 100.0f});
    rig.Frames(5);
    rig.Physics()->ChangeGroup(mine.Get(), kGroup_Mine);
    rig.Prepare();
    rig.search->StartUntimed(-1, -1, FixtureLand::kFloorX, -100.0f, 0.0f);
    rig.manager->TakeEvents();
    const XVector2f at = mine->GetWorldPosition();
    EXPECT_EQ(Add(*rig.search, 0, kAIMove_WalkRight, at.x, at.y), -1);
    EXPECT_EQ(rig.manager->TakeEvents(), 1u << 10);
    EXPECT_EQ(Add(*rig.search, 0, kAIMove_WalkRight, at.x + 400.0f, at.y), 1) << "away from it";
    EXPECT_EQ(rig.manager->TakeEvents(), 0u);
}

// The table holds 160 places: the 161st is never made, and a slice that fills it ends the search.
TEST(AIMoveSearch, TheHundredAndSixtiethNodeEndsTheSearch)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    AIMoveSearch& search = *rig.search;
    // The start node's first trial runs in world 0 while 158 far places fill the table.
    search.Start(-1, -1, FixtureLand::kFloorX, rig.real->GetWorldPosition().y, 0.0f, 30.0f);
    for (uint32_t i = 1; i < AIMoveSearch::kMaxNodes - 1; ++i)
        ASSERT_EQ(Add(search, 0, kAIMove_WalkLeft, -20000.0f - 100.0f * float(i), 5000.0f), int32_t(i));
    ASSERT_EQ(search.GetNodeCount(), 159u);
    bool done = false;
    for (int slice = 0; slice < 2000 && !done; ++slice)
        done = search.Update();
    EXPECT_TRUE(done);
    EXPECT_EQ(search.GetNodeCount(), 160u);
    EXPECT_EQ(Add(search, 0, kAIMove_WalkLeft, 0.0f, 5000.0f), -1);
    for (uint32_t family = 0; family < AIMoveSearch::kFamilies; ++family)
        for (uint32_t ring = 0; ring < AIMoveSearch::kRings; ++ring)
            EXPECT_TRUE(search.GetRing(family, ring).IsEmpty()) << family << " " << ring;
    for (uint32_t i = 0; i < search.GetJobCount(); ++i)
        EXPECT_TRUE(search.GetJob(i)->IsFinished()) << i;
}

// Landings on foot fill the landing list to the level's size: then no flight may start and no
// further landing is made.
TEST(AIMoveSearch, AFullLandingListRefusesLandingsAndFlights)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    AIMoveSearch& search = *rig.search;
    const uint32_t most = search.GetMaxLandings();
    ASSERT_GT(most, 0u);
    search.StartUntimed(-1, -1, -20000.0f, 5000.0f, 0.0f);
    EXPECT_TRUE(search.CanFly(-1, 0));
    for (uint32_t i = 0; i < most; ++i)
    {
        const int32_t landing = Add(search, 0, kAIMove_FlyLanding, -20000.0f - 500.0f * float(i + 1), 5000.0f);
        ASSERT_GE(landing, 0) << i;
        EXPECT_EQ(search.GetLandingCount(), i) << "listed once a ground move leaves it";
        ASSERT_GE(Add(search, landing, kAIMove_WalkLeft, -20100.0f - 500.0f * float(i + 1), 5000.0f), 0);
        EXPECT_TRUE(search.IsUsableForEquip(landing, 0));
    }
    EXPECT_EQ(search.GetLandingCount(), most);
    EXPECT_EQ(Add(search, 0, kAIMove_FlyLanding, -40000.0f, 5000.0f), -1);
    EXPECT_FALSE(search.CanFly(-1, 0));
    EXPECT_FALSE(search.CanFly(3, 0)) << "nor a vehicle";
}

// Once the search reaches a helicopter, that helicopter alone may fly: its first node queues
// the take-off and the way out, and neither the creature nor another vehicle takes off.
TEST(AIMoveSearch, AReachedHelicopterStopsEveryOtherFlight)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    HuxPtr<VehicleMan> vehicles = rig.world.round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    HuxPtr<VehicleTesting::PartsVehicle> helicopter = VehicleTesting::PartsVehicle::Make(uint32_t(kVehicle_Helicopter));
    vehicles->SetVehicle(5, helicopter.Get());
    rig.Prepare();
    AIMoveSearch& search = *rig.search;
    search.StartUntimed(-1, -1, -20000.0f, 5000.0f, 0.0f);
    EXPECT_TRUE(search.CanFly(-1, 0));
    EXPECT_TRUE(search.CanFly(3, 0));
    AINodeRequest enter;
    enter.parent = 0;
    enter.kind = kAIMove_EnterVehicle;
    enter.vehicle = 5;
    enter.x = -20100.0f;
    enter.y = 5000.0f;
    const int32_t inside = search.AddNode(enter);
    ASSERT_EQ(inside, 1);
    EXPECT_EQ(search.GetFirstNodeOfVehicle(5), inside);
    EXPECT_FALSE(search.CanFly(-1, 0)) << "not on foot";
    EXPECT_FALSE(search.CanFly(3, inside)) << "nor another vehicle";
    EXPECT_TRUE(search.CanFly(5, inside));
    const AIWorkQueue& flights = search.GetRing(1, 4);
    ASSERT_EQ(flights.GetCount(), 2);
    EXPECT_EQ(flights.At(0), uint32_t(inside));
    EXPECT_EQ(flights.At(1), uint32_t(kAIMove_FlyStart));
    const AIWorkQueue& out = search.GetRing(1, 0);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out.At(1), uint32_t(kAIMove_ExitVehicle));
    vehicles->SetVehicle(5, nullptr);
}

// Match mode 3 tries the jump rings before the walk rings.
TEST(AIMoveSearch, MatchModeThreeTakesTheRingsInItsOwnOrder)
{
    for (uint32_t mode : {1u, 3u})
    {
        Rig rig({FixtureLand::kFloorX, 100.0f});
        MatchSpec::BeginEdit();
        MatchSpec::SetMatchType(mode);
        MatchSpec::EndEdit();
        rig.Prepare();
        const XVector2f at = rig.real->GetWorldPosition();
        rig.search->Start(-1, -1, at.x, at.y, 0.0f, 5.0f);
        EXPECT_EQ(rig.search->GetJob(0)->GetMoveKind(), mode == 3 ? uint32_t(kAIMove_JumpLeft) : 0u) << mode;
    }
}

TEST(AIMoveSearch, TheFirstStepIsTheChildOfAOnTheWayToBAndNoneOffIt)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    AIMoveSearch& search = *rig.search;
    search.StartUntimed(-1, -1, -20000.0f, 5000.0f, 0.0f);
    const int32_t a = Add(search, 0, kAIMove_WalkLeft, -20100.0f, 5000.0f);
    const int32_t b = Add(search, a, kAIMove_WalkLeft, -20200.0f, 5000.0f);
    const int32_t c = Add(search, b, kAIMove_WalkLeft, -20300.0f, 5000.0f);
    const int32_t other = Add(search, 0, kAIMove_WalkRight, -19900.0f, 5000.0f);
    struct Case
    {
        int32_t from, to, step;
    };
    const Case cases[] = {{0, c, a}, {a, c, b}, {b, c, c}, {c, c, -1}, {-1, c, -1},
                          {other, c, -1}, {c, a, -1}, {0, 999, -1}};
    for (const Case& k : cases)
        EXPECT_EQ(search.GetFirstStep(k.from, k.to), k.step) << k.from << " to " << k.to;
    EXPECT_EQ(search.GetTime(c), 0.75f);
    EXPECT_EQ(search.GetTime(999), -1.0f);
    EXPECT_EQ(search.GetKind(999), 24u);
    EXPECT_EQ(search.GetArrivalRadius(999), 30.0f);
}

TEST(AIMoveSearch, TheSharedRulesOfTheTrials)
{
    EXPECT_EQ(AIMoveSearch::GetStepLimit(false, true), 60u);
    EXPECT_EQ(AIMoveSearch::GetStepLimit(true, true), 80u);
    EXPECT_EQ(AIMoveSearch::GetStepLimit(false, false), 80u);
    EXPECT_EQ(AIMoveSearch::GetStepLimit(true, false), 100u);
    EXPECT_EQ(AIMoveSearch::GetRestSteps(), 36u);
    const uint32_t bits[] = {0, 2, 4, 1, 0x800, 0x4000, 0};
    for (int32_t kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(AIMoveSearch::CrateKindToBits(kind), bits[kind]) << kind;
    EXPECT_EQ(AIMoveSearch::CrateKindToBits(-1), 0u);
    EXPECT_EQ(AIMoveSearch::GetArrivalRadiusForKind(kAIMove_FlyLeft), 120.0f);
    EXPECT_EQ(AIMoveSearch::GetArrivalRadiusForKind(kAIMove_FlyLanding), 30.0f);
}
} // namespace

namespace
{
// The turn processor makes its search over the manager it uses, once, and publishes it.
TEST(AIMoveSearch, TheTurnProcessorMakesItsSearchOverItsManager)
{
    AITestKit::Rig rig;
    AIProcessor& processor = rig.processor();
    AIMoveSearch& search = processor.GetMoveSearch();
    EXPECT_EQ(search.GetSimulation(), &rig.simulation);
    EXPECT_EQ(AIMoveSearch::GetInstance(), &search);
    EXPECT_EQ(&processor.GetMoveSearch(), &search) << "kept";
    EXPECT_EQ(search.GetJobCount(), rig.simulation.GetWorldCount(kSimulationKind_Traversal));
    processor.UseSimulationManager(nullptr);
    AIMoveSearch& own = processor.GetMoveSearch();
    EXPECT_EQ(own.GetSimulation(), processor.GetSimulation());
    EXPECT_EQ(AIMoveSearch::GetInstance(), &own);
    processor.UseSimulationManager(&rig.simulation);
}
} // namespace

// The destination is the best-scored node that ends on foot, the first of a tie, never the start
// nor a node in flight; the debug drawing is cleared and shows it with one white marker.
TEST(AIMoveSearch, TheBestNodeEndsOnFootTakesTheFirstOfATieAndIsMarked)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    AIMoveSearch& search = *rig.search;
    HuxPtr<AIDebug> debug = MatchHarness::Harness::Make<AIDebug>(CLSID_AIDebug);
    ASSERT_TRUE(debug);
    debug->SetEnabled(true);
    debug->RenderUpdate(0.0f);
    ASSERT_TRUE(debug->IsReady());
    debug->AddMarker(255, 0, 0, 255, 1.0f, 2.0f, 3.0f);
    debug->AddMarker(255, 0, 0, 255, 1.0f, 2.0f, 3.0f);
    search.StartUntimed(-1, -1, -20000.0f, 5000.0f, 0.0f);
    EXPECT_EQ(search.FindBestNode(), 0) << "only the start";
    const int32_t walk = Add(search, 0, kAIMove_WalkLeft, -20100.0f, 5000.0f);
    const int32_t fly = Add(search, 0, kAIMove_FlyLeft, -20300.0f, 5200.0f);
    const int32_t jump = Add(search, walk, kAIMove_JumpLeft, -20500.0f, 5000.0f);
    const int32_t tie = Add(search, jump, kAIMove_WalkRight, -20400.0f, 5000.0f);
    ASSERT_TRUE(walk > 0 && fly > 0 && jump > 0 && tie > 0);
    search.GetNode(0)->totalScore = 50.0f;
    search.GetNode(walk)->totalScore = -1.0f;
    search.GetNode(fly)->totalScore = 9.0f;
    search.GetNode(jump)->totalScore = 3.0f;
    search.GetNode(tie)->totalScore = 3.0f;
    EXPECT_EQ(search.FindBestNode(), jump);
    EXPECT_EQ(debug->GetNextMarker(), 1u) << "cleared, then one marker";
    const AIDebug::Marker marker = debug->GetMarker(0);
    EXPECT_EQ(marker.x, -20500.0f);
    EXPECT_EQ(marker.y, 5000.0f);
    EXPECT_EQ(marker.radius, 10.0f);
    EXPECT_EQ(marker.red + marker.green + marker.blue + marker.alpha, 4u * 255u);
    search.GetNode(jump)->totalScore = -5.0f;
    search.GetNode(tie)->totalScore = -5.0f;
    EXPECT_EQ(search.FindBestNode(), walk) << "a negative best is still the best";
    // A score that is no number is never the highest, not even as the first candidate.
    search.GetNode(walk)->totalScore = std::nanf("");
    EXPECT_EQ(search.FindBestNode(), jump);
    search.GetNode(jump)->totalScore = std::nanf("");
    search.GetNode(tie)->totalScore = std::nanf("");
    EXPECT_EQ(search.FindBestNode(), 0) << "none scored";
}
