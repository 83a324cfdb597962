// The turn statistics: the block and its fill bytes, the published queries, the accessors that
// do more than store, the water's start and mirror, the hot seat's trace, and the wind's choice
// with the draws it takes from the logical generator.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "Skurls/Match/Flow/BaseTurnLogic.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "StatsTestKit.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"

using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
// Each call attaches another record to the harness's task tree by class id. The returned pointer
// is not the sole tie: a test that wants the record gone also has to detach it from harness.root,
// as the water test does.
HuxPtr<BaseTurnStats> MakeStats(Harness& harness)
{
    return harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
}

TEST(BaseTurnStatsTest, ANewRecordHoldsItsInitialValuesAndTheFillInItsReservedBytes)
{
    // The static queries are asked before a record is attached, so they have to answer without an
    // instance: turn 0 and team -1.
    Harness harness;
    EXPECT_EQ(BaseTurnStats::GetTurnNumber(), 0u) << "no record";
    EXPECT_EQ(BaseTurnStats::GetCurrentTeam(), -1) << "no record";
    HuxPtr<BaseTurnStats> stats = MakeStats(harness);
    ASSERT_TRUE(stats);
    EXPECT_EQ(BaseTurnStats::GetInstance(), stats.Get());
    // The saved image is 97 bytes. The checks below are by byte offset, so moving a field in the
    // block breaks them even when its accessor still works. Byte 96 lies outside the loop that
    // looks for zeros.
    const std::vector<uint8_t> bytes = Saved(stats.Get());
    ASSERT_EQ(bytes.size(), 97u);
    // A fixed fill in the reserved bytes makes two new records save the same image. Left unset,
    // these bytes could differ between runs and make equal states compare as different.
    for (size_t offset : {46u, 47u, 57u, 58u, 59u, 79u, 91u})
        EXPECT_EQ(bytes[offset], 0xCD) << offset;
    // Floats are compared by bit pattern, which is exact and tells -0.0 from 0.0. Here -1.0f must
    // be stored as 0xBF800000.
    EXPECT_EQ(At<uint32_t>(bytes, 4), std::bit_cast<uint32_t>(-1.0f)) << "untimed";
    EXPECT_EQ(At<int32_t>(bytes, 20), -1);
    EXPECT_EQ(At<uint32_t>(bytes, 28), std::bit_cast<uint32_t>(WS_System::kInitialWaterLevel));
    EXPECT_EQ(At<uint32_t>(bytes, 32), std::bit_cast<uint32_t>(WS_System::kInitialWaterLevel));
    EXPECT_EQ(bytes[42], 1) << "attack made";
    EXPECT_EQ(At<uint32_t>(bytes, 48), std::bit_cast<uint32_t>(5.0f)) << "retreat time";
    EXPECT_EQ(bytes[77], 1) << "the turn clock runs";
    EXPECT_EQ(At<int32_t>(bytes, 80), -1);
    EXPECT_EQ(At<int32_t>(bytes, 84), -1);
    // This sweep finds nonzero bytes that the checks above do not name. The condition lists the
    // offsets with a nonzero start, four bytes for a 32-bit value, so 48 to 51 are skipped for the
    // 5.0f at 48. A new field with a nonzero start has to be added here as well as checked above.
    for (size_t offset = 0; offset < 96; ++offset)
    {
        const bool set = (offset >= 4 && offset < 8) || (offset >= 20 && offset < 24) ||
                         (offset >= 28 && offset < 36) || offset == 42 || offset == 46 || offset == 47 ||
                         (offset >= 48 && offset < 52) || (offset >= 57 && offset < 60) || offset == 77 ||
                         offset == 79 || (offset >= 80 && offset < 88) || offset == 91;
        if (!set)
        {
            EXPECT_EQ(bytes[offset], 0) << offset;
        }
    }
    EXPECT_STREQ(stats->GetSnapshotFieldName(95), "BaseTurnStats");
    // A new record counts as a new turn from the start: the latch is set although the turn number
    // is still 0 until the first increment.
    EXPECT_TRUE(stats->IsNewTurnLatched());
    EXPECT_EQ(BaseTurnStats::GetTurnNumber(), 0u);
    stats->IncrementTurnNumber();
    stats->SetCurrentTeam(2);
    EXPECT_EQ(BaseTurnStats::GetTurnNumber(), 1u);
    EXPECT_EQ(BaseTurnStats::GetCurrentTeam(), 2);
    // The same two values are read back from the image, which ties the turn number to offset 0 and
    // the current team to offset 8.
    EXPECT_EQ(At<uint32_t>(Saved(stats.Get()), 0), 1u);
    EXPECT_EQ(At<int32_t>(Saved(stats.Get()), 8), 2);
}

