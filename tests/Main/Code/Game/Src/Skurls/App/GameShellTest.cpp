/*
 * Drives the shell that owns the application: it is created, made ready, ticked, told to quit and
 * destroyed, with checks on what each stage leaves. The bundle path has to be set before
 * CreateApplication, because the start-up mounts its folders and reads the scene script and the UI
 * data from it. The tests share the log, the default storage, the bundle path and the engine
 * clock, so the fixture or the test itself resets them. Many checks run after an inner block has
 * destroyed the shell, using the log or values copied out beforehand.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "OnScopeEnd.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Render/SceneScriptMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "XApp/Hux3dAppBase.h"
#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxModule.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XBase/IXStream.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "host/NSBundle.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
using GameTestKit::Log;

// An engine clock that moves on by a thirtieth of a second at each reading.
float s_clock = 0.0f;
// Time depends on the number of readings, not on real time, so a test using it gives the same
// result on a slow machine.
double SteppingClock()
{
    s_clock += 1.0f / 30.0f;
    return s_clock;
}

class GameShellTest : public ::testing::Test
{
protected:
    // The program's data lies in its bundle (the UI's world resources among it); a test that
    // wants another bundle sets its own.
    void SetUp() override
    {
        // The log is shared by the tests, and a message left by an earlier one could satisfy a
        // search here.
        Log().text.clear();
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        host::NSBundle::mainBundle().SetBundlePath(HUX_BUNDLE_SOURCE_DIR);
    }
    void TearDown() override
    {
        host::NSBundle::mainBundle().SetBundlePath("");
        SetDefaultStorage(nullptr);
    }
};
} // namespace

// No application is created here, so these are the shell's own starting values. The null at the
// end must be ignored: the language stays "fr-FR" and does not go back to "en-GB".
TEST_F(GameShellTest, StartsNotReadyInBritishEnglish)
{
    GameShell shell;
    EXPECT_FALSE(shell.IsReady());
    EXPECT_EQ(shell.GetLanguage(), "en-GB");
    EXPECT_EQ(shell.TickIfUiReady(), 1) << "not ready: nothing ticks, the frame carries on";
    shell.SetLanguage("fr-FR");
    shell.SetLanguage(nullptr);
    EXPECT_EQ(shell.GetLanguage(), "fr-FR");
}

TEST_F(GameShellTest, CreatesTheApplicationAndBecomesReady)
{
    GameShell shell;
    EXPECT_EQ(shell.CreateApplication(), S_OK);
    // S_FALSE also passes SUCCEEDED, so a caller that needs to know whether the application was
    // created by this call must compare with S_OK.
    EXPECT_EQ(shell.CreateApplication(), S_FALSE) << "once";
    ASSERT_NE(shell.GetApplication(), nullptr);
    EXPECT_TRUE(shell.IsReady());
    GameApp* app = shell.GetApplication();
    EXPECT_EQ(app->GetName(), "Skurls Qyv");
    EXPECT_TRUE(app->IsReducedScale());
    EXPECT_FALSE(app->IsInputEnabled());
    EXPECT_EQ(app->GetConfigPath(), "root:/Default.cfg") << "the empty command line takes the fallback";
    EXPECT_EQ(app->GetRenderManager()->GetCountA(), 80u);
    EXPECT_EQ(app->GetRenderManager()->GetCountB(), 1500u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shell.TickIfUiReady(), 1);
    // Each of the five ticks counts one frame. The tick after RequestQuit returns 0 and leaves the
    // count at 5.
    EXPECT_EQ(app->GetFrameCount(), 5u);
    app->RequestQuit();
    EXPECT_EQ(shell.TickIfUiReady(), 0) << "once the game is quitting nothing ticks";
    EXPECT_EQ(app->GetFrameCount(), 5u);
    EXPECT_NE(Log().text.find("user interface initialised"), std::string::npos);
}

TEST_F(GameShellTest, MountsTheCommonDataOfTheApplicationBundle)
{
    // mkdtemp writes the folder's real name over the X characters, so this has to be an array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/hux_bundle_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string bundle = pattern;
    std::filesystem::create_directories(bundle + "/CommonData/Scripts");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // game starts. The game sees the file as "bootCommon:/Scripts/Probe.txt", with "bootCommon:"
    // standing for the CommonData folder.
    std::ofstream(bundle + "/CommonData/Scripts/Probe.txt") << "probe";
    host::NSBundle::mainBundle().SetBundlePath(bundle);
    // Tells a file that could not be opened from one that opened but gave no bytes.
    std::string read = "<not opened>";
    {
        GameShell shell;
        ASSERT_EQ(shell.CreateApplication(), S_OK);
        XFile file;
        if (SUCCEEDED(file.Open("bootCommon:/Scripts/Probe.txt")))
        {
            char text[16] = {};
            uint32_t got = 0;
            file.Read(text, sizeof(text), &got);
            // Takes the length from the read itself, 5 for "probe", and so needs no terminator.
            read.assign(text, got);
        }
    }
    host::NSBundle::mainBundle().SetBundlePath("");
    std::filesystem::remove_all(bundle);
    // Checked after the clean-up, so a failure here leaves no folder behind.
    EXPECT_EQ(read, "probe");
    EXPECT_NE(Log().text.find("bundle folders mounted under " + bundle), std::string::npos) << Log().text;
}

// A game whose UI did not come up (a bundle without the UI's data) still started its script
// system, storage and services: its shell finishes it as it goes, and the next game starts.
TEST_F(GameShellTest, AGameWhoseUiDidNotStartIsFinishedWithItsShellAndTheNextStarts)
{
    char pattern[] = "/tmp/hux_bundle_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string bundle = pattern;
    host::NSBundle::mainBundle().SetBundlePath(bundle);
    {
        GameShell shell;
        // Success does not mean that the UI came up; IsReady is the separate answer to that.
        EXPECT_EQ(shell.CreateApplication(), S_OK);
        EXPECT_FALSE(shell.IsReady()) << "no UI data in the bundle";
    }
    std::filesystem::remove_all(bundle);
    // The next game needs the real bundle, or it would not become ready either.
    host::NSBundle::mainBundle().SetBundlePath(HUX_BUNDLE_SOURCE_DIR);
    GameShell next;
    ASSERT_EQ(next.CreateApplication(), S_OK);
    EXPECT_TRUE(next.IsReady());
    EXPECT_EQ(next.TickIfUiReady(), 1);
    EXPECT_EQ(next.GetApplication()->GetFrameCount(), 1u);
}

TEST_F(GameShellTest, TheApplicationRunsTheGameTaskTreeInLogicSteps)
{
    // The clock's value is static, so it is set here to give the run a known start.
    s_clock = 1.0f;
    HuxHelp::SetEngineClock(&SteppingClock);
    // An ASSERT that fails returns from the test at once; this still takes the stepping clock away
    // from the tests that follow.
    const OnScopeEnd putBack([] { HuxHelp::SetEngineClock(nullptr); });
    {
        GameShell shell;
        ASSERT_EQ(shell.CreateApplication(), S_OK);
        TaskMan* tasks = shell.GetApplication()->GetTaskMan();
        ASSERT_NE(tasks, nullptr);
        EXPECT_EQ(TaskMan::GetInstance(), tasks);
        ASSERT_NE(tasks->GetRootTask(), nullptr);
        EXPECT_STREQ(tasks->GetRootTask()->GetClass()->GetDescriptor()->name, "GameFlow");
        for (int i = 0; i < 30; ++i)
            shell.TickIfUiReady();
        // A second of the clock at 30 frames a second: two logic frames a frame.
        EXPECT_GE(tasks->GetFrameCount(), 56u);
        // Thirty frames of a thirtieth of a second make one second, and at two logic frames each
        // that is 60 at most. The lower bound of 56 leaves room for a few steps that have not come
        // due.
        EXPECT_LE(tasks->GetFrameCount(), 60u);
        // Summed step by step in float, as one multiplication could round differently and the
        // comparison is exact.
        float expected = 0.0f;
        for (uint32_t i = 0; i < tasks->GetFrameCount(); ++i)
            expected += kLogicStep;
        EXPECT_EQ(tasks->GetGameTime(), expected);
    }
    HuxHelp::SetEngineClock(nullptr);
    EXPECT_EQ(TaskMan::GetInstance(), nullptr) << "the task tree goes with the application";
    EXPECT_NE(Log().text.find("game task tree: root GameFlow"), std::string::npos) << Log().text;
    EXPECT_NE(Log().text.find(" logic frames, game time "), std::string::npos) << Log().text;
}

// The bundle's own scene script, read from disk by the start-up: the render manager draws its
// passes, and every command the script calls is one the game registered.
TEST_F(GameShellTest, StartUpInstallsTheBundlesSceneScriptWithEveryCommandItCalls)
{
    host::NSBundle::mainBundle().SetBundlePath(HUX_BUNDLE_SOURCE_DIR);
    // Kept outside the block so that the counts can be checked once the shell and its script are
    // gone.
    uint32_t passes = 0, layers = 0, calls = 0, unbound = 0;
    {
        GameShell shell;
        ASSERT_EQ(shell.CreateApplication(), S_OK);
        XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
        ASSERT_NE(manager, nullptr);
        SceneScript* script = manager->GetSceneScript();
        ASSERT_NE(script, nullptr) << Log().text;
        passes = script->GetPassCount();
        layers = script->GetLayerCount();
        for (uint32_t i = 0; i < layers; ++i)
        {
            SceneLayer* layer = script->GetLayer(i);
            // Counts the calls as it walks them. A binding with a null Function is a call whose
            // command was not found.
            for (uint32_t k = 0; k < layer->GetFunctionCallCount(); ++k, ++calls)
                unbound += layer->GetFunctionCallBinding(k)->Function == nullptr ? 1 : 0;
        }
        // A script that cannot be read, or does not parse, leaves the installed one drawing.
        EXPECT_EQ(SceneScriptMan::InstallSceneScript(manager, "bootCommon:/Scripts/Missing.xss"), E_FAIL);
        // The pointer must be the same one, so a failed load may neither remove the script nor
        // replace it.
        EXPECT_EQ(manager->GetSceneScript(), script);
        // A folder opens but every read of it fails: not an empty script.
        EXPECT_EQ(SceneScriptMan::InstallSceneScript(manager, "bootCommon:/Scripts"), E_FAIL);
        EXPECT_EQ(manager->GetSceneScript(), script);
    }
    host::NSBundle::mainBundle().SetBundlePath("");
    // These totals describe the script in the bundle, so an edit to its passes, layers or calls
    // has to be matched here.
    EXPECT_EQ(passes, 23u);
    EXPECT_EQ(layers, 65u);
    EXPECT_EQ(calls, 11u);
    EXPECT_EQ(unbound, 0u) << "a call of a command the game does not register draws nothing";
    EXPECT_NE(
        Log().text.find("scene script \"bootCommon:/Scripts/SceneScript_Metal.xss\": 23 passes, 65 layers"),
        std::string::npos)
        << Log().text;
    EXPECT_NE(
        Log().text.find("scene script \"bootCommon:/Scripts/Missing.xss\" could not be read; nothing will "
                        "be drawn"),
        std::string::npos)
        << Log().text;
}

// Unlike a failed load in a running game, there is no earlier script to fall back on, so the
// render manager ends up with none while the start-up itself still succeeds.
TEST_F(GameShellTest, ABundleScriptThatDoesNotParseIsReportedAndNothingIsInstalled)
{
    char pattern[] = "/tmp/hux_bundle_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string bundle = pattern;
    std::filesystem::create_directories(bundle + "/CommonData/Scripts");
    // The text breaks off after its opening brace, and that makes it unparsable.
    std::ofstream(bundle + "/CommonData/Scripts/SceneScript_Metal.xss")
        << "Define Pass 'P' Using Canvas 'Nowhere' {";
    host::NSBundle::mainBundle().SetBundlePath(bundle);
    bool installed = true;
    {
        GameShell shell;
        ASSERT_EQ(shell.CreateApplication(), S_OK) << "the game still starts";
        // Reduced to a bool while the shell is alive, so that no pointer to the script is used
        // after it.
        installed = XMetalRenderManager::GetInstance()->GetSceneScript() != nullptr;
    }
    host::NSBundle::mainBundle().SetBundlePath("");
    std::filesystem::remove_all(bundle);
    EXPECT_FALSE(installed);
    EXPECT_NE(
        Log().text.find("scene script \"bootCommon:/Scripts/SceneScript_Metal.xss\" does not parse; nothing "
                        "will be drawn"),
        std::string::npos)
        << Log().text;
}
