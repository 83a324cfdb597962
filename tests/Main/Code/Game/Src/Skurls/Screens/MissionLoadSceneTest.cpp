// The mission loading scene driven through its callback over recording ports, with a world file
// and baked level files of its own: the world chosen (override, mission, variable, default), both
// routes to the match, the mission information and medal times, every section read from the one
// level file, refused names and broken world files, and leaving before the world is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "Main/Bundle/CatalogueMissionsKit.h"
#include "../GameTestKit.h"
#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "LoadingSceneKit.h"
#include "MatchLoadingPortsFake.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Screens/MatchLoadingScreens.h"
#include "Skurls/Screens/MissionLoadState.h"
#include "Skurls/Screens/MissionLoadingScene.h"
#include "XBase/StreamWriter.h"
#include "ios/XDefaultIOSStorage.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XMultiStorage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
using Scene = UICBInterface_ALL_SCENE;

using LoadingSceneKit::LoadingScene;

void DescribeType(uint32_t type)
{
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(type);
    MatchSpec::EndEdit();
}

std::string SavedDescription()
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream, 0);
    EXPECT_EQ(MatchSpec::SaveBinary(writer), S_OK);
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

void Word(std::string& bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes += char(word >> (8 * i) & 0xFF);
}

// A level file of the six sections: section 2 the description of the match type, every other
// section the marker byte of this file.
std::string LevelFile(char marker, uint32_t matchType)
{
    DescribeType(matchType);
    const std::string description = SavedDescription();
    std::string sections[6];
    for (int i = 0; i < 6; ++i)
        sections[i] = i == 1 ? description : std::string(1, marker);
    std::string bytes;
    Word(bytes, 3);
    Word(bytes, 7);
    uint32_t offset = 8 + 6 * 8;
    for (uint32_t id = 1; id <= 6; ++id)
    {
        Word(bytes, id);
        Word(bytes, offset);
        offset += uint32_t(sections[id - 1].size());
    }
    for (const std::string& section : sections)
        bytes += section;
    DescribeType(0);
    return bytes;
}

std::string WorldFile(const std::string& version, const std::string& matchSpec)
{
    return "{\"application\": {\"version\": " + version + "}, \"Master\": {\"Version\": 1}, \"MatchSpec\": " +
           matchSpec + ", \"World\": {\"WS_WorldInfo\": {\"m_ThemeName\": \"china\"}}, \"EventSystem\": {}}";
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

constexpr const char* kTypeOneMatch = "g_Ms = MatchSpec { m_Match = Match { Type = eMatchType { Value = 1; } } }";

class MissionLoadSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(cache, nullptr);
        ASSERT_EQ(GameVars::Create(), S_OK);
        // The files the scenes open are the process's default storage, with the mounts it makes.
        previousFiles = GetDefaultStorage();
        files = XMultiStorage::Create();
        HuxPtr<IXStorage> platform;
        platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
        ASSERT_TRUE(files && platform);
        files->AddStorage(platform);
        files->SetPrimaryStorage(platform);
        SetDefaultStorage(files);
        ports.levelFolder = folder.path + "/";
        ports.files["worlds:/Demo2Player.wld"] = WorldFile("1.0", "\"\"");
        ports.files["worlds:/T.wld"] = WorldFile("1.01", "5");
        mission.Index = 3;
        mission.Id = "Train03";
        mission.Name = "T";
        mission.Title = "FE.Train03.Title";
        mission.Theme = "china";
        mission.MissionType = CampaignMission_Training;
        mission.Gold = 30;
        mission.Silver = 60;
        mission.Bronze = 90;
    }
    void TearDown() override
    {
        Message(3);
        GameVars::Destroy();
        SetDefaultStorage(previousFiles);
        Scene::m_bOnLoadingScreen = false;
        MatchSpec::Reset();
        MatchSpec::Invalidate();
    }
    static void Message(uint32_t message, cIP2_2DP* root = nullptr)
    {
        EXPECT_EQ(UICallback_Loading_Mission(root, message), 1u);
    }
    MissionLoadState& State() { return MissionLoadState::Get(); }
    uint32_t Loading() const { return cache->LoadingState; }
    void Frame()
    {
        Message(6);
        Message(2);
    }
    // Entered and faded in; framed until the match is chosen and read (state 4).
    void EnterAndChoose()
    {
        Message(1, screen.root);
        screen.Fade(Scene::kFadeInEvent)->m_time_offset = Scene::kFadeThreshold;
        for (int i = 0; i < 5 && Loading() < NUI_Cache::kFadeToLevel; ++i)
            Message(2);
        ASSERT_EQ(Loading(), NUI_Cache::kFadeToLevel);
    }
    std::vector<std::string> Chunks() const { return ports.Starting("Chunk"); }

    HuxPtr<NUI_Cache> cache = MakeCache();
    MatchLoadingPortsFake ports;
    LoadingScene screen;
    GameTestKit::ScratchFolder folder;
    CampaignStruct mission;
    HuxPtr<XMultiStorage> files;
    HuxPtr<IXStorage> previousFiles;
};
} // namespace

