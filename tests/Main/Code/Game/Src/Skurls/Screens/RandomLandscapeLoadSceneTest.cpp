// The random-landscape loading scene driven through its callback over recording ports: the
// loading states in order, who builds and who receives the match description, the landscape
// compared and regenerated once, the bake's hooks posting and the scene finishing once, a failed
// receive, a lost host, leaving early, and the start reports' texts.
#include <gtest/gtest.h>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "LoadingSceneKit.h"
#include "MatchLoadingPortsFake.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"
#include "Skurls/Screens/MatchLoadingScreens.h"
#include "Skurls/Screens/MatchStartScene.h"
#include "Skurls/Screens/MissionLoadingScene.h"
#include "Skurls/Online/Platform.h"
#include "ScreenServiceFakes.h"
#include "Skurls/Screens/RandomLandscapeLoadState.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
using Scene = UICBInterface_ALL_SCENE;

using LoadingSceneKit::LoadingScene;
using LoadingSceneKit::PlainItem;

// These five values are the ones SameLandscape is tested on and the difference report prints, so a
// case can change one of them and leave the rest alone.
RLGRules Rules(const char* theme, const char* layout, uint32_t seed, uint32_t size, bool buildings)
{
    RLGRules rules;
    rules.SetThemeName(theme);
    rules.SetTemplate(layout);
    rules.SetWorldSeed(seed);
    rules.SetWorldSize(size);
    rules.SetWorldBuildings(buildings);
    return rules;
}

// Puts the rules into the global MatchSpec, with the setters held between BeginEdit and EndEdit.
// What is described here stands through a visit with the recording ports: the regeneration test
// relies on it differing from ports.rules.
void Describe(const RLGRules& rules)
{
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetWorldTheme(rules.GetWorldTheme());
    MatchSpec::SetWorldThemeTemplate(rules.GetWorldThemeTemplate());
    MatchSpec::SetWorldSeed(rules.GetWorldSeed());
    MatchSpec::SetWorldSize(rules.GetWorldSize());
    MatchSpec::SetWorldBuildings(rules.GetWorldBuildings());
    MatchSpec::EndEdit();
}

// A test sets the answers of ports, sends the callback its messages and reads what happened from
// three places: ports.trace for the calls in order, cache->LoadingState for the progress, and the
// screen's fade events. Message 1 enters, 6 and 2 make a frame, 9 and 3 leave. The bake is played
// by the test itself, through the hooks the scene leaves in ports.progress and ports.completion.
class RandomLandscapeLoadSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(cache, nullptr);
        ASSERT_EQ(GameVars::Create(), S_OK);
        // The generator's rules and the match description start out equal, so nothing is
        // regenerated unless a test makes them differ.
        ports.rules = Rules("china", "Islands_01", 1234, 1, true);
        Describe(ports.rules);
    }
    // The leave comes first, while the cache, the ports and the screen are still alive, since the
    // load state is shared by all tests. The spec failure and loading screen flags are global too
    // and are put back by hand.
    void TearDown() override
    {
        Message(3);
        GameVars::Destroy();
        MatchSpec::Reset();
        MatchSpec::Invalidate();
        m_bSpecFailed = false;
        Scene::m_bOnLoadingScreen = false;
    }
    // The tests pass the root with message 1 only. The later messages go out with null, so the
    // scene has to work from what it kept at its entry.
    static void Message(uint32_t message, cIP2_2DP* root = nullptr)
    {
        EXPECT_EQ(UICallback_Loading_Random_Landscape(root, message), 1u);
    }
    RandomLandscapeLoadState& State() { return RandomLandscapeLoadState::Get(); }
    uint32_t Loading() const { return cache->LoadingState; }
    void Frame()
    {
        Message(6);
        Message(2);
    }
    // Entered, faded in, and framed until the match description is checked (state 4).
    void EnterAndDescribe()
    {
        Message(1, screen.root);
        screen.Fade(Scene::kFadeInEvent)->m_time_offset = Scene::kFadeThreshold;
        // The count bounds the loop, so a scene that stops advancing fails the check below instead
        // of hanging the test. That ASSERT returns from this helper only; the calling test still
        // continues.
        for (int i = 0; i < 4 && Loading() < NUI_Cache::kFadeToLevel; ++i)
            Frame();
        ASSERT_EQ(Loading(), NUI_Cache::kFadeToLevel);
    }
    // From state 4: the bake started, its hooks called, the round opened, the fade out passed.
    void RunToTheEnd()
    {
        Frame();
        // Both hooks are called next, so they must have been set. The frame above is the one that
        // starts the bake.
        ASSERT_TRUE(ports.progress && ports.completion) << "the bake was not started";
        // The hooks only leave word that the bake is over; the following frame runs the finishing
        // steps. Once RoundOpened is set, one more frame starts the fade out, and the frame after
        // the fade has passed its threshold reaches kFinished.
        ports.progress(1.0f, true, true);
        ports.completion(true);
        Frame();
        cache->RoundOpened = 1;
        Frame();
        ASSERT_EQ(Loading(), NUI_Cache::kWaitFadeToLevel);
        screen.Fade(Scene::kFadeOutEvent)->m_time_offset = Scene::kFadeThreshold + 1.0f;
        Frame();
    }

    // Built with the fixture, before SetUp runs, which can therefore only check it. Members are
    // destroyed in reverse, so screen and ports go before the cache.
    HuxPtr<NUI_Cache> cache = MakeCache();
    MatchLoadingPortsFake ports;
    LoadingScene screen;
};
} // namespace

