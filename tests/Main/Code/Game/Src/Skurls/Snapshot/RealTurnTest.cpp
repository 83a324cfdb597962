// Whole turns through the game's own turn logic, team logic, statistics and creature manager
// (RealTurnKit.h): the shooter walks, jumps, takes the two-bullet gun and fires it at the
// other team, the damage is applied at the turn's end and the other team's turn begins; and a
// turn in which the shooter walks off the land into the water, drowns, and the other team
// plays. Saves taken at each state of the turn's flow and of the creature, in both turns, are
// loaded into a world built afresh and run on through the unbroken run's tree checksums frame
// by frame. And two odd orders: the gun chosen during a fall, the shooter killed between its
// bullets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "RealTurnKit.h"

using namespace WholeTurnKit;
using TL = TurnLogic;

namespace
{
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kShooter = 0; // team 0's first (the table is made team by team)
constexpr int32_t kTarget = 2;  // team 1's first
constexpr int32_t kOtherTeam = 1;

using RealTurnKit::VolleyScript;

// The shooter walks left off the floor's end and falls into the water.
const std::vector<Input>& DrownScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlLeft"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums; // one a frame from the frame after the start
    std::vector<uint32_t> mainStates;
    std::vector<int32_t> shooterStates;
    std::vector<float> shooterY;
    uint32_t endHash = 0;
    int32_t targetHealth = 0;
    int32_t shooterHealth = 0;
    int32_t endTeam = -1;
    int32_t endCreature = -1;
    int bullets = 0;
};

// The turn from the round's opening to frame `frames`, saving at each frame asked; or, given
// a snapshot, a round built afresh, loaded at its frame and run on from there.
// `meddle` runs after each frame's input, with the frame and the round, for the odd orders.
using Meddle = std::function<void(int, RealTurnKit::Round&)>;

Trace RunTurn(const std::vector<Input>& script, int frames, const std::map<int, GameSnapshot*>& saves = {},
              GameSnapshot* load = nullptr, int loadFrame = 0, const Meddle& meddle = nullptr)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()));
    EXPECT_TRUE(r.logic && r.teams && r.skurls && r.gadgets && r.roundEnder);
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, script, [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(r.gun), true); });
        if (meddle)
            meddle(frame, r);
    });
    Trace trace;
    for (; frame < frames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        trace.mainStates.push_back(r.state());
        trace.shooterStates.push_back(r.Creature(kShooter)->GetState());
        trace.shooterY.push_back(r.Creature(kShooter)->GetLandscapePosition().y);
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.targetHealth = r.Creature(kTarget)->GetHealth();
    trace.shooterHealth = r.Creature(kShooter)->GetHealth();
    trace.endTeam = r.turn().GetCurrentTeam();
    trace.endCreature = r.turn().GetCurrentSkurl();
    trace.bullets = r.explosions->triggered;
    return trace;
}

bool Visits(const std::vector<uint32_t>& states, uint32_t state)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

// The frames at which the unbroken run first enters each main state of the turn's flow and
// each state of the shooter: every one is a save point.
std::vector<int> StateEntries(const Trace& run)
{
    std::vector<int> frames;
    for (size_t i = 1; i < run.mainStates.size(); ++i)
        if (run.mainStates[i] != run.mainStates[i - 1] || run.shooterStates[i] != run.shooterStates[i - 1])
            frames.push_back(int(i) + 1);
    return frames;
}

// One unbroken run saving at each state's entry from frame `from` on; each save loaded into a
// round built afresh must run on through the unbroken run's tree checksums, frame by frame, to
// its hash at the end.
void LoadAtEachState(const std::vector<Input>& script, int frames, int from = 0)
{
    std::vector<int> entries = StateEntries(RunTurn(script, frames));
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](int frame) { return frame < from; }),
                  entries.end());
    ASSERT_GT(entries.size(), 5u);
    std::vector<std::unique_ptr<GameSnapshot>> held;
    std::map<int, GameSnapshot*> saves;
    for (int frame : entries)
    {
        held.push_back(std::make_unique<GameSnapshot>());
        saves[frame] = held.back().get();
    }
    const Trace first = RunTurn(script, frames, saves);
    for (int frame : entries)
    {
        SCOPED_TRACE(testing::Message() << "saved at frame " << frame << ", main state "
                                        << first.mainStates[size_t(frame) - 1] << ", creature state "
                                        << first.shooterStates[size_t(frame) - 1]);
        GameSnapshot& saved = *saves[frame];
        ASSERT_TRUE(saved.HoldsState());
        const Trace loaded = RunTurn(script, frames, {}, &saved, frame);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, frame), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, first.endHash) << "it ends where the unbroken run ended";
        EXPECT_EQ(loaded.endTeam, first.endTeam);
    }
}

// To the damage round after the drowning: long enough for every state, short under ASan.
constexpr int kDrownFrames = 560;
// The volley's turn to the other team's turn in progress (its InTurn begins after frame 1150: the
// damage phases wait while the damage numbers rise).
constexpr int kVolleyFrames = 1320;
} // namespace

