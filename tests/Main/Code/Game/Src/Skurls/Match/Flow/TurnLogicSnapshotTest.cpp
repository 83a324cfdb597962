// The turn logic's snapshot part (46 bytes), a whole-game restore in the middle of a turn, the
// per-frame checksums of two runs of one script, the names of states a snapshot can carry and
// what a load restores of the music.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "../Harness/FakeLog.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/Trackable.h"
#include "TurnLogicTestKit.h"

using namespace MatchHarness;
using TL = TurnLogic;

namespace
{
// Copies the bytes instead of casting the pointer, because the flow block starts at the odd offset
// 37 and its fields are not aligned. Nothing checks the range: the caller must keep offset +
// sizeof(T) within the buffer.
template <class T> T At(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Sizes the buffer by the logic's own answer and checks that the save reports the same count.
// Tests compare whole parts with it, so each byte counts.
std::vector<uint8_t> SavePart(TL& logic)
{
    std::vector<uint8_t> bytes(logic.GetSnapshotSize(0), 0);
    EXPECT_EQ(logic.SaveSnapshot(bytes.data()), bytes.size());
    return bytes;
}

TEST(TurnLogicSnapshotTest, ThePartLiesAtItsOffsetsAndSumsItsThreeBlocks)
{
    TurnKit::Rig rig;
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    TL& logic = *rig.logic;
    // The three blocks take 36 + 1 + 8 = 45 bytes, one less than the size. The last byte, at 45,
    // belongs to no sum and has no field name.
    ASSERT_EQ(logic.GetSnapshotSize(0), 46u);
    const std::vector<uint8_t> bytes = SavePart(logic);
    EXPECT_EQ(At<uint32_t>(bytes, 0), uint32_t(TL::kMainState_InTurn));
    EXPECT_EQ(At<uint32_t>(bytes, 4), 0u);
    EXPECT_EQ(bytes[8], logic.GetFlags());
    EXPECT_EQ(bytes[9], 0);
    EXPECT_EQ(bytes[10], 0);
    EXPECT_EQ(bytes[11], 0);
    EXPECT_EQ(At<int32_t>(bytes, 12), -1);
    EXPECT_EQ(At<int32_t>(bytes, 16), -1);
    EXPECT_EQ(At<uint32_t>(bytes, 20), 0u);
    // Floats are compared by their bit patterns, so the stored bytes must match exactly and not
    // just compare equal as numbers.
    EXPECT_EQ(At<uint32_t>(bytes, 24), std::bit_cast<uint32_t>(-1.0f));
    EXPECT_EQ(At<int32_t>(bytes, 28), -1);
    EXPECT_EQ(At<uint32_t>(bytes, 32), std::bit_cast<uint32_t>(1.0f));
    // SavePart hands over a zeroed buffer, so this value is written by the save itself.
    EXPECT_EQ(bytes[36], 0xCD) << "the base's reserved byte keeps the fill";
    EXPECT_EQ(At<int32_t>(bytes, 37), kFlowState_Running);
    EXPECT_EQ(At<uint32_t>(bytes, 41), std::bit_cast<uint32_t>(logic.GetStateTime()));

    const uint32_t own = Snapshot::Checksum(bytes.data(), 36);
    const uint32_t base = Snapshot::Checksum(bytes.data() + 36, 1);
    const uint32_t flow = Snapshot::Checksum(bytes.data() + 37, 8);
    // A plain unsigned sum of the three block checksums, which may wrap around.
    EXPECT_EQ(logic.GetSnapshotChecksum(), own + base + flow);
    char text[64];
    std::snprintf(text, sizeof(text), " %08x  %08x  %08x ", own, base, flow);
    EXPECT_EQ(std::string(static_cast<const char*>(logic.DescribeSnapshot())), text);
    // The first and last byte of the own block (0 and 35), the single base byte (36) and the ends
    // of the flow block (37 and 44).
    for (uint32_t offset : {0u, 35u, 36u, 37u, 44u})
        EXPECT_STREQ(logic.GetSnapshotFieldName(offset), "TurnLogic") << offset;
    EXPECT_STREQ(logic.GetSnapshotFieldName(45), "");
}

TEST(TurnLogicSnapshotTest, ATurnSavedInTurnComesBackWithItsMachine)
{
    TurnKit::Rig rig;
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    // Moves the clocks off the values they have on entry, so a restore that merely entered InTurn
    // afresh would not match.
    rig.Frames(20);
    const std::vector<uint8_t> part = SavePart(*rig.logic);
    GameSnapshot saved;
    ASSERT_EQ(saved.Save(kSnapshot_Tasks), S_OK);
    // Taken before another frame runs, so it describes the same world as the save above.
    const uint32_t tree = TaskMan::GetTreeChecksum(rig.harness.root);

    rig.ender->SetResult(kFlowResult_Over);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_RaisingWater));
    // The part must have changed by now. Otherwise the equality after the restore would hold even
    // if the restore did nothing.
    ASSERT_NE(SavePart(*rig.logic), part);

