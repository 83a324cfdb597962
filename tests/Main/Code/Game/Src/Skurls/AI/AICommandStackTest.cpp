/*
 * Checks the fixed-size AI command stack, the larger plan stack, the work queue ring and the
 * lookups from a command code to its name and kind. The stack test is a table: each case acts on a
 * fresh stack, and shared checks then compare its count and its top three values. The plan and
 * queue tests fill their containers to the limit, so refusal, wrapping and popping too far are
 * seen at the exact boundary. The last test reads known codes and gaps from the code tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/AICommandStack.h"
#include "Skurls/AI/AIWorkQueue.h"

namespace
{
// A peek past the held values reads 0, so the cases push only non-zero values; a stored 0 could
// not be told from nothing.
struct StackCase
{
    const char* name;
    std::function<void(BasicAICommandStack&)> act;
    int32_t count;
    // Offsets 0, -1, -2 read after it.
    std::vector<uint32_t> peeks;
};
} // namespace

TEST(AICommandStackTest, PushPopAndPeekFollowTheTopAndStayInsideTheHeldValues)
{
    // The count stops at zero when more is popped than held: push 1, pop 3 leaves 0 and not -2, so
    // a 9 pushed next is at the top with a count of 1.
    const std::vector<StackCase> cases = {
        {"new", [](BasicAICommandStack&) {}, 0, {0, 0, 0}},
        {"one pushed", [](BasicAICommandStack& s) { s.Push(7, "a"); }, 1, {7, 0, 0}},
        {"one pushed and popped", [](BasicAICommandStack& s) { s.Push(7, "a"), s.Pop(1); }, 0, {0, 0, 0}},
        {"a then b", [](BasicAICommandStack& s) { s.Push(1, "a"), s.Push(2, "b"); }, 2, {2, 1, 0}},
        {"popped below empty", [](BasicAICommandStack& s) { s.Push(1, "a"), s.Pop(3); }, 0, {0, 0, 0}},
        {"pushed again after a pop below empty",
         [](BasicAICommandStack& s) { s.Push(1, "a"), s.Pop(3), s.Push(9, "b"); }, 1, {9, 0, 0}},
        {"cleared keeps no value readable", [](BasicAICommandStack& s) { s.Push(5, "a"), s.Clear(); }, 0, {0, 0, 0}},
        {"full: the 65th push is refused",
         [](BasicAICommandStack& s)
         {
             // A failed ASSERT_TRUE returns from the lambda alone, so the shared count and peek
             // checks still run after it.
             for (uint32_t v = 1; v <= 64; ++v)
                 ASSERT_TRUE(s.Push(v, "v"));
             EXPECT_FALSE(s.Push(65, "over"));
         },
         64, {64, 63, 62}},
    };
    for (const StackCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AICommandStack stack;
        c.act(stack);
        EXPECT_EQ(stack.GetCount(), c.count);
        EXPECT_EQ(stack.IsEmpty(), c.count == 0);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(stack.Peek(-i), c.peeks[size_t(i)]) << "offset " << -i;
        EXPECT_EQ(stack.Peek(1), 0u) << "above the top";
    }
}

TEST(AICommandStackTest, ThePlanHoldsALongestPathAboveAShotSequence)
{
    AIPlanStack plan;
    EXPECT_EQ(plan.GetCapacity(), 2 * 160 + 64);
    for (uint32_t i = 0; i < 64; ++i)
        ASSERT_TRUE(plan.Push(kAICommand_Wait_OneUpdate, "shot sequence"));
    // Each node takes two entries, its number and then a move, so 160 nodes add 320 to the 64
    // below them and reach the capacity of 384 exactly.
    for (uint32_t node = 0; node < 160; ++node)
    {
        ASSERT_TRUE(plan.Push(node, "NodeId"));
        ASSERT_TRUE(plan.Push(kAICommand_Move_WalkRight, "kAICommand_Move_WalkRight"));
    }
    EXPECT_FALSE(plan.Push(1, "one more"));
    // The top is the last move; one below it lies the last node number, 159.
    EXPECT_EQ(plan.Peek(-1), 159u);
}

TEST(AIWorkQueueTest, TheRingWrapsRefusesWhenFullAndNeverPopsBelowEmpty)
{
    AIWorkQueue queue;
    queue.PushBack(10);
    queue.PushBack(11);
    EXPECT_EQ(queue.At(0), 10u);
    EXPECT_EQ(queue.At(1), 11u);
    queue.PopFront(2);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetHead(), 2u);

    // 4096 pushed and popped in all: the next value goes to position 0 again.
    queue.Clear();
    // One value at a time goes in and out, so the head travels through all positions while the
    // queue is never near full.
    for (uint32_t i = 0; i < AIWorkQueue::kCapacity; ++i)
    {
        ASSERT_TRUE(queue.PushBack(i));
        queue.PopFront(1);
    }
    EXPECT_EQ(queue.GetHead(), 0u);
    queue.PushBack(77);
    EXPECT_EQ(queue.At(0), 77u);

    queue.Clear();
    for (uint32_t i = 0; i < AIWorkQueue::kCapacity; ++i)
        ASSERT_TRUE(queue.PushBack(i));
    EXPECT_FALSE(queue.PushBack(9999)) << "full";
    EXPECT_EQ(queue.GetCount(), int32_t(AIWorkQueue::kCapacity));
    EXPECT_EQ(queue.At(0), 0u) << "the refused push overwrote nothing";
    // More than the 4096 held: the count must end at 0, and the push that follows must still be
    // readable at the front.
    queue.PopFront(5000);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetCount(), 0);
    queue.PushBack(3);
    EXPECT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(queue.At(0), 3u);
}

TEST(AICommandTest, EveryCodeHasItsNameAndEveryThinkCommandItsKind)
{
    struct Row
    {
        uint32_t code;
        const char* name;
        SimulationKind kind;
    };
    // A null name marks a code without a command. The kind does not depend on the name: 0x1008 has
    // none, yet reads as Legacy, while 0x3004 reads as None.
    const std::vector<Row> rows = {
        {0x1000, "kAICommand_Think_Reset", kSimulationKind_Legacy},
        {0x1001, "kAICommand_Think_Search", kSimulationKind_Traversal},
        {0x1006, "kAICommand_Think_TestEquip", kSimulationKind_Shot},
        {0x1008, nullptr, kSimulationKind_Legacy},
        {0x100F, "kAICommand_Think_AssessSituation", kSimulationKind_Traversal},
        {0x1014, "kAICommand_Think_ScoreDynamiteWalk", kSimulationKind_Traversal},
        {0x1015, "kAICommand_Think_ChooseShot", kSimulationKind_Shot},
        {0x2015, "kAICommand_Wait_InTurn", kSimulationKind_None},
        {0x3020, "kAICommand_Move_DeactivateJetPack", kSimulationKind_None},
        {0x3004, nullptr, kSimulationKind_None},
        {0x401A, "kAICommand_Pad_ReleaseSkurlEnterExitVehicle", kSimulationKind_None},
        {0x5004, nullptr, kSimulationKind_None},
        {0x500C, "kAICommand_Shot_SkurlSelectTarget", kSimulationKind_None},
        {0, nullptr, kSimulationKind_None},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.code);
        if (row.name == nullptr)
            EXPECT_EQ(GetAICommandName(row.code), nullptr);
        else
            EXPECT_STREQ(GetAICommandName(row.code), row.name);
        EXPECT_EQ(GetAIThinkKind(row.code), row.kind);
    }
}