TEST_F(RandomLandscapeLoadSceneTest, ALocalMatchGoesThroughEveryLoadingStateOnce)
{
    Message(1, screen.root);
    // All six calls belong to the entry message, as no frame has run yet. "china" is the theme
    // SetUp gave to ports.rules.
    EXPECT_EQ(ports.trace, (std::vector<std::string>{"ResetSceneHistory", "Involved", "Background china", "EnterPlay",
                                                     "FadeOutMusic", "MuteRivals"}));
    EXPECT_TRUE(Scene::m_bOnLoadingScreen);
    EXPECT_EQ(Loading(), NUI_Cache::kFadeToLoading);
    // Just short of the threshold the screen keeps fading in.
    screen.Fade(Scene::kFadeInEvent)->m_time_offset = Scene::kFadeThreshold - 0.5f;
    // Half a unit below the threshold must hold the state back, while exactly the threshold lets
    // it go on: the comparison includes the limit.
    Frame();
    EXPECT_EQ(Loading(), NUI_Cache::kFadeToLoading);
    screen.Fade(Scene::kFadeInEvent)->m_time_offset = Scene::kFadeThreshold;
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_EQ(Loading(), NUI_Cache::kFadeToLevel);
    EXPECT_EQ(cache->MatchLaunched, 1);
    RunToTheEnd();
    EXPECT_EQ(Loading(), NUI_Cache::kFinished);
    // Game type 5 never waits for a description from the session; the host sends its own.
    EXPECT_FALSE(ports.Has("Receive"));
    // Several frames pass in these states, so a count of one shows that the work is done on
    // reaching a state and not on each frame spent in it.
    EXPECT_EQ(ports.Count("BuildForLobby offline"), 1u);
    EXPECT_EQ(ports.Count("Send"), 1u);
    EXPECT_FALSE(ports.Has("Generate china 1234")) << "the preview's land is the match's";
    EXPECT_EQ(ports.Starting("StartBake").size(), 1u);
    EXPECT_EQ(ports.Count("GameState 4"), 1u);
    EXPECT_EQ(ports.Count("CollisionPass"), 1u);
    EXPECT_EQ(ports.Count("FinishBaker"), 1u);
    // The bake's start in its order, then its finishing steps in theirs.
    const std::vector<std::string> bake = {"ReleaseThemeResources", "ClearWadMark", "WorldTheme china",
                                           "ThemeGroups 4294967295", "StartWorld", "StartBake", "FadeSpeed 0.100000"};
    // The search looks for the steps as one unbroken run, so a call slipped in between them fails
    // the test just as a wrong order does. What comes before or after the run is left open.
    const auto at = std::search(ports.trace.begin(), ports.trace.end(), bake.begin(), bake.end());
    EXPECT_NE(at, ports.trace.end());
    const std::vector<std::string> finish = {"CollisionPass", "IdleHooks 1", "FinishEnvironment", "IdleHooks 0",
                                             "ResetWater", "FinishBaker", "InitRunTime", "BackgroundTheme china",
                                             "GeneratorRelease"};
    EXPECT_NE(std::search(ports.trace.begin(), ports.trace.end(), finish.begin(), finish.end()), ports.trace.end());
}

