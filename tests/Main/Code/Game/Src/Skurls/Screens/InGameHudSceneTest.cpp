// The in-match HUD over a stand-in match on a stepped clock: the wind indicator's names, the turn
// clock's texts and pulse, the ranking of the team panels, the fades the replay waits on, the
// pause menu's refusals, the HUD's steps through a turn, a retreat and a hot seat, and a scene
// that lacks its items.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>
#include <string>

#include "HudWorldFake.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxPtr.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputGroups.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
// Runs the HUD callback against the fake match with real UI items, but without the game. A test
// builds a scene, enters it with code 1, then sets fields of the fake or the cache and calls
// Update, which runs code 2 and moves the clock on; the results are read from the items, the HUD's
// state and the fake's records. UI input is staged by writing m_LastInputType just before an
// update. The HUD's own state lives outside the fixture, so it is reset around each test and again
// inside loops that enter the scene repeatedly.
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// One plain item is made for each name. The weapon panel is left out because it needs its own
// class, so the tests that use it add it themselves.
const char* const kPlainItems[] = {
    "Fade_Poly",  "FullscreenFade", "MNU_CampaignIntro", "MNU_TrainingIntro",  "MNU_Hotseat",
    "MNU_Commentary_01", "MNU_Players", "MNU_HUD", "MNU_Pause", "MNU_Settings_Master",
    "MNU_Master", "MNU_Quit", "MNU_ExitGameDialog", "MNU_SurrenderDialog", "MNU_RestartGameDialog",
    "BTN_Resume", "DSZ_DescriptionZone",
    "MNU_Player_01", "MNU_Player_02", "MNU_Player_03", "MNU_Player_04",
    "MNU_HealthBar_01", "MNU_HealthBar_02", "MNU_HealthBar_03", "MNU_HealthBar_04",
    "PLY_HealthBarCover_01", "PLY_HealthBarCover_02", "PLY_HealthBarCover_03", "PLY_HealthBarCover_04",
};
// Made as real text items, since Text() casts to cIP2_2DTxt without a check.
const char* const kTextItems[] = {"TXT_Commentary_01", "TXT_TurnTime_01", "TXT_RoundTime_01", "TXT_HotseatTime_01"};

class InGameHudTest : public ::testing::Test
{
protected:
    // The HUD is reset before the fake is installed, and the last input is cleared so that an
    // input left by an earlier test is not acted on here. The UI system has to exist already; the
    // fixture does not make one.
    void SetUp() override
    {
        ResetInGameHud();
        cache = HuxCreateObjectOf<NUI_Cache>();
        world.cache = cache.Get();
        InstallHudWorld(&world);
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
    }
    void TearDown() override
    {
        // The exit runs while the fake is still installed, because the HUD may talk to the match
        // on its way out. The fake is then uninstalled before the fixture's members are destroyed.
        // In tests that build no scene of their own, root is null here.
        UICallback_InGameHUD(root, 3);
        InstallHudWorld(nullptr);
        ResetInGameHud();
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
    }

    // Makes one named, active item and puts it in the scene. T and type have to agree, because
    // later casts rely on the class while the scene sees the type. The map holds a plain pointer
    // for lookup and does not own the item.
    template <class T> T* Add(const char* name, uint16_t type)
    {
        T* item = new T;
        // The type goes in the upper 16 bits and a running index in the lower ones; the index
        // keeps ids apart between items of the same type.
        item->SetID(uint32_t(type) << 16 | ++lastId);
        item->SetName(name);
        item->SetFlagBits(cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_ParentActive, true);
        // The HUD's animations used here have event numbers 9 to 14. Making them all now lets the
        // tests follow GetEvent(n) without a null check.
        for (int32_t event = 9; event <= 14; ++event)
            item->GetOrCreateEventSystem()->GetOrCreateEvent(event);
        EXPECT_TRUE(scene.InsertItemTree(item)) << name;
        items[name] = item;
        return item;
    }
    // Has to come before any Add, as the root is the first item of the tree. An ASSERT here leaves
    // this helper only; the calling test goes on.
    void MakeRoot()
    {
        root = new PlainItem;
        root->SetID(7001u << 16 | ++lastId);
        ASSERT_TRUE(scene.InsertItemTree(root));
    }
    // Every item of the HUD, the team panels stacked from the top.
    void MakeFullScene()
    {
        MakeRoot();
        for (const char* name : kPlainItems)
            Add<PlainItem>(name, 7001);
        for (const char* name : kTextItems)
            Add<cIP2_2DTxt>(name, cIP2_2DTxt::kType);
        Add<cIP2_2DHux>("HUX_Wind", cIP2_2DHux::kType);
        // Slot 0 sits at 300 and slot 3 at 0, 100 apart. The ranking test computes its expected
        // heights from the same formula.
        for (int slot = 0; slot < 4; ++slot)
            Player(slot)->SetPosition(0.0f, 300.0f - 100.0f * float(slot));
        // This is the panel's resting place, the "home" that the players panel test expects it to
        // slide back to.
        Item("MNU_Players")->SetPosition(-800.0f, 0.0f);
        // Add makes every item active, so the pause menu, the dialogs and the settings page are
        // put away here. Left active, a dialog would make the HUD refuse the pause input.
        Item("MNU_Pause")->SetActive(false);
        for (const char* dialog : {"MNU_ExitGameDialog", "MNU_SurrenderDialog", "MNU_RestartGameDialog",
                                   "MNU_Settings_Master"})
            Item(dialog)->SetActive(false);
    }
    // A name that was never added throws, which fails the test at once instead of passing on a
    // null item.
    cIP2_2DP* Item(const std::string& name) { return items.at(name); }
    cIP2_2DP* Player(int slot) { return Item("MNU_Player_0" + std::to_string(slot + 1)); }
    std::string Text(const char* name) { return static_cast<cIP2_2DTxt*>(Item(name))->GetText(); }
    cIP2_2DHux* Wind() { return static_cast<cIP2_2DHux*>(Item("HUX_Wind")); }
    void Enter() { EXPECT_EQ(UICallback_InGameHUD(root, 1), 1u); }
    // The clock moves after the callback, so the first update runs at the time already set. Thirty
    // updates span one second, which is how the tests turn seconds into update counts.
    void Update(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            EXPECT_EQ(UICallback_InGameHUD(root, 2), 1u);
            world.now += 1.0f / 30.0f;
        }
    }
    // Through the first turn's opening into the turn itself.
    void IntoTurn()
    {
        // Two updates bring a freshly reset HUD to its wait for the first turn; once the turn is
        // marked as opened and in progress, three more reach the turn. Both marks stay set
        // afterwards, so a loop that comes through here again starts with them on.
        Enter();
        Update(2);
        cache->FirstTurnOpened = 1;
        world.turnInProgress = true;
        Update(3);
        ASSERT_EQ(GetHudState(), kHud_InTurn);
    }

    // Declared first and so destroyed last: the scene and the cache go before the match they were
    // used with.
    FakeHudWorld world;
    HuxPtr<NUI_Cache> cache;
    cIP2_2DScene scene;
    PlainItem* root = nullptr;
    std::map<std::string, cIP2_2DP*> items;
    uint32_t lastId = 0;
};
} // namespace

