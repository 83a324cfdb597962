// The second ten actions: the turn clock and the wind, the scene nodes a script shows, hides and
// brings back (only nodes of the right kind under the right kind of id), the progress lock a
// mission unlock names, and the actions that pause another sequence or move it elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "../Match/Stats/StatsTestKit.h"
#include "Main/Code/Shared/WorldSystem/Runtime/RuntimeTestKit.h"
#include "ScriptFunctionKit.h"
#include "Skurls/EventSystem/ES_UnlockMission.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeText.h"

using namespace ScriptFunctionKit;

namespace
{
// Builds actions by number with stored arguments, runs them directly or inside a small script, and
// reads the result off the object the action works on. The wind, clock, node and lock tests run
// actions that belong to no sequence; the last three tests fire trigger 1 on a Script and compare
// the log of begin, run and end lines. The entity registry, the lock ids and that log are shared
// static state, so what one step leaves there is seen by the next.
constexpr uint16_t kActor = ES_AvatarRegistrySystem::kType_Actor;

// Stored arguments are text, so an id goes in as the decimal digits of its full value, type and
// index together.
std::string Id(uint16_t type, uint16_t index)
{
    return std::to_string(XID(type, index).GetFull());
}

TEST(ScriptActorsTest, TheTurnTimerAndTheWindGoToTheTurn)
{
    struct Case
    {
        int32_t speed;
        int32_t direction;
        bool windOn;
        float want;
    };
    // Strength is the speed over 10, signed by the direction: speed 5 gives 0.5, positive for
    // direction 1 and negative for 2. A direction that is neither, 7 here, gives 0, and so does
    // speed 5 with direction 2 when the match has its wind off.
    const Case cases[] = {
        {5, 2, true, -0.5f}, {5, 1, true, 0.5f}, {10, 1, true, 1.0f}, {5, 7, true, 0.0f}, {5, 2, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.direction) + (c.windOn ? " on" : " off"));
        // A new harness for each row, so the wind and clock set by one row cannot satisfy the
        // next.
        MatchHarness::Harness harness;
        StatsTestKit::Describe({0, 1}, 0, 0, c.windOn);
        HuxPtr<BaseTurnStats> turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        ASSERT_TRUE(turn);
        turn->ChooseWind(1, 3);
        ASSERT_TRUE(Make(kActor, 12, {{"Speed", "eWindPower", std::to_string(c.speed)},
                                      {"Direction", "eWindDirection", std::to_string(c.direction)}})
                        ->Run());
        EXPECT_EQ(turn->GetWindStrength(false), c.want);
        ASSERT_TRUE(Make(kActor, 11, {{"Time", "float32", "12.5"}})->Run());
        EXPECT_EQ(turn->GetTurnTime(), 12.5f);
    }
}

// Scene nodes registered under their ids, as the run-time graph registers them.
class SceneNodes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ES_EntityManager::Clear();
        ES_EntityManager::SetActive(true);
        trigger.SetID(XID(2016, 1));
        text.SetID(XID(2021, 1));
        object.SetID(XID(2018, 1));
        // Text and engine-object nodes go in as WS_RSGNodeTrigger pointers too, so the entry's
        // pointer type says nothing of the node's kind.
        ES_EntityManager::Register(XID(2016, 1), static_cast<WS_RSGNodeTrigger*>(&trigger));
        ES_EntityManager::Register(XID(2021, 1), static_cast<WS_RSGNodeTrigger*>(&text));
        ES_EntityManager::Register(XID(2018, 1), static_cast<WS_RSGNodeTrigger*>(&object));
        // A plain trigger under an engine-object id, and one under a creature id.
        ES_EntityManager::Register(XID(2018, 2), static_cast<WS_RSGNodeTrigger*>(&stray));
        ES_EntityManager::Register(XID(13003, 1), static_cast<WS_RSGNodeTrigger*>(&stray));
        // Its own id is of the trigger type and is not registered, so a lookup reaches this node
        // through the two mismatched ids alone.
        stray.SetID(XID(2016, 2));
    }
    // The registry holds addresses of the fixture's members, so it is emptied before they are
    // destroyed.
    void TearDown() override { ES_EntityManager::Clear(); }
    // True means the action is done, not that it changed something: an id that names nothing gives
    // true as well.
    static bool Run(uint32_t index, const std::vector<Arg>& args) { return Make(kActor, index, args)->Run(); }

    WS_RSGNodeTrigger trigger;
    WS_RSGNodeText text;
    WS_RSGNodeHUXObject object;
    WS_RSGNodeTrigger stray;
};

