// A mission's "Set Time Scale" in the running game: an amount far past what a mission may ask
// (or below nothing) is held and logged, and the next frame, a stall of two seconds, runs no more
// logic frames than the held scale gives and the task manager allows; an amount within the range
// is set as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "ScriptFunctionKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/EventSystem/ES_SetTimeScale.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/Hux3dAppBase.h"
#include "XBase/XDefaultStorage.h"
#include "XTask/TaskManager.h"
#include "host/NSBundle.h"
#include "ios/XDefaultIOSStorage.h"

using ScriptFunctionKit::Make;

namespace
{
constexpr uint16_t kActor = ES_AvatarRegistrySystem::kType_Actor;

// A clock the test moves by hand.
double s_now = 1.0;
double HandClock()
{
    return s_now;
}

class ES_SetTimeScaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameTestKit::Log().text.clear();
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        host::NSBundle::mainBundle().SetBundlePath(HUX_BUNDLE_SOURCE_DIR);
        s_now = 1.0;
        HuxHelp::SetEngineClock(&HandClock);
        ASSERT_EQ(shell.CreateApplication(), S_OK);
        tasks = shell.GetApplication()->GetTaskMan();
        ASSERT_NE(tasks, nullptr);
        Frames(10, 1.0 / 60.0);
    }
    void TearDown() override
    {
        HuxHelp::SetEngineClock(nullptr);
        host::NSBundle::mainBundle().SetBundlePath("");
        SetDefaultStorage(nullptr);
    }
    // Ticks count frames of the given length; the game's logic frames they ran.
    uint32_t Frames(int count, double seconds)
    {
        const uint32_t before = tasks->GetFrameCount();
        for (int i = 0; i < count; ++i)
        {
            s_now += seconds;
            shell.GetApplication()->Tick();
        }
        return tasks->GetFrameCount() - before;
    }
    float Scale() { return shell.GetApplication()->GetTimeScale(); }

    GameShell shell;
    TaskMan* tasks = nullptr;
};
} // namespace

TEST_F(ES_SetTimeScaleTest, AnAmountOutsideTheRangeIsHeldLoggedAndTheNextFrameStaysBounded)
{
    const struct
    {
        const char* amount;
        float scale;
    } rows[] = {{"1e9", ES_SetTimeScale::kMaxScale},
                {"1e30", ES_SetTimeScale::kMaxScale},
                {"-1", ES_SetTimeScale::kMinScale},
                {"-1e30", ES_SetTimeScale::kMinScale}};
    // Two seconds of stall is clamped to the frame's longest step, then scaled.
    const uint32_t bound = uint32_t(std::ceil(0.15 * double(ES_SetTimeScale::kMaxScale) * 60.0));
    ASSERT_LE(bound, TaskManager::kMaxStepsPerUpdate);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.amount);
        GameTestKit::Log().text.clear();
        ASSERT_TRUE(Make(kActor, 7, {{"Amount", "float32", row.amount}})->Run());
        ASSERT_EQ(Scale(), row.scale) << "held before any frame runs on it";
        EXPECT_NE(GameTestKit::Log().text.find("ES_SetTimeScale: the amount"), std::string::npos)
            << GameTestKit::Log().text;
        const uint32_t stalled = Frames(1, 2.0);
        EXPECT_LE(stalled, bound);
        if (row.scale > 0.0f)
        {
            EXPECT_GE(stalled, bound - 1) << "the held scale still runs fast";
        }
        // Back to normal speed: a frame runs about one logic frame again.
        ASSERT_TRUE(Make(kActor, 7, {{"Amount", "float32", "1"}})->Run());
        EXPECT_EQ(Scale(), 1.0f);
        EXPECT_LE(Frames(30, 1.0 / 60.0), 31u);
    }
}

TEST_F(ES_SetTimeScaleTest, AnAmountWithinTheRangeIsSetAsItIsAndNotLogged)
{
    for (const char* amount : {"0", "0.25", "2", "4"})
    {
        SCOPED_TRACE(amount);
        GameTestKit::Log().text.clear();
        ASSERT_TRUE(Make(kActor, 7, {{"Amount", "float32", amount}})->Run());
        EXPECT_EQ(Scale(), std::strtof(amount, nullptr));
        EXPECT_EQ(GameTestKit::Log().text.find("ES_SetTimeScale"), std::string::npos) << GameTestKit::Log().text;
    }
    ASSERT_TRUE(Make(kActor, 7, {{"Amount", "float32", "1"}})->Run());
}

// A mission that ends in its slow motion (lost, quit, won on the spot) leaves the menus and the
// next match at its scale unless the round's end gives normal speed back; a scale the mission
// did not set is not the round's to undo.
TEST_F(ES_SetTimeScaleTest, TheRoundsEndGivesBackNormalSpeedAfterAMissionsScale)
{
    ASSERT_TRUE(Make(kActor, 7, {{"Amount", "float32", "0.25"}})->Run());
    ASSERT_EQ(Scale(), 0.25f);
    RoundServices::Get().Tell(RoundServices::kNotice_EventsClear, 0);
    EXPECT_EQ(Scale(), 1.0f) << "the next match runs at normal speed";
    EXPECT_GE(Frames(30, 1.0 / 60.0), 29u);

    shell.GetApplication()->SetTimeScale(0.5f);
    RoundServices::Get().Tell(RoundServices::kNotice_EventsClear, 0);
    EXPECT_EQ(Scale(), 0.5f) << "no mission set it";
    shell.GetApplication()->SetTimeScale(1.0f);
}

TEST(ES_SetTimeScaleRule, NoNumberIsNormalSpeedAndTheEndsHold)
{
    EXPECT_EQ(ES_SetTimeScale::HeldScale(std::nanf("")), 1.0f);
    EXPECT_EQ(ES_SetTimeScale::HeldScale(INFINITY), ES_SetTimeScale::kMaxScale);
    EXPECT_EQ(ES_SetTimeScale::HeldScale(-INFINITY), ES_SetTimeScale::kMinScale);
    EXPECT_EQ(ES_SetTimeScale::HeldScale(0.5f), 0.5f);
}
