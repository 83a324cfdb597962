// The round results scene through its callback over recording ports and a stepped clock: when it
// continues by itself or on an accept, the restart, the rewards shown one at a time, the crowd and
// the fanfare of every kind of ending, the waits on an invite dialog and a save, the exit, and the
// parade's draw leaving the simulation's random stream alone.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "HuxScript/Token.h"
#include "RoundResultsPortsFake.h"
#include "Skurls/Screens/HudWorld.h"
#include "Skurls/Screens/ProgramRoundResultsPorts.h"
#include "Skurls/Screens/RoundResultsScene.h"
#include "Skurls/Screens/RoundResultsScreen.h"
#include "XApp/Hux3dAppBase.h"
#include "XApp/LogicalRandom.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DHux.h"

namespace
{
using Screen = RoundResultsScreen;

// The smallest item a scene can hold. Its type number matches the one passed to `Add`, which goes
// into the upper half of the item's ID.
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// Half a second is exact in binary, and so is every sum of it from the starting 100.0. The tests
// can therefore compare elapsed seconds with `==`.
constexpr float kStep = 0.5f;

// Builds a scene with the items the screen looks up by name, then drives the screen through
// `UICallback_RoundResults`: message 1 enters, 2 updates and 3 exits. The screen is a singleton,
// so it is reset before and after each test to keep state from leaking into the next one.
class RoundResultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Screen::Get().Reset();
        cache = MakeCache();
        ASSERT_NE(cache, nullptr);
        ports.cache = cache.Get();
        // Each model has its own number, so a check of `GetResID` shows exactly which name was
        // resolved. The last two names must equal `backdrop` and `banner` below, or the theme's
        // models resolve to 0.
        ports.uiResources = {{"CommanderAndPlayerSkurlFail.xDesc", 0x7001u}, {"CommanderAndPlayerSkurlSuccess.xDesc", 0x7002u},
                             {"SkyOfTheTheme", 0x7003u}, {"BannerOfTheTheme", 0x7004u}};
        ports.backdrop = "SkyOfTheTheme";
        ports.banner = "BannerOfTheTheme";
        root = Add<PlainItem>("Root", 7001);
        quit = Add<PlainItem>("MNU_Quit", 7001);
        // Created up front because `Started` dereferences the event without a null check.
        for (int32_t event : {Screen::kContinueEvent, Screen::kRestartEvent, Screen::kRewardEvent})
            quit->GetOrCreateEventSystem()->GetOrCreateEvent(event);
        for (const char* name : {"HUX_Sky", "HUX_Banner", "HUX_Generals"})
            Add<cIP2_2DHux>(name, cIP2_2DHux::kType);
        continueButton = Add<PlainItem>("BTN_Continue", 7001);
        restartButton = Add<PlainItem>("BTN_Restart", 7001);
    }
    void TearDown() override { Screen::Get().Reset(); }

    template <class T> T* Add(const char* name, uint16_t type)
    {
        T* item = new T;
        // The type fills the upper 16 bits and a running number the lower ones, so IDs stay
        // distinct within the scene as long as fewer than 65536 items are added. "Root" gets 7001
        // << 16 | 1 and "MNU_Quit" the same with 2.
        item->SetID(uint32_t(type) << 16 | ++lastId);
        item->SetName(name);
        // The fixture hands the item to the scene here and does not delete it itself.
        EXPECT_TRUE(scene.InsertItemTree(item)) << name;
        return item;
    }
    // The cast is unchecked, so pass just the names that `SetUp` adds as `cIP2_2DHux`.
    cIP2_2DHux* Hux(const char* name) { return static_cast<cIP2_2DHux*>(scene.GetItemByName(name)); }
    // The flag stays on until somebody clears it. Tests that loop over cases reset it by hand,
    // since otherwise a start from the previous case would count for the next.
    bool Started(int32_t event) { return quit->GetEventSystem()->GetEvent(event)->m_active; }
    void Enter() { EXPECT_EQ(UICallback_RoundResults(root, 1), 1u); }
    void Update()
    {
        // The message goes out before the clock moves, so the first update after `Enter` runs at
        // zero seconds elapsed.
        EXPECT_EQ(UICallback_RoundResults(root, 2), 1u);
        ports.now += kStep;
    }
    void Accept(const cIP2_2DP* on)
    {
        // Does nothing by itself: the input and the focused item wait in the ports for the next
        // update.
        ports.lastInput = Screen::kAcceptInput;
        ports.focused = on;
    }
    // Steps until the continue event starts; the seconds since entry, or -1 when it had not by then.
    float UpdateUntilLeft(float seconds)
    {
        // Time is measured from this call, which equals the time since entry when it directly
        // follows `Enter`. A result of 0 means the very first update left.
        const float start = ports.now;
        while (ports.now - start <= seconds)
        {
            // Read before `Update` advances the clock; read afterwards, a leave at 30 seconds
            // would be reported as 30.5.
            const float at = ports.now - start;
            Update();
            if (Started(Screen::kContinueEvent))
                return at;
        }
        return -1.0f;
    }

    RoundResultsPortsFake ports;
    HuxPtr<NUI_Cache> cache;
    cIP2_2DScene scene;
    PlainItem* root = nullptr;
    PlainItem* quit = nullptr;
    PlainItem* continueButton = nullptr;
    PlainItem* restartButton = nullptr;
    uint32_t lastId = 0;
};

