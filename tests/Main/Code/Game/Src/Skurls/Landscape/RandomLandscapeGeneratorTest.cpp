// The random-landscape service made by class id, driving a level generator and world runtime
// that only note what they are told: one step a frame in its order, the generator's request
// list worked through first, the busy answer, pending rules started once all is idle, the
// starts and the front-end cache, and the reading of template worlds (good, missing, broken,
// of another version, not the theme's, or climbing out of the template folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "../GameTestKit.h"
#include "LandscapeKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Screens/ProgramMatchLoadingPorts.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "XBase/XFile.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace
{
// The diagnostic handler is a plain function with no object behind it, so what it collects has to
// live at namespace scope.
std::vector<std::string> g_diagnostics;
void Collect(const char* text, bool)
{
    g_diagnostics.push_back(text);
}

class RandomLandscapeGeneratorTest : public ::testing::Test
{
protected:
    // The current rules, the log and the diagnostics are shared by the whole program, so each test
    // clears them first. The handler goes in before the cache and the service are made, so that
    // their reports are collected too.
    void SetUp() override
    {
        GameTestKit::Log().text.clear();
        g_diagnostics.clear();
        m_previous = WSRM_SetDiagnosticHandler(&Collect);
        GameVars::Create();
        RLGRules::GetCurrent() = RLGRules();
        cache = LandscapeKit::MakeByClassId<NUI_Cache>(CLSID_NUI_Cache);
        service = Make();
        ASSERT_TRUE(service);
    }
    // The service goes first, while the cache, the game variables and the fake world are still
    // there. The current rules are cleared again because they outlive the fixture.
    void TearDown() override
    {
        service = nullptr;
        cache = nullptr;
        RLGRules::GetCurrent() = RLGRules();
        GameVars::Destroy();
        WSRM_SetDiagnosticHandler(m_previous);
    }
    // Gives a service with no steps raised and no rules pending. Tests that loop over rows assign
    // a new one to service for each row; the new one is made before the assignment lets the old
    // one go, so both exist for a moment.
    static HuxPtr<RandomLandscapeGenerator> Make()
    {
        return LandscapeKit::MakeByClassId<RandomLandscapeGenerator>(CLSID_RandomLandscapeGenerator);
    }
    // The steps raised: release, theme, template, generate, as "RTPG" with '-' for a clear one.
    static std::string Steps(const RandomLandscapeGenerator& s)
    {
        // The text has four places whatever is raised, so a test can compare part of it by
        // position: "-TPG" is a start that still needs its theme, "--PG" one whose theme the
        // generator holds.
        std::string text;
        text += s.IsReleaseStepRaised() ? 'R' : '-';
        text += s.IsThemeStepRaised() ? 'T' : '-';
        text += s.IsTemplateStepRaised() ? 'P' : '-';
        text += s.IsGenerateStepRaised() ? 'G' : '-';
        return text;
    }
    // The seeds used here name fixed rules: "0" is china with the hills template and size 0, "123"
    // is jungle, and "73319863928" is china with the cavern template and size 2.
    static RLGRules Seeded(const char* text)
    {
        RLGRules rules;
        rules.SetSeedText(text);
        return rules;
    }

    // These three are built before SetUp and destroyed after TearDown, so the folders, the theme
    // list and the fake world are there for the whole life of the service.
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    LandscapeKit::FakeWorld world;
    HuxPtr<NUI_Cache> cache;
    HuxPtr<RandomLandscapeGenerator> service;
    WSRM_DiagnosticFunc m_previous = nullptr;
};
} // namespace

TEST_F(RandomLandscapeGeneratorTest, TheTemplateFolderIsMountedAtStart)
{
    // Only the making of the service has happened by now, no generation, so the mount must come
    // with the service itself.
    EXPECT_EQ(service->GetUpdateFlags(), 3u);
    XFile file;
    EXPECT_EQ(file.Open("RLGTemplates:/china_hills.wld", kXStorage_Read), S_OK);
    XFile cavern;
    EXPECT_EQ(cavern.Open("RLGTemplates:/china_cavern.wld", kXStorage_Read), S_OK);
}

