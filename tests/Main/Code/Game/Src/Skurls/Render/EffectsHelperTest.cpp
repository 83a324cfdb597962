// The every-frame effects service made by class id: its first frame brings the deferred
// renderer and the post-processor up and steps them, later frames fade the effects and fire the
// event system's every-frame trigger with the game time; a halted interface stops everything;
// its death destroys both renderers.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/EffectsHelper.h"
#include "Skurls/Render/PostProcessor.h"
#include "WorldSystem/Driver/ES_System.h"
#include "XApp/HuxAppCreate.h"
#include "XTask/Message.h"
#include "ui/cIP2_2DSystem.h"

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

class EffectsHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        PostProcessor::DestroyInstance();
        DeferredRenderer::DestroyInstance();
        helper = HuxCreateObjectOf<EffectsHelper>();
        ASSERT_TRUE(helper);
        events = ES_System::GetInstance();
        events->SetActive(true);
        events->ClearUpdated();
    }
    void TearDown() override
    {
        cIP2_2DSystem::GetInstance()->SetHalted(false);
        events->SetActive(false);
        helper.Reset();
        PostProcessor::DestroyInstance();
        DeferredRenderer::DestroyInstance();
    }

    HuxPtr<EffectsHelper> helper;
    ES_System* events = nullptr;
};

TEST_F(EffectsHelperTest, IsAnEveryFrameService)
{
    EXPECT_EQ(helper->GetUpdateFlags(), kTaskUpdateFlag_EveryFrame);
}

TEST_F(EffectsHelperTest, TheFirstFrameBringsBothUpAndStepsThePostProcessor)
{
    EXPECT_EQ(helper->UpdateEveryFrame(10.0f), 0.0f);
    DeferredRenderer* deferred = DeferredRenderer::PeekInstance();
    PostProcessor* post = PostProcessor::PeekInstance();
    ASSERT_NE(deferred, nullptr);
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(deferred->IsInitialised());
    EXPECT_TRUE(deferred->IsDeferredModeOn());
    EXPECT_EQ(deferred->GetState(), DeferredRenderer::kState_Released);
    EXPECT_TRUE(post->IsInitialised());
    // Stepped in the same frame: its clock now runs from 10 s, so the next frame fades by one.
    post->StartGreyScale(0.1f, 1.0f);
    helper->UpdateEveryFrame(10.0f + kFrame);
    EXPECT_NEAR(post->GetSepia().GetIntensity(), 0.1f, 1e-4f);
    EXPECT_TRUE(events->WasUpdated());
    EXPECT_EQ(events->GetLastTrigger(), EffectsHelper::kTrigger_EveryFrame);
}

TEST_F(EffectsHelperTest, WhileTheInterfaceIsHaltedNothingAdvances)
{
    helper->UpdateEveryFrame(1.0f);
    PostProcessor* post = PostProcessor::PeekInstance();
    ASSERT_NE(post, nullptr);
    post->StartGreyScale(0.1f, 1.0f);
    const uint32_t triggers = events->GetTriggerCount();
    events->ClearUpdated();
    cIP2_2DSystem::GetInstance()->SetHalted(true);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(helper->UpdateEveryFrame(1.0f + i * kFrame), 0.0f);
    EXPECT_EQ(post->GetSepia().GetIntensity(), 0.0f);
    EXPECT_EQ(events->GetTriggerCount(), triggers);
    EXPECT_FALSE(events->WasUpdated());
    cIP2_2DSystem::GetInstance()->SetHalted(false);
    helper->UpdateEveryFrame(1.0f + 6 * kFrame);
    EXPECT_EQ(events->GetTriggerCount(), triggers + 1);
}

TEST_F(EffectsHelperTest, AnInactiveEventSystemIsNotTriggered)
{
    events->SetActive(false);
    const uint32_t triggers = events->GetTriggerCount();
    helper->UpdateEveryFrame(1.0f);
    EXPECT_EQ(events->GetTriggerCount(), triggers);
    EXPECT_FALSE(events->WasUpdated());
}

TEST_F(EffectsHelperTest, DeathDestroysBothRenderers)
{
    helper->UpdateEveryFrame(1.0f);
    ASSERT_NE(PostProcessor::PeekInstance(), nullptr);
    Message death(kTaskMsg_Death);
    helper->HandleMessage(&death);
    EXPECT_EQ(PostProcessor::PeekInstance(), nullptr);
    EXPECT_EQ(DeferredRenderer::PeekInstance(), nullptr);
    // Neither needs to exist first.
    helper->HandleMessage(&death);
    EXPECT_EQ(PostProcessor::PeekInstance(), nullptr);
}
} // namespace
