// The one-against-one and matchmaking searches as traces over two machines of one session in
// one process (host and rival, each its own lobby and scene, a stepped clock): from the search
// to the host's "EnterGame" read on both machines, the host's own broadcast looped back to it;
// a server restart in each waiting state; cancel while idle and busy; words the rival must not
// take; host rules it cannot read; and the matchmaking dialog's reports for a ranked search.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Landscape/LandscapeKit.h"
#include "../Online/LoopbackKit.h"
#include "FocusableItemKit.h"
#include "SteppedScreenClock.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/MatchFinder.h"
#include "Skurls/Online/RivalRules.h"
#include "Skurls/Screens/FourPlayerSearchDialogs.h"
#include "Skurls/Screens/PlayerSearchDialogs.h"
#include "Skurls/Screens/SearchDialogSteps.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
// The session is opened under this code, which makes this member the host. The other code must
// differ, as one test sends a word under it to pass for a member that is not the host.
constexpr uint64_t kHostCode = 0x1001;
constexpr uint64_t kRivalCode = 0x2002;
// One frame of the stepped clock. Frame counts in the tests turn into seconds through it: 130
// frames are about 2.17 s and 400 about 6.67 s.
constexpr float kStep = 1.0f / 60.0f;

// Keeps each report as one line of text, in the order the reports arrive, so a test can compare
// the whole trace at once. Both machines write into the same list.
class RecordingAnalytics final : public SearchDialogSteps::AnalyticsSink
{
public:
    void Event(const char* name, const char* category, const char* label, int32_t value) override
    {
        // A null label is written as "-", which keeps it apart from an empty one. A ranked search
        // with no label and the value -1 reads "event RankedSearch MatchmakingSearch - -1".
        lines.push_back(std::string("event ") + name + " " + category + " " + (label != nullptr ? label : "-") + " " +
                        std::to_string(value));
    }
    // The measured time is dropped, so the expected lines do not depend on how many frames a
    // search took.
    void Timing(const char* name, const char* category, int64_t) override
    {
        lines.push_back(std::string("timing ") + name + " " + category);
    }
    void Error(const char* text) override { lines.push_back(std::string("error ") + text); }
    std::vector<std::string> lines;
};

// One machine's dialog scene.
struct DialogScene
{
    DialogScene()
    {
        scene.Initialise(0);
        master = MakeFocusableItem(scene, cIP2_2DPoly::kType, 2, "MNU_Master");
        // The events must exist beforehand: Playing answers false for a missing one, and the tests
        // that clear m_active between rounds use GetEvent's result without a null check.
        for (int32_t event = 9; event <= 14; ++event)
            master->GetOrCreateEventSystem()->GetOrCreateEvent(event);
        cancel = MakeFocusableItem(scene, cIP2_2DButton::kType, 3, "BTN_Cancel");
    }
    // A missing event system or event counts as not playing, so a false answer alone does not show
    // that the event exists. Tests that run several rounds on one scene clear m_active themselves,
    // or an event from the round before would still be seen.
    bool Playing(int32_t event) const
    {
        const cIP2_2DEventSys* events = master->GetEventSystem();
        return events != nullptr && events->GetEvent(event) != nullptr && events->GetEvent(event)->m_active;
    }
    cIP2_2DScene scene;
    cIP2_2DP* master = nullptr;
    cIP2_2DP* cancel = nullptr;
};