TEST_F(InGameHudTest, TheWindShowsOnTheFirstUpdateAndNamesItsStrength)
{
    MakeFullScene();
    // The name carries the side, l for negative and r for positive, and the strength in tenths,
    // cut and not rounded: 0.75 gives r07 and -0.35 gives l03. A strength under one tenth, such as
    // 0.04, has no side and gives 00.
    const struct
    {
        float wind;
        const char* name;
    } cases[] = {{0.04f, "WindSpeed00"}, {-1.0f, "WindSpeedl10"}, {0.75f, "WindSpeedr07"}, {-0.35f, "WindSpeedl03"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wind);
        // Each case enters the scene afresh, so the HUD's memory of the last wind has to go, or it
        // could carry over from the case before.
        ResetInGameHud();
        world.wind = c.wind;
        IntoTurn();
        ASSERT_FALSE(Wind()->GetAnimQueue().empty());
        EXPECT_EQ(Wind()->GetAnimQueue().back(), c.name);
        EXPECT_EQ(Wind()->GetResID(), 77u);
        // The size is taken after the first queueing, so any growth on the next update would be a
        // repeat of the same wind.
        const size_t queued = Wind()->GetAnimQueue().size();
        Update();
        EXPECT_EQ(Wind()->GetAnimQueue().size(), queued) << "the same wind is not queued again";
        UICallback_InGameHUD(root, 3);
    }
}

TEST_F(InGameHudTest, AMissingWindResourceLeavesTheIndicatorAlone)
{
    MakeFullScene();
    // The fake now answers 0 for the HUD's resource name, and the animation must then not be
    // queued even though there is wind.
    world.windResource = "none";
    world.wind = 0.5f;
    IntoTurn();
    EXPECT_TRUE(Wind()->GetAnimQueue().empty());
}

TEST_F(InGameHudTest, TheTurnClockCountsUpToTheNextSecondAndPulsesInItsLastSeconds)
{
    MakeFullScene();
    // Both 3.2 and 3.75 round up to "04", but the pulse shows only at the second, so the text and
    // the pulse are checked apart. At exactly 0 nothing is rounded up and the clock is plain.
    const struct
    {
        float time;
        const char* text;
        float scale;
        uint32_t colour;
    } cases[] = {
        {3.2f, "04", 1.0f, 0xFFFFFFFFu},
        {3.75f, "04", 1.25f, 0x7F7FFFFFu},
        {0.0f, "00", 1.0f, 0xFFFFFFFFu},
        {12.5f, "13", 1.0f, 0xFFFFFFFFu},
    };
    IntoTurn();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        world.turnTime = c.time;
        Update();
        EXPECT_EQ(Text("TXT_TurnTime_01"), c.text);
        EXPECT_FLOAT_EQ(Item("TXT_TurnTime_01")->GetScale()[0], c.scale);
        EXPECT_FLOAT_EQ(Item("TXT_TurnTime_01")->GetScale()[1], c.scale);
        EXPECT_EQ(Item("TXT_TurnTime_01")->GetColour(), c.colour);
    }
}

TEST_F(InGameHudTest, OutsideTheTurnTheClockShowsTheSchemesTurnTime)
{
    MakeFullScene();
    Enter();
    // This time would read "04" and pulse inside a turn. The expected "45" is turnTimeSecs, which
    // proves that the running time is not used yet.
    world.turnTime = 3.75f;
    Update(2);
    ASSERT_EQ(GetHudState(), kHud_WaitFirstTurn);
    EXPECT_EQ(Text("TXT_TurnTime_01"), "45");
    EXPECT_EQ(Item("TXT_TurnTime_01")->GetColour(), 0x9D9D7DFFu);
    EXPECT_EQ(Text("TXT_RoundTime_01"), "10:00");
    world.roundLeft = 0.0f;
    Update();
    EXPECT_EQ(Text("TXT_RoundTime_01"), "00:00");
    world.roundClockHidden = true;
    world.roundLeft = 30.0f;
    Update();
    // A hidden round clock is given a single space, not an empty string, even with 30 seconds
    // left.
    EXPECT_EQ(Text("TXT_RoundTime_01"), " ");
}

TEST_F(InGameHudTest, TheLowTimeTickSoundsOnceASecondAfterThePulseStarts)
{
    MakeFullScene();
    IntoTurn();
    // The turn time is held at 4.5 throughout, so the tick can only be timed by the stepped clock.
    world.turnTime = 4.5f;
    Update();
    EXPECT_TRUE(world.sounds.empty()) << "the first tick waits a second";
    // Thirty updates have now run, the last of them 29/30 of a second after the first, just short
    // of the tick. The two that follow pass the full second with room for rounding in the summed
    // clock.
    Update(29);
    EXPECT_TRUE(world.sounds.empty());
    Update(2);
    ASSERT_EQ(world.sounds.size(), 1u);
    EXPECT_EQ(world.sounds[0], "Skurls/HUD/TurnTimeLowTick");
}

