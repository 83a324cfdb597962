/*
 * Starts games from command lines and checks what their switches leave behind, in the game
 * variables, the settings, the engine's display values and the saved switch list. StartedGame runs
 * the start-up, so the results can be read as soon as Started() holds. Variables are looked up
 * without naming a game, while settings and display values come from the app of the game under
 * test. The configuration file cases also read the shared log, which they clear before each start.
 */
#include <gtest/gtest.h>

#include <string>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Online/NetServer.h"

using GameTestKit::Logged;
using GameTestKit::ScratchFolder;
using GameTestKit::StartedGame;

namespace
{
// Puts "?" before the name, so "NoSound" is looked up as "?NoSound". A failed lookup and a null
// text both come back as "<missing>", which lets a case expect an unset variable by plain
// comparison.
std::string Variable(const char* name)
{
    const char* text = nullptr;
    std::string path = std::string("?") + name;
    return SUCCEEDED(GameVars::AsText(path.c_str(), &text)) && text != nullptr ? text : "<missing>";
}

// A setting's value after the switches; -1 where the case does not look.
struct Settings
{
    int32_t region = -1;
    int32_t antiAliasing = -1;
    int32_t waterQuality = -1;
    int32_t ambientOcclusion = -1;
    int32_t skyBox = -1;
};

// Compares just the fields a case filled in: a negative value skips its check, so 0 remains a
// value that can be expected. The two on/off settings turn the number into a bool first. The label
// is the command line, which tells the rows of the table apart in a failure.
void ExpectSettings(const GameSettings& actual, const Settings& expected, const char* label)
{
    if (expected.region >= 0)
    {
        EXPECT_EQ(actual.LocaleRegion, static_cast<uint32_t>(expected.region)) << label;
    }
    if (expected.antiAliasing >= 0)
    {
        EXPECT_EQ(actual.AntiAliasing, static_cast<uint32_t>(expected.antiAliasing)) << label;
    }
    if (expected.waterQuality >= 0)
    {
        EXPECT_EQ(actual.WaterQuality, static_cast<uint32_t>(expected.waterQuality)) << label;
    }
    if (expected.ambientOcclusion >= 0)
    {
        EXPECT_EQ(actual.AmbientOcclusion, expected.ambientOcclusion != 0) << label;
    }
    if (expected.skyBox >= 0)
    {
        EXPECT_EQ(actual.SkyBox, expected.skyBox != 0) << label;
    }
}
} // namespace

// Each command line starts a game of its own: the switches run inside the start-up.
TEST(GameAppSwitchesTest, SwitchesSetVariablesSettingsAndTheRegion)
{
    struct Case
    {
        const char* commandLine;
        const char* variable; // a variable the switches set, with its text
        const char* text;
        const char* titleSkipped; // "true", or "<missing>" for a switch of the first table
        Settings settings;
    };
    // Where a row repeats a switch, the first one moves the setting off the expected value, so a
    // default cannot pass the row: "/AmbientOcclusion:0 /AmbientOcclusion:on" must end at 1. The
    // locale pair differs: KOREA followed by FRANCE stays at 2, though FRANCE alone gives 0.
    // Values that are not understood, such as "soon" or "EXPO", leave their variable missing but
    // still skip the title.
    const Case cases[] = {
        {"/LOCALE:FRANCE", nullptr, nullptr, "true", {.region = 0}},
        {"/LOCALE:US", nullptr, nullptr, "true", {.region = 1}},
        {"/locale:japan", nullptr, nullptr, "true", {.region = 3}},
        {"/LOCALE:KOREA /LOCALE:FRANCE", nullptr, nullptr, "true", {.region = 2}},
        {"/WaterQuality:Medium", nullptr, nullptr, "true", {.waterQuality = 0}},
        {"/WaterQuality:Low /WaterQuality:High", nullptr, nullptr, "true", {.waterQuality = 1}},
        {"/AmbientOcclusion:yes", nullptr, nullptr, "true", {.ambientOcclusion = 0}},
        {"/AmbientOcclusion:0 /AmbientOcclusion:on", nullptr, nullptr, "true", {.ambientOcclusion = 1}},
        {"/AmbientOcclusion:0 /AmbientOcclusion:TRUE", nullptr, nullptr, "true", {.ambientOcclusion = 1}},
        {"/AmbientOcclusion:0 /AmbientOcclusion:2", nullptr, nullptr, "true", {.ambientOcclusion = 1}},
        {"/AA:None", nullptr, nullptr, "true", {.antiAliasing = 0}},
        {"/AA:None /aa:FXAA", nullptr, nullptr, "true", {.antiAliasing = 1}},
        {"/SkyBox:0", nullptr, nullptr, "true", {.skyBox = 0}},
        {"/nosound", "NoSound", "true", "true", {}},
        {"/NoCursor", "HideCursor", "true", "true", {}},
        {"/DISABLEACHIEVEMENTS", "AchvsEnabled", "false", "true", {}},
        {"/NETSTATS_SNAP_PERIOD:30", "NetStatsCRCFrameSnapPeriod", "30", "true", {}},
        {"/NETSTATS_SNAP_PERIOD:soon", "NetStatsCRCFrameSnapPeriod", "<missing>", "true", {}},
        // The first table: the title is skipped only by what goes on past it.
        {"/NOMOVIES", "ShowMovies", "0", "<missing>", {}},
        {"/showmovies", "ShowMovies", "1", "<missing>", {}},
        {"/DEMOEVENT:GDC", "DemoEvent", "2", "true", {}},
        {"/DEMOEVENT:EXPO", "DemoEvent", "<missing>", "true", {}},
        {"/UI_MODE:DEMO", "DemoMode", "true", "true", {}},
        {"/W:800", nullptr, nullptr, "true", {}},
    };
    for (const Case& c : cases)
    {
        // The game ends with each pass of the loop, and its variables must not reach the next one:
        // "/DEMOEVENT:GDC" sets DemoEvent to 2, and the EXPO row right after it expects
        // "<missing>".
        StartedGame game(c.commandLine);
        ASSERT_TRUE(game.Started()) << c.commandLine;
        // Rows with a null variable have a null text too, which must not be compared with a
        // string.
        if (c.variable != nullptr)
        {
            EXPECT_EQ(Variable(c.variable), c.text) << c.commandLine;
        }
        EXPECT_EQ(Variable("NoTitleScreen"), c.titleSkipped) << c.commandLine;
        ExpectSettings(game.app->GetSettings(), c.settings, c.commandLine);
    }
}

