// A burst of shells larger than their pool, all launched in one frame of a whole turn of the game's
// own turn logic: once every pooled shell is alive with the same launch time, each further shell
// of the burst takes the oldest slot not already taken again this frame, so twelve shells from a
// pool of eight leave eight shells flying, four of them the burst's last four, rather than slot 0
// handed out again and again.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/TaskTree/TaskMan.h"

using MissileTestKit::MissileRound;
using namespace WholeTurnKit;

namespace
{
constexpr uint32_t kPool = 8;
constexpr uint32_t kBurst = 12;

TEST(PayloadBurstTest, ABurstLargerThanItsPoolRecyclesEachOldestSlotOnce)
{
    MissileRound r({}, false, true);
    r.round.Open();
    r.Frames(140);
    ASSERT_EQ(r.payloads().GetPoolSize(kPayload_Bazooka), kPool);
    const float now = TaskMan::GetInstance()->GetGameTime();
    std::vector<uint32_t> handles;
    for (uint32_t shot = 0; shot < kBurst; ++shot)
    {
        // One firing: its shells after the first skip the deployment limit.
        PayloadSpawnDesc fired =
            MissileRound::Describe(kPayload_Bazooka, {kTargetX - 200.0f + 10.0f * float(shot), -200.0f}, {0.0f, 0.1f});
        fired.LaunchTime = now;
        fired.DeploymentId = 7;
        fired.ShotIndex = shot;
        MissilePayload* shell = r.Launch(fired);
        ASSERT_NE(shell, nullptr) << shot;
        handles.push_back(shell->GetHandle());
    }
    EXPECT_EQ(r.AliveIn(kPayload_Bazooka), kPool);
    const std::set<uint32_t> recycled(handles.begin() + kPool, handles.end());
    EXPECT_EQ(recycled.size(), size_t(kBurst - kPool)) << "each recycled slot taken once";
    for (uint32_t i = kPool; i < kBurst; ++i)
        EXPECT_EQ(handles[i] & 0xFFu, i - kPool) << "the oldest first, in slot order";
    // The shells the burst left in their slots fly on where they were launched.
    for (uint32_t slot = 0; slot < kPool; ++slot)
    {
        const uint32_t last = slot < kBurst - kPool ? kPool + slot : slot;
        const XVector2f at = r.Pooled(kPayload_Bazooka, slot)->GetLaunchPosition();
        EXPECT_FLOAT_EQ(at.x, kTargetX - 200.0f + 10.0f * float(last)) << "slot " << slot;
    }
    // A later frame starts afresh: the oldest launch is the first slot again.
    r.Frames(1);
    PayloadSpawnDesc later = MissileRound::Describe(kPayload_Bazooka, {kTargetX, -200.0f}, {0.0f, 0.1f});
    later.LaunchTime = now;
    later.DeploymentId = 8;
    later.ShotIndex = 1;
    MissilePayload* next = r.Launch(later);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetHandle() & 0xFFu, 0u);
}
} // namespace