TEST_F(MissionLoadSceneTest, AWorldFileIsReadBakedAndPlayed)
{
    GameVars::SetText("AutoLoadLevel", "T");
    EnterAndChoose();
    EXPECT_TRUE(ports.Has("Read worlds:/T.wld"));
    // Version 1.01 only warns; a "MatchSpec" that is not text reads as an empty description.
    EXPECT_TRUE(ports.Has("Debug Warning World File version inconsistency\n"));
    EXPECT_TRUE(ports.Has("Debug Current Version [1.000000] --> Loaded Version [1.010000]\n"));
    EXPECT_TRUE(MatchSpec::IsAvailable());
    EXPECT_EQ(cache->MatchLaunched, 1);
    ASSERT_NE(State().m_pWorldDocument, nullptr);
    ports.trace.clear();
    Frame();
    EXPECT_EQ(ports.trace, std::vector<std::string>{"ResetWater"}) << "the first pass prepares the world";
    Frame();
    ASSERT_TRUE(ports.progress && ports.completion);
    EXPECT_NE(std::find(ports.trace.begin(), ports.trace.end(), "ThemeGroups 11"), ports.trace.end());
    ports.progress(1.0f, true, true);
    ports.completion(true);
    ports.completion(true);
    Frame();
    Frame();
    EXPECT_EQ(ports.Count("GameState 4"), 1u);
    EXPECT_EQ(ports.Count("CollisionPass"), 1u);
    EXPECT_EQ(ports.Count("SerialiseEvents"), 1u);
    EXPECT_EQ(State().m_pWorldDocument, nullptr) << "freed once the world is finished";
    cache->RoundOpened = 1;
    Frame();
    EXPECT_EQ(Loading(), NUI_Cache::kWaitFadeToLevel);
    screen.Fade(Scene::kFadeOutEvent)->m_time_offset = Scene::kFadeThreshold + 1.0f;
    Frame();
    EXPECT_EQ(Loading(), NUI_Cache::kFinished);
    EXPECT_FALSE(screen.Failed());
}

TEST_F(MissionLoadSceneTest, TheWorldIsChosenByOverrideMissionVariableOrDefault)
{
    ports.files["worlds:/Mission.wld"] = WorldFile("1.0", "\"\"");
    std::string bytes = LevelFile('O', 0);
    folder.Write("Over.bkw", bytes);
    const struct
    {
        const char* label;
        const char* override;
        bool withMission;
        const char* variable;
        const char* read;
    } cases[] = {
        {"default", nullptr, false, nullptr, "Read worlds:/Demo2Player.wld"},
        {"variable", nullptr, false, "T", "Read worlds:/T.wld"},
        {"mission", nullptr, true, "T", "Read worlds:/Mission.wld"},
        {"override", "Over", true, "T", "Chunk 3 O"},
        // An empty name names no world: as if the variable were not set.
        {"empty override", "", false, "T", "Read worlds:/T.wld"},
        {"empty variable", nullptr, false, "", "Read worlds:/Demo2Player.wld"},
    };
    for (const auto& c : cases)
    {
        GameVars::Destroy();
        ASSERT_EQ(GameVars::Create(), S_OK);
        if (c.override != nullptr)
            GameVars::SetText("LoadLandscapeOverride", c.override);
        if (c.variable != nullptr)
            GameVars::SetText("AutoLoadLevel", c.variable);
        mission.Name = "Mission";
        ports.mission = c.withMission ? &mission : nullptr;
        ports.trace.clear();
        EnterAndChoose();
        Frame();
        Frame();
        EXPECT_TRUE(ports.Has(c.read)) << c.label;
        EXPECT_FALSE(screen.Failed()) << c.label;
        if (c.override != nullptr && c.override[0] != '\0')
        {
            const char* level = nullptr;
            ASSERT_EQ(GameVars::AsText("AutoLoadLevel", &level), S_OK);
            EXPECT_STREQ(level, c.override) << "the override is the level to load";
        }
        Message(3);
    }
}

