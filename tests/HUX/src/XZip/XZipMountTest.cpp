/*
 * Mounts zip archives and folders from the real file system and reads them back through a mount
 * name. The fixture gives each test a temporary folder and a multi-storage that starts with just
 * the platform storage, installed as the default storage. A test writes its files, mounts them
 * with XMountPath, takes the new storage from index 0 and binds a prefix such as pack: to it. That
 * order matters, because index 0 is the platform storage until a mount has succeeded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "XBase/XMultiStorage.h"
#include "XZip/XMountPath.h"
#include "ZipBuilder.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
// The start-up arrangement in a folder of its own: the file system over the platform storage.
class XZipMountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hux_zip_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        XDefaultIOSStorage::Install();
        // Cleared before GetDefaultStorage, so that a storage left by another test is not taken
        // for the platform one.
        SetDefaultStorage(nullptr);
        platform = GetDefaultStorage();
        vfs = XMultiStorage::Create();
        vfs->AddStorage(platform);
        vfs->SetPrimaryStorage(platform);
        SetDefaultStorage(vfs);
        vfs->SetMount("zips", (dir + "/Packs/").c_str(), nullptr);
    }
    void TearDown() override
    {
        SetDefaultStorage(nullptr);
        // With an error_code remove_all reports a failed clean-up here instead of throwing out of
        // the tear-down.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(dir + "/" + name).parent_path());
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A read error ends the loop just as the end of the file does, so the result is then the text
    // gathered so far; "<failed>" means that the open failed.
    static std::string Read(const char* path)
    {
        XFile file;
        if (FAILED(file.Open(path)))
            return "<failed>";
        std::string text;
        char buffer[64];
        uint32_t got = 0;
        while (file.Read(buffer, sizeof(buffer), &got) == S_OK && got != 0)
            text.append(buffer, got);
        return text;
    }

    std::string dir;
    HuxPtr<IXStorage> platform;
    HuxPtr<XMultiStorage> vfs;
};

TEST_F(XZipMountTest, MountedZipServesItsEntriesUnderAStorageBoundMount)
{
    // The second name is stored with a backslash and capitals, and is asked for below with a slash
    // and other capitals.
    const ZipBuilder::Built zip =
        ZipBuilder::Build({{"x", "zipped x", true}, {"Scripts\\Crates.txt", "crates", false}});
    WriteFile("Packs/Content.ZIP", zip.bytes);
    ASSERT_EQ(XMountPath(vfs, platform, "zips:/Content.ZIP"), S_OK);
    ASSERT_EQ(vfs->GetStorageCount(), 2u);
    IXStorage* archive = vfs->GetStorage(0); // at the front, before the platform storage
    ASSERT_NE(archive, platform.Get());
    vfs->SetMount("pack", "\\", archive);

    EXPECT_EQ(Read("pack:/x"), "zipped x");
    EXPECT_EQ(Read("pack:/scripts/crates.TXT"), "crates");
    EXPECT_EQ(Read("pack:/missing"), "<failed>");
    EXPECT_EQ(Read("pack:/../x"), "<failed>");
}

// The rests that would name a file anywhere on the machine once a target of one backslash is
// put in front of them: absolute, rooted with backslashes, and "./" before an absolute path.
std::vector<std::string> RootedRests(const std::string& file)
{
    std::string backslashed = file;
    for (char& c : backslashed)
        c = c == '/' ? '\\' : c;
    // For /tmp/d/secret.txt these are the path itself, \tmp\d\secret.txt and ./tmp/d/secret.txt.
    return {file, backslashed, "./" + file.substr(1)};
}

TEST_F(XZipMountTest, ABackslashBoundZipMountReachesNothingOutsideTheArchive)
{
    WriteFile("Packs/Content.zip", ZipBuilder::Build({{"x", "zipped x", true}}).bytes);
    // This file really exists beside the Packs folder, so a failed read below means that the path
    // was refused, not that there was nothing to find.
    WriteFile("secret.txt", {'s', 'e', 'c', 'r', 'e', 't'});
    ASSERT_EQ(XMountPath(vfs, platform, "zips:/Content.zip"), S_OK);
    vfs->SetMount("pack", "\\", vfs->GetStorage(0));
    EXPECT_EQ(Read("pack:/x"), "zipped x");

    for (const std::string& rest : RootedRests(dir + "/secret.txt"))
    {
        EXPECT_EQ(Read(("pack:" + rest).c_str()), "<failed>") << rest;
        HuxPtr<IXStream> stream;
        // The archive refuses writes; nothing behind it may take them instead.
        EXPECT_EQ(vfs->OpenStream(("pack:" + rest + ".new").c_str(), kXStorage_Write, stream.Receive()),
                  E_NOTIMPL)
            << rest;
        EXPECT_FALSE(stream);
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/secret.txt.new"));
}

TEST_F(XZipMountTest, ArchiveThatCannotBeOpenedIsAFailedMount)
{
    EXPECT_EQ(XMountPath(vfs, platform, "zips:/none.zip"), E_STREAM_OPENFAILED);
    // A hundred equal bytes hold no end record: the file opens but is no archive, hence E_FAIL and
    // not the E_STREAM_OPENFAILED of a file that does not exist.
    WriteFile("Packs/broken.zip", std::vector<uint8_t>(100, 0x42));
    EXPECT_EQ(XMountPath(vfs, platform, "zips:/broken.zip"), E_FAIL);
    EXPECT_EQ(vfs->GetStorageCount(), 1u);
}

TEST_F(XZipMountTest, FolderPathMountsAPlatformFolderAtTheFront)
{
    WriteFile("Folder/inside.txt", {'i', 'n'});
    const std::string folder = dir + "/Folder";
    ASSERT_EQ(XMountPath(vfs, platform, folder.c_str()), S_OK);
    ASSERT_EQ(vfs->GetStorageCount(), 2u);
    vfs->SetMount("mod", "\\", vfs->GetStorage(0));
    EXPECT_EQ(Read("mod:/inside.txt"), "in");
}
} // namespace