TEST_F(InGameHudTest, TheRankingOrdersByHealthKeepingIndexOrderOnTies)
{
    MakeFullScene();
    world.numTeams = 4;
    // The fake starts with two teams in play; the number of teams alone would not bring the other
    // two into the ranking.
    world.inPlay[2] = world.inPlay[3] = true;
    const struct
    {
        int32_t health[4];
        // Indexed by team, holding the slot its panel ends in, 0 at the top. With 50, 80, 80, 20
        // teams 1 and 2 tie and take slots 0 and 1 in index order, team 0 gets slot 2 and team 3
        // slot 3. The trailing team is the one in the last slot.
        int slotOfTeam[4];
        int32_t trailing;
    } cases[] = {
        {{50, 80, 80, 20}, {2, 0, 1, 3}, 3},
        {{10, 10, 10, 10}, {0, 1, 2, 3}, 3},
        {{5, 60, 40, 90}, {3, 1, 2, 0}, 0},
    };
    IntoTurn();
    for (const auto& c : cases)
    {
        std::copy(std::begin(c.health), std::end(c.health), world.health);
        world.healthChanged = true;
        // The panels slide to their places over many updates; 200 are enough to settle within the
        // half unit allowed below.
        Update(200);
        for (int team = 0; team < 4; ++team)
            EXPECT_NEAR(Player(team)->GetY(), 300.0f - 100.0f * float(c.slotOfTeam[team]), 0.5f) << "team " << team;
        EXPECT_EQ(world.trailingTeam, c.trailing);
    }
}

TEST_F(InGameHudTest, ATeamOutOfPlayLosesItsPanelAndTheBarsMeasureAgainstTheLargestHealthSeen)
{
    MakeFullScene();
    // The largest health seen is 200, so 100 fills half a bar. When team 0 falls to 50 its bar is
    // 50/200 = 0.25 and team 1 stays at 0.5; measured against the current largest, 100, they would
    // read 0.5 and 1.
    world.health[0] = 200;
    world.health[1] = 100;
    IntoTurn();
    Update(100);
    EXPECT_NEAR(Item("MNU_HealthBar_02")->GetScale()[0], 0.5f, 0.01f);
    world.health[0] = 50;
    world.healthChanged = true;
    Update(100);
    EXPECT_NEAR(Item("MNU_HealthBar_01")->GetScale()[0], 0.25f, 0.01f) << "the largest health only grows";
    EXPECT_NEAR(Item("MNU_HealthBar_02")->GetScale()[0], 0.5f, 0.01f);
    world.inPlay[1] = false;
    world.healthChanged = true;
    Update();
    EXPECT_FALSE(Player(1)->IsActive());
    EXPECT_FALSE(Player(1)->IsVisible());
    // The scene has four panels but the match two teams, so the HUD has to put the spare ones away
    // itself.
    EXPECT_FALSE(Player(2)->IsActive()) << "a slot past the match's teams";
}

TEST_F(InGameHudTest, ThePlayersPanelInputHoldsItAndIdlingBringsItBack)
{
    MakeFullScene();
    IntoTurn();
    Update(100);
    const float home = -800.0f;
    ASSERT_NEAR(Item("MNU_Players")->GetX(), home, 1.0f);
    world.gadgetBusy = true;
    Update(100);
    EXPECT_FALSE(Item("MNU_Players")->IsActive()) << "slid out while a gadget is busy";
    // Input 33 is the players panel's. Given while the busy gadget keeps the panel out, it turns
    // the hold on, which shows once the gadget is done.
    cIP2_2DSystem::GetInstance()->m_LastInputType = 33;
    Update();
    world.gadgetBusy = false;
    Update(100);
    EXPECT_TRUE(Item("MNU_Players")->IsActive()) << "held in";
    EXPECT_NEAR(Item("MNU_Players")->GetX(), home, 1.0f);
    // Held and idle for 5 s: the input slides it out and, in the same update, back in.
    world.idle = 6.0f;
    cIP2_2DSystem::GetInstance()->m_LastInputType = 33;
    Update(100);
    EXPECT_TRUE(Item("MNU_Players")->IsActive());
    EXPECT_NEAR(Item("MNU_Players")->GetX(), home, 1.0f);
}

TEST_F(InGameHudTest, AFadeToBlackDuringAFadeFromBlackStopsItAndStartsOnTheNextUpdate)
{
    MakeFullScene();
    Enter();
    cIP2_2DP* cover = Item("FullscreenFade");
    EXPECT_FALSE(cover->IsActive()) << "hidden on entry";
    // The request alone makes the fade busy, but its event starts on the next update. Event 9 is
    // the fade from black and event 10 the fade to black.
    HudFadeFromBlack();
    EXPECT_TRUE(IsHudFadeBusy());
    Update();
    EXPECT_TRUE(cover->GetEventSystem()->GetEvent(9)->m_active);
    HudFadeToBlack();
    EXPECT_FALSE(cover->GetEventSystem()->GetEvent(9)->m_active) << "stopped at once";
    EXPECT_FALSE(cover->GetEventSystem()->GetEvent(10)->m_active);
    Update();
    EXPECT_TRUE(cover->GetEventSystem()->GetEvent(10)->m_active);
    // Stands for the animation running to its end, as nothing plays the events in this test.
    cover->GetEventSystem()->GetEvent(10)->m_active = false;
    Update();
    EXPECT_FALSE(IsHudFadeBusy());
    EXPECT_TRUE(cover->IsActive()) << "a fade to black leaves the cover up";
    HudFadeFromBlack();
    Update();
    // Here the end is staged through the event's time offset and not by clearing its active mark;
    // the HUD has to see the fade as over either way.
    cover->GetEventSystem()->GetEvent(9)->m_time_offset = 51.0f;
    Update();
    EXPECT_FALSE(IsHudFadeBusy());
    EXPECT_FALSE(cover->IsActive()) << "a fade from black takes it down";
}

TEST_F(InGameHudTest, WithoutAHudOnScreenAFadeNeverKeepsTheReplayWaiting)
{
    // No scene was entered, so no update would ever finish a fade. A request that stayed busy here
    // would hold up the replay that waits on it.
    HudFadeToBlack();
    EXPECT_FALSE(IsHudFadeBusy());
    HudFadeFromBlack();
    EXPECT_FALSE(IsHudFadeBusy());
}

