// The script system is the game application's to start: the engine's bases leave it alone, so
// the game's own start is the first and its status is the game's to answer.
#include <gtest/gtest.h>

#include "HuxScript/Script.h"
#include "TestApp.h"
#include "XTask/BaseTask.h"

TEST_F(StartedAppTest, TheTaskApplicationLeavesTheScriptSystemToTheGame)
{
    EXPECT_EQ(HuxScript::GetStore(), nullptr) << "not started by the bases";
    app->UpdateFrame(kTaskLogicStep);
    app->UpdateFrame(kTaskLogicStep);
    EXPECT_EQ(HuxScript::GetStore(), nullptr) << "nor by a frame";
    ASSERT_EQ(HuxScript::Initialise(), S_OK) << "the game's start is the first";
    EXPECT_EQ(HuxScript::Shutdown(), S_OK);
    EXPECT_EQ(HuxScript::GetStore(), nullptr);
}
