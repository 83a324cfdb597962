// The trigger-event condition on a run-time trigger node: it listens from its begin to its end,
// each report is used up by one test, a full delegate table or a message number the node lacks
// leaves it false, it leaves a node only where its slot still holds it (a node freed, or another
// under the same id, is left alone), and a loaded run state listens again while started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Runtime/RuntimeTestKit.h"
#include "ScriptFunctionKit.h"
#include "Skurls/EventSystem/ES_EventQuerist.h"

using namespace ScriptFunctionKit;

namespace
{
const XID kTriggerId(2016, 4);

// The condition on the trigger id and message number (0: the default), under "Equal To".
std::unique_ptr<ES_EventQuerist> Condition(uint32_t messageId, XID trigger = kTriggerId)
{
    std::vector<Arg> args = {{"Trigger", "XID", std::to_string(trigger.GetFull())}};
    if (messageId != 0)
        args.push_back({"MessageID", "RTMessageIndex", std::to_string(messageId)});
    std::unique_ptr<ES_BaseFunction> made(Registry().Create(ES_AvatarRegistrySystem::kType_Querist, 10));
    std::unique_ptr<ES_EventQuerist> held(dynamic_cast<ES_EventQuerist*>(made.get()));
    EXPECT_NE(held, nullptr);
    made.release();
    Read(*held, "{\"ES_QueristFunction\":{\"operatorFunctionIndex\":1}," + Stored("Check Trigger Event", args).substr(1));
    return held;
}

// A trigger with the conditions "miss" (for another poster's messages) and "hit", registered under
// its id.
std::unique_ptr<WS_RSGNodeTrigger> Trigger(XID id = kTriggerId)
{
    auto node = std::make_unique<WS_RSGNodeTrigger>();
    node->SetID(XID(2016, id.GetIndex()));
    node->AddMessage(RuntimeTest::Condition(10, 10, RT_Message::kAlways, "miss", 7));
    node->AddMessage(RuntimeTest::Condition(10, 10, RT_Message::kAlways, "hit"));
    ES_EntityManager::Register(id, node.get());
    return node;
}

bool Hit(WS_RSGNodeTrigger& node)
{
    return node.HandleWorldMessage(RuntimeTest::Circle(0, 0, 2, 2));
}

class EventQuerist : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ES_EntityManager::Clear();
        ES_EntityManager::SetActive(true);
        WS_System::GetInstance()->SetWorldPaused(false);
    }
    void TearDown() override { ES_EntityManager::Clear(); }
};

TEST_F(EventQuerist, TwoReportsBeforeATestCountOnceAndOneBetweenTwoTestsHoldsOnce)
{
    auto node = Trigger();
    auto condition = Condition(2);
    ASSERT_TRUE(Hit(*node)) << "before begin: lost";
    condition->Begin();
    ASSERT_EQ(condition->GetDelegateSlot(), 0);
    EXPECT_FALSE(condition->Run());
    ASSERT_TRUE(Hit(*node));
    ASSERT_TRUE(Hit(*node));
    EXPECT_TRUE(condition->Run());
    EXPECT_FALSE(condition->Run()) << "both reports used up by one test";
    ASSERT_TRUE(Hit(*node));
    EXPECT_TRUE(condition->Run());
    EXPECT_FALSE(condition->Run());
    // A cancel drops a report but keeps listening.
    ASSERT_TRUE(Hit(*node));
    condition->Cancel();
    EXPECT_TRUE(condition->IsStarted());
    EXPECT_FALSE(condition->Run());
    ASSERT_TRUE(Hit(*node));
    EXPECT_TRUE(condition->Run());
    condition->End();
    EXPECT_EQ(node->GetDelegate(0), nullptr);
    EXPECT_EQ(condition->GetDelegateSlot(), -1);
    ASSERT_TRUE(Hit(*node));
    EXPECT_FALSE(condition->Run()) << "after end: lost";
}

TEST_F(EventQuerist, AMessageNumberTheNodeLacksTakesNoNameAndNeverHolds)
{
    auto node = Trigger();
    // The default MessageID, one past the two messages, and 0.
    for (const uint32_t id : {0u, 3u, 20u})
    {
        SCOPED_TRACE(id);
        auto condition = Condition(id);
        condition->Begin();
        EXPECT_FALSE(condition->HasMessageHash());
        ASSERT_TRUE(Hit(*node));
        EXPECT_FALSE(condition->Run());
        condition->End();
    }
    // The first message, which never fires here, takes its own name: only it counts.
    auto first = Condition(1);
    first->Begin();
    EXPECT_TRUE(first->HasMessageHash());
    ASSERT_TRUE(Hit(*node));
    EXPECT_FALSE(first->Run());
}

