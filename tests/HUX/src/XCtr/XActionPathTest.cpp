// The path a walk keeps: a node met again under the same current group is a cycle, under
// another group it is not; nodes that share a bucket are told apart; leaving a node gives its
// place back; the depth is bounded; an action that walks each object once only has its depth
// bounded. The nodes are addresses only: the path never reads them.
#include <gtest/gtest.h>

#include <cstdint>

#include "XCtr/XActionPath.h"

namespace
{
const XContainer* At(uintptr_t address)
{
    return reinterpret_cast<const XContainer*>(address);
}

using Entry = XActionPath::Entry;

TEST(XActionPath, ANodeAlreadyOnThePathIsACycleOnlyUnderTheSameGroup)
{
    XActionPath path;
    const XContainer* group = At(0x10000);
    const XContainer* core = At(0x20000);
    EXPECT_EQ(path.Enter(group, nullptr), Entry::Entered);
    EXPECT_EQ(path.Enter(core, group), Entry::Entered);
    EXPECT_EQ(path.Enter(core, group), Entry::Cycle);
    EXPECT_EQ(path.Enter(group, nullptr), Entry::Cycle);
    // A nested group sharing the core.
    const XContainer* inner = At(0x30000);
    EXPECT_EQ(path.Enter(inner, group), Entry::Entered);
    EXPECT_EQ(path.Enter(core, inner), Entry::Entered);
    EXPECT_EQ(path.GetDepth(), 4u);
    for (int i = 0; i < 4; ++i)
        path.Leave();
    // Left: the same nodes enter again.
    EXPECT_EQ(path.GetDepth(), 0u);
    EXPECT_EQ(path.Enter(group, nullptr), Entry::Entered);
    EXPECT_EQ(path.Enter(core, group), Entry::Entered);
}

TEST(XActionPath, NodesOfOneBucketAreToldApart)
{
    // 4096 x 64 apart: the same bucket bits.
    XActionPath path;
    const uintptr_t stride = uintptr_t(4096) * 64;
    for (uintptr_t i = 1; i <= 8; ++i)
        EXPECT_EQ(path.Enter(At(i * stride), nullptr), Entry::Entered) << i;
    EXPECT_EQ(path.Enter(At(3 * stride), nullptr), Entry::Cycle);
    for (int i = 0; i < 6; ++i)
        path.Leave();
    // Nodes 3 to 8 are off the path again; 1 and 2 are still on it.
    EXPECT_EQ(path.Enter(At(3 * stride), nullptr), Entry::Entered);
    EXPECT_EQ(path.Enter(At(2 * stride), nullptr), Entry::Cycle);
}

TEST(XActionPath, ThePathIsNoDeeperThanItsBound)
{
    XActionPath path;
    for (uintptr_t i = 0; i < XActionPath::kMaxDepth; ++i)
        ASSERT_EQ(path.Enter(At((i + 1) * 0x40), nullptr), Entry::Entered) << i;
    EXPECT_EQ(path.Enter(At(0x7FFF0000), nullptr), Entry::TooDeep);
    EXPECT_EQ(path.GetDepth(), XActionPath::kMaxDepth);
    path.Leave();
    EXPECT_EQ(path.Enter(At(0x7FFF0000), nullptr), Entry::Entered);
}

TEST(XActionPath, AWalkThatVisitsEachObjectOnceOnlyHasItsDepthBounded)
{
    XActionPath path;
    path.SetFindsCycles(false);
    EXPECT_EQ(path.Enter(At(0x1000), nullptr), Entry::Entered);
    EXPECT_EQ(path.Enter(At(0x1000), nullptr), Entry::Entered);
    EXPECT_EQ(path.GetDepth(), 2u);
}
} // namespace
