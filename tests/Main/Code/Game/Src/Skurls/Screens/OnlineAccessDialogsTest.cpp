// The online access and local-switch dialogs as traces over a lobby whose requests answer at
// scripted times and a portal the test answers: each run ends with one event on "MNU_Master",
// and the verification's verdicts reach only the names that still read as they were sent.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "../Gui/GuiTableWriter.h"
#include "../Online/QuietPlatformKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "FocusableItemKit.h"
#include "SteppedScreenClock.h"
#include "Skurls/Creature/SkurlNameGenerator.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/OnlineAccessDialogs.h"
#include "Skurls/Screens/SearchDialogSteps.h"
#include "host/DataPage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// Runs the two dialog callbacks one frame at a time, where message 1 enters a dialog, 2 updates it
// and 3 leaves it. Time comes from a stepped clock that Step moves on by this constant after each
// update, and the lobby finishes its requests by comparing that clock with scripted times. The
// portal keeps each request until the test answers it with verdicts. Step notes the event playing
// on the master item when the final state is first reached: 9 for cancelled, 10 for failed, 11 for
// no permission and 12 for success. Lobby, portal and dialogs share global state, so Restart
// clears it between cases.
constexpr float kStep = 1.0f / 60.0f;
constexpr uint32_t kHiddenNamesFlag = 1u << 7;

// A lobby whose access requests run until the clock reaches their answer's time, then end with
// its error; a request with no scripted answer ends at once without one. "refuse" keeps a
// request from starting.
class AccessLobby final : public NetSetup
{
public:
    struct Answer
    {
        // A reading of the stepped clock and not a duration: 0.3 means 0.3 seconds after the clock
        // was installed, whenever the request began. The default 0 has already passed at the first
        // poll.
        float at = 0.0f;
        uint32_t error = kError_None;
    };
    // There is no timer behind a request; it finishes when somebody polls this. The first call at
    // or past the scripted time ends the request and publishes its error, which is why the two
    // fields it writes are mutable.
    bool IsActive() const override
    {
        if (m_running && SearchDialogSteps::Now() >= m_answer.at)
        {
            m_running = false;
            m_error = m_answer.error;
        }
        return m_running;
    }
    // The error of the last request that ended. A newly started request does not clear it, so it
    // tells nothing about the new one until IsActive has returned false.
    uint32_t GetLastError() const override { return m_error; }
    bool RequestOnlineAccess() override { return Start("online", online); }
    bool RequestPlayAccess(bool leaderboard) override { return Start(leaderboard ? "leaderboard" : "play", play); }
    // Recorded and nothing more: a running request keeps running until its scripted time.
    void RequestCancel() override { calls.push_back("cancel"); }

    // Used up from the front, one for each request that starts. With {0.3, Offline} queued once,
    // the first request fails and a second one succeeds.
    std::deque<Answer> online, play;
    std::vector<std::string> calls;
    bool refuse = false;

private:
    bool Start(const char* name, std::deque<Answer>& answers)
    {
        // Calling IsActive here first closes a request whose time has passed, so that one does not
        // block the next. A refused start leaves no trace in calls and uses up no answer.
        if (refuse || IsActive())
            return false;
        calls.push_back(name);
        // The default answer, due at time 0 without an error, covers the case of an empty queue
        // and replaces what the last request left.
        m_answer = Answer{};
        if (!answers.empty())
        {
            m_answer = answers.front();
            answers.pop_front();
        }
        m_running = true;
        return true;
    }
    mutable bool m_running = false;
    mutable uint32_t m_error = kError_None;
    Answer m_answer;
};

