// The every-frame effects service made by class id: its first frame brings the deferred
// renderer and the post-processor up and steps them, later frames fade the effects and fire the
// event system's every-frame trigger with the game time; a halted interface stops everything;
// its death destroys both renderers.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/EffectsHelper.h"
#include "Skurls/Render/PostProcessor.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "XApp/HuxAppCreate.h"
#include "XTask/Message.h"
#include "ui/Items/cIP2_2DSystem.h"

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
        // A script of one every-frame event that never finishes: each trigger 4 runs it once.
        ASSERT_TRUE(events.Reset());
        EventTestKit::Register(events.GetRegistry());
        EventTestKit::EventSpec frame;
        frame.tag = "F";
        frame.kind = EffectsHelper::kTrigger_EveryFrame;
        frame.result = false;
        WSJsonDocument document;
        ASSERT_TRUE(document.Parse(EventTestKit::SystemJson({EventTestKit::SequenceJson("S", {frame})}).c_str()));
        events.SerialiseIn(document.GetRoot());
        EventTestKit::Log().clear();
    }
    // The every-frame event's runs so far.
    static uint32_t Runs()
    {
        uint32_t runs = 0;
        for (const std::string& line : EventTestKit::Log())
            runs += line == "run F" ? 1u : 0u;
        return runs;
    }
    void TearDown() override
    {
        cIP2_2DSystem::GetInstance()->SetSuspended(false);
        helper.Reset();
        PostProcessor::DestroyInstance();
        DeferredRenderer::DestroyInstance();
    }

    HuxPtr<EffectsHelper> helper;
    ES_System events;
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
    EXPECT_TRUE(events.IsFrameGateSet());
    EXPECT_EQ(Runs(), 2u);
}

TEST_F(EffectsHelperTest, WhileTheInterfaceIsHaltedNothingAdvances)
{
    helper->UpdateEveryFrame(1.0f);
    PostProcessor* post = PostProcessor::PeekInstance();
    ASSERT_NE(post, nullptr);
    post->StartGreyScale(0.1f, 1.0f);
    const uint32_t triggers = Runs();
    events.SetFrameGate(false);
    cIP2_2DSystem::GetInstance()->SetSuspended(true);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(helper->UpdateEveryFrame(1.0f + i * kFrame), 0.0f);
    EXPECT_EQ(post->GetSepia().GetIntensity(), 0.0f);
    EXPECT_EQ(Runs(), triggers);
    EXPECT_FALSE(events.IsFrameGateSet());
    cIP2_2DSystem::GetInstance()->SetSuspended(false);
    helper->UpdateEveryFrame(1.0f + 6 * kFrame);
    EXPECT_EQ(Runs(), triggers + 1);
}

// A round's end leaves the system uninitialised: no frame trigger, no gate.
TEST_F(EffectsHelperTest, AnUninitialisedEventSystemIsNotTriggered)
{
    events.Clear();
    helper->UpdateEveryFrame(1.0f);
    EXPECT_EQ(Runs(), 0u);
    EXPECT_FALSE(events.IsFrameGateSet());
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