TEST_F(RandomLandscapeGeneratorTest, OneStepAFrameWhileTheGeneratorIsIdle)
{
    // (generator state, theme it holds, request list, how the steps were raised, suspended) ->
    // (what the generator is told this frame, steps after).
    const struct
    {
        const char* label;
        uint8_t state;
        const char* holds;
        bool requests;
        bool release;
        bool suspended;
        std::vector<std::string> calls;
        const char* after;
    } rows[] = {
        {"a new theme is asked for first", 1, "", false, false, false, {"theme china"}, "--PG"},
        {"idle just made counts as idle", 2, "", false, false, false, {"theme china"}, "--PG"},
        {"the request list goes first, the step stays", 1, "", true, false, false, {"process"}, "-TPG"},
        {"a busy generator is left alone", 5, "", false, false, false, {}, "-TPG"},
        {"so is one loading textures", 0, "", false, false, false, {}, "-TPG"},
        {"suspended: nothing", 1, "", false, false, true, {}, "-TPG"},
        {"the theme held: the template is read", 1, "china", false, false, false, {"reset", "read china_hills"}, "---G"},
        {"the template waits for the list too", 1, "china", true, false, false, {"process"}, "--PG"},
        {"a release drops the rest and goes first", 1, "", false, true, false, {"release marsh"}, "----"},
        {"a release does not wait for the list", 1, "", true, true, false, {"release marsh"}, "----"},
    };
    for (const auto& row : rows)
    {
        service = Make();
        world.calls.clear();
        world.state = 1;
        // Set before the start, because the start compares the theme held with the theme of the
        // rules: with "china" held the theme step stays clear, with "" it is raised.
        world.generatorTheme = row.holds;
        // Differs from the china asked for, so "release marsh" shows that a release names the
        // world's theme and not that of the new rules.
        world.worldTheme = "marsh";
        service->StartGeneration(Seeded("0"));
        if (row.release)
            service->RequestRelease();
        // The row's state, request list and suspension come only after the steps are raised, so
        // they bear on the frame under test and not on the start.
        world.state = row.state;
        world.requestList = row.requests;
        service->SetSuspended(row.suspended);
        // A single frame, so each row shows the one thing done in it. With china held, the
        // template is reset and read, its step clears, and the generate step is left for a later
        // frame: "---G".
        service->UpdateEveryFrame(0.0f);
        EXPECT_EQ(world.calls, row.calls) << row.label;
        EXPECT_EQ(Steps(*service), row.after) << row.label;
    }
}

TEST_F(RandomLandscapeGeneratorTest, AGenerationRunsItsStepsOverFrames)
{
    const struct
    {
        const char* seed;
        bool fort;
        std::vector<std::string> calls;
    } rows[] = {
        {"0", false, {"theme china", "reset", "read china_hills", "seed 0", "generate 0 0", "no cavern"}},
        // Type 1: a cavern, size 2, no buildings; seed 0x12345678.
        {"73319863928", false,
         {"theme china", "reset", "read china_cavern", "seed 305419896", "generate 0 2", "cavern"}},
        {"73319863928", true,
         {"theme china", "reset", "read china_cavern", "seed 305419896", "generate 0 2", "no cavern"}},
    };
    for (const auto& row : rows)
    {
        service = Make();
        world.calls.clear();
        // The second and third rows share a seed and differ only here: in fort mode the cavern
        // template is still read, but the last call turns from "cavern" to "no cavern".
        world.fortMode = row.fort;
        // -1 marks a service that has not generated yet; scheduled updates leave it there, as the
        // next two lines check.
        EXPECT_EQ(service->GetUpdateCount(), -1);
        service->UpdateScheduled(0.0f);
        EXPECT_EQ(service->GetUpdateCount(), -1) << "not counted before a generation";
        service->StartGeneration(Seeded(row.seed));
        // Theme, template and generate take a frame each, which leaves spare frames; the exact
        // list of calls shows that those tell the generator nothing more.
        for (int frame = 0; frame < 5; ++frame)
            service->UpdateEveryFrame(0.0f);
        EXPECT_EQ(world.calls, row.calls) << row.seed;
        EXPECT_EQ(Steps(*service), "----");
        EXPECT_TRUE(service->IsTemplateLoaded());
        // The generation has brought the count from -1 to 0, and the scheduled update that follows
        // is the first to be counted.
        EXPECT_EQ(service->GetUpdateCount(), 0);
        EXPECT_FLOAT_EQ(service->UpdateScheduled(0.0f), 1.0f / 60.0f);
        EXPECT_EQ(service->GetUpdateCount(), 1);
    }
}