TEST_F(InGameHudTest, ThePauseInputOpensAndClosesTheMenuUnlessADialogShowsOrTheRoundIsOver)
{
    MakeFullScene();
    IntoTurn();
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    // Input 22 is the pause button's. The same input opens and closes the menu, so it is written
    // again for each press.
    ui->m_LastInputType = 22;
    Update();
    EXPECT_EQ(cache->HudInputLocked, 1);
    EXPECT_FALSE(IsPauseMenuHidden());
    EXPECT_FALSE(Item("MNU_HUD")->IsActive());
    EXPECT_TRUE(world.paused);
    EXPECT_FLOAT_EQ(world.screenEffect, 0.1f);
    Item("MNU_ExitGameDialog")->SetActive(true);
    ui->m_LastInputType = 22;
    Update();
    EXPECT_EQ(cache->HudInputLocked, 1) << "refused while a dialog shows";
    Item("MNU_ExitGameDialog")->SetActive(false);
    ui->m_LastInputType = 22;
    Update();
    EXPECT_EQ(cache->HudInputLocked, 0);
    EXPECT_TRUE(IsPauseMenuHidden());
    EXPECT_FALSE(world.paused);
    EXPECT_FLOAT_EQ(world.screenEffect, 0.02f);

    // Two updates pass through the round's first end step into the state after it, where both the
    // input and the direct call to OpenPauseMenu are refused.
    cache->RoundOver = 1;
    Update(2);
    ASSERT_EQ(GetHudState(), kHud_RoundOver);
    ui->m_LastInputType = 22;
    Update();
    OpenPauseMenu();
    EXPECT_EQ(cache->HudInputLocked, 0) << "no pause once the round is over";
}

TEST_F(InGameHudTest, TheHudStepsThroughATurnARetreatAHotSeatAndTheRoundsEnd)
{
    MakeFullScene();
    std::vector<int32_t> trace;
    // Notes the state after each update, and only when it has changed, so the number of spare
    // updates in a stage does not affect the list. A state entered and left within one update
    // would not appear.
    auto step = [&](int frames = 1) {
        for (int i = 0; i < frames; ++i)
        {
            Update();
            if (trace.empty() || trace.back() != GetHudState())
                trace.push_back(GetHudState());
        }
    };
    Enter();
    step(2);
    cache->FirstTurnOpened = 1;
    world.hotSeat = true;
    step(3);
    EXPECT_TRUE(Item("MNU_Hotseat")->IsActive());
    ASSERT_FALSE(world.sounds.empty());
    EXPECT_EQ(world.sounds[0], "Skurls/HUD/HotseatTick") << "the first tick at once";
    world.hotSeat = false;
    world.turnInProgress = true;
    step(3);
    EXPECT_FALSE(Item("MNU_Hotseat")->IsActive());
    world.retreat = true;
    step(3);
    world.turnEnding = true;
    // The turn ends with no time left, as the real match reports it when a retreat or the clock
    // runs out.
    world.turnTime = 0.0f;
    world.turnInProgress = false;
    step(3);
    world.retreat = world.turnEnding = false;
    world.turnInProgress = true;
    world.turnTime = 20.0f;
    step(3);
    world.turnEnded = true;
    step(2);
    EXPECT_TRUE(IsHudTurnEnded());
    world.roundEnded = true;
    step(3);
    // After the opening 1 the states come in pairs, a start step and the state that waits, in the
    // order the flags were raised: hot seat 10 and 11, turn 2 and 3, retreat 4 and 5, turn ending
    // 8 and 9, the next turn 2 and 3, turn ended 6 and 7, round over 12 and 13.
    const std::vector<int32_t> expected = {1, 10, 11, 2, 3, 4, 5, 8, 9, 2, 3, 6, 7, 12, 13};
    EXPECT_EQ(trace, expected);
    cache->RoundOver = 1;
    step();
    EXPECT_TRUE(Item("MNU_Quit")->GetEventSystem()->GetEvent(9)->m_active) << "the results start";
    EXPECT_FALSE(Item("MNU_Master")->IsActive());
    cache->HudResetRequested = 1;
    step();
    EXPECT_EQ(cache->HudResetRequested, 0);
    EXPECT_EQ(world.cameraResets, 1);
    EXPECT_EQ(GetHudState(), kHud_WaitFirstTurn) << "reset, then the first step";
}

TEST_F(InGameHudTest, TheQuitWaitsForItsAnimationsThenLeavesTheMatch)
{
    MakeFullScene();
    IntoTurn();
    cache->QuitRequested = 1;
    Update();
    EXPECT_EQ(world.prints.back(), " *********** QUIT GAME - QUITTING \n");
    EXPECT_TRUE(Item("MNU_Quit")->GetEventSystem()->GetEvent(12)->m_active);
    EXPECT_EQ(cache->LeavingMatch, 0) << "waits while the quit animation plays";
    // The HUD leaves only when event 12 is no longer active, and nothing plays it here, so the
    // test ends it by hand.
    Item("MNU_Quit")->GetEventSystem()->GetEvent(12)->m_active = false;
    Update();
    EXPECT_EQ(cache->LeavingMatch, 1);
    EXPECT_EQ(cache->QuitRequested, 0);
    EXPECT_EQ(world.turnsEndedForQuit, 1);
    EXPECT_EQ(world.vars.back(), "NUI_CleanExitFromGame=1");
    EXPECT_TRUE(world.leaveReasons.empty()) << "a local match has no session to leave";
}

TEST_F(InGameHudTest, ANetworkMatchThatLosesItsSessionQuitsOnce)
{
    MakeFullScene();
    world.network = true;
    IntoTurn();
    // The overflow flag is taken by its first read, so the three updates see one loss. The session
    // going inactive afterwards is a second sign of the same loss and must not make the HUD leave
    // again.
    world.overflowed = true;
    Update(3);
    ASSERT_EQ(world.leaveReasons.size(), 1u);
    EXPECT_EQ(world.leaveReasons[0], 13u);
    EXPECT_TRUE(Item("MNU_Quit")->GetEventSystem()->GetEvent(13)->m_active);
    world.sessionActive = false;
    Update(3);
    EXPECT_EQ(world.leaveReasons.size(), 1u);
}

