// Jobs on several threads posting requests to one slot particle effect at once, as gadgets in
// per-entity jobs and the effects manager on the logic thread do: every bit posted is in the
// command word afterwards, and the render update that carries them out clears each one.
#include <gtest/gtest.h>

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
    for (int round = 0; round < 50; ++round)
    {
        HuxPtr<BaseParticleEffect> effect = HuxCreateObjectOf<BaseParticleEffect>();
        ASSERT_TRUE(effect);
        effect->Initialise();
        std::vector<std::thread> jobs;
        for (uint32_t bit : bits)
            jobs.emplace_back([&effect, bit] {
                for (int i = 0; i < 200; ++i)
                    effect->PostRequest(bit);
            });
        for (std::thread& job : jobs)
            job.join();
        uint32_t all = 0;
        for (uint32_t bit : bits)
            all |= bit;
        ASSERT_EQ(effect->GetCommands(), all) << "round " << round;
        // With no description the stop and the attachment bits are carried out, the schedule
        // waits for one.
        effect->RenderUpdate(1.0f);
        EXPECT_EQ(effect->GetCommands(), BaseParticleEffect::kCommand_Schedule);
    }
}
} // namespace