TEST_F(MissionLoadSceneTest, EverySectionComesFromTheChosenLevelFile)
{
    GameVars::SetBool("AutoBakeWorld", false);
    folder.Write("Demo2Player.bkw", LevelFile('D', 0));
    folder.Write(".bkw", LevelFile('X', 0));
    mission.Name = "";
    ports.mission = &mission;
    EnterAndChoose();
    EXPECT_EQ(State().m_LevelPath, "level:/Demo2Player.bkw");
    Frame();
    Frame();
    EXPECT_EQ(Chunks(), (std::vector<std::string>{"Chunk 3 D", "Chunk 1 D", "Chunk 4 D", "Chunk 5 D", "Chunk 6 D"}));
    EXPECT_EQ(ports.Count("GameState 4"), 1u);
    EXPECT_FALSE(screen.Failed());
}

TEST_F(MissionLoadSceneTest, ATypeOneLevelFillsItsMedalTimesOnBothRoutes)
{
    folder.Write("T.bkw", LevelFile('T', 1));
    ports.files["worlds:/T.wld"] = WorldFile("1.0", Quoted(kTypeOneMatch));
    ports.mission = &mission;
    for (const bool worldFile : {true, false})
    {
        GameVars::SetBool("AutoBakeWorld", worldFile);
        cache->ResetMissionState();
        ports.trace.clear();
        EnterAndChoose();
        EXPECT_EQ(MatchSpec::GetMatchType(), 1u) << worldFile;
        EXPECT_EQ(cache->MedalTimes[0], 30.0f) << worldFile;
        EXPECT_EQ(cache->MedalTimes[1], 60.0f) << worldFile;
        EXPECT_EQ(cache->MedalTimes[2], 90.0f) << worldFile;
        EXPECT_EQ(cache->MissionNumber, 3u);
        EXPECT_STREQ(static_cast<const char*>(cache->MissionName), "Train03");
        EXPECT_STREQ(static_cast<const char*>(cache->MissionTitle), "FE.Train03.Title");
        EXPECT_EQ(ports.Has("Event Train03_STARTED|SinglePlayer|MissionStarted"), worldFile);
        cache->RoundOpened = 1;
        Frame();
        Frame();
        Frame();
        EXPECT_TRUE(ports.Has("Screen Training_3")) << worldFile;
        Message(3);
    }
}

TEST_F(MissionLoadSceneTest, ANameThatWouldLeaveItsFolderIsRefused)
{
    for (const char* name : {"../T", "a/b", "a\\b", "c:T", "..", "x..y"})
    {
        for (const bool worldFile : {true, false})
        {
            GameVars::SetBool("AutoBakeWorld", worldFile);
            GameVars::SetText("AutoLoadLevel", name);
            ports.trace.clear();
            screen.FailureEvent()->m_active = false;
            EnterAndChoose();
            EXPECT_EQ(ports.Starting("Read").size(), 0u) << name;
            EXPECT_TRUE(State().m_LevelPath.empty()) << name;
            EXPECT_EQ(ports.Starting("Debug loading: the world name").size(), 1u) << name;
            EXPECT_TRUE(screen.Failed()) << name;
            EXPECT_TRUE(ports.Has("GameState 3")) << name;
            Message(3);
        }
    }
}

TEST_F(MissionLoadSceneTest, AWorldFileThatIsNoWorldFailsToTheFrontEnd)
{
    const struct
    {
        const char* label;
        const char* text;
    } cases[] = {
        {"no file", nullptr},
        {"not JSON", "{\"World\": {"},
        {"World a number", "{\"World\": 3}"},
        {"no World", "{\"application\": {\"version\": 1.0}}"},
        {"an array", "[1, 2]"},
    };
    for (const auto& c : cases)
    {
        ports.files.erase("worlds:/Demo2Player.wld");
        if (c.text != nullptr)
            ports.files["worlds:/Demo2Player.wld"] = c.text;
        ports.trace.clear();
        screen.FailureEvent()->m_active = false;
        EnterAndChoose();
        EXPECT_TRUE(screen.Failed()) << c.label;
        EXPECT_TRUE(ports.Has("GameState 3")) << c.label;
        EXPECT_EQ(State().m_pWorldDocument, nullptr) << c.label;
        Frame();
        Frame();
        EXPECT_FALSE(ports.Has("SerialiseWorld")) << c.label;
        Message(3);
    }
}

