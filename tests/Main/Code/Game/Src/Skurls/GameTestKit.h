// What the game's tests share: the process's log streams with their debug output captured
// (made once for the whole program, as the start-up makes them), a scratch folder, and a game
// started the way the view controller starts it, its classes registered, with a command line and
// a bundle folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Bundler/XBundlerClasses.h"
#include "HUX/src/XBase/TextSink.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/App/LinkGameClasses.h"
#include "XApp/HuxAppShell.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxModule.h"
#include "XBase/HuxStartup.h"
#include "XBase/XDefaultStorage.h"
#include "XRender/display/XDisplayManager.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSClasses.h"
#include "Xrm/XrmClasses.h"
#include "host/NSBundle.h"
#include "ios/XDefaultIOSStorage.h"

namespace GameTestKit
{
// A counted sink: the log streams keep their own references to it.
using CaptureStream = HuxTest::HeapTextSink;

// The debug output of the process's log streams.
inline CaptureStream& Log()
{
    static CaptureStream* stream = []
    {
        CaptureStream* made = new CaptureStream;
        made->AddRef();
        HuxCreateBaseLogStreams(made);
        HuxStartModules();
        return made;
    }();
    return *stream;
}

// The class passes as the program's start-up runs them, once: every engine and game class
// record is registered, so objects are made by class id as the program makes them.
inline bool StartClassPasses()
{
    static const bool started = []
    {
        // The log streams as the game's tests make them, before the passes would make their own.
        Log();
        XSLinkClasses(nullptr, 0);
        XSLinkActions(nullptr, 0);
        XBundlerLinkClasses(nullptr, 0);
        XrmLinkClasses(nullptr, 0);
        LinkGameClasses();
        return HuxRunStartupPasses() == S_OK;
    }();
    return started;
}

inline bool Logged(const std::string& text)
{
    return Log().text.find(text) != std::string::npos;
}

// A folder of its own, removed with the object.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        char pattern[] = "/tmp/hux_game_XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes the file (folders made as needed) and answers its full path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path file = std::filesystem::path(path) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

    std::string path;
};

// The game as the view controller starts it: the command line (split as the shell splits
// it) and the bundle folder are in place before the application is created; both are put back
// when the game ends.
class StartedGame
{
public:
    // A platform storage factory, when given, stands in for the platform's own.
    explicit StartedGame(const char* commandLine = "", const std::string& bundle = HUX_BUNDLE_SOURCE_DIR,
                         XPlatformStorageFactory platformStorage = nullptr)
    {
        // The classes are registered before the game starts, as the program registers them: the
        // engine's singletons a start makes (the image resource manager and the handler it makes
        // by class id) are then what they are in the program, whichever test starts first.
        StartClassPasses();
        XDefaultIOSStorage::Install();
        if (platformStorage != nullptr)
            SetPlatformStorageFactory(platformStorage);
        SetDefaultStorage(nullptr);
        SplitCommandLine(m_commandLine, commandLine);
        HuxAppShell::SetCommandLine(&m_commandLine);
        host::NSBundle::mainBundle().SetBundlePath(bundle);
        m_started = shell->CreateApplication();
        app = shell->GetApplication();
    }
    ~StartedGame()
    {
        shell.reset();
        HuxAppShell::SetCommandLine(nullptr);
        host::NSBundle::mainBundle().SetBundlePath("");
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    bool Started() const { return SUCCEEDED(m_started) && app != nullptr; }

    std::unique_ptr<GameShell> shell = std::make_unique<GameShell>();
    GameApp* app = nullptr;

private:
    XStringVector m_commandLine;
    HRESULT m_started = E_FAIL;
};
// A started game on a display manager of its own: the game's window registers the physical
// display as display 1.
class DisplayGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XDisplayManager::GetInstance()->Reset();
        game = std::make_unique<StartedGame>();
        ASSERT_TRUE(game->Started());
        app = game->app;
        ASSERT_NE(XDisplayManager::GetInstance()->FindByName(nullptr), nullptr);
    }
    void TearDown() override
    {
        game.reset();
        XDisplayManager::GetInstance()->Reset();
    }

    std::unique_ptr<StartedGame> game;
    GameApp* app = nullptr;
};
} // namespace GameTestKit