// The portal: keeps the awaited requests for the test to answer.
class RecordingPortal final : public QuietPlatform
{
public:
    // Both arguments are kept. Answering the kept Gopher is seen by the dialog that holds its own
    // copy, which is how the tests decide when and how a request ends.
    HRESULT SendAwaitedPortalRequest(const HuxPlatform::DataPage& page, const HuxPlatform::Gopher& answer) override
    {
        pages.push_back(page);
        answers.push_back(answer);
        return S_OK;
    }
    // The texts of the last request's "TextList", in order.
    std::vector<std::string> SentTexts() const
    {
        std::vector<std::string> texts;
        std::vector<HuxPlatform::DataPage> list;
        // "no list" keeps a request that was never sent, or was sent without a list, apart from
        // one that carried an empty list; the latter gives an empty vector.
        if (pages.empty() || !pages.back().GetPages("TextList", &list))
            return {"no list"};
        for (const HuxPlatform::DataPage& item : list)
        {
            // Stays "-" for an item that has no "Text", so a missing text shows up in the
            // comparison instead of being dropped.
            std::string text = "-";
            item.GetString("Text", &text);
            texts.push_back(text);
        }
        return texts;
    }
    std::vector<HuxPlatform::DataPage> pages;
    std::vector<HuxPlatform::Gopher> answers;
};

// One verdict of the portal's answer.
struct Verdict
{
    // A verdict written as {} passes its name, so a vector created with just a size is an answer
    // that passes everything.
    bool pass = true;
    bool restricted = false;
    const char* text = nullptr;
};

HuxPlatform::DataPage VerdictPage(const Verdict& verdict)
{
    HuxPlatform::DataPage page("TextVerifyResult");
    page.SetBool("Pass", verdict.pass);
    page.SetBool("Restricted", verdict.restricted);
    // With a null text the field is left out altogether, which is how a failed verdict without a
    // replacement is made.
    if (verdict.text != nullptr)
        page.SetString("Text", verdict.text);
    return page;
}

HuxPtr<HuxScript::Datum> SchemeTree(const std::string& name)
{
    // The name is put between quotes as it is, so it must not contain a quote itself.
    return SchemeTestKit::Parse("Scheme = { Name = \"" + name + "\"; Default = 0; TurnTime = \"60\"; }");
}

class OnlineAccessDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::SetModule(&portal);
        // Another case may have built the random name list under its own language: these cases need it
        // built from the texts loaded here.
        SkurlNameGenerator::ReleaseInstance();
        // "Zed" is the one entry in the list of random names, so a generated name can be compared
        // exactly.
        folder.Write("texts.bin", GuiTableWriter::LanguageFile({{"Gui.Custom", "Custom"},
                                                                  {"Gui.RandomSkurlNames", "Zed"}}));
        Gui::LoadLanguage("scripts:/texts.bin");
        SchemeList::SetCatalogue(&catalogue);
        SchemeList::SetStorage(&storage);
        SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic"});
        scene.Initialise(0);
        master = MakeFocusableItem(scene, cIP2_2DPoly::kType, 2, "MNU_Master");
        // Created up front because Restart writes m_active through GetEvent without a null check.
        for (int32_t event = 9; event <= 12; ++event)
            master->GetOrCreateEventSystem()->GetOrCreateEvent(event);
        cancel = MakeFocusableItem(scene, cIP2_2DButton::kType, 3, "BTN_Cancel");
        flow.SetCurrentScene(&shown);
        scene.SetFlowScene(&shown);
        Restart();
    }
    void TearDown() override
    {
        // Both dialogs are left while the lobby, the portal module and the scheme list are still
        // in place; the shared services are taken down after that.
        Leave();
        SchemeTestKit::ShutdownSchemeList();
        SkurlNameGenerator::ReleaseInstance();
        Gui::ResetLanguages();
        // The module pointer refers to the portal member, so it is cleared before the fixture goes
        // away.
        Platform::SetModule(nullptr);
    }
    // Both dialogs left and everything they touch back at its start, for the next case.
    void Leave()
    {
        // Leaving is done even for a dialog that was never entered. It resets the dialog's status,
        // which lives outside the fixture and would carry over into the next case.
        UICallback_OnlineAccessDialog(scene.GetRoot(), 3);
        UICallback_SwitchToLocalDialog(scene.GetRoot(), 3);
        teams->ClearTeams();
        Platform::ResetInvite();
        FrontEndMarks::Get().Reset();
        ResetFrontEndBytes();
        SteppedScreenClock::Uninstall();
    }
    void Restart()
    {
        Leave();
        SteppedScreenClock::Install();
        // The old lobby is released before the new one is made. Assigning directly would construct
        // the second while the first still existed, and both would be the process's NetSetup for a
        // moment.
        lobby.Reset();
        lobby = new AccessLobby;
        portal.pages.clear();
        portal.answers.clear();
        for (int32_t event = 9; event <= 12; ++event)
            master->GetEventSystem()->GetEvent(event)->m_active = false;
        // Entering the local switch turns this button off, so a later case would otherwise find it
        // inactive.
        cancel->SetActive(true);
        ui.m_LastInputType = 0;
        m_endEvent = 0;
        // Negative as long as no end has been seen, so a run that never finishes also fails the
        // check against its earliest time.
        m_endTime = -1.0f;
    }

    void AddTeam(const char* name, std::vector<const char*> creatures)
    {
        UserTeam team;
        team.SetTeamName(XString(name));
        for (uint32_t i = 0; i < creatures.size(); ++i)
            team.SetSkurlName(i, XString(creatures[i]));
        // The assertion returns from this helper alone; the calling test goes on with the team
        // missing.
        ASSERT_TRUE(teams->AddTeam(team));
    }
    void AddUserScheme(const char* name) { SchemeList::AddUserScheme(0, SchemeTree(name)); }

    // The event the dialog started as it reached its final state; 0 while it has not.
    int32_t EndEvent() const { return m_endEvent; }
    // One update, the clock then moved on.
    void Step(uint32_t (*dialog)(cIP2_2DP*, uint32_t), uint32_t final)
    {
        ASSERT_EQ(dialog(scene.GetRoot(), 2), 1u);
        // Taken once, at the first update that shows the final state. The final state may start
        // event 9 again on later updates, and without this guard that would overwrite the real
        // outcome.
        if (m_endEvent == 0 && Status(dialog).state == final)
        {
            // Read before the clock moves on, so it is the time the finishing update itself saw.
            m_endTime = SteppedScreenClock::Seconds();
            for (int32_t event = 9; event <= 12; ++event)
                if (Playing(event))
                    m_endEvent = event;
        }
        // Moved on after the update, so the first update after Restart runs at time 0 and the
        // update with index n at about n / 60 seconds.
        SteppedScreenClock::Seconds() += kStep;
    }
    static OnlineAccessDialogs::Status Status(uint32_t (*dialog)(cIP2_2DP*, uint32_t))
    {
        // The callback's address decides which dialog's status is read; anything but the access
        // dialog is taken as the local switch.
        return dialog == &UICallback_OnlineAccessDialog ? OnlineAccessDialogs::GetAccessStatus()
                                                        : OnlineAccessDialogs::GetSwitchStatus();
    }
    // The access dialog entered and stepped until it ends or the frames run out; the portal's
    // first request answered with the verdicts (success) when given.
    void RunAccess(const std::vector<Verdict>* verdicts, uint32_t frames = 120)
    {
        ASSERT_EQ(UICallback_OnlineAccessDialog(scene.GetRoot(), 1), 1u);
        // The default 120 frames are two seconds. Running out of frames is no failure here; the
        // caller sees it as an EndEvent of 0.
        for (uint32_t f = 0; f < frames && m_endEvent == 0; ++f)
        {
            Step(&UICallback_OnlineAccessDialog, 9);
            // The test for pending makes sure that the request is answered once and not again on
            // the following frames. A null verdicts pointer leaves it unanswered, whereas an empty
            // vector answers success with no pages.
            if (verdicts != nullptr && !portal.answers.empty() &&
                portal.answers.front().GetResult() == HuxPlatform::kResult_Pending)
            {
                // The pages go in before the result is set, so that the dialog finds a complete
                // answer when it sees success.
                for (const Verdict& verdict : *verdicts)
                    portal.answers.front().AddAnswerPage(VerdictPage(verdict));
                portal.answers.front().Answer(HuxPlatform::kResult_Success);
            }
        }
    }
    bool Playing(int32_t event) const
    {
        const cIP2_2DEventSys* events = master->GetEventSystem();
        return events != nullptr && events->GetEvent(event) != nullptr && events->GetEvent(event)->m_active;
    }
    void PressCancel()
    {
        // The focus system is rebuilt so that it knows the button's present state. The button must
        // be active before this is called, or focusing it would fail the assertion.
        scene.GetFocusSystem().Rebuild(nullptr);
        ASSERT_TRUE(scene.GetFocusSystem().FocusItem(cancel, 0));
        ui.m_LastInputType = 11;
    }
    std::string TeamName(uint32_t t) const { return static_cast<const char*>(teams->GetTeam(t)->GetDisplayTeamName()); }
    std::string Creature(uint32_t t, uint32_t i) const
    {
        return static_cast<const char*>(teams->GetTeam(t)->GetDisplaySkurlName(i));
    }
    static std::string SchemeName(uint32_t s)
    {
        XString name;
        SchemeList::GetDisplayName(s, &name);
        return static_cast<const char*>(name);
    }

    GameTestKit::ScratchFolder folder;
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeTestKit::MemoryStorage storage;
    SchemeTestKit::SignedInPlayers players;
    UserTeamMan* teams = UserTeamMan::GetInstance();
    RecordingPortal portal;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
    cIP2_2DP* master = nullptr;
    cIP2_2DP* cancel = nullptr;
    // Reset and made anew for each case; while it is empty there is no NetSetup instance at all.
    HuxPtr<AccessLobby> lobby;
    int32_t m_endEvent = 0;
    float m_endTime = -1.0f;
};
} // namespace