// Runs both machines in one process over shared parts: one generator, one UI system, one flow and
// one wire. Before a machine's dialog is called, that machine's Use() has to be the latest one, or
// the callback would run with the other machine current.
class SearchDialogTraceTest : public ::testing::Test
{
protected:
    using Callback = uint32_t (*)(cIP2_2DP*, uint32_t);

    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        SteppedScreenClock::Install();
        GameVars::Create();
        RLGRules::GetCurrent() = RLGRules();
        generator = LandscapeKit::MakeByClassId<RandomLandscapeGenerator>(CLSID_RandomLandscapeGenerator);
        ASSERT_TRUE(generator);
        cache = MakeCache();
        ASSERT_TRUE(cache);
        // Both dialog scenes are tied to the same flow scene, and this comes before any dialog is
        // entered.
        flow.SetCurrentScene(&shown);
        for (DialogScene* dialog : {&hostScene, &rivalScene})
            dialog->scene.SetFlowScene(&shown);
        wire.Open(kHostCode);
    }
    // The exit message goes to both dialogs first, while the generator, the cache and the game
    // variables are still there; only then are those taken down. It uses the callback the test
    // entered last, or the default one if it entered none.
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i)
        {
            Machine(i).Use();
            callback(Scene(i).scene.GetRoot(), 3);
        }
        generator->SetSuspended(false);
        Platform::SetModule(nullptr);
        SteppedScreenClock::Uninstall();
        cache.Reset();
        generator = nullptr;
        RLGRules::GetCurrent() = RLGRules();
        GameVars::Destroy();
    }
    LoopbackKit::Machine& Machine(int i) { return i == 0 ? host : rival; }
    DialogScene& Scene(int i) { return i == 0 ? hostScene : rivalScene; }
    // The state is looked up by the scene's root, so each machine's dialog answers for itself
    // although both run the same callback.
    int32_t State(int i) { return GetSearchDialogState(Scene(i).scene.GetRoot()); }

    // Remembers the dialog, because Step and TearDown send their messages to the same callback,
    // then sends the entry message 1 to the host and after it to the rival.
    void Enter(Callback dialog)
    {
        callback = dialog;
        for (int i = 0; i < 2; ++i)
        {
            Machine(i).Use();
            ASSERT_EQ(callback(Scene(i).scene.GetRoot(), 1), 1u);
        }
    }
    // One frame on both machines: the ready manager, the dialog, the host's options carried to
    // the rival, the generator and the clock.
    void Step(uint32_t frames = 1)
    {
        for (uint32_t f = 0; f < frames; ++f)
        {
            // The host goes first in every frame. The rival can therefore meet a word the host
            // sent in the same frame, and anything the process holds only once is reached by the
            // host before the rival.
            for (int i = 0; i < 2; ++i)
            {
                Machine(i).Use();
                Machine(i).lobby->Step();
                ASSERT_EQ(callback(Scene(i).scene.GetRoot(), 2), 1u);
            }
            // GetCurrentTable works on the selected table, so both lobbies select table 0 before
            // the copy. The copy comes after both dialogs ran: the rival sees the host's options
            // one frame later. It also overwrites the rival's table each frame, so a test that
            // wants to spoil the options must change the host's.
            host.lobby->SetOptionTable(0);
            rival.lobby->SetOptionTable(0);
            rival.lobby->GetCurrentTable() = host.lobby->GetCurrentTable();
            // The generator and the clock are shared, so they advance once per frame, outside the
            // loop over the machines. Inside it they would run at double speed.
            generator->UpdateEveryFrame(kStep);
            SteppedScreenClock::Seconds() += kStep;
        }
    }
    // Both machines past the search, their session gathered.
    void Gather()
    {
        // Three frames take both dialogs to state 2, where they wait on the search. Both searches
        // then end without an error (0) before the next frame, so both dialogs meet the end in
        // that same frame.
        Step(3);
        ASSERT_EQ(State(0), 2);
        ASSERT_EQ(State(1), 2);
        host.lobby->EndSearch(0);
        rival.lobby->EndSearch(0);
        Step();
    }
    // Looks before it steps, so a machine already in the state costs no frame. A state entered and
    // left within one frame is missed. The assertion leaves only this helper, and the calling test
    // goes on after a failure.
    void StepUntil(int machine, int32_t state, uint32_t most = 400)
    {
        for (uint32_t f = 0; f < most && State(machine) != state; ++f)
            Step();
        ASSERT_EQ(State(machine), state);
    }

    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    LandscapeKit::FakeWorld world;
    HuxPtr<RandomLandscapeGenerator> generator;
    HuxPtr<NUI_Cache> cache;
    // The members from here down are built in this order: the UI system and the flow exist before
    // the dialog scenes, whose constructors already make items and events.
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    DialogScene hostScene, rivalScene;
    // Must stay above the two machines, which are constructed with it; members are destroyed in
    // reverse, so the wire also outlives them.
    LoopbackKit::Wire wire;
    LoopbackKit::Machine host{wire, kHostCode, "host"};
    LoopbackKit::Machine rival{wire, kRivalCode, "rival"};
    Callback callback = &UICallback_Search1v1PlayersDialog;
};