// "A missing key leaves the value as it was": tuning keys the variables lack are 0.
TEST(BaseTurnStatsTest, TuningValuesTheVariablesLackStartAtZero)
{
    // The table exists but holds neither wind nor water keys, so the zeros below come from missing
    // keys and not from a missing table.
    HarnessOptions options;
    options.gameVars = "GameVars = { Unrelated = 1; }";
    Harness harness(options);
    HuxPtr<BaseTurnStats> stats = MakeStats(harness);
    EXPECT_EQ(stats->GetWindSegments(), 0u);
    EXPECT_EQ(stats->GetFarWindSegments(), 0u);
    for (uint32_t setting = 0; setting < 5; ++setting)
        EXPECT_EQ(stats->GetWaterRiseAmount(setting), 0.0f) << setting;

    // The defaults are put in while the first record exists, and a second record is made to read
    // them at its own start.
    Harness::SetGameVars(kDefaultGameVars);
    HuxPtr<BaseTurnStats> read = MakeStats(harness);
    EXPECT_EQ(read->GetWindSegments(), 10u);
    EXPECT_EQ(read->GetFarWindSegments(), 4u);
    EXPECT_EQ(read->GetWaterRiseAmount(0), 0.0f);
    EXPECT_EQ(read->GetWaterRiseAmount(2), 25.0f);
    EXPECT_EQ(read->GetWaterRiseAmount(3), 50.0f);
    EXPECT_EQ(read->GetWaterRiseAmount(4), 0.0f);
}

struct AccessorCase
{
    // GoogleTest uses this as the test's suffix, so it has to be unique and made of letters and
    // digits, without spaces.
    const char* name;
    // A check folds its steps into one bool, so a failure names the case but not the step that
    // went wrong.
    std::function<bool(BaseTurnStats*, Harness&)> check;
};

class TurnAccessorTest : public ::testing::TestWithParam<AccessorCase>
{
};

TEST_P(TurnAccessorTest, Behaves)
{
    Harness harness;
    // The match is described before the record is made. The cases below count on teams 0 and 1
    // existing and on team 1 being in alliance 1.
    Describe({0, 1});
    HuxPtr<BaseTurnStats> stats = MakeStats(harness);
    EXPECT_TRUE(GetParam().check(stats.Get(), harness)) << Text();
}

