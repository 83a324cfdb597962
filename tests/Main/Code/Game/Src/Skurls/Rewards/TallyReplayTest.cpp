// A tally during an instant replay: the replay shows play again, so a kill it shows is neither
// counted in the match statistics nor posted to the criteria.
#include <gtest/gtest.h>

#include <cstring>

#include "../GameTestKit.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "TallyTestKit.h"
#include "XApp/HuxAppCreate.h"

using namespace TallyTestKit;

TEST(TallyReplayTest, AKillShownByAnInstantReplayChangesNothing)
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
    HuxPtr<BaseManager> root = HuxCreateObjectOf<BaseManager>();
    tasks->SetRootTask(root);
    Tallies t;
    HuxPtr<StatsMan> stats = Make<StatsMan>(CLSID_StatsMan);
    ASSERT_TRUE(stats);
    HuxPtr<ProfileMan> profile = Make<ProfileMan>(CLSID_ProfileMan);
    ASSERT_TRUE(profile);
    TallyGameEvent kill;
    kill.m_Kind = 1;
    kill.m_SkurlID = 3;
    kill.m_TeamIndex = 1;
    kill.m_OtherTeamIndex = 0;

    // The segment started with false runs for two updates and is ended before the one started with
    // true plays, so playback has something to show.
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    tasks->Update(0.0f);
    tasks->Update(0.0f);
    replays->EndSegment();
    ASSERT_EQ(replays->StartSegment(0, true), S_OK);
    ASSERT_TRUE(replays->IsPlaying());
    // A copy by value, because GetBlock hands out the live block. It stays the baseline for the
    // live kill too.
    const StatsMan::Block before = stats->GetBlock();
    // Posted while IsPlaying holds, which is the only condition that differs from the second
    // posting of this same record.
    t.tally->OnGameEvent(kill);
    EXPECT_TRUE(t.Heard().empty());
    EXPECT_EQ(std::memcmp(&before, &stats->GetBlock(), sizeof(before)), 0) << "no statistic changed";
    EXPECT_EQ(profile->GetKillCount(), 0u) << "nor the profile's";

    // Ending playback is what lets the kill through: one criteria event, a changed statistics
    // block and a profile count of 1, not 2, which also shows that the replayed kill was not kept
    // for later.
    replays->EndSegment();
    t.tally->OnGameEvent(kill);
    EXPECT_EQ(t.Heard().size(), 1u) << "live play is tallied again";
    EXPECT_NE(std::memcmp(&before, &stats->GetBlock(), sizeof(before)), 0) << "the kill is counted";
    EXPECT_EQ(profile->GetKillCount(), 1u);
    InstantReplay::Stop();
    GameSnapshot::ProcessRequests();
}
