// The commentary: the kinds' keys, which kinds draw a random number, the four-line queue with
// its flush, the priority slot, the display time and the simulation's silence.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../GameTestKit.h"
#include "../TaskTree/RecordingTask.h"
#include "Skurls/AI/SimulationScope.h"
#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "XApp/LogicalRandom.h"

namespace
{
// These tests drive the manager from outside, by kind number or by line of text, and read back
// what it hands out. Lines enter by the add and set calls and leave by the matching take call,
// which also removes them. Random draws are checked by seeding the shared generator, copying its
// state, acting, and comparing the copies. The generator and the game variables live outside the
// manager, so a test that depends on a certain seed or option sets it first.
HuxPtr<CommentaryMan> MakeCommentary()
{
    // An ASSERT cannot stand in a function that returns a value, so a failure is only recorded
    // here and the creation still runs.
    EXPECT_TRUE(GameTestKit::StartClassPasses());
    HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_CommentaryMan, BaseManager::GetStaticClass(), "test", "commentary");
    // The downcast is unchecked and relies on the class id asked for above. The returned pointer
    // is built before the local one lets go of the task.
    return HuxPtr<CommentaryMan>(static_cast<CommentaryMan*>(task.Get()));
}

LogicalRandomState RandomNow()
{
    // Returned by value, so later draws leave an earlier snapshot as it was.
    return *LogicalRandom::GetState();
}

bool Same(const LogicalRandomState& a, const LogicalRandomState& b)
{
    // A byte compare takes in the whole state without naming its fields, and would count any
    // padding too.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// As std::string the texts compare by content, not by address, and print in a failure message.
std::string Text(const XString& text)
{
    return static_cast<const char*>(text);
}
} // namespace

TEST(CommentaryMan, EveryKindNamesItsFirstAndLastKeys)
{
    struct Case
    {
        uint32_t kind;
        const char* prefix;
        // The number of variants, which is also the number in the kind's last key.
        uint32_t count;
        bool fixed;
    };
    // The rows run from kind 0 to 34 without a gap, so 35 is the first kind outside the table.
    // Kind 27 alone spells its prefix "Comm.", and the keys must match to the letter.
    const Case cases[] = {
        {0, "Com.TurnStart.", 10, false},         {1, "Com.LandDeath.", 17, false},
        {2, "Com.WaterDeath.", 19, false},        {3, "Com.TeamDeath.", 20, false},
        {4, "Com.SkurlKill1.", 12, false},        {5, "Com.SkurlKill2.", 10, false},
        {6, "Com.SkurlKill3.", 7, false},         {7, "Com.SkurlKill4.", 6, false},
        {8, "Com.SkurlKill5.", 6, false},         {9, "Com.SkurlKill6.", 6, false},
        {10, "Com.SkurlKill7.", 5, false},        {11, "Com.SkurlKill8.", 5, false},
        {12, "Com.SkurlKill9.", 5, false},        {13, "Com.SkurlKill10.", 3, false},
        {14, "Com.CrateDrop.", 7, false},         {15, "Com.WeaponsCrateDrop.", 4, false},
        {16, "Com.CraftCrateDrop.", 1, true},     {17, "Com.HealthDrop.", 10, false},
        {18, "Com.VehicleDrop.", 1, true},        {19, "Com.DelayOver.", 5, false},
        {20, "Com.3MinutesLeft.", 6, false},      {21, "Com.SuddenDeath.", 12, false},
        {22, "Com.GameDrawn.", 6, false},         {23, "Com.TeamWin.", 11, false},
        {24, "Com.TeamCrafting.", 5, false},      {25, "Com.VehicleDestroyed.", 3, false},
        {26, "Com.ReplayComments.", 10, false},   {27, "Comm.RopesLeft.", 1, true},
        {28, "Com.BaseballBat.", 1, true},        {29, "Com.NoUpgradeSlots.", 1, true},
        {30, "Com.NotEnoughAmmo.", 1, true},      {31, "Com.MissingIngredients.", 1, true},
        {32, "Com.CraftingInProgress.", 1, true}, {33, "Com.DismantleInProgress.", 1, true},
        {34, "Com.WeaponDelayed.", 1, true},
    };
    HuxPtr<CommentaryMan> commentary = MakeCommentary();
    ASSERT_TRUE(commentary);
    for (const Case& c : cases)
    {
        EXPECT_EQ(CommentaryMan::IsFixed(c.kind), c.fixed) << c.kind;
        EXPECT_EQ(CommentaryMan::GetVariantCount(c.kind), c.count) << c.kind;
        // No language tables are loaded here, so a key translates as itself.
        EXPECT_EQ(Text(commentary->GetText(c.kind)), std::string(c.prefix) + "1") << c.kind;
        // The variant argument counts from zero and the key from one: kind 0 has 10 variants, so
        // variant 9 gives "Com.TurnStart.10". For a fixed kind this is variant 0, the same key as
        // the default.
        EXPECT_EQ(Text(commentary->GetText(c.kind, c.count - 1)), c.prefix + std::to_string(c.count)) << c.kind;
    }
    // Ties the named constant to the row with the odd prefix.
    EXPECT_EQ(Text(commentary->GetText(kCommentary_RopesLeft)), "Comm.RopesLeft.1");
}