TEST_F(OnlineAccessDialogsTest, AccessEndsWithTheEventOfItsOutcome)
{
    struct Case
    {
        const char* name;
        std::deque<AccessLobby::Answer> online, play;
        bool leaderboard;
        HuxPlatform::Result portalResult;
        int32_t event;
        uint32_t subCode;
        std::vector<std::string> calls;
        uint32_t requestsSent;
        // The earliest time the dialog may end. A granted access takes at least 0.5 seconds
        // although its requests finish at once, while the missing permission may end it from 0.1
        // seconds on.
        float earliest;
    };
    // The first two error cases bracket the retry: Offline at 0.3 seconds leads to a second
    // "online" request, the same error at 0.7 ends the dialog with event 10. Missing permission is
    // not asked again even at 0.1 seconds.
    const Case cases[] = {
        {"granted", {}, {}, false, HuxPlatform::kResult_Success, 12, 0, {"online", "play"}, 1, 0.5f},
        {"an early error is asked again", {{0.3f, NetSetup::kError_Offline}}, {}, false, HuxPlatform::kResult_Success,
         12, 0, {"online", "online", "play"}, 1, 0.5f},
        {"a late error fails", {{0.7f, NetSetup::kError_Offline}}, {}, false, HuxPlatform::kResult_Success, 10,
         NetSetup::kError_Offline, {"online"}, 0, 0.7f},
        {"no permission", {}, {{0.1f, NetSetup::kError_NoPermission}}, false, HuxPlatform::kResult_Success, 11,
         NetSetup::kError_NoPermission, {"online", "play"}, 0, 0.1f},
        {"leaderboard access skips the verification", {}, {}, true, HuxPlatform::kResult_Success, 12, 0,
         {"online", "leaderboard"}, 0, 0.5f},
        {"the portal refuses", {}, {}, false, HuxPlatform::kResult_Failure, 10, OnlineAccessDialogs::kSub_Failed,
         {"online", "play"}, 1, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        AddTeam("Reds", {"Ann", "Bob", "Cid", "Dee"});
        lobby->online = c.online;
        lobby->play = c.play;
        FrontEndMarks::Get().LeaderboardAccess = c.leaderboard ? 1 : 0;
        // Set in advance so that the check below can see it cleared. It must survive a granted
        // access, event 12, and be 0 after any other outcome.
        GetFrontEndBytes().leaderboardTime = 1;
        // One verdict for each text sent: the team's name, its four creatures and each scheme.
        // With one team and "Classic" that makes 6.
        const std::vector<Verdict> pass(5 + SchemeList::GetCount());
        if (c.portalResult == HuxPlatform::kResult_Success)
            RunAccess(&pass);
        else
        {
            // Stepped by hand because RunAccess can answer nothing but success.
            ASSERT_EQ(UICallback_OnlineAccessDialog(scene.GetRoot(), 1), 1u);
            for (uint32_t f = 0; f < 120 && m_endEvent == 0; ++f)
            {
                Step(&UICallback_OnlineAccessDialog, 9);
                if (!portal.answers.empty())
                    portal.answers.front().Answer(c.portalResult);
            }
        }
        EXPECT_EQ(EndEvent(), c.event);
        EXPECT_EQ(OnlineAccessDialogs::GetAccessStatus().subCode, c.subCode);
        EXPECT_EQ(lobby->calls, c.calls);
        EXPECT_EQ(portal.pages.size(), c.requestsSent);
        EXPECT_GE(m_endTime, c.earliest);
        EXPECT_EQ(FrontEndMarks::Get().LeaderboardAccess, 0u) << "cleared once asked for";
        EXPECT_EQ(GetFrontEndBytes().leaderboardTime, c.event == 12 ? 1u : 0u);
        EXPECT_EQ(TeamName(0), "Reds");
        // The final state repeats the cancelled event while the flow is free, and exit resets.
        Step(&UICallback_OnlineAccessDialog, 9);
        EXPECT_TRUE(Playing(9));
        UICallback_OnlineAccessDialog(scene.GetRoot(), 3);
        EXPECT_EQ(OnlineAccessDialogs::GetAccessStatus().state, 0u);
        EXPECT_EQ(GetFrontEndBytes().resultsEntryAllowed, 1u);
    }
}

TEST_F(OnlineAccessDialogsTest, TheVerificationSendsEveryTeamThenEverySchemeAndAppliesTheVerdicts)
{
    AddTeam("Reds", {"Ann", "Bob", "Cid", "Dee"});
    AddTeam("Blues", {"Eve", "Fay", "Gus", "Hal"});
    AddUserScheme("Mine");
    ASSERT_EQ(SchemeList::GetCount(), 2u);
    // In the order the texts go out: the first team with its four creatures, the second likewise,
    // then the schemes. The name of team t is at 5 * t and its creature i at 5 * t + 1 + i, so the
    // last entry of the second row, index 9, speaks of "Hal".
    const std::vector<Verdict> verdicts = {
        {true, false, "ignored"}, {false, false, "Amy"}, {false, true, "ignored"}, {}, {}, // Reds
        {false, false, "Teal"},   {},                    {},                      {}, {false, false, nullptr},
        {},                                            // the built-in scheme passes
        {false, false, "Ours"},                        // the user's scheme is renamed
    };
    RunAccess(&verdicts);
    EXPECT_EQ(EndEvent(), 12);
    EXPECT_EQ(portal.SentTexts(), (std::vector<std::string>{"Reds", "Ann", "Bob", "Cid", "Dee", "Blues", "Eve", "Fay",
                                                            "Gus", "Hal", SchemeName(0), "Mine"}));
    EXPECT_STREQ(portal.pages.at(0).GetForm(), "PortalTextVerify");
    // The verdict passes, so its text "ignored" is not taken over. The second creature shows the
    // other precedence: a restricted name is replaced by a generated one even when a replacement
    // text came with it.
    EXPECT_EQ(TeamName(0), "Reds");
    EXPECT_EQ(Creature(0, 0), "Amy");
    EXPECT_EQ(Creature(0, 1), "Zed") << "restricted: a generated name";
    EXPECT_EQ(Creature(0, 2), "Cid");
    EXPECT_EQ(TeamName(1), "Teal");
    EXPECT_EQ(Creature(1, 3), "Hal") << "an empty replacement leaves the name shown as it was";
    EXPECT_EQ(SchemeName(1), "Ours");
}

TEST_F(OnlineAccessDialogsTest, AGamerWhoHidesUserNamesHasEveryNameReplaced)
{
    // Seats a gamer with the hidden-names flag as user 0 before the dialog runs. All verdicts pass
    // in this test, so the replaced names come from the flag and not from the portal.
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(100, kHiddenNamesFlag), 0), 0);
    AddTeam("Reds", {"Ann", "Bob", "Cid", "Dee"});
    AddUserScheme("Mine");
    const std::vector<Verdict> pass(5 + SchemeList::GetCount());
    RunAccess(&pass);
    EXPECT_EQ(EndEvent(), 12);
    EXPECT_EQ(TeamName(0), "Zed");
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Creature(0, i), "Zed") << i;
    // The scheme gets the loaded text of "Gui.Custom", while team and creatures get generated
    // names.
    EXPECT_EQ(SchemeName(1), "Custom");
}

