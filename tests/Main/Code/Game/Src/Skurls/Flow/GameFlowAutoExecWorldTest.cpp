// The automatic start of a level on a stored world, on the game as the program starts it with the
// loading scenes' ports recording (their game-state requests reach the game's record): the world
// route is taken only with a world named and no landscape override; its world is read without its
// description and baked while the front end stands; the match is asked for once, by the bake's
// finish; a world that fails leaves the game in the front end with nothing of the level to play.
#include <gtest/gtest.h>

#include <functional>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "Main/Code/Game/Src/Skurls/Screens/MatchLoadingPortsFake.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/IXStorage.h"

using GameFlowTestKit::CLSID_FakeMatchLogic;
using GameFlowTestKit::DescribeMatch;
using GameFlowTestKit::FlowDriver;
using GameFlowTestKit::Joined;

namespace
{
// The world's own description: a mission's match type, which the level's (0) must outlast.
constexpr const char* kWorld =
    "{\"application\": {\"version\": 1.0}, \"Master\": {\"Version\": 1}, \"MatchSpec\": \"g_Ms = MatchSpec { "
    "m_Match = Match { Type = eMatchType { Value = 2; } } }\", \"World\": {\"WS_WorldInfo\": "
    "{\"m_ThemeName\": "
    "\"china\"}}, \"EventSystem\": {}}";

// The ports of the loading scenes, whose requests of a game state are also made.
class FlowPorts final : public MatchLoadingPortsFake
{
public:
    FlowPorts() { files["worlds:/T.wld"] = kWorld; }
    void RequestGameState(int32_t state) override
    {
        MatchLoadingPortsFake::RequestGameState(state);
        if (GameState* record = GameState::Get())
            record->Request(state);
    }
    // A line the ports recorded holding the text.
    bool Mentions(const std::string& text) const
    {
        for (const std::string& line : trace)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// The game started, the level (a plain ender and the tests' match logic) written and named, and
// the automatic start asked for with the world and landscape names given (null: not set).
class AutoExecWorld
{
public:
    AutoExecWorld(const char* world, const char* landscape)
    {
        DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic);
        const XString text = MatchSpec::SaveToText();
        folder.Write("Missions/Auto/Level.txt", static_cast<const char*>(text));
        MatchSpec::Reset();
        MatchSpec::Invalidate();
        started = run.Started() && run.game.app->GetMultiStorage()->SetMount(
                                       "autolevels", (folder.path + "/Missions/").c_str(), nullptr) == S_OK;
        GameVars::SetBool("AutoExec", true);
        GameVars::SetText("Level", "autolevels:/Auto/Level.txt");
        if (world != nullptr)
            GameVars::SetText("AutoLoadLevel", world);
        if (landscape != nullptr)
            GameVars::SetText("LoadLandscapeOverride", landscape);
    }
    ~AutoExecWorld()
    {
        // A bake left running would post into the next case's world.
        if (ports.completion)
            ports.completion(false);
        for (int i = 0; i < 3 && run.flow->GetPosted() != nullptr; ++i)
            run.Frame();
        MatchSpec::Reset();
        MatchSpec::Invalidate();
    }

    GameTestKit::ScratchFolder folder;
    FlowPorts ports;
    FlowDriver run;
    bool started = false;
};
} // namespace

// Only a world named, with no landscape override, takes the world route: the world file is read
// and the match waits for its bake. Otherwise the level's match is asked for at once and no world
// is read.
TEST(GameFlowAutoExecWorldTest, TheWorldRouteIsTakenOnlyWithAWorldNamedAndNoLandscapeOverride)
{
    struct Case
    {
        const char* name;
        const char* world;
        const char* landscape;
        bool worldRoute;
    };
    const Case cases[] = {
        {"no world named", nullptr, nullptr, false},
        {"an empty world name", "", nullptr, false},
        {"a world named", "T", nullptr, true},
        {"a world named and a landscape override", "T", "Land", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AutoExecWorld game(c.world, c.landscape);
        ASSERT_TRUE(game.started);
        ASSERT_TRUE(game.run.RunTo("WaitForRequest")) << Joined(game.run.trace);
        EXPECT_EQ(game.ports.Has("Read worlds:/T.wld"), c.worldRoute);
        EXPECT_EQ(GameState::Get()->IsRequested(kGameState_InMatch), !c.worldRoute);
        EXPECT_EQ(game.run.flow->GetPosted() != nullptr, c.worldRoute);
        ASSERT_TRUE(MatchSpec::IsAvailable());
        EXPECT_EQ(MatchSpec::GetMatchLogicGuid(), CLSID_FakeMatchLogic) << "the level's description";
        if (!c.worldRoute)
        {
            ASSERT_TRUE(game.run.RunTo("RunMatch")) << Joined(game.run.trace);
            EXPECT_EQ(game.ports.Count("StartBake"), 0u);
        }
    }
}

// The world is built and its bake started while the front end waits; however many frames the bake
// takes, the match is not asked for until the bake has finished, then once: the flow leaves the
// front end for the level's match (its own description, not the world's), the world's finishing
// steps run when the bake completes, and the game exits when the match ends.
TEST(GameFlowAutoExecWorldTest, TheMatchIsAskedForOnceWhenTheWorldsBakeHasFinished)
{
    AutoExecWorld game("T", nullptr);
    ASSERT_TRUE(game.started);
    FlowDriver& run = game.run;
    ASSERT_TRUE(run.RunTo("WaitForRequest")) << Joined(run.trace);
    for (int i = 0; i < 30; ++i)
        run.Frame();
    EXPECT_STREQ(run.Step(), "WaitForRequest");
    EXPECT_TRUE(GameState::Get()->IsCurrent(kGameState_FrontEnd));
    EXPECT_FALSE(GameState::Get()->IsRequested(kGameState_InMatch)) << "asked for before the bake finished";
    EXPECT_EQ(game.ports.Count("SerialiseWorld"), 1u);
    EXPECT_EQ(game.ports.Count("StartBake"), 1u);
    ASSERT_TRUE(game.ports.progress && game.ports.completion);
    game.ports.progress(0.5f, true, false);
    run.Frame();
    EXPECT_EQ(game.ports.Count("GameState 4"), 0u);
    game.ports.progress(1.0f, true, true);
    ASSERT_TRUE(run.RunTo("StartMatch")) << Joined(run.trace);
    EXPECT_EQ(game.ports.Count("CollisionPass"), 1u);
    EXPECT_EQ(MatchSpec::GetMatchType(), 0u) << "the world's description replaced the level's";
    EXPECT_EQ(MatchSpec::GetMatchLogicGuid(), CLSID_FakeMatchLogic);
    EXPECT_NE(run.flow->GetPosted(), nullptr) << "the world's finishing steps are still to run";
    game.ports.completion(true);
    run.Frame();
    EXPECT_EQ(game.ports.Count("SerialiseEvents"), 1u);
    EXPECT_EQ(run.flow->GetPosted(), nullptr);
    ASSERT_TRUE(run.RunTo("Idle")) << Joined(run.trace);
    EXPECT_EQ(game.ports.Count("GameState 4"), 1u);
    EXPECT_EQ(game.ports.Count("GameState 3"), 0u);
    EXPECT_EQ(
        run.TraceFrom("WaitForRequest"),
        (std::vector<std::string>{"WaitForRequest", "TearDown", "TearDownDetach", "DispatchGameState",
                                  "StartMatch", "WaitMatchReady", "RunMatch", "=kGameState_InMatch",
                                  "EndMatch", "Exit", "ExitWait", "ExitStop", "=kGameState_Exit", "Idle"}))
        << Joined(run.trace);
}

// A world that cannot be read, built or baked with its land: the game stays in the front end, no
// match is asked for, the world is named as not played and nothing of the level is left to play.
TEST(GameFlowAutoExecWorldTest, AWorldThatFailsLeavesTheGameInTheFrontEnd)
{
    struct Case
    {
        const char* name;
        const char* world;
        std::function<void(FlowPorts&)> arrange;
        // What the bake's hooks do once it is started (nothing for a world never baked).
        std::function<void(FlowPorts&)> bake;
        const char* logged;
    };
    const auto none = [](FlowPorts&) {};
    const Case cases[] = {
        {"no world file", "Nowhere", none, none, "\"Nowhere\" cannot be read"},
        {"a file that is no world", "T",
         [](FlowPorts& p) { p.files["worlds:/T.wld"] = "{\"MatchSpec\": \"\"}"; }, none,
         "\"T\" cannot be read"},
        // Each of these names a file there is, which only the name's refusal keeps unread.
        {"a name leaving its folder", "../T", [](FlowPorts& p) { p.files["worlds:/../T.wld"] = kWorld; },
         none, "\"../T\" cannot be read"},
        {"a name with a folder in it", "a/b", [](FlowPorts& p) { p.files["worlds:/a/b.wld"] = kWorld; }, none,
         "\"a/b\" cannot be read"},
        {"a name with a folder in it the other way", "a\\b",
         [](FlowPorts& p) { p.files["worlds:/a\\b.wld"] = kWorld; }, none, "\"a\\b\" cannot be read"},
        {"a name with a mount in it", "worlds:T",
         [](FlowPorts& p) { p.files["worlds:/worlds:T.wld"] = kWorld; }, none, "\"worlds:T\" cannot be read"},
        {"a world the world system refuses", "T", [](FlowPorts& p) { p.worldRead = false; }, none,
         "\"T\" cannot be built"},
        {"a bake the baker refuses", "T", [](FlowPorts& p) { p.bakeAccepted = false; }, none,
         "\"T\" cannot be built"},
        {"a bake that ends without its land", "T", none, [](FlowPorts& p) { p.completion(false); },
         "\"T\" was baked without its land"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AutoExecWorld game(c.world, nullptr);
        ASSERT_TRUE(game.started);
        c.arrange(game.ports);
        FlowDriver& run = game.run;
        ASSERT_TRUE(run.RunTo("WaitForRequest")) << Joined(run.trace);
        run.Frame();
        if (game.ports.completion)
            c.bake(game.ports);
        for (int i = 0; i < 10; ++i)
            run.Frame();
        EXPECT_STREQ(run.Step(), "WaitForRequest") << Joined(run.trace);
        EXPECT_TRUE(GameState::Get()->IsCurrent(kGameState_FrontEnd));
        EXPECT_TRUE(GameState::Get()->IsRequested(kGameState_FrontEnd));
        EXPECT_EQ(game.ports.Count("GameState 4"), 0u);
        EXPECT_EQ(run.flow->GetPosted(), nullptr) << "still waiting on a world that failed";
        EXPECT_FALSE(MatchSpec::IsAvailable()) << "nothing of the level is left to play";
        EXPECT_TRUE(GameTestKit::Logged(c.logged) || game.ports.Mentions(c.logged)) << c.logged;
        EXPECT_TRUE(GameTestKit::Logged("the level is not played") ||
                    game.ports.Mentions("the level is not played"));
    }
}

// Nobody signs in for an automatic start, and while the world bakes the UI goes on to the title,
// whose wait for a press holds every free user slot. The match, once it starts, finds slots for
// the users of its computer players.
TEST(GameFlowAutoExecWorldTest, TheMatchFindsUserSlotsThoughTheTitleWaitsForAPress)
{
    AutoExecWorld game("T", nullptr);
    ASSERT_TRUE(game.started);
    FlowDriver& run = game.run;
    ASSERT_TRUE(run.RunTo("WaitForRequest")) << Joined(run.trace);
    UserMan::BeginUserDiscovery(true);
    ASSERT_EQ(UserMan::AddLocalUser(), UserMan::kNoUser) << "the title's wait holds no slot";
    ASSERT_TRUE(game.ports.progress);
    game.ports.progress(1.0f, true, true);
    ASSERT_TRUE(run.RunTo("WaitMatchReady")) << Joined(run.trace);
    const uint32_t user = UserMan::AddLocalUser();
    EXPECT_NE(user, UserMan::kNoUser) << "no slot is left for a computer player";
    EXPECT_TRUE(UserMan::IsUserActive(user));
    UserMan::RemoveUser(user);
}
