#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "HUX/src/XBase/MissingFileOpeners.h"
#include "Skurls/Files/FileEventHandler.h"
#include "Skurls/App/GameApp.h"
#include "XBase/XFile.h"

using GameTestKit::Log;
using GameTestKit::StartedGame;

namespace
{
std::string ErrorFor(const std::string& path)
{
    return "Missing or Corrupt file '" + path + "'. Please validate and re-download from the store!";
}

class FileEventHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game = std::make_unique<StartedGame>();
        ASSERT_TRUE(game->Started());
        handler = game->app->GetFileEventHandler();
        ASSERT_NE(handler, nullptr);
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<StartedGame> game;
    FileEventHandler* handler = nullptr;
};
} // namespace

// Which paths matter: user content, the language tables, the configuration and a few optional
// files may be missing (letter case aside), and so may archives and collision tables; a missing
// file that matters is logged, and missing or corrupt it becomes the error text.
TEST_F(FileEventHandlerTest, EachPathIsReportedOrNotAsTheExemptionsSay)
{
    struct Case
    {
        const char* path;
        bool reported;
    };
    const Case cases[] = {
        {"bundles:/Core.bdl", true},
        {"root:/fra.txt", false},
        {"ROOT:/ENG.TXT", false},
        {"root:/eng.txt.bak", true},
        {"root:/CommonData/local.cfg", false},
        {"common:/ProfileDB", false},
        {"common:/ProfileDB/Save1", true},
        {"zips:/data.zip", false},
        {"root:/BuildVersion.txt", false},
        {"root:/UserLandscapes/mine.lnd", false},
        {"ROOT:/userlandscapes", false},
        {"onlineUserContent:/pack/level.txt", false},
        {"OnlineUserContent:/x", false},
        {"wadsystem:/uidata_0.wad", false},
        {"uidata:/themes/china/collision/hill.tco", false},
        {"uidata:/a.WAD", true},
        {"scripts:/Scripts/Crates.txt", true},
        {"", true},
    };
    for (const Case& c : cases)
    {
        for (bool corrupt : {false, true})
        {
            game->app->SetErrorText("");
            Log().text.clear();
            const bool checked = corrupt ? handler->OnCorruptFile(c.path) : handler->OnMissingFile(c.path);
            EXPECT_EQ(checked, c.reported) << c.path << (corrupt ? " corrupt" : " missing");
            EXPECT_EQ(std::string(game->app->GetErrorText()), c.reported ? ErrorFor(c.path) : "") << c.path;
            const std::string line = std::string("Missing file: ") + c.path + "\r\n";
            EXPECT_EQ(Log().text.find(line) != std::string::npos, c.reported && !corrupt) << c.path;
            if (c.reported)
            {
                EXPECT_EQ(std::string(BaseFileEventHandler::GetLastReportedPath()), c.path);
            }
        }
    }
}

// The handler is the storage's from the start-up on: a bundle that is not there is reported
// through it, the last report winning the text.
TEST_F(FileEventHandlerTest, AFileTheStorageCannotOpenIsReportedThroughTheStartUpsHandler)
{
    XFile missing;
    EXPECT_TRUE(FAILED(missing.Open("bundles:/Missing.bdl")));
    EXPECT_EQ(std::string(game->app->GetErrorText()), ErrorFor("bundles:/Missing.bdl"));
    EXPECT_NE(Log().text.find("Missing file: bundles:/Missing.bdl\r\n"), std::string::npos) << Log().text;
    XFile exempt;
    EXPECT_TRUE(FAILED(exempt.Open("root:/fra.txt")));
    EXPECT_EQ(std::string(game->app->GetErrorText()), ErrorFor("bundles:/Missing.bdl"));
    handler->OnCorruptFile("bundles:/Other.bdl");
    EXPECT_EQ(std::string(game->app->GetErrorText()), ErrorFor("bundles:/Other.bdl"));
}

// A handler replaced on the storage goes, and takes nothing with it: the one that replaced it
// still hears the reports.
TEST_F(FileEventHandlerTest, AReplacedHandlerLeavesItsSuccessorInstalled)
{
    IXMultiStorage* storage = game->app->GetMultiStorage();
    auto* first = new FileEventHandler;
    first->AddRef();
    ASSERT_EQ(InstallFileEventHandler(storage, first), S_OK);
    first->Release();
    auto* second = new FileEventHandler;
    second->AddRef();
    ASSERT_EQ(InstallFileEventHandler(storage, second), S_OK) << "the first goes here";
    second->Release();
    game->app->SetErrorText("");
    XFile missing;
    EXPECT_TRUE(FAILED(missing.Open("bundles:/AfterTheReplacement.bdl")));
    EXPECT_EQ(std::string(game->app->GetErrorText()), ErrorFor("bundles:/AfterTheReplacement.bdl"));
}