TEST_F(OnlineAccessDialogsTest, WithNoTeamsAndNoUserSchemesTheListHoldsOnlyTheBuiltInScheme)
{
    // The list is shut down and connected again without loading "Classic", so it holds no schemes
    // and, with no teams either, there is nothing to verify.
    SchemeTestKit::ShutdownSchemeList();
    SchemeList::SetCatalogue(&catalogue);
    SchemeList::SetStorage(&storage);
    ASSERT_EQ(SchemeList::GetCount(), 0u);
    // Empty but not null, so RunAccess still answers the request with success and zero verdicts,
    // which matches the zero texts sent.
    const std::vector<Verdict> none;
    RunAccess(&none);
    EXPECT_EQ(EndEvent(), 12);
    // An empty vector and not "no list": the request is sent even though its list has no items.
    EXPECT_EQ(portal.SentTexts(), std::vector<std::string>{});
}

// The answer belongs to the texts sent: a name changed meanwhile keeps its change, and an
// answer of another length changes nothing and fails.
TEST_F(OnlineAccessDialogsTest, VerdictsReachOnlyTheNamesAsSentAndAShortAnswerFails)
{
    struct Case
    {
        const char* name;
        bool renameFirst;
        bool addTeam;
        // The request carries 6 texts, five for the team and one for "Classic", so 5 and 7 are the
        // nearest lengths that do not match.
        size_t verdicts;
        int32_t event;
        const char* firstTeam;
        const char* firstCreature;
    };
    const Case cases[] = {
        {"renamed meanwhile", true, false, 6, 12, "Mine now", "Amy"},
        {"a team added meanwhile", false, true, 6, 12, "Reds", "Ann"},
        {"one short", false, false, 5, 10, "Reds", "Ann"},
        {"one too many", false, false, 7, 10, "Reds", "Ann"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        AddTeam("Reds", {"Ann", "Bob", "Cid", "Dee"});
        ASSERT_EQ(UICallback_OnlineAccessDialog(scene.GetRoot(), 1), 1u);
        // Stops as soon as the request is out and leaves it unanswered, which opens the gap in
        // which the names are changed.
        for (uint32_t f = 0; f < 60 && portal.answers.empty(); ++f)
            Step(&UICallback_OnlineAccessDialog, 9);
        ASSERT_EQ(portal.answers.size(), 1u);
        if (c.renameFirst)
        {
            // The verdict for the team's name no longer meets "Reds" and is dropped, but the
            // creature "Ann" still reads as sent and becomes "Amy". The comparison is made name by
            // name.
            UserTeam renamed = teams->GetTeamCopy(0);
            renamed.SetVerifiedTeamName(XString("Mine now"));
            teams->SetTeam(0, renamed);
        }
        if (c.addTeam)
        {
            // Listed first, the new team takes the place the portal's first verdict speaks of.
            std::vector<UserTeam> kept = {teams->GetTeamCopy(0)};
            // The teams are rebuilt with "Greens" at index 0 and "Reds" moved to 1. The verdicts
            // speak of positions, and neither team has the sent names at its position, so both
            // stay unchanged and the dialog still ends with event 12.
            teams->ClearTeams();
            AddTeam("Greens", {"Ivy", "Joe", "Kit", "Lou"});
            ASSERT_TRUE(teams->AddTeam(kept[0]));
        }
        std::vector<Verdict> verdicts(c.verdicts);
        verdicts[0] = {false, false, "Teal"};
        verdicts[1] = {false, false, "Amy"};
        for (const Verdict& verdict : verdicts)
            portal.answers.front().AddAnswerPage(VerdictPage(verdict));
        portal.answers.front().Answer(HuxPlatform::kResult_Success);
        for (uint32_t f = 0; f < 60 && m_endEvent == 0; ++f)
            Step(&UICallback_OnlineAccessDialog, 9);
        EXPECT_EQ(EndEvent(), c.event);
        const uint32_t reds = c.addTeam ? 1 : 0;
        EXPECT_EQ(TeamName(reds), c.firstTeam);
        EXPECT_EQ(Creature(reds, 0), c.firstCreature);
        if (c.addTeam)
        {
            EXPECT_EQ(TeamName(0), "Greens");
            EXPECT_EQ(Creature(0, 0), "Ivy");
        }
        if (c.event == 10)
        {
            EXPECT_EQ(OnlineAccessDialogs::GetAccessStatus().subCode, OnlineAccessDialogs::kSub_Failed);
        }
    }
}

TEST_F(OnlineAccessDialogsTest, CancelInAnyStateEndsInTheSameUpdateAndDropsAPendingInvite)
{
    struct Case
    {
        const char* name;
        // The state to cancel in, as numbered by GetAccessStatus. The rows are not in running
        // order: the online request goes from 1 to 3, the play request from 2 to 4, then come 6
        // and 8.
        uint32_t state;
        bool lobbyActive;
    };
    const Case cases[] = {
        {"start", 0, false},         {"asking for online access", 1, false}, {"online access running", 3, true},
        {"asking to play", 2, false}, {"play access running", 4, true},      {"verifying", 6, false},
        {"waiting for the invite", 8, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        FrontEndMarks& marks = FrontEndMarks::Get();
        marks.InviteAcceptance = 1;
        Platform::SetInviteAcceptance(Platform::kAcceptance_WaitForPermissions);
        switch (c.state)
        {
        case 1:
            // A lobby that starts no request holds the dialog at asking.
            lobby->refuse = true;
            break;
        case 3:
            // 100 seconds lie far beyond the 60 frames stepped below, so the request is certainly
            // still running at the cancel.
            lobby->online = {{100.0f, NetSetup::kError_None}};
            break;
        case 2:
            lobby->online = {{0.0f, NetSetup::kError_None}};
            break;
        case 4:
            lobby->play = {{100.0f, NetSetup::kError_None}};
            break;
        case 8:
        {
            marks.WaitForInviteRequest = 1;
            HuxPlatform::Gopher request = HuxPlatform::Gopher::Open();
            // A request that answers success is what keeps the dialog waiting for the invite; any
            // answer other than that would let it end before the cancel.
            request.Answer(HuxPlatform::kResult_Success);
            Platform::SetInviteRequest(request);
            break;
        }
        default:
            break;
        }
        ASSERT_EQ(UICallback_OnlineAccessDialog(scene.GetRoot(), 1), 1u);
        for (uint32_t f = 0; f < 60 && OnlineAccessDialogs::GetAccessStatus().state != c.state; ++f)
        {
            // The refusal must come after the online request has started. Set any earlier it would
            // hold the dialog in state 1; set here it blocks just the play request, and the dialog
            // stays in 2.
            if (c.state == 2 && OnlineAccessDialogs::GetAccessStatus().state == 3)
                lobby->refuse = true;
            if (c.state == 8 && !portal.answers.empty() &&
                portal.answers.front().GetResult() == HuxPlatform::kResult_Pending)
            {
                // State 8 lies behind the verification, so that has to be passed first. With no
                // teams the one text sent is "Classic", and one passing verdict answers it.
                portal.answers.front().AddAnswerPage(VerdictPage({}));
                portal.answers.front().Answer(HuxPlatform::kResult_Success);
            }
            Step(&UICallback_OnlineAccessDialog, 9);
        }
        ASSERT_EQ(OnlineAccessDialogs::GetAccessStatus().state, c.state);
        // Drops the requests made on the way, so that what remains is the cancelling update's own
        // call. A "cancel" is expected in states 3 and 4, where a lobby request is running.
        lobby->calls.clear();
        PressCancel();
        Step(&UICallback_OnlineAccessDialog, 9);
        EXPECT_EQ(EndEvent(), 9);
        EXPECT_EQ(OnlineAccessDialogs::GetAccessStatus().subCode, OnlineAccessDialogs::kSub_Cancelled);
        EXPECT_EQ(lobby->calls, c.lobbyActive ? std::vector<std::string>{"cancel"} : std::vector<std::string>{});
        EXPECT_EQ(marks.InviteAcceptance, 0u);
        EXPECT_EQ(Platform::GetInviteAcceptance(), Platform::kAcceptance_None);
        EXPECT_EQ(Platform::GetInviteState(), Platform::UIINVITE_PROCEEDFLAG_CANCEL);
        EXPECT_EQ(ui.m_LastInputType, 0u) << "one press is seen once";
    }
}

TEST_F(OnlineAccessDialogsTest, AnAcceptedInviteMovesOnWhenAccessIsGivenAndIsWaitedFor)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    marks.InviteAcceptance = 1;
    Platform::SetInviteAcceptance(Platform::kAcceptance_WaitForPermissions);
    HuxPlatform::Gopher request = HuxPlatform::Gopher::Open();
    request.Answer(HuxPlatform::kResult_Success);
    Platform::SetInviteRequest(request);
    // No teams are held, so the verdicts cover the schemes alone.
    const std::vector<Verdict> none(SchemeList::GetCount());
    RunAccess(&none, 60);
    EXPECT_EQ(EndEvent(), 0) << "waits while the invite's request answers success";
    EXPECT_EQ(Platform::GetInviteAcceptance(), Platform::kAcceptance_JoinLobby);
    EXPECT_EQ(marks.InviteAcceptance, 0u);
    EXPECT_EQ(marks.WaitForInviteRequest, 1u);
    // The wait lasts as long as the request says success. Changing it to running releases the
    // dialog, which must then end with event 12 within five updates.
    request.Answer(HuxPlatform::kResult_Running);
    for (uint32_t f = 0; f < 5 && m_endEvent == 0; ++f)
        Step(&UICallback_OnlineAccessDialog, 9);
    EXPECT_EQ(EndEvent(), 12);
    UICallback_OnlineAccessDialog(scene.GetRoot(), 3);
    // The waiting mark is still set when the dialog ends; leaving the dialog clears it.
    EXPECT_EQ(marks.WaitForInviteRequest, 0u);
}

TEST_F(OnlineAccessDialogsTest, WithoutALobbyServiceAccessFailsAsAServiceFailure)
{
    lobby.Reset();
    ASSERT_EQ(NetSetup::GetInstance(), nullptr);
    // Ten frames are about 0.17 seconds, less than the time in which an early error is asked
    // again, so the missing service has to fail at once.
    RunAccess(nullptr, 10);
    EXPECT_EQ(EndEvent(), 10);
    EXPECT_EQ(OnlineAccessDialogs::GetAccessStatus().subCode, NetSetup::kError_ServiceFailure);
}

TEST_F(OnlineAccessDialogsTest, TheLocalSwitchFailsOnTheFirstUpdateAfter35SecondsUnlessCancelled)
{
    for (const bool cancelFirst : {false, true})
    {
        SCOPED_TRACE(cancelFirst ? "cancelled" : "timed out");
        Restart();
        ASSERT_EQ(UICallback_SwitchToLocalDialog(scene.GetRoot(), 1), 1u);
        EXPECT_FALSE(cancel->IsActive()) << "the switch offers no cancel of its own";
        // Entering the switch has just turned the button off, and PressCancel needs an active
        // button to put the focus on.
        cancel->SetActive(true);
        // 35 seconds at 60 frames are about 2100 updates, the last of them just short of the
        // limit. The cancelled run stops after 600, or 10 seconds, well before the timeout.
        const uint32_t frames = cancelFirst ? 600 : static_cast<uint32_t>(35.0f / kStep);
        for (uint32_t f = 0; f < frames; ++f)
            Step(&UICallback_SwitchToLocalDialog, 6);
        EXPECT_EQ(EndEvent(), 0) << "nothing ends it before";
        if (cancelFirst)
            PressCancel();
        Step(&UICallback_SwitchToLocalDialog, 6);
        // The second update absorbs the rounding of a clock summed up from float steps, which may
        // put the limit one frame later. In the cancelled run the end is already noted and this
        // update does not change it.
        Step(&UICallback_SwitchToLocalDialog, 6);
        EXPECT_EQ(EndEvent(), cancelFirst ? 9 : 10);
        EXPECT_EQ(OnlineAccessDialogs::GetSwitchStatus().subCode,
                  cancelFirst ? OnlineAccessDialogs::kSub_Cancelled : OnlineAccessDialogs::kSub_Failed);
        EXPECT_LE(m_endTime, 35.0f + 2 * kStep);
    }
}
