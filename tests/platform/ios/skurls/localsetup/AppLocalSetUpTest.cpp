// The local match set-up as the player reaches it on the shipped bundle: start pressed on the
// title, then host taps: the master menu's local match entry opens the set-up screen over the
// front end's background (the first scheme in the local lobby, the first team to edit, the
// theme's front-end music and ambience playing), whose buttons add a player and the computer.
// The lobby's offline options then hold the primary user's own player, both added ones and the
// first scheme, the description the match builder makes from them has their three teams, the
// frames the program presents show each screen's panel and a row for each player (its colour
// swatch in the player's colour), a tap on a turn time in its list changes the lobby's option,
// the remove button of the second player's row removes it (the computer's row moves up into its
// place and the last row empties), a list in a row shows nothing below its rectangle, a tap in the computer's row on a skill and on a team of its
// lists gives the computer that skill and team, and Play leaves for the loading screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/DataFields/FrontEndBackgroundScene.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/LobbyMatchSetup.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "host/DisplayLink.h"
#include "host/UITouch.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"

namespace
{
constexpr int kFrameLimit = 2400;
// Frames a screen has shown before it is read or tapped: its panel has faded in.
constexpr uint32_t kSettle = 40;
constexpr uint32_t kRest = 20;

// What the front end held once the set-up screen stood over its background.
struct Arrival
{
    bool seen = false;
    std::string lobbyScheme, firstScheme, firstTeam, editedTeam;
    std::string music, ambience, frontendMusic, frontendAmbient;
    bool musicPlaying = false, ambiencePlaying = false, frontEndLoaded = false, dialogsAllowed = false;
    bool backgroundHeld = false;
};

// What the set-up held after the taps.
struct SetUpRead
{
    bool seen = false;
    uint32_t players = 0;
    std::vector<std::string> names;
    std::vector<bool> computer;
    std::string scheme;
    uint32_t teams = 0;
    std::vector<std::string> teamNames;
    std::string matchScheme;
    std::string firstPlayerTeam;
    std::string primaryName;
};

// What a pick in the turn-time list and the computer's removal changed.
struct ChoiceRead
{
    int32_t turnTimeBefore = -1, picked = -1, turnTimeAfter = -1;
    std::vector<std::string> namesAfterRemoval;
};

// What the taps in the computer's own row (after the removal, the second row) chose.
struct RowPickRead
{
    int32_t skillBefore = -1, skillPicked = -1, skillAfter = -1;
    std::string teamBefore, teamPicked, teamAfter;
    // The first player's, around both taps.
    int32_t hostSkillBefore = -1, hostSkillAfter = -1;
    std::string hostTeamBefore, hostTeamAfter;
};

constexpr int32_t kComputerRow = 1, kComputerPlayer = 1;
constexpr const char* kSecondTeam = "Second Squad";

constexpr int32_t kTurnTimeOption = 10;
constexpr int32_t kPickedRow = 1, kRemovedRow = 1;

class SetUpProbe : public TapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (shownFor < kSettle)
            return;
        if (step == kMenu && name == "MasterMenu")
        {
            hands.Grab();
            Tap(flow, "BTN_LocalMatch");
            step = kSetUpPlayer;
        }
        else if (step == kSetUpPlayer && name == "LocalSetUp" && shownFor == kSettle)
        {
            ReadArrival();
            AddSecondTeam();
            Tap(flow, "BTN_AddPlayer");
            step = kSetUpComputer;
        }
        else if (step == kSetUpComputer && name == "LocalSetUp" && shownFor >= kSettle + kRest)
        {
            Tap(flow, "BTN_AddComputer");
            step = kRead;
        }
        else if (step == kRead && name == "LocalSetUp" && shownFor >= kSettle + 2 * kRest)
        {
            ReadSetUp();
            step = kPick;
            hands.Grab();
        }
        else if (step == kPick && name == "LocalSetUp" && shownFor >= kSettle + 3 * kRest)
        {
            choice.turnTimeBefore = TurnTime();
            TapRow(flow, "LST_TurnTime", kPickedRow, nullptr);
            step = kRemove;
        }
        else if (step == kRemove && name == "LocalSetUp" && shownFor >= kSettle + 4 * kRest)
        {
            choice.turnTimeAfter = TurnTime();
            TapRow(flow, "LST_Players", kRemovedRow, "BTN_RemovePlayer");
            step = kRemoved;
        }
        else if (step == kRemoved && name == "LocalSetUp" && shownFor >= kSettle + 5 * kRest)
        {
            if (NetSetup* lobby = NetSetup::GetInstance())
                for (uint32_t p = 0; p < lobby->GetNumPlayers(); ++p)
                    choice.namesAfterRemoval.push_back(Text(lobby->GetPlayerName(int32_t(p))));
            hands.Grab();
            step = kPickSkill;
        }
        else if (step == kPickSkill && name == "LocalSetUp" && shownFor >= kSettle + 6 * kRest)
        {
            rowPick.skillBefore = Skill(kComputerPlayer);
            rowPick.hostSkillBefore = Skill(0);
            rowPick.hostTeamBefore = Team(0);
            // The computer's skill (the third) is in the list's window after the first two.
            TapInRow(flow, kComputerRow, "LST_PlayerSkill", 0);
            step = kPickTeam;
        }
        else if (step == kPickTeam && name == "LocalSetUp" && shownFor >= kSettle + 7 * kRest)
        {
            rowPick.skillAfter = Skill(kComputerPlayer);
            rowPick.teamBefore = Team(kComputerPlayer);
            // Another team than the computer's: the first, or the second when it has the first.
            const UserTeamMan* teams = UserTeamMan::GetInstance();
            const bool hasFirst = teams != nullptr && teams->GetTeam(0) != nullptr &&
                                  Text(teams->GetTeam(0)->GetDisplayTeamName()) == rowPick.teamBefore;
            TapInRow(flow, kComputerRow, "LST_PlayerTeam", hasFirst ? 1 : 0);
            step = kPicked;
        }
        else if (step == kPicked && name == "LocalSetUp" && shownFor >= kSettle + 8 * kRest)
        {
            rowPick.teamAfter = Team(kComputerPlayer);
            rowPick.hostSkillAfter = Skill(0);
            rowPick.hostTeamAfter = Team(0);
            step = kPlay;
        }
        else if (step == kPlay && name == "LocalSetUp" && shownFor >= kSettle + 9 * kRest)
        {
            Tap(flow, "BTN_Play_01");
            step = kLoading;
        }
        else if (step == kLoading && name == "LoadingRandomLandscape" && shownFor == kSettle)
        {
            loadingReached = true;
            step = kDone;
            host::DisplayLink::Main().Stop();
        }
    }

    Arrival arrival;
    SetUpRead setUp;
    ChoiceRead choice;
    RowPickRead rowPick;
    std::vector<std::string> tapped;
    bool loadingReached = false;