TEST_F(InGameHudTest, ASceneHoldingOnlyTheFrameRunsAndNamesWhatItLacksOnce)
{
    MakeRoot();
    // With nearly every lookup failing, the test then runs the turn clock, wind, commentary,
    // fades, pause, hot seat and quit through the gaps. The missing names are printed once at
    // entry, so later updates must add nothing but the quit's own line.
    Add<PlainItem>("MNU_HUD", 7001);
    Enter();
    ASSERT_EQ(world.prints.size(), 1u);
    EXPECT_NE(world.prints[0].find("Fade_Poly"), std::string::npos);
    EXPECT_EQ(world.prints[0].find("MNU_HUD,"), std::string::npos);
    cache->FirstTurnOpened = 1;
    world.turnInProgress = true;
    world.turnTime = 3.6f;
    world.wind = -0.5f;
    world.lines = {"line"};
    HudFadeToBlack();
    RequestHudFadePoly();
    Update(40);
    cIP2_2DSystem::GetInstance()->m_LastInputType = 22;
    Update();
    world.hotSeat = true;
    cache->QuitRequested = 1;
    Update(3);
    EXPECT_EQ(world.prints.size(), 2u) << "the quit's line only";
    EXPECT_TRUE(IsWeaponPanelClosed());
    EXPECT_TRUE(IsPauseMenuHidden());
}

TEST_F(InGameHudTest, ThePanelTeamIsTheOwnerElseTheCurrentTeamAndNoneOutsideAMatch)
{
    // An owner of -1 means that no team owns the panel; the current team then answers, but only
    // while there are turn stats. The last row shows that a set owner wins even without them.
    const struct
    {
        bool turnStats;
        int32_t owner, current, expected;
    } cases[] = {{false, -1, 2, -1}, {true, -1, 2, 2}, {true, 1, 2, 1}, {false, 3, 0, 3}};
    for (const auto& c : cases)
    {
        world.turnStats = c.turnStats;
        world.currentTeam = c.current;
        StageWeaponPanelOwner(c.owner);
        EXPECT_EQ(GetWeaponPanelTeam(), c.expected) << c.turnStats << " " << c.owner;
    }
}

TEST_F(InGameHudTest, TheCommentaryBoxShowsALineForItsTimeAndAnInterruptingLineCutsIn)
{
    MakeFullScene();
    IntoTurn();
    world.lines = {"first"};
    Update();
    EXPECT_EQ(Text("TXT_Commentary_01"), "first");
    EXPECT_TRUE(Item("TXT_Commentary_01")->HasFlagBits(0x4000000u));
    EXPECT_TRUE(Item("MNU_Commentary_01")->GetEventSystem()->GetEvent(10)->m_active);
    // The first line still has most of its 2 seconds left; the interrupting one must replace it on
    // the very next update.
    world.priorityPending = world.priorityInterrupts = true;
    world.priorityText = "now";
    Update();
    EXPECT_EQ(Text("TXT_Commentary_01"), "now");
    cIP2_2DEventSys* events = Item("MNU_Commentary_01")->GetEventSystem();
    // Puts the slide in at its end so that the line's 3 seconds can begin. Event 9 has been active
    // since entry, so it is cleared to let its next start show.
    events->GetEvent(10)->m_last_time = 20.0f;
    events->GetEvent(9)->m_active = false;
    Update();
    // With the update above this makes 81, or 2.7 of the 3 seconds; the 20 after it reach about
    // 3.4, past the end.
    Update(80);
    EXPECT_FALSE(events->GetEvent(9)->m_active) << "shown for the line's 3 s";
    Update(20);
    EXPECT_TRUE(events->GetEvent(9)->m_active) << "then slides out";
    events->GetEvent(9)->m_last_time = 20.0f;
    Update();
    EXPECT_FALSE(Item("MNU_Commentary_01")->IsActive());
}

// The shipped HUD scene holds every item the HUD finds by name, of the kinds it drives.
TEST_F(InGameHudTest, TheShippedSceneHoldsEveryItemAndRunsATurn)
{
    const std::string path = std::string(HUX_BUNDLE_SOURCE_DIR) + "/uidata/menus/Qyv_HUD.json";
    ASSERT_TRUE(cIP2_2DSystem::GetInstance()->LoadSceneFile(path.c_str(), &scene));
    // The loaded scene has its own root, and TearDown is left with a null one, so this test calls
    // the exit itself at its end.
    root = nullptr;
    cIP2_2DP* shipped = scene.GetRoot();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(UICallback_InGameHUD(shipped, 1), 1u);
    // Entry prints the names it cannot find, so an empty list means that the scene has them all.
    EXPECT_TRUE(world.prints.empty()) << (world.prints.empty() ? "" : world.prints[0]);
    EXPECT_NE(dynamic_cast<cIP2_2DHux*>(scene.GetItemByName("HUX_Wind")), nullptr);
    EXPECT_NE(dynamic_cast<cIP2_2DWeaponPanel*>(scene.GetItemByName("WeaponPanel")), nullptr);
    for (const char* text : kTextItems)
        EXPECT_NE(dynamic_cast<cIP2_2DTxt*>(scene.GetItemByName(text)), nullptr) << text;
    cache->FirstTurnOpened = 1;
    world.turnInProgress = true;
    world.turnTime = 29.5f;
    world.wind = 0.3f;
    for (int i = 0; i < 5; ++i)
        UICallback_InGameHUD(shipped, 2);
    EXPECT_EQ(GetHudState(), kHud_InTurn);
    EXPECT_EQ(static_cast<cIP2_2DTxt*>(scene.GetItemByName("TXT_TurnTime_01"))->GetText(), "30");
    EXPECT_EQ(static_cast<cIP2_2DHux*>(scene.GetItemByName("HUX_Wind"))->GetAnimQueue().back(), "WindSpeedr03");
    EXPECT_TRUE(IsPauseMenuHidden());
    EXPECT_TRUE(IsWeaponPanelClosed());
    UICallback_InGameHUD(shipped, 3);
}

namespace
{
// What the panel's open hook saw: the team it was given and the HUD's answer for the panel's team.
std::vector<std::pair<int32_t, int32_t>> g_openedFor;
// Asks for the panel's team inside the hook, which catches an owner that is set only after the
// hook has run.
void HeardOpened(cIP2_2DWeaponPanel&, int32_t team)
{
    g_openedFor.emplace_back(team, GetWeaponPanelTeam());
}
} // namespace