TEST_F(RandomLandscapeLoadSceneTest, TheHooksOnlyPostAndTheSceneFinishesOnce)
{
    EnterAndDescribe();
    Frame();
    ASSERT_TRUE(ports.progress);
    // Called from the baker's step: nothing runs there, however often it calls.
    ports.trace.clear();
    // The reports repeat on purpose: the end is announced twice, and a late completion(false)
    // follows completion(true). None of them may do work on the spot, and the repeats may not make
    // the finishing steps run again.
    ports.progress(0.5f, true, false);
    ports.progress(1.0f, true, true);
    ports.progress(1.0f, true, true);
    ports.completion(true);
    ports.completion(false);
    EXPECT_TRUE(ports.trace.empty());
    EXPECT_FALSE(State().m_bBakeDone);
    Frame();
    // The first frame picks up what the hooks posted; the second is there to show that it is not
    // picked up twice.
    Frame();
    EXPECT_EQ(ports.Count("CollisionPass"), 1u);
    EXPECT_EQ(ports.Count("FinishBaker"), 1u);
    EXPECT_EQ(ports.Count("GameState 4"), 1u);
    EXPECT_TRUE(State().m_bBakeDone);
}

TEST_F(RandomLandscapeLoadSceneTest, LeavingMidBakeLeavesTheHooksNothingToReach)
{
    EnterAndDescribe();
    Frame();
    ASSERT_TRUE(ports.completion);
    // Copies keep the old hooks callable after the scene is left, as a baker still at work would
    // hold them. Calling them then must neither fail nor mark the bake as done.
    const auto progress = ports.progress;
    const auto completion = ports.completion;
    Message(9);
    Message(3);
    ports.trace.clear();
    progress(1.0f, true, true);
    completion(true);
    Frame();
    EXPECT_FALSE(ports.Has("CollisionPass"));
    EXPECT_FALSE(ports.Has("FinishBaker"));
    EXPECT_FALSE(State().m_bBakeDone);
    EXPECT_EQ(State().m_WorldName, "Demo2Player");
    // The next visit starts from the beginning and bakes again.
    ports.progress = {};
    // With progress emptied, the check in RunToTheEnd passes only if the second visit hands over a
    // hook of its own. The trace was cleared after the leave, so the counts below belong to this
    // visit.
    EnterAndDescribe();
    RunToTheEnd();
    EXPECT_EQ(Loading(), NUI_Cache::kFinished);
    EXPECT_EQ(ports.Count("FinishBaker"), 1u);
}