    ClearLog();
    ASSERT_EQ(saved.Restore(), S_OK);
    EXPECT_EQ(SavePart(*rig.logic), part);
    EXPECT_EQ(TaskMan::GetTreeChecksum(rig.harness.root), tree);
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_InTurn));
    // The load routes the turn's input again.
    EXPECT_EQ(LinesWith("Turn.NodeUserMask(1,").size(), 1u);
    // And the machine goes on from there.
    const float clock = rig.turn().GetTurnTime();
    rig.Frame();
    // Exactly one step off the restored clock: the turn carries on and is not started again.
    EXPECT_EQ(rig.turn().GetTurnTime(), clock - kLogicStep);
    rig.ender->SetResult(kFlowResult_Over);
    rig.Frame();
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_EndingTurn));
}

std::vector<uint32_t> ScriptedRun()
{
    // Each run hands out the handles a fresh process would (the turn logic's own is in its
    // activity record while a creature dies).
    Trackable::ResetRegistry();
    TurnKit::Rig rig;
    rig.Open();
    for (int turn = 0; turn < 3; ++turn)
    {
        EXPECT_TRUE(rig.RunTo(TL::kMainState_InTurn));
        // The three turns play for 30, 37 and 44 frames, so each brings its damage at a different
        // time.
        rig.Frames(30 + 7 * turn);
        rig.turn().SetUsedWeapon(true);
        rig.turn().SetAttackMade(true);
        rig.turn().SetDamageDealt(true);
        // A different creature dies in each turn: 0, then 1, then 2.
        rig.services.dyingSkurls = {turn};
        rig.Frames(40);
        rig.ender->SetResult(kFlowResult_Over);
        EXPECT_TRUE(rig.RunTo(TL::kMainState_InitTurn));
    }
    return rig.harness.checksums;
}

TEST(TurnLogicSnapshotTest, TwoRunsOfOneScriptGiveTheSameChecksumsFrameByFrame)
{
    const std::vector<uint32_t> first = ScriptedRun();
    const std::vector<uint32_t> second = ScriptedRun();
    // Two empty or very short runs would also be equal, so a minimum length is asked for first.
    ASSERT_GT(first.size(), 300u);
    // Names the first differing frame, where the cause has to be looked for. The loop stops at the
    // shorter run, and the full comparison after it catches a difference in length.
    for (size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i] != second[i])
        {
            ADD_FAILURE() << "first difference at frame " << i;
            break;
        }
    EXPECT_EQ(first, second);
}