TEST_F(MissionLoadSceneTest, AWorldFileAboveTheLimitIsNotRead)
{
    EXPECT_EQ(MissionLoadState::kMaxWorldFileBytes, 64ull << 20);
    EnterAndChoose();
    ASSERT_TRUE(ports.Has("Read worlds:/Demo2Player.wld"));
    // The fake refuses what is above the limit it is given, as the program's reader does.
    Message(3);
    ports.files["worlds:/Demo2Player.wld"] = std::string(size_t(MissionLoadState::kMaxWorldFileBytes) + 1, ' ');
    EnterAndChoose();
    EXPECT_TRUE(screen.Failed());
}

TEST_F(MissionLoadSceneTest, LeavingBeforeTheWorldStepFreesTheDocumentAndLateHooksReachNothing)
{
    EnterAndChoose();
    ASSERT_NE(State().m_pWorldDocument, nullptr);
    Message(3);
    EXPECT_EQ(State().m_pWorldDocument, nullptr);
    EXPECT_EQ(State().m_WorldName, "Demo2Player");
    EXPECT_EQ(Loading(), NUI_Cache::kFinished);
    // Left in the middle of a bake: its hooks post into a mailbox nobody reads.
    EnterAndChoose();
    Frame();
    Frame();
    ASSERT_TRUE(ports.completion);
    Message(3);
    ports.trace.clear();
    ports.progress(1.0f, true, true);
    ports.completion(true);
    Frame();
    EXPECT_FALSE(ports.Has("GameState 4"));
    EXPECT_FALSE(ports.Has("SerialiseEvents"));
}

TEST_F(MissionLoadSceneTest, NothingRunsWhileTheApplicationCloses)
{
    ports.closing = true;
    Message(1, screen.root);
    screen.Fade(Scene::kFadeInEvent)->m_time_offset = Scene::kFadeThreshold;
    for (int i = 0; i < 5; ++i)
        Frame();
    Message(3);
    EXPECT_TRUE(ports.trace.empty());
    EXPECT_EQ(Loading(), NUI_Cache::kNotStarted);
}

// The shipped two-player world is what the screen loads when nothing names another: its match
// is two teams of four, each its own alliance, placed in their spawn zones.
TEST_F(MissionLoadSceneTest, TheShippedTwoPlayerWorldCarriesItsMatch)
{
    std::ifstream in(std::string(HUX_BUNDLE_SOURCE_DIR) + "/uidata/worlds/Demo2Player.wld", std::ios::binary);
    ports.files["worlds:/Demo2Player.wld"].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_FALSE(ports.files["worlds:/Demo2Player.wld"].empty());
    EnterAndChoose();
    EXPECT_FALSE(screen.Failed());
    EXPECT_FALSE(ports.Has("Debug Warning World File version inconsistency\n"));
    ASSERT_EQ(MatchSpec::GetNumTeams(), 2u);
    EXPECT_EQ(MatchSpec::GetNumAlliances(), 2u);
    for (uint32_t team = 0; team < 2; ++team)
        for (uint32_t creature = 0; creature < 4; ++creature)
            EXPECT_EQ(MatchSpec::GetSkurlPlacementMode(team, creature), 1u) << team << " " << creature;
    EXPECT_EQ(MatchSpec::GetMatchType(), 0u) << "no mission information";
}

// The world step of a world file waits until the baker's pass can take the bake; a world that
// is not baked (an editing run) is read at once by the baked route only.
TEST_F(MissionLoadSceneTest, AWorldFileWaitsForTheBakersPass)
{
    ports.bakePassReady = false;
    EnterAndChoose();
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(ports.Has("SerialiseWorld"));
    EXPECT_FALSE(State().m_bWorldLoadStarted);
    ports.bakePassReady = true;
    Frame();
    EXPECT_EQ(ports.Count("SerialiseWorld"), 1u);
    EXPECT_EQ(ports.Count("StartBake"), 1u);
    EXPECT_FALSE(screen.Failed());
}