TEST_F(RandomLandscapeLoadSceneTest, TheLobbyDecidesWhoBuildsTheDescription)
{
    // A description already received wins: it is applied, and nothing is built or sent. Otherwise
    // type 3 and the offline type 5 build from the lobby, and types 1, 2 and 4 from matchmaking,
    // each followed by one Send. An offline replay keeps the description it has and only sends it.
    const struct
    {
        const char* label;
        bool online;
        uint32_t type;
        bool received, host, replay;
        std::vector<std::string> expected;
    } cases[] = {
        {"offline host", false, 5, false, true, false, {"BuildForLobby offline", "Send"}},
        {"offline replay", false, 5, false, true, true, {"Send"}},
        {"guest with the host's", true, 3, true, false, false, {"ApplyReceived"}},
        {"private host", true, 3, false, true, false, {"BuildForLobby online", "Send"}},
        {"ranked two", true, 1, false, true, false, {"BuildForMatchmaking online", "Send"}},
        {"ranked four", true, 2, false, true, false, {"BuildForMatchmaking online", "Send"}},
        {"matchmaking", true, 4, false, true, false, {"BuildForMatchmaking online", "Send"}},
    };
    for (const auto& c : cases)
    {
        ports.online = c.online;
        ports.gameType = c.type;
        ports.received = c.received;
        ports.sessionHost = c.host;
        ports.replay = c.replay;
        ports.trace.clear();
        EnterAndDescribe();
        std::vector<std::string> built;
        // rfind with position 0 matches a line's beginning only, so this keeps the lines that
        // start with "Build" and the two exact names, in the order they were made.
        for (const std::string& line : ports.trace)
            if (line.rfind("Build", 0) == 0 || line == "Send" || line == "ApplyReceived")
                built.push_back(line);
        EXPECT_EQ(built, c.expected) << c.label;
        // Outside type 5 even a host asks for a description once, and builds its own when none has
        // come.
        EXPECT_EQ(ports.Count("Receive"), c.type == 5 ? 0u : 1u) << c.label;
        // Each case is a visit of its own; without the leave the next entry would meet the state
        // of this one.
        Message(3);
    }
}

TEST_F(RandomLandscapeLoadSceneTest, AnyOneDifferenceRegeneratesOnceWithTheDescriptionsRules)
{
    // Every case but the first changes exactly one value from those in SetUp, such as seed 1235
    // for 1234. A comparison that skipped a field would miss that field's case.
    const struct
    {
        const char* label;
        RLGRules described;
    } cases[] = {
        {"equal", Rules("china", "Islands_01", 1234, 1, true)},
        {"theme", Rules("egypt", "Islands_01", 1234, 1, true)},
        {"template", Rules("china", "Cavern_01", 1234, 1, true)},
        {"seed alone", Rules("china", "Islands_01", 1235, 1, true)},
        {"size", Rules("china", "Islands_01", 1234, 2, true)},
        {"buildings", Rules("china", "Islands_01", 1234, 1, false)},
    };
    for (const auto& c : cases)
    {
        Describe(c.described);
        ports.trace.clear();
        EnterAndDescribe();
        // The line carries only the theme and the seed. The template, size and buildings cases
        // thus all expect "Generate china 1234", and it is the call being made at all that sets
        // them apart from the equal case.
        const std::string generate = "Generate " + std::string(static_cast<const char*>(c.described.GetWorldTheme())) +
                                     " " + std::to_string(c.described.GetWorldSeed());
        // The label decides what is expected here, so renaming the "equal" case would turn its
        // expectation round.
        const bool differs = std::string(c.label) != "equal";
        EXPECT_EQ(ports.Starting("Generate").size(), differs ? 1u : 0u) << c.label;
        EXPECT_EQ(ports.Count(generate), differs ? 1u : 0u) << c.label;
        EXPECT_EQ(ports.Starting("Error MS:").size(), differs ? 1u : 0u) << c.label;
        // More frames do not ask again.
        Frame();
        Frame();
        EXPECT_EQ(ports.Starting("Generate").size(), differs ? 1u : 0u) << c.label;
        Message(3);
    }
}

// The lobby's rules moved on after its preview was generated (a seed text set with no generation):
// the description is built from the current rules and matches them, but the land held is the
// older rules' and is made again before it is baked.
TEST_F(RandomLandscapeLoadSceneTest, ALandMadeUnderOlderRulesIsRegeneratedThoughTheCurrentRulesMatch)
{
    // ports.generated holds the rules the present land was made under, apart from the current ones
    // in ports.rules. Its seed 99 differs from the description's 1234, so the land is made again
    // with 1234, and the report names the description first and the old land second.
    ports.generated = Rules("china", "Islands_01", 99, 1, true);
    EnterAndDescribe();
    EXPECT_EQ(ports.Starting("Generate"), (std::vector<std::string>{"Generate china 1234"}));
    EXPECT_EQ(ports.Starting("Error MS:"),
              (std::vector<std::string>{"Error MS:t(china)tT(Islands_01)ws(1234)Size(1)b(1):"
                                        "Local:t(china)tT(Islands_01)ws(99)Size(1)b(1)"}));
}

