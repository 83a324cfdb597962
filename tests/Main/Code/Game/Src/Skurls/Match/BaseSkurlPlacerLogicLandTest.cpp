// The creature placer putting bodies on the land: the landscape search's request, its rejections
// near sentry guns and its failure bound, random positions drawn from the logical generator with
// carving and the water test, the teleport effect's sound, and the creature manager's turn,
// damage and death steps during placement turns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Physics/PhysicsTestKit.h"
#include "../Sound/SoundRecord.h"
#include "Harness/MatchHarness.h"
#include "Skurls/Match/BaseSkurlPlacerLogic.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/PlacerCreatures.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"

using namespace MatchHarness;
using PhysicsTestKit::TestCrate;

namespace
{
// Drives the creature placer through its two phases against a harness landscape, physics and
// creature manager that the tests script in advance. The static phase is started, then carried out
// by the next frame; the teleport phase then walks through numbered steps, one placement turn
// after another, until the step is 0 again. Random placement is checked by rewinding the logical
// generator to its state before the pass and drawing the same values again, which is why floats
// are compared bit by bit: the placer must make the same draws in the same order. Heights need
// care, since world y is the negative of entity y.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

// Two teams of two in two alliances, the creatures' modes in id order.
void Describe(const uint32_t (&modes)[4])
{
    // The modes are indexed by team * 2 + slot, so creature 2 is slot 0 of team 1. As the tests
    // use them, 0 keeps a creature at its position, 1 has the static pass find it a place, 2 hides
    // it until a placement turn, and 3 places nothing.
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(2);
    MatchSpec::SetNumAlliances(2);
    for (uint32_t t = 0; t < 2; ++t)
    {
        MatchSpec::SetAllianceTeamCount(t, 1);
        MatchSpec::SetAllianceTeam(t, 0, t);
        MatchSpec::SetTeamSkurlCount(t, 2);
        for (uint32_t c = 0; c < 2; ++c)
            MatchSpec::SetSkurlPlacementMode(t, c, modes[t * 2 + c]);
    }
    MatchSpec::SetMatchType(1);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

HarnessOptions WithLand(bool realTargetHelper = false)
{
    HarnessOptions options;
    options.landscape = true;
    options.realTargetHelper = realTargetHelper;
    return options;
}

// A round with the landscape, physics and four creature bodies made by class id.
struct LandRound
{
    explicit LandRound(const uint32_t (&modes)[4], bool realTargetHelper = false) : harness(WithLand(realTargetHelper))
    {
        // The match is described before the turn, team and placer objects are attached, so they
        // come up with the two teams already in place.
        Describe(modes);
        // Gun makes its TestCrate by class id, which needs the class registered; the destructor
        // takes the registration back so that it doesn't outlast the round.
        Huxmo::GetInstance()->RegisterCreatableClass(TestCrate::GetStaticClass());
        harness.physics->Initialise();
        // A fixed seed makes the random positions the same from run to run.
        LogicalRandom::Seed(5);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        for (int i = 0; i < 4; ++i)
        {
            HuxPtr<Skurl> body = harness.Attach<Skurl>(CLSID_Skurl);
            body->Initialise();
            body->SetCollision(kGroup_Skurl, 3);
            body->SetCollidable(true);
            // Standing where the placer puts it: the placement, not the fall after it, is tested.
            body->SetState(kSkurlState_Standing);
            // A pinned body stays exactly where the placer put it, which the bitwise position
            // checks depend on.
            body->SetPinned(true);
            // Its three random samples held already: the frames under test draw only the
            // placer's values.
            for (RandomSample& sample : body->SkurlBlock().samples)
                sample.Draw();
            bodies.push_back(body);
            // The manager's list and the round's own vector are filled in the same order, so an
            // index into either is the creature's id.
            harness.skurls->bodies.push_back(HuxPtr<BaseEntity>(body.Get()));
        }
        placer = harness.Attach<BaseSkurlPlacerLogic>(CLSID_BaseSkurlPlacerLogic);
        // Sounds made while the round was being built are dropped, so tests can compare the whole
        // record with what placement played.
        sounds.Clear();
    }
    ~LandRound()
    {
        // This runs while the harness member is still alive, so the manager lets go of the
        // creatures before the round's members are destroyed.
        harness.skurls->bodies.clear();
        Huxmo::GetInstance()->UnregisterCreatableClass(TestCrate::GetStaticClass());
    }
    // The static phase, its generator state just before the pass kept.
    void RunStatic()
    {
        harness.Frame();
        // Starting the phase only arms it; the creatures are placed by the frame that follows. The
        // generator state is copied between the two, after the first frame's draws and before the
        // placer's, so rewinding to it replays the pass from its first draw.
        placer->StartStaticPlacement();
        beforePass = *LogicalRandom::GetState();
        harness.Frame();
    }
    // A sentry gun's body at the world position.
    HuxPtr<TestCrate> Gun(const XVector2f& world)
    {
        HuxPtr<TestCrate> gun = harness.Attach<TestCrate>(PhysicsTestKit::CLSID_TestCrate);
        gun->Initialise();
        gun->SetCollision(kGroup_SentryGun, 3);
        gun->SetCollidable(true);
        // World y is turned over for the entity: a gun wanted at world (-500, 300) is set to
        // (-500, -300).
        gun->SetPositionXY(world.x, -world.y);
        gun->AddToCollisionGroup();
        return gun;
    }
    // Declared first and therefore destroyed last, so the pointers below are released while the
    // harness still exists.
    Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<BaseTurnEnder> ender;
    HuxPtr<TeamLogic> teams;
    std::vector<HuxPtr<Skurl>> bodies;
    HuxPtr<BaseSkurlPlacerLogic> placer;
    LogicalRandomState beforePass{};
    // The one-shots of the round, from the sound kit's record.
    SoundKit::SoundRecord sounds;
};

// Where random placement puts a creature with the generator as it stands: the first candidate (the land answers nothing near the ground, and the test's world is dry).
XVector2f FirstCandidate(bool carved = false)
{
    // The order of the draws matters: x first, then y, one value each. A draw of 0.75 gives x =
    // 0.25 * 8192 = 2048. The y range is 40 short of the world's 4096, which keeps it within 2028
    // of the middle.
    const float x = (LogicalRandom::GetFloat() - 0.5f) * 8192.0f;
    const float y0 = (LogicalRandom::GetFloat() - 0.5f) * (4096.0f - 40.0f);
    // With y0 = 100 the result is world y -80 where nothing was hit, and -100 where a hole was
    // carved. The function leaves the generator two draws further on, so calling it again gives
    // the next creature's first candidate.
    return {x, carved ? -y0 : -(y0 - 20.0f)};
}
} // namespace

TEST(BaseSkurlPlacerLogicLandTest, TheSearchAsksForRoomAndRaisesTheCreatureByHalfItsHeight)
{
    LandRound round({1, 1, 1, 1});
    // The landscape hands these out in order, one to a search, so creature 2 should end at x 300
    // and at y 70 plus half its own height.
    round.harness.landscape->placements = {{100.0f, 50.0f}, {200.0f, 60.0f}, {300.0f, 70.0f}, {400.0f, 80.0f}};
    round.RunStatic();
    EXPECT_TRUE(round.placer->StaticSkurlPlacmentComplete());
    EXPECT_EQ(round.placer->GetBlock().remaining, 0u);
    EXPECT_EQ(round.placer->GetBlock().searchFailures, 0u);
    EXPECT_EQ(round.harness.landscape->placementCalls, 4u);
    EXPECT_EQ(round.placer->GetBlock().cameraPending, 1);
    for (int i = 0; i < 4; ++i)
    {
        const float half = 0.5f * round.bodies[i]->GetCollisionExtents().y;
        const XVector2f at = round.bodies[i]->GetWorldPosition();
        EXPECT_EQ(Bits(at.x), Bits(100.0f * float(i + 1))) << i;
        EXPECT_EQ(Bits(at.y), Bits(50.0f + 10.0f * float(i) + half)) << i;
    }
    const PlacementRequest& request = round.harness.landscape->lastRequest;
    EXPECT_EQ(request.PlacedEntity, round.bodies[3].Get());
    EXPECT_EQ(request.AvoidGroups, 0x00800284u);
    EXPECT_EQ(request.TriesPerRadius, 15u);
    EXPECT_EQ(request.NeedsOpenSide, 1);
    // No payload manager is attached in this round, so this is the radius used without mine data;
    // the test with a mine payload shows it following the payload's own radius.
    EXPECT_EQ(request.AvoidRadius, 1.5f);
    // (right - left) / (creatures + 1) / 2.
    EXPECT_EQ(request.SpacingRadius, 8192.0f / 5.0f * 0.5f);
    // The spacing starts at 8192 / 5 / 2 = 819.2 and may shrink to nothing, so a crowded land can
    // still yield a place.
    EXPECT_EQ(request.MinSpacingRadius, 0.0f);
    EXPECT_EQ(request.OpenSideDistance, 150.0f);
    EXPECT_EQ(request.AnchorFraction, 0.5f);
    // The static pass shows no effect.
    EXPECT_TRUE(round.sounds.plays.empty());
    // Although the land was searched four times, the log is expected to hold this line only once.
    EXPECT_EQ(LinesWith("LandscapeMan.FindPlacement(Skurl)").size(), 1u);
}

TEST(BaseSkurlPlacerLogicLandTest, PositionsNearASentryGunAreRejectedUpToFifty)
{
    struct Row
    {
        const char* name;
        uint32_t nearGun;
        bool searched;
    };
    // The rows stand on both sides of the bound. After 49 rejections a fiftieth position is still
    // asked for and accepted; the fiftieth rejection ends the search, so the good position behind
    // it is never requested and the calls stay at 50.
    const Row rows[] = {
        {"one rejection, then room", 1, true},
        {"forty-nine rejections, then room", 49, true},
        {"fifty rejections: a random position", 50, false},
    };
    for (const Row& row : rows)
    {
        LandRound round({1, 0, 0, 0});
        const XVector2f gunAt{-500.0f, 300.0f};
        HuxPtr<TestCrate> gun = round.Gun(gunAt);
        std::vector<XVector2f> positions(row.nearGun, gunAt);
        positions.push_back({900.0f, 100.0f});
        // One good position follows the bad ones. In the last row it remains unused, which the
        // call count proves.
        round.harness.landscape->placements = positions;
        round.RunStatic();
        EXPECT_EQ(round.harness.landscape->placementCalls, row.nearGun + (row.searched ? 1u : 0u)) << row.name;
        // A position refused because of a gun is not a failed search, so this counter stays at 0
        // even after fifty refusals.
        EXPECT_EQ(round.placer->GetBlock().searchFailures, 0u) << row.name;
        EXPECT_EQ(round.placer->GetBlock().remaining, 0u) << row.name;
        const XVector2f at = round.bodies[0]->GetWorldPosition();
        if (row.searched)
            EXPECT_EQ(Bits(at.x), Bits(900.0f)) << row.name;
        else
        {
            // The scripted search draws nothing from the logical generator, so the random position
            // uses the first two draws after the kept state, however many positions were refused
            // before it.
            LogicalRandom::SetState(round.beforePass);
            const XVector2f expected = FirstCandidate();
            EXPECT_EQ(Bits(at.x), Bits(expected.x)) << row.name;
            EXPECT_EQ(Bits(at.y), Bits(expected.y)) << row.name;
        }
    }
}

TEST(BaseSkurlPlacerLogicLandTest, AfterNinetyNineFailedSearchesPlacementGoesStraightToRandom)
{
    LandRound round({1, 1, 1, 1});
    // No placements are scripted, so the land answers every search of this round with a failure.
    round.RunStatic();
    // The first creature's search fails 100 times; nobody searches again this round.
    EXPECT_EQ(round.harness.landscape->placementCalls, 100u);
    EXPECT_EQ(round.placer->GetBlock().searchFailures, 100u);
    EXPECT_EQ(round.placer->GetBlock().remaining, 0u);
    // The failed searches cost no draws, so the four creatures use eight values, two each in id
    // order. The loop must therefore ask for the expected positions in that same order.
    LogicalRandom::SetState(round.beforePass);
    for (int i = 0; i < 4; ++i)
    {
        const XVector2f expected = FirstCandidate();
        const XVector2f at = round.bodies[i]->GetWorldPosition();
        EXPECT_EQ(Bits(at.x), Bits(expected.x)) << i;
        EXPECT_EQ(Bits(at.y), Bits(expected.y)) << i;
    }
}

TEST(BaseSkurlPlacerLogicLandTest, RandomPlacementCarvesWhereItHitsAndFailsUnderWater)
{
    {
        LandRound round({1, 0, 0, 0});
        // The count starts at the value that stops all searching, so creature 0 goes straight to a
        // random position.
        round.placer->GetBlockForTest().searchFailures = 100;
        // One overlap answer is armed and the first query uses it up, so the first candidate
        // counts as inside something and is carved out.
        round.harness.physics->hits = 1;
        round.RunStatic();
        LogicalRandom::SetState(round.beforePass);
        const XVector2f expected = FirstCandidate(true);
        const XVector2f at = round.bodies[0]->GetWorldPosition();
        EXPECT_EQ(Bits(at.x), Bits(expected.x));
        EXPECT_EQ(Bits(at.y), Bits(expected.y));
        EXPECT_EQ(round.placer->GetBlock().remaining, 0u);
    }
    {
        // Water over the whole world: 21 candidates dropped, the placement fails, and every
        // later creature of the pass is paused rather than placed.
        LandRound round({1, 1, 0, 0});
        round.placer->GetBlockForTest().searchFailures = 100;
        round.harness.Frame();
        round.placer->StartStaticPlacement();
        // The flood comes after the phase is started and before the frame that carries it out. A
        // level of 5000 lies above the world's top, so no candidate can be dry.
        BaseTurnStats::SetWaterLevel(false, 5000.0f);
        const LogicalRandomState before = *LogicalRandom::GetState();
        round.harness.Frame();
        const LogicalRandomState observed = *LogicalRandom::GetState();
        EXPECT_TRUE(round.placer->StaticSkurlPlacmentComplete());
        // A failed placement isn't taken off the count, and neither are the creatures after it, so
        // all four are still outstanding although the pass reports itself complete.
        EXPECT_EQ(round.placer->GetBlock().remaining, 4u);
        for (int i = 1; i < 4; ++i)
            EXPECT_NE(round.bodies[i]->GetFlags() & kTaskFlag_Paused, 0) << i;
        // The creature whose placement failed isn't paused; only those after it are. A later test
        // shows what this difference means for drowning.
        EXPECT_EQ(round.bodies[0]->GetFlags() & kTaskFlag_Paused, 0);
        // Two draws a candidate.
        LogicalRandom::SetState(before);
        for (int i = 0; i < 42; ++i)
            LogicalRandom::GetFloat();
        // Comparing the whole generator state pins the number of draws exactly: 21 candidates of
        // two draws make 42, and a single draw by a later creature would show here.
        EXPECT_EQ(std::memcmp(&observed, LogicalRandom::GetState(), sizeof(observed)), 0);
    }
}

TEST(BaseSkurlPlacerLogicLandTest, PlacementTurnsBeginTheCreaturesTurnAndPlayTheDeaths)
{
    LandRound round({2, 2, 2, 2});
    round.harness.landscape->placements = {{10.0f, 1.0f}, {20.0f, 2.0f}, {30.0f, 3.0f}, {40.0f, 4.0f}};
    // Creature 3 is scripted to die, so one damage step of the phase has a death to play.
    round.harness.skurls->dying = {3};
    // The creatures start active so that the check at the end, which finds them inactive, can tell
    // that the turns changed something.
    for (const HuxPtr<Skurl>& body : round.bodies)
        body->SetActive(true);
    round.RunStatic();
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(round.bodies[i]->GetFlags() & kTaskFlag_Paused, 0) << i;
    // Log lines from the static pass are dropped, so the counts below come from the placement
    // turns alone.
    ClearLog();
    round.placer->StartTeleportPlacement();
    std::vector<uint32_t> steps{round.placer->GetStep()};
    // The loop ends when the step returns to 0, and the frame limit turns a stuck phase into a
    // failed assertion. A step is noted once when it changes, so the list shows the order of steps
    // and not how long each lasted.
    for (int i = 0; i < 3000 && round.placer->GetStep() != 0; ++i)
    {
        round.harness.Frame();
        if (steps.back() != round.placer->GetStep())
            steps.push_back(round.placer->GetStep());
    }
    ASSERT_EQ(round.placer->GetStep(), 0u);
    EXPECT_EQ(LinesWith("SkurlMan.BeginTurn").size(), 4u);
    EXPECT_EQ(LinesWith("SkurlMan.SetAllAtRest").size(), 4u);
    EXPECT_EQ(LinesWith("SkurlMan.StartDeath").size(), 1u);
    // Together with the total of one above, this proves that creature 3 died once and that no
    // other creature did.
    EXPECT_EQ(LinesWith("SkurlMan.StartDeath(3)").size(), 1u);
    // The first turn's damage step finds the dying creature and goes round once more.
    const std::vector<uint32_t> first(steps.begin(), steps.begin() + 12);
    // Steps 6 and 7 appear twice because the death found there sends the turn back to 6; only when
    // the second visit finds nobody dying does it go on to 8.
    EXPECT_EQ(first, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 6, 7, 8, 9, 10}));
    // Each turn's creature appears with the teleport sound where it was put, and runs again.
    ASSERT_EQ(round.sounds.plays.size(), 4u);
    for (size_t i = 0; i < round.sounds.plays.size(); ++i)
    {
        EXPECT_EQ(round.sounds.plays[i].name, "Skurls/Weapons/SkurlSpawn") << i;
        bool atABody = false;
        for (const HuxPtr<Skurl>& body : round.bodies)
            atABody = atABody || (Bits(body->GetWorldPosition().x) == Bits(round.sounds.plays[i].position.x) &&
                                  Bits(body->GetWorldPosition().y) == Bits(round.sounds.plays[i].position.y));
        EXPECT_TRUE(atABody) << i;
    }
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(round.bodies[i]->GetFlags() & kTaskFlag_Paused, 0) << i;
        EXPECT_FALSE(round.bodies[i]->IsActive()) << i;
    }
}

