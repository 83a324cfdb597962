// A creature swings the data set's baseball bat in a whole turn of the game's own turn logic: it
// takes the row, one fire press swings, and the target standing at the end of the lower floor is
// knocked off it into the water, its fanfare heard once. The turn runs the same twice, inline and
// with the collision step threaded, and the same from a save taken while the target flies,
// loaded into a world built afresh. In a second turn a creature of the other team takes the
// data set's kamikaze, burns through the ledge into a creature on the slope beyond, flies on
// through open air and dies of it at the world's edge, which ends the turn.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "../../Sound/SoundRecord.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/Melee/KamikazeGadget.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"

using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence: the batter is its first.
constexpr int32_t kBatter = 0; // team 0's first
constexpr int32_t kTarget = 2; // team 1's first
constexpr int kFire = 260;
constexpr int kFrames = 600;
constexpr float kBatterX = float(kLowerTo) - 36.0f;
constexpr float kTargetAt = float(kLowerTo) - 16.0f;

std::vector<RealTurnKit::Placement> AtTheFloorsEnd()
{
    // The batter is let fall the last few pixels: a creature knows it stands on the ground once it
    // lands.
    return {{0, 0, {kBatterX, float(kLowerTop) - 20.0f}, 100},
            {0, 1, {1170.0f, float(kFloorTop)}, 100},
            {1, 0, {kTargetAt, float(kLowerTop)}, 100},
            {1, 1, {1200.0f, float(kFloorTop)}, 100}};
}

const std::vector<Input>& SwingScript()
{
    static const std::vector<Input> script = {
        {200, kSelectGun, 0, nullptr},
        {kFire, kPress, kNode_Skurl, "SkurlFireWeapon"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Skurl, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int swung = 0;    // the frame the bat's use began
    int airborne = 0; // the first frame the target left the floor's height
    int drowned = 0;  // the first frame the target was below the water line
    size_t fanfares = 0;
    int32_t targetHealth = 0;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    SoundKit::SoundRecord sounds;
    RealTurnKit::Round r(AtTheFloorsEnd(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    r.harness.physics->windScale = 0.0f;
    const uint32_t bat = GetEquipIndex("BaseballBat");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, bat, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, SwingScript(), [&] { r.Creature(kBatter)->RequestCurrentEquip(int32_t(bat), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const auto* punch = dynamic_cast<const PunchGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(bat)));
        if (trace.swung == 0 && punch != nullptr && punch->GetUseCount() > 0)
            trace.swung = frame;
        const XVector2f at = r.Creature(kTarget)->GetLandscapePosition();
        if (trace.airborne == 0 && trace.swung != 0 && at.y < float(kLowerTop) - 24.0f)
            trace.airborne = frame;
        if (trace.drowned == 0 && at.y > kWater)
            trace.drowned = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.fanfares = sounds.Named("Skurls/Weapons/HomeRun").size();
    trace.targetHealth = r.Creature(kTarget)->GetHealth();
    return trace;
}

TEST(BatTurnTest, TheBatKnocksTheTargetOffTheFloorsEndIntoTheWaterWithOneFanfare)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.swung, kFire - 1) << "the press swings";
    EXPECT_LE(run.swung, kFire + 30) << "after the wind-up";
    EXPECT_GT(run.airborne, run.swung) << "knocked up and away";
    EXPECT_GT(run.drowned, run.airborne) << "into the water";
    EXPECT_EQ(run.fanfares, 1u);
    EXPECT_LT(run.targetHealth, 100) << "the blow hurt";
}

TEST(BatTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.swung, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
        EXPECT_EQ(again.drowned, first.drowned);
    }
}

TEST(BatTurnTest, ASaveWhileTheTargetFliesLoadsIntoAWorldBuiltAfreshAndRunsOnBitForBit)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.airborne, 0);
    const int at = plain.airborne + 5;
    GameSnapshot saved;
    const Trace first = RunTurn(false, {{at, &saved}});
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(false, {}, &saved, at);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.drowned, first.drowned);
}