private:
    enum Step
    {
        kMenu,
        kSetUpPlayer,
        kSetUpComputer,
        kRead,
        kPick,
        kRemove,
        kRemoved,
        kPickSkill,
        kPickTeam,
        kPicked,
        kPlay,
        kLoading,
        kDone
    };

    void Tap(const cIP2_RFlowSystem* flow, const char* item)
    {
        if (hands.Tap(flow, item))
            tapped.push_back(item);
    }
    // A tap on a row of the named list, on the row's named item (the row itself with none); the
    // row's entry noted for a pick.
    void TapRow(const cIP2_RFlowSystem* flow, const char* listName, int32_t row, const char* itemName)
    {
        const cIP2_2DScene* scene = flow->GetCurrentScene2D();
        auto* list = scene != nullptr ? dynamic_cast<cIP2_2DList*>(scene->GetItemByName(listName)) : nullptr;
        cIP2_2DP* rowItem = list != nullptr ? list->GetRowItem(row) : nullptr;
        if (rowItem == nullptr)
            return;
        float x = list->GetX();
        const float y = list->GetY() + list->GetHeight() / 2.0f - float(list->GetRowHeight()) * (float(row) + 0.5f);
        if (itemName != nullptr)
        {
            const cIP2_2DP* item = rowItem->GetFirstChild();
            while (item != nullptr && std::string(item->GetName()).rfind(itemName, 0) != 0)
                item = item->GetNextSibling();
            if (item == nullptr)
                return;
            x += item->GetX();
        }
        else
            choice.picked = static_cast<int32_t>(rowItem->GetValue() & 0xFFFFu) - 1;
        // A pick slides a little down the row, so the list's highlight follows the finger there.
        const float h = float(list->GetRowHeight());
        const bool pick = itemName == nullptr;
        if (hands.TapAt(x, pick ? y + h * 0.2f : y, pick ? h * 0.3f : 0.0f))
            tapped.push_back(itemName != nullptr ? itemName : listName);
    }
    // A tap on a row of the named list inside a row of the players' list; the entry of the row
    // tapped noted for the pick (a skill's choice, a team's name).
    void TapInRow(const cIP2_RFlowSystem* flow, int32_t playerRow, const char* listName, int32_t row)
    {
        const cIP2_2DScene* scene = flow->GetCurrentScene2D();
        auto* players = scene != nullptr ? dynamic_cast<cIP2_2DList*>(scene->GetItemByName("LST_Players")) : nullptr;
        cIP2_2DP* rowItem = players != nullptr ? players->GetRowItem(playerRow) : nullptr;
        cIP2_2DList* list = nullptr;
        for (cIP2_2DP* item = rowItem != nullptr ? rowItem->GetFirstChild() : nullptr; item != nullptr && list == nullptr;
             item = item->GetNextSibling())
            if (std::string(item->GetName()).rfind(listName, 0) == 0)
                list = dynamic_cast<cIP2_2DList*>(item);
        cIP2_2DP* choiceRow = list != nullptr ? list->GetRowItem(row) : nullptr;
        if (choiceRow == nullptr)
            return;
        // Where the row is drawn (a list inside a row stands where the row and the list put it);
        // the finger slides a little down the row, so the list's highlight follows it there.
        const float h = float(list->GetRowHeight());
        const float x = choiceRow->GetWorldMatrix().m[3][0];
        const float y = choiceRow->GetWorldMatrix().m[3][1] + h * 0.2f;
        const uint32_t index = choiceRow->GetValue() & 0xFFFFu;
        if (std::string(listName) == "LST_PlayerSkill")
            rowPick.skillPicked = static_cast<int32_t>(index) - 1;
        else if (const UserTeamMan* teams = UserTeamMan::GetInstance(); teams != nullptr && index > 0 &&
                                                                         teams->GetTeam(index - 1) != nullptr)
            rowPick.teamPicked = Text(teams->GetTeam(index - 1)->GetDisplayTeamName());
        if (hands.TapAt(x, y, h * 0.3f))
            tapped.push_back(listName);
    }
    // The profile ships one team: the primary user makes a second, as the team screen would,
    // so that a player's team list offers a choice.
    static void AddSecondTeam()
    {
        UserTeamMan* teams = UserTeamMan::GetInstance();
        if (teams == nullptr || teams->GetNumTeams() == 0)
            return;
        UserTeam second = teams->GetTeamCopy(0);
        second.SetTeamName(kSecondTeam);
        second.SetVerifiedTeamName(kSecondTeam);
        teams->AddTeam(second);
    }
    static int32_t Skill(int32_t player)
    {
        NetSetup* lobby = NetSetup::GetInstance();
        if (lobby == nullptr)
            return -1;
        lobby->SetOptionTable(1);
        return lobby->GetOption(lobby->GetPlayerAILevelKey(player));
    }
    static std::string Team(int32_t player)
    {
        NetSetup* lobby = NetSetup::GetInstance();
        if (lobby == nullptr)
            return "";
        lobby->SetOptionTable(1);
        return Text(lobby->GetPlayerUserTeam(player, 0).GetDisplayTeamName());
    }
    static int32_t TurnTime()
    {
        NetSetup* lobby = NetSetup::GetInstance();
        if (lobby == nullptr)
            return -1;
        lobby->SetOptionTable(1);
        return lobby->GetOption(kTurnTimeOption);
    }
    static std::string Text(const XString& text) { return static_cast<const char*>(text); }
    static std::string Event(uint32_t channel, bool* playing)
    {
        const SoundResourceMan* sound = SoundResourceMan::GetInstance();
        const SoundResourceMan::MusicLayer* layer = sound != nullptr ? sound->GetMusicLayer(channel, 0) : nullptr;
        *playing = layer != nullptr && layer->instance && layer->instance->IsPlaying();
        return layer != nullptr ? Text(layer->event) : "";
    }
    void ReadArrival()
    {
        arrival.seen = true;
        NetSetup* lobby = NetSetup::GetInstance();
        const UserTeamMan* teams = UserTeamMan::GetInstance();
        if (lobby != nullptr)
        {
            lobby->SetOptionTable(1);
            arrival.lobbyScheme =
                Text(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, lobby->GetOption(NetSetup::kSchemeNameOption)));
        }
        arrival.firstScheme = Text(SchemeList::GetScheme(0).GetDisplayName());
        if (teams != nullptr && teams->GetTeam(0) != nullptr)
            arrival.firstTeam = Text(teams->GetTeam(0)->GetDisplayTeamName());
        if (const NUI_Cache* cache = NUI_Cache::GetInstance())
            arrival.editedTeam = Text(cache->EditedTeam.GetDisplayTeamName());
        arrival.music = Event(0, &arrival.musicPlaying);
        arrival.ambience = Event(1, &arrival.ambiencePlaying);
        ThemeInfo info;
        if (SUCCEEDED(ThemeMan::GetThemeInfo(WS_System::GetInstance()->GetWorldInfo().GetThemeName(), &info)))
        {
            arrival.frontendMusic = info.frontendMusic != nullptr ? info.frontendMusic : "";
            arrival.frontendAmbient = info.frontendAmbient != nullptr ? info.frontendAmbient : "";
        }
        arrival.frontEndLoaded = Platform::IsFrontEndLoaded();
        arrival.dialogsAllowed = Platform::GetDialogsAllowed();
        arrival.backgroundHeld = GetFrontEndBackgroundItem() != nullptr;
    }
    void ReadSetUp()
    {
        setUp.seen = true;
        NetSetup* lobby = NetSetup::GetInstance();
        if (lobby == nullptr)
            return;
        lobby->SetOptionTable(1);
        setUp.players = lobby->GetNumPlayers();
        for (uint32_t p = 0; p < setUp.players; ++p)
        {
            setUp.names.push_back(Text(lobby->GetPlayerName(int32_t(p))));
            setUp.computer.push_back(lobby->IsPlayerAI(int32_t(p)));
        }
        setUp.firstPlayerTeam = Text(lobby->GetPlayerUserTeam(0, 0).GetDisplayTeamName());
        setUp.primaryName = Text(UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle().GetName(false));
        setUp.scheme =
            Text(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, lobby->GetOption(NetSetup::kSchemeNameOption)));
        // The description the match start builds from the offline lobby.
        LobbyMatchSetup::Build(false);
        setUp.teams = MatchSpec::GetNumTeams();
        for (uint32_t t = 0; t < setUp.teams; ++t)
            setUp.teamNames.push_back(Text(MatchSpec::GetTeamName(t)));
        setUp.matchScheme = Text(g_CurrentScheme.GetDisplayName());
    }

    Step step = kMenu;
};