TEST_F(SceneNodes, HidingANodeDisablesItAndShowingItEnablesItAgain)
{
    WS_System::GetInstance()->SetWorldPaused(false);
    trigger.AddMessage(RuntimeTest::Condition(10, 10));
    // The same message has to fire while the node is shown; otherwise its refusal after the hide
    // would prove nothing.
    ASSERT_TRUE(trigger.HandleWorldMessage(RuntimeTest::Circle(0, 0, 2)));
    ASSERT_TRUE(Run(15, {{"ID", "XID", Id(2016, 1)}, {"IsVisible", "bool", "false"}}));
    EXPECT_TRUE(trigger.IsDestroyed());
    EXPECT_FALSE(trigger.HandleWorldMessage(RuntimeTest::Circle(0, 0, 2))) << "a hidden trigger no longer fires";
    ASSERT_TRUE(Run(15, {{"ID", "XID", Id(2016, 1)}, {"IsVisible", "bool", "true"}}));
    EXPECT_FALSE(trigger.IsDestroyed());

    // Both flags are set by hand, since showing a text has to clear the two of them.
    text.SetInvisible(true);
    text.SetDestroyed(true);
    ASSERT_TRUE(Run(15, {{"ID", "XID", Id(2021, 1)}, {"IsVisible", "bool", "true"}}));
    EXPECT_FALSE(text.IsInvisible());
    EXPECT_FALSE(text.IsDestroyed());

    ASSERT_TRUE(Run(15, {{"ID", "XID", Id(2018, 1)}, {"IsVisible", "bool", "false"}}));
    EXPECT_FALSE(object.IsVisible());
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_FALSE(object.IsInvisible()) << "an engine object hides by its own flag";

    // A plain trigger under an engine-object id is hidden as the trigger it is.
    ASSERT_TRUE(Run(15, {{"ID", "XID", Id(2018, 2)}, {"IsVisible", "bool", "false"}}));
    EXPECT_TRUE(stray.IsDestroyed());
    // The next lookup reaches this same node through its creature id, so the flag goes back to
    // false first; a true left from the hide above would fail the check.
    stray.SetDestroyed(false);
    // A creature id is no node.
    ASSERT_TRUE(Run(15, {{"ID", "XID", Id(13003, 1)}, {"IsVisible", "bool", "false"}}));
    EXPECT_FALSE(stray.IsDestroyed());
    EXPECT_TRUE(Make(kActor, 15)->Chains());
}