TEST(BaseSkurlPlacerLogicLandTest, TheTurnEndsOnlyOnceThePlacedCreatureStandsStill)
{
    LandRound round({2, 2, 2, 2});
    round.RunStatic();
    // State 3 is one the waiting step doesn't accept as standing still, so the turn is held at
    // step 8.
    for (const HuxPtr<Skurl>& body : round.bodies)
        body->SetState(3);
    round.placer->StartTeleportPlacement();
    for (int i = 0; i < 1000 && round.placer->GetStep() != 8; ++i)
        round.harness.Frame();
    ASSERT_EQ(round.placer->GetStep(), 8u);
    // Three hundred further frames show that the wait has no time limit that would end the turn by
    // itself.
    round.harness.Frames(300);
    EXPECT_EQ(round.placer->GetStep(), 8u);
    // Drowning ends the wait as well as standing does; otherwise a creature placed in water would
    // hold up the turn.
    for (const int32_t still : {kSkurlState_Drowning, kSkurlState_Standing})
    {
        round.bodies[round.turn->GetCurrentSkurl()]->SetState(still);
        round.harness.Frame();
        EXPECT_EQ(round.placer->GetStep(), 9u) << still;
        // Once the turn has been seen to move on, the creature is set moving again and the phase
        // runs to the next wait, where the second state is tried. If that wait were never reached,
        // the next check for step 9 would fail.
        round.bodies[round.turn->GetCurrentSkurl()]->SetState(3);
        for (int i = 0; i < 1000 && round.placer->GetStep() != 8; ++i)
            round.harness.Frame();
    }
}