TEST(TurnLogicSnapshotTest, StatesPastTheTablesAreNamedUnknownAndRunNothing)
{
    EXPECT_STREQ(TL::GetMainStateName(23), "Dead");
    EXPECT_STREQ(TL::GetMainStateName(24), "UNKNOWN");
    EXPECT_STREQ(TL::GetMainStateName(0xFFFFFFFFu), "UNKNOWN");
    EXPECT_STREQ(TL::GetSubStateName(8), "SkurlDeathSequenceWait");
    EXPECT_STREQ(TL::GetSubStateName(9), "UNKNOWN");

    TurnKit::Rig rig;
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    std::vector<uint8_t> part = SavePart(*rig.logic);
    const uint32_t main = 24;
    const uint32_t sub = 9;
    // The main state lies at offset 0 and the sub-state at 4. The values 24 and 9 are each one
    // past the last named entry, 23 and 8.
    std::memcpy(part.data(), &main, 4);
    std::memcpy(part.data() + 4, &sub, 4);
    ASSERT_EQ(rig.logic->LoadSnapshot(part.data()), 46u);
    rig.logic->PostSnapshotLoad();
    rig.Frames(5);
    // After five frames the unknown state is kept as it was, neither corrected nor left.
    EXPECT_EQ(rig.state(), 24u);
    // Its next change is logged with the names it can have.
    ClearLog();
    // The ender's result is still acted on in a state without a handler, so the machine can get
    // out. The logged clock of 30.0000 shows that no turn time passed meanwhile.
    rig.ender->SetResult(kFlowResult_Ended);
    rig.Frame();
    EXPECT_EQ(LinesWith("Turn.LogStateChange(").back(), "Turn.LogStateChange(Dead, Invalid, 30.0000)");

    // A sub-state past the table travels with the entries that keep it, named as unknown.
    TurnKit::Rig other;
    other.Open();
    ASSERT_TRUE(other.RunTo(TL::kMainState_InTurn));
    part = SavePart(*other.logic);
    std::memcpy(part.data() + 4, &sub, 4);
    other.logic->LoadSnapshot(part.data());
    ClearLog();
    other.ender->SetResult(kFlowResult_Over);
    other.Frame();
    // One InTurn step ran before the result was found: 30 - 1/60 = 29.9833. The entry to
    // EndingTurn leaves the sub-state alone, so the loaded 9 comes through.
    EXPECT_EQ(LinesWith("Turn.LogStateChange(").back(), "Turn.LogStateChange(EndingTurn, UNKNOWN, 29.9833)");
}

TEST(TurnLogicSnapshotTest, ALoadRestoresTheMusicOfTheRoundOrOfSuddenDeath)
{
    TurnKit::Rig rig;
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    rig.services.music = true;
    // Set after the rig has played to its turn, so the music lines below come from the load step.
    // The water sound shares the ambient group, and the boss track must not appear in this match.
    rig.services.theme = {{"MusicTrack", "Theme/Track"}, {"MusicTrackBoss", "Theme/Boss"},
                          {"MusicSoundGroup", "Theme"},  {"AmbientSoundGroup", "Ambience"},
                          {"AmbientTrack", "Wind"},      {"WaterSound", "Waves"}};
    ClearLog();
    rig.logic->PostSnapshotLoad();
    const std::vector<std::string> theme = {"Turn.Music(0, 0, Theme, Theme/Track, 0)",
                                            "Turn.Music(1, 0, Ambience, Wind, 0)",
                                            "Turn.Music(2, 0, Ambience, Waves, 0)"};
    EXPECT_EQ(LinesWith("Turn.Music"), theme);
    EXPECT_EQ(LinesWith("Turn.Tint(0.000, 0.000, 0.000, 1.000, 0.000)").size(), 1u);
    ClearLog();
    rig.logic->PostSnapshotLoad();
    EXPECT_TRUE(LinesWith("Turn.Music").empty()) << "the track already plays";

    std::vector<uint8_t> part = SavePart(*rig.logic);
    // Byte 8 holds the flags. The bit is added with an OR to keep the others as saved.
    part[8] |= TL::kFlag_SuddenDeath;
    rig.logic->LoadSnapshot(part.data());
    ClearLog();
    rig.logic->PostSnapshotLoad();
    // Sudden death replaces the whole theme: one track, no ambience or water, and the tint is not
    // reset. The last argument is 0 here, where the start of sudden death in play logs 1.
    EXPECT_EQ(LinesWith("Turn.Music"),
              (std::vector<std::string>{
                  "Turn.Music(0, 0, Skurls/Themes/SuddenDeath, Skurls/Themes/SuddenDeath/Music/SuddenDeath, 0)"}));
    EXPECT_TRUE(LinesWith("Turn.Tint").empty());
}
} // namespace
