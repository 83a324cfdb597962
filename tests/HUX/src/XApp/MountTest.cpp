/*
 * Checks how the application's Mount chooses between the zip manager and a folder of the base
 * storage, and what becomes of the default storage when an application ends. The choice rests on
 * the last four characters of the path, whatever lies on disk. The fixture starts an application
 * and mounts a fresh temporary directory as "test:", and the cases compare the storage count
 * before and after and read files back through "any:". The last test starts its own applications,
 * since it has to control how they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HUX/src/XZip/ZipBuilder.h"
#include "TestApp.h"
#include "XBase/XFile.h"
#include "XBase/XMultiStorage.h"

namespace
{
class MountTest : public StartedAppTest
{
protected:
    void SetUp() override
    {
        // The application must be started first, because the mounts below are set on its multi
        // storage.
        StartedAppTest::SetUp();
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/hux_mount_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        app->GetMultiStorage()->SetMount("test", (dir + "/").c_str(), nullptr);
        // Paths under "any:" are searched in every listed storage as they are.
        app->GetMultiStorage()->SetMount("any", "", nullptr);
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failure and does not throw, so the application
        // is still finished below.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        StartedAppTest::TearDown();
    }
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    uint32_t Storages() { return app->GetMultiStorage()->GetStorageCount(); }

    // Needs no application at hand: the file is opened through the default storage, which is the
    // started application's multi storage. A failed open gives a marker text, so it cannot be
    // mistaken for an empty file.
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
};
} // namespace

TEST_F(MountTest, AnUpperCaseZipGoesToTheZipManager)
{
    const std::string zip = dir + "/Pack.ZIP";
    WriteBytes(zip, ZipBuilder::Build({{"inside.txt", "from the archive", false}}).bytes);
    const uint32_t before = Storages();
    ASSERT_EQ(app->Mount("test:/Pack.ZIP"), S_OK);
    EXPECT_EQ(Storages(), before + 1);
    EXPECT_EQ(Read("any:inside.txt"), "from the archive") << "the archive is searched first";
}

TEST_F(MountTest, AFolderNamedLikeAZipGoesToTheZipManagerAndFails)
{
    std::filesystem::create_directories(dir + "/Folder.zip");
    const uint32_t before = Storages();
    // The ending alone decides: the zip manager's failure is passed on, and the path is not tried
    // again as a folder.
    EXPECT_TRUE(FAILED(app->Mount("test:/Folder.zip")));
    EXPECT_EQ(Storages(), before) << "nothing is mounted";
}

TEST_F(MountTest, OtherEndingsOpenAFolderOfTheBaseStorage)
{
    // The last four characters are "zipx", not ".zip". The folder is passed by its real path,
    // because "test:" is a mount of the multi storage and not of the base storage.
    std::filesystem::create_directories(dir + "/Data.zipx");
    std::ofstream(dir + "/Data.zipx/loose.txt") << "loose";
    const uint32_t before = Storages();
    ASSERT_EQ(app->Mount((dir + "/Data.zipx").c_str()), S_OK);
    EXPECT_EQ(Storages(), before + 1);
    EXPECT_EQ(Read("any:loose.txt"), "loose");
}

TEST_F(MountTest, APathShorterThanFourCharactersGoesToTheBaseStorage)
{
    const uint32_t before = Storages();
    // The zip manager would fail on it: there is no such file.
    EXPECT_EQ(app->Mount("ab"), S_OK);
    EXPECT_EQ(Storages(), before + 1);
}

TEST_F(MountTest, AMissingArchiveMountsNothing)
{
    const uint32_t before = Storages();
    EXPECT_TRUE(FAILED(app->Mount("test:/Missing.zip")));
    EXPECT_EQ(Storages(), before);
}

// A finished application (or one destroyed without finishing) leaves its file system's mounts
// behind: the process default storage is the platform storage it was made over again, so a
// later open by path, or the next application's start, does not go through them; a storage made
// the default since the start is not taken away.
TEST(FinishedAppStorage, TheDefaultStorageIsTheBaseStorageAgainUnlessAnotherWasSetSince)
{
    const struct
    {
        bool finish;
        bool otherSetSince;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.finish ? "finished" : "destroyed") + (c.otherSetSince ? ", another set" : ""));
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        auto app = std::make_unique<TestApp>();
        HuxAppDesc description;
        description.Name = "Test";
        ASSERT_EQ(HuxHelp::HuxAppBase::Start(app.get(), &description), S_OK);
        ASSERT_EQ(GetDefaultStorage(), static_cast<IXStorage*>(app->GetMultiStorage()));
        // Taken while the application exists, since it cannot be asked for its base storage after
        // the reset below.
        HuxPtr<IXStorage> expected(app->GetBaseStorage());
        if (c.otherSetSince)
        {
            HuxPtr<XMultiStorage> other = XMultiStorage::Create();
            ASSERT_TRUE(other);
            SetDefaultStorage(other);
            expected = HuxPtr<IXStorage>(static_cast<IXStorage*>(other.Get()));
        }
        // Without Finish, the destructor alone has to put the default storage back.
        if (c.finish)
            HuxHelp::HuxAppBase::Finish(app.get());
        app.reset();
        EXPECT_EQ(GetDefaultStorage(), expected.Get());
        // The default storage is process-wide, so it is cleared before the next case.
        SetDefaultStorage(nullptr);
    }
}
