/*
 * Mounts real temporary folders as named roots in an XMultiStorage and checks which files can be
 * reached through them. Paths go from XFile or OpenStream to the default storage, which resolves
 * the mount name before the platform storage touches the disk. The default storage is global
 * state: each test installs its own and must clear it at the end. Files are also placed outside
 * the mounts, to show that paths leading out of them fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "XBase/XMultiStorage.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
// Reads in pieces of 32 bytes until a read fails or returns nothing. Only a failed open gives
// "<failed>"; an empty file gives an empty string.
std::string ReadFile(const char* path)
{
    XFile file;
    if (FAILED(file.Open(path)))
        return "<failed>";
    std::string text;
    char buffer[32];
    uint32_t got = 0;
    while (SUCCEEDED(file.Read(buffer, sizeof(buffer), &got)) && got != 0)
        text.append(buffer, got);
    return text;
}

// The start-up arrangement: the file system over the platform storage, folders mounted by name.
TEST(FolderMountTest, MountedFoldersServeTheirFilesAndNothingAboveThem)
{
    TempDir dir;
    dir.Write("Game/Scripts/Crates.txt", "crates");
    dir.Write("Game/Worlds/Island.wld", "island");
    dir.Write("secret.wld", "outside");

    XDefaultIOSStorage::Install();
    // Clearing the default first makes the next call return the platform storage just installed,
    // not a storage set earlier.
    SetDefaultStorage(nullptr);
    HuxPtr<IXStorage> platform = GetDefaultStorage();
    HuxPtr<XMultiStorage> vfs = XMultiStorage::Create();
    ASSERT_EQ(vfs->AddStorage(platform), S_OK);
    ASSERT_EQ(vfs->SetPrimaryStorage(platform), S_OK);
    SetDefaultStorage(vfs);

    const std::string game = dir.File("Game/");
    vfs->SetMount("scripts", game.c_str(), nullptr);
    // This target is itself a mounted path: "worlds:/Island.wld" becomes
    // "scripts:/Worlds/Island.wld", which is Game/Worlds/Island.wld on disk.
    vfs->SetMount("worlds", "scripts:/Worlds/", nullptr);

    EXPECT_EQ(ReadFile("scripts:/Scripts/Crates.txt"), "crates");
    EXPECT_EQ(ReadFile("scripts:\\Scripts\\\\Crates.txt"), "crates");
    EXPECT_EQ(ReadFile("worlds:/Island.wld"), "island");

    // A world name from outside put into "worlds:/%s.wld" cannot leave the mount.
    char path[256];
    std::snprintf(path, sizeof(path), "worlds:/%s.wld", "../../../secret");
    XFile file;
    // The exact code matters, because a plain failure could also mean that the file does not
    // exist.
    EXPECT_EQ(file.Open(path), E_XSTORAGE_OUTSIDEMOUNT);
    // The file exists and opens through "scripts:", so it is the step above the worlds folder that
    // is refused.
    EXPECT_EQ(ReadFile("worlds:/../Scripts/Crates.txt"), "<failed>");
    EXPECT_EQ(ReadFile("worlds:/./Island.wld"), "island");

    SetDefaultStorage(nullptr);
}

// A folder put at the front of the list and bound to a mount by one backslash, as content
// packs are: its paths are relative to the folder, and it is no door to the rest of the disk.
class BoundFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.Write("Pack/inside.txt", "inside");
        // Makes the Saves folder exist before the tests write into it.
        dir.Write("Pack/Saves/.keep", "");
        dir.Write("secret.txt", "outside");
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        platform = GetDefaultStorage();
        vfs = XMultiStorage::Create();
        vfs->AddStorage(platform);
        vfs->SetPrimaryStorage(platform);
        HuxPtr<IXStorage> folder;
        // A fatal failure here skips the test body, but TearDown still runs and clears the default
        // storage.
        ASSERT_EQ(platform->OpenStorage(dir.File("Pack").c_str(), kXStorage_Read, folder.Receive()), S_OK);
        vfs->AddStorageFirst(folder);
        vfs->SetMount("mod", "\\", folder);
        SetDefaultStorage(vfs);
    }
    void TearDown() override { SetDefaultStorage(nullptr); }

    // Returns the open's failure or else the result of the write. The stream is released on
    // return, before the caller reads the file back from disk.
    HRESULT Write(const std::string& path, const std::string& bytes)
    {
        HuxPtr<IXStream> stream;
        const HRESULT hr = vfs->OpenStream(path.c_str(), kXStorage_Write, stream.Receive());
        if (FAILED(hr))
            return hr;
        uint32_t put = 0;
        return stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &put);
    }

    // Declared first so that it is destroyed last, after the storages that refer to its folder.
    TempDir dir;
    HuxPtr<IXStorage> platform;
    HuxPtr<XMultiStorage> vfs;
};

TEST_F(BoundFolderTest, ReadsAndWritesStayInsideTheFolder)
{
    EXPECT_EQ(ReadFile("mod:/inside.txt"), "inside");
    ASSERT_EQ(Write("mod:/Saves/game.sav", "saved"), S_OK);
    EXPECT_EQ(dir.Read("Pack/Saves/game.sav"), "saved");
    ASSERT_EQ(Write("mod:\\Saves\\other.sav", "other"), S_OK);
    EXPECT_EQ(dir.Read("Pack/Saves/other.sav"), "other");
    EXPECT_EQ(ReadFile("mod:Saves/other.sav"), "other");
}

TEST_F(BoundFolderTest, RootedRestsNameNoFileOutsideTheFolder)
{
    const std::string secret = dir.File("secret.txt");
    std::string backslashed = secret;
    for (char& c : backslashed)
        c = c == '/' ? '\\' : c;
    // The rests are the absolute path, the same with backslashes, and one starting "./" in place
    // of the leading slash. All name a file that exists, so a missing file does not explain the
    // failure.
    const std::string rests[] = {secret, backslashed, "./" + secret.substr(1)};
    for (const std::string& rest : rests)
    {
        EXPECT_EQ(ReadFile(("mod:" + rest).c_str()), "<failed>") << rest;
        // The suffix keeps an escaping write off the secret itself and leaves a new file that the
        // final check would find.
        EXPECT_TRUE(FAILED(Write("mod:" + rest + ".new", "escaped"))) << rest;
    }
    EXPECT_FALSE(std::filesystem::exists(secret + ".new"));
}
} // namespace