// When the screen leaves by itself or on an accept of "BTN_Continue".
TEST_F(RoundResultsTest, ContinuesAfterItsTimeOrOnAnAcceptPastTheFloor)
{
    struct Case
    {
        const char* name;
        bool network;
        float acceptAt; // -1: no accept
        float leavesAt;
    };
    // The floor is five seconds and inclusive: an accept at 5.0 leaves at 5.0. The accept at 1.0
    // leaves at 120.0 rather than 5.0, which shows that an early accept is dropped and not saved
    // up until the floor has passed.
    const Case cases[] = {
        {"a network match by itself", true, -1.0f, 30.0f},
        {"a local match by itself", false, -1.0f, 120.0f},
        {"an accept at once is not taken", false, 1.0f, 120.0f},
        {"an accept past the floor is taken at once", false, 6.0f, 6.0f},
        {"an accept on the floor itself", true, 5.0f, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen::Get().Reset();
        // Resetting the screen does not touch the scene's events, so the flag of the previous case
        // has to go here or the first update would look like a leave.
        quit->GetEventSystem()->GetEvent(Screen::kContinueEvent)->m_active = false;
        ports.trace.clear();
        ports.network = c.network;
        // With a winning team the ending has a fanfare as well as the crowd. Together with the
        // parade, those are the three stops counted below.
        ports.winningTeam = 0;
        Enter();
        EXPECT_EQ(Screen::Get().AutoContinueAfter(), c.network ? 30.0f : 120.0f);
        const float start = ports.now;
        float leftAt = -1.0f;
        // The limit lies ten seconds past the longest wait, so a screen that does not leave ends
        // the loop with `leftAt` still -1 and fails the comparison.
        while (ports.now - start <= 130.0f && leftAt < 0.0f)
        {
            const float at = ports.now - start;
            // An `acceptAt` of -1 cannot match, because `at` starts at 0 and grows.
            if (at == c.acceptAt)
                Accept(continueButton);
            Update();
            if (Started(Screen::kContinueEvent))
                leftAt = at;
        }
        EXPECT_EQ(leftAt, c.leavesAt);
        EXPECT_TRUE(Screen::Get().HasLeft());
        EXPECT_EQ(ports.Count("Var NUI_CameFromGame 1"), 1u);
        EXPECT_EQ(ports.Count("ClearDialogSwitch"), 1u);
        EXPECT_FALSE(Started(Screen::kRestartEvent));
        // Leaving stops the music and the three sounds it started.
        EXPECT_TRUE(ports.Has("StopResultsMusic"));
        // No team fanfares are set in this test, so the winner falls back to
        // "Skurls/Fanfares/YouLose". That name shares the "Skurls/" prefix with the parade and the
        // crowd, and the count covers all three.
        EXPECT_EQ(ports.Starting("Stop Skurls/").size(), 3u);
        EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
    }
}

// Checks the order of the restart's steps, the cache fields it puts back, and that neither a
// second accept nor one after the leave restarts again.
TEST_F(RoundResultsTest, RestartsOnceAndNeverAfterTheLeave)
{
    Enter();
    // These are set after `Enter` and to the opposite of what the restart must write. Entry clears
    // `RoundOver` as well, so setting it earlier would not show that the restart does it too.
    cache->HudResetRequested = 0;
    cache->FirstTurnOpened = 1;
    cache->RoundOver = 1;
    cache->FailTitle = "Other";
    ports.gamePaused = true;
    Update();
    ports.trace.clear();
    // Half a second after entry, far below the five-second floor: the floor holds back the
    // continue button, not the restart.
    Accept(restartButton);
    Update();
    EXPECT_TRUE(Started(Screen::kRestartEvent));
    const std::vector<std::string> expected = {
        "EndFlow",       "ClearEffects",   "ResetWorld",  "WorldRunning",  "RefreshHud",
        "GameRunning",   "StopResultsMusic"};
    // Pins the exact order of the first seven steps. The theme and match music lines further on
    // are checked for presence alone, and the tally report has to come last.
    std::vector<std::string> steps(ports.trace.begin(), ports.trace.begin() + long(expected.size()));
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(ports.Has("LoadTheme 12"));
    EXPECT_TRUE(ports.Has("StopMatchMusic"));
    EXPECT_EQ(ports.trace.back(), "TallyRestart");
    EXPECT_EQ(cache->HudResetRequested, 1);
    EXPECT_EQ(cache->FirstTurnOpened, 0);
    EXPECT_EQ(cache->RoundOver, 0);
    EXPECT_STREQ(static_cast<const char*>(cache->FailTitle), "FE.TrainingFailed.Title");

    // A second accept on the same entry: the flow is already on its way back into the round.
    quit->GetEventSystem()->GetEvent(Screen::kRestartEvent)->m_active = false;
    Accept(restartButton);
    Update();
    EXPECT_FALSE(Started(Screen::kRestartEvent));
    EXPECT_EQ(ports.Count("EndFlow"), 1u);
    EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);

    // Once the leave has started no restart is taken.
    Enter();
    ports.trace.clear();
    // 121 seconds reaches just past the 120 a local match waits.
    ASSERT_GE(UpdateUntilLeft(121.0f), 0.0f);
    Accept(restartButton);
    Update();
    EXPECT_FALSE(Started(Screen::kRestartEvent));
    EXPECT_FALSE(ports.Has("EndFlow"));
}

