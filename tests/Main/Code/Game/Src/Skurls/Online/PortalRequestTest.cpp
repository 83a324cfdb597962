// Requests whose answer the game awaits: a handle pending until the platform answers, failed at
// once when the portal refuses the page or has failed; the lobby's play between EnterPlay and
// LeavePlay, which only a match session opens and which ends once; the leaderboard service busy
// while the platform's board stands; the private lobby's hosting, which ends offline here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "Main/Code/Game/Src/Skurls/Screens/ScreenInputKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "XBase/HuxPtr.h"
#include "host/DataPage.h"

namespace
{
class ScriptedPortal : public QuietPlatform
{
public:
    HuxPlatform::Result GetPortalResult() override { return portal; }
    bool IsConfabActive() override { return session; }
    HRESULT SendPortalRequest(const HuxPlatform::DataPage& page) override
    {
        sent.push_back(page.GetForm());
        pages.push_back(page);
        return refuse ? E_FAIL : S_OK;
    }
    HRESULT SendAwaitedPortalRequest(const HuxPlatform::DataPage& page, const HuxPlatform::Gopher& answer) override
    {
        answers.push_back(answer);
        return SendPortalRequest(page);
    }
    HRESULT SendConfabPage(const HuxPlatform::DataPage& page) override
    {
        sent.push_back(std::string("session ") + page.GetForm());
        return S_OK;
    }
    HuxPlatform::Result portal = HuxPlatform::kResult_Running;
    bool session = false;
    bool refuse = false;
    std::vector<std::string> sent;
    std::vector<HuxPlatform::DataPage> pages;
    std::vector<HuxPlatform::Gopher> answers;
    void SetGamerInvolved(uint64_t code, uint32_t bit) override { involved.push_back("+" + Involvement(code, bit)); }
    void ClearGamerInvolved(uint64_t code, uint32_t bit) override { involved.push_back("-" + Involvement(code, bit)); }
    static std::string Involvement(uint64_t code, uint32_t bit) { return std::to_string(code) + ":" + std::to_string(bit); }
    std::vector<std::string> involved;
};

// A lobby that reads busy while the test says so.
class BusyLobby final : public NetSetup
{
public:
    bool IsActive() const override { return active; }
    bool active = false;
};

class PortalRequestTest : public ::testing::Test
{
protected:
    void SetUp() override { Platform::SetModule(&platform); }
    void TearDown() override
    {
        Platform::SetModule(nullptr);
        NetLeaderboards::GetInstance()->Reset();
    }
    ScriptedPortal platform;
};

TEST_F(PortalRequestTest, AnAnswerHandleIsPendingUntilAnsweredAndFailsWhenThePageIsNotTaken)
{
    const struct
    {
        HuxPlatform::Result portal;
        bool refuse;
        bool empty;
        HuxPlatform::Result at;
    } cases[] = {{HuxPlatform::kResult_Running, false, false, HuxPlatform::kResult_Pending},
                 {HuxPlatform::kResult_Running, true, false, HuxPlatform::kResult_Failure},
                 {HuxPlatform::kResult_Failure, false, false, HuxPlatform::kResult_Failure},
                 {HuxPlatform::kResult_Running, false, true, HuxPlatform::kResult_Failure}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.portal << " " << c.refuse << " " << c.empty);
        platform.portal = c.portal;
        platform.refuse = c.refuse;
        HuxPlatform::Gopher answer;
        EXPECT_EQ(answer.GetResult(), HuxPlatform::kResult_Failure) << "an empty handle";
        const HuxPlatform::DataPage page = c.empty ? HuxPlatform::DataPage() : HuxPlatform::DataPage("InvitesReq");
        Platform::GetPortal().SendRequest(page, &answer);
        ASSERT_TRUE(answer.IsValid());
        EXPECT_EQ(answer.GetResult(), c.at);
    }
    HuxPlatform::Gopher answer;
    platform.portal = HuxPlatform::kResult_Running;
    platform.refuse = false;
    Platform::GetPortal().SendRequest(HuxPlatform::DataPage("InvitesReq"), &answer);
    const HuxPlatform::Gopher copy = answer;
    copy.Answer(HuxPlatform::kResult_Success);
    EXPECT_EQ(answer.GetResult(), HuxPlatform::kResult_Success) << "copies share the request";
}

