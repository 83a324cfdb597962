// The UI log: what reaches the text callback, what the default callback prints at each level,
// and the cuts of long messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ios/TempDir.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/UiLogCapture.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace
{
// The path system's log at a level for one test, put back to its reset state after.
class LogLevel
{
public:
    explicit LogLevel(int32_t level) { Log().SetLevel(level); }
    // Reset puts back level 1 and mode 1, not whatever level was set before, so these cannot be
    // nested: the end of an inner one would also undo the outer one's level. The log belongs to
    // the current path system and outlives the test, so a level left at 2 would make later tests
    // print.
    ~LogLevel() { Log().Reset(); }
    static cIPB_Log& Log() { return cIPB_PathSystem::GetInstance()->GetLog(); }
};

// Matches an info line written without a file name; with a file and line number the layout is
// different, and the test at level 2 spells that one out itself.
std::string Info(const std::string& message)
{
    return std::string("INFO: [") + cIPB_GetBuildDate() + "] [" + cIPB_GetBuildTime() + "] --> [" + message + "]\n";
}

// Takes a plain function pointer, so only lambdas that capture nothing can be passed; that is why
// they reach the log through the static LogLevel::Log(). The function must not start a capture of
// its own, since gtest allows one stdout capture at a time.
std::string Printed(void (*run)())
{
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}
} // namespace

TEST(cIPB_LogTest, ErrorsAndWarningsAreDecoratedWithTheBuild)
{
    UiLogCapture log;
    cIPB_LogError("bad %d", 1);
    cIPB_LogWarning("x%d", 5);
    cIPB_LogMessage("plain %s", "text");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{UiLogCapture::Error("bad 1"), UiLogCapture::Warning("x5"),
                                                     "plain text"}));
    // Spells the warning out by hand, so the helper used for the expected lines above is itself
    // checked, down to the blanks inside the last brackets.
    EXPECT_EQ(UiLogCapture::Warning("x5"),
              std::string("[") + cIPB_GetBuildDate() + "] [" + cIPB_GetBuildTime() + "] --> ### WARNING ### --> [ x5 ]");
}

TEST(cIPB_LogTest, LongMessagesArriveCut)
{
    UiLogCapture log;
    const std::string text(5000, 'e');
    const std::string plain(9000, 'p');
    cIPB_LogError("%s", text.c_str());
    cIPB_LogWarning("%s", text.c_str());
    cIPB_LogMessage("%s", plain.c_str());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The limit counts the message before it is decorated: 4094 of the 5000 characters stay, and
    // the build stamp and marker come on top. A plain message has its own limit, 8094 of 9000.
    EXPECT_EQ(lines[0], UiLogCapture::Error(text.substr(0, 4094)));
    EXPECT_EQ(lines[1], UiLogCapture::Warning(text.substr(0, 4094)));
    EXPECT_EQ(lines[2], plain.substr(0, 8094));
}

TEST(cIPB_LogTest, AtLevelOneTheDefaultCallbackPrintsNothing)
{
    // The printing tests hold only with the default callback in place; a callback left behind by
    // another test would swallow the lines and let the empty result pass for the wrong reason.
    ASSERT_EQ(cIPB_TextCallback.load(), &cIPB_DefaultTextCallback);
    LogLevel level(1);
    EXPECT_EQ(Printed([] {
                  cIPB_LogError("e");
                  cIPB_LogWarning("w");
                  cIPB_LogMessage("m");
                  LogLevel::Log().Info("i");
              }),
              "");
}

TEST(cIPB_LogTest, AtLevelTwoAWarningPrintsOneInfoLineWrappingIt)
{
    LogLevel level(2);
    // The build date and time appear twice here: once in the warning's own decoration, and again
    // when the default callback passes that finished text to Info.
    EXPECT_EQ(Printed([] { cIPB_LogWarning("x%d", 5); }), Info(UiLogCapture::Warning("x5")));
    EXPECT_EQ(Printed([] { LogLevel::Log().Info("seen", "file.cpp", 12); }),
              std::string("INFO: [") + cIPB_GetBuildDate() + "] [" + cIPB_GetBuildTime() +
                  "] --> File: file.cpp [ 12 ]\n INFO MESSAGE: seen\n");
}

TEST(cIPB_LogTest, AnEmptyInfoWritesNothingAtAnyLevel)
{
    // Level 1 prints nothing in any case, so level 2 is the pass that shows empty and null texts
    // being dropped.
    for (int32_t value : {1, 2})
    {
        LogLevel level(value);
        EXPECT_EQ(Printed([] {
                      LogLevel::Log().Info("");
                      LogLevel::Log().Info(nullptr, "file.cpp", 3);
                      cIPB_DefaultTextCallback(nullptr);
                  }),
                  "")
            << value;
    }
}

TEST(cIPB_LogTest, ResetIsLevelOneModeOne)
{
    cIPB_Log log;
    log.SetLevel(2);
    log.SetOutputMode(2);
    log.Reset();
    EXPECT_EQ(log.GetLevel(), 1);
    testing::internal::CaptureStdout();
    log.Write("line\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "line\n") << "mode 1 only prints";
}

// Output mode 2 appends each line to the log file and prints it; a line whose file does not
// open is dropped, not printed.
TEST(cIPB_LogTest, ModeTwoAppendsToTheLogFileAndPrints)
{
    XDefaultIOSStorage::Install();
    TempDir folder;
    // The file starts with text so that appending can be told from overwriting.
    folder.Write("ui.log", "before\n");
    cIPB_Log log;
    log.SetOutputMode(2);
    log.SetLogFilePath(folder.File("ui.log").c_str());
    testing::internal::CaptureStdout();
    log.Write("one\n");
    log.Write("two\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "one\ntwo\n");
    EXPECT_EQ(folder.Read("ui.log"), "before\none\ntwo\n");

    // The parent folders do not exist, so the file cannot be opened. The new path counts from the
    // next Write on the same log.
    log.SetLogFilePath(folder.File("no/such/folder/ui.log").c_str());
    testing::internal::CaptureStdout();
    log.Write("lost\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