// The auto-executed level's world, with no scene shown: read without its description (the
// level's stands), built once the baker's pass can take it, the match asked for once when the bake
// finishes and the world's finishing steps run when it completes; nothing is left held after.
TEST_F(MissionLoadSceneTest, AWorldWithoutTheSceneKeepsTheLevelsMatchAndAsksForItWhenBaked)
{
    DescribeType(2);
    ports.bakePassReady = false;
    ASSERT_TRUE(State().StartWorldWithoutScene("T"));
    EXPECT_TRUE(ports.Has("Read worlds:/T.wld"));
    EXPECT_EQ(MatchSpec::GetMatchType(), 2u) << "the world's description replaced the level's";
    EXPECT_FALSE(State().StepWorldWithoutScene());
    EXPECT_FALSE(ports.Has("SerialiseWorld")) << "built before the baker's pass could take it";
    ports.bakePassReady = true;
    EXPECT_FALSE(State().StepWorldWithoutScene());
    EXPECT_EQ(ports.Count("SerialiseWorld"), 1u);
    EXPECT_EQ(ports.Count("ThemeGroups 11"), 1u);
    ASSERT_TRUE(ports.progress && ports.completion);
    EXPECT_FALSE(State().StepWorldWithoutScene());
    EXPECT_EQ(ports.Count("GameState 4"), 0u) << "the match asked for before the bake finished";
    ports.progress(1.0f, true, true);
    EXPECT_FALSE(State().StepWorldWithoutScene());
    EXPECT_EQ(ports.Count("GameState 4"), 1u);
    EXPECT_EQ(ports.Count("CollisionPass"), 1u);
    ports.completion(true);
    EXPECT_TRUE(State().StepWorldWithoutScene());
    EXPECT_EQ(ports.Count("SerialiseEvents"), 1u);
    EXPECT_EQ(ports.Count("GameState 4"), 1u);
    EXPECT_EQ(State().m_pWorldDocument, nullptr);
    EXPECT_EQ(State().m_bake, nullptr);
    EXPECT_EQ(MatchSpec::GetMatchType(), 2u);
}

// A world that cannot be read or built leaves the game where it is: no match asked for, nothing
// kept.
TEST_F(MissionLoadSceneTest, AWorldWithoutTheSceneThatFailsAsksForNoMatch)
{
    struct Case
    {
        const char* name;
        const char* world;
        bool accepted;
        bool started;
    };
    const Case cases[] = {
        {"missing file", "Nowhere", true, false},
        {"a name leaving its folder", "../T", true, false},
        {"a bake the baker refuses", "T", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ports.trace.clear();
        ports.bakeAccepted = c.accepted;
        ASSERT_EQ(State().StartWorldWithoutScene(c.world), c.started);
        if (c.started)
        {
            EXPECT_TRUE(State().StepWorldWithoutScene());
        }
        EXPECT_EQ(ports.Count("GameState 4"), 0u);
        EXPECT_EQ(ports.Count("GameState 3"), 0u);
        EXPECT_EQ(State().m_pWorldDocument, nullptr);
        EXPECT_EQ(State().m_bake, nullptr);
    }
}

// The first training course ships as a world file the screen loads for the catalogue's entry: a
// course (match type 1) for the player's own team alone, the crate it runs for, the course's
// rules, and the mission's medal times taken into the front end.
TEST_F(MissionLoadSceneTest, TheShippedFirstTrainingCourseCarriesItsMatch)
{
    std::ifstream in(std::string(HUX_BUNDLE_SOURCE_DIR) + "/uidata/worlds/Training01.wld", std::ios::binary);
    std::string& file = ports.files["worlds:/Training01.wld"];
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty());
    mission.Index = 1;
    mission.Id = "Training01";
    mission.Name = "Training01";
    mission.Gold = 60;
    mission.Silver = 90;
    mission.Bronze = 120;
    ports.mission = &mission;
    EnterAndChoose();
    EXPECT_FALSE(screen.Failed());
    EXPECT_TRUE(ports.Has("Read worlds:/Training01.wld"));
    EXPECT_FALSE(ports.Has("Debug Warning World File version inconsistency\n"));
    EXPECT_EQ(MatchSpec::GetMatchType(), 1u);

    ASSERT_EQ(MatchSpec::GetNumTeams(), 1u);
    EXPECT_TRUE(MatchSpec::IsPlayerTeam(0));
    EXPECT_FALSE(MatchSpec::IsTeamComputer(0));
    ASSERT_EQ(MatchSpec::GetTeamSkurlCount(0), 2u);
    for (uint32_t creature = 0; creature < 2; ++creature)
        EXPECT_EQ(MatchSpec::GetSkurlPlacementMode(0, creature), 1u) << creature;
    ASSERT_EQ(MatchSpec::GetNumAlliances(), 1u);
    EXPECT_TRUE(MatchSpec::IsAllianceAllHuman(0));
    EXPECT_EQ(MatchSpec::GetTeamEquipAmmo(0, kEquip_Bazooka), 255u);

    // The course is won by the vital crate of the player's alliance.
    ASSERT_EQ(MatchSpec::GetNumCrates(), 1u);
    bool vital = false;
    int32_t alliance = -1;
    MatchSpec::GetCrate(0, nullptr, nullptr, nullptr, nullptr, nullptr, &vital, nullptr, &alliance);
    EXPECT_TRUE(vital);
    EXPECT_EQ(alliance, 0);

    const struct
    {
        const char* rule;
        uint32_t value, expected;
    } rules[] = {
        {"turn time", MatchSpec::GetTurnTimeSecs(), 0},
        {"water rise", MatchSpec::GetWaterRiseSetting(), 0},
        {"fall damage", MatchSpec::GetFallDamage(), 0},
        {"wind", MatchSpec::IsWindEnabled(), 0},
        {"crates a turn", MatchSpec::GetNumCratesPerTurn(), 0},
        {"round minutes", MatchSpec::GetRoundTimeMins(), 5},
    };
    for (const auto& row : rules)
        EXPECT_EQ(row.value, row.expected) << row.rule;

    EXPECT_EQ(cache->MedalTimes[0], 60.0f);
    EXPECT_EQ(cache->MedalTimes[2], 120.0f);
    EXPECT_STREQ(static_cast<const char*>(cache->MissionName), "Training01");
}