struct SetUpRun : ProgramRunKit::StagedRun
{
    SetUpProbe probe;
    std::vector<std::string> uiLog;
};

SetUpRun& SetUpRunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<SetUpRun>(kFrameLimit);
}


// The colour within a few steps, whichever order the frame keeps the red and blue bytes in.
bool ShowsColour(const ScreenFrameKit::Frame& frame, float x, float y, const uint8_t rgb[3])
{
    const uint8_t* p = frame.At(x, y);
    if (p == nullptr)
        return false;
    const auto near = [](int a, int b) { return a - b < 12 && b - a < 12; };
    const bool rgbOrder = near(p[0], rgb[0]) && near(p[2], rgb[2]);
    const bool bgrOrder = near(p[2], rgb[0]) && near(p[0], rgb[2]);
    return near(p[1], rgb[1]) && (rgbOrder || bgrOrder);
}
// A pick that took: the row picked held another choice than the one before, and it is the one
// after.
template <class T> void ExpectPickTook(const T& before, const T& picked, const T& after)
{
    EXPECT_NE(before, picked) << "pick a row that changes something";
    EXPECT_EQ(after, picked);
}
} // namespace

TEST(AppLocalSetUpTest, ArrivingInTheFrontEndReadiesTheLobbyTheTeamAndTheThemesMusic)
{
    SetUpRun& run = SetUpRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    const Arrival& a = run.probe.arrival;
    ASSERT_TRUE(a.seen) << "the set-up screen was never shown";
    EXPECT_FALSE(a.firstScheme.empty());
    EXPECT_EQ(a.lobbyScheme, a.firstScheme);
    EXPECT_EQ(a.editedTeam, a.firstTeam);
    EXPECT_EQ(a.music, a.frontendMusic);
    EXPECT_EQ(a.ambience, a.frontendAmbient);
    EXPECT_FALSE(a.music.empty());
    EXPECT_TRUE(a.musicPlaying);
    EXPECT_TRUE(a.ambiencePlaying);
    EXPECT_TRUE(a.frontEndLoaded);
    EXPECT_TRUE(a.dialogsAllowed);
    EXPECT_TRUE(a.backgroundHeld);
}