TEST_F(RandomLandscapeGeneratorTest, BusyWhileAnythingIsPendingOrUnderWay)
{
    const struct
    {
        const char* label;
        uint8_t state;
        bool loaderBusy;
        bool start;
        bool pending;
        bool busy;
    } rows[] = {
        {"idle", 1, false, false, false, false},
        {"idle just made", 2, false, false, false, false},
        {"generating", 5, false, false, false, true},
        {"loading textures", 0, false, false, false, true},
        {"the loader at work", 1, true, false, false, true},
        {"steps raised", 1, false, true, false, true},
        {"rules pending", 1, false, false, true, true},
    };
    for (const auto& row : rows)
    {
        service = Make();
        // Needed between rows: "5" names jungle (theme 5 of 3 becomes 5 mod 3 + 1 = 3), so the
        // "steps raised" row makes jungle current. Without this line the next row's
        // SetPendingTheme("jungle") would ask for the current theme and leave nothing pending.
        RLGRules::GetCurrent() = RLGRules();
        world.state = row.state;
        world.loaderBusy = row.loaderBusy;
        if (row.start)
            service->StartGeneration(Seeded("5"));
        if (row.pending)
            service->SetPendingTheme("jungle");
        EXPECT_EQ(service->IsBusy(), row.busy) << row.label;
    }
}

TEST_F(RandomLandscapeGeneratorTest, PendingRulesStartOnlyOnceAllIsIdle)
{
    RLGRules::GetCurrent().SetThemeName("china");
    // Theme names are lower-cased before they are compared, so "China" is the current "china" and
    // nothing is left to wait.
    service->SetPendingTheme("China");
    EXPECT_FALSE(service->AreRulesPending()) << "the theme is current";
    service->SetPendingTheme("jungle");
    ASSERT_TRUE(service->AreRulesPending());
    EXPECT_EQ(service->GetPendingRules().GetWorldTheme(), "jungle");

    // Three obstacles follow, one at a time: a generating generator, a busy loader and a raised
    // release step. Each is removed before the next is set, so each must hold the pending rules
    // back alone. The release step stays until a frame works it off.
    world.state = 5;
    service->UpdateScheduled(0.0f);
    world.state = 1;
    world.loaderBusy = true;
    service->UpdateScheduled(0.0f);
    world.loaderBusy = false;
    service->RequestRelease();
    service->UpdateScheduled(0.0f);
    EXPECT_TRUE(service->AreRulesPending());
    EXPECT_EQ(RLGRules::GetCurrent().GetWorldTheme(), "china");

    service->UpdateEveryFrame(0.0f); // the release step
    // With nothing in the way, the scheduled update makes the pending rules current, raises the
    // steps of a start and hands the rules to the cache.
    service->UpdateScheduled(0.0f);
    EXPECT_FALSE(service->AreRulesPending());
    EXPECT_EQ(RLGRules::GetCurrent().GetWorldTheme(), "jungle");
    // The scheduled update only raises the steps; UpdateEveryFrame is what works them off.
    EXPECT_EQ(Steps(*service), "-TPG");
    EXPECT_EQ(cache->CustomLandscape.GetWorldTheme(), "jungle");
}