TEST(CommentaryMan, AFixedKindDrawsNothingAndARandomKindDrawsOnce)
{
    HuxPtr<CommentaryMan> commentary = MakeCommentary();
    ASSERT_TRUE(commentary);
    LogicalRandom::Seed(1234);
    const LogicalRandomState before = RandomNow();
    EXPECT_EQ(Text(commentary->GetRandomText(kCommentary_RopesLeft)), "Comm.RopesLeft.1");
    EXPECT_TRUE(Same(before, RandomNow()));

    // A rehearsal: the same draw is made by hand from the same seed, which gives both the expected
    // key and the generator's state after one draw.
    LogicalRandom::Seed(1234);
    // 10 is the turn start's variant count. A draw of 3 would stand for "Com.TurnStart.4".
    const uint32_t expected = LogicalRandom::GetInt(10) + 1;
    const LogicalRandomState afterOne = RandomNow();
    LogicalRandom::Seed(1234);
    EXPECT_EQ(Text(commentary->GetRandomText(kCommentary_TurnStart)), "Com.TurnStart." + std::to_string(expected));
    EXPECT_TRUE(Same(afterOne, RandomNow())) << "exactly one draw";

    // Seeded again, because the call above has moved the generator and the state after one draw is
    // compared once more.
    LogicalRandom::Seed(1234);
    {
        SimulationScope scope;
        EXPECT_TRUE(commentary->GetRandomText(kCommentary_TurnStart).IsEmpty()) << "no text while simulated";
    }
    // A simulated call thus moves the generator exactly as far as a real one, and later draws do
    // not depend on which of the two was made.
    EXPECT_TRUE(Same(afterOne, RandomNow())) << "the draw is made all the same";
}

TEST(CommentaryMan, AKindOutsideTheTableAnswersNothingAndDrawsNothing)
{
    HuxPtr<CommentaryMan> commentary = MakeCommentary();
    ASSERT_TRUE(commentary);
    LogicalRandom::Seed(99);
    const LogicalRandomState before = RandomNow();
    // 35 is the first kind past the end, and the last value is the largest a kind can hold, where
    // a bounds check that added one would wrap to zero.
    for (uint32_t kind : {35u, 36u, 1000u, 0xFFFFFFFFu})
    {
        EXPECT_TRUE(commentary->GetRandomText(kind).IsEmpty()) << kind;
        EXPECT_TRUE(commentary->GetText(kind).IsEmpty()) << kind;
        EXPECT_EQ(CommentaryMan::GetPrefix(kind), nullptr) << kind;
    }
    // One compare after the loop covers all four kinds, since a draw by any of them would have
    // moved the state.
    EXPECT_TRUE(Same(before, RandomNow()));
}