// A round's win is counted when its results are recorded; a restart replays that round, so its win
// is taken back and only the replay's end counts it again. A round without a counted win, or a
// continue, leaves the counts alone.
TEST_F(RoundResultsTest, ARestartTakesBackTheReplayedRoundsWin)
{
    // Every row begins with team 0 going from two wins to three; `teamZeroAfter` is what remains
    // once the screen has been left or restarted.
    struct Case
    {
        const char* name;
        bool winCounted;
        bool restart;
        int32_t teamZeroAfter;
    };
    const Case cases[] = {
        {"a restart after a round without a winner", false, true, 3},
        {"a continue after a counted win", true, false, 3},
        {"a restart after a counted win", true, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen::Get().Reset();
        // The count before the win has to be kept between setting 2 and setting 3. In the last row
        // 2 is kept, the win makes it 3, and the restart brings back 2. Without the keep, in the
        // first row, the restart has nothing to go back to and 3 stays.
        cache->ClearRoundsWon();
        cache->SetRoundsWon(0, 2);
        cache->SetRoundsWon(1, 1);
        if (c.winCounted)
            cache->KeepRoundsWonBeforeTheRoundsWin();
        cache->SetRoundsWon(0, 3);
        Enter();
        Update();
        if (c.restart)
        {
            Accept(restartButton);
            Update();
        }
        else
            ASSERT_GE(UpdateUntilLeft(121.0f), 0.0f);
        EXPECT_EQ(cache->GetRoundsWon(0), c.teamZeroAfter);
        // The other team's count must come through both paths unchanged.
        EXPECT_EQ(cache->GetRoundsWon(1), 1);
        EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
    }
    // Taken back once: a second take-back of the same count changes nothing.
    cache->SetRoundsWon(0, 5);
    cache->TakeBackTheRoundsWin();
    EXPECT_EQ(cache->GetRoundsWon(0), 5);
}

// Plays the part of the rewards dialog: whenever the reward event starts, the test ends it and,
// unless the case says otherwise, takes the reward off the list.
TEST_F(RoundResultsTest, ShowsEachNewRewardOnceBeforeTheLeave)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> rewards;
        // When true, the ports keep offering the same reward. The screen must still show it just
        // once and then leave, instead of reopening the dialog forever.
        bool rewardStaysUnseen;
        int shown;
    };
    const Case cases[] = {
        {"two new rewards", {4, 7}, false, 2},
        {"one the data never marks seen", {4}, true, 1},
        {"none", {}, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen::Get().Reset();
        quit->GetEventSystem()->GetEvent(Screen::kContinueEvent)->m_active = false;
        ports.rewards.assign(c.rewards.begin(), c.rewards.end());
        Enter();
        // The accept is placed first and the clock then jumps six seconds, so the first update
        // already sees it past the five-second floor.
        Accept(continueButton);
        ports.now += 6.0f;
        int shown = 0;
        // Ten frames are ample for two rewards and the leave, and they bound the loop if the
        // screen keeps showing rewards.
        for (int frame = 0; frame < 10 && !Started(Screen::kContinueEvent); ++frame)
        {
            Update();
            cIP2_2DEvent* reward = quit->GetEventSystem()->GetEvent(Screen::kRewardEvent);
            if (reward->m_active)
            {
                ++shown;
                // The rewards dialog shows it and returns.
                reward->m_active = false;
                // With {4, 7}, 4 is popped after its showing, the next showing is for 7, and the
                // empty list then lets the screen continue.
                if (!c.rewardStaysUnseen)
                    ports.rewards.pop_front();
                // The reward and the leave must not start in the same update, or the flow would be
                // sent two ways at once.
                EXPECT_FALSE(Started(Screen::kContinueEvent));
            }
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(Started(Screen::kContinueEvent));
        EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
    }
}

// The commanders, the crowd and the fanfare of each ending.
TEST_F(RoundResultsTest, PlaysTheCrowdAndFanfareOfTheEnding)
{
    // The event list is keyed by the hash of "Anthem" while team 0 names its fanfare "anthem", so
    // the winning rows pass only if the lookup ignores letter case.
    const uint32_t anthem = HuxScript::Hash("Anthem");
    struct Case
    {
        const char* name;
        uint32_t matchType;
        bool failed, draw, network;
        int32_t winner;
        std::vector<int32_t> computers;
        std::vector<std::string> sounds;
        const char* commanders;
    };
    const char* fail = "CommanderAndPlayerSkurlFail.xDesc";
    const char* success = "CommanderAndPlayerSkurlSuccess.xDesc";
    // The commanders follow failure or a draw, not who won: a computer's victory still shows the
    // success model although the crowd plays its losing sound. Mission rows use match type 1 and
    // have no winner index; a won mission still plays the anthem of team 0, the value the ports
    // give for the first player's team.
    const Case cases[] = {
        {"a draw with a winning index", 0, false, true, false, 1, {},
         {"Skurls/Fanfares/YouLose", "Skurls/RoundResults/SFX/CrowdDraw"}, fail},
        {"a draw without one", 0, false, true, false, -1, {}, {"Skurls/RoundResults/SFX/CrowdDraw"}, fail},
        {"the local team wins", 0, false, false, false, 0, {},
         {"Fanfare/AnthemEvent", "Skurls/RoundResults/SFX/CrowdWin"}, success},
        {"a computer team wins", 0, false, false, false, 1, {1},
         {"Fanfare/OtherEvent", "Skurls/RoundResults/SFX/CrowdLose"}, success},
        {"another user wins a network match", 0, false, false, true, 1, {},
         {"Fanfare/OtherEvent", "Skurls/RoundResults/SFX/CrowdLose"}, success},
        {"a failed mission", 1, true, false, false, -1, {},
         {"Skurls/Fanfares/YouLose", "Skurls/RoundResults/SFX/CrowdLose"}, fail},
        {"a won mission", 1, false, false, false, -1, {},
         {"Fanfare/AnthemEvent", "Skurls/RoundResults/SFX/CrowdWin"}, success},
    };
    ports.teamFanfares = {{0, "anthem"}, {1, "Other"}};
    ports.fanfareEvents = {{anthem, "Fanfare/AnthemEvent"}, {HuxScript::Hash("Other"), "Fanfare/OtherEvent"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen::Get().Reset();
        ports.trace.clear();
        ports.matchType = c.matchType;
        cache->MissionFailed = c.failed ? 1 : 0;
        ports.draw = c.draw;
        ports.network = c.network;
        ports.winningTeam = c.winner;
        ports.computerTeams = c.computers;
        Enter();
        // Checked before any update, since the commanders are chosen on entry.
        EXPECT_EQ(Hux("HUX_Generals")->GetResID(), ports.uiResources.at(c.commanders));
        // Counts what entry itself played, the parade, so that it can be cut from the front of the
        // list below and leave just the sounds of the updates.
        const size_t parade = ports.Starting("Play ").size();
        // Several updates instead of one, so that a fanfare or crowd repeated each frame would
        // make the list too long.
        for (int frame = 0; frame < 4; ++frame)
            Update();
        std::vector<std::string> played = ports.Starting("Play ");
        played.erase(played.begin(), played.begin() + long(parade));
        std::vector<std::string> expected;
        for (const std::string& sound : c.sounds)
            expected.push_back("Play " + sound);
        EXPECT_EQ(played, expected);
        // No winner's fanfare is looked up on a draw.
        EXPECT_EQ(ports.Starting("TeamFanfare").empty(), c.draw || c.failed);
        EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
    }
    // A winner whose fanfare the list lacks keeps the losing one.
    Screen::Get().Reset();
    ports.trace.clear();
    ports.matchType = 0;
    cache->MissionFailed = 0;
    ports.draw = false;
    ports.network = false;
    ports.winningTeam = 0;
    // The team has a fanfare name, but its hash is not in `fanfareEvents`. The fanfare falls back
    // while the crowd still cheers the win, so the two are chosen independently.
    ports.teamFanfares = {{0, "Missing"}};
    Enter();
    Update();
    EXPECT_TRUE(ports.Has("Play Skurls/Fanfares/YouLose"));
    EXPECT_TRUE(ports.Has("Play Skurls/RoundResults/SFX/CrowdWin"));
}

// While an invite dialog is open or the flow is busy, nothing is taken; the clock runs on.
TEST_F(RoundResultsTest, WaitsOnAnInviteDialogAndASave)
{
    struct Case
    {
        const char* name;
        bool dialog, busy, saving, paused;
    };
    const Case cases[] = {
        {"an invite dialog", true, false, false, false},
        {"a busy flow", false, true, false, false},
        {"a save", false, false, true, false},
        {"the platform's pause", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen::Get().Reset();
        for (int32_t event : {Screen::kContinueEvent, Screen::kRestartEvent})
            quit->GetEventSystem()->GetEvent(event)->m_active = false;
        ports.trace.clear();
        Enter();
        // Set after `Enter`, so it is the updates and not the entry that have to notice the
        // condition.
        if (c.dialog)
            ports.openScenes = {Screen::kInviteDialog};
        ports.flowBusy = c.busy;
        ports.saveIdle = !c.saving;
        ports.platformPaused = c.paused;
        // A negative result means that 125 seconds passed without a leave.
        EXPECT_LT(UpdateUntilLeft(125.0f), 0.0f);
        // A refused restart is checked for the dialog and the busy flow; the save and the
        // platform's pause are tested against the continue alone.
        if (c.dialog || c.busy)
        {
            Accept(restartButton);
            Update();
            EXPECT_FALSE(Started(Screen::kRestartEvent));
        }
        ports.openScenes.clear();
        ports.flowBusy = false;
        ports.saveIdle = true;
        ports.platformPaused = false;
        // Zero shows that the wait was not started over: the time spent blocked counted, so the
        // first free update leaves.
        EXPECT_EQ(UpdateUntilLeft(1.0f), 0.0f);
        EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
    }
}

// Follows one visit from entry to exit and checks what each of them changes in the scene, the
// cache and the trace.
TEST_F(RoundResultsTest, EntryShowsTheThemeAndExitUndoesIt)
{
    cIP2_2DHux* sky = Hux("HUX_Sky");
    // Switched off first, so that finding it on afterwards is the entry's doing.
    sky->m_bAnimationEnabled = false;
    cache->RoundOver = 1;
    Enter();
    EXPECT_EQ(sky->GetResID(), 0x7003u);
    EXPECT_EQ(sky->GetAnimQueue(), std::vector<std::string>{"Go"});
    EXPECT_TRUE(sky->m_bAnimationEnabled);
    EXPECT_EQ(Hux("HUX_Banner")->GetResID(), 0x7004u);
    EXPECT_EQ(Hux("HUX_Banner")->GetAnimQueue(), std::vector<std::string>{"Start"});
    EXPECT_EQ(Hux("HUX_Generals")->GetAnimQueue(), std::vector<std::string>{"Go"});
    EXPECT_EQ(cache->RoundOver, 0);
    EXPECT_EQ(cache->ResultsShowing, 1);
    // Looks for each step without regard to order, unlike the exit below, whose trace is compared
    // in full.
    for (const char* step : {"Lock", "ResultsShown", "Volumes", "UnloadTheme 12", "FadeOutMusic", "StartResultsMusic",
                             "InputOffBindingsReloaded", "Involved"})
        EXPECT_TRUE(ports.Has(step)) << step;
    // The parade's model and sound carry the same number, 1 to 3.
    const std::vector<std::string> parade = ports.Starting("Resource ResultsParade");
    // An assert, because the next line reads the first element.
    ASSERT_EQ(parade.size(), 1u);
    // Takes the two digits that follow the prefix, "02" for instance; the sound must then be
    // "Parade_02".
    const std::string number = parade[0].substr(std::strlen("Resource ResultsParade"), 2);
    EXPECT_TRUE(number == "01" || number == "02" || number == "03") << number;
    EXPECT_TRUE(ports.Has("Play Skurls/RoundResults/SFX/Parade_" + number));

    ports.trace.clear();
    // Set after entry, so the exit is what has to clear it.
    cache->MissionFailed = 1;
    EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
    // The full trace of an exit: the input lock is released, the music fades instead of stopping,
    // and no "Stop" line for a sound appears.
    EXPECT_EQ(ports.trace, (std::vector<std::string>{"Unlock", "FadeOutResultsMusic", "NotInvolved"}));
    EXPECT_EQ(cache->ResultsShowing, 0);
    EXPECT_EQ(cache->MissionFailed, 0);
    // After the exit the screen remembers no sound: stopping them stops only the music.
    ports.trace.clear();
    Screen::Get().StopResultsSounds();
    EXPECT_EQ(ports.trace, std::vector<std::string>{"StopResultsMusic"});
}

// Covers two kinds of gap: model names that resolve to nothing, and a scene that holds none of the
// named items.
TEST_F(RoundResultsTest, MissingModelsAndItemsLeaveTheScreenStanding)
{
    ports.uiResources.clear();
    ports.backdrop.clear();
    Enter();
    EXPECT_EQ(Hux("HUX_Sky")->GetResID(), 0u);
    EXPECT_EQ(Hux("HUX_Generals")->GetResID(), 0u);
    // Without a model no animation is queued either.
    EXPECT_TRUE(Hux("HUX_Generals")->GetAnimQueue().empty());
    EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);

    // A scene with none of its items: the leave is still taken, with nothing to start.
    cIP2_2DScene bare;
    auto* lone = new PlainItem;
    lone->SetID(7001u << 16 | 500);
    ASSERT_TRUE(bare.InsertItemTree(lone));
    EXPECT_EQ(UICallback_RoundResults(lone, 1), 1u);
    // 250 half-second frames make 125 seconds, enough to pass the 120-second wait. The callback is
    // called directly because `Update` would send the message for `root`, which belongs to the
    // other scene.
    for (int frame = 0; frame < 250; ++frame)
    {
        EXPECT_EQ(UICallback_RoundResults(lone, 2), 1u);
        ports.now += kStep;
    }
    // The leave is a state of the screen itself and does not depend on finding "MNU_Quit" or its
    // event.
    EXPECT_TRUE(Screen::Get().HasLeft());
    EXPECT_EQ(UICallback_RoundResults(lone, 3), 1u);
    // Messages without an entry do nothing.
    EXPECT_EQ(UICallback_RoundResults(nullptr, 2), 1u);
    // A message number that is none of enter, update or exit is also answered with 1.
    EXPECT_EQ(UICallback_RoundResults(nullptr, 7), 1u);
}

// The simulation must replay the same way whatever the screen draws, so the shared generator's
// state is compared byte for byte around six complete visits.
TEST_F(RoundResultsTest, TheParadeLeavesTheSimulationsRandomStreamAlone)
{
    LogicalRandom::Seed(1234);
    // One draw moves the generator off its freshly seeded state, so reseeding it with the same
    // number would be noticed as well.
    LogicalRandom::GetUint();
    // A copy, not the pointer: the pointer would show the state after the visits and compare it
    // with itself.
    const LogicalRandomState before = *LogicalRandom::GetState();
    std::vector<std::string> sounds;
    for (int entry = 0; entry < 6; ++entry)
    {
        // A different seed for each visit, with the sound kept at the same index, so `sounds[3]`
        // belongs to seed 3.
        Screen::Get().ParadeRandom().Seed(uint32_t(entry));
        ports.trace.clear();
        // Every visit includes a restart, so the world reset it triggers through the ports is part
        // of what must not draw.
        Enter();
        Update();
        Accept(restartButton);
        Update();
        EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
        sounds.push_back(ports.Starting("Play Skurls/RoundResults/SFX/Parade_").at(0));
    }
    EXPECT_EQ(std::memcmp(&before, LogicalRandom::GetState(), sizeof(before)), 0);
    // The screen's own generator chooses: its seed decides the parade.
    Screen::Get().ParadeRandom().Seed(3);
    ports.trace.clear();
    Enter();
    // Seed 3 gives the same parade as before although other visits came in between. No update is
    // needed, as the parade starts on entry.
    EXPECT_EQ(ports.Starting("Play Skurls/RoundResults/SFX/Parade_").at(0), sounds[3]);
    EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
}
// Frames of a stepped engine clock, as a program test steps it: the wall clock stands still
// meanwhile, so only a screen timed by the engine clock sees the seconds go by.
uint64_t s_engineFrames = 0;
// Sixty frames make a second on top of a base of 100, so frame 600 reads as 110.0 seconds.
double SteppedEngineSeconds()
{
    return 100.0 + static_cast<double>(s_engineFrames) / 60.0;
}

// The program's results (and the HUD) time themselves by the engine clock: over frames alone the
// floor and the auto-continue come at the frames their seconds make, whatever the machine's load.
TEST_F(RoundResultsTest, TheProgramsClockStepsWithTheEnginesFrames)
{
    struct EngineClockOwner
    {
        // Tied to the scope, so the clock is taken out again however the test ends and later tests
        // do not run on the stepped one.
        EngineClockOwner() { HuxHelp::SetEngineClock(&SteppedEngineSeconds); }
        ~EngineClockOwner() { HuxHelp::SetEngineClock(nullptr); }
    } owner;
    struct Case
    {
        const char* name;
        bool network;
        uint64_t acceptAtFrame; // 0: no accept
        uint64_t leavesAtFrame;
    };
    // Frames are seconds times 60: a network match leaves at 1800, a local one at 7200, and the
    // accept at frame 60 comes one second in, below the floor.
    const Case cases[] = {
        {"a network match by itself", true, 0, 30 * 60},
        {"a local match by itself", false, 0, 120 * 60},
        {"an accept before the floor is not taken", false, 60, 120 * 60},
        {"an accept past the floor is taken at once", false, 6 * 60, 6 * 60},
    };
    // Half a second a step. `acceptAtFrame` and `leavesAtFrame` have to be multiples of 30, or the
    // loop steps over them.
    constexpr uint64_t kFramesAStep = 30;
    // Just the clock comes from the program's ports; every other answer still comes from the fake,
    // which receives this time through `ports.now`.
    RoundResultsPorts& program = GetProgramRoundResultsPorts();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen::Get().Reset();
        quit->GetEventSystem()->GetEvent(Screen::kContinueEvent)->m_active = false;
        ports.network = c.network;
        ports.winningTeam = 0;
        s_engineFrames = 600;
        // Must be set before `Enter`, so that entry and the updates measure on the same clock.
        // Otherwise the first case would start from the fake's own 100.0.
        ports.now = program.Now();
        Enter();
        uint64_t leftAt = 0;
        // Here 0 means not left yet, which works because no case expects a leave on the entry
        // frame.
        for (uint64_t at = 0; at <= 130 * 60 && leftAt == 0; at += kFramesAStep)
        {
            s_engineFrames = 600 + at;
            ports.now = program.Now();
            if (at == c.acceptAtFrame && c.acceptAtFrame != 0)
                Accept(continueButton);
            // Sent directly, since `Update` would add its own half second to a clock that the
            // engine frames already drive.
            EXPECT_EQ(UICallback_RoundResults(root, 2), 1u);
            if (Started(Screen::kContinueEvent))
                leftAt = at;
        }
        EXPECT_EQ(leftAt, c.leavesAtFrame);
        EXPECT_EQ(UICallback_RoundResults(root, 3), 1u);
    }
    // The HUD reads the same clock.
    s_engineFrames = 4321;
    // Compared exactly, because both sides should convert the same clock reading. The next check
    // allows rounding: frame 4321 is about 172.0167 seconds, which a float cannot hold exactly.
    EXPECT_EQ(GameHudWorld().Now(), program.Now());
    EXPECT_FLOAT_EQ(program.Now(), static_cast<float>(SteppedEngineSeconds()));
}
} // namespace
