/*
 * Checks reads and writes made through the bundle mount against the same files seen directly on
 * disk. The fixture builds a scratch bundle with files inside and outside the mounted folder, and
 * sets the bundle path before a test calls CreateApplication, since start-up mounts the data from
 * that path. One test covers paths that must work, the other paths that must be refused.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "host/NSBundle.h"
#include "ios/XDefaultIOSStorage.h"

// The file system as the application's start-up leaves it: the platform storage under the
// virtual file system, and the bundle's common data mounted as bootCommon:.
namespace
{
// Goes round XFile on purpose, so a write is confirmed by a second route. The marker tells a
// missing file from an empty one.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<absent>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The marker stands for a failed open only; a Read that fails later ends the loop with the text
// gathered so far.
std::string ReadThrough(const std::string& path)
{
    XFile file;
    if (FAILED(file.Open(path.c_str(), kXStorage_Read)))
        return "<failed>";
    std::string text;
    char buffer[64];
    for (;;)
    {
        uint32_t got = 0;
        const HRESULT hr = file.Read(buffer, sizeof(buffer), &got);
        // Appended before the result is tested, because the last bytes may arrive together with
        // E_STREAM_END.
        text.append(buffer, got);
        if (FAILED(hr) || got == 0 || hr == E_STREAM_END)
            return text;
    }
}

HRESULT WriteThrough(const std::string& path, const std::string& bytes)
{
    XFile file;
    const HRESULT hr = file.Open(path.c_str(), kXStorage_Write);
    if (FAILED(hr))
        return hr;
    uint32_t put = 0;
    return file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &put);
}

class GameFileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        // A writable array, since mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/hux_gamefs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directories(root + "/Bundle/CommonData/Saves");
        // Each temporary stream closes at the end of its statement, so the bytes are on disk
        // before a test reads them.
        std::ofstream(root + "/Bundle/CommonData/Inside.txt") << "inside";
        std::ofstream(root + "/secret.txt") << "secret";
        std::ofstream(root + "/Bundle/beside.txt") << "beside";
        host::NSBundle::mainBundle().SetBundlePath(root + "/Bundle");
    }
    void TearDown() override
    {
        host::NSBundle::mainBundle().SetBundlePath("");
        SetDefaultStorage(nullptr);
        std::filesystem::remove_all(root);
    }
    std::string root;
};
} // namespace

TEST_F(GameFileSystemTest, WritesThroughTheBundleMountLandInItsFolderAndReadBack)
{
    GameShell shell;
    ASSERT_EQ(shell.CreateApplication(), S_OK);
    ASSERT_EQ(WriteThrough("bootCommon:/Saves/game.sav", "saved game"), S_OK);
    EXPECT_EQ(Slurp(root + "/Bundle/CommonData/Saves/game.sav"), "saved game");
    EXPECT_EQ(ReadThrough("bootCommon:/Saves/game.sav"), "saved game");
    ASSERT_EQ(WriteThrough("bootCommon:\\Saves\\second.sav", "second"), S_OK);
    EXPECT_EQ(Slurp(root + "/Bundle/CommonData/Saves/second.sav"), "second");

    // Creating files has no meaning on the device: the path resolves and nothing is made.
    XFile created;
    EXPECT_EQ(created.Create("bootCommon:/Saves/made.bin", 0), S_OK);
    EXPECT_FALSE(std::filesystem::exists(root + "/Bundle/CommonData/Saves/made.bin"));
}

TEST_F(GameFileSystemTest, RootedAndClimbingRestsReachNothingOutsideTheBundleMount)
{
    GameShell shell;
    ASSERT_EQ(shell.CreateApplication(), S_OK);
    // Shows that the mount works, so the failures below come from the paths themselves.
    EXPECT_EQ(ReadThrough("bootCommon:\\Inside.txt"), "inside");
    const std::string secret = root + "/secret.txt";
    std::string backslashed = secret;
    for (char& c : backslashed)
        c = c == '/' ? '\\' : c;
    // The last rest enters Saves, climbs to CommonData, then to Bundle, where beside.txt really
    // exists.
    const std::string rests[] = {secret,           backslashed,        "./" + secret.substr(1),
                                 "/../beside.txt", "\\..\\beside.txt", "/Saves/../../beside.txt"};
    for (const std::string& rest : rests)
    {
        EXPECT_EQ(ReadThrough("bootCommon:" + rest), "<failed>") << rest;
        // The suffix names a file not there yet, so a write that escaped would leave a new file to
        // find.
        EXPECT_TRUE(FAILED(WriteThrough("bootCommon:" + rest + ".new", "x"))) << rest;
    }
    EXPECT_FALSE(std::filesystem::exists(secret + ".new"));
    EXPECT_FALSE(std::filesystem::exists(root + "/Bundle/beside.txt.new"));
}