TEST_F(PortalRequestTest, OnlyAMatchSessionOpensPlayAndLeavingPlayEndsItOnce)
{
    HuxPtr<NetSetup> lobby(new NetSetup);
    lobby->EnterPlay();
    EXPECT_FALSE(lobby->IsInPlay()) << "offline";
    lobby->LeavePlay();
    EXPECT_TRUE(platform.sent.empty()) << "an offline match sends no umpire pages";

    platform.session = true;
    lobby->EnterPlay();
    EXPECT_TRUE(lobby->IsInPlay());
    lobby->LeavePlay();
    lobby->LeavePlay();
    EXPECT_FALSE(lobby->IsInPlay());
    EXPECT_EQ(platform.sent, (std::vector<std::string>{"UmpireEnterPlay", "UmpireLeavePlay", "session ReadyRst"}));

    // The session gone before play ends: the umpire is told, no one is asked to be ready.
    lobby->EnterPlay();
    platform.session = false;
    platform.sent.clear();
    lobby->LeavePlay();
    EXPECT_EQ(platform.sent, std::vector<std::string>{"UmpireLeavePlay"});
}

TEST_F(PortalRequestTest, TheLeaderboardServiceIsBusyWhileThePlatformsBoardStands)
{
    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    EXPECT_TRUE(boards->IsIdle());
    boards->ShowSystemBoard();
    EXPECT_EQ(platform.sent, std::vector<std::string>{"PortalShowSystemLeaderboard"});
    EXPECT_FALSE(boards->IsIdle());
    boards->Reset();
    platform.refuse = true;
    boards->ShowSystemBoard();
    EXPECT_TRUE(boards->IsIdle()) << "a refused page leaves nothing to wait for";
}
} // namespace

// A gamer card's request names the requester, the target and whether it comes from a board;
// the board's id goes only when the row named one.
TEST_F(PortalRequestTest, TheGamerDetailsPageNamesTheBoardOnlyWhenThereIsOne)
{
    HuxPtr<NetSetup> lobby(new NetSetup);
    const struct
    {
        bool forLeaderboard;
        int32_t board;
        bool named;
    } cases[] = {{true, 12, true}, {true, 0, true}, {true, -1, false}, {false, -1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.forLeaderboard << " " << c.board);
        platform.pages.clear();
        lobby->RequestGamerDetails(0xA1, 0xB2, c.forLeaderboard, c.board);
        ASSERT_EQ(platform.pages.size(), 1u);
        const HuxPlatform::DataPage& page = platform.pages[0];
        EXPECT_EQ(page.GetForm(), std::string("GamerDetailsReq"));
        uint64_t requester = 0, target = 0;
        bool forLeaderboard = !c.forLeaderboard;
        EXPECT_TRUE(page.GetUint64("RequesterGamerCode", &requester));
        EXPECT_TRUE(page.GetUint64("TargetGamerCode", &target));
        EXPECT_TRUE(page.GetBool("ForLeaderBoard", &forLeaderboard));
        EXPECT_EQ(requester, 0xA1u);
        EXPECT_EQ(target, 0xB2u);
        EXPECT_EQ(forLeaderboard, c.forLeaderboard);
        int32_t board = -7;
        EXPECT_EQ(page.GetSint32("GamerLeaderboardID", &board), c.named);
        if (c.named)
        {
            EXPECT_EQ(board, c.board);
        }
    }
}

