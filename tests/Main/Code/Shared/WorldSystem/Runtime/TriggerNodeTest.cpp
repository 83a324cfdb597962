// The trigger node: which world messages its conditions match, the firing rules over frames,
// destroy and pause, its watchers, its snapshot record and its document member.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RuntimeTestKit.h"
#include "XBase/HuxPtr.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

using namespace RuntimeTest;

namespace
{
// The clock that GameTime() hands to the world system, in seconds. It is a file-level variable
// because the source is a plain function pointer and cannot carry state. The base fixture clears
// the source before and after each test.
float g_gameTime = 0.0f;
float GameTime()
{
    return g_gameTime;
}

// Tests go through two helpers: Placed() builds a listed trigger that reports to the watcher, and
// FrameWith() posts messages, runs one frame and counts what the watcher gained. The watcher is a
// member, so it outlives the triggers that point to it, which TearDown deletes with the graph.
class TriggerNode : public RuntimeNodes
{
protected:
    // A listed trigger at (x, y), turned by degrees, with the one condition; the frame that
    // places it has run.
    WS_RSGNodeTrigger* Placed(const RT_Message& condition, float x = 0, float y = 0, float degrees = 0)
    {
        WS_RSGNodeTrigger* trigger = MakeRuntime(kTrigger);
        trigger->SetTranslation(x, y);
        trigger->SetAngle(degrees);
        trigger->AddMessage(condition);
        trigger->AddDelegate(&watcher);
        // The trigger has to exist before this call, which fills the graph's lists from its nodes.
        // The frame after it has no messages, so it places the trigger without firing anything.
        runtime->RT_InitFromSceneGraph();
        Frame();
        return trigger;
    }
    // One frame that delivers the messages; how many conditions fired in it.
    size_t FrameWith(std::initializer_list<WS_WorldMessage> messages)
    {
        // The watcher's list grows over the whole test, so a frame's result is the difference in
        // size.
        const size_t before = watcher.fired.size();
        for (const WS_WorldMessage& m : messages)
        {
            // Anything that is not a circle is posted as an upright box by its width and height.
            // An angle or a cone's direction would be lost here, which is why the matching table
            // hands its messages straight to the trigger.
            if (m.kind == WS_WorldMessage::kCircle)
                runtime->PostMessage(m.entityType, m.x, m.y, m.radius);
            else
                runtime->PostMessage(m.entityType, m.x, m.y, m.GetWidth(), m.GetHeight());
        }
        Frame();
        return watcher.fired.size() - before;
    }

    Watcher watcher;
};
} // namespace

TEST(MessageNameHash, StartsAt5381AndTakesBytesUnsigned)
{
    EXPECT_EQ(WS_MessageNameHash(""), 5381u);
    // 5381 * 33 = 177573, and xor with 97 ('a') gives 177604.
    EXPECT_EQ(WS_MessageNameHash("a"), 177604u);
    // Xor with 255 changes just the low byte, 165 to 90, giving 177498. A signed char would extend
    // to all ones and flip the upper bits too.
    EXPECT_EQ(WS_MessageNameHash("\xff"), 177498u);
    // 32-bit wrap-around.
    uint32_t h = 5381u;
    for (char c : std::string("a long condition name"))
        h = (h * 33u) ^ static_cast<unsigned char>(c);
    EXPECT_EQ(WS_MessageNameHash("a long condition name"), h);
}