namespace
{
// A name the match gives a team (creature -1) or one of its creatures: one the player can read.
void ExpectNamed(const XString& name, uint32_t team, int32_t creature)
{
    const std::string text = static_cast<const char*>(name);
    EXPECT_FALSE(text.empty()) << "team " << team << " creature " << creature;
    EXPECT_EQ(text.find("blankkkkk"), std::string::npos) << "team " << team << " creature " << creature;
}
} // namespace

// Every mission of the shipped catalogue loads its shipped world through the screen: the match
// of the mission's kind under its name, the player's own team, and what the kind is won by (a
// vital crate of the player's alliance on a course, a computer team of another alliance in a
// battle).
TEST_F(MissionLoadSceneTest, EveryMissionOfTheCatalogueLoadsItsShippedMatch)
{
    const std::vector<CatalogueMissionsKit::Mission> missions = CatalogueMissionsKit::Shipped(HUX_BUNDLE_SOURCE_DIR);
    ASSERT_EQ(missions.size(), 5u) << "the catalogue's missions are not where this test reads them";
    const struct
    {
        const char* kind;
        uint32_t missionType, matchType;
    } kinds[] = {
        {"Training", CampaignMission_Training, 1},
        {"Challenge", CampaignMission_Challenge, 2},
        {"Campaign", CampaignMission_Campaign, 3},
        {"Bonus", CampaignMission_Bonus, 4},
    };
    for (size_t place = 0; place < missions.size(); ++place)
    {
        const CatalogueMissionsKit::Mission& m = missions[place];
        SCOPED_TRACE(m.name);
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [&](const auto& row) { return m.kind == row.kind; });
        ASSERT_NE(kind, std::end(kinds)) << m.kind;
        std::ifstream in(std::string(HUX_BUNDLE_SOURCE_DIR) + "/uidata/worlds/" + m.name + ".wld", std::ios::binary);
        std::string& file = ports.files["worlds:/" + m.name + ".wld"];
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(file.empty()) << "the world is not shipped";
        mission.Id = m.name.c_str();
        mission.Name = m.name.c_str();
        mission.MissionType = kind->missionType;
        ports.mission = &mission;
        ASSERT_NO_FATAL_FAILURE(EnterAndChoose());
        EXPECT_FALSE(screen.Failed());
        EXPECT_TRUE(ports.Has("Read worlds:/" + m.name + ".wld"));
        EXPECT_EQ(MatchSpec::GetMatchType(), kind->matchType);
        EXPECT_EQ(MatchSpec::GetMissionID(), place + 1);
        EXPECT_EQ(std::string(static_cast<const char*>(cache->MissionName)), m.name);

        uint32_t players = 0, computers = 0;
        for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        {
            EXPECT_GE(MatchSpec::GetTeamSkurlCount(team), 1u) << team;
            if (MatchSpec::IsPlayerTeam(team) && !MatchSpec::IsTeamComputer(team))
                players += MatchSpec::GetTeamAlliance(team) == 0 ? 1u : 0u;
            else if (MatchSpec::IsTeamComputer(team))
            {
                computers += MatchSpec::GetTeamAlliance(team) != 0 ? 1u : 0u;
                // The computer's side has no player's team to take its names from: the world
                // names it and each of its creatures, or the HUD shows the record's placeholder.
                ExpectNamed(MatchSpec::GetTeamName(team), team, -1);
                for (uint32_t c = 0; c < MatchSpec::GetTeamSkurlCount(team); ++c)
                    ExpectNamed(MatchSpec::GetSkurlName(team, c), team, int32_t(c));
            }
        }
        EXPECT_EQ(players, 1u) << "the player's team, in alliance 0";
        uint32_t vital = 0;
        for (uint32_t c = 0; c < MatchSpec::GetNumCrates(); ++c)
        {
            bool isVital = false;
            int32_t alliance = -1;
            MatchSpec::GetCrate(c, nullptr, nullptr, nullptr, nullptr, nullptr, &isVital, nullptr, &alliance);
            vital += isVital && alliance == 0 ? 1u : 0u;
        }
        if (CatalogueMissionsKit::IsBattle(m))
        {
            EXPECT_GE(computers, 1u) << "a computer team to beat";
            EXPECT_EQ(MatchSpec::GetNumAlliances(), 2u);
            // The sides wear colours of their own, or the HUD cannot tell them apart.
            for (uint32_t a = 0; a < MatchSpec::GetNumTeams(); ++a)
                for (uint32_t b = a + 1; b < MatchSpec::GetNumTeams(); ++b)
                {
                    if (MatchSpec::GetTeamAlliance(a) != MatchSpec::GetTeamAlliance(b))
                    {
                        EXPECT_NE(MatchSpec::GetTeamColour(a), MatchSpec::GetTeamColour(b)) << a << " and " << b;
                    }
                }
        }
        else
        {
            EXPECT_EQ(vital, 1u) << "the crate the course is run for";
            EXPECT_EQ(MatchSpec::GetNumTeams(), 1u);
        }
        // Leave the screen and forget the match, as the front end does before the next mission.
        Message(3);
        Scene::m_bOnLoadingScreen = false;
        MatchSpec::Reset();
        MatchSpec::Invalidate();
    }
}