TEST_F(SearchDialogTraceTest, OneAgainstOneGoesFromTheSearchToEnterGameOnBothMachines)
{
    Enter(&UICallback_Search1v1PlayersDialog);
    Gather();
    // Five frames are enough for the rival to say it is ready, and too few for the host to send
    // its word, so the two waiting states can be read side by side.
    StepUntil(1, 11, 5);
    EXPECT_EQ(State(0), 7) << "the host published and waits for everyone";
    EXPECT_EQ(State(1), 11) << "the rival said it is ready and waits for the host";
    EXPECT_EQ(host.roams, 1u);
    EXPECT_EQ(rival.roams, 1u);
    EXPECT_EQ(host.lobby->GetMatchAttr(NetSetup::kAttr_NumPlayers2), 1u);
    EXPECT_EQ(host.lobby->GetMatchAttr(NetSetup::kAttr_SchemeBeginner), 1u);
    EXPECT_EQ(host.lobby->matchAttrSends, 1u);

    // The host sends its word once the ready counter passed 180, and reads its own copy back.
    StepUntil(0, 13);
    StepUntil(1, 13);
    EXPECT_GT(host.lobby->readyCounter, 180u);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        // State 13 is reached on success and on failure alike, so the state alone proves little.
        // The event tells them apart: 12 starts the match, 11 shows the service failure.
        EXPECT_TRUE(Scene(i).Playing(12));
        EXPECT_FALSE(Scene(i).Playing(11));
        // The word has been taken off the queue on both machines, the host's looped-back copy
        // included.
        EXPECT_EQ(Machine(i).Waiting("EnterGame"), 0u);
    }
    // Both machines build the host's land.
    ASSERT_NE(generator->GetMadeRules(), nullptr);
    host.lobby->SetOptionTable(0);
    EXPECT_EQ(generator->GetMadeRules()->GetSeedText(), host.lobby->GetOptionChoiceName(LobbyRulesKey::kSeedText, 0));
    // Waiting more than 3 s, each machine asked everyone's ready state again.
    for (int i = 0; i < 2; ++i)
    {
        const std::vector<std::string>& calls = Machine(i).lobby->calls;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "resend"), calls.end()) << i;
    }
}

TEST_F(SearchDialogTraceTest, TheRivalKeepsWaitingForAWordItMustNotTake)
{
    Enter(&UICallback_Search1v1PlayersDialog);
    Gather();
    StepUntil(1, 11, 5);
    const struct
    {
        const char* label;
        uint64_t sender;
        uint32_t value;
        size_t length;
    } cases[] = {
        {"holding 2", kHostCode, 2, 4},
        {"from a member that is not the host", kRivalCode, 1, 4},
        {"of 3 bytes", kHostCode, 1, 3},
        {"of 5 bytes", kHostCode, 1, 5},
    };
    // A good word comes from the host, holds 1 and is 4 bytes long; each case breaks exactly one
    // of these. Only the rival is run, and the clock stands still, so the host cannot send its
    // real word meanwhile. The empty queue shows that a refused word is used up and does not stand
    // in front of the next case.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        wire.Deliver(c.sender, "EnterGame", LoopbackKit::Word(c.value, c.length));
        rival.Use();
        rival.lobby->Step();
        callback(rivalScene.scene.GetRoot(), 2);
        EXPECT_EQ(State(1), 11);
        EXPECT_EQ(rival.Waiting("EnterGame"), 0u);
    }
}

TEST_F(SearchDialogTraceTest, HostRulesTheRivalCannotReadEndTheSearchAsAServiceFailure)
{
    Enter(&UICallback_Search1v1PlayersDialog);
    Gather();
    StepUntil(1, 11, 5);
    host.lobby->SetOptionTable(0);
    // The spoiled seed text is put in the host's table, and the single Step after it carries it to
    // the rival. Only then is the word delivered, so the rival acts on it with the unreadable
    // rules already in place.
    host.lobby->GetCurrentTable().Find(LobbyRulesKey::kSeedText)->choices[0].name = "not a seed";
    Step();
    wire.Deliver(kHostCode, "EnterGame", LoopbackKit::Word(1));
    Step(2);
    EXPECT_EQ(State(1), 13);
    EXPECT_TRUE(rivalScene.Playing(11));
    EXPECT_FALSE(rivalScene.Playing(12));
}

