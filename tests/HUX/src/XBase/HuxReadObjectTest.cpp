/*
 * Reads a serialized object tree back from a file and from memory, and checks the setting that
 * switches file buffering. The fixture writes a two-object archive and serves it as a file from a
 * fake storage installed as the default one. Its teardown expects no live test objects, so each
 * test must let go of what it read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeStorage.h"
#include "HUX/src/XBase/ArchiveTestClasses.h"
#include "XBase/HuxReadObject.h"
#include "XBase/XDefaultStorage.h"

using namespace ArchiveTest;

namespace
{
int g_ticks = 0;
void Tick()
{
    ++g_ticks;
}

class ReadObjectHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterArchiveClasses();
        // The root is a link labelled "r" that points to a letter with the text "t"; the tests
        // look for both strings.
        HuxPtr<TestLink> root(TestLink::Make("r", TestLetter::Make("t")));
        ASSERT_EQ(WriteArchive(root, archive), S_OK);
        storage = new FakeStorage("fake", nullptr);
        storage->files["bundles:/Core.bdl"] = std::string(archive.begin(), archive.end());
        SetDefaultStorage(storage);
    }
    void TearDown() override
    {
        // The default storage is process-wide, so it is cleared before the next test.
        SetDefaultStorage(nullptr);
        EXPECT_EQ(LiveTestObjects(), 0u);
    }

    std::vector<uint8_t> archive;
    HuxPtr<FakeStorage> storage;
};
} // namespace

TEST_F(ReadObjectHelpers, AFileReadsThroughTheBufferedStream)
{
    ASSERT_TRUE(HuxIsFileBufferingEnabled(GetEngineSettings()));
    g_ticks = 0;
    IXSerializable* root = nullptr;
    ASSERT_EQ(HuxReadObjectFromFile("bundles:/Core.bdl", &root, &Tick), S_OK);
    HuxPtr<IXSerializable> held;
    held.Attach(root);
    EXPECT_STREQ(static_cast<TestLink*>(root)->label, "r");
    EXPECT_GE(g_ticks, 1);
    // root still points to the object that held owns; the failed read must overwrite it with null.
    EXPECT_EQ(HuxReadObjectFromFile("bundles:/Missing.bdl", &root, nullptr), E_STREAM_OPENFAILED);
    EXPECT_EQ(root, nullptr);
}

TEST_F(ReadObjectHelpers, MemoryIsReadFromACopy)
{
    const std::vector<uint8_t> before = archive;
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(HuxReadObjectFromMemory(archive.data(), static_cast<uint32_t>(archive.size()), root.Receive()),
              S_OK);
    EXPECT_STREQ(static_cast<TestLetter*>(static_cast<TestLink*>(root.Get())->next.Get())->text, "t");
    EXPECT_EQ(archive, before);
    root.Reset();
    // Offers just the first 100 bytes, so the archive ends too early; the read fails and hands out
    // no partial object.
    EXPECT_EQ(HuxReadObjectFromMemory(archive.data(), 100, root.Receive()), E_STREAM_END);
    EXPECT_EQ(root.Get(), nullptr);
}

TEST(HuxFileBuffering, OnlyAZeroValueTurnsItOff)
{
    const EngineSetting off[] = {{"HUX.FileBuffering", "0"}, {nullptr, nullptr}};
    // The name matches in any case, and a space before the number is skipped.
    const EngineSetting offAnyCase[] = {{"hux.filebuffering", " 0"}, {nullptr, nullptr}};
    const EngineSetting on[] = {{"HUX.FileBuffering", "1"}, {nullptr, nullptr}};
    const EngineSetting other[] = {{"HUX.FileBuffering", "yes"}, {nullptr, nullptr}};
    const EngineSetting absent[] = {{"HUX.LogFile", "0"}, {nullptr, nullptr}};
    EXPECT_FALSE(HuxIsFileBufferingEnabled(off));
    EXPECT_FALSE(HuxIsFileBufferingEnabled(offAnyCase));
    EXPECT_TRUE(HuxIsFileBufferingEnabled(on));
    EXPECT_FALSE(HuxIsFileBufferingEnabled(other)); // "yes" reads as the integer 0
    EXPECT_TRUE(HuxIsFileBufferingEnabled(absent));
    // With no settings table at all, buffering stays on, as it does when the name is absent.
    EXPECT_TRUE(HuxIsFileBufferingEnabled(nullptr));
}