TEST_F(TriggerNode, MatchingTable)
{
    struct Case
    {
        const char* what;
        float x, y, degrees; // the trigger
        float width, height; // its condition
        int32_t entity;      // the condition's filter
        WS_WorldMessage message;
        bool matches;
    };
    // A message reaches half its size past its centre: the condition's edge is at 50 and a circle
    // of radius 10 adds 5, so 55 misses and 54.9 hits. The 200 x 20 condition turned by 90 degrees
    // must pass two tests: at y 80 the unrotated one fails (10 + 5 < 80), at x 80 it passes but
    // the rotated one, now 20 wide, fails. For cones with a unit axis, a hit needs the axis to
    // point from the square's centre towards the message position.
    const Case cases[] = {
        {"message type 0 matches any filter", 0, 0, 0, 100, 100, 3, Circle(0, 0, 10, 0), true},
        {"filter 0 accepts any poster", 0, 0, 0, 100, 100, 0, Circle(0, 0, 10, 3), true},
        {"3 against 4 never", 0, 0, 0, 100, 100, 4, Circle(0, 0, 10, 3), false},
        {"3 against 3", 0, 0, 0, 100, 100, 3, Circle(0, 0, 10, 3), true},
        {"circle r/2 outside the edge only touches", 0, 0, 0, 100, 100, 0, Circle(55, 0, 10), false},
        {"circle just inside", 0, 0, 0, 100, 100, 0, Circle(54.9f, 0, 10), true},
        {"turned 200 x 20: pretest still unrotated", 0, 0, 90, 200, 20, 0, Box(0, 80, 10, 10), false},
        {"turned 200 x 20: exact test is 20 wide", 0, 0, 90, 200, 20, 0, Box(80, 0, 10, 10), false},
        {"turned 200 x 20: inside both", 0, 0, 90, 200, 20, 0, Box(5, 0, 10, 10), true},
        {"unturned 200 x 20 takes x 80", 0, 0, 0, 200, 20, 0, Box(80, 0, 10, 10), true},
        {"cone along its axis", 0, 0, 0, 100, 100, 0, Cone(0, 100, 0, 1, 0.1f), true},
        {"cone pointing away", 0, 0, 0, 100, 100, 0, Cone(0, 100, 0, -1, 0.1f), false},
        {"cone tests the square at (x, -y)", 0, 200, 0, 100, 100, 0, Cone(0, -100, 0, 1, 0.1f), true},
        {"cone: the square at (x, +y) is not tested", 0, 200, 0, 100, 100, 0, Cone(0, 100, 0, -1, 0.1f), false},
        {"cone axis not a unit vector hits", 0, 0, 0, 100, 100, 0, Cone(0, 100, 0, -3, 0.1f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removes the previous case's trigger, so pointers from earlier rounds must not be kept.
        runtime->Clear();
        WS_RSGNodeTrigger* trigger =
            Placed(Condition(c.width, c.height, RT_Message::kAlways, "m", c.entity), c.x, c.y, c.degrees);
        EXPECT_EQ(trigger->MatchesWorldMessage(c.message, trigger->GetMessage(0)), c.matches);
    }
}

TEST_F(TriggerNode, OnlyTheFirstMatchingConditionFiresAndTheSecondIsNotEvaluated)
{
    WS_RSGNodeTrigger* trigger = Placed(Condition(100, 100, RT_Message::kAlways, "first"));
    // It covers the same area and would match too, but conditions are tried in order and the
    // search stops at the first match.
    trigger->AddMessage(Condition(100, 100, RT_Message::kOncePerContact, "second"));
    EXPECT_EQ(FrameWith({Circle(0, 0, 10)}), 1u);
    EXPECT_EQ(watcher.fired.back(), "first");
    // The flag tells "not evaluated" from "evaluated but held back by its rule", which the count
    // of fired conditions alone cannot.
    EXPECT_FALSE(trigger->GetMessage(1).matchedThisUpdate);
}

TEST_F(TriggerNode, RulesOverFrames)
{
    const WS_WorldMessage hit = Circle(0, 0, 10);
    {
        SCOPED_TRACE("rule 1: the first frame of a contact; again after a frame without one");
        Placed(Condition(100, 100, RT_Message::kOncePerContact));
        // Two hits in one frame are one contact. The contact lasts through the next frame, and it
        // takes an empty frame to end it.
        EXPECT_EQ(FrameWith({hit, hit}), 1u);
        EXPECT_EQ(FrameWith({hit}), 0u);
        EXPECT_EQ(FrameWith({}), 0u);
        EXPECT_EQ(FrameWith({hit}), 1u);
    }
    {
        SCOPED_TRACE("rule 2: new messages only, the history starting afresh after 20");
        runtime->Clear();
        // The area is large enough that circles shifted by up to 19 still match, so position alone
        // makes a message new.
        Placed(Condition(1000, 1000, RT_Message::kNewMessage));
        EXPECT_EQ(FrameWith({hit, hit}), 1u);
        // The shifted circle is new and the repeated hit is already in the history, so one of the
        // two fires.
        EXPECT_EQ(FrameWith({Circle(1, 0, 10), hit}), 1u);
        // With the two messages recorded above, these 18 bring the history to its 20 entries. The
        // very first message then counts as new again.
        for (int i = 2; i < 20; ++i)
            EXPECT_EQ(FrameWith({Circle(static_cast<float>(i), 0, 10)}), 1u);
        EXPECT_EQ(FrameWith({hit}), 1u);
    }
    {
        SCOPED_TRACE("rule 4: on entry, again after the trigger was left");
        runtime->Clear();
        Placed(Condition(100, 100, RT_Message::kOnEntry));
        EXPECT_EQ(FrameWith({hit}), 1u);
        EXPECT_EQ(FrameWith({hit}), 0u);
        // Leaving is not immediate: the trigger stays occupied until enough updates have passed
        // without a match, the same delay the exit rule waits for.
        for (int i = 0; i < 18; ++i)
            FrameWith({});
        EXPECT_EQ(FrameWith({hit}), 1u);
    }
}

TEST_F(TriggerNode, ReloadRuleCountsGameTime)
{
    WS_System::GetInstance()->SetGameTimeSource(&GameTime);
    struct Step
    {
        float time;
        size_t fired;
    };
    struct Case
    {
        float reload;
        std::vector<Step> steps;
    };
    // Times are in seconds and the reload time in milliseconds, counted from 0 for a new trigger.
    // More than the reload time must have passed: with 0, a second hit at 1.0 does not fire but
    // one at 1.001 does. With 1500, the hit at 2.0 fires, 3.0 is only 1.0 later and does not, and
    // 3.6 is 1.6 later and does.
    const Case cases[] = {
        {0, {{0.0f, 0}, {1.0f, 1}, {1.0f, 0}, {1.001f, 1}}},
        {1500, {{1.0f, 0}, {2.0f, 1}, {3.0f, 0}, {3.6f, 1}, {3.7f, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reload);
        runtime->Clear();
        RT_Message condition = Condition(100, 100, RT_Message::kReload);
        condition.m_ReloadTime = c.reload;
        Placed(condition);
        for (const Step& step : c.steps)
        {
            // Set before the frame, since the rule compares times while the frame runs.
            g_gameTime = step.time;
            EXPECT_EQ(FrameWith({Circle(0, 0, 10)}), step.fired) << step.time;
        }
    }
}

TEST_F(TriggerNode, ExitRuleFiresOnTheEighteenthUpdateWithoutAMatchAndPauseHoldsTheCount)
{
    // The exit rule stays silent on the match itself; it fires later, when the countdown has run
    // its course.
    WS_RSGNodeTrigger* trigger = Placed(Condition(100, 100, RT_Message::kOnExit, "exit"));
    EXPECT_EQ(FrameWith({Circle(0, 0, 10)}), 0u);
    FrameWith({}); // the update after the match makes it occupied
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(FrameWith({}), 0u);
    // A match restarts the countdown.
    FrameWith({Circle(0, 0, 10)});
    for (int i = 0; i < 5; ++i)
        FrameWith({});
    WS_System::GetInstance()->SetWorldPaused(true);
    // The countdown counts up. Its value is read here, not assumed, so the rest of the test works
    // from whatever the five empty frames left.
    const uint32_t held = trigger->GetExitCountdown();
    // Messages posted during the pause neither fire nor restart the countdown, not even after the
    // pause ends, or the count below would come out late.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(FrameWith({Circle(0, 0, 10)}), 0u);
    EXPECT_EQ(trigger->GetExitCountdown(), held);
    WS_System::GetInstance()->SetWorldPaused(false);
    // If held were 5, the loop would run i = 6 to 17, twelve silent frames, and the frame after it
    // would be the eighteenth and fire.
    for (uint32_t i = held + 1; i < 18; ++i)
        EXPECT_EQ(FrameWith({}), 0u) << i;
    EXPECT_EQ(FrameWith({}), 1u);
    EXPECT_FALSE(trigger->IsOccupied());
}

TEST_F(TriggerNode, ADestroyingConditionFiresOnceUntilRestart)
{
    RT_Message condition = Condition(100, 100);
    condition.m_bDestroy = true;
    WS_RSGNodeTrigger* trigger = Placed(condition);
    // The first message destroys the trigger, so the second one in the same frame already finds it
    // dead.
    EXPECT_EQ(FrameWith({Circle(0, 0, 10), Circle(0, 0, 10)}), 1u);
    EXPECT_TRUE(trigger->IsDestroyed());
    EXPECT_EQ(FrameWith({Circle(0, 0, 10)}), 0u);
    runtime->Restart();
    EXPECT_EQ(FrameWith({Circle(0, 0, 10)}), 1u);
    // The hit after the restart destroyed the trigger again. Clearing that leaves the disabled
    // flag as the one reason for the last frame's silence.
    trigger->SetDestroyed(false);
    trigger->SetDisabled(true);
    EXPECT_EQ(FrameWith({Circle(0, 0, 10)}), 0u);
}

TEST_F(TriggerNode, DelegatesKeepTheirEntryAndAFreedEarlierEntryTakesADuplicate)
{
    WS_RSGNodeTrigger* trigger = MakeRuntime(kTrigger);
    Watcher a;
    Watcher b;
    EXPECT_EQ(trigger->AddDelegate(nullptr), -1);
    EXPECT_EQ(trigger->AddDelegate(&a), 0);
    // Adding a delegate again gives back the entry it already has.
    EXPECT_EQ(trigger->AddDelegate(&a), 0);
    EXPECT_EQ(trigger->AddDelegate(&b), 1);
    // Removing frees the entry without moving the later ones, so b stays at 1 and indices held by
    // callers remain good. Index 20 is past the last entry and is ignored.
    trigger->RemoveDelegate(0);
    trigger->RemoveDelegate(20);
    // The search takes the first entry that is free or already holds the delegate. Entry 0 is free
    // and comes before b's own entry 1, so b is now listed twice.
    EXPECT_EQ(trigger->AddDelegate(&b), 0);
    trigger->AddMessage(Condition(100, 100));
    runtime->RT_InitFromSceneGraph();
    Frame();
    runtime->PostMessage(0, 0.0f, 0.0f, 10.0f);
    Frame();
    // One fired condition calls b once for each of its two entries.
    EXPECT_EQ(b.fired.size(), 2u);
    EXPECT_TRUE(a.fired.empty());

    // Twenty distinct delegates fill the table, and one more is refused with -1. The vector is
    // sized up front, so the addresses handed out do not move.
    std::vector<Watcher> many(20);
    WS_RSGNodeTrigger* full = MakeRuntime(kTrigger);
    for (Watcher& w : many)
        EXPECT_GE(full->AddDelegate(&w), 0);
    EXPECT_EQ(full->AddDelegate(&a), -1);
}

TEST_F(TriggerNode, TheRecordRestoresHistoryPositionAndFlagsButNotTheCountdown)
{
    WS_RSGNodeTrigger* trigger = Placed(Condition(1000, 1000, RT_Message::kNewMessage));
    // Three different messages inside the large area are all new to the rule, which puts the
    // history position at 3.
    FrameWith({Circle(1, 2, 3), Circle(4, 5, 6), Box(7, 8, 9, 10)});
    FrameWith({});
    trigger->SetDisabled(true);
    HuxPtr<XMemoryStream> stream;
    stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream, 0);
    EXPECT_TRUE(trigger->WriteState(&writer));
    // Two bytes stand in front of the state itself, so offsets into the record start from 2.
    ASSERT_EQ(stream->GetSize(), 2u + WS_RSGNodeTrigger::kStateBytes);
    std::string bytes(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());

    WS_RSGNodeTrigger* other = MakeRuntime(kTrigger);
    other->AddMessage(Condition(10, 10, RT_Message::kOnExit));
    runtime->RT_InitFromSceneGraph();
    // Each call wraps the record in a fresh stream, so a read that failed part-way does not affect
    // the next one.
    auto read = [&](const std::string& record)
    {
        HuxPtr<XMemoryStream> in;
        in = XMemoryStream::CreateCopy(record.data(), static_cast<uint32_t>(record.size()));
        StreamReader reader;
        reader.Attach(in);
        return other->ReadState(&reader);
    };
    // A history position of 20 or more would index past the history.
    std::string past = bytes;
    const uint32_t twenty = 20;
    // The history takes 20 entries of 48 bytes, 960 in all, and the position follows it directly.
    std::memcpy(&past[2 + 960], &twenty, 4);
    EXPECT_FALSE(read(past));
    EXPECT_FALSE(read(bytes.substr(0, bytes.size() - 1)));
    // Neither rejected record changed the trigger. A read must not leave half a record behind when
    // it fails.
    EXPECT_EQ(other->GetHistoryPosition(), 0u);
    EXPECT_FALSE(other->IsDisabled());

    EXPECT_TRUE(read(bytes));
    EXPECT_EQ(other->GetHistoryPosition(), 3u);
    // Compares the history as one block, which relies on its 20 entries lying next to each other.
    EXPECT_EQ(std::memcmp(&other->GetHistory(0), &trigger->GetHistory(0), 20 * 48), 0);
    EXPECT_TRUE(other->IsDisabled());
    EXPECT_EQ(other->IsOccupied(), trigger->IsOccupied());
    EXPECT_EQ(other->GetExitCountdown(), 0u);
}

TEST_F(TriggerNode, TheDocumentMemberReadsWritesAndReadsBack)
{
    const std::string json = R"({"WSIDBase": {"m_ID": 132120577}, "WS_SGNodeBase": {},
        "WS_RSGNodeTrigger": {"m_Messages": {"m_ESID": 852164615, "m_uLastMessageIndex": 2,
        "m_Messages[0]": {"RT_Message": {"m_BoundingBox": {"Top": 10, "Bottom": -10, "Left": -20, "Right": 20},
            "m_bDestroy": true, "m_MessageType": 3, "m_ReloadTime": 250.5, "m_Angle": 45, "m_bEnabled": true,
            "m_Name": "Boom", "m_eEntityType": -1, "m_Color": {"r": 0.5, "g": 0.25, "b": 1, "a": 0.125}}},
        "m_Messages[1]": {"RT_Message": {"m_Name": 7, "m_bDestroy": 1}}}}})";
    // The first message sets every member to a value that is easy to tell from a default; the
    // second has members of the wrong type and leaves the others out.
    auto* node = Read<WS_RSGNodeTrigger>(kTrigger, json);
    ASSERT_NE(node, nullptr);
    // The first pass checks the parsed text, the second the same node after being written and read
    // back, so a member lost in writing fails with pass 1 in the trace.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        ASSERT_EQ(node->GetMessageCount(), 2u);
        EXPECT_EQ(node->GetEventID().GetFull(), 852164615u);
        const RT_Message& boom = node->GetMessage(0);
        EXPECT_EQ(Bits(boom.GetWidth()), Bits(40.0f));
        EXPECT_EQ(Bits(boom.GetHeight()), Bits(20.0f));
        EXPECT_TRUE(boom.m_bDestroy && boom.m_bEnabled);
        EXPECT_EQ(boom.m_MessageType, 3u);
        EXPECT_EQ(Bits(boom.m_ReloadTime), Bits(250.5f));
        EXPECT_EQ(Bits(boom.m_Angle), Bits(45.0f));
        EXPECT_EQ(boom.m_eEntityType, -1);
        EXPECT_EQ(boom.nameHash, WS_MessageNameHash("Boom"));
        EXPECT_EQ(Bits(boom.m_Color[3]), Bits(0.125f));
        const RT_Message& bare = node->GetMessage(1);
        // A number is not accepted as a name: it stays empty, and its hash is the starting value.
        // Likewise the number 1 does not count as true for m_bDestroy.
        EXPECT_STREQ(bare.m_Name, "");
        EXPECT_EQ(bare.nameHash, 5381u);
        EXPECT_FALSE(bare.m_bDestroy);
        // A colour missing from the document reads as zeros, not as the node's own colour.
        for (float channel : bare.m_Color)
            EXPECT_EQ(Bits(channel), Bits(0.0f));
        node = ReadBack<WS_RSGNodeTrigger>(kTrigger, node);
    }
}