TEST(CommentaryMan, AFifthLineDropsTheOldestAndAFlushLeavesOne)
{
    HuxPtr<CommentaryMan> commentary = MakeCommentary();
    ASSERT_TRUE(commentary);
    EXPECT_FALSE(commentary->HasMessages());
    for (const char* line : {"one", "two", "three", "four", "five"})
        commentary->AddMessage(line, false);
    std::string taken;
    // Ends only because taking a line removes it.
    while (commentary->HasMessages())
    {
        const CommentaryMan::Message message = commentary->TakeMessage();
        taken += Text(message.text) + " ";
        // Added without a time, each line carries the default one.
        EXPECT_FLOAT_EQ(message.time, 2.0f);
    }
    EXPECT_EQ(taken, "two three four five ");

    // Two lines wait here, so the flush has to clear the whole queue and not just its oldest line.
    commentary->AddMessage("old", false);
    commentary->AddMessage("older", false);
    // The flush comes before the add, so the new line itself stays.
    commentary->AddMessageWithTime("new", true, 4.5f);
    ASSERT_TRUE(commentary->HasMessages());
    const CommentaryMan::Message only = commentary->TakeMessage();
    EXPECT_EQ(Text(only.text), "new");
    EXPECT_FLOAT_EQ(only.time, 4.5f);
    EXPECT_FALSE(commentary->HasMessages());
}

TEST(CommentaryMan, ThePrioritySlotHoldsOneLine)
{
    HuxPtr<CommentaryMan> commentary = MakeCommentary();
    ASSERT_TRUE(commentary);
    commentary->SetPriorityMessage("first", 0, 1.0f);
    // Replaces the first line without a take between them, and the interrupt value goes from 0 to
    // 1 with it.
    commentary->SetPriorityMessage("second", 1, 2.0f);
    EXPECT_TRUE(commentary->HasPriorityMessage());
    EXPECT_EQ(commentary->GetPriorityInterrupts(), 1);
    const CommentaryMan::Message taken = commentary->TakePriorityMessage();
    EXPECT_EQ(Text(taken.text), "second");
    EXPECT_FLOAT_EQ(taken.time, 2.0f);
    EXPECT_FALSE(commentary->HasPriorityMessage());
    // Taking the line also puts the interrupt value back to 0.
    EXPECT_EQ(commentary->GetPriorityInterrupts(), 0);
    EXPECT_FALSE(commentary->HasMessages()) << "the slot is not the queue";
}

TEST(CommentaryMan, NothingIsAddedWhileSimulated)
{
    HuxPtr<CommentaryMan> commentary = MakeCommentary();
    ASSERT_TRUE(commentary);
    {
        // The scope ends with the inner block, so the checks below run outside the simulation.
        SimulationScope scope;
        commentary->AddMessage("a", false);
        commentary->AddMessageWithTime("b", true, 1.0f);
        commentary->SetPriorityMessage("c", 1, 1.0f);
    }
    EXPECT_FALSE(commentary->HasMessages());
    EXPECT_FALSE(commentary->HasPriorityMessage());
}

TEST(CommentaryMan, TheDisplayTimeIsTwoSecondsOrTheOption)
{
    GameVars::Set(nullptr);
    EXPECT_FLOAT_EQ(MakeCommentary()->GetDefaultDisplayTime(), 2.0f);
    const char* text = "GameVars = { DefaultCommentaryDisplayTime = 3.5; }";
    GameVars::Set(HuxScript::Datum::Load("vars", text, text + std::strlen(text)));
    // Made after the options are set, so the test holds whether the time is read at creation or at
    // each call.
    HuxPtr<CommentaryMan> commentary = MakeCommentary();
    EXPECT_FLOAT_EQ(commentary->GetDefaultDisplayTime(), 3.5f);
    commentary->AddMessage("line", false);
    EXPECT_FLOAT_EQ(commentary->TakeMessage().time, 3.5f);
    // The options outlive the test. Left set, they would give later tests 3.5 where they expect
    // 2.0.
    GameVars::Set(nullptr);
}
