// The fuse time helper: the list loaded from a gadget's definition, the index kept on it,
// "FuseNext" clicks cycling it with one message each, the nearest choice, the message format
// taken as text, the team's memory, and the changes a filter or a simulation keeps quiet.
#include "../Match/Harness/FakeRoundServices.h"
#include "HelperTestKit.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/InputChannelBits.h"

using namespace HelperTestKit;
namespace Events = InputChannelBits;

namespace
{
// Each test gets its own round and helper, so an index or filter set in one can't reach another.
// The round is declared first and therefore outlives the helper attached to it.
class FuseTimeHelperTest : public ::testing::Test
{
protected:
    FuseTimeHelperTest() { fuse = round.harness.Attach<FuseTimeHelper>(CLSID_FuseTimeHelper); }

    // May be called again on the same helper, which several tests do. A later load replaces the
    // list, but the old index stays if the new definition has no list.
    void Load(const std::string& gadgetKeys, int32_t index)
    {
        HuxPtr<HuxScript::Datum> gadget = Gadget(gadgetKeys);
        fuse->Load(gadget.Get(), index);
    }
    // A click of "FuseNext" and the frame's cycle step.
    void Click()
    {
        Send(Events::kEvent_PressedPositive, "FuseNext", 1.0f);
        Send(Events::kEvent_Released, "FuseNext", 0.0f);
        Send(Events::kEvent_ReleasedPositive, "FuseNext", 0.0f);
        fuse->Cycle();
    }
    // Returns the messages logged since the last ClearLog, so tests clear the log after loading
    // and before they click.
    static std::vector<std::string> Messages()
    {
        return MatchHarness::LinesWith("CommentaryMan.SetPriorityMessage");
    }

    Round round;
    HuxPtr<FuseTimeHelper> fuse;
};

constexpr const char* kOneToFive = "FuseTimeHelper = { a = 1; b = 2; c = 3; d = 4; e = 5; } FuseType = \"%s sec\";";

TEST_F(FuseTimeHelperTest, ItIsMadeByClassIdWithOneChoiceOfOneSecond)
{
    ASSERT_TRUE(fuse);
    EXPECT_STREQ(fuse->GetClass()->GetDescriptor()->name, "FuseTimeHelper");
    // Before any load the helper already has a usable choice, so a gadget without a fuse list
    // still reads one second.
    EXPECT_EQ(fuse->GetCount(), 1u);
    EXPECT_EQ(fuse->GetValue(), 1.0f);
    EXPECT_EQ(fuse->GetBlock().allianceFilter, -1);
    EXPECT_EQ(fuse->GetBlock().channelMask, 0xFF) << "the input starts reset";
    EXPECT_NE(fuse->GetHandlerId(), 0);
}

TEST_F(FuseTimeHelperTest, FiveClicksComeBackToTheStartWithOneMessageAndOneMemoryEach)
{
    // Index 2 is the third value, so the fuse starts at 3 seconds.
    Load(kOneToFive, 2);
    EXPECT_EQ(fuse->GetValue(), 3.0f);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "FuseTimeHelper", fuse->GetHandlerId()));
    MatchHarness::ClearLog();
    Click();
    EXPECT_EQ(fuse->GetValue(), 4.0f);
    // Two things are remembered: the time in seconds, 4, and the index on the list, 3.
    EXPECT_EQ(round.settings->GetLastFuseTime(), 4.0f);
    EXPECT_EQ(round.settings->GetFuseSetting(), 3);
    EXPECT_TRUE(round.turn->IsGadgetBusy());
    // Four more clicks after the one above go through 5, 1, 2 and 3, so the step past the last
    // value wraps to the first.
    for (int i = 0; i < 4; ++i)
        Click();
    EXPECT_EQ(fuse->GetValue(), 3.0f);
    const std::vector<std::string> expected = {
        "CommentaryMan.SetPriorityMessage(4 sec, 1, 2)", "CommentaryMan.SetPriorityMessage(5 sec, 1, 2)",
        "CommentaryMan.SetPriorityMessage(1 sec, 1, 2)", "CommentaryMan.SetPriorityMessage(2 sec, 1, 2)",
        "CommentaryMan.SetPriorityMessage(3 sec, 1, 2)"};
    EXPECT_EQ(Messages(), expected);

    fuse->Cycle();
    EXPECT_EQ(Messages().size(), 5u) << "a frame without a click changes nothing";
    Send(Events::kEvent_ReleasedPositive, "SkurlUp", 0.0f);
    fuse->Cycle();
    EXPECT_EQ(fuse->GetValue(), 3.0f) << "another action's click";
}