TEST_F(SearchDialogTraceTest, AServerRestartInEachWaitingStateSearchesAgain)
{
    for (const int32_t waiting : {2, 11})
    {
        SCOPED_TRACE(waiting);
        Enter(&UICallback_Search1v1PlayersDialog);
        Step(3);
        if (waiting == 11)
        {
            host.lobby->EndSearch(0);
            rival.lobby->EndSearch(0);
            StepUntil(1, 11, 5);
        }
        ASSERT_EQ(State(1), waiting);
        // Taken just before the restart, because entering the dialog may have moved the counter;
        // only the difference matters.
        const uint32_t clockRestarts = rival.lobby->searchClockRestarts;
        MatchmakingStatus status;
        status.restartMatchMaking = true;
        rival.lobby->SetLobbyMembers(status);
        rival.Use();
        // Single callbacks instead of Step show each move by itself: the restart flag leads to
        // state 4, and once the flag is gone and the search has ended the next call goes to state
        // 0, from where the dialog searches again.
        callback(rivalScene.scene.GetRoot(), 2);
        EXPECT_EQ(State(1), 4);
        rival.lobby->SetLobbyMembers(MatchmakingStatus());
        rival.lobby->EndSearch(0);
        callback(rivalScene.scene.GetRoot(), 2);
        EXPECT_EQ(State(1), 0);
        EXPECT_EQ(rival.lobby->searchClockRestarts, clockRestarts) << "a restart keeps the search clock";
        // Both machines are left with no search running and no recorded calls, so the round for
        // state 11 starts like the one for state 2. In the first round the searches were never
        // ended on the host.
        for (int i = 0; i < 2; ++i)
        {
            Machine(i).Use();
            callback(Scene(i).scene.GetRoot(), 3);
            Machine(i).lobby->calls.clear();
            Machine(i).lobby->EndSearch(0);
        }
    }
}