TEST_F(EventQuerist, WithAllTwentySlotsTakenItIsNotRegisteredAndStaysFalse)
{
    auto node = Trigger();
    RuntimeTest::Watcher watchers[WS_RSGNodeTrigger::kMaxDelegates];
    for (RuntimeTest::Watcher& w : watchers)
        ASSERT_GE(node->AddDelegate(&w), 0);
    auto condition = Condition(2);
    condition->Begin();
    EXPECT_EQ(condition->GetDelegateSlot(), -1);
    EXPECT_TRUE(condition->HasMessageHash()) << "the name is taken all the same";
    ASSERT_TRUE(Hit(*node));
    EXPECT_FALSE(condition->Run());
    condition->End();
    for (uint32_t i = 0; i < WS_RSGNodeTrigger::kMaxDelegates; ++i)
        EXPECT_EQ(node->GetDelegate(i), &watchers[i]) << "no slot emptied for a condition that held none";
}

// The node goes first (its id then names nothing), or another takes its id: the condition's end
// and destruction touch only a slot that still holds it.
TEST_F(EventQuerist, ANodeFreedOrReplacedUnderTheIdIsLeftAlone)
{
    {
        auto node = Trigger();
        auto condition = Condition(2);
        condition->Begin();
        ES_EntityManager::Unregister(kTriggerId, node.get());
        node.reset();
        condition->End();
        condition->Begin();
        EXPECT_EQ(condition->GetDelegateSlot(), -1);
    }
    auto first = Trigger();
    auto condition = Condition(2);
    condition->Begin();
    ASSERT_EQ(first->GetDelegate(0), condition.get());
    auto second = Trigger();
    RuntimeTest::Watcher watcher;
    ASSERT_EQ(second->AddDelegate(&watcher), 0);
    condition.reset();
    EXPECT_EQ(second->GetDelegate(0), &watcher) << "another node's slot of the same number";
    ASSERT_TRUE(Hit(*second));
    EXPECT_EQ(watcher.fired, (std::vector<std::string>{"hit"}));
}

// A snapshot carries the report; a loaded condition that was started listens again (once), one
// that was not leaves the node.
TEST_F(EventQuerist, ALoadedRunStateListensAgainWhileStartedAndOnlyOnce)
{
    auto node = Trigger();
    auto saved = Condition(2);
    saved->Begin();
    ASSERT_TRUE(Hit(*node));
    std::vector<uint8_t> state;
    saved->WriteRunState(state);
    saved->End();

    RuntimeTest::Watcher early;
    ASSERT_EQ(node->AddDelegate(&early), 0);
    auto loaded = Condition(2);
    loaded->RestoreStarted(true);
    ASSERT_TRUE(loaded->ReadRunState(state.data(), state.size()));
    EXPECT_EQ(loaded->GetDelegateSlot(), 1);
    // A load over the same object, with an earlier slot freed, keeps its slot.
    node->RemoveDelegate(0);
    ASSERT_TRUE(loaded->ReadRunState(state.data(), state.size()));
    EXPECT_EQ(loaded->GetDelegateSlot(), 1);
    int held = 0;
    for (uint32_t i = 0; i < WS_RSGNodeTrigger::kMaxDelegates; ++i)
        held += node->GetDelegate(i) == loaded.get() ? 1 : 0;
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(loaded->Run()) << "the saved report";
    EXPECT_FALSE(loaded->Run());
    ASSERT_TRUE(Hit(*node));
    EXPECT_TRUE(loaded->Run());

    loaded->RestoreStarted(false);
    ASSERT_TRUE(loaded->ReadRunState(state.data(), state.size()));
    EXPECT_EQ(loaded->GetDelegateSlot(), -1);
    EXPECT_EQ(node->GetDelegate(1), nullptr);
    EXPECT_FALSE(loaded->ReadRunState(state.data(), 0)) << "a block of another size";
}

// A run state whose own block is not this condition's (cut short, empty, of another size) still
// leaves the registration following the loaded started flag: no report is taken from it, but a
// started condition listens, so its sequence is not left waiting for ever.
TEST_F(EventQuerist, AForeignBlockLoadedWhileStartedStillListens)
{
    auto node = Trigger();
    const uint8_t reported[2] = {1, 1};
    for (const size_t size : {size_t(0), size_t(2)})
    {
        SCOPED_TRACE(size);
        auto loaded = Condition(2);
        loaded->RestoreStarted(true);
        EXPECT_FALSE(loaded->ReadRunState(size == 0 ? nullptr : reported, size));
        ASSERT_EQ(loaded->GetDelegateSlot(), 0);
        EXPECT_EQ(node->GetDelegate(0), loaded.get());
        EXPECT_FALSE(loaded->Run()) << "no report read from a foreign block";
        ASSERT_TRUE(Hit(*node));
        EXPECT_TRUE(loaded->Run());
        loaded->RestoreStarted(false);
        EXPECT_FALSE(loaded->ReadRunState(reported, size));
        EXPECT_EQ(node->GetDelegate(0), nullptr) << "not started: off the node";
    }
}
} // namespace