INSTANTIATE_TEST_SUITE_P(
    Accessors, TurnAccessorTest,
    ::testing::Values(
        AccessorCase{"DamageCountsOnlyOnceAnAttackIsMade",
                     [](BaseTurnStats* s, Harness&)
                     {
                         // A new record starts with its attack mark set (byte 42), so the mark is
                         // cleared first. Damage reported then is dropped, not kept for later: the
                         // flag has to be set again once the attack is made.
                         s->SetAttackMade(false);
                         s->SetDamageDealt(true);
                         const bool ignored = !s->WasDamageDealt();
                         s->SetAttackMade(true);
                         s->SetDamageDealt(true);
                         return ignored && s->WasDamageDealt();
                     }},
        AccessorCase{"PendingDamageMarksTheAttack",
                     [](BaseTurnStats* s, Harness&)
                     {
                         // Setting pending damage also sets the attack mark, but clearing it must
                         // leave that mark alone. Both directions are tried from a cleared mark.
                         s->SetAttackMade(false);
                         s->SetDamagePending(false);
                         const bool untouched = !s->IsAttackMade();
                         s->SetDamagePending(true);
                         return untouched && s->IsAttackMade() && s->IsDamagePending();
                     }},
        AccessorCase{"RetreatIsOverOnlyAtExactlyZero",
                     [](BaseTurnStats* s, Harness&)
                     {
                         // Two ways lead to a finished retreat: being in retreat time with the
                         // clock at exactly 0, or a requested retreat. At 0.01 the retreat still
                         // runs. With the clock still at 0 but retreat time off, the answer is no
                         // until the request is made.
                         s->SetInRetreatTime(true);
                         s->SetTurnTime(0.01f);
                         const bool running = s->IsRetreating() && !s->IsRetreatOver();
                         s->SetTurnTime(0.0f);
                         const bool over = s->IsRetreatOver();
                         s->SetInRetreatTime(false);
                         const bool notRetreating = !s->IsRetreatOver();
                         s->SetRetreatRequested(true);
                         return running && over && notRetreating && s->IsRetreatOver();
                     }},
        AccessorCase{"AGadgetsBusyMarkOutlivesItByAFrame",
                     [](BaseTurnStats* s, Harness&)
                     {
                         // The two ways of clearing differ. SetGadgetBusy(false) takes effect at
                         // once, while ClearGadgetBusy needs two calls: the first leaves the mark
                         // readable and the second removes it.
                         s->SetGadgetBusy(true);
                         s->SetGadgetBusy(false);
                         const bool cleared = !s->IsGadgetBusy();
                         s->SetGadgetBusy(true);
                         s->ClearGadgetBusy();
                         const bool stillBusy = s->IsGadgetBusy();
                         s->ClearGadgetBusy();
                         return cleared && stillBusy && !s->IsGadgetBusy();
                     }},
        AccessorCase{"TheNewTurnLatchGoesTheFrameAfterItWasSeen",
                     [](BaseTurnStats* s, Harness& h)
                     {
                         // An unseen latch survives any number of frames here. Once marked seen it
                         // still reads as set for the rest of that frame, so later readers in the
                         // frame get the same answer, and the next frame drops it.
                         h.Frame();
                         const bool kept = s->IsNewTurnLatched();
                         s->MarkNewTurnSeen();
                         const bool stillThisFrame = s->IsNewTurnLatched();
                         h.Frame();
                         const bool gone = !s->IsNewTurnLatched();
                         // Setting the latch after the mark cancels the mark. Otherwise a new turn
                         // latched in the same frame would be lost at the next one before it was
                         // seen.
                         s->MarkNewTurnSeen();
                         s->SetNewTurnLatch();
                         h.Frame();
                         const bool unseenStays = s->IsNewTurnLatched();
                         return kept && stillThisFrame && gone && unseenStays;
                     }},
        AccessorCase{"TheGadgetHintLatchGoesTheFrameAfterItWasSeen",
                     [](BaseTurnStats* s, Harness& h)
                     {
                         // Unlike the new turn latch, which a new record already holds, this one
                         // is set by the test first. It then follows the same rule: kept while
                         // unseen, gone the frame after it was marked.
                         s->LatchGadgetHint();
                         h.Frame();
                         const bool kept = s->IsGadgetHintLatched();
                         s->MarkGadgetHintSeen();
                         h.Frame();
                         return kept && !s->IsGadgetHintLatched();
                     }},
        AccessorCase{"TheCurrentTeamIsAComputersOnlyWhenItIsOne",
                     [](BaseTurnStats* s, Harness&)
                     {
                         // Team 1 becomes a computer's through its AI character in the match
                         // description. The -1 case matters because no team is current then, and
                         // it must answer false rather than look up a team.
                         MatchSpec::SetTeamAICharacter(1, "Dim");
                         s->SetCurrentTeam(-1);
                         const bool none = !s->IsCurrentTeamComputer();
                         s->SetCurrentTeam(0);
                         const bool human = !s->IsCurrentTeamComputer();
                         s->SetCurrentTeam(1);
                         return none && human && s->IsCurrentTeamComputer();
                     }},
        AccessorCase{"TheAttackersAllianceIsItsTeams",
                     [](BaseTurnStats* s, Harness&)
                     {
                         s->SetAttacker(1, 5);
                         return s->GetAttackerTeam() == 1 && s->GetAttackerSkurl() == 5 &&
                                s->GetAttackerAlliance() == 1;
                     }},
        AccessorCase{"AScaledWindAsksThePhysicsManager",
                     [](BaseTurnStats* s, Harness& h)
                     {
                         // Mode 1 at strength 8 gives 8 / 10 to the right, 0.8. The log is cleared
                         // after the choice because choosing also writes sound lines. The unscaled
                         // read must then leave the log empty, and the scaled one must ask for the
                         // factor exactly once and return 0.8 * 0.5.
                         h.physics->windScale = 0.5f;
                         MatchSpec::SetWindEnabled(true);
                         s->ChooseWind(1, 8);
                         ClearLog();
                         const bool plain = s->GetWindStrength(false) == 0.8f && Lines().empty();
                         return plain && s->GetWindStrength(true) == 0.8f * 0.5f &&
                                LinesWith("PhysicsMan.GetWindScale").size() == 1;
                     }},
        AccessorCase{"ATurnActionIsUnderwayWhileAnyOfItsMarksIs",
                     [](BaseTurnStats* s, Harness&)
                     {
                         // Each pass sets one mark and clears the other four, so every mark has to
                         // be enough by itself. The first read, before any is set, shows that a
                         // new record has no action underway.
                         bool all = !s->IsTurnActionUnderway();
                         for (int mark = 0; mark < 5; ++mark)
                         {
                             s->SetTurnInProgress(mark == 0);
                             s->SetInHotSeat(mark == 1);
                             s->SetInRetreatTime(mark == 2);
                             s->SetRetreatRequested(mark == 3);
                             s->SetUsedWeapon(mark == 4);
                             all = all && s->IsTurnActionUnderway();
                         }
                         return all;
                     }}),
    [](const ::testing::TestParamInfo<AccessorCase>& info) { return info.param.name; });

