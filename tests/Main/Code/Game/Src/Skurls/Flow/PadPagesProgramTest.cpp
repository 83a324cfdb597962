// The platform's pad pages reach the program's own users through its frame: the booted game's
// primary user, a pad-only user on pad 2, takes the gamer the platform binds to its pad and then the pad.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "Main/Code/Game/Src/Skurls/Input/PlatformPadsKit.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"

namespace
{
using GameFlowTestKit::FlowDriver;
using InputTestKit::RecordingPlatform;

TEST(PadPagesProgramTest, TheBootedPrimaryUserTakesTheGamerAndPadThePlatformBinds)
{
    RecordingPlatform platform;
    platform.gamers = {HuxPlatform::Gamer(42, 0, "Holder")};
    platform.localPlayer = true;
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    ASSERT_TRUE(GameFlowTestKit::SignInAtTheTitle(run));
    const uint32_t primary = UserMan::GetPrimaryUser();
    ASSERT_TRUE(UserMan::IsUserActive(primary));
    ASSERT_FALSE(UserMan::GetUserGamerSibling(primary).IsValid()) << "the device's holder, no gamer yet";
    ASSERT_EQ(UserMan::GetUserPadIndex(primary), 2) << "signed in on the device's pad";
    ASSERT_NE(FindInputSource("GamePad3"), nullptr) << "the raw input translator's";

    platform.incoming.push_back(RecordingPlatform::PadBinding("Insert", 42, 2));
    run.Frame();
    EXPECT_TRUE(platform.incoming.empty()) << "taken in the frame";
    EXPECT_EQ(UserMan::GetUserGamerSibling(primary).GetGamer(), 42u);
    ASSERT_EQ(platform.involved.size(), 1u);
    EXPECT_EQ(platform.involved[0], std::make_pair(uint64_t(42), 0u));

    platform.incoming.push_back(RecordingPlatform::PadBinding("Update", 42, 3));
    run.Frame();
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 3);
}
} // namespace