TEST_F(TriggerNode, ACountAboveTwentyReadsTheFirstTwenty)
{
    std::string json = R"({"WS_SGNodeBase": {}, "WS_RSGNodeTrigger": {"m_Messages": {"m_uLastMessageIndex": 25)";
    // All 25 entries are really in the text, so the limit comes from the reader and not from
    // missing members. The last one kept is index 19.
    for (int i = 0; i < 25; ++i)
        json += ", \"m_Messages[" + std::to_string(i) + "]\": {\"RT_Message\": {\"m_Name\": \"c" + std::to_string(i) +
                "\"}}";
    json += "}}}";
    auto* node = Read<WS_RSGNodeTrigger>(kTrigger, json);
    ASSERT_EQ(node->GetMessageCount(), 20u);
    EXPECT_STREQ(node->GetMessage(19).m_Name, "c19");
    // Missing members: an empty trigger.
    auto* empty = Read<WS_RSGNodeTrigger>(kTrigger, R"({"WS_SGNodeBase": {}})");
    EXPECT_EQ(empty->GetMessageCount(), 0u);
}

TEST_F(TriggerNode, ResetGivesTheTriggerColourAndConditionsTheNodesBounds)
{
    WS_RSGNodeTrigger* trigger = MakeRuntime(kTrigger);
    const XVector4f& colour = trigger->GetColour();
    EXPECT_EQ(Bits(colour.x), Bits(1.0f));
    EXPECT_EQ(Bits(colour.y), Bits(39.0f / 255.0f));
    EXPECT_EQ(Bits(colour.w), Bits(0.75f));
    // Entry 5 lies beyond the count, which is still 0: the unused entries can be read and are
    // filled from the node too.
    EXPECT_EQ(Bits(trigger->GetMessage(5).Left), Bits(trigger->GetBounds().left));
    EXPECT_EQ(Bits(trigger->GetMessage(5).m_Color[3]), Bits(0.75f));
    // Removing gives the removed entry the plain defaults and moves the later ones down.
    trigger->AddMessage(Condition(1, 1, 0, "a"));
    trigger->AddMessage(Condition(1, 1, 0, "b"));
    trigger->AddMessage(Condition(1, 1, 0, "c"));
    trigger->RemoveMessage(0);
    ASSERT_EQ(trigger->GetMessageCount(), 2u);
    EXPECT_STREQ(trigger->GetMessage(0).m_Name, "b");
    EXPECT_STREQ(trigger->GetMessage(1).m_Name, "c");
    // The entry freed at the end has Left 0, unlike after a reset, when it takes the node's
    // bounds.
    EXPECT_EQ(Bits(trigger->GetMessage(2).Left), Bits(0.0f));
    // Swaps the entry with the one before it. The order matters to behaviour, since the first
    // matching condition is the one that fires.
    trigger->MoveMessageUp(1);
    EXPECT_STREQ(trigger->GetMessage(0).m_Name, "c");
}