TEST(BaseTurnStatsTest, AChangeOfTheHotSeatRequestPassesTheDesyncTracePoint)
{
    Harness harness;
    HuxPtr<BaseTurnStats> stats = MakeStats(harness);
    // Two of the four calls change the value. The first false matches the initial state and the
    // second true repeats the first, so neither is traced, and the log holds one line with 1 and
    // one with 0.
    ClearLog();
    stats->EndOfHotSeatRequested(false);
    stats->EndOfHotSeatRequested(true);
    stats->EndOfHotSeatRequested(true);
    stats->EndOfHotSeatRequested(false);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"NetGame.LogSyncPoint(BaseTurnStats::EndOfHotSeatRequested, 1)",
                                                 "NetGame.LogSyncPoint(BaseTurnStats::EndOfHotSeatRequested, 0)"}));
    EXPECT_FALSE(stats->IsEndOfHotSeatRequested());
}

// The round logic makes the turn logic, and with it the record, before the landscape manager:
// then both levels start at the world's. With a landscape manager, its bounds' fourth value.
TEST(BaseTurnStatsTest, TheWaterStartsAtTheLandscapesBottomOrElseTheWorldsLevel)
{
    Harness harness;
    // The level is set before the logic is attached, because the record takes its start from the
    // world while the logic is being made.
    WS_System::GetInstance()->SetWaterLevel(-300.0f);
    HuxPtr<BaseTurnLogic> logic = harness.Attach<BaseTurnLogic>(CLSID_BaseTurnLogic);
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(BaseTurnStats::GetWaterLevel(false), -300.0f);
    EXPECT_EQ(stats->GetTargetWaterLevel(), -300.0f);
    // The flag asks for the level with its sign turned, so -300 reads as 300. SetWaterLevel takes
    // the same flag for its input.
    EXPECT_EQ(BaseTurnStats::GetWaterLevel(true), 300.0f) << "flipped";

    // The landscape has to exist with its bounds filled in before the record is made. The log is
    // cleared in between so that the single bounds query counted below belongs to the record's
    // start.
    harness.MakeLandscape()->bounds[3] = -1500.0f;
    ClearLog();
    HuxPtr<BaseTurnStats> withLand = MakeStats(harness);
    EXPECT_EQ(LinesWith("LandscapeMan.GetWorldBounds").size(), 1u);
    EXPECT_EQ(BaseTurnStats::GetWaterLevel(false), -1500.0f);
    EXPECT_EQ(withLand->GetTargetWaterLevel(), -1500.0f);
    EXPECT_EQ(WS_System::GetInstance()->GetWaterLevel(), -1500.0f) << "mirrored at once";
}

