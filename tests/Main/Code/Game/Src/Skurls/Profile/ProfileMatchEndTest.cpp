// What the end of a team match gives the signed-in player's profile, told the way the round logic
// tells it (the round services' notice): the XP of the result and, online, the won, lost and drawn
// counters and the ranked win streak; and which match player is this machine's active gamer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/SeatedUsersKit.h"
#include "../Match/Stats/StatsTestKit.h"
#include "ProfileKit.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetSetup.h"

using ProfileKit::kGamer;
using ProfileKit::Make;
using ProfileKit::SignedIn;

namespace
{
// Every XP key worth its own bit, so the XP earned names the key that paid it.
std::string DistinctRewards()
{
    std::string text = "XPRewards = { ";
    for (uint32_t key = 0; key < ProfileMan::XPRewardCount; ++key)
        text += std::string(ProfileMan::kXPRewardKeys[key]) + " = " + std::to_string(1u << key) + "; ";
    return text + "}";
}

uint32_t XPOf(ProfileMan::XPReward key)
{
    return 1u << key;
}

// Alliances in play as the case leaves them.
class AlliancesInPlay : public TeamLogic
{
public:
    bool IsAllianceAlive(uint32_t alliance) override { return alliance < kMaxAlliances && alive[alliance]; }
    uint32_t GetNumAlliancesAlive() override
    {
        uint32_t count = 0;
        for (const bool one : alive)
            count += one ? 1u : 0u;
        return count;
    }
    bool alive[kMaxAlliances] = {};
};

// The signed-in gamer, known to the game server as player 77, plays match player `player` from
// the primary user's seat; every team is an alliance of its own.
struct MatchEnd : SignedIn
{
    MatchEnd(uint32_t teams, uint32_t player) : SignedIn(DistinctRewards())
    {
        server = Make<NetServer>(CLSID_NetServer);
        server->SetGamerCode(kGamer);
        server->SetServerCode(77);
        profiles->UpdateScheduled(0.0f);
        own = profiles->GetOwnProfile();
        HuxPlatform::Gamer gamer(kGamer, 0, "Own");
        gamer.SetServerCode(77);
        MatchHarness::SeatedUsers::Seat(0, GamerSibling(gamer, 0), player);
        UserMan::SetPrimaryUser(0);
        if (teams == 2)
            StatsTestKit::Describe({0, 1});
        else
            StatsTestKit::Describe({0, 1, 2, 3});
        for (uint32_t a = 0; a < teams; ++a)
            logic->alive[a] = true;
        stats = Make<BaseRoundStats>(CLSID_BaseRoundStats);
        lobby = HuxPtr<NetSetup>(new NetSetup);
    }
    ~MatchEnd()
    {
        TeamLogic::Install(nullptr);
        UserMan::SetPrimaryUser(UserMan::kNoUser);
        MatchSpec::Invalidate();
        MatchSpec::Reset();
    }
    // The teams go out one a turn, in the order given; the placings follow.
    void Eliminate(const std::vector<uint32_t>& order)
    {
        for (const uint32_t team : order)
            logic->alive[team] = false;
        for (const uint32_t team : order)
        {
            stats->IncrementTurnCount();
            stats->SetTeamHealth(team, 0);
        }
        stats->ComputePlacings();
    }

