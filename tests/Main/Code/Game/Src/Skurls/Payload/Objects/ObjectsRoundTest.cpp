// A whole round's objects through the game's own path: a match description with stored and
// random mines, oil barrels, electromagnets and sentry guns, put down by the landscape-object
// manager when the round tells it to place them, the guns woken by the start of play; the
// shooter walking away from an enemy gun is shot, and a present with a two-turn fuse thrown in
// the first turn switches at the next turn's end and explodes at the end of the one after, through
// the turn's first damage phase. The run is the same twice, inline and threaded, and saves taken
// while the gun fires and while the present counts, each loaded into a world built afresh, run on
// bit for bit.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../../../../../../HUX/src/XBase/ErrorLogCapture.h"
#include "../PayloadTestKit.h"
#include "ObjectsTestKit.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Landscape/LandscapeObjectMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "WorldSystem/ES_EntityManager.h"

using namespace ObjectsTestKit;

namespace
{
using TL = TurnLogic;
constexpr int kFrames = 2100;
// Short enough for the second turn, in which no one acts, to run out within the run.
constexpr uint8_t kTurnSecs = 8;
constexpr int kThrowFrame = 380;
// From the first turn's end the turns are short, so that two more end within the run.
constexpr int kShortTurnsFrom = 1000;
constexpr uint8_t kShortTurnSecs = 3;
// The objects settle before the first turn opens: its InTurn begins this much later than the
// volley script counts on.
constexpr int kScriptDelay = 242;
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places, and
// the gun is team 1's.
constexpr int32_t kShooter = 0; // team 0's first
constexpr int32_t kGunTeam = 1;
// On the fixture's own floor (x -1000..-600, top 100), far from every creature; world y up.
XVector2f OnFixtureFloor(float x, float height)
{
    return {x, -(MissileTestKit::kFloorTop - height)};
}
// Behind the shooter on the upper floor, facing the way it walks; the enemy team's.
const XVector2f kGunAt = {1205.0f, -(float(kFloorTop) - 40.0f)};
const XVector2f kPresentAt = {-800.0f, MissileTestKit::kFloorTop - 30.0f};

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    std::string placementErrors;
    uint32_t alive[4] = {};
    int gunFiring = 0;
    int gunEmpty = 0;
    // Blasts from the gun's first shot to its running empty: one a bullet.
    int bursts = 0;
    int32_t shooterLoss = 0;
    int32_t lossByBurst = 0;
    std::vector<std::string> presentAnimations;
    int presentGone = 0;
    uint32_t stateAtBlast = 0;
    int32_t thrownInTurn = 0;
    int32_t blastTurn = 0;
};

const uint32_t kKinds[4] = {kPayload_Mine, kPayload_OilBarrel, kPayload_Electromagnet, kPayload_SentryGun};

// One of each sort stored (dropped onto the land) and one of each at random; the fake search
// answers the random ones in the order the manager asks: sentry gun, magnet, barrel, mine.
void DescribeObjects(RealTurnKit::Round& round)
{
    ES_EntityManager::InitialisePools();
    MatchSpec::SetNumSentryGuns(1);
    MatchSpec::SetSentryGun(0, kGunTeam, kGunAt, true);
    MatchSpec::SetNumElectromagnets(1);
    MatchSpec::SetElectromagnet(0, true, false, OnFixtureFloor(-640.0f, 40.0f), true);
    MatchSpec::SetNumOilBarrels(1);
    g_Ms.m_Match.OilBarrels.Slots[0] = {21, OnFixtureFloor(-900.0f, 40.0f), true};
    MatchSpec::SetNumMines(1);
    g_Ms.m_Match.Mines.Slots[0] = {22, OnFixtureFloor(-980.0f, 30.0f), false, true};
    MatchSpec::SetRandomSentryGunCount(1);
    MatchSpec::SetRandomElectromagnetCount(1);
    MatchSpec::SetRandomBarrelCount(1);
    MatchSpec::SetRandomMineCount(1);
    round.harness.landscape->placements = {OnFixtureFloor(-620.0f, 20.0f), OnFixtureFloor(-700.0f, 20.0f),
                                           OnFixtureFloor(-860.0f, 20.0f), OnFixtureFloor(-940.0f, 15.0f)};
    MatchSpec::SetTurnTimeSecs(kTurnSecs);
}