TEST(BaseTurnStatsTest, TheWaterIsMirroredIntoTheWorldAndBackAfterALoad)
{
    Harness harness;
    HuxPtr<BaseTurnStats> stats = MakeStats(harness);
    // A flipped 640 is stored as -640, and the world receives the stored value, not the argument.
    BaseTurnStats::SetWaterLevel(true, 640.0f);
    EXPECT_EQ(BaseTurnStats::GetWaterLevel(false), -640.0f);
    EXPECT_EQ(WS_System::GetInstance()->GetWaterLevel(), -640.0f);
    const std::vector<uint8_t> saved = Saved(stats.Get());
    // Moving the water to 10 after the save makes the two steps of a load tell apart: LoadSnapshot
    // restores the record's bytes but leaves the world at 10, and PostSnapshotLoad then copies
    // -640 into the world. A caller that leaves out the second step has a record and a world that
    // disagree.
    BaseTurnStats::SetWaterLevel(false, 10.0f);
    EXPECT_EQ(WS_System::GetInstance()->GetWaterLevel(), 10.0f);
    ASSERT_EQ(stats->LoadSnapshot(saved.data()), 97u);
    EXPECT_EQ(WS_System::GetInstance()->GetWaterLevel(), 10.0f) << "the load writes bytes only";
    stats->PostSnapshotLoad();
    EXPECT_EQ(WS_System::GetInstance()->GetWaterLevel(), -640.0f);
    // With the record detached and its pointer released, nothing is published any more. The static
    // query then falls back to the world's level, still -640 from the mirror.
    TaskMan::DetachChild(harness.root, stats);
    stats.Reset();
    EXPECT_EQ(BaseTurnStats::GetInstance(), nullptr);
    EXPECT_EQ(BaseTurnStats::GetWaterLevel(false), -640.0f) << "the world's level without a record";
}

// ---- the wind ----

struct WindCase
{
    const char* name;
    bool enabled;
    // 0 draws the side, 1 blows right, 2 blows left, and 3 gives no direction, so its wind is 0
    // whatever the strength.
    int32_t mode;
    // Tenths of full wind: 7 means 0.7. Zero does not mean calm but asks for a random number of
    // steps.
    int32_t strength;
    bool creature;
    // Read by the test when a creature is set. It lowers the step count only when the creature
    // stands downwind of the world's centre.
    float x;
    // Both the divisor of the random step and the largest step count, in the cases where the
    // creature's position does not lower it.
    uint32_t segments;
    // The step count left at the downwind edge. With 10 segments and 4 here, wind to the right and
    // edges at 4096 either side, x = 0 keeps 10, x = 2048 is halfway and gives 10 - 6 / 2 = 7, and
    // x = 4096 gives 4. A creature beyond the edge counts as standing on it.
    uint32_t far;
    // What the choice must take: a float draw (mode 0), then n for GetInt(n + 1) (-1: none).
    bool floatDraw;
    // Sixty-four bits wide so that -1 for no draw and the count 0xFFFFFFFF both fit. A value of 0
    // still means a draw, GetInt(1), which moves the generator although its result can only be 0.
    int64_t steps;
    // The direction when no float is drawn.
    float direction;
    // The world's left and right edges (a landscape manager's), or the default world's.
    float left = -4096.0f;
    // The test makes a landscape when either edge differs from its default. Equal edges give a
    // world of no width, where the position has to be handled without dividing by that width.
    float right = 4096.0f;
};

class WindTest : public ::testing::TestWithParam<WindCase>
{
};