TEST_F(FuseTimeHelperTest, TheIndexIsKeptOnTheListAndTheSmallestValueFound)
{
    struct Row
    {
        const char* keys;
        int32_t index;
        uint32_t current;
        uint32_t count;
        int32_t smallest;
    };
    // An index past the end is pulled back to the last value and a negative one to the first. With
    // 3, 1, 2, 1 the earlier of the equal smallest values is reported. The list holds eight
    // values, so of 9 down to 1 the smallest kept is 2, at index 7.
    const Row rows[] = {
        {kOneToFive, 7, 4, 5, 0},
        {kOneToFive, 5, 4, 5, 0},
        {kOneToFive, -3, 0, 5, 0},
        {"FuseTimeHelper = { a = 3; b = 1; c = 2; d = 1; }", 2, 2, 4, 1},
        {"FuseTimeHelper = { a = 9; b = 8; c = 7; d = 6; e = 5; f = 4; g = 3; h = 2; i = 1; }", 8, 7, 8, 7},
    };
    for (const Row& row : rows)
    {
        Load(row.keys, row.index);
        EXPECT_EQ(fuse->GetIndex(), row.current) << row.keys << " at " << row.index;
        EXPECT_EQ(fuse->GetCount(), row.count) << row.keys;
        EXPECT_EQ(fuse->GetSmallestIndex(), row.smallest) << row.keys;
    }
    EXPECT_EQ(fuse->GetValue(), 2.0f) << "a ninth value is left out";

    Load(kOneToFive, 2);
    // The index of 4 given here is ignored along with the missing list: the count falls to 0,
    // while the index keeps the 2 of the load before.
    Load("Other = 1;", 4);
    EXPECT_EQ(fuse->GetCount(), 0u);
    EXPECT_EQ(fuse->GetIndex(), 2u) << "no list: the index stays";
    Click();
    EXPECT_EQ(fuse->GetIndex(), 2u) << "and no cycling";
    fuse->SetIndex(0);
    EXPECT_EQ(fuse->GetIndex(), 2u);
}

TEST_F(FuseTimeHelperTest, SetIndexAndSelectNearestChooseOnTheList)
{
    Load("FuseTimeHelper = { a = 1; b = 2; c = 3; }", 0);
    // 2.4 lies 0.4 from 2 and 0.6 from 3, so index 1 is chosen. 2.5 is equally far from both, and
    // the earlier one is kept.
    fuse->SelectNearest(2.4f);
    EXPECT_EQ(fuse->GetIndex(), 1u);
    fuse->SelectNearest(2.5f);
    EXPECT_EQ(fuse->GetIndex(), 1u) << "the first wins a tie";
    fuse->SelectNearest(-50.0f);
    EXPECT_EQ(fuse->GetIndex(), 0u);
    fuse->SetIndex(9);
    EXPECT_EQ(fuse->GetIndex(), 2u);
    Load("FuseTimeHelper = { a = 4; }", 0);
    fuse->SelectNearest(9.0f);
    EXPECT_EQ(fuse->GetIndex(), 0u);
}