// Input 25 opens the panel only for its user's team when that team is the one playing and in play,
// and only once the HUD is past its start, the flow idle and no invite locking the input.
TEST_F(InGameHudTest, TheWeaponPanelInputOpensThePanelOnlyForThePlayingTeam)
{
    // The hooks are shared by all panels, so the earlier ones are kept and put back at the end.
    const cIP2_2DWeaponPanel::Hooks before = cIP2_2DWeaponPanel::GetHooks();
    cIP2_2DWeaponPanel::Hooks hooks;
    hooks.opened = &HeardOpened;
    cIP2_2DWeaponPanel::SetHooks(hooks);
    MakeFullScene();
    auto* panel = Add<cIP2_2DWeaponPanel>("WeaponPanel", cIP2_2DWeaponPanel::kType);
    // Team 0 is the one playing in every row. The first row meets all the conditions and each
    // later row breaks a single one, so a failure names the condition that was not checked.
    const struct
    {
        int32_t inputTeam;
        bool inPlay, flowBusy, inviteLock, opens;
    } cases[] = {
        {0, true, false, false, true},   {1, true, false, false, false}, {0, false, false, false, false},
        {0, true, true, false, false},   {0, true, false, true, false},
        // A user of no team, while no team owns the panel.
        {-1, true, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "team " << c.inputTeam << " in play " << c.inPlay << " busy "
                                        << c.flowBusy << " invite " << c.inviteLock);
        ResetInGameHud();
        g_openedFor.clear();
        world.inputTeam = c.inputTeam;
        world.inPlay[0] = c.inPlay;
        // A busy flow and an invite lock are left off until the turn is reached, so that they are
        // tested against the panel input alone and cannot hold up the HUD's opening steps.
        world.flowBusy = false;
        cache->InviteInputLock = 0;
        IntoTurn();
        ASSERT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Closed);
        world.flowBusy = c.flowBusy;
        cache->InviteInputLock = c.inviteLock ? 1 : 0;
        cIP2_2DSystem::GetInstance()->m_LastInputType = 25;
        Update();
        EXPECT_EQ(panel->GetState() != cIP2_2DWeaponPanel::kState_Closed, c.opens);
        if (c.opens)
        {
            ASSERT_EQ(g_openedFor.size(), 1u);
            EXPECT_EQ(g_openedFor[0], std::make_pair(c.inputTeam, c.inputTeam)) << "the owner is set before the hook";
        }
        else
            EXPECT_TRUE(g_openedFor.empty());
        EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_LastInputType, 0u) << "each input is acted on once";
        UICallback_InGameHUD(root, 3);
    }
    world.inPlay[0] = true;
    world.flowBusy = false;
    cIP2_2DWeaponPanel::SetHooks(before);
}

// One press is acted on once. Read again by an update in which the HUD is not the top scene (so
// the input outlives the update), after the panel has come open, it leaves the panel open; the
// next press closes it.
TEST_F(InGameHudTest, OnePanelPressSeenByTwoUpdatesOpensThePanelOnce)
{
    MakeFullScene();
    auto* panel = Add<cIP2_2DWeaponPanel>("WeaponPanel", cIP2_2DWeaponPanel::kType);
    world.inputTeam = 0;
    IntoTurn();
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    // The panel slides only while the UI runs; the UI's clock is the process's, put back after.
    struct RunningUi
    {
        explicit RunningUi(cIP2_FrameClock& c) : clock(c), mode(c.m_PlayMode) { clock.SetPlayMode(2); }
        ~RunningUi() { clock.SetPlayMode(mode); }
        cIP2_FrameClock& clock;
        const int32_t mode;
    } running(ui->GetClock());
    // While another scene is on top the update leaves m_LastInputType as it was, so the next
    // update meets the same 25 again.
    world.topScene = false;
    ui->m_LastInputType = 25;
    Update();
    ASSERT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Opening);
    // Steps the panel directly, without a HUD update, so the repeated press is not read before the
    // panel is fully open. The limit keeps a panel that never opens from hanging the test.
    for (int frame = 0; frame < 200 && panel->GetState() != cIP2_2DWeaponPanel::kState_Open; ++frame)
        panel->Step(1.0f);
    ASSERT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Open);
    Update();
    EXPECT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Open) << "the one press closed the panel it opened";
    EXPECT_EQ(GetWeaponPanelTeam(), 0);

    world.topScene = true;
    // Writing 25 again is a new press, though the value is the same; now that the HUD is the top
    // scene it is also taken by the update.
    ui->m_LastInputType = 25;
    Update();
    EXPECT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Closing) << "a second press closes it";
}

// Before the first turn opens the panel input is not the HUD's to act on.
TEST_F(InGameHudTest, TheWeaponPanelInputWaitsForTheFirstTurn)
{
    MakeFullScene();
    auto* panel = Add<cIP2_2DWeaponPanel>("WeaponPanel", cIP2_2DWeaponPanel::kType);
    world.inputTeam = 0;
    Enter();
    Update(2);
    // The same input opens the panel for team 0 once in a turn, so only this state accounts for
    // the refusal.
    ASSERT_EQ(GetHudState(), kHud_WaitFirstTurn);
    cIP2_2DSystem::GetInstance()->m_LastInputType = 25;
    Update();
    EXPECT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Closed);
}