// The two turns: the bat as above; then team 1's other creature, on the lower floor, turns to
// face the ledge and goes off level at the creature standing on the slope behind it.
constexpr int32_t kFlier = 3;    // team 1's second, who plays the second turn
constexpr uint32_t kFlierTeam = 1;
constexpr int32_t kBurnt = 1;    // team 0's second, on the slope
constexpr float kFlierX = 1700.0f;
constexpr float kBurntX = 1345.0f;
constexpr int kTwoTurnFrames = 2400; // to reach the second turn
constexpr int kKamikazeAt = 90;      // frames into the second turn
// The burn outlasts its time in open air beyond the slope, so the flier flies on until it leaves
// the world, about 1540 frames into the second turn. The budget counts from the second turn's
// start: the first turn's end moves with whatever the turn waits for (damage numbers rising).
constexpr int kSecondTurnFrames = 1800;

std::vector<RealTurnKit::Placement> TwoTurnPlacements()
{
    std::vector<RealTurnKit::Placement> at = AtTheFloorsEnd();
    at[1].at = {kBurntX, float(kFloorTop) - (kBurntX - float(kSlopeFrom)) / 2.0f - 1.0f};
    at[3].at = {kFlierX, float(kLowerTop)};
    return at;
}

struct TwoTurns
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int drowned = 0;
    int secondTurn = 0; // the first frame of the second turn's InTurn
    int launched = 0;   // the first frame the kamikaze flew
    int died = 0;       // the first frame its owner was dead
    int turnOver = 0;   // the first frame the second turn had left InTurn
    int32_t deathReason = -1;
    int32_t lossesBefore = -1; // the flier's team's, at the second turn's start
    int32_t losses = -1;
    int32_t burntHealth = 0;
    float burntX = 0.0f;
    uint32_t state = 0;
    uint32_t uses = 0;
};

TwoTurns RunTwoTurns(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                     int loadFrame = 0, int loadSecondTurn = 0)
{
    RealTurnKit::Round r(TwoTurnPlacements(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    r.harness.physics->windScale = 0.0f;
    const uint32_t bat = GetEquipIndex("BaseballBat");
    const uint32_t kamikaze = GetEquipIndex("Kamikaze");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
    {
        r.teams->SetAmmo(t, bat, 3);
        r.teams->SetAmmo(t, kamikaze, 1);
    }
    int frame = 0;
    TwoTurns trace;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
        trace.secondTurn = loadSecondTurn;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, SwingScript(), [&] { r.Creature(kBatter)->RequestCurrentEquip(int32_t(bat), true); });
        if (trace.secondTurn == 0 && frame > kFire && r.state() == uint32_t(TurnLogic::kMainState_InTurn) &&
            BaseTurnStats::GetCurrentTeam() == int32_t(kFlierTeam))
            trace.secondTurn = frame;
        if (trace.secondTurn == 0)
            return;
        const int t = frame - trace.secondTurn;
        if (t == 20)
            r.Creature(kFlier)->RequestCurrentEquip(int32_t(kamikaze), true);
        if (t == 40 || t == 41)
            InputKit::Send(kNode_Skurl, t == 40 ? kPress : kRelease, "SkurlFlipFace", t == 40 ? 1.0f : 0.0f);
        // Level, on the aim the kamikaze holds.
        if (t == 60)
            if (AimAngleHelper* aim = r.gadgets->GetAimHelper(kamikaze))
                for (const int32_t facing : {0, 1})
                    aim->SetAimAngle(facing, 90.0f);
        if (t == kKamikazeAt || t == kKamikazeAt + 1)
            for (const uint32_t node : {uint32_t(kNode_Skurl), uint32_t(kNode_Gadget)})
                InputKit::Send(node, t == kKamikazeAt ? kPress : kRelease, "SkurlFireWeapon",
                               t == kKamikazeAt ? 1.0f : 0.0f);
    });
    const auto flight = [&] { return dynamic_cast<const KamikazeGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(kamikaze))); };
    const auto budget = [&] { return trace.secondTurn == 0 ? kTwoTurnFrames : trace.secondTurn + kSecondTurnFrames; };
    for (; frame < budget() && (trace.turnOver == 0 || frame < trace.turnOver + 30);)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        if (trace.drowned == 0 && r.Creature(kTarget)->GetLandscapePosition().y > kWater)
            trace.drowned = frame;
        if (trace.secondTurn != 0 && frame == trace.secondTurn + 1)
            trace.lossesBefore = r.round->GetLosses(kFlierTeam);
        if (trace.secondTurn == 0)
            continue;
        const KamikazeGadget* k = flight();
        if (trace.launched == 0 && k != nullptr && k->GetFlightBlock().state == KamikazeGadget::kKamikaze_Flying)
            trace.launched = frame;
        if (trace.died == 0 && r.Creature(kFlier)->IsDead())
            trace.died = frame;
        if (trace.turnOver == 0 && trace.died != 0 && r.state() != uint32_t(TurnLogic::kMainState_InTurn))
            trace.turnOver = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.deathReason = r.Creature(kFlier)->GetSkurlBlock().events.deathReason;
    trace.losses = r.round->GetLosses(kFlierTeam);
    trace.burntHealth = r.Creature(kBurnt)->GetHealth();
    trace.burntX = r.Creature(kBurnt)->GetLandscapePosition().x;
    if (const KamikazeGadget* k = flight())
    {
        trace.state = k->GetFlightBlock().state;
        trace.uses = k->GetUseCount();
    }
    return trace;
}