TEST(RandomLandscapeRulesTest, TheDifferenceReportIsTheDescriptionsRulesThenTheGenerators)
{
    const RLGRules described = Rules("china", "Islands_01", 77, 2, true);
    // The seed 4000000000 is above the signed 32-bit limit of 2147483647: printed as signed it
    // would come out as -294967296. Size 0 and no buildings show that zero values are written and
    // not left out.
    const RLGRules generated = Rules("china", "Islands_02", 4000000000u, 0, false);
    EXPECT_EQ(RandomLandscapeLoadState::DescribeRulesDifference(described, generated),
              "MS:t(china)tT(Islands_01)ws(77)Size(2)b(1):Local:t(china)tT(Islands_02)ws(4000000000)Size(0)b(0)");
    EXPECT_FALSE(RandomLandscapeLoadState::SameLandscape(described, generated));
    EXPECT_TRUE(RandomLandscapeLoadState::SameLandscape(described, described));
}

TEST_F(RandomLandscapeLoadSceneTest, AFailedReceiveFadesOutAndNeverAsksForTheMatch)
{
    ports.gameType = 3;
    ports.online = true;
    // The fake gives one answer for each ask: 0 means nothing has come yet, 2 means the receive
    // failed. The first four frames use up no more than the two zeros, and the fifth meets the 2.
    ports.receiveAnswers = {0, 0, 2};
    Message(1, screen.root);
    screen.Fade(Scene::kFadeInEvent)->m_time_offset = Scene::kFadeThreshold;
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(Loading(), NUI_Cache::kLoadingMission) << "waiting";
    EXPECT_FALSE(m_bSpecFailed);
    Frame();
    EXPECT_TRUE(m_bSpecFailed);
    EXPECT_TRUE(ports.Has("Debug Failed to Receive the matchspec!\n"));
    Frame();
    EXPECT_TRUE(screen.Fade(Scene::kFadeOutEvent)->m_active) << "the next update fades out";
    // Further frames must change nothing: the state stays where it was, the count of three asks
    // shows that the failure ended the asking, and neither the bake nor the match is requested.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Loading(), NUI_Cache::kLoadingMission);
    EXPECT_EQ(ports.Count("Receive"), 3u);
    EXPECT_FALSE(ports.Has("GameState 4"));
    EXPECT_FALSE(ports.Has("StartBake"));
    // The next visit clears the failure.
    Message(3);
    Message(1, screen.root);
    EXPECT_FALSE(m_bSpecFailed);
}

TEST_F(RandomLandscapeLoadSceneTest, ALostHostLeavesTheSessionOnlyOutsideANetworkMatch)
{
    // Error 15 or the lost-host flag is enough on its own, as the first two cases show. Neither
    // has an effect inside the network match or for types 5 and 0, and error 16 does not count as
    // a lost host.
    const struct
    {
        const char* label;
        uint32_t type, error;
        bool hostLost, inMatch, leaves;
    } cases[] = {
        {"migration failed", 3, 15, false, false, true},
        {"host lost", 1, 0, true, false, true},
        {"in the network match", 4, 15, true, true, false},
        {"local game", 5, 15, true, false, false},
        {"single player", 0, 15, false, false, false},
        {"other error", 2, 16, false, false, false},
    };
    for (const auto& c : cases)
    {
        ports.trace.clear();
        ports.gameType = c.type;
        ports.lastError = c.error;
        ports.hostLost = c.hostLost;
        ports.inNetworkMatch = c.inMatch;
        Message(1, screen.root);
        Message(2);
        const std::vector<std::string> left = ports.Starting("ClearHostLost");
        EXPECT_EQ(ports.Has("LeaveSession") && ports.Has("Dialog ConfabFailed") && !left.empty(), c.leaves) << c.label;
        // In the cases that stay, the combined check above would pass as soon as one of the three
        // calls was missing. This one makes sure that the session itself is not left.
        EXPECT_EQ(ports.Has("LeaveSession"), c.leaves) << c.label;
        Message(3);
    }
}

