#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TempDir.h"
#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "XBase/XMultiStorage.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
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
    SetDefaultStorage(nullptr);
    HuxPtr<IXStorage> platform = GetDefaultStorage();
    HuxPtr<XMultiStorage> vfs = XMultiStorage::Create();
    ASSERT_EQ(vfs->AddStorage(platform), S_OK);
    ASSERT_EQ(vfs->SetPrimaryStorage(platform), S_OK);
    SetDefaultStorage(vfs);

    const std::string game = dir.File("Game/");
    vfs->SetMount("scripts", game.c_str(), nullptr);
    vfs->SetMount("worlds", "scripts:/Worlds/", nullptr);

    EXPECT_EQ(ReadFile("scripts:/Scripts/Crates.txt"), "crates");
    EXPECT_EQ(ReadFile("scripts:\\Scripts\\\\Crates.txt"), "crates");
    EXPECT_EQ(ReadFile("worlds:/Island.wld"), "island");

    // A world name from outside put into "worlds:/%s.wld" cannot leave the mount.
    char path[256];
    std::snprintf(path, sizeof(path), "worlds:/%s.wld", "../../../secret");
    XFile file;
    EXPECT_EQ(file.Open(path), E_XSTORAGE_OUTSIDEMOUNT);
    EXPECT_EQ(ReadFile("worlds:/../Scripts/Crates.txt"), "<failed>");
    EXPECT_EQ(ReadFile("worlds:/./Island.wld"), "island");

    SetDefaultStorage(nullptr);
}
} // namespace