TEST_F(SceneNodes, ARespawnBringsATriggerBackWhereToldAndLeavesTextsAndOtherIdsAlone)
{
    trigger.SetDestroyed(true);
    ASSERT_TRUE(Run(14, {{"ID", "XID", Id(2016, 1)}, {"Position", "XVector2f", "{\"x\":30,\"y\":-40}"}}));
    EXPECT_FALSE(trigger.IsDestroyed());
    EXPECT_EQ(trigger.GetTranslationX(), 30.0f);
    EXPECT_EQ(trigger.GetTranslationY(), -40.0f);

    // The text starts destroyed and at x 0, so a respawn that wrongly treated it as a trigger
    // would show in both checks.
    text.SetDestroyed(true);
    ASSERT_TRUE(Run(14, {{"ID", "XID", Id(2021, 1)}, {"Position", "XVector2f", "{\"x\":30,\"y\":-40}"}}));
    EXPECT_TRUE(text.IsDestroyed());
    EXPECT_EQ(text.GetTranslationX(), 0.0f);

    stray.SetDestroyed(true);
    ASSERT_TRUE(Run(14, {{"ID", "XID", Id(13003, 1)}, {"Position", "XVector2f", "{\"x\":30,\"y\":-40}"}}));
    EXPECT_TRUE(stray.IsDestroyed());
    EXPECT_EQ(stray.GetTranslationX(), 0.0f);
    // Nothing is registered under 2016:9 and no position is given, yet the action still finishes,
    // so a script would not wait on it.
    ASSERT_TRUE(Run(14, {{"ID", "XID", Id(2016, 9)}}));
}

// The animation actions act on a node only when it is an engine object itself: a plain trigger
// under an engine-object id is not one.
TEST_F(SceneNodes, TheAnimationActionsShowOnlyAnEngineObjectNode)
{
    // Hidden first, so the visibility checked below can come only from the action.
    object.SetIsVisible(false);
    auto play = Make(kActor, 16, {{"ID", "XID", Id(2018, 1)}, {"AnimName", "XString", "\"Missing\""}});
    EXPECT_TRUE(play->RunsOnFrame());
    ASSERT_TRUE(play->Run());
    EXPECT_TRUE(object.IsVisible()) << "shown even when nothing plays";
    EXPECT_EQ(object.GetCurrentAnimation(), -1);
    // Cancel is tried on an action that has begun, because the point is that IsStarted survives
    // it.
    play->Begin();
    play->Cancel();
    EXPECT_TRUE(play->IsStarted()) << "a cancel stops the animation and keeps the action started";
    ASSERT_TRUE(Run(16, {{"ID", "XID", Id(2018, 2)}, {"AnimName", "XString", "\"Idle\""}}));
    ASSERT_TRUE(Run(17, {{"ID", "XID", Id(2018, 2)}}));
    EXPECT_FALSE(stray.IsDestroyed());
    EXPECT_TRUE(Make(kActor, 17)->RunsOnFrame());
}