TEST_F(RandomLandscapeLoadSceneTest, LeavingWhileGeneratingFinishesAndGivesVoicesBack)
{
    Message(1, screen.root);
    screen.Fade(Scene::kFadeInEvent)->m_time_offset = Scene::kFadeThreshold;
    // The generator never reports being done, so the frames below cannot carry the scene to its
    // bake and the leave comes while it is still waiting.
    ports.generatorBusy = true;
    for (int i = 0; i < 4; ++i)
        Frame();
    cache->MuteAllRivals = 1;
    ports.trace.clear();
    Message(9);
    EXPECT_EQ(Loading(), NUI_Cache::kFinished);
    // This is the whole trace of message 9, as it was cleared just before. The rivals' mutes come
    // back because MuteAllRivals was set, and the leave also clears that flag.
    EXPECT_EQ(ports.trace, (std::vector<std::string>{"RestoreRivalMutes", "IdleHooks 1", "NotInvolved"}));
    EXPECT_EQ(cache->MuteAllRivals, 0);
    EXPECT_FALSE(Scene::m_bOnLoadingScreen);
}

TEST_F(RandomLandscapeLoadSceneTest, TheStartIsReportedByTheLobbysKind)
{
    // The events with MPGameStarted appear only for a host of kind 0 or 4, as the private guest
    // without them shows. Size 1 gives "MeduimMap" and size 0 "SmallMap". The texts are compared
    // character for character. An unknown kind reports an error first and then goes on with the
    // search events.
    const struct
    {
        const char* label;
        uint32_t kind, size;
        bool host;
        MatchLoadingPorts::Search search;
        std::vector<std::string> expected;
    } cases[] = {
        {"local", 0, 1, true, {},
         {"Screen LocalMultiplayer Game", "Screen 3Players", "Event MeduimMap|MPGameStarted|Local",
          "Event UnknownLSType|MPGameStarted|Local", "Event Local|MPGameStarted|", "Event BuildingsOn|MPGameStarted|Local",
          "Event 3Players|MPGameStarted|Local", "Event LocalMultiplayer Game|MPGameStarted|Local"}},
        {"ranked", 1, 1, true, {}, {"Screen Ranked Game", "Screen 3Players", "Event MatchmakingSearch|RankedFound|"}},
        {"search", 2, 1, true, {false, true, false, false, true, false},
         {"Screen MatchmakingSearch Game", "Event MatchmakingSearch|IntermediateFound|",
          "Event MatchmakingSearch|Searched4Found3|", "Event MatchmakingSearch|3Started|"}},
        {"quick guest", 3, 1, false, {},
         {"Screen MatchmakingQuick Game", "Event MatchmakingSearch|matchmakingSchemeMissing|",
          "Event MatchmakingSearch|Searched0Found3|"}},
        {"private guest", 4, 1, false, {}, {"Screen PrivateLobby Game", "Screen 3Players"}},
        {"small, online host", 4, 0, true, {},
         {"Screen PrivateLobby Game", "Screen 3Players", "Event SmallMap|MPGameStarted|Online",
          "Event UnknownLSType|MPGameStarted|Online", "Event Online|MPGameStarted|",
          "Event BuildingsOn|MPGameStarted|Online", "Event 3Players|MPGameStarted|Online",
          "Event PrivateLobby Game|MPGameStarted|Online"}},
        {"unknown kind", 9, 1, false, {},
         {"Error Loading into unknown game time for a random map! Type is 9", "Screen UNKNOWN",
          "Event MatchmakingSearch|matchmakingSchemeMissing|", "Event MatchmakingSearch|Searched0Found3|"}},
    };
    for (const auto& c : cases)
    {
        ports.startKind = c.kind;
        // The number of players shows up in several texts: "3Players", "Searched4Found3" and
        // "3Started" all take their 3 from here.
        ports.players = 3;
        ports.sessionHost = c.host;
        ports.search = c.search;
        // Being connected is what turns the last part of a host's events from "Local" into
        // "Online".
        ports.connected = c.kind == 4;
        ports.rules = Rules("china", "", 1, c.size, true);
        Describe(ports.rules);
        Message(1, screen.root);
        // Dropping the entry's calls leaves those of a single update, the one that finds the fade
        // in complete and makes the reports.
        ports.trace.clear();
        screen.Fade(Scene::kFadeInEvent)->m_time_offset = Scene::kFadeThreshold;
        Message(2);
        std::vector<std::string> reports;
        for (const std::string& line : ports.trace)
            if (line.rfind("Screen", 0) == 0 || line.rfind("Event", 0) == 0 || line.rfind("Error", 0) == 0)
                reports.push_back(line);
        EXPECT_EQ(reports, c.expected) << c.label;
        Message(3);
    }
}