TEST(RealTurnTest, AWalkAJumpAndAVolleyDamageTheOtherTeamWhoseTurnBeginsNext)
{
    const Trace run = RunTurn(VolleyScript(), kVolleyFrames);
    float highest = 1e9f;
    for (float y : run.shooterY)
        highest = std::min(highest, y);
    EXPECT_GT(highest, float(kPlateauTop) - 60.0f) << "the jump stays near the land";
    EXPECT_TRUE(Visits(run.mainStates, TL::kMainState_RetreatTime));
    EXPECT_TRUE(Visits(run.mainStates, TL::kMainState_ApplyingDamage2));
    EXPECT_EQ(run.bullets, 2);
    // The target moves after the shooter, so the second blast meets its pushed body a step farther.
    EXPECT_EQ(run.targetHealth, 100 - kVolleyDamage);
    EXPECT_EQ(run.shooterHealth, 100);
    EXPECT_EQ(run.endTeam, kOtherTeam) << "the other team's turn";
    EXPECT_EQ(run.mainStates.back(), uint32_t(TL::kMainState_InTurn));
}

TEST(RealTurnTest, ADrowningEndsTheTurnAndTheOtherTeamPlays)
{
    const Trace run = RunTurn(DrownScript(), 950);
    EXPECT_TRUE(Visits(std::vector<uint32_t>(run.shooterStates.begin(), run.shooterStates.end()),
                       uint32_t(kSkurlState_Drowning)));
    EXPECT_TRUE(Visits(run.mainStates, TL::kMainState_EndingTurn));
    EXPECT_EQ(run.shooterHealth, 0) << "drowned";
    EXPECT_EQ(run.endTeam, kOtherTeam) << "the other team's turn";
    EXPECT_EQ(run.mainStates.back(), uint32_t(TL::kMainState_InTurn));
    EXPECT_EQ(run.targetHealth, 100);
}

TEST(RealTurnTest, ASaveAtEachStateOfADrowningTurnLoadsIntoAFreshRoundAndRunsOnBitForBit)
{
    LoadAtEachState(DrownScript(), kDrownFrames);
}

// The volley's turn to the walk on the plateau: turn start, in turn, the walk, the jump and
// its landing on the slope.
TEST(RealTurnTest, ASaveAtEachStateOfTheVolleysJumpLoadsIntoAFreshRoundAndRunsOnBitForBit)
{
    LoadAtEachState(VolleyScript(), 250);
}

// From the plateau to the gun in the shooter's hands: the fall off the ledge and aiming.
TEST(RealTurnTest, ASaveAtEachStateOfTheVolleysApproachLoadsIntoAFreshRoundAndRunsOnBitForBit)
{
    LoadAtEachState(VolleyScript(), 470, 230);
}

// From the fire to the damage it applies at the turn's end: firing, between the bullets, the
// retreat and the turn's end.
TEST(RealTurnTest, ASaveAtEachStateOfTheVolleysFireLoadsIntoAFreshRoundAndRunsOnBitForBit)
{
    LoadAtEachState(VolleyScript(), 800, 440);
}

// From the damage applying at the volley turn's end to the other team's turn in progress.
TEST(RealTurnTest, ASaveAtEachStateFromTheVolleysDamageToTheNextTurnLoadsAndRunsOnBitForBit)
{
    LoadAtEachState(VolleyScript(), kVolleyFrames, 780);
}

// The gun chosen while the shooter drops off the ledge: the fall goes on to its landing, and
// the gun, taken up there, fires its volley as when chosen standing.
TEST(RealTurnTest, EquipmentChosenDuringAFallIsTakenUpAndTheVolleyFollows)
{
    const Trace plain = RunTurn(VolleyScript(), 400);
    int falling = 0;
    for (size_t i = 210; i < plain.shooterStates.size() && falling == 0; ++i)
        if (plain.shooterStates[i] == kSkurlState_Falling)
            falling = int(i) + 1;
    ASSERT_GT(falling, 0) << "the walk drops off the ledge";
    std::vector<Input> script;
    for (const Input& in : VolleyScript())
        script.push_back(in.kind == kSelectGun ? Input{falling + 1, kSelectGun, 0, nullptr} : in);
    const Trace run = RunTurn(script, kVolleyFrames);
    EXPECT_EQ(run.shooterStates[size_t(falling)], kSkurlState_Falling) << "still falling the frame after";
    EXPECT_EQ(run.bullets, 2);
    // The target moves after the shooter, so the second blast meets its pushed body a step farther.
    EXPECT_EQ(run.targetHealth, 100 - kVolleyDamage);
    EXPECT_EQ(run.shooterHealth, 100);
    EXPECT_EQ(run.endTeam, kOtherTeam) << "the other team's turn";
}

// The shooter killed by damage applied between its gun's two bullets: the turn still ends,
// the shooter dies with it and the other team plays.
TEST(RealTurnTest, AShooterKilledBetweenItsTwoBulletsEndsTheTurnAndTheOtherTeamPlays)
{
    bool killed = false;
    const Trace run =
        RunTurn(VolleyScript(), kVolleyFrames, {}, nullptr, 0, [&](int, RealTurnKit::Round& r) {
            if (killed || r.explosions->triggered != 1)
                return;
            killed = true;
            Skurl* shooter = r.Creature(kShooter);
            shooter->AddPendingDamage(100, 0);
            shooter->ApplyPendingDamage();
        });
    ASSERT_TRUE(killed) << "the first bullet went off";
    EXPECT_EQ(run.shooterHealth, 0);
    EXPECT_LE(run.targetHealth, 100 - kBulletDamage);
    EXPECT_TRUE(Visits(run.mainStates, TL::kMainState_EndingTurn));
    EXPECT_EQ(run.endTeam, kOtherTeam) << "the other team's turn";
}