// The expected wind is worked out first with the test's own draws. The generator is then seeded
// alike and ChooseWind is run, so both the result and the generator's final state can be compared.
TEST_P(WindTest, TheWindAndTheDrawsItTakes)
{
    const WindCase& c = GetParam();
    char vars[128];
    std::snprintf(vars, sizeof(vars), "GameVars = { NumWindSegments = %u; FarMapWindSegments = %u; }", c.segments,
                  c.far);
    HarnessOptions options;
    options.gameVars = vars;
    Harness harness(options);
    Describe({0, 1}, 0, 0, c.enabled);
    if (c.left != -4096.0f || c.right != 4096.0f)
    {
        // The landscape, like the current creature below, is in place before the record is made.
        FakeLandscapeMan* land = harness.MakeLandscape();
        land->bounds[0] = c.left;
        land->bounds[2] = c.right;
    }
    if (c.creature)
    {
        harness.skurls->current = new FakeSkurl;
        harness.skurls->current->x = c.x;
    }
    HuxPtr<BaseTurnStats> stats = MakeStats(harness);

    // The draws the rules ask for, from the same seed.
    LogicalRandom::Seed(4242);
    float direction = c.direction;
    // The side is drawn before the steps. Both come from one generator, so drawing them in the
    // other order would give other values.
    if (c.floatDraw)
        direction = LogicalRandom::GetFloat() > 0.5f ? 1.0f : -1.0f;
    float expected = 0.0f;
    // A fixed strength takes no step draw, even in mode 0, where the side is still drawn.
    if (c.strength != 0)
        expected = static_cast<float>(c.strength) / 10.0f * direction;
    else if (c.steps >= 0)
    {
        const uint32_t n = static_cast<uint32_t>(c.steps);
        // GetInt's bound is exclusive, so n + 1 lets the full n come up. For n = 0xFFFFFFFF the
        // sum would wrap to 0, so n itself is the bound.
        const uint32_t k = LogicalRandom::GetInt(n < 0xFFFFFFFFu ? n + 1 : n);
        // Without segments the draw above is still taken, but the wind stays 0 and nothing is
        // divided by zero.
        if (c.segments != 0)
            expected = static_cast<float>(k) / static_cast<float>(c.segments) * direction;
    }
    // Both ways of choosing can pass 1: strength 25 gives 2.5, and 10 steps over 4 segments also
    // give 2.5. Either is held to 1.
    expected = expected > 1.0f ? 1.0f : expected < -1.0f ? -1.0f : expected;
    // A copy, not the pointer, because seeding again below overwrites the live state.
    const LogicalRandomState after = *LogicalRandom::GetState();

    LogicalRandom::Seed(4242);
    ClearLog();
    stats->ChooseWind(c.mode, c.strength);
    // A draw too many or too few would leave another state here, and every later logical draw in a
    // match would shift with it.
    EXPECT_EQ(std::memcmp(LogicalRandom::GetState(), &after, sizeof(after)), 0) << "the draws taken";
    // The bit comparison also fixes the sign of zero: a step of 0 blowing left is 0 * -1 = -0.0,
    // not 0.0.
    EXPECT_EQ(std::bit_cast<uint32_t>(stats->GetWindStrength(false)), std::bit_cast<uint32_t>(expected))
        << stats->GetWindStrength(false) << " against " << expected;
    EXPECT_GE(stats->GetWindStrength(false), -1.0f);
    EXPECT_LE(stats->GetWindStrength(false), 1.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(WS_System::GetInstance()->GetWind()), std::bit_cast<uint32_t>(expected));
    char strength[96];
    // The sound receives ten times the signed wind, so 0.5 to the left is sent as -5. Nine
    // significant digits are enough to tell any two floats apart.
    std::snprintf(strength, sizeof(strength), "Sound(Skurls/Weapons/Wind).SetParameter(Strength, %.9g)",
                  10.0f * expected);
    // The order is part of the check: ask whether the sound plays, start it, then set its
    // strength. Disabled wind goes through the same three steps.
    EXPECT_EQ(LinesWith("Sound("), (std::vector<std::string>{"Sound(Skurls/Weapons/Wind).IsPlaying -> 0",
                                                             "Sound(Skurls/Weapons/Wind).Play", strength}));
}

// Names state the rule a row holds. Rows with a fixed strength or disabled wind expect no step
// draw. In ModeThreeGivesNoWindButTakesItsSteps the wind is 0 but the generator must still
// advance. In FarAboveTheSegmentsDoesNotWrap the far count exceeds the segments, 10 against 4, so
// an unsigned 4 - 10 would wrap to a huge count.
INSTANTIATE_TEST_SUITE_P(
    Wind, WindTest,
    ::testing::Values(
        // enabled, mode, strength, creature, x, segments, far, float draw, n, direction
        WindCase{"Disabled", false, 0, 0, false, 0.0f, 10, 4, false, -1, 0.0f},
        WindCase{"DisabledWithStrength", false, 1, 7, false, 0.0f, 10, 4, false, -1, 0.0f},
        WindCase{"RightAtStrength", true, 1, 7, false, 0.0f, 10, 4, false, -1, 1.0f},
        WindCase{"LeftAtStrength", true, 2, 3, false, 0.0f, 10, 4, false, -1, -1.0f},
        WindCase{"EitherSideAtStrength", true, 0, 5, false, 0.0f, 10, 4, true, -1, 0.0f},
        WindCase{"ModeThreeGivesNoWindButTakesItsSteps", true, 3, 0, false, 0.0f, 10, 4, false, 10, 0.0f},
        WindCase{"ModeThreeAtStrength", true, 3, 9, false, 0.0f, 10, 4, false, -1, 0.0f},
        WindCase{"RandomStepsWithoutACreature", true, 1, 0, false, 0.0f, 10, 4, false, 10, 1.0f},
        WindCase{"RandomSideAndSteps", true, 0, 0, false, 0.0f, 10, 4, true, 10, 0.0f},
        WindCase{"CreatureUpwindKeepsEverySegment", true, 2, 0, true, 2048.0f, 10, 4, false, 10, -1.0f},
        WindCase{"CreatureDownwindHalfWayToTheEdge", true, 1, 0, true, 2048.0f, 10, 4, false, 7, 1.0f},
        WindCase{"CreatureAtTheDownwindEdge", true, 1, 0, true, 4096.0f, 10, 4, false, 4, 1.0f},
        WindCase{"CreatureAtTheCentre", true, 1, 0, true, 0.0f, 10, 4, false, 10, 1.0f},
        WindCase{"CreatureOutsideTheWorldCountsAtItsEdge", true, 2, 0, true, -9000.0f, 10, 4, false, 4, -1.0f},
        WindCase{"NoSegments", true, 1, 0, true, 4096.0f, 0, 0, false, 0, 1.0f},
        WindCase{"FarAboveTheSegmentsDoesNotWrap", true, 1, 0, true, 4096.0f, 4, 10, false, 10, 1.0f},
        WindCase{"TheLargestCountsDoNotOverflow", true, 1, 0, true, 2048.0f, 0xFFFFFFFFu, 0xFFFFFFFEu, false,
                 0xFFFFFFFFu, 1.0f},
        WindCase{"ZeroWidthWorld", true, 1, 0, true, 5.0f, 10, 4, false, 10, 1.0f, 5.0f, 5.0f},
        WindCase{"StrengthAboveTenIsHeldToOne", true, 1, 25, false, 0.0f, 10, 4, false, -1, 1.0f}),
    [](const ::testing::TestParamInfo<WindCase>& info) { return info.param.name; });