// The front end moving to another theme and back while the generator is busy: the last wish is
// the theme already current, so nothing waits and the theme left behind is never generated.
TEST_F(RandomLandscapeGeneratorTest, GoingBackToTheCurrentThemeDropsThePendingOne)
{
    RLGRules::GetCurrent().SetThemeName("china");
    // A busy generator keeps the first wish waiting, so there is something for the second to drop.
    world.state = 5;
    service->SetPendingTheme("jungle");
    ASSERT_TRUE(service->AreRulesPending());
    service->SetPendingTheme("china");
    EXPECT_FALSE(service->AreRulesPending());
    world.state = 1;
    // Everything is idle now, so a wish still pending would start here; the clear steps show that
    // none was.
    service->UpdateScheduled(0.0f);
    EXPECT_EQ(RLGRules::GetCurrent().GetWorldTheme(), "china");
    EXPECT_EQ(Steps(*service), "----");
    EXPECT_FALSE(service->IsBusy());
}

// A match checks its land against the rules the land was made with, which the program's loading
// ports answer: a seed text set without a generation (as a replay sets it) or a generation asked
// for and then dropped leaves them as they were, while the current rules move on.
TEST_F(RandomLandscapeGeneratorTest, TheMadeRulesAreThoseOfTheLastGenerationHandedOn)
{
    MatchLoadingPorts& ports = GetProgramMatchLoadingPorts();
    // Six frames are enough for a release step or for the three steps of a generation, with some
    // to spare.
    const auto run = [&] {
        for (int frame = 0; frame < 6; ++frame)
            service->UpdateEveryFrame(0.0f);
    };
    // Null until a first generation has reached its generate step. The loop below may use the
    // pointer unchecked because the assertion after run has shown it set.
    EXPECT_EQ(service->GetMadeRules(), nullptr);
    service->StartGeneration(Seeded("73319863928"));
    EXPECT_EQ(service->GetMadeRules(), nullptr) << "not made before its generate step";
    // While a generation is under way the ports answer the rules asked for, although the service
    // has none made yet.
    EXPECT_EQ(ports.GetGeneratedRules().GetWorldSeed(), 305419896u) << "asked for: the land will be these";
    run();
    ASSERT_NE(service->GetMadeRules(), nullptr);
    EXPECT_EQ(service->GetMadeRules()->GetWorldSeed(), 305419896u);

    // The rows run in turn on the same service, so each starts from what the last one left. Seed 0
    // is current from the first row on, but the made seed stays 305419896 until the last row's
    // generation runs to its end.
    const struct
    {
        const char* label;
        bool generate;
        bool drop;
        uint32_t made;
    } steps[] = {
        {"a seed text set alone", false, false, 305419896u},
        {"a generation dropped by a release", true, true, 305419896u},
        {"a generation made", true, false, 0u},
    };
    for (const auto& step : steps)
    {
        if (step.generate)
            service->StartGeneration(Seeded("0"));
        else
            RandomLandscapeGenerator::SetRulesText("0");
        // The release comes before any frame has run, so the generate step is dropped unreached
        // and the earlier made rules stay.
        if (step.drop)
            service->RequestRelease();
        run();
        EXPECT_EQ(RLGRules::GetCurrent().GetWorldSeed(), 0u) << step.label;
        EXPECT_EQ(service->GetMadeRules()->GetWorldSeed(), step.made) << step.label;
        EXPECT_EQ(ports.GetGeneratedRules().GetWorldSeed(), step.made) << step.label;
        // These are the current rules, which move to seed 0 with the text or the start alone,
        // whether or not any land is made.
        EXPECT_EQ(ports.GetGeneratorRules().GetWorldSeed(), 0u) << step.label;
    }
}

