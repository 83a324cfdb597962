// The default service sets the match flow calls while no other is installed: they stay usable
// from the process's exit handlers, where a run stopped in the middle of a match tears its
// round and turn down.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
void CallTheDefaultsAtExit()
{
    TurnServices::Get().Tell(TurnServices::Notice(0), 0);
    (void)TurnServices::Get().IsClosingSession();
    RoundServices::Get().Tell(RoundServices::kNotice_InputInitialise, 0);
    (void)RoundServices::Get().OwnsCurrentTurn();
}
} // namespace

// As the program does: the exit handler that tears the game down is registered at start-up,
// the defaults are first used later, in the match; the handler still finds them whole. The
// child is a fresh run of this test alone: a fork of a process whose earlier tests left worker
// threads would run their exit handlers without the threads and can wait forever.
TEST(InstalledServicesTest, TheDefaultsOutliveTheExitHandlersRegisteredBeforeThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(&CallTheDefaultsAtExit);
            TurnServices::Install(nullptr);
            RoundServices::Install(nullptr);
            (void)TurnServices::Get().IsClosingSession();
            (void)RoundServices::Get().OwnsCurrentTurn();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Without a world the default answers that the collision map cannot be used, so a round is not
// set up over nothing.
TEST(InstalledServicesTest, TheDefaultCollisionAnswerIsTheWorldsOwn)
{
    RoundServices::Install(nullptr);
    WS_System::GetInstance()->Reset();
    ASSERT_FALSE(WS_System::GetInstance()->GetCollisionManager()->HasCollisionData());
    EXPECT_FALSE(RoundServices::Get().IsCollisionReady());
}