// With the program's own ports and no world, lobby or generator thread at work, both loading
// scenes go through whole visits on a scene without their items: the random-landscape one builds
// the lobby's description and waits for a bake that cannot start, the mission one does nothing
// without an application.
namespace
{
// The loading screens with the program's own ports: a quiet platform, the front-end cache and a
// bare scene whose root the callbacks get.
class MatchLoadingProgramPortsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The module is a member of the fixture, so TearDown has to take it out again before the
        // member is destroyed.
        Platform::SetModule(&platform);
        ASSERT_NE(cache, nullptr);
        // The id holds 7001 in its upper 16 bits and 1 in the lower ones, which makes 458817537.
        root->SetID(7001u << 16 | 1u);
        ASSERT_TRUE(scene.InsertItemTree(root));
    }
    void TearDown() override
    {
        Platform::SetModule(nullptr);
        MatchSpec::Reset();
        MatchSpec::Invalidate();
    }

    QuietPlatform platform;
    HuxPtr<NUI_Cache> cache = MakeCache();
    cIP2_2DScene scene;
    PlainItem* root = new PlainItem;
};
} // namespace

TEST_F(MatchLoadingProgramPortsTest, BothScenesGoThroughVisitsWithoutTheirServices)
{
    // The second visit repeats every check, so anything the first one left behind in the shared
    // state would show.
    for (int visit = 0; visit < 2; ++visit)
    {
        EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 1), 1u);
        for (int frame = 0; frame < 6; ++frame)
        {
            EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 6), 1u);
            EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 2), 1u);
        }
        // The lobby's own builder made the description; without a world there is no bake to wait out.
        EXPECT_EQ(cache->LoadingState, NUI_Cache::kFadeToLevel);
        EXPECT_TRUE(MatchSpec::IsAvailable());
        // Neither flag may be set: the scene stays in kFadeToLevel because no bake has started,
        // and so never asks for the match.
        EXPECT_FALSE(RandomLandscapeLoadState::Get().m_bBakeStarted);
        EXPECT_FALSE(RandomLandscapeLoadState::Get().m_bMatchRequested);
        EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 9), 1u);
        EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 3), 1u);
        EXPECT_EQ(cache->LoadingState, NUI_Cache::kFinished);
        EXPECT_FALSE(UICBInterface_ALL_SCENE::m_bOnLoadingScreen);
        // The random-landscape scene left kFinished in the cache both scenes share. Starting from
        // kNotStarted makes any step the mission scene takes visible in the check at the end.
        cache->SetLoadingState(NUI_Cache::kNotStarted);
        for (uint32_t message : {1u, 6u, 2u, 3u})
            EXPECT_EQ(UICallback_Loading_Mission(root, message), 1u);
        EXPECT_EQ(cache->LoadingState, NUI_Cache::kNotStarted) << "no application: the mission screen stays idle";
    }
}