TEST_F(RandomLandscapeGeneratorTest, TheStartsMakeRulesCurrentAndTellTheCache)
{
    // Seed "123" names jungle and seed "0" names china, so with china held the first start raises
    // the theme step and the second does not.
    world.generatorTheme = "china";
    service->StartGeneration(Seeded("123"));
    EXPECT_EQ(RLGRules::GetCurrent().GetSeedText(), "123");
    EXPECT_EQ(Steps(*service), "-TPG") << "jungle is not the theme held";
    EXPECT_EQ(cache->CustomLandscape.GetSeedText(), "123");

    // A "UserSeed" overrides the rules given, and the random start.
    GameVars::SetText("UserSeed", "0");
    // A new service has no steps raised, so those checked below come from this start alone.
    service = Make();
    service->StartGeneration(Seeded("123"));
    EXPECT_EQ(RLGRules::GetCurrent().GetSeedText(), "0");
    EXPECT_EQ(RLGRules::GetCurrent().GetWorldTheme(), "china");
    EXPECT_EQ(Steps(*service), "--PG");
    // Cleared so that the "0" found afterwards can only have come from the random start.
    RLGRules::GetCurrent() = RLGRules();
    service->StartRandomGeneration();
    EXPECT_EQ(RLGRules::GetCurrent().GetSeedText(), "0");
    EXPECT_EQ(cache->CustomLandscape.GetSeedText(), "0");

    // Making the variables anew drops "UserSeed", so that the starts below choose rules of their
    // own.
    GameVars::Destroy();
    GameVars::Create();
    service = Make();
    service->StartGenerationForTheme("china");
    EXPECT_EQ(RLGRules::GetCurrent().GetWorldTheme(), "china");
    // These rules were drawn for the theme and not read from a seed text, so no text is current
    // for them.
    EXPECT_FALSE(RLGRules::GetCurrent().IsSeedTextCurrent());
    EXPECT_EQ(Steps(*service), "--PG");
    EXPECT_EQ(cache->CustomLandscape.GetWorldThemeTemplate(), RLGRules::GetCurrent().GetWorldThemeTemplate());

    service = Make();
    service->StartRandomGeneration();
    EXPECT_NE(RLGRules::GetCurrent().GetThemeIndex(), RLGRules::kNotFound);
    // Any theme may be drawn, and the theme step is raised only if it is not china, so just the
    // last two places are compared.
    EXPECT_EQ(Steps(*service).substr(2), "PG");
}