// At the largest segment count the random step is still drawn from the whole range [0, n]:
// the draw's bound n + 1 does not wrap to 0, which would hold every wind at 0.
TEST(BaseTurnStatsTest, TheLargestSegmentCountStillDrawsItsSteps)
{
    HarnessOptions options;
    options.gameVars = "GameVars = { NumWindSegments = 4294967295; FarMapWindSegments = 0; }";
    Harness harness(options);
    Describe({0, 1});
    HuxPtr<BaseTurnStats> stats = MakeStats(harness);
    // This has to stop the test: had the number been cut down while being read, the draws below
    // would no longer reach the bound that matters.
    ASSERT_EQ(stats->GetWindSegments(), 0xFFFFFFFFu);
    uint32_t windy = 0;
    // Any step of 1 or more gives a wind above 0, even divided by 4294967295. One such draw among
    // the eight seeds is enough, so the test does not depend on a particular result.
    for (uint32_t seed = 1; seed <= 8; ++seed)
    {
        LogicalRandom::Seed(seed);
        stats->ChooseWind(1, 0);
        windy += stats->GetWindStrength(false) > 0.0f ? 1 : 0;
    }
    EXPECT_GT(windy, 0u) << "every draw gave no wind";
}

// With wind disabled the sound still starts, at strength 0; a playing sound is not started
// again; the round's close stops it.
TEST(BaseTurnStatsTest, TheWindSoundStartsOnceAndStopsAtTheClose)
{
    Harness harness;
    Describe({0, 1}, 0, 0, false);
    HuxPtr<BaseTurnStats> stats = MakeStats(harness);
    ClearLog();
    // The first choice finds the sound silent and starts it, and the second finds it playing and
    // just sets the strength again. Of the two stops, the first finds it playing and stops it, and
    // the second asks and does nothing more.
    stats->ChooseWind(0, 0);
    stats->ChooseWind(0, 0);
    stats->StopWindSound();
    stats->StopWindSound();
    EXPECT_EQ(LinesWith("Sound("),
              (std::vector<std::string>{
                  "Sound(Skurls/Weapons/Wind).IsPlaying -> 0", "Sound(Skurls/Weapons/Wind).Play",
                  "Sound(Skurls/Weapons/Wind).SetParameter(Strength, 0)", "Sound(Skurls/Weapons/Wind).IsPlaying -> 1",
                  "Sound(Skurls/Weapons/Wind).SetParameter(Strength, 0)", "Sound(Skurls/Weapons/Wind).IsPlaying -> 1",
                  "Sound(Skurls/Weapons/Wind).Stop(1)", "Sound(Skurls/Weapons/Wind).IsPlaying -> 0"}));
    // The sound object is still there after the stop and keeps its event name.
    EXPECT_EQ(stats->GetWindSound()->GetEventName(), XString(BaseTurnStats::kWindSoundEvent));
}
} // namespace