TEST(GameAppSwitchesTest, TheEngineHandlesItsSwitchesLastAndTheDevelopmentServerIsChosen)
{
    {
        // The inner block ends this game before the lower-case one starts, so the two never run
        // together.
        StartedGame game("/VSYNC:0 /REFRESH:50 /WIN /Particles:0.25 /DEVSERVER");
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.app->GetVSync(), 0u);
        EXPECT_EQ(game.app->GetRefreshA(), 50);
        EXPECT_EQ(game.app->GetWindowMode(), 0u);
        // 0.25 is exact in binary, so the parsed float can be compared without a tolerance.
        EXPECT_EQ(game.app->GetSettings().ParticleDensity, 0.25f);
        EXPECT_TRUE(NetServer::IsDevelopmentServer());
    }
    // The engine compares its names exactly: a lower-case one is nobody's.
    StartedGame lower("/vsync:0 /win");
    ASSERT_TRUE(lower.Started());
    // Had the lower-case switches worked, both values would be 0, as in the block above; 1 and 2
    // are what the game has without them. The game's own switches do ignore case, as
    // "/locale:japan" and "/aa:FXAA" show.
    EXPECT_EQ(lower.app->GetVSync(), 1u);
    EXPECT_EQ(lower.app->GetWindowMode(), 2u);
    // A switch that nobody handles still skips the title.
    EXPECT_EQ(Variable("NoTitleScreen"), "true");
}