TEST(AppLocalSetUpTest, TheSetUpsButtonsFillTheOfflineOptionsTheMatchIsBuiltFrom)
{
    SetUpRun& run = SetUpRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    EXPECT_EQ(run.probe.tapped,
              std::vector<std::string>({"BTN_LocalMatch", "BTN_AddPlayer", "BTN_AddComputer", "LST_TurnTime",
                                        "BTN_RemovePlayer", "LST_PlayerSkill", "LST_PlayerTeam", "BTN_Play_01"}));
    const SetUpRead& s = run.probe.setUp;
    ASSERT_TRUE(s.seen) << "the set-up screen was never read";
    // The primary user's own player is seated first, named after its gamer; the taps add the
    // others after it.
    ASSERT_EQ(s.players, 3u);
    EXPECT_EQ(s.computer, std::vector<bool>({false, false, true}));
    EXPECT_FALSE(s.primaryName.empty());
    EXPECT_EQ(s.names, std::vector<std::string>({s.primaryName, "Player2", "CPU3"}));
    EXPECT_EQ(s.scheme, run.probe.arrival.firstScheme);
    EXPECT_EQ(s.matchScheme, s.scheme);
    ASSERT_EQ(s.teams, 3u);
    EXPECT_EQ(s.firstPlayerTeam, run.probe.arrival.firstTeam) << "the first player takes the first team";
    for (const std::string& team : s.teamNames)
        EXPECT_FALSE(team.empty());
}

