/*
 * Checks that a module's context writes through a set of base streams and puts the module's padded
 * name in front of its lines. The first two tests start a context over a BaseSet, whose streams
 * end in capture sinks, and then look at the sinks or at the stream pointers. The last test needs
 * the base streams that exist once per process, so it writes its lines in a child process and
 * learns the outcome from the exit code. A BaseSet is declared before the context that uses it and
 * so outlives it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "LogCaptureStream.h"
#include "ModulesOverBaseStreams.h"
#include "XBase/XEventLogStream.h"
#include "XBase/XUnitContext.h"

namespace
{
// One base set over a capture, with the first set's prefixes.
struct BaseSet
{
    BaseSet()
    {
        // The array is indexed by stream number, so the order of the texts must follow the kStream
        // constants: warning third, error fourth.
        const char* prefixes[XLogContext::kStreamCount] = {"", "", "***Warning : ", "***Error   : "};
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
        {
            streams[which] = new XEventLogStream(&sinks[which]);
            streams[which]->SetPrefix(prefixes[which]);
        }
    }
    ~BaseSet()
    {
        // A destructor's body runs before the members are destroyed, so the sinks are still alive
        // while the streams over them are deleted.
        for (XEventLogStream* stream : streams)
            delete stream;
    }
    LogCaptureStream sinks[XLogContext::kStreamCount];
    XEventLogStream* streams[XLogContext::kStreamCount];
};
} // namespace

TEST(XUnitContext, ModuleLinesCarryTheNamePaddedToTenColumns)
{
    // "XCtr" has four characters and gets six spaces to reach ten columns, then " | ".
    // "HuxPlatformX" has twelve and is kept whole, so its bar moves right instead of the name
    // being cut.
    const struct
    {
        const char* module;
        int stream;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {"XCtr", XLogContext::kStream_Warning, "XCtr       | ", "***Warning : XCtr       | careful\n"},
        {"XBase", XLogContext::kStream_Error, "XBase      | ", "***Error   : XBase      | careful\n"},
        {"XAnalytics", XLogContext::kStream_Log, "XAnalytics | ", "XAnalytics | careful\n"},
        {"HuxPlatformX", XLogContext::kStream_Debug, "HuxPlatformX | ", "HuxPlatformX | careful\n"},
    };
    for (const auto& c : cases)
    {
        BaseSet base;
        XUnitContext context;
        ASSERT_EQ(context.StartOver(c.module, base.streams), S_OK);
        // The name goes on each stream of the context, not only on the one this case writes to.
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
            EXPECT_STREQ(context.GetStream(which)->GetPrefix(), c.prefix);
        *context.GetStream(c.stream) << "careful\n";
        // The base stream's own prefix comes first and the module's after it, as in "***Warning :
        // XCtr       | careful".
        EXPECT_EQ(base.sinks[c.stream].Text(), c.expected);
        EXPECT_EQ(context.Stop(), S_OK);
        EXPECT_EQ(context.GetStream(c.stream), nullptr);
    }
}

TEST(XUnitContext, AStartedContextKeepsItsStreams)
{
    BaseSet base;
    XUnitContext context;
    context.StartOver("XMath", base.streams);
    XEventLogStream* log = context.GetLog();
    // A second start without a Stop in between changes nothing: the log stream is still the same
    // object.
    context.StartOver("Other", base.streams);
    EXPECT_EQ(context.GetLog(), log);
    context.Stop();
}

namespace
{
// The child's side of the test below: exits 0 when the lines came out as expected.
[[noreturn]] void WriteModuleLinesAndExit()
{
    // Never destroyed: the base streams hold it until the process has ended.
    LogCaptureStream& debugOutput = *new LogCaptureStream;
    // std::exit destroys static objects but not automatic ones, so both contexts are torn down
    // during the exit, while the leaked output they may still reach stays valid.
    static XUnitContext first;
    static XUnitContext second;
    StartTwoModulesOverTheBaseStreams(&debugOutput, "XXml", first, "XCtr", second);
    *first.GetWarning() << "careful\n";
    *second.GetError() << "broken\n";
    *second.GetDebug() << "detail\n";
    *first.GetLog() << "note\n";
    const std::string text = debugOutput.Text();
    // Levels pass the time stream; the debug-output streams write to the output directly.
    const std::regex expected(" {0,6}[0-9]{1,7} \\| \\*\\*\\*Warning : XXml       \\| careful\n"
                              " {0,6}[0-9]{1,7} \\| \\* XCtr       \\| broken\n"
                              "> XCtr       \\| detail\n"
                              " {0,6}[0-9]{1,7} \\| XXml       \\| note\n");
    // regex_match needs the whole text to fit, so a line too many, missing or out of order fails.
    // The four lines stand in the order they were written, because both modules end in the same
    // output.
    const bool matched = std::regex_match(text, expected);
    if (!matched)
        std::fprintf(stderr, "%s", text.c_str());
    std::exit(matched ? 0 : 1);
}
} // namespace

TEST(XUnitContext, ModulesWriteThroughTheBaseStreamsOfTheirLogSet)
{
    // A fresh process: the base log streams are built once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child starts the test program anew and runs only up to this
    // statement, so no base stream built by an earlier test is inherited.
    EXPECT_EXIT(WriteModuleLinesAndExit(), ::testing::ExitedWithCode(0), "");
}
