#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ModulesOverBaseStreams.h"
#include "TextSink.h"
#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxLogLineGuard.h"
#include "XBase/XBaseLog.h"
#include "XBase/XEventLogStream.h"
#include "XBase/XUnitContext.h"

namespace
{
constexpr int kThreads = 6;
constexpr int kLines = 1500;

// The ways engine code writes a line: a module's line writer, one Printf of a whole line on a
// base stream, and a line put together from pieces under the line guard.
void LogLinesOf(int thread, XUnitContext& first, XUnitContext& second)
{
    for (int line = 0; line < kLines; ++line)
    {
        switch (thread % 3)
        {
        case 0:
            XLogLine(thread % 2 == 0 ? first.GetWarning() : second.GetError(), "thread %d line %d", thread,
                     line);
            break;
        case 1:
            HuxGetBaseLogStream(1, XLogContext::kStream_Warning)->Printf("thread %d line %d\n", thread, line);
            break;
        default:
        {
            XEventLogStream* stream = thread % 2 == 0 ? first.GetLog() : second.GetLog();
            HuxLogLineGuard guard;
            *stream << "thread " << int32_t{thread} << " line ";
            *stream << int32_t{line} << "\n";
            break;
        }
        }
    }
}

// Each line of the output is whole (its stamp, its prefixes, one thread's text, its newline)
// and each thread's lines arrive all, in the order it wrote them. Answers what is wrong, or "".
std::string CheckLines(const std::string& text)
{
    const std::regex whole(" {0,6}[0-9]{1,7} \\| (\\*\\*\\*Warning : XTest      \\| |\\* XOther     \\| |"
                           "! |XTest      \\| |\\+ XOther     \\| )thread ([0-9]+) line ([0-9]+)");
    std::vector<int> next(kThreads, 0);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::smatch match;
        if (!std::regex_match(line, match, whole))
            return "torn line: [" + line + "]";
        const int thread = std::stoi(match[2]);
        if (thread >= kThreads || std::stoi(match[3]) != next[thread])
            return "out of order: [" + line + "]";
        ++next[thread];
    }
    for (int thread = 0; thread < kThreads; ++thread)
    {
        if (next[thread] != kLines)
            return "thread " + std::to_string(thread) + " left " + std::to_string(next[thread]) + " lines";
    }
    return text.empty() || text.back() == '\n' ? "" : "the last line is open";
}

// The child's side of the test below: exits 0 when every line came out whole.
[[noreturn]] void LogFromSeveralThreadsAndExit()
{
    // Never destroyed: the base streams hold it until the process has ended. It takes no lock
    // of its own, as a console or a file would not.
    auto& debugOutput = *new HuxTest::TextSink;
    static XUnitContext first;
    static XUnitContext second;
    StartTwoModulesOverTheBaseStreams(&debugOutput, "XTest", first, "XOther", second);

    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back([thread] { LogLinesOf(thread, first, second); });
    for (std::thread& thread : threads)
        thread.join();

    const std::string failure = CheckLines(debugOutput.text);
    if (!failure.empty())
        std::fprintf(stderr, "%s\n", failure.c_str());
    std::exit(failure.empty() ? 0 : 1);
}
} // namespace

// Pool workers, the platform thread and file reports log while the main thread does: through
// the process's own log streams (module streams over the base streams, the levels, the time
// stamp, the debug output) every line arrives whole, and the output is written by one thread
// at a time.
TEST(LogLinesFromThreads, EachLineArrivesWholeAtTheDebugOutput)
{
    // A fresh process: the base log streams are built once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LogFromSeveralThreadsAndExit(), ::testing::ExitedWithCode(0), "");
}

// A stream that is not open writes nothing and asks for nothing.
TEST(LogLinesFromThreads, ALineOnAStreamNotOpenIsDropped)
{
    XLogLine(nullptr, "dropped %d", 1);
    HuxTest::TextSink sink;
    XEventLogStream* stream = new XEventLogStream(&sink);
    XLogLine(stream, "kept %d", 2);
    EXPECT_EQ(sink.text, "kept 2\n");
    delete stream;
}
