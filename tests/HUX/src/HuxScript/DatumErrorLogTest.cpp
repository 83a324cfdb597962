// Datum failures reach the engine's error log as one line each, besides the error record: a
// missing key read without '?' is seen, an optional one is not, and a full record hides nothing.
#include <gtest/gtest.h>

#include <string>

#include "DatumTestSupport.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "HuxScript/DatumConvert.h"

namespace HS = HuxScript;
using HuxScript::Datum;

namespace
{
size_t CountLines(const std::string& text)
{
    // Counts line ends, so a last line without one would not be counted.
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

class DatumErrorLogTest : public DatumTest
{
protected:
    // The datum is named Options and its source "options"; the messages checked here quote the
    // datum's name.
    HuxPtr<Datum> Options() { return Parse("Options = { Speed = 3.5; }", "options"); }
};
} // namespace

TEST_F(DatumErrorLogTest, MissingKeyIsOneErrorLineNamingIt)
{
    HuxPtr<Datum> options = Options();
    ASSERT_TRUE(options);
    // Starting the capture after the parse keeps the log to what the reader itself reports.
    ErrorLogCapture log;
    float value = 7.0f;
    EXPECT_EQ(HS::ToNumber(options, "RopeLength", &value), E_FAIL);
    EXPECT_EQ(value, 7.0f) << "a missing key leaves the caller's default";

    const std::string errors = log.Errors();
    EXPECT_EQ(CountLines(errors), 1u) << errors;
    EXPECT_NE(errors.find("RopeLength"), std::string::npos) << errors;
    EXPECT_EQ(errors, "XBase      | HuxScript::ToNumber : *** FAILURE *** ...the datum 'RopeLength' is undefined in "
                      "'Options'\n");
    EXPECT_EQ(ErrorCount(), 1u) << "still recorded as well";
}

TEST_F(DatumErrorLogTest, OptionalAndPresentKeysAreSilent)
{
    HuxPtr<Datum> options = Options();
    ErrorLogCapture log;
    float value = 7.0f;
    EXPECT_EQ(HS::ToNumber(options, "?RopeLength", &value), E_FAIL);
    // Names match without regard to case, so "speed" finds Speed and nothing is logged.
    EXPECT_EQ(HS::ToNumber(options, "speed", &value), S_OK);
    EXPECT_EQ(HS::ToNumber(options, "+Speed", &value), S_OK);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(DatumErrorLogTest, SavedProgressKeyIsLoggedAsWritten)
{
    HuxPtr<Datum> options = Options();
    ErrorLogCapture log;
    uint32_t value = 0;
    EXPECT_EQ(HS::ToNumber(options, "+Unlocked", &value), E_FAIL);
    // The '+' stays in the logged name, so a line shows which kind of path the caller used, even
    // though the prefix is not part of the name looked up.
    EXPECT_NE(log.Errors().find("'+Unlocked'"), std::string::npos) << log.Errors();
}

TEST_F(DatumErrorLogTest, FailuresAfterAFullRecordAreStillLogged)
{
    HuxPtr<Datum> options = Options();
    ErrorLogCapture log;
    float value = 0.0f;
    // Ten more failures than the record has room for: the record stops at its full size, while the
    // log gets a line for every one of them.
    for (uint32_t i = 0; i < HS::kMaxErrorMessages + 10; ++i)
        HS::ToNumber(options, "Missing", &value);
    EXPECT_EQ(ErrorCount(), HS::kErrorRecordSize);
    EXPECT_EQ(CountLines(log.Errors()), HS::kMaxErrorMessages + 10u);
    EXPECT_EQ(log.Errors().find("Too many errors"), std::string::npos) << "the record's own closing line stays in the record";
}

TEST_F(DatumErrorLogTest, LevelsDecideWhatIsLogged)
{
    ErrorLogCapture log;
    HS::ReportError(HS::kErrorLevel_Quiet, "quiet\n");
    // A continuation takes on the level of the message before it: after a quiet one it is not
    // logged, after a failure it is.
    HS::ReportError(HS::kErrorLevel_Continuation, "\t...after quiet\n");
    // The '%' arrives through an argument and must come out unchanged, which would not be certain
    // if the finished message were used as a format again.
    HS::ReportError(HS::kErrorLevel_Failure, "HuxScript::Free : *** FAILURE ***\n\t...the script '%s' has not been loaded\n",
                    "100%");
    HS::ReportError(HS::kErrorLevel_Continuation, "\t...from script '%s'\n", "menu");
    EXPECT_EQ(log.Errors(), "XBase      | HuxScript::Free : *** FAILURE *** ...the script '100%' has not been loaded\n"
                            "XBase      | ...from script 'menu'\n");
}