namespace
{
// A placement round at its first turn's choosing step, with time to choose.
struct ChoosingRound : LandRound
{
    explicit ChoosingRound(float seconds) : LandRound({2, 2, 2, 2})
    {
        RunStatic();
        placer->StartTeleportPlacement();
        while (placer->GetStep() != 4)
            harness.Frame();
        // The time is set only after the choosing step is reached, so the frames that led here use
        // none of it. Ten seconds leave room for choosing; six start just above the five-second
        // warning.
        turn->SetTurnTime(seconds);
        // The cast succeeds because this round is built without the game's own helper. It gives
        // null for any other helper, so a test that checks the pointer first fails cleanly.
        helper = dynamic_cast<FakeTargetHelper*>(placer->GetTargetHelper());
        creature = turn->GetCurrentSkurl();
        // Only sounds from the choosing step onward are of interest to the tests using this round.
        sounds.Clear();
    }
    FakeTargetHelper* helper = nullptr;
    int32_t creature = -1;
};
} // namespace

TEST(BaseSkurlPlacerLogicLandTest, ATargetOnLandKeepsThePlayerTargetingAFreeOneTakesTheCreature)
{
    ChoosingRound round(10.0f);
    ASSERT_NE(round.helper, nullptr);
    ASSERT_GE(round.creature, 0);
    EXPECT_EQ(LinesWith("TargetHelper.StartTargeting(0, 0, -1)").size(), 1u);
    ASSERT_NE(round.helper->callback, nullptr);
    // The single armed hit is used up by the first query, so the same point is refused once and
    // then accepted. The answer depends on what physics finds there, not on the coordinates.
    round.harness.physics->hits = 1;
    EXPECT_FALSE(round.helper->callback->IsTargetValid({5.0f, 6.0f}));
    EXPECT_TRUE(round.helper->callback->IsTargetValid({5.0f, 6.0f}));
    const uint32_t remaining = round.placer->GetBlock().remaining;
    round.helper->hasTarget = true;
    round.helper->target = {123.0f, 45.0f};
    // The hit is armed again for the confirmed target. The placer must check the point itself at
    // this moment, restart targeting and leave both the step and the remaining count as they were.
    round.harness.physics->hits = 1;
    round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 4u);
    EXPECT_EQ(LinesWith("TargetHelper.RestartTargeting").size(), 1u);
    EXPECT_EQ(round.placer->GetBlock().remaining, remaining);
    // The same point is offered a second time with no hit armed, so this frame takes it.
    round.helper->hasTarget = true;
    round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 5u);
    EXPECT_EQ(round.placer->GetBlock().remaining, remaining - 1);
    // A successful choice uses up the turn's time at once, so the rest of the ten seconds isn't
    // waited out.
    EXPECT_EQ(round.turn->GetTurnTime(), 0.0f);
    const XVector2f at = round.bodies[round.creature]->GetWorldPosition();
    EXPECT_EQ(Bits(at.x), Bits(123.0f));
    // The aimed point is used as it is: 45 stays 45, without the half height that is added to a
    // position found by the land search.
    EXPECT_EQ(Bits(at.y), Bits(45.0f));
    EXPECT_EQ(round.bodies[round.creature]->GetFlags() & kTaskFlag_Paused, 0);
    ASSERT_EQ(round.sounds.plays.size(), 1u);
    EXPECT_EQ(round.sounds.plays[0].name, "Skurls/Weapons/SkurlSpawn");
    EXPECT_EQ(Bits(round.sounds.plays[0].position.x), Bits(123.0f));
    EXPECT_EQ(LinesWith("TargetHelper.EndTargeting").size(), 1u);
}