TEST_F(SearchDialogTraceTest, CancelLeavesWhileIdleAndStopsABusySearchOnlyWhenTheServerAllows)
{
    const struct
    {
        const char* label;
        bool busy;
        bool showCancel;
        const char* call; // null: nothing asked of the lobby
    } cases[] = {
        {"idle", false, false, "leave"},
        {"busy, cancel shown", true, true, "cancel"},
        {"busy, cancel hidden", true, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Enter(&UICallback_Search1v1PlayersDialog);
        rival.Use();
        rival.lobby->searching = c.busy;
        MatchmakingStatus status;
        status.showCancelButton = c.showCancel;
        rival.lobby->SetLobbyMembers(status);
        // Cleared after entry, so the list holds only what the press asks of the lobby.
        rival.lobby->calls.clear();
        rivalScene.scene.GetFocusSystem().Rebuild(nullptr);
        ASSERT_TRUE(rivalScene.scene.GetFocusSystem().FocusItem(rivalScene.cancel, 0));
        ui.m_LastInputType = 11;
        callback(rivalScene.scene.GetRoot(), 2);
        // The press is used up in all three cases, even when the cancel is hidden and the lobby is
        // asked nothing, so it cannot act on a later frame.
        EXPECT_EQ(ui.m_LastInputType, 0u);
        const std::vector<std::string> want = c.call != nullptr ? std::vector<std::string>{c.call}
                                                                : std::vector<std::string>{};
        EXPECT_EQ(rival.lobby->calls, want);
        callback(rivalScene.scene.GetRoot(), 3);
        rival.lobby->searching = false;
    }
}

TEST_F(SearchDialogTraceTest, ARankedMatchmakingSearchReportsItsTimingUnderAnEmptyLabelPair)
{
    RecordingAnalytics analytics;
    for (int i = 0; i < 2; ++i)
    {
        // Mode and slots are set before entry, so the dialog finds a ranked search with both
        // players already matched.
        Machine(i).lobby->SetSearchMode(1);
        MatchmakingStatus status;
        status.matchingComplete = true;
        status.slots[0].slotInUse = status.slots[0].playerFound = true;
        status.slots[1].slotInUse = status.slots[1].playerFound = true;
        Machine(i).lobby->SetLobbyMembers(status);
    }
    Enter(&UICallback_Matchmaking);
    Gather();
    StepUntil(0, 13);
    StepUntil(1, 13);
    // Event numbers belong to the dialog: 13 ends this search well, but means "gathered" in the
    // four-player search and "no players found" in the quick match.
    EXPECT_TRUE(hostScene.Playing(13));
    EXPECT_TRUE(rivalScene.Playing(13));
    // Two lines of each kind, as both machines report to the one sink. The order counts: both
    // events come before the first timing.
    const std::vector<std::string> want = {
        "event RankedSearch MatchmakingSearch - -1",
        "event RankedSearch MatchmakingSearch - -1",
        "timing _ MatchmakingSearch",
        "timing _ MatchmakingSearch",
    };
    EXPECT_EQ(analytics.lines, want);
}
// The four-player search carries the host's rules in the lobby options: both machines start
// on the host's land, and options naming a theme past this machine's list end the rival's
// search as a service failure (event 11) instead.
TEST_F(SearchDialogTraceTest, FourPlayersStartOnTheHostsOptionsOrFailOnOptionsThatNameNoLand)
{
    // The spoiled round comes last, since it leaves an extra theme in the host's table that a good
    // round would pick up.
    for (const bool spoiled : {false, true})
    {
        SCOPED_TRACE(spoiled ? "spoiled" : "as sent");
        Enter(&UICallback_SearchFree4AllPlayersDialog);
        Step(3);
        host.lobby->EndSearch(0);
        rival.lobby->EndSearch(0);
        Step(2);
        EXPECT_TRUE(hostScene.Playing(13)) << "gathered";
        Step(130); // past the 2 s wait; the host publishes
        if (spoiled)
        {
            host.lobby->SetOptionTable(0);
            LobbyOption* theme = host.lobby->GetCurrentTable().Find(LobbyRulesKey::kTheme);
            ASSERT_NE(theme, nullptr);
            // The new choice is selected by its index, one past the old end. With three themes it
            // becomes choice 3, while the machine's own list stops at 2.
            theme->choices.push_back({XString("elsewhere"), 0});
            theme->selected = int32_t(theme->choices.size()) - 1;
        }
        Step(400);
        EXPECT_EQ(rivalScene.Playing(12), !spoiled);
        EXPECT_EQ(rivalScene.Playing(11), spoiled);
        // The host starts its match in both rounds; bad options stop only the rival, which has to
        // read them.
        EXPECT_TRUE(hostScene.Playing(12));
        if (!spoiled)
        {
            ASSERT_NE(generator->GetMadeRules(), nullptr);
            host.lobby->SetOptionTable(0);
            EXPECT_EQ(generator->GetMadeRules()->GetWorldSeed(), host.lobby->GetOptionValue(LobbyRulesKey::kSeed));
            // The made rules count themes from one and the lobby option from zero: theme index 3
            // in the rules matches option 2.
            EXPECT_EQ(int32_t(generator->GetMadeRules()->GetThemeIndex()) - 1, host.lobby->GetOption(LobbyRulesKey::kTheme));
            EXPECT_EQ(generator->GetMadeRules()->GetWorldSize(), 1u);
        }
        for (int i = 0; i < 2; ++i)
        {
            Machine(i).Use();
            callback(Scene(i).scene.GetRoot(), 3);
            for (int32_t event = 9; event <= 14; ++event)
                Scene(i).master->GetEventSystem()->GetEvent(event)->m_active = false;
            // Ready marks from the first round would otherwise let the second one pass without
            // either machine saying it is ready again.
            Machine(i).lobby->localReady = false;
            Machine(i).lobby->ready.clear();
        }
    }
}
class ScriptedFinder final : public MatchFinder
{
public:
    // Reading the flag clears it, so one cancel reaches only the first caller.
    bool TakeMatchmakerCancelled() override
    {
        const bool was = cancelled;
        cancelled = false;
        return was;
    }
    HuxPlatform::Result GetResult() override { return result; }
    bool cancelled = false;
    HuxPlatform::Result result = HuxPlatform::kResult_Running;
};

// The quick match's ends: the platform's own cancel, a failed search, and a search whose finder
// expired (reported as no players found).
TEST_F(SearchDialogTraceTest, QuickMatchEndsOnThePlatformsCancelAFailureOrAnExpiredFinder)
{
    const struct
    {
        const char* label;
        bool platformCancel;
        uint32_t error;
        HuxPlatform::Result finder;
        int32_t event;
    } cases[] = {
        {"cancelled by the platform", true, 0, HuxPlatform::kResult_Running, 10},
        {"service failure", false, 2, HuxPlatform::kResult_Running, 11},
        {"finder expired", false, 5, HuxPlatform::kResult_Expired, 13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ScriptedFinder finder;
        Enter(&UICallback_QuickMatchSearchDialog);
        Step(3);
        ASSERT_TRUE(rival.lobby->searching);
        // Set before the search is ended, so the dialog already finds the finder's result when it
        // meets error 5.
        finder.result = c.finder;
        if (c.platformCancel)
            finder.cancelled = true;
        else
            rival.lobby->EndSearch(c.error);
        Step(3);
        // The platform's one flag is the process's: the machine stepped first (the host) takes it.
        const DialogScene& ended = c.platformCancel ? hostScene : rivalScene;
        // Checks all six events, so the wanted one must play and no other may have started beside
        // it.
        for (int32_t event = 9; event <= 14; ++event)
            EXPECT_EQ(ended.Playing(event), event == c.event) << event;
        for (int i = 0; i < 2; ++i)
        {
            Machine(i).Use();
            callback(Scene(i).scene.GetRoot(), 3);
            for (int32_t event = 9; event <= 14; ++event)
                Scene(i).master->GetEventSystem()->GetEvent(event)->m_active = false;
            // Ends what the case left running; in the failure cases, for example, only the rival's
            // search was ended.
            Machine(i).lobby->EndSearch(0);
        }
    }
}
} // namespace

namespace
{
// A quick match that has ended (its error shown, or its match started) stays ended: a cancel
// that comes later, from the platform or the button, starts no second event on the dialog.
TEST_F(SearchDialogTraceTest, AQuickMatchThatEndedTakesNoLateCancel)
{
    ScriptedFinder finder;
    Enter(&UICallback_QuickMatchSearchDialog);
    Step(3);
    host.lobby->EndSearch(2);
    rival.lobby->EndSearch(2);
    Step(3);
    for (DialogScene* ended : {&hostScene, &rivalScene})
    {
        ASSERT_TRUE(ended->Playing(11));
        // With the error event cleared by hand, any event found active at the end must have been
        // started by a late cancel.
        ended->master->GetEventSystem()->GetEvent(11)->m_active = false;
    }
    // Both kinds of late cancel are offered together: the platform's flag here, and the press on
    // the rival's focused button below.
    finder.cancelled = true;
    rival.Use();
    rivalScene.scene.GetFocusSystem().Rebuild(nullptr);
    ASSERT_TRUE(rivalScene.scene.GetFocusSystem().FocusItem(rivalScene.cancel, 0));
    ui.m_LastInputType = 11;
    callback(rivalScene.scene.GetRoot(), 2);
    Step(3);
    for (int32_t event = 9; event <= 14; ++event)
    {
        EXPECT_FALSE(hostScene.Playing(event)) << event;
        EXPECT_FALSE(rivalScene.Playing(event)) << event;
    }
}

// The quick match's message follows the session: searching on enter, connecting once the
// session is up (written once, not every frame), searching again when it drops.
TEST_F(SearchDialogTraceTest, TheQuickMatchsMessageFollowsTheSessionAndIsWrittenOnlyOnAChange)
{
    // Made before entry, because the first text is written on entry. Only the rival has this item;
    // the host runs the same dialog without it.
    auto* message = static_cast<cIP2_2DTxt*>(
        MakeFocusableItem(rivalScene.scene, cIP2_2DTxt::kType, 9, "TXT_NetworkMessage"));
    Enter(&UICallback_QuickMatchSearchDialog);
    EXPECT_EQ(message->GetText(), "Gui.Common.Searching");
    Step(2);
    EXPECT_EQ(message->GetText(), "FE.Connecting.Title");
    // Written only when the session's state changes: a text put there since stays.
    message->SetText("kept", 0);
    Step(10);
    EXPECT_EQ(message->GetText(), "kept");
    // Dropping the session is a change of state, so the dialog writes again and replaces the text
    // that ten unchanged frames had left alone.
    wire.Close();
    Step(2);
    EXPECT_EQ(message->GetText(), "Gui.Common.Searching");
}
} // namespace