TEST(ScriptActorsTest, TheMissionLockIsNamedByTypeAndNumberAndAnEmptyNameUnlocksNothing)
{
    struct Case
    {
        int32_t type;
        int32_t id;
        const char* name;
    };
    // The number is padded to two digits at least: 3 becomes 03, while 123 and -1 already fill the
    // width and stay as they are. Types 0, 1 and 2 have a name; 3 and -1 fall outside them and
    // give the empty string.
    const Case cases[] = {
        {2, 3, "Challenge03Unlocked"}, {0, 12, "CampaignMission12"}, {1, -1, "TrainingMission-1"},
        {1, 7, "TrainingMission07"},   {0, 123, "CampaignMission123"}, {3, 0, ""},
        {-1, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ES_UnlockMission::LockName(c.type, c.id), c.name) << c.type << " " << c.id;

    // No lock name is made up for a type without one: the next new name takes the next id.
    const uint32_t before = ProgressTracking::GetLockId(XString("ScriptActorsTest.Before"));
    ASSERT_TRUE(Make(kActor, 18, {{"MissionID", "int32", "4"}})->Run());
    // An unseen name takes the next id, so neighbouring ids show that the action run between the
    // two lookups registered no new name. A further lookup of a new name placed between them would
    // break the count.
    EXPECT_EQ(ProgressTracking::GetLockId(XString("ScriptActorsTest.After")), before + 1);
    // A named one gets its lock.
    const uint32_t named = ProgressTracking::GetLockId(XString("Challenge77Unlocked"));
    ASSERT_TRUE(Make(kActor, 18, {{"MissionType", "MissionTypes", "2"}, {"MissionID", "int32", "77"}})->Run());
    EXPECT_EQ(ProgressTracking::GetLockId(XString("Challenge77Unlocked")), named);
}

// The script's event system is the program's while it lives: the actions look its sequences up.
TEST(ScriptActorsTest, MovingItsOwnSequenceRunsTheEventAfterTheNewPosition)
{
    // The positions are A 0, the move 1, B 2, C 3, D 4. The move sets its own sequence to 2, then
    // finishes as an event does and steps the sequence on to 3, so the third trigger runs C and B
    // is skipped.
    Script s({SequenceJson("Own", {RecordJson("A"), EventJson(kActor, 20, 1, {{"EventPosition", "uint32", "2"}}),
                                   RecordJson("B"), RecordJson("C"), RecordJson("D")})});
    for (int i = 0; i < 3; ++i)
        s.Trigger(1);
    EXPECT_EQ(EventTestKit::Log(),
              (std::vector<std::string>{"begin A", "run A", "end A", "begin C", "run C", "end C"}));
}

TEST(ScriptActorsTest, MovingAnotherSequenceEndsItsWaitingEventAndRunsTheNewPositionNext)
{
    EventTestKit::EventSpec waiting;
    waiting.tag = "W";
    // Enough failed runs to keep W waiting through all the triggers below, so its end line can
    // come only from the move.
    waiting.fails = 100;
    Script s({EventTestKit::SequenceJson("Other", {waiting, {"X"}, {"Y"}, {"Z"}}),
              SequenceJson("Mover", {RecordJson("P"), EventJson(kActor, 20, 1,
                                                                {{"EventSequence", "uint32", "0"},
                                                                 {"EventPosition", "uint32", "2"}})})});
    s.Trigger(1);
    s.Trigger(1);
    // The position stays at 2 because the moved sequence was not the one finishing an event, so Y
    // itself runs next. A sequence that moves itself goes one further.
    EXPECT_EQ(s.Sequence(0).GetPosition(), 2u);
    s.Trigger(1);
    EXPECT_EQ(EventTestKit::Log(), (std::vector<std::string>{"begin W", "run W", "begin P", "run P", "end P",
                                                              "run W", "end W", "begin Y", "run Y", "end Y"}));
}

TEST(ScriptActorsTest, APausedSequenceResumedRunsFromItsNextTriggerAndAnIndexPastTheListDoesNothing)
{
    Script s({SequenceJson("Held", {RecordJson("A")}),
              SequenceJson("Resumer", {EventJson(kActor, 19, 1, {{"EventSequence", "uint32", "9"}}),
                                       EventJson(kActor, 19, 1, {{"Pause", "bool", "false"}})})});
    // Paused by hand before the first trigger, so A cannot run until the second Resumer event
    // lifts the pause.
    s.Sequence(0).SetPaused(true);
    s.Trigger(1);
    EXPECT_EQ(s.Sequence(1).GetPosition(), 1u) << "past the list: the sequence goes on";
    // Sequence 0 is passed over while still paused, and only then does sequence 1 resume it,
    // within the same trigger. A therefore waits for the third trigger.
    s.Trigger(1);
    EXPECT_FALSE(s.Sequence(0).IsPaused());
    EXPECT_TRUE(EventTestKit::Log().empty()) << "resumed after its own run of this trigger";
    s.Trigger(1);
    EXPECT_EQ(EventTestKit::Log(), (std::vector<std::string>{"begin A", "run A", "end A"}));
    // Pausing with the defaults: sequence 0.
    ASSERT_TRUE(Make(kActor, 19)->Run());
    // The defaults are sequence 0 and a pause of true. The action finds the sequence although it
    // runs outside the script, because the Script is still alive.
    EXPECT_TRUE(s.Sequence(0).IsPaused());
    ASSERT_TRUE(Make(kActor, 20, {{"EventSequence", "uint32", "9"}})->Run());
}
} // namespace