TEST(BaseSkurlPlacerLogicLandTest, FiveSecondsBeforeTheEndTheTeamIsWarnedOnceThenPlacedAtRandom)
{
    ChoosingRound round(6.0f);
    // The cursor is put somewhere recognisable because the warning is expected to be heard at it.
    round.helper->cursor = {-7.0f, 8.0f};
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    ASSERT_GE(team, 0);
    // A team without a speech bank says nothing.
    MatchSpec::SetTeamSpeechBank(uint32_t(team), XString("ClassicMale"));
    // The sound's name is the team's bank followed by the line's name, so it is built from the
    // bank as the match description returns it.
    const std::string speech =
        std::string(static_cast<const char*>(MatchSpec::GetTeamSpeechBank(uint32_t(team)))) + "/FiveSecondsLeft";
    // No target is ever given, so only the clock can end step 4. On the way down from six seconds
    // it passes five, where the warning belongs.
    for (int i = 0; i < 1000 && round.placer->GetStep() == 4; ++i)
        round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 5u);
    uint32_t warnings = 0;
    for (const SoundKit::PlayedSound& heard : round.sounds.plays)
        if (heard.name == speech)
        {
            ++warnings;
            EXPECT_EQ(Bits(heard.position.x), Bits(-7.0f));
            EXPECT_EQ(Bits(heard.position.y), Bits(8.0f));
        }
    // The clock stays below five for many frames, so a count of one shows that the warning isn't
    // repeated in each of them.
    EXPECT_EQ(warnings, 1u);
    // The time ran out: targeting ends and the creature appears somewhere at random.
    EXPECT_EQ(LinesWith("TargetHelper.EndTargeting").size(), 1u);
    EXPECT_EQ(round.sounds.plays.back().name, "Skurls/Weapons/SkurlSpawn");
}