    MatchHarness::SeatedUsers users;
    HuxPtr<NetServer> server;
    PlayerProfile* own = nullptr;
    HuxPtr<AlliancesInPlay> logic{new AlliancesInPlay};
    HuxPtr<BaseRoundStats> stats;
    HuxPtr<NetSetup> lobby;
};

TEST(ProfileMatchEndTest, EachKindOfMatchPaysItsResultAndOnlineCountsIt)
{
    using P = PlayerProfile;
    using M = ProfileMan;
    constexpr uint32_t kNone = ProfileMan::XPRewardCount;
    const struct
    {
        const char* name;
        uint32_t gameType;
        bool network;
        uint32_t teams, player;
        std::vector<uint32_t> eliminated;
        uint32_t xpKey;
        // ranked won, lost, draws; unranked won, lost, draws; the win streak
        uint32_t counters[6];
        uint32_t streak;
    } cases[] = {
        // A ranked match starts counted as lost with the streak saved (2) and set to 0.
        {"local win", 5, false, 2, 0, {1}, M::MultiplayerUnrankedWin, {0, 1, 0, 0, 0, 0}, 0},
        {"local loss", 5, false, 2, 0, {0}, M::MultiplayerUnrankedLoss, {0, 1, 0, 0, 0, 0}, 0},
        {"local draw", 5, false, 2, 1, {0, 1}, M::MultiplayerUnrankedDraw, {0, 1, 0, 0, 0, 0}, 0},
        {"unranked win", 3, true, 2, 1, {0}, M::MultiplayerUnrankedWin, {0, 1, 0, 1, 0, 0}, 0},
        {"matchmaking loss", 4, true, 2, 0, {0}, M::MultiplayerUnrankedLoss, {0, 1, 0, 0, 1, 0}, 0},
        {"unranked draw", 3, true, 2, 0, {1, 0}, M::MultiplayerUnrankedDraw, {0, 1, 0, 0, 0, 1}, 0},
        {"ranked duel win", 1, true, 2, 0, {1}, M::Multiplayer1v1Win, {1, 0, 0, 0, 0, 0}, 3},
        {"ranked duel loss", 1, true, 2, 0, {0}, M::Multiplayer1v1Loss, {0, 1, 0, 0, 0, 0}, 0},
        {"ranked duel draw", 1, true, 2, 1, {0, 1}, M::Multiplayer1v1Draw, {0, 0, 1, 0, 0, 0}, 0},
        {"ranked four, third", 2, true, 4, 2, {3, 2, 1}, M::Multiplayer4P3rd, {0, 1, 0, 0, 0, 0}, 0},
        {"ranked four, fourth", 2, true, 4, 3, {3, 2, 1}, M::Multiplayer4P4th, {0, 1, 0, 0, 0, 0}, 0},
        {"ranked four, first", 2, true, 4, 0, {3, 2, 1}, M::Multiplayer4P1st, {1, 0, 0, 0, 0, 0}, 3},
        {"ranked four, draw", 2, true, 4, 0, {3, 2, 1, 0}, M::Multiplayer4PDraw, {0, 0, 1, 0, 0, 0}, 0},
        {"a network game of no online type", 0, true, 2, 0, {1}, kNone, {0, 1, 0, 0, 0, 0}, 0},
        {"the active gamer plays no team", 1, true, 2, UserMan::kNoPlayer, {1}, kNone, {0, 1, 0, 0, 0, 0}, 0},
    };
    const P::Counter counters[] = {P::RankedWon, P::RankedLost, P::RankedDraws,
                                   P::UnrankedWon, P::UnrankedLost, P::UnrankedDraws};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchEnd m(c.teams, c.player);
        ASSERT_NE(m.own, nullptr);
        m.own->SetCounter(P::RankedLost, 1);
        m.own->SetWinStreak(2);
        m.own->BackupWinStreak();
        m.own->SetWinStreak(0);
        m.lobby->SetGameType(c.gameType);
        m.Eliminate(c.eliminated);
        if (c.teams == 4)
        {
            ASSERT_EQ(m.stats->GetAlliancePlacing(2), 2) << "the alliance out second of three is third";
        }

        RoundServices::Get().Tell(RoundServices::kNotice_ProfileMatchStats, c.network ? 1 : 0);
        EXPECT_EQ(m.own->GetXP(), c.xpKey == kNone ? 0u : XPOf(ProfileMan::XPReward(c.xpKey)));
        for (uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(m.own->GetCounter(counters[i]), c.counters[i]) << "counter " << i;
        EXPECT_EQ(m.own->GetWinStreak(), c.streak);
    }
}

TEST(ProfileMatchEndTest, AMissionWonAgainPaysAndAStoredTrainingTimeSavesTheProfile)
{
    MatchEnd m(2, 0);
    ASSERT_NE(m.own, nullptr);
    RoundServices::Get().Tell(RoundServices::kNotice_ProfileMissionTold, 0);
    EXPECT_EQ(m.own->GetXP(), 0u) << "a first win earns through its milestones";
    RoundServices::Get().Tell(RoundServices::kNotice_ProfileMissionTold, 1);
    EXPECT_EQ(m.own->GetXP(), XPOf(ProfileMan::CampaignMissionReplayed));
    EXPECT_FALSE(m.own->IsUploadPending());
    RoundServices::Get().Tell(RoundServices::kNotice_TrainingSaved, 3);
    EXPECT_TRUE(m.own->IsUploadPending());
    EXPECT_EQ(SignedIn::Stored("Profile.current_xp"), std::to_string(XPOf(ProfileMan::CampaignMissionReplayed)));
}

TEST(ProfileMatchEndTest, TheActiveGamerIsThePrimaryUsersAndPlaysThePlayerOfItsOwnShare)
{
    MatchHarness::SeatedUsers users;
    UserMan::SetPrimaryUser(UserMan::kNoUser);
    EXPECT_FALSE(NetSetup::GetActiveGamer().IsValid()) << "no primary user";
    EXPECT_EQ(GamerPlayerIndex(NetSetup::GetActiveGamer()), UserMan::kNoPlayer);

    const HuxPlatform::Gamer gamer(kGamer, 0, "Own");
    // The primary user in slot 0 plays player 2; a guest sharing its gamer plays player 0.
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(gamer, 0), 2);
    MatchHarness::SeatedUsers::Seat(1, GamerSibling(gamer, 1), 0);
    UserMan::SetPrimaryUser(0);
    EXPECT_EQ(NetSetup::GetActiveGamer().GetGamerCode(), kGamer);
    EXPECT_EQ(GamerPlayerIndex(NetSetup::GetActiveGamer()), 2u);

    UserMan::SetUserPlayerIndex(0, UserMan::kNoPlayer);
    EXPECT_EQ(GamerPlayerIndex(gamer), UserMan::kNoPlayer) << "the guest's share is another share";
    EXPECT_EQ(GamerPlayerIndex(HuxPlatform::Gamer(kGamer + 1, 0)), UserMan::kNoPlayer)
        << "a gamer no user holds";
    EXPECT_EQ(GamerPlayerIndex(HuxPlatform::Gamer()), UserMan::kNoPlayer);
    UserMan::SetPrimaryUser(UserMan::kNoUser);
}
} // namespace