TEST(AppLocalSetUpTest, TheFramesShowTheMenuAndTheSetUpScreen)
{
    SetUpRun& run = SetUpRunOnce();
    ASSERT_EQ(run.probe.hands.frames.size(), 3u);
    for (const ScreenFrameKit::Frame& frame : run.probe.hands.frames)
        ASSERT_FALSE(frame.pixels.empty());
    // The master menu's panel is 900 wide, the set-up's 1500: a point between the two edges,
    // below the master menu's side buttons and right of the set-up's, is navy on the set-up
    // screen only.
    EXPECT_TRUE(ScreenFrameKit::ShowsPanel(run.probe.hands.frames[0], 0.0f, -260.0f));
    EXPECT_FALSE(ScreenFrameKit::ShowsPanel(run.probe.hands.frames[0], 720.0f, -400.0f));
    EXPECT_TRUE(ScreenFrameKit::ShowsPanel(run.probe.hands.frames[1], 720.0f, -400.0f));
}

// With a person and the computer added, Play starts the match: the set-up leaves for the random
// landscape's loading screen.
TEST(AppLocalSetUpTest, PlayWithTheComputerAddedLeavesForTheLoadingScreen)
{
    SetUpRun& run = SetUpRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    ASSERT_TRUE(run.probe.setUp.seen);
    EXPECT_TRUE(run.probe.loadingReached) << "the loading screen was never shown";
}

// A tap on a row of the turn-time list picks that row's turn time in the lobby's options (the
// table the match is built from), and the remove button of the second player's row takes it out.
TEST(AppLocalSetUpTest, APickedChoiceRowSetsTheOptionAndARemoveButtonRemovesItsPlayer)
{
    SetUpRun& run = SetUpRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    const ChoiceRead& c = run.probe.choice;
    ASSERT_GE(c.picked, 0) << "the turn-time list's row holds no choice";
    ExpectPickTook(c.turnTimeBefore, c.picked, c.turnTimeAfter);
    const SetUpRead& s = run.probe.setUp;
    ASSERT_EQ(s.names.size(), 3u);
    EXPECT_EQ(c.namesAfterRemoval, std::vector<std::string>({s.names[0], s.names[2]}));
}