// Reports come on whatever thread opened the file: the path and the text are read whole.
TEST_F(FileEventHandlerTest, ReportsFromSeveralThreadsLeaveOneWholeText)
{
    const std::string paths[] = {"bundles:/First.bdl", "bundles:/A/much/longer/path/Second.bdl"};
    game->app->SetErrorText("");
    std::vector<std::thread> threads;
    for (const std::string& path : paths)
        threads.emplace_back(
            [this, path]
            {
                for (int i = 0; i < 500; ++i)
                    handler->OnCorruptFile(path.c_str());
            });
    uint32_t torn = 0;
    for (int i = 0; i < 500; ++i)
    {
        const std::string text = static_cast<const char*>(game->app->GetErrorText());
        torn += text.empty() || text == ErrorFor(paths[0]) || text == ErrorFor(paths[1]) ? 0 : 1;
    }
    EXPECT_EQ(torn, 0u);
    for (std::thread& thread : threads)
        thread.join();
    const std::string last = static_cast<const char*>(game->app->GetErrorText());
    EXPECT_TRUE(last == ErrorFor(paths[0]) || last == ErrorFor(paths[1])) << last;
}

// A deep path is named whole, and the request to the player still ends the text.
TEST_F(FileEventHandlerTest, AReportOfADeepPathKeepsTheWholeText)
{
    const std::string path = "bundles:/" + std::string(2000, 'd') + "/Deep.bdl";
    ASSERT_TRUE(handler->OnMissingFile(path.c_str()));
    EXPECT_EQ(std::string(game->app->GetErrorText()), ErrorFor(path));
    EXPECT_EQ(std::string(BaseFileEventHandler::GetLastReportedPath()), path);
}

// Missing files reported from several threads at once each leave their line on the log whole.
TEST_F(FileEventHandlerTest, MissingFilesFromSeveralThreadsLogOneLineEach)
{
    const std::string paths[] = {"bundles:/First.bdl", "bundles:/A/much/longer/path/Second.bdl"};
    constexpr int kReports = 2000;
    Log().text.clear();
    std::vector<std::thread> threads;
    for (const std::string& path : paths)
        threads.emplace_back(
            [this, path]
            {
                for (int i = 0; i < kReports; ++i)
                    handler->OnMissingFile(path.c_str());
            });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& path : paths)
    {
        const std::string line = "Missing file: " + path + "\r\n";
        int lines = 0;
        for (size_t at = Log().text.find(line); at != std::string::npos; at = Log().text.find(line, at + 1))
            ++lines;
        EXPECT_EQ(lines, kReports) << path;
    }
}

// Files opened on other threads are reported while the main thread puts new handlers in place
// (as start-up and shutdown do): each report reaches a handler that is still there, and every
// handler replaced goes once the last report that held it is over.
TEST_F(FileEventHandlerTest, ReportsFromOtherThreadsWhileTheHandlerIsReplacedReachALiveHandler)
{
    const std::string path = "bundles:/Missing/FromAWorker.bdl";
    constexpr int kWorkers = 3;
    constexpr int kOpens = 400;
    IXMultiStorage* storage = game->app->GetMultiStorage();
    game->app->SetErrorText("");
    MissingFileOpeners workers(storage, path, kWorkers, kOpens);
    for (int i = 0; i < kWorkers * kOpens; ++i)
    {
        auto* replacement = new FileEventHandler;
        replacement->AddRef();
        InstallFileEventHandler(storage, replacement);
        replacement->Release();
    }
    workers.Join();
    // The application's own handler back in place, for its shutdown to take away.
    ASSERT_EQ(InstallFileEventHandler(storage, handler), S_OK);
    EXPECT_EQ(std::string(game->app->GetErrorText()), ErrorFor(path));
    XFile missing;
    EXPECT_TRUE(FAILED(missing.Open("bundles:/AfterTheRace.bdl")));
    EXPECT_EQ(std::string(game->app->GetErrorText()), ErrorFor("bundles:/AfterTheRace.bdl"));
}

// The count the storage and the application hold: each reference answers the new count.
TEST(FileEventHandlerCountTest, EachReferenceAnswersTheNewCount)
{
    auto* handler = new FileEventHandler;
    EXPECT_EQ(handler->AddRef(), 1u);
    EXPECT_EQ(handler->AddRef(), 2u);
    EXPECT_EQ(handler->Release(), 1u);
    EXPECT_EQ(handler->Release(), 0u);
}