TEST_F(FuseTimeHelperTest, TheMessageTakesTheWholeNumberIntoItsOnePlaceholderAsText)
{
    struct Row
    {
        const char* format;
        float value;
        const char* shown;
    };
    // The value is cut toward zero, so 3.9 shows as 3 and -2.7 as -2, and 3.0e9 is held at the
    // largest 32-bit integer. The first %s is replaced; other percent signs, even a doubled one,
    // stay as written.
    const Row rows[] = {
        {"%s sec", 3.0f, "3 sec"},
        {"%n%s", 3.9f, "%n3"},
        {"%s then %s", -2.7f, "-2 then %s"},
        {"%d%%", 5.0f, "%d%%"},
        {"", 1.0f, ""},
        {"%s", 3.0e9f, "2147483647"},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(static_cast<const char*>(FuseTimeHelper::FormatMessage(XString(row.format), row.value)),
                     row.shown)
            << row.format;

    // The same odd format sent through a real click, to show that no later step on the way to the
    // message reads it as a printf format.
    Load("FuseTimeHelper = { a = 1; b = 2; } FuseType = \"%n%s\";", 0);
    MatchHarness::ClearLog();
    Click();
    EXPECT_EQ(Messages(), std::vector<std::string>{"CommentaryMan.SetPriorityMessage(%n2, 1, 2)"});

    Load("FuseTimeHelper = { a = 1; b = 2; } FuseType = \"\";", 0);
    EXPECT_STREQ(static_cast<const char*>(fuse->GetDisplayFormat()), "Gui.Common.FuseSeconds")
        << "an empty type is the seconds text (its id while no language is loaded)";
    Load("FuseTimeHelper = { a = 1; b = 2; }", 0);
    EXPECT_STREQ(static_cast<const char*>(fuse->GetDisplayFormat()), "Gui.Common.FuseSeconds");
}

TEST_F(FuseTimeHelperTest, AHiddenOrSimulatedChangeMovesTheIndexButShowsAndStoresNothing)
{
    MatchHarness::FakeRoundServices services;
    services.localPlayer = 0;
    struct Row
    {
        const char* name;
        bool network;
        int32_t filter;
        int32_t simulation;
        bool shown;
    };
    // The filter counts in an online match alone, and there it hides the change unless it names
    // the local player's alliance. A simulation index of 0 or more hides it without regard to the
    // network.
    const Row rows[] = {
        {"online, another alliance's filter", true, 1, -1, false},
        {"online, the local alliance's filter", true, 0, -1, true},
        {"offline, another alliance's filter", false, 1, -1, true},
        {"online, no filter", true, -1, -1, true},
        {"a simulation's copy", false, -1, 3, false},
    };
    for (const Row& row : rows)
    {
        Teams({0, 1}, row.network);
        // -7 can't be an index on the list, so finding it again after the click proves that
        // nothing was stored.
        round.settings->SetFuseSetting(-7);
        Load(kOneToFive, 0);
        fuse->SetSimulationIndex(row.simulation);
        fuse->SetAllianceFilter(row.filter);
        MatchHarness::ClearLog();
        Click();
        EXPECT_EQ(fuse->GetIndex(), 1u) << row.name;
        EXPECT_EQ(Messages().size(), row.shown ? 1u : 0u) << row.name;
        EXPECT_EQ(round.settings->GetFuseSetting(), row.shown ? 1 : -7) << row.name;
    }
}

TEST_F(FuseTimeHelperTest, ResetInputDropsAPendingClick)
{
    Load(kOneToFive, 0);
    // Leaves a click pending without running Cycle, which is the state ResetInput has to clear.
    Send(Events::kEvent_ReleasedPositive, "FuseNext", 0.0f);
    fuse->ResetInput();
    fuse->Cycle();
    EXPECT_EQ(fuse->GetIndex(), 0u);
    // A single negative release is enough to step, and it steps forward like the positive one. It
    // also shows that the reset did not leave the input dead.
    Send(Events::kEvent_ReleasedNegative, "FuseNext", 0.0f);
    fuse->Cycle();
    EXPECT_EQ(fuse->GetIndex(), 1u) << "either click steps on";
}
} // namespace
