// Jobs on several threads posting requests to one slot particle effect at once, as gadgets in
// per-entity jobs and the effects manager on the logic thread do: every bit posted is in the
// command word afterwards, and the render update that carries them out clears each one.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../GameTestKit.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "XApp/HuxAppCreate.h"

namespace
{
TEST(BaseParticleEffectRace, JobsPostingToOneEffectLoseNoBit)
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    const std::vector<uint32_t> bits = {BaseParticleEffect::kCommand_Stop, BaseParticleEffect::kCommand_Schedule,
                                        BaseParticleEffect::kCommand_Detach, BaseParticleEffect::kCommand_Follow,
                                        BaseParticleEffect::kCommand_StopFollowing,
                                        BaseParticleEffect::kCommand_LetFinish};
    HuxPtr<BaseParticleEffect> effect = HuxCreateObjectOf<BaseParticleEffect>();
    ASSERT_TRUE(effect);
    effect->Initialise();
    // Each round every job posts its bit once, all let go at the same moment.
    constexpr int kRounds = 300;
    std::atomic<int> round{-1};
    std::atomic<int> posted{0};
    std::vector<std::thread> jobs;
    for (uint32_t bit : bits)
        jobs.emplace_back([&, bit] {
            for (int r = 0; r < kRounds; ++r)
            {
                while (round.load(std::memory_order_acquire) < r)
                    std::this_thread::yield();
                effect->PostRequest(bit);
                posted.fetch_add(1, std::memory_order_acq_rel);
            }
        });
    for (int r = 0; r < kRounds; ++r)
    {
        round.store(r, std::memory_order_release);
        while (posted.load(std::memory_order_acquire) < int(bits.size()) * (r + 1))
            std::this_thread::yield();
        uint32_t all = 0;
        for (uint32_t bit : bits)
            all |= bit;
        EXPECT_EQ(effect->GetCommands(), all) << "round " << r;
        // With no description the stop and the attachment bits are carried out, the schedule
        // waits for one.
        effect->RenderUpdate(1.0f);
        EXPECT_EQ(effect->GetCommands(), BaseParticleEffect::kCommand_Schedule);
        effect->Initialise();
    }
    for (std::thread& job : jobs)
        job.join();
}
} // namespace