TEST_F(RandomLandscapeGeneratorTest, OnlyTheThemesTemplatesAreRead)
{
    GameTestKit::ScratchFolder scratch;
    scratch.Write("good.wld", "{\"application\": {\"version\": 1.0}, \"World\": {\"WS_WorldInfo\": {\"m_WorldName\": \"good\"}}}");
    scratch.Write("broken.wld", "{\"application\": {\"version\": 1.0}, \"World\": {\"WS_WorldInfo\": {");
    scratch.Write("v2.wld", "{\"application\": {\"version\": 2}, \"World\": {\"WS_WorldInfo\": {\"m_WorldName\": \"v2\"}}}");
    // The version is a string here and not a number; it counts as 0, as the reports of its row
    // show.
    scratch.Write("text.wld", "{\"application\": {\"version\": \"1\"}}");
    scratch.Write("empty.wld", "");
    scratch.Write("array.wld", "[1, 2]");
    // Well formed and present in the folder, but left out of the theme's list below, so its
    // refusal comes from the list and not from the file.
    scratch.Write("other.wld", "{\"application\": {\"version\": 1.0}, \"World\": {}}");
    // The last four paths are listed by the theme and refused all the same: being listed is not
    // enough, the path must also name a file plainly within the template folder.
    themes.AddEntry("fixture = { Type = \"Theme\"; RandomTemplates = { Type = { FETitle = \"F\";"
                    " Template = \"RLGTemplates:/good.wld\"; Template = \"RLGTemplates:/missing.wld\";"
                    " Template = \"RLGTemplates:/broken.wld\"; Template = \"RLGTemplates:/v2.wld\";"
                    " Template = \"RLGTemplates:/text.wld\"; Template = \"RLGTemplates:/empty.wld\";"
                    " Template = \"RLGTemplates:/array.wld\"; Template = \"../x\"; Template = \"RLGTemplates:/../x\";"
                    " Template = \"RLGTemplates:/sub//x.wld\"; Template = \"/etc/hostname\"; } } }");
    const std::string refused = "is not one of theme \"fixture\"";
    // A refused path makes no calls, so the refusal comes before the reset and leaves the world as
    // it was. Past that, loaded tells whether the file was opened, not whether it was sound:
    // missing.wld gets as far as the reset and stays unloaded, while broken.wld is read as no
    // world with version 0 and still counts as loaded.
    const struct
    {
        const char* path;
        std::vector<std::string> calls;
        std::vector<std::string> reports;
        bool loaded;
        bool refusedLine;
    } rows[] = {
        {"RLGTemplates:/good.wld", {"reset", "read good"}, {}, true, false},
        {"RLGTemplates:/missing.wld", {"reset"}, {}, false, false},
        {"RLGTemplates:/broken.wld",
         {"reset", "read (none)"},
         {"WS_App::SerialiserIn --> Problem Parsing World JSON File [RLGTemplates:/broken.wld]",
          "Warning World File version inconsistency", "Current Version [1.000000] --> Loaded Version [0.000000]"},
         true, false},
        {"RLGTemplates:/v2.wld",
         {"reset", "read v2"},
         {"Warning World File version inconsistency", "Current Version [1.000000] --> Loaded Version [2.000000]"},
         true, false},
        {"RLGTemplates:/text.wld",
         {"reset", "read (none)"},
         {"Warning World File version inconsistency", "Current Version [1.000000] --> Loaded Version [0.000000]"},
         true, false},
        {"RLGTemplates:/empty.wld",
         {"reset", "read (none)"},
         {"WS_App::SerialiserIn --> Problem Parsing World JSON File [RLGTemplates:/empty.wld]",
          "Warning World File version inconsistency", "Current Version [1.000000] --> Loaded Version [0.000000]"},
         true, false},
        {"RLGTemplates:/array.wld",
         {"reset", "read (none)"},
         {"Warning World File version inconsistency", "Current Version [1.000000] --> Loaded Version [0.000000]"},
         true, false},
        {"RLGTemplates:/other.wld", {}, {}, false, true},
        {"../x", {}, {}, false, true},
        {"RLGTemplates:/../x", {}, {}, false, true},
        {"RLGTemplates:/sub//x.wld", {}, {}, false, true},
        {"/etc/hostname", {}, {}, false, true},
        {"", {}, {}, false, true},
    };
    for (const auto& row : rows)
    {
        service = Make();
        // Must follow Make, which mounts the bundle's template folder under the same name; set
        // earlier, this mount would be replaced.
        mounts.vfs->SetMount("RLGTemplates", (scratch.path + "/").c_str(), nullptr);
        // The path is checked against the templates of the current theme, so the fixture theme has
        // to be current before the load.
        RLGRules::GetCurrent().SetThemeName("fixture");
        // The records are cleared after the service is made, so that only the load is compared.
        world.calls.clear();
        g_diagnostics.clear();
        GameTestKit::Log().text.clear();
        service->LoadTemplateWorld(row.path);
        EXPECT_EQ(world.calls, row.calls) << row.path;
        EXPECT_EQ(g_diagnostics, row.reports) << row.path;
        EXPECT_EQ(service->IsTemplateLoaded(), row.loaded) << row.path;
        EXPECT_EQ(GameTestKit::Logged(refused), row.refusedLine) << row.path << GameTestKit::Log().text;
    }
}