Trace RunRound(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
               int loadFrame = 0)
{
    Trace trace;
    ObjectRound r({}, threaded, RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()));
    DescribeObjects(r.round);
    HuxPtr<LandscapeObjectMan> objects = r.round.harness.Attach<LandscapeObjectMan>(CLSID_LandscapeObjectMan);
    EXPECT_TRUE(objects);
    {
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        RoundServices::Get().Tell(RoundServices::kNotice_LandscapeObjectsPlace, 0);
        RoundServices::Get().Tell(RoundServices::kNotice_PayloadsPrepare, 0);
        trace.placementErrors = log.Errors();
    }
    for (uint32_t k = 0; k < 4; ++k)
        for (uint32_t slot = 0; slot < r.payloads().GetPoolSize(kKinds[k]); ++slot)
            trace.alive[k] += IsAlive(r.payloads().GetPooledPayload(kKinds[k], slot)) ? 1u : 0u;
    r.round.Open();
    SentryGunPayload* gun = r.Pooled<SentryGunPayload>(kPayload_SentryGun, 0);
    TimeBombPayload* present = r.Pooled<TimeBombPayload>(kPayload_UnwantedPresent, 0);
    Skurl* shooter = r.round.Creature(kShooter);
    // As the round opens: a loaded run counts the loss from the same health as the unbroken one.
    const int32_t health = shooter->GetHealth();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.round.EndInputFrames([&] {
        SendInputs(frame - kScriptDelay, RealTurnKit::VolleyScript(),
                   [&] { shooter->RequestCurrentEquip(int32_t(r.round.gun), true); });
    });
    for (; frame < kFrames;)
    {
        if (frame == kThrowFrame)
        {
            PayloadSpawnDesc thrown = ObjectRound::Describe(kPayload_UnwantedPresent, kPresentAt);
            thrown.FuseTime = 2.0f;
            EXPECT_EQ(r.Place<TimeBombPayload>(thrown), present);
            trace.thrownInTurn = int32_t(BaseTurnStats::GetInstance()->GetTurnNumber());
        }
        if (frame >= kShortTurnsFrom)
            MatchSpec::SetTurnTimeSecs(kShortTurnSecs);
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (trace.gunFiring == 0 && gun->GetState() == SentryGunPayload::kState_Firing)
        {
            trace.gunFiring = frame;
            trace.bursts = -r.explosions();
        }
        if (trace.gunFiring != 0 && trace.gunEmpty == 0 && gun->GetState() == SentryGunPayload::kState_Empty)
        {
            trace.gunEmpty = frame;
            trace.bursts += r.explosions();
            trace.lossByBurst = health - (shooter->GetHealth() - shooter->GetPendingDamage());
        }
        if (frame > kThrowFrame && IsAlive(present))
        {
            const std::string shown(present->GetRequestedAnimation());
            if (trace.presentAnimations.empty() || trace.presentAnimations.back() != shown)
                trace.presentAnimations.push_back(shown);
        }
        if (frame > kThrowFrame && trace.presentGone == 0 && !IsAlive(present))
        {
            trace.presentGone = frame;
            trace.stateAtBlast = r.round.state();
            trace.blastTurn = int32_t(BaseTurnStats::GetInstance()->GetTurnNumber());
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.shooterLoss = health - (shooter->GetHealth() - shooter->GetPendingDamage());
    trace.endHash = HashNow();
    return trace;
}

TEST(ObjectsRoundTest, TheDescribedObjectsArePlacedTheGunShootsTheWalkerAndThePresentCountsTwoTurns)
{
    const Trace run = RunRound(false);
    EXPECT_EQ(run.placementErrors, "");
    for (uint32_t k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(kKinds[k]);
        EXPECT_EQ(run.alive[k], 2u) << "the stored one and the random one";
    }
    EXPECT_GT(run.gunFiring, kScriptDelay + 132) << "the gun took the shooter once it walked";
    EXPECT_GT(run.gunEmpty, run.gunFiring);
    EXPECT_EQ(run.bursts, 10) << "the shipped burst, each bullet ending in its blast";
    EXPECT_GT(run.lossByBurst, 0) << "the walker was shot";
    EXPECT_GE(run.shooterLoss, run.lossByBurst);
    const std::vector<std::string> shown = {"TwoIdle", "TwoExplosion", "OneIdle"};
    EXPECT_EQ(run.presentAnimations, shown);
    ASSERT_GT(run.presentGone, 0) << "the present went off";
    EXPECT_EQ(run.stateAtBlast, uint32_t(TL::kMainState_ApplyingDamage1));
    // The turn it is thrown in counts no turn waited at its end (the number moves on only as the
    // next turn opens): two whole turns later, at the end of the second turn after it.
    EXPECT_EQ(run.blastTurn, run.thrownInTurn + 2);
}

TEST(ObjectsRoundTest, TheRoundRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunRound(threaded);
        const Trace second = RunRound(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.presentGone, first.presentGone);
        EXPECT_EQ(second.shooterLoss, first.shooterLoss);
    }
}

TEST(ObjectsRoundTest, SavesWhileTheGunFiresAndWhileThePresentCountsLoadIntoAWorldBuiltAfresh)
{
    const Trace plain = RunRound(false);
    ASSERT_GT(plain.gunFiring, 0);
    ASSERT_GT(plain.presentGone, 0);
    const std::map<int, const char*> points = {{plain.gunFiring + 15, "while the gun fires"},
                                               {plain.presentGone - 60, "while the present counts"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunRound(false, saves, load, loadFrame);
        },
        [](const Trace& first, const Trace& loaded) {
            EXPECT_EQ(loaded.shooterLoss, first.shooterLoss);
            EXPECT_EQ(loaded.presentGone, first.presentGone);
        });
}
} // namespace