TEST(BaseSkurlPlacerLogicLandTest, ACancelledTargetPlacesAtRandom)
{
    ChoosingRound round(10.0f);
    round.helper->hasTarget = true;
    // A valid target and the cancellation are set together, to show that the cancellation wins and
    // the point (123, 45) is ignored.
    round.helper->cancelled = true;
    round.helper->target = {123.0f, 45.0f};
    round.harness.landscape->placements = {{-300.0f, 20.0f}};
    round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 5u);
    const XVector2f at = round.bodies[round.creature]->GetWorldPosition();
    EXPECT_EQ(Bits(at.x), Bits(-300.0f));
    // Placing at random here begins with the land search, just as in the static pass; the scripted
    // position is found by one call, so no random candidate is needed.
    EXPECT_EQ(round.harness.landscape->placementCalls, 1u);
}

TEST(BaseSkurlPlacerLogicLandTest, TheRadiiComeFromTheFirstSentryGunAndMinePayloads)
{
    LandRound round({1, 0, 0, 0});
    HuxPtr<FakePayloadMan> payloads = round.harness.Attach<FakePayloadMan>(CLSID_PayloadMan);
    ASSERT_TRUE(payloads);
    payloads->Add(kPayload_Mine, 8.0f);
    payloads->Add(kPayload_SentryGun, 600.0f);
    // The second sentry gun entry is there to be ignored. If its reach of 1 were used, the
    // position 500 away would be accepted and the search would stop after one call.
    payloads->Add(kPayload_SentryGun, 1.0f);
    HuxPtr<TestCrate> gun = round.Gun({400.0f, 0.0f});
    // 500 from the gun is inside its reach; 700 is not.
    round.harness.landscape->placements = {{900.0f, 0.0f}, {1100.0f, 0.0f}};
    round.RunStatic();
    EXPECT_EQ(round.harness.landscape->placementCalls, 2u);
    EXPECT_EQ(Bits(round.bodies[0]->GetWorldPosition().x), Bits(1100.0f));
    // The mine payload's radius of 8 becomes 12, one and a half times as much.
    EXPECT_EQ(round.harness.landscape->lastRequest.AvoidRadius, 12.0f);
}

