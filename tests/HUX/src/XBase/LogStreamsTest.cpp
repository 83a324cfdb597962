#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "LogCaptureStream.h"
#include "XBase/XEventLogStream.h"
#include "XBase/XPrefixStream.h"
#include "XBase/XTimeStream.h"

namespace
{
void WriteAll(IXSequentialStream* stream, const std::vector<std::string>& writes)
{
    for (const std::string& text : writes)
        stream->Write(text.data(), static_cast<uint32_t>(text.size()), nullptr);
}
} // namespace

struct PrefixCase
{
    std::vector<std::string> writes;
    std::string expected;
};

TEST(XPrefixStream, PrefixesEveryLineWhereItBegins)
{
    const PrefixCase cases[] = {
        {{"a\nb", "c\n"}, "> a\n> bc\n"},
        {{"\n\n"}, "> \n> \n"},
        {{""}, ""},
        {{"", "x"}, "> x"},
        {{"abc", "", "def\n"}, "> abcdef\n"},
        {{"a\r\nb\n"}, "> a\r\n> b\n"},
        {{"a\n", "b\n"}, "> a\n> b\n"},
    };
    for (const PrefixCase& c : cases)
    {
        LogCaptureStream sink;
        XPrefixStream stream(&sink);
        stream.SetPrefix("> ");
        WriteAll(&stream, c.writes);
        EXPECT_EQ(sink.Text(), c.expected) << "first write: " << c.writes[0];
    }
}

TEST(XPrefixStream, AFailedPrefixIsAnsweredAndTriedAgainOnTheNextWrite)
{
    LogCaptureStream sink;
    XPrefixStream stream(&sink);
    stream.SetPrefix("! ");
    sink.FailFrom(0);
    EXPECT_EQ(stream.Write("lost\n", 5, nullptr), E_FAIL);
    EXPECT_EQ(sink.Text(), "");
    sink.FailFrom(-1);
    EXPECT_EQ(stream.Write("kept\n", 5, nullptr), S_OK);
    EXPECT_EQ(sink.Text(), "! kept\n");
}

TEST(XPrefixStream, ANullTargetSwallowsWritesAndReadsForwardToTheTarget)
{
    XPrefixStream orphan(nullptr);
    orphan.SetPrefix("> ");
    EXPECT_EQ(orphan.Write("x\n", 2, nullptr), S_OK);
    EXPECT_EQ(orphan.Read(nullptr, 0, nullptr), E_NOTIMPL);

    LogCaptureStream sink;
    XPrefixStream stream(&sink);
    char byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1, nullptr), E_NOTIMPL);
}

TEST(XEventLogStream, StartUpPrefixesAreWrittenByteForByte)
{
    const struct
    {
        const char* prefix;
        const char* expected;
    } cases[] = {
        {"***Warning : ", "***Warning : Missing file: data:/a.txt\n"},
        {"***Error   : ", "***Error   : Missing file: data:/a.txt\n"},
        {"+ ", "+ Missing file: data:/a.txt\n"},
        {"> ", "> Missing file: data:/a.txt\n"},
        {"! ", "! Missing file: data:/a.txt\n"},
        {"* ", "* Missing file: data:/a.txt\n"},
        {"", "Missing file: data:/a.txt\n"},
    };
    for (const auto& c : cases)
    {
        LogCaptureStream sink;
        XEventLogStream* stream = new XEventLogStream(&sink);
        stream->SetPrefix(c.prefix);
        // The text operators write into the stream itself, through its prefix.
        *stream << "Missing file: " << "data:/a.txt" << "\n";
        EXPECT_EQ(sink.Text(), c.expected);
        delete stream;
    }
}

TEST(XEventLogStream, PrintfAndIntegersPassThroughThePrefix)
{
    LogCaptureStream sink;
    XEventLogStream* stream = new XEventLogStream(&sink);
    stream->SetPrefix("* ");
    EXPECT_EQ(stream->GetRadix(), 10u);
    EXPECT_EQ(stream->GetWidth(), 0u);
    EXPECT_EQ(stream->GetOptions(), 6u);
    stream->Printf("%d files\nleft: ", 3);
    *stream << int32_t{-7} << "\n";
    EXPECT_EQ(sink.Text(), "* 3 files\n* left: -7\n");
    // No-destroy: a release never deletes, its owner does.
    EXPECT_EQ(stream->Release(), 0u);
    delete stream;
}

TEST(XTimeStream, StampsEveryLineWithMillisecondsInTheFormat)
{
    LogCaptureStream sink;
    XTimeStream* stream = new XTimeStream(&sink, "%7d | ");
    WriteAll(stream, {"first\nsec", "ond\n", "\n"});
    const std::regex expected("( {0,6}[0-9]{1,7}) \\| first\n( {0,6}[0-9]{1,7}) \\| second\n( {0,6}[0-9]{1,7}) \\| \n");
    std::smatch match;
    const std::string text = sink.Text();
    ASSERT_TRUE(std::regex_match(text, match, expected)) << text;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(match[i].length(), 7) << "stamps are right-aligned in seven columns";
    delete stream;
}

TEST(XTimeStream, AStampIsCutAt127Characters)
{
    LogCaptureStream sink;
    const std::string wide = std::string(200, '#') + "%d";
    XTimeStream* stream = new XTimeStream(&sink, wide.c_str());
    stream->Write("x\n", 2, nullptr);
    EXPECT_EQ(sink.Text(), std::string(127, '#') + "x\n");
    delete stream;
}

TEST(XTimeStream, TheFirstStampOfAProcessIsTheMillisecondWithinItsSecond)
{
    // A fresh process, so that no earlier stamp has fixed the start time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LogCaptureStream sink;
            XTimeStream* stream = new XTimeStream(&sink, "%d|");
            stream->Write("x\n", 2, nullptr);
            const std::string text = sink.Text();
            const int stamp = std::atoi(text.c_str());
            delete stream;
            std::exit(text.find("|x\n") != std::string::npos && stamp >= 0 && stamp <= 999 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