// The gamer-details request ends when the platform answers it, whatever the answer; a refused
// page ends it at once, and a new request takes the place of the one before.
TEST_F(PortalRequestTest, AGamerDetailsRequestIsDoneOnceThePlatformAnswersIt)
{
    HuxPtr<NetSetup> lobby(new NetSetup);
    EXPECT_TRUE(lobby->IsGamerDetailsDone()) << "none held";
    const struct
    {
        HuxPlatform::Result answer; // kResult_Pending: not answered
        bool done;
    } cases[] = {{HuxPlatform::kResult_Pending, false},
                 {HuxPlatform::kResult_Running, false},
                 {HuxPlatform::kResult_Success, true},
                 {HuxPlatform::kResult_Failure, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        platform.answers.clear();
        lobby->RequestGamerDetails(0xA1, 0xB2, false, -1);
        ASSERT_EQ(platform.answers.size(), 1u);
        EXPECT_FALSE(lobby->IsGamerDetailsDone()) << "sent, unanswered";
        if (c.answer != HuxPlatform::kResult_Pending)
            platform.answers[0].Answer(c.answer);
        EXPECT_EQ(lobby->IsGamerDetailsDone(), c.done);
        platform.answers[0].Answer(HuxPlatform::kResult_Success);
    }

    platform.answers.clear();
    lobby->RequestGamerDetails(0xA1, 0xB2, false, -1);
    lobby->RequestGamerDetails(0xA1, 0xC3, false, -1);
    ASSERT_EQ(platform.answers.size(), 2u);
    platform.answers[0].Answer(HuxPlatform::kResult_Success);
    EXPECT_FALSE(lobby->IsGamerDetailsDone()) << "the later request is the one waited on";
    platform.answers[1].Answer(HuxPlatform::kResult_Success);
    EXPECT_TRUE(lobby->IsGamerDetailsDone());

    platform.refuse = true;
    lobby->RequestGamerDetails(0xA1, 0xB2, false, -1);
    EXPECT_TRUE(lobby->IsGamerDetailsDone()) << "a refused page leaves nothing to wait for";
}

// Hosting is asked only of an idle lobby: the request is taken as a private lobby of game type 3
// for the primary gamer, and with no online service to host it ends at once, offline, the gamer
// no longer involved. A busy lobby takes nothing and keeps what it had.
TEST_F(PortalRequestTest, HostingAPrivateLobbyIsTakenWhileIdleAndEndsOfflineWithoutTheOnlineService)
{
    MatchHarness::SeatedUsers users;
    constexpr uint64_t kCode = 0x77;
    MatchHarness::SeatedUsers::Seat(1, GamerSibling(HuxPlatform::Gamer(kCode, 0), 0), UserMan::kNoPlayer);
    UserMan::SetPrimaryUser(1);
    HuxPtr<BusyLobby> lobby(new BusyLobby);

    lobby->active = true;
    EXPECT_FALSE(lobby->StartHostLobby());
    EXPECT_EQ(lobby->GetLastOperation(), 0u);
    EXPECT_EQ(lobby->GetGameType(), 0u);
    EXPECT_EQ(lobby->GetLastError(), NetSetup::kError_None);
    EXPECT_TRUE(platform.involved.empty());

    lobby->active = false;
    EXPECT_TRUE(lobby->StartHostLobby());
    EXPECT_EQ(lobby->GetLastOperation(), NetSetup::kOperation_HostLobby);
    EXPECT_EQ(lobby->GetGameType(), 3u);
    EXPECT_STREQ(static_cast<const char*>(lobby->GetSessionKind()), "Public");
    const std::string bit = ScriptedPortal::Involvement(kCode, NetSetup::kInvolved_Lobby);
    EXPECT_EQ(platform.involved, (std::vector<std::string>{"+" + bit, "-" + bit}));
    EXPECT_FALSE(lobby->IsActive());
    EXPECT_EQ(lobby->GetLastError(), NetSetup::kError_Offline);
    EXPECT_TRUE(platform.sent.empty()) << "nothing is sent to a portal that cannot host";
}
