// The datum failures' log lines against the record beside them: the text of lines with several
// details, tabs and CR LF ends, a message cut at the buffer, the continuation of the message
// that fills the record, a cleared record, a real parse failure, and failures from several
// threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "DatumTestSupport.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "HuxScript/DatumConvert.h"

namespace HS = HuxScript;

namespace
{
// The tests compare whole log lines, so this must match the log's own prefix exactly, padding
// included.
constexpr const char* kPrefix = "XBase      | ";

std::vector<std::string> Lines(const std::string& text)
{
    // Splits at '\n' and drops it: "a\nb\n" gives a and b, with start ending at 4, the text's
    // size. For "a\nb" start stops at 2 of 3, the check fails and b is not returned. Empty text
    // gives no lines and passes.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()) << "every line ends";
    return lines;
}

using DatumErrorLogReviewProbeTest = DatumTest;
} // namespace

TEST_F(DatumErrorLogReviewProbeTest, AMessageBecomesOneLineWhateverItsLineEnds)
{
    struct Case
    {
        const char* message;
        const char* line;
    };
    // A line end and the tab that indents the next line become one space, and a leading tab is
    // dropped. A tab inside a quoted value stays, since it belongs to the message, and a message
    // without a line end still gets one in the log.
    const Case cases[] = {
        {"A::B : *** FAILURE ***\n\t...one\n\t...two\n", "A::B : *** FAILURE *** ...one ...two"},
        {"A::B : *** FAILURE ***\r\n\t...the value 'a\tb'\r\n", "A::B : *** FAILURE *** ...the value 'a\tb'"},
        {"no line end", "no line end"},
        {"\t...from the start\n", "...from the start"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // A fresh capture for each case keeps earlier lines out of the comparison. The error
        // record is not cleared between cases, which is why the newest entry is looked up by
        // count.
        ErrorLogCapture log;
        HS::ReportError(HS::kErrorLevel_Failure, "%s", c.message);
        EXPECT_EQ(log.Errors(), std::string(kPrefix) + c.line + "\n");
        EXPECT_EQ(Error(ErrorCount() - 1), c.message) << "the record keeps the message as given";
    }
}

TEST_F(DatumErrorLogReviewProbeTest, AMessageCutAtTheBufferIsStillOneLine)
{
    ErrorLogCapture log;
    // The detail is longer than the message buffer, so the cut also removes the closing line end,
    // and the log has to end the line itself.
    const std::string detail(3000, 'x');
    HS::ReportError(HS::kErrorLevel_Failure, "A::B : *** FAILURE ***\n\t...%s\n", detail.c_str());
    const std::vector<std::string> lines = Lines(log.Errors());
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests for a prefix: it gives 0 only when the line starts with the
    // text.
    EXPECT_EQ(lines[0].rfind(std::string(kPrefix) + "A::B : *** FAILURE *** ...xxx", 0), 0u) << lines[0];
    // One character of the buffer goes to the terminating null.
    EXPECT_EQ(Error(0).size(), HS::kErrorMessageBuffer - 1) << "recorded as cut";
}

// The message that fills the record is recorded, the record closes, and its continuation is
// logged but not recorded; a cleared record records and logs again.
TEST_F(DatumErrorLogReviewProbeTest, TheRecordFillsAndClearsWhileTheLogGoesOn)
{
    ErrorLogCapture log;
    // The loop runs from F0 to F62, which takes indices 0 to 62 of the record. The closing text
    // then sits at index 63, and nothing more is recorded.
    for (uint32_t i = 0; i < HS::kMaxErrorMessages; ++i)
        HS::ReportError(HS::kErrorLevel_Failure, "F%u : *** FAILURE ***\n\t...detail\n", i);
    HS::ReportError(HS::kErrorLevel_Continuation, "\t...from the last\n");
    ASSERT_EQ(ErrorCount(), HS::kErrorRecordSize);
    EXPECT_EQ(Error(HS::kMaxErrorMessages - 1), "F62 : *** FAILURE ***\n\t...detail\n");
    EXPECT_EQ(Error(HS::kMaxErrorMessages), HS::kErrorRecordFull);
    std::vector<std::string> lines = Lines(log.Errors());
    // 63 failures and one continuation make 64 log lines; the record's closing text is not among
    // them.
    ASSERT_EQ(lines.size(), HS::kMaxErrorMessages + 1u);
    EXPECT_EQ(lines.back(), std::string(kPrefix) + "...from the last");

    HS::ClearErrors();
    // The capture keeps its own text, so clearing the record does not empty it.
    log.Clear();
    // A continuation follows the fate of the message before it. After a clear there is none, so
    // this one is neither recorded nor logged, and two of the three reports count.
    HS::ReportError(HS::kErrorLevel_Continuation, "\t...a continuation of nothing\n");
    HS::ReportError(HS::kErrorLevel_Failure, "G : *** FAILURE ***\n\t...again\n");
    HS::ReportError(HS::kErrorLevel_Continuation, "\t...from G\n");
    EXPECT_EQ(ErrorCount(), 2u);
    EXPECT_EQ(log.Errors(), std::string(kPrefix) + "G : *** FAILURE *** ...again\n" + kPrefix + "...from G\n");
}

// A text that does not parse: what the parser records is what the log shows, a line a message.
TEST_F(DatumErrorLogReviewProbeTest, AParseFailureLogsALineForEveryRecordedMessage)
{
    ErrorLogCapture log;
    // The text ends with its blocks still open, so the parser reports a failure.
    HuxPtr<HS::Datum> parsed = Parse("Options = { Speed = 3.5; Inner = { Deeper = { Value {", "broken");
    EXPECT_FALSE(parsed);
    ASSERT_GT(ErrorCount(), 0u);
    const std::vector<std::string> lines = Lines(log.Errors());
    // The counts agree as long as the record has not filled up, because its closing text would be
    // an entry without a log line.
    ASSERT_EQ(lines.size(), ErrorCount());
    for (uint32_t i = 0; i < ErrorCount(); ++i)
    {
        // The log joins the lines of a message with spaces, so line ends, tabs and spaces are
        // taken out of both sides. What remains compares the words and their order, not the
        // spacing.
        std::string flat;
        for (char c : Error(i))
            if (c != '\n' && c != '\t')
                flat += c;
        std::string line = lines[i].substr(std::string(kPrefix).size());
        line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
        flat.erase(std::remove(flat.begin(), flat.end(), ' '), flat.end());
        EXPECT_EQ(line, flat) << i;
    }
}

TEST_F(DatumErrorLogReviewProbeTest, FailuresFromSeveralThreadsAreWholeLines)
{
    HuxPtr<HS::Datum> options = Parse("Options = { Speed = 3.5; }", "options");
    ASSERT_TRUE(options);
    // Capturing starts after the parse, so the log holds just the lines from the threads.
    ErrorLogCapture log;
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&options]
            {
                // Each thread reads into its own variable; the datum tree, the record and the log
                // are what they share.
                float value = 0.0f;
                for (int i = 0; i < kEach; ++i)
                    HS::ToNumber(options, "Missing", &value);
            });
    // The threads must be done before the log is read, and before options, which they hold by
    // reference, goes away.
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<std::string> lines = Lines(log.Errors());
    // 4 threads with 50 reads each give 200 lines. They are identical, so thread order does not
    // matter, but two lines mixed together would fail the comparison below.
    ASSERT_EQ(lines.size(), size_t(kThreads * kEach));
    for (const std::string& line : lines)
        EXPECT_EQ(line, std::string(kPrefix) +
                            "HuxScript::ToNumber : *** FAILURE *** ...the datum 'Missing' is undefined in 'Options'");
    // 200 failures are more than the record takes, so it stands at its full size, closing text
    // included.
    EXPECT_EQ(ErrorCount(), HS::kErrorRecordSize);
}
