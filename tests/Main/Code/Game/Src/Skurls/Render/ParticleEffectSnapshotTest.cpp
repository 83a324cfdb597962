// The particle effects in the whole-game snapshot, under a plain task that holds them as the
// effects manager will: a slot effect and a one-shot played on the task manager's frames, the
// tree's checksum frame by frame the same on a second run, whether the render side runs every
// frame or every third (the one-shot adds nothing); saved mid-play and loaded into a tree built
// afresh, the slot effect is rebuilt from its hash and the checksums run on as the unbroken run.
#include <gtest/gtest.h>

#include <vector>

#include "ParticleEffectKit.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Render/TransientParticleEffect.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace ParticleLibraryTest;

namespace
{
constexpr int kFrames = 90;
constexpr int kSaveFrame = 40;

class ParticleEffectSnapshotTest : public ParticleEffects
{
protected:
    struct World
    {
        HuxPtr<TaskMan> tasks;
        HuxPtr<TaskObject> holder;
        HuxPtr<BaseParticleEffect> effect;
        HuxPtr<TransientParticleEffect> oneShot;
    };

    World Build()
    {
        World world;
        world.tasks = HuxCreateObjectOf<TaskMan>();
        world.holder = HuxCreateObjectOf<TaskObject>();
        world.tasks->SetRootTask(world.holder);
        world.effect = HuxCreateObjectOf<BaseParticleEffect>();
        world.oneShot = HuxCreateObjectOf<TransientParticleEffect>();
        world.holder->AddChild(world.effect);
        world.holder->AddChild(world.oneShot);
        return world;
    }

    // The frames from..to of a world (frame 1 sets the effects going); the tree's checksum after
    // each; the snapshot of frame save, when asked.
    std::vector<uint32_t> Run(World& world, int from, int to, int renderEvery, std::vector<uint8_t>* saved = nullptr)
    {
        std::vector<uint32_t> sums;
        for (int frame = from; frame <= to; ++frame)
        {
            const float t = static_cast<float>(frame) / 60.0f;
            if (frame == 1)
            {
                const float colour[4] = {1.0f, 0.5f, 0.25f, 1.0f};
                EXPECT_TRUE(world.effect->SetUp("two", 16, colour));
                world.effect->Play(true);
            }
            if (frame == 5)
            {
                EXPECT_TRUE(world.oneShot->SetUpByName("one", 16, kWhite));
                world.oneShot->ScheduleStart();
            }
            if (frame == 60)
                world.effect->StopEmitting();
            world.tasks->Update(t);
            if (frame % renderEvery == 0)
            {
                m_service->UpdateScheduled(t);
                m_service->UpdateEveryFrame(t);
                world.tasks->Render(t);
            }
            sums.push_back(TaskMan::GetTreeChecksum(world.holder));
            if (saved != nullptr && frame == kSaveFrame)
            {
                saved->assign(world.tasks->GetSnapshotSize(0), 0);
                EXPECT_EQ(world.tasks->SaveSnapshot(saved->data(), uint32_t(saved->size()), 0), S_OK);
            }
        }
        return sums;
    }
};

TEST_F(ParticleEffectSnapshotTest, RunsRepeatAndAMidPlaySaveLoadsIntoAFreshTree)
{
    for (int renderEvery : {1, 3})
    {
        SCOPED_TRACE(renderEvery);
        std::vector<uint8_t> saved;
        std::vector<uint32_t> first;
        {
            World world = Build();
            first = Run(world, 1, kFrames, renderEvery, &saved);
            EXPECT_NE(world.effect->GetEmitter(1), nullptr);
            EXPECT_NE(first[kSaveFrame - 1], first[kFrames - 1]) << "the stop shows in the block";
        }
        {
            World again = Build();
            EXPECT_EQ(Run(again, 1, kFrames, renderEvery), first);
        }
        ASSERT_FALSE(saved.empty());
        World fresh = Build();
        ASSERT_EQ(fresh.tasks->LoadSnapshot(saved.data(), uint32_t(saved.size())), S_OK);
        EXPECT_EQ(fresh.effect->GetDescriptor(), m_library->FindEffect("two")) << "found again by its hash";
        std::vector<uint32_t> resumed = Run(fresh, kSaveFrame + 1, kFrames, renderEvery);
        EXPECT_NE(fresh.effect->GetEmitter(0), nullptr) << "rebuilt";
        EXPECT_EQ(resumed, std::vector<uint32_t>(first.begin() + kSaveFrame, first.end()));
        EXPECT_EQ(fresh.oneShot->IsInUse(), false) << "the one-shot is not carried";
    }
}
} // namespace
