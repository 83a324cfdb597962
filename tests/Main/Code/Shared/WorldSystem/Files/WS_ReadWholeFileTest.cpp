// The whole-file reader through the engine's default storage (the platform's, as in the
// program), and the diagnostic printers it reports through.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../DiagnosticLog.h"
#include "TestFiles.h"
#include "platform/ios/TempDir.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
struct Read
{
    std::unique_ptr<uint8_t[]> data;
    uint32_t length = 0xDEAD;
};

Read ReadWhole(const char* path)
{
    // The platform's storage, which the program's start-up installs before any file is read.
    XDefaultIOSStorage::Install();
    Read read;
    read.data.reset(WS_ReadWholeFile(path, read.length));
    return read;
}

TEST(WS_ReadWholeFileTest, ReadsEveryByte)
{
    TempDir folder;
    const std::string bytes("[TEXTURE]\0\xff\r\n", 13);
    const std::string path = Put(folder, "reslist.txt", bytes);
    DiagnosticLog log;
    const Read read = ReadWhole(path.c_str());
    ASSERT_NE(read.data, nullptr);
    EXPECT_EQ(read.length, 13u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.data.get()), read.length), bytes);
    EXPECT_TRUE(log.Texts().empty());
}

TEST(WS_ReadWholeFileTest, FailuresAnswerNullWithLengthZero)
{
    TempDir folder;
    const std::string empty = Put(folder, "empty.txt", "");
    struct FailCase
    {
        std::string path;
        std::vector<std::string> diagnostics;
    };
    const FailCase cases[] = {
        {"", {}},
        {folder.File("missing.txt"), {}},
        {empty, {"Problem Reading File [" + empty + "]"}},
    };
    for (const FailCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        DiagnosticLog log;
        const Read read = ReadWhole(c.path.c_str());
        EXPECT_EQ(read.data, nullptr);
        EXPECT_EQ(read.length, 0u);
        EXPECT_EQ(log.Texts(), c.diagnostics);
    }
    uint32_t length = 7;
    EXPECT_EQ(WS_ReadWholeFile(nullptr, length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(WS_ReadWholeFileTest, AReadShorterThanTheSizeAnswersNull)
{
    // A kernel settings file measures a whole page but reads a few bytes.
    const char* path = "/sys/kernel/profiling";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no " << path << " here";
    DiagnosticLog log;
    const Read read = ReadWhole(path);
    EXPECT_EQ(read.data, nullptr);
    EXPECT_EQ(read.length, 0u);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Problem Reading File [/sys/kernel/profiling]"});
}

TEST(WS_ReadWholeFileTest, AFileLargerThanItsSizeCanSayAnswersNull)
{
    // Sparse files past 32 bits: the stream's size is the true one modulo 2^32 (10, then 0), and
    // the first 10 bytes are not the whole file.
    TempDir folder;
    ForEachSparseFile(folder, {0x10000000Au, 0x100000000u},
                      [](const std::string& path, uintmax_t)
                      {
                          DiagnosticLog log;
                          const Read read = ReadWhole(path.c_str());
                          EXPECT_EQ(read.data, nullptr);
                          EXPECT_EQ(read.length, 0u);
                          EXPECT_EQ(log.Texts(),
                                    std::vector<std::string>{"Problem Reading File [" + path + "]"});
                      });
}

TEST(WSRM_PrintfTest, FormatsIntoABoundedBufferAndDropsTheText)
{
    const std::string argument(5000, 'w');
    {
        DiagnosticLog log;
        WSRM_Printf("Cannot Prepare Asset [%s]", argument.c_str());
        WSRM_PrintError("Resource Manager ERROR: Duplicate ID [%d] --> %s\n", 12, "a.dds");
        ASSERT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].text, "Cannot Prepare Asset [" + argument.substr(0, 1023 - 22));
        EXPECT_EQ(log.Entries()[0].text.size(), 1023u);
        EXPECT_FALSE(log.Entries()[0].error);
        EXPECT_EQ(log.Entries()[1].text, "Resource Manager ERROR: Duplicate ID [12] --> a.dds\n");
        EXPECT_TRUE(log.Entries()[1].error);
    }
    // Without a handler the texts go nowhere.
    EXPECT_EQ(WSRM_SetDiagnosticHandler(nullptr), nullptr);
    WSRM_Printf("%s", argument.c_str());
}
} // namespace