// The panel button's release, handed to the UI's input as the user manager hands it, is the HUD's
// input 25: the panel opens for that user's team, and the release is acted on once. The HUD's
// input groups are its own switches: a pause menu opened and closed, and the HUD's exit, leave
// the UI's buttons working for the HUD and for the screens after it.
TEST_F(InGameHudTest, ThePanelButtonReleasedThroughTheUiInputOpensThePanelAfterAPause)
{
    // The controls are numbers chosen for this test and bound below to the actions the HUD's
    // inputs come from, so the whole way from control to HUD is run.
    constexpr int32_t kPanelButton = 40;
    constexpr int32_t kPanelAction = 15;
    constexpr int32_t kPauseButton = 41;
    constexpr int32_t kPauseAction = 11;
    {
        // The UI the HUD reads its input from, for this test.
        cIP2_2DSystem ui;
        ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
        ASSERT_EQ(cIP2_2DSystem::GetInstance(), &ui);
        ui.SetActiveScene(&scene);
        cIP2_InputSystem& input = ui.GetInputSystem();
        input.BindAction(kPanelAction, kPanelButton, true);
        input.BindAction(kPauseAction, kPauseButton, true);
        // Switched off first, so that finding it on after the turn begins proves the HUD did it.
        ui.SetLastInputRecording(false);
        MakeFullScene();
        auto* panel = Add<cIP2_2DWeaponPanel>("WeaponPanel", cIP2_2DWeaponPanel::kType);
        world.inputTeam = 0;
        cache->HudEnabled = 1;
        IntoTurn();
        EXPECT_TRUE(ui.IsRecordingLastInput()) << "the HUD records the inputs it acts on";
        EXPECT_TRUE(cIP2_InputGroups::IsEnabled(24, 0));
        EXPECT_FALSE(cIP2_InputGroups::IsEnabled(11, 0));

        // The pause button, pressed and let go twice.
        for (int32_t open : {1, 0})
        {
            input.OnControlValue(0, kPauseButton, 1.0f);
            input.OnControlValue(0, kPauseButton, 0.0f);
            Update();
            ASSERT_EQ(cache->HudInputLocked, open) << (open != 0 ? "the pause menu is open" : "and closed again");
            EXPECT_EQ(cIP2_InputGroups::IsEnabled(15, 11), open != 0);
            input.OnControlValue(0, kPauseButton, 0.0f);
        }
        EXPECT_FALSE(cIP2_InputGroups::IsEnabled(15, 11));

        // The press alone gives the HUD no input; the input 25 appears when the control goes back
        // to zero.
        input.OnControlValue(0, kPanelButton, 1.0f);
        Update();
        EXPECT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Closed) << "a press is not yet the input";
        input.OnControlValue(0, kPanelButton, 0.0f);
        EXPECT_EQ(ui.m_LastInputType, 25u);
        Update();
        EXPECT_NE(panel->GetState(), cIP2_2DWeaponPanel::kState_Closed);
        EXPECT_EQ(GetWeaponPanelTeam(), 0);
        EXPECT_EQ(ui.m_LastInputType, 0u) << "taken by the HUD";

        // The exit is run here, while this UI still exists, so that its effect on the input groups
        // and the bound buttons can be checked.
        UICallback_InGameHUD(root, 3);
        EXPECT_FALSE(cIP2_InputGroups::IsEnabled(24, 0)) << "every group off at the exit";
        for (int32_t user : {0, 11})
        {
            const cIP2_InputAction* action = input.GetUser(user)->FindBoundAction(kPanelButton);
            ASSERT_NE(action, nullptr);
            EXPECT_FALSE(action->IsDisabled()) << "user " << user << "'s button still acts after the HUD";
        }
        // The scene belongs to the fixture and outlives this UI, so the two are parted before the
        // UI is destroyed.
        ui.SetActiveScene(nullptr);
    }
    // The repeat state is static and would otherwise carry this test's presses into later ones.
    cIP2_InputSystem::ClearRepeatState();
}

// Leaving the scene frees the two input locks (applied at the second) and drops a fade in flight.
TEST_F(InGameHudTest, LeavingTheSceneClearsItsTwoInputLocksAndItsFade)
{
    MakeFullScene();
    Enter();
    HudFadeToBlack();
    ASSERT_TRUE(IsHudFadeBusy());
    // Code 9 is a separate step from the exit, 3. It clears lock 3 without applying it, then lock
    // 1 with applying, so the input is worked out once, after both are gone.
    EXPECT_EQ(UICallback_InGameHUD(root, 9), 1u);
    EXPECT_EQ(world.locks, (std::vector<std::string>{"3-", "1-!"}));
    EXPECT_FALSE(IsHudFadeBusy());
}

// Entry tells the front end the player came from a match that has not yet ended cleanly, and
// starts the commentary box as already sliding out.
TEST_F(InGameHudTest, EntryMarksTheMatchAndParksTheCommentaryBoxSlidingOut)
{
    MakeFullScene();
    // Set to values other than zero so that the clearing on entry can be seen.
    cache->ScorePostPending = 1;
    cache->ScorePost1State = 2;
    cache->ScorePost2State = 3;
    Enter();
    EXPECT_EQ(world.vars, (std::vector<std::string>{"NUI_CleanExitFromGame=0", "NUI_CameFromGame=1"}));
    EXPECT_EQ(cache->ScorePostPending, 0);
    EXPECT_EQ(cache->ScorePost1State, 0);
    EXPECT_EQ(cache->ScorePost2State, 0);
    const cIP2_2DEvent* out = Item("MNU_Commentary_01")->GetEventSystem()->GetEvent(9);
    EXPECT_TRUE(out->m_active);
    EXPECT_EQ(out->m_time_offset, 18.0f);
    EXPECT_EQ(out->m_last_time, 18.0f);
    EXPECT_FALSE(Item("FullscreenFade")->IsActive());
}

// While creatures are placed the clock runs outside a turn: it pulses unless the hot seat runs,
// which shows "00"; a match of type 1 counts the round up with hundredths.
TEST_F(InGameHudTest, ThePlacingClockAndTheCountingRoundClock)
{
    MakeFullScene();
    const struct
    {
        bool hotSeat;
        const char* text;
        float scale;
    } cases[] = {{false, "04", 1.25f}, {true, "00", 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hotSeat);
        ResetInGameHud();
        world.placing = true;
        world.hotSeat = c.hotSeat;
        world.turnTime = 3.75f;
        Enter();
        Update(2);
        EXPECT_EQ(Text("TXT_TurnTime_01"), c.text);
        EXPECT_EQ(Item("TXT_TurnTime_01")->GetScale()[0], c.scale);
        UICallback_InGameHUD(root, 3);
    }
    // Both flags would still change the turn clock, so they are dropped before the round clock is
    // looked at.
    world.placing = world.hotSeat = false;
    ResetInGameHud();
    world.matchType = 1;
    world.roundPlayed = 0.0f;
    Enter();
    Update();
    EXPECT_EQ(Text("TXT_RoundTime_01"), "00:00.00") << "a counting round shows its start";
    // 75.5 seconds is 1 minute and 15.50 seconds. The counting clock shows hundredths, which the
    // clock that counts down leaves out.
    world.roundPlayed = 75.5f;
    Update();
    EXPECT_EQ(Text("TXT_RoundTime_01"), "01:15.50");
}