namespace
{
// A guest's session: the host's "MatchSpec" pages waiting to be taken.
class GuestChannel final : public NetGame::MatchChannel
{
public:
    // The channel registers itself for as long as it lives, and its destructor withdraws it.
    // Copying is ruled out because a copy's destructor would withdraw the original.
    GuestChannel() { NetGame::SetMatchChannel(this); }
    ~GuestChannel() override { NetGame::SetMatchChannel(nullptr); }
    GuestChannel(const GuestChannel&) = delete;
    GuestChannel& operator=(const GuestChannel&) = delete;
    bool IsLocalTurn() override { return true; }
    void SendMatchBuffer(const char*, const uint8_t*, uint32_t) override {}
    bool TakeMatchBuffer(const char*, std::vector<uint8_t>*) override { return false; }
    bool TakeMatchBufferFrom(const char* form, std::vector<uint8_t>* bytes, bool* fromHost) override
    {
        // An empty queue or another form answers false and leaves both outputs untouched, which
        // the scene sees as nothing received yet.
        if (std::string(form) != "MatchSpec" || pages.empty())
            return false;
        *bytes = pages.front();
        *fromHost = true;
        // Each page is handed out once, oldest first, so a page still in the list was never asked
        // for.
        pages.erase(pages.begin());
        return true;
    }
    void SendEventData(uint32_t, const uint8_t*, uint32_t) override {}
    bool TakeDueEvent(uint32_t*, std::vector<uint8_t>*) override { return false; }
    std::vector<std::vector<uint8_t>> pages;
};

// The binary form of a description with that world seed, as the host sends it.
std::vector<uint8_t> HostsPage(uint32_t seed)
{
    // The global MatchSpec is borrowed to make the page and reset before returning. The guest thus
    // starts without a description, and the seed it ends up with can only have come through the
    // channel.
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetWorldSeed(seed);
    MatchSpec::EndEdit();
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream, 0);
    EXPECT_EQ(MatchSpec::SaveBinary(writer), S_OK);
    const auto* bytes = static_cast<const uint8_t*>(stream->GetData());
    // The bytes are copied out because the stream is released when the function returns.
    std::vector<uint8_t> page(bytes, bytes + stream->GetSize());
    MatchSpec::Reset();
    return page;
}
} // namespace

// Two matches on one session: each loading screen applies the page the host sent for it, not
// the one an earlier match received.
TEST_F(MatchLoadingProgramPortsTest, EachMatchOnASessionTakesItsOwnDescription)
{
    GuestChannel session;
    for (const uint32_t seed : {111u, 222u})
    {
        // One page is queued for each visit, with seed 111 and then 222. If the second visit
        // reused what the first received, it would still show 111 and leave its own page in the
        // list.
        session.pages.push_back(HostsPage(seed));
        EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 1), 1u);
        for (int frame = 0; frame < 6; ++frame)
        {
            EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 6), 1u);
            EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 2), 1u);
        }
        EXPECT_EQ(cache->LoadingState, NUI_Cache::kFadeToLevel) << seed;
        EXPECT_EQ(MatchSpec::GetWorldSeed(), seed);
        EXPECT_TRUE(session.pages.empty()) << seed;
        EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 9), 1u);
        EXPECT_EQ(UICallback_Loading_Random_Landscape(root, 3), 1u);
    }
}

TEST_F(RandomLandscapeLoadSceneTest, TheBakeWaitsForTheBakersPass)
{
    // With the pass not ready, four frames go by in the same state without a request. The bake is
    // put off and not given up: the first frame of RunToTheEnd starts it once the flag turns true.
    ports.bakePassReady = false;
    EnterAndDescribe();
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(ports.Has("StartBake"));
    EXPECT_FALSE(ports.Has("GameState 4"));
    ports.bakePassReady = true;
    RunToTheEnd();
    EXPECT_EQ(ports.Count("StartBake"), 1u);
    EXPECT_EQ(Loading(), NUI_Cache::kFinished);
}

// A bake the baker refuses calls no hook: the screen shows its failure and goes back to the
// front end instead of waiting for a finished bake that never comes.
TEST_F(RandomLandscapeLoadSceneTest, ARefusedBakeGoesBackToTheFrontEnd)
{
    // StartBake is still recorded although it is refused, so the count of one over four frames
    // shows that the scene does not try again. State 3 is requested where a finished bake would
    // ask for 4.
    ports.bakeAccepted = false;
    EnterAndDescribe();
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(ports.Count("StartBake"), 1u) << "asked once";
    EXPECT_TRUE(screen.Failed());
    EXPECT_EQ(ports.Count("GameState 3"), 1u);
    EXPECT_FALSE(ports.Has("GameState 4"));
    EXPECT_FALSE(ports.Has("CollisionPass"));
}