// Each player's row shows a swatch in its team colour (the first three seats red, blue and
// green); once the second is removed the computer's row, with its colour, moves up into its
// place and the last row shows the panel.
TEST(AppLocalSetUpTest, ThePlayersRowsShowTheirColoursAndARemovedPlayersRowEmpties)
{
    SetUpRun& run = SetUpRunOnce();
    ASSERT_EQ(run.probe.hands.frames.size(), 3u);
    const ScreenFrameKit::Frame& three = run.probe.hands.frames[1];
    const ScreenFrameKit::Frame& two = run.probe.hands.frames[2];
    // The swatches' centres: the players' list's left edge plus 60, on the second line of each
    // 70-unit row from the list's top at 30.
    const float x = -480.0f - 240.0f + 60.0f;
    const auto y = [](int row) { return 30.0f - 52.5f - 70.0f * float(row); };
    const uint8_t colours[3][3] = {{225, 106, 97}, {62, 154, 224}, {109, 192, 38}};
    for (int row = 0; row < 3; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_TRUE(ShowsColour(three, x, y(row), colours[row]));
    }
    EXPECT_TRUE(ShowsColour(two, x, y(0), colours[0]));
    EXPECT_TRUE(ShowsColour(two, x, y(1), colours[2]));
    EXPECT_FALSE(ShowsColour(two, x, y(2), colours[2]));
    EXPECT_TRUE(ScreenFrameKit::ShowsPanel(two, x, y(2)));
}

// A list shows only the rows inside its rectangle: with three players, the skill list of the
// third player's row draws its first two skills in that row, and nothing of the skills after
// them shows in the empty fourth row below it.
TEST(AppLocalSetUpTest, AListInAPlayersRowShowsNothingBelowItsRectangle)
{
    SetUpRun& run = SetUpRunOnce();
    ASSERT_EQ(run.probe.hands.frames.size(), 3u);
    const ScreenFrameKit::Frame& three = run.probe.hands.frames[1];
    // The skill list: 85 wide at 357.5 from the row's left edge, 60 high on the middle of the
    // third 70-unit row (the players' list's top at 30); the fourth row under it.
    const float left = -480.0f - 240.0f + 357.5f - 42.5f, right = left + 85.0f;
    const float listTop = 30.0f - 35.0f - 70.0f * 2.0f + 30.0f, listBottom = listTop - 60.0f;
    const float belowTop = 30.0f - 70.0f * 3.0f - 2.0f, belowBottom = belowTop - 66.0f;
    const auto anyNotPanel = [&three, left, right](float top, float bottom) {
        for (float y = top; y > bottom; y -= 1.0f)
            for (float x = left; x < right; x += 1.0f)
                if (!ScreenFrameKit::ShowsPanel(three, x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(anyNotPanel(listTop, listBottom)) << "the list's own rows draw";
    EXPECT_FALSE(anyNotPanel(belowTop, belowBottom)) << "a row past the list's rectangle shows";
}

// In the computer's row (the second, once the person is removed) a tap on a skill of its skill
// list and on another team of its team list gives the computer that skill and that team: the
// lists read the player from the row they are in.
TEST(AppLocalSetUpTest, TheListsInAPlayersRowSetThatPlayersSkillAndTeam)
{
    SetUpRun& run = SetUpRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    const RowPickRead& r = run.probe.rowPick;
    ASSERT_GE(r.skillPicked, 0) << "the skill list's row holds no choice";
    ExpectPickTook(r.skillBefore, r.skillPicked, r.skillAfter);
    ASSERT_FALSE(r.teamPicked.empty()) << "the team list's row holds no team";
    ExpectPickTook(r.teamBefore, r.teamPicked, r.teamAfter);
    // The first player's own choices stay.
    EXPECT_GE(r.hostSkillBefore, 0);
    EXPECT_EQ(r.hostSkillAfter, r.hostSkillBefore);
    EXPECT_FALSE(r.hostTeamBefore.empty());
    EXPECT_EQ(r.hostTeamAfter, r.hostTeamBefore);
}

