// Creature jobs on several threads attaching their effects and queueing stops on the one effects
// manager at once, as the logic pool's creature updates do: every slot ends up in the attached
// list exactly once and every command in the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "../GameTestKit.h"
#include "Skurls/Render/EffectsMan.h"
#include "XApp/HuxAppCreate.h"

namespace
{
TEST(EffectsManRace, CreatureJobsAttachingAtOnceLoseNoEntryAndListNoSlotTwice)
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    HuxPtr<EffectsMan> manager = HuxCreateObjectOf<EffectsMan>();
    ASSERT_TRUE(manager);
    manager->Initialise();
    ASSERT_EQ(EffectsMan::Get(), manager.Get());
    constexpr int kJobs = 8;
    constexpr int kSlotsEach = EffectsMan::kSlots / kJobs;
    std::atomic<bool> go{false};
    std::vector<std::thread> jobs;
    for (int job = 0; job < kJobs; ++job)
        jobs.emplace_back([&, job] {
            while (!go.load(std::memory_order_acquire))
                std::this_thread::yield();
            for (int i = 0; i < kSlotsEach; ++i)
            {
                const int32_t slot = job + kJobs * i;
                // Twice: the second finds the slot listed.
                EffectsMan::AttachEffect(slot, {uint32_t(1000 + slot), 0}, false);
                EffectsMan::AttachEffect(slot, {uint32_t(1000 + slot), 0}, true);
                EffectsMan::StopEffect(slot, 0);
            }
        });
    go.store(true, std::memory_order_release);
    for (std::thread& job : jobs)
        job.join();

    const EffectsMan::Block& block = manager->GetBlock();
    ASSERT_EQ(block.attachedCount, uint32_t(EffectsMan::kSlots));
    std::vector<int32_t> listed(block.attached, block.attached + block.attachedCount);
    std::sort(listed.begin(), listed.end());
    for (int32_t slot = 0; slot < EffectsMan::kSlots; ++slot)
    {
        EXPECT_EQ(listed[slot], slot);
        EXPECT_EQ(block.attachments[slot].handle, uint32_t(1000 + slot));
        EXPECT_EQ(block.attachments[slot].follow, 1u);
    }
    EXPECT_EQ(manager->GetQueuedCount(), uint32_t(EffectsMan::kSlots));
    manager->Update(0.0f);
    EXPECT_EQ(manager->GetQueuedCount(), 0u);
    EXPECT_EQ(manager->GetBlock().attachedCount, 0u) << "every stop dropped its slot";
    manager->OnDetached();
}
} // namespace