// The program's world reads each shipped template whole: the header and every node of its graph
// (the root, its three layers, the bedrock and the cavern's roof, the spawn zones, the random start).
TEST(RandomLandscapeProgramTest, TheProgramsWorldReadsTheBundlesTemplates)
{
    // The node classes and their type ids registered as the program's start-up registers them.
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    XID_TypeIDSystem::GetInstance();
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    // There is no fixture here to clear the current rules, so the test does it at both ends.
    RLGRules::GetCurrent() = RLGRules();
    HuxPtr<RandomLandscapeGenerator> service =
        LandscapeKit::MakeByClassId<RandomLandscapeGenerator>(CLSID_RandomLandscapeGenerator);
    ASSERT_TRUE(service);
    // Both templates belong to china; under a theme that does not list them the load would be
    // refused.
    RLGRules::GetCurrent().SetThemeName("china");
    const struct
    {
        const char* name;
        bool cavern;
        long roof;
    } rows[] = {{"china_cavern", true, 16}, {"china_hills", false, 0}};
    // The hills are loaded after the cavern into the same world, so the counts also show that a
    // load replaces the graph: nodes left behind would give two of "World" and 16 of "roof".
    for (const auto& row : rows)
    {
        const std::string path = std::string("RLGTemplates:/") + row.name + ".wld";
        service->LoadTemplateWorld(path.c_str());
        EXPECT_TRUE(service->IsTemplateLoaded()) << path;
        const WS_WorldInfo& info = WS_System::GetInstance()->GetWorldInfo();
        EXPECT_EQ(info.GetWorldName(), row.name);
        EXPECT_EQ(info.GetThemeName(), "china");
        EXPECT_EQ(info.IsCavern(), row.cavern) << path;
        std::vector<std::string> names;
        // Visits the nodes of the loaded graph and keeps their names, repeats included, so that
        // the counts below can tell one node from several of the same name.
        WS_Utility::ExecuteOnWorldSceneGraph<WS_SGNodeBase>(
            [&](WS_SGNodeBase* node) { names.emplace_back(node->GetName()); });
        const auto count = [&](const char* name) { return std::count(names.begin(), names.end(), std::string(name)); };
        EXPECT_EQ(count("World"), 1) << path;
        EXPECT_EQ(count("Background") + count("Land") + count("Foreground"), 3) << path;
        EXPECT_EQ(count("bedrock"), 16) << path;
        EXPECT_EQ(count("roof"), row.roof) << path;
        EXPECT_EQ(count("spawn_0") + count("spawn_1"), 2) << path;
        EXPECT_EQ(count("random_start"), 1) << path;
    }
    RLGRules::GetCurrent() = RLGRules();
}

// The service as the game flow starts it: by then the UI has registered its worlds folder, so the
// template mount is the bundle's Seed_Templates folder and both shipped templates open through it.
TEST(RandomLandscapeProgramTest, TheStartedServiceMountsTheBundlesTemplatesUnderTheUiWorldsFolder)
{
    GameFlowTestKit::FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("PostServices"));
    // The flow made the service by this point, not the test, so it has to be found through its
    // instance pointer.
    ASSERT_NE(RandomLandscapeGenerator::GetInstance(), nullptr);
    // Asserting the path first shows that the UI's folder is registered; the same path then tells
    // in a failure where the templates were looked for.
    cIPB_String worlds;
    ASSERT_TRUE(cIPB_PathSystem::GetInstance()->GetPath("[WORLDS]", "<WORLDS>", &worlds));
    for (const char* name : {"RLGTemplates:/china_hills.wld", "RLGTemplates:/china_cavern.wld"})
    {
        XFile file;
        EXPECT_EQ(file.Open(name, kXStorage_Read), S_OK) << name << " under " << worlds.GetString();
    }
}

TEST_F(RandomLandscapeGeneratorTest, OnlyAnotherThemeRaisesTheRulesChangedMark)
{
    // Gives the first row a theme to differ from. The service is kept through the loop, so only
    // the mark has to be reset for each row.
    RLGRules::GetCurrent().SetThemeName("china");
    // (start, theme or seed) -> the mark raised; each start is from the rules the last one left.
    const struct
    {
        const char* label;
        int start; // 0 a theme, 1 the current rules again
        const char* text;
        bool raised;
    } rows[] = {
        {"another theme", 0, "jungle", true},
        {"the same theme in other letters", 0, "JUNGLE", false},
        {"the current rules' seed only", 1, nullptr, false},
        {"back to the first", 0, "china", true},
    };
    for (const auto& row : rows)
    {
        // A fresh mark, so that nothing raised earlier can answer for this row's start.
        service->GetRulesChangedMark() = ChangeMark();
        if (row.start == 0)
            service->StartGenerationForTheme(row.text);
        else
        {
            // A copy, so that the rules handed in are not the very object that the start writes
            // to.
            RLGRules same(RLGRules::GetCurrent());
            service->StartGeneration(same);
        }
        EXPECT_EQ(service->GetRulesChangedMark().Take(), row.raised) << row.label;
        // Take clears the mark as it answers, so a second call finds it down even in the rows that
        // raised it.
        EXPECT_FALSE(service->GetRulesChangedMark().Take()) << row.label << ": taken";
    }
}