// The mission comes with the screen the flow opened (the flow scene's context, handed on from
// the briefing), not with the scene's own context, which only a screen entered outside the flow
// has.
TEST_F(MissionLoadSceneTest, TheMissionIsTheOneTheFlowOpenedTheScreenFor)
{
    constexpr uint32_t kChosen = 0x00280003u, kOther = 0x00280009u;
    const struct
    {
        const char* label;
        uint32_t flowContext, sceneContext;
        bool found;
    } cases[] = {
        // First: a mission found names the world in the game variables for the visits after it.
        {"another mission", kOther, 0, false},
        {"handed on by the flow", kChosen, 0, true},
        {"the flow's over the scene's own", kChosen, kOther, true},
        {"a flow context of no whole id", 0x00000003u, kChosen, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        cIP2_RFlowScene flowScene;
        flowScene.SetContextID(c.flowContext);
        screen.scene.SetFlowScene(&flowScene);
        screen.scene.SetContextID(c.sceneContext);
        ports.mission = &mission;
        ports.missionXid = kChosen;
        ports.trace.clear();
        EnterAndChoose();
        EXPECT_EQ(ports.Has("Read worlds:/T.wld"), c.found);
        EXPECT_EQ(ports.Has("Read worlds:/Demo2Player.wld"), !c.found);
        Message(3);
        screen.scene.SetFlowScene(nullptr);
        cache->SetLoadingState(NUI_Cache::kNotStarted);
    }
}