// The back input closes the open pause menu unless a dialog or the settings page is up.
TEST_F(InGameHudTest, TheBackInputClosesThePauseMenuUnlessAPageIsUpOnIt)
{
    MakeFullScene();
    IntoTurn();
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    ui->m_LastInputType = 22;
    Update();
    ASSERT_EQ(cache->HudInputLocked, 1);
    // Input 12 is the back button's. With the page up the press belongs to the page, so the menu
    // below has to stay open.
    Item("MNU_Settings_Master")->SetActive(true);
    ui->m_LastInputType = 12;
    Update();
    EXPECT_EQ(cache->HudInputLocked, 1) << "the settings page takes the back input";
    Item("MNU_Settings_Master")->SetActive(false);
    ui->m_LastInputType = 12;
    Update();
    EXPECT_EQ(cache->HudInputLocked, 0);
    EXPECT_TRUE(IsPauseMenuHidden());
    EXPECT_TRUE(Item("MNU_HUD")->IsActive());
}

// Quitting a network match leaves its session with the quit's reason and ends the turn.
TEST_F(InGameHudTest, QuittingANetworkMatchLeavesItsSession)
{
    MakeFullScene();
    world.network = true;
    IntoTurn();
    // Unlike the quit request, this call leaves at once, with no update in between. The 9 is the
    // number of the MNU_Quit event that starts; the session is left with reason 8, so the two must
    // not be mixed up.
    QuitMatchFromHud(9);
    EXPECT_EQ(world.leaveReasons, (std::vector<uint32_t>{8u}));
    EXPECT_EQ(world.turnsEndedForQuit, 1);
    EXPECT_EQ(cache->LeavingMatch, 1);
    EXPECT_FALSE(Item("MNU_Master")->IsActive());
    EXPECT_TRUE(Item("MNU_Quit")->GetEventSystem()->GetEvent(9)->m_active);
}

// A health change sets the bar's target on one update and the bar covers a quarter of the way
// on each update after; the bars never measure against a total smaller than the largest seen.
TEST_F(InGameHudTest, ABarCoversAQuarterOfTheWayToItsTargetEachUpdate)
{
    MakeFullScene();
    IntoTurn();
    Update(100);
    cIP2_2DP* bar = Item("MNU_HealthBar_02");
    ASSERT_EQ(bar->GetScale()[0], 1.0f);
    // The target becomes 50/100 = 0.5. The first step goes from 1 to 1 - 0.5/4 = 0.875, the next
    // to 0.875 - 0.375/4 = 0.78125; both are exact in binary, so they can be compared without a
    // tolerance.
    world.health[1] = 50;
    world.healthChanged = true;
    Update();
    EXPECT_EQ(bar->GetScale()[0], 1.0f) << "the target is set after this update's step";
    Update();
    EXPECT_EQ(bar->GetScale()[0], 0.875f);
    Update();
    EXPECT_EQ(bar->GetScale()[0], 0.78125f);
    // Both teams fall together, so the current largest is 25 as well. Measured against that the
    // bar would be full; against the 100 seen before it is a quarter.
    world.health[0] = world.health[1] = 25;
    world.healthChanged = true;
    Update(200);
    EXPECT_NEAR(bar->GetScale()[0], 0.25f, 1e-4f) << "25 of the 100 seen at the start";
}

// Opening the pause menu rebuilds the focus list from the menu, so the pad moves over the menu's
// buttons rather than over what the HUD showed before.
TEST_F(InGameHudTest, ThePauseMenuTakesTheFocusListWhenItOpens)
{
    MakeFullScene();
    cIP2_2DP* resume = Item("BTN_Resume");
    // The button has to sit under the pause menu, since the focus list is built from the menu's
    // own items.
    ASSERT_TRUE(Item("MNU_Pause")->AddChild(resume));
    resume->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
    IntoTurn();
    // A negative index means that the button is not in the list, which shows the later find comes
    // from opening the menu.
    ASSERT_LT(scene.GetFocusSystem().FindCandidate(resume), 0);
    cIP2_2DSystem::GetInstance()->m_LastInputType = 22;
    Update();
    ASSERT_FALSE(IsPauseMenuHidden());
    EXPECT_GE(scene.GetFocusSystem().FindCandidate(resume), 0);
}

// A platform pause request met by a dialog is dropped, not kept for later; in the round's first
// end step neither the pause input nor the exported opener opens the menu.
TEST_F(InGameHudTest, ARefusedPauseIsDroppedAndTheRoundsEndRefusesIt)
{
    MakeFullScene();
    IntoTurn();
    Item("MNU_SurrenderDialog")->SetActive(true);
    // The platform's request comes through the match and not as a UI input, but it meets the same
    // refusal while a dialog shows.
    world.pauseRequest = true;
    Update();
    EXPECT_EQ(cache->HudInputLocked, 0);
    EXPECT_FALSE(world.pauseRequest) << "taken even though refused";
    Item("MNU_SurrenderDialog")->SetActive(false);
    Update();
    EXPECT_EQ(cache->HudInputLocked, 0) << "not replayed once the dialog goes";

    StageHudState(kHud_RoundOverStart);
    cIP2_2DSystem::GetInstance()->m_LastInputType = 22;
    Update();
    EXPECT_EQ(cache->HudInputLocked, 0);
    // The update above may have moved the HUD on to the next state, so the first end step is
    // staged again before the direct call.
    StageHudState(kHud_RoundOverStart);
    OpenPauseMenu();
    EXPECT_EQ(cache->HudInputLocked, 0);
    EXPECT_TRUE(IsPauseMenuHidden());
}

// The pulse's bounds: from 5 s down to a tenth of a second; below, and past zero, the clock is plain.
TEST_F(InGameHudTest, ThePulseRunsFromFiveSecondsDownToATenth)
{
    MakeFullScene();
    // 5.75 and 4.75 are at the same point of their second, so the plain clock at 5.75 comes from
    // the upper bound alone. 0.05 still rounds up to "01" but no longer pulses, and a negative
    // time is shown as "00".
    const struct
    {
        float time;
        const char* text;
        uint32_t colour;
        float scale;
    } cases[] = {
        {5.75f, "06", 0xFFFFFFFFu, 1.0f}, {4.75f, "05", 0x7F7FFFFFu, 1.25f},
        {0.05f, "01", 0xFFFFFFFFu, 1.0f}, {-0.5f, "00", 0xFFFFFFFFu, 1.0f},
    };
    IntoTurn();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        world.turnTime = c.time;
        Update();
        EXPECT_EQ(Text("TXT_TurnTime_01"), c.text);
        EXPECT_EQ(Item("TXT_TurnTime_01")->GetColour(), c.colour);
        EXPECT_EQ(Item("TXT_TurnTime_01")->GetScale()[0], c.scale);
    }
}