// "/CONFIG" files that name themselves, name each other, or nest too deep are read once each
// and reported; every switch they hold before and after still counts.
TEST(GameAppSwitchesTest, ConfigurationFilesThatNameThemselvesOrEachOtherAreReadOnce)
{
    // Declared before the games so that it is destroyed after them, and the files exist for as
    // long as a game may read them.
    ScratchFolder bundle;
    // The file names itself between two switches, so NoMusic shows that reading goes on after the
    // refused line. The three layouts also cover newline, space and tab as separators.
    bundle.Write("Self.cfg", "/NOSOUND\n/CONFIG:root:/Self.cfg\n/NOMUSIC\n");
    bundle.Write("A.cfg", "/CONFIG:root:/B.cfg /NOCURSOR");
    bundle.Write("B.cfg", "/CONFIG:root:/A.cfg\t/RESETREWARDS");
    // Each file names the next one before giving its own period. C1 to C4 are read and C5 is
    // refused, so the periods arrive as 4, 3, 2, 1 and the 1 of C1 stands. C6 is named by C5 but
    // never written, as reading stops before it.
    for (int i = 1; i <= 5; ++i)
        bundle.Write("C" + std::to_string(i) + ".cfg", "/CONFIG:root:/C" + std::to_string(i + 1) +
                                                           ".cfg /NETSTATS_SNAP_PERIOD:" + std::to_string(i));
    {
        GameTestKit::Log().text.clear();
        StartedGame game("/CONFIG:root:/Self.cfg", bundle.path);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(Variable("NoSound"), "true");
        EXPECT_EQ(Variable("NoMusic"), "true");
        EXPECT_TRUE(Logged("configuration file root:/Self.cfg is already being read"))
            << GameTestKit::Log().text;
    }
    {
        GameTestKit::Log().text.clear();
        // A opens B, and B's mention of A is refused. ResetRewards then comes from the rest of B,
        // and HideCursor from the rest of A after B returns.
        StartedGame game("/CONFIG:root:/A.cfg", bundle.path);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(Variable("HideCursor"), "true");
        EXPECT_EQ(Variable("ResetRewards"), "true");
        EXPECT_TRUE(Logged("configuration file root:/A.cfg is already being read"));
    }
    {
        GameTestKit::Log().text.clear();
        StartedGame game("/CONFIG:root:/C1.cfg", bundle.path);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(Variable("NetStatsCRCFrameSnapPeriod"), "1") << "the outermost file's switch comes last";
        EXPECT_TRUE(Logged("configuration file root:/C5.cfg is nested more than 4 files deep; not read"));
        EXPECT_EQ(game.app->GetConfigPath(), "root:/C4.cfg") << "the fifth file is never opened";
    }
}

// The options screens save the settings twice or more: one window-mode switch stands, the
// current mode's, and ambient occlusion is never written.
TEST(GameAppSwitchesTest, SavedSettingsKeepOneWindowModeAndNoAmbientOcclusion)
{
    StartedGame game("/W:1280 /H:720 /AA:None /WaterQuality:Low /SkyBox:0 /AmbientOcclusion:0");
    ASSERT_TRUE(game.Started());
    GameApp* app = game.app;
    auto enabled = [app](const char* name) -> std::string
    {
        const HuxHelp::HuxTaskAppBase::Switch* entry = app->FindSwitch(name);
        return entry != nullptr && entry->Disabled == 0 ? static_cast<const char*>(entry->Value) : "<none>";
    };
    // Adds three bools, so a result of 1 means that exactly one mode is enabled.
    auto windowModes = [&enabled]
    {
        return (enabled("/WIN") != "<none>") + (enabled("/FS_BORDERLESS") != "<none>") +
               (enabled("/FS_EXCLUSIVE") != "<none>");
    };

    // No window switch was given, so this saves the mode a game starts in, full-screen exclusive.
    app->SaveSettingsSwitches();
    EXPECT_EQ(enabled("/FS_EXCLUSIVE"), "");
    EXPECT_EQ(windowModes(), 1);
    // The fifth argument is the one that differs between the two calls: 1 is saved as borderless,
    // and 0 below as windowed.
    app->SetDisplayMode(1280, 720, 30, 32, 1, 0);
    app->SaveSettingsSwitches();
    EXPECT_EQ(enabled("/FS_BORDERLESS"), "");
    EXPECT_EQ(windowModes(), 1);
    app->SetDisplayMode(1280, 720, 30, 32, 0, 0);
    app->SetBackgroundBlur(false);
    app->SaveSettingsSwitches();
    EXPECT_EQ(enabled("/WIN"), "");
    EXPECT_EQ(windowModes(), 1);

    EXPECT_EQ(enabled("/W"), "1280");
    EXPECT_EQ(enabled("/H"), "720");
    EXPECT_EQ(enabled("/VSYNC"), "0");
    EXPECT_EQ(enabled("/AA"), "None");
    EXPECT_EQ(enabled("/Particles"), "1.000000");
    EXPECT_EQ(enabled("/SkyBox"), "0");
    // Neither this switch nor the bloom one was on the command line; saving writes the current
    // setting all the same.
    EXPECT_EQ(enabled("/WindParticles"), "1");
    EXPECT_EQ(enabled("/PostProcessingBloom"), "1");
    EXPECT_EQ(enabled("/BackgroundBlur"), "0");
    EXPECT_EQ(enabled("/WaterQuality"), "Low");
    EXPECT_EQ(app->FindSwitch("/AmbientOcclusion"), nullptr);
    // Ten entries with values or flags are checked above, from "/W" to "/WaterQuality"; with the
    // three window-mode names that makes 13. A new saved setting changes this number.
    EXPECT_EQ(app->GetSwitchCount(), 13u) << "saving again adds no entry";
}