TEST(BatTurnTest, InTheSecondTurnTheKamikazeBurnsThroughTheLedgeIntoTheCreatureBeyondAndDies)
{
    const TwoTurns run = RunTwoTurns(false);
    ASSERT_GT(run.drowned, 0) << "the bat's turn as before";
    ASSERT_GT(run.secondTurn, run.drowned);
    ASSERT_GT(run.launched, run.secondTurn + kKamikazeAt - 1);
    ASSERT_GT(run.died, run.launched) << "it flew, then died";
    EXPECT_EQ(run.deathReason, 5);
    EXPECT_EQ(run.losses, run.lossesBefore + 1) << "one tally for the flier";
    EXPECT_EQ(run.uses, 1u);
    EXPECT_EQ(run.state, KamikazeGadget::kKamikaze_Done);
    EXPECT_LT(run.burntHealth, 100) << "the creature beyond the ledge was burnt";
    EXPECT_GT(run.turnOver, run.died) << "the death ends the turn";
}

// Each way runs the same twice (the tree checksums of the two ways differ by design); the save
// loaded into a world built afresh runs on as the unbroken inline run, frame by frame.
TEST(BatTurnTest, TheTwoTurnsRunTheSameInlineAndThreadedAndFromASaveMidFlight)
{
    const TwoTurns plain = RunTwoTurns(false);
    ASSERT_GT(plain.launched, 0);
    {
        const TwoTurns again = RunTwoTurns(false);
        EXPECT_EQ(FirstDifferingFrame(plain.checksums, again.checksums, 0), 0) << "inline";
        EXPECT_EQ(again.endHash, plain.endHash);
    }
    {
        const TwoTurns threaded = RunTwoTurns(true);
        const TwoTurns again = RunTwoTurns(true);
        EXPECT_EQ(FirstDifferingFrame(threaded.checksums, again.checksums, 0), 0) << "threaded";
        EXPECT_EQ(again.endHash, threaded.endHash);
        EXPECT_EQ(threaded.died, plain.died) << "the flight ends as it does inline";
        EXPECT_EQ(threaded.deathReason, 5);
    }
    const int at = plain.launched + 20;
    GameSnapshot saved;
    const TwoTurns first = RunTwoTurns(false, {{at, &saved}});
    ASSERT_TRUE(saved.HoldsState());
    const TwoTurns loaded = RunTwoTurns(false, {}, &saved, at, first.secondTurn);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.died, first.died);
    EXPECT_EQ(loaded.deathReason, 5);
}
} // namespace