TEST(BaseSkurlPlacerLogicLandTest, InAFortWorldCreaturesAppearInTheirSidesSpawnArea)
{
    LandRound round({1, 0, 2, 2});
    WS_WorldInfo& info = WS_System::GetInstance()->GetWorldInfo();
    // The world info belongs to a shared instance, so fort data is cleared before the rectangles
    // are added and again at the end, keeping it out of other tests.
    info.ClearFortData();
    info.AddFortSpawnRect(0, -1000.0f, 500.0f, -200.0f, 0.0f);
    info.AddFortSpawnRect(1, 200.0f, 500.0f, 1000.0f, 0.0f);
    // Alliance 1 gets two rectangles with a gap from x 1000 to 1200, so that a point between them
    // can be told from a point inside either.
    info.AddFortSpawnRect(1, 1200.0f, 500.0f, 1500.0f, 0.0f);
    info.SetFortModeDataReady(true);
    round.harness.landscape->placements = {{-500.0f, 100.0f}};
    round.RunStatic();
    // The first creature plays for alliance 0: the search keeps to its one rectangle.
    ASSERT_EQ(round.harness.landscape->lastArea.count, 1u);
    EXPECT_EQ(round.harness.landscape->lastArea.rects[0].left, -1000);
    round.placer->StartTeleportPlacement();
    while (round.placer->GetStep() != 4)
        round.harness.Frame();
    round.turn->SetTurnTime(10.0f);
    auto* helper = dynamic_cast<FakeTargetHelper*>(round.placer->GetTargetHelper());
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->callback, nullptr);
    // The turn is the second alliance's: inside either of its rectangles, bounds included.
    ASSERT_EQ(MatchSpec::GetTeamAlliance(uint32_t(BaseTurnStats::GetCurrentTeam())), 1);
    struct Row
    {
        XVector2f at;
        bool acceptable;
    };
    // (1000, 500) is a corner of the first rectangle and (1300, 0) lies on the edge of the second,
    // so bounds count as inside. The refused points lie in the other side's area, in the gap
    // between the two, and one unit beyond the upper bound.
    const Row rows[] = {
        {{300.0f, 100.0f}, true}, {{1000.0f, 500.0f}, true}, {{1300.0f, 0.0f}, true},
        {{-500.0f, 100.0f}, false}, {{1100.0f, 100.0f}, false}, {{300.0f, 501.0f}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(helper->callback->IsTargetValid(row.at), row.acceptable) << row.at.x << "," << row.at.y;
    // Only while a placement turn is being played.
    round.turn->SetPlacingSkurls(false);
    // The point was accepted a moment ago, so the refusal comes from the placing flag alone.
    EXPECT_FALSE(helper->callback->IsTargetValid({300.0f, 100.0f}));
    info.ClearFortData();
}

// A creature that starts hidden is put on the land by every way of placing it, never takes a
// turn and stays hidden: at its position, at random, and where the player aimed.
TEST(BaseSkurlPlacerLogicLandTest, ACreatureThatStartsHiddenIsPlacedButNeverTakesTurns)
{
    {
        LandRound round({0, 1, 2, 2});
        // The flags are set after the round has described its match, because that description
        // resets the specification, and before the pass that reads them.
        MatchSpec::BeginEdit();
        MatchSpec::SetSkurlStartsHidden(0, 0, true);
        MatchSpec::SetSkurlStartsHidden(0, 1, true);
        MatchSpec::EndEdit();
        round.RunStatic();
        // Both creatures of team 0 count as placed although they are hidden; the two left are team
        // 1's, which wait for their placement turns.
        EXPECT_EQ(round.placer->GetBlock().remaining, 2u);
        for (uint32_t slot = 0; slot < 2; ++slot)
        {
            EXPECT_FALSE(round.teams->GetBlock().teams[0].hasTurn[slot]) << slot;
            EXPECT_TRUE(round.teams->GetBlock().teams[1].hasTurn[slot]) << slot;
        }
    }
    {
        ChoosingRound round(10.0f);
        uint32_t team = 0, slot = 0;
        ASSERT_EQ(round.teams->GetTeamOfSkurl(uint32_t(round.creature)), int32_t(round.creature / 2));
        // With two creatures to a team, id 3 is slot 1 of team 1. The assertion above confirms
        // that the team objects number them the same way.
        team = uint32_t(round.creature / 2), slot = uint32_t(round.creature % 2);
        MatchSpec::BeginEdit();
        // The flag is set when the turn has already reached the choosing step, so it has to be
        // honoured at the moment of placing.
        MatchSpec::SetSkurlStartsHidden(team, slot, true);
        MatchSpec::EndEdit();
        round.helper->hasTarget = true;
        round.helper->target = {123.0f, 45.0f};
        round.harness.Frame();
        ASSERT_EQ(round.placer->GetStep(), 5u);
        EXPECT_EQ(Bits(round.bodies[round.creature]->GetWorldPosition().x), Bits(123.0f));
        EXPECT_FALSE(round.teams->GetBlock().teams[team].hasTurn[slot]);
        // An ordinary creature is unpaused when it is put on an aimed point; this one takes the
        // position but remains paused.
        EXPECT_NE(round.bodies[round.creature]->GetFlags() & kTaskFlag_Paused, 0);
    }
}

// Teams mixing the modes: only the creatures of mode 2 get placement turns, each once, and
// those placed in the static phase are not teleported again.
TEST(BaseSkurlPlacerLogicLandTest, InMixedTeamsOnlyTheHiddenCreaturesGetPlacementTurns)
{
    LandRound round({0, 2, 2, 0});
    round.RunStatic();
    EXPECT_EQ(round.placer->GetBlock().remaining, 2u);
    // These positions are kept before the turns start, so that a second teleport of creature 0 or
    // 3 would show as a change.
    const XVector2f placed[2] = {round.bodies[0]->GetWorldPosition(), round.bodies[3]->GetWorldPosition()};
    ClearLog();
    round.placer->StartTeleportPlacement();
    for (int i = 0; i < 3000 && round.placer->GetStep() != 0; ++i)
        round.harness.Frame();
    ASSERT_EQ(round.placer->GetStep(), 0u);
    EXPECT_EQ(round.placer->GetBlock().remaining, 0u);
    const uint8_t* given = round.placer->GetBlock().placementTurnGiven;
    // The flags are held by creature id, and only ids 1 and 2 have mode 2. The turn and sound
    // counts below agree with them: two of each.
    EXPECT_EQ((std::vector<uint8_t>(given, given + 4)), (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_EQ(LinesWith("SkurlMan.BeginTurn").size(), 2u);
    EXPECT_EQ(round.sounds.plays.size(), 2u);
    EXPECT_EQ(Bits(round.bodies[0]->GetWorldPosition().x), Bits(placed[0].x));
    EXPECT_EQ(Bits(round.bodies[3]->GetWorldPosition().y), Bits(placed[1].y));
}

namespace
{
// Keeps each cut the placer asks of the land.
class RecordingExplosions : public ExplosionMan
{
public:
    RecordingExplosions() : ExplosionMan(GetStaticClass()) {}
    // The override only records and doesn't call the base class, so no land is cut. The
    // description is stored as a copy and remains readable after the placer's call has returned.
    void CutLandscape(const ExplosionDesc& description, bool flag) override
    {
        cuts.push_back(description);
        flags.push_back(flag);
    }
    std::vector<ExplosionDesc> cuts;
    std::vector<bool> flags;
};
} // namespace

// A random candidate inside something carves a hole of radius 40 there, silently, and the
// creature goes 20 higher, into the hole.
TEST(BaseSkurlPlacerLogicLandTest, ACandidateInsideTheLandCarvesAHoleOfRadiusForty)
{
    LandRound round({1, 0, 0, 0});
    HuxPtr<RecordingExplosions> explosions(new RecordingExplosions);
    // Creating the object makes it the instance that ExplosionMan hands out, which is how the
    // placer's cut reaches the recorder.
    ASSERT_EQ(ExplosionMan::GetInstance(), explosions.Get());
    round.placer->GetBlockForTest().searchFailures = 100;
    round.harness.physics->hits = 1;
    round.RunStatic();
    LogicalRandom::SetState(round.beforePass);
    // The two draws are repeated here instead of calling FirstCandidate because the checks need
    // the raw y0, from which both the hole and the creature's height follow.
    const float x = (LogicalRandom::GetFloat() - 0.5f) * 8192.0f;
    const float y0 = (LogicalRandom::GetFloat() - 0.5f) * (4096.0f - 40.0f);
    ASSERT_EQ(explosions->cuts.size(), 1u);
    EXPECT_EQ(Bits(explosions->cuts[0].radius), Bits(40.0f));
    EXPECT_EQ(Bits(explosions->cuts[0].landGougeRadius), Bits(40.0f)) << "a gouge the cut makes";
    EXPECT_EQ(Bits(explosions->cuts[0].epicentre[0]), Bits(x));
    // The hole's centre is given in entity coordinates. With y0 = 100 it lies at y 80, while the
    // creature ends at world y -100, which is entity y 100.
    EXPECT_EQ(Bits(explosions->cuts[0].epicentre[1]), Bits(y0 - 20.0f));
    EXPECT_TRUE(explosions->flags[0]) << "forced: indestructible land is cut too";
    EXPECT_EQ(Bits(round.bodies[0]->GetWorldPosition().y), Bits(-y0));
}

// Twenty candidates under the water, the twenty-first above it and near the ground: the last
// counted candidate carves its hole and the creature goes into it.
TEST(BaseSkurlPlacerLogicLandTest, TheTwentyFirstCandidateNearTheGroundCarvesItsHole)
{
    LandRound round({1, 0, 0, 0});
    HuxPtr<RecordingExplosions> explosions(new RecordingExplosions);
    round.placer->GetBlockForTest().searchFailures = 100;
    // Unlike the other random tests, this one gives the land a ground height, so a cut can happen
    // without any overlap being armed.
    round.harness.landscape->groundHeight = 0.0f;
    const float height = PlacerCreatures::Height(round.bodies[0].Get());
    // The steps of RunStatic are written out because the generator and the water must both be set
    // between the start of the phase and the frame that carries it out.
    round.harness.Frame();
    round.placer->StartStaticPlacement();
    // A generator state whose last of 21 candidates stands above all the others; the water
    // between them.
    struct Candidate
    {
        float x, y0, worldY;
    };
    std::vector<Candidate> candidates;
    float water = 0.0f;
    for (uint32_t seed = 1; seed < 10000; ++seed)
    {
        LogicalRandom::Seed(seed);
        candidates.clear();
        for (int i = 0; i < 21; ++i)
        {
            const float x = (LogicalRandom::GetFloat() - 0.5f) * 8192.0f;
            const float y0 = (LogicalRandom::GetFloat() - 0.5f) * (4096.0f - 40.0f);
            // This is the height compared with the water: 20 and 16 units and the creature's
            // height are taken from y0, and the sign is turned over. With y0 = 100 and a height of
            // 30 it is -(80 - 16 - 30) = -34.
            candidates.push_back({x, y0, -((y0 - 20.0f) - 16.0f - height)});
        }
        // All inside the world's height, so only the water decides.
        bool inside = true;
        float highest = -2048.0f;
        // A candidate outside the world's height could be refused for that reason alone, so such
        // seeds are passed over.
        for (int i = 0; i < 21; ++i)
            inside = inside && candidates[i].worldY >= -2048.0f && candidates[i].worldY <= 2048.0f;
        for (int i = 0; i < 20; ++i)
            highest = candidates[i].worldY > highest ? candidates[i].worldY : highest;
        // The water is set exactly at the highest of the first twenty, so those are all at or
        // below it, and only the last, which is strictly higher, stays dry.
        if (inside && candidates[20].worldY > highest)
        {
            water = highest;
            // Trying the seed used up its 42 draws, so it is set again to let the placer draw the
            // same 21 candidates from the start.
            LogicalRandom::Seed(seed);
            break;
        }
    }
    ASSERT_EQ(candidates.size(), 21u);
    const float dry = BaseTurnStats::GetWaterLevel(false);
    BaseTurnStats::SetWaterLevel(false, water);
    round.harness.Frame();
    // The former level is put back as soon as the pass has run; the water matters only to the
    // choice of candidate.
    BaseTurnStats::SetWaterLevel(false, dry);
    EXPECT_EQ(round.placer->GetBlock().remaining, 0u);
    ASSERT_EQ(explosions->cuts.size(), 1u);
    EXPECT_EQ(Bits(explosions->cuts[0].radius), Bits(40.0f));
    EXPECT_EQ(Bits(explosions->cuts[0].epicentre[0]), Bits(candidates[20].x));
    EXPECT_EQ(Bits(explosions->cuts[0].epicentre[1]), Bits(candidates[20].y0 - 20.0f));
    EXPECT_EQ(Bits(round.bodies[0]->GetWorldPosition().x), Bits(candidates[20].x));
    EXPECT_EQ(Bits(round.bodies[0]->GetWorldPosition().y), Bits(-candidates[20].y0));
}

namespace
{
void SendTarget(int32_t kind, const char* action, float value)
{
    // The input goes directly to the gadget node, where the targeting helper listens, with the
    // action looked up by name. Actions must therefore be registered before anything is sent.
    LogicalGuiInput::DeliverToNode(kNode_Gadget, kind, FindInputAction(action), value);
}
} // namespace

// The game's own helper: the pointer's point, confirmed, is where the creature appears.
TEST(BaseSkurlPlacerLogicLandTest, TheGamesHelperPlacesTheCreatureAtTheConfirmedPoint)
{
    LandRound round({2, 2, 2, 2}, true);
    for (const char* name : TargetHelper::kActionNames)
        if (FindInputAction(name) < 0)
            UserMan::RegisterAction(name, true, true);
    round.RunStatic();
    round.placer->StartTeleportPlacement();
    for (int i = 0; i < 100 && round.placer->GetStep() != 4; ++i)
        round.harness.Frame();
    ASSERT_EQ(round.placer->GetStep(), 4u);
    round.turn->SetTurnTime(10.0f);
    TargetHelper* helper = round.placer->GetTargetHelper();
    ASSERT_NE(helper, nullptr);
    const int32_t creature = round.turn->GetCurrentSkurl();
    ASSERT_GE(creature, 0);
    round.harness.Frame(); // the first update drops what equipped the choice
    SendTarget(13, "MouseMoved", 1.0f);
    // The pointer's world position arrives as two separate values, so both are sent before the
    // frame that uses them.
    SendTarget(13, "TargetWorldX", 123.0f);
    SendTarget(13, "TargetWorldY", 45.0f);
    round.harness.Frame();
    // Pointing alone doesn't choose: the placer stays in step 4 until the selection is sent.
    EXPECT_EQ(round.placer->GetStep(), 4u);
    SendTarget(14, "TargetSelect", 1.0f);
    round.harness.Frame();
    EXPECT_TRUE(helper->IsTargetConfirmed());
    // The placer may need a few more frames to notice the confirmed target, so up to three are
    // allowed before the step is checked.
    for (int i = 0; i < 3 && round.placer->GetStep() == 4; ++i)
        round.harness.Frame();
    EXPECT_EQ(round.placer->GetStep(), 5u);
    const XVector2f at = round.bodies[creature]->GetWorldPosition();
    EXPECT_EQ(Bits(at.x), Bits(123.0f));
    EXPECT_EQ(Bits(at.y), Bits(45.0f));
    // When the choice is over the helper must have left the node, or it would go on receiving
    // input meant for others.
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "TargetHelper", helper->GetBlock().handlerId));
}

// A creature waits for the pass far below the world, kept from drowning there. A creature the
// pass leaves where it waits (its random placement found no dry point, or its mode places
// nothing) is not put on the land: the water takes it as any other, while a creature hidden
// for a later placement turn goes on waiting.
TEST(BaseSkurlPlacerLogicLandTest, ACreatureThePassLeavesBelowTheWorldDrownsThere)
{
    constexpr float kWaitingY = 50000.0f;
    struct Row
    {
        const char* what;
        uint32_t modes[4];
        bool flood;
        int left, hidden;
    };
    // In the first row the flood makes creature 0 fail, which leaves it in place and has creature
    // 1 paused. In the second, mode 3 leaves creature 0 alone and mode 2 hides creature 1. Both
    // rows thus compare one creature left behind with one still waiting.
    const Row rows[] = {
        {"no dry point for its random placement", {1, 1, 0, 0}, true, 0, 1},
        {"a mode that places nothing", {3, 2, 0, 0}, false, 0, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        LandRound round(row.modes);
        round.placer->GetBlockForTest().searchFailures = 100;
        for (const HuxPtr<Skurl>& body : round.bodies)
        {
            body->SetPosition({0.0f, kWaitingY});
            // Both setters name the same point, once with entity y and once with world y, so the
            // two positions agree from the start.
            body->SetWorldPosition({0.0f, -kWaitingY});
            body->SetHealth(50);
            // The creatures begin exempt from drowning. The pass has to lift this for the one it
            // leaves behind and keep it for the hidden one.
            body->SetNoDrown(true);
        }
        round.harness.Frame();
        round.placer->StartStaticPlacement();
        const float dry = BaseTurnStats::GetWaterLevel(false);
        if (row.flood)
            BaseTurnStats::SetWaterLevel(false, 5000.0f);
        round.harness.Frame();
        // The flood lasts only for the pass. What drowns the creature afterwards is its place far
        // below the ordinary water level, so both rows are judged under the same water.
        BaseTurnStats::SetWaterLevel(false, dry);
        ASSERT_TRUE(round.placer->StaticSkurlPlacmentComplete());
        ASSERT_EQ(round.bodies[row.left]->GetFlags() & kTaskFlag_Paused, 0) << "left where it waits";
        ASSERT_NE(round.bodies[row.hidden]->GetFlags() & kTaskFlag_Paused, 0) << "hidden for later";
        // The water acts in the frames after the pass, so death is checked only once a few of them
        // have run.
        round.harness.Frames(3);
        EXPECT_TRUE(round.bodies[row.left]->IsDead()) << "the water takes what the pass left below the world";
        EXPECT_FALSE(round.bodies[row.hidden]->IsDead());
        EXPECT_FALSE(round.bodies[row.hidden]->CanDrown()) << "still waiting for its placement turn";
    }
}
