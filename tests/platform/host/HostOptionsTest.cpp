/*
 * Runs command lines through the host's option parser and compares the whole result: frame limit,
 * pacing, Metal choice, screen folder, help, validity, error text and the arguments left for the
 * game. Most tests are tables whose rows are parsed afresh, with the arguments as a label to tell
 * which row failed. Together they fix the parser's rules: a fault does not end the parsing, the
 * first fault is the one reported, and the last good value of a repeated option wins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace
{
// Takes the arguments by value because argv needs writable characters. The pointers lead into
// these strings and die with them on return, so the options must not keep any. No null pointer
// closes argv, so the parser has to go by the count.
host::HostOptions Parse(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    return host::ParseHostOptions(static_cast<int>(argv.size()), argv.data());
}
} // namespace

TEST(HostOptionsTest, Table)
{
    struct Case
    {
        std::vector<std::string> arguments;
        // -1 means no limit, and it is also what stays when the value is missing or bad. 0 is a
        // real limit and is accepted.
        int64_t frames;
        bool paced;
        bool metal;
        bool valid;
        // What is passed on to the game, in its given order and without the program name.
        std::vector<std::string> program;
    };
    const Case cases[] = {
        {{"skurls"}, -1, true, true, true, {}},
        {{"skurls", "--frames", "120"}, 120, true, true, true, {}},
        {{"skurls", "--frames=7", "--no-pacing"}, 7, false, true, true, {}},
        {{"skurls", "--frames", "0"}, 0, true, true, true, {}},
        {{"skurls", "--frames"}, -1, true, true, false, {}},
        {{"skurls", "--frames", "-3"}, -1, true, true, false, {}},
        {{"skurls", "--frames", "12x"}, -1, true, true, false, {}},
        {{"skurls", "--no-metal", "/LOG:ALL", "/W:800"}, -1, true, false, true, {"/LOG:ALL", "/W:800"}},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse(c.arguments);
        const std::string label = c.arguments.size() > 1 ? c.arguments[1] : "(none)";
        EXPECT_EQ(options.frameLimit, c.frames) << label;
        EXPECT_EQ(options.paced, c.paced) << label;
        EXPECT_EQ(options.metalAvailable, c.metal) << label;
        EXPECT_EQ(options.valid, c.valid) << label;
        EXPECT_EQ(options.programArguments, c.program) << label;
    }
}

TEST(HostOptionsTest, MetalBackEndAndScreenFolder)
{
    struct Case
    {
        std::vector<std::string> arguments;
        host::HostMetalChoice metal;
        std::string screen;
        bool valid;
        std::string error;
    };
    using C = host::HostMetalChoice;
    // Both spellings of a value, "--screen-png DIR" and "--screen-png=DIR", must give the same
    // result. A refused back end leaves the choice at Automatic and sets the error.
    const Case cases[] = {
        {{"skurls"}, C::Automatic, "", true, ""},
        {{"skurls", "--metal=vulkan"}, C::Vulkan, "", true, ""},
        {{"skurls", "--metal=recording"}, C::Recording, "", true, ""},
        {{"skurls", "--metal=none"}, C::None, "", true, ""},
        {{"skurls", "--no-metal"}, C::None, "", true, ""},
        {{"skurls", "--metal=opengl"}, C::Automatic, "", false, "--metal takes vulkan, recording or none"},
        {{"skurls", "--screen-png", "out/frames"}, C::Automatic, "out/frames", true, ""},
        {{"skurls", "--screen-png=shots", "--metal=vulkan"}, C::Vulkan, "shots", true, ""},
        {{"skurls", "--screen-png"}, C::Automatic, "", false, "--screen-png takes a folder"},
        {{"skurls", "--frames", "x"}, C::Automatic, "", false, "--frames takes a whole number of frames"},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse(c.arguments);
        const std::string label = c.arguments.size() > 1 ? c.arguments[1] : "(none)";
        EXPECT_EQ(options.metal, c.metal) << label;
        // Only None makes Metal unavailable, whether it came from "--metal=none" or "--no-metal".
        // A refused name such as "opengl" leaves it available.
        EXPECT_EQ(options.metalAvailable, c.metal != C::None) << label;
        EXPECT_EQ(options.screenPngDirectory, c.screen) << label;
        EXPECT_EQ(options.valid, c.valid) << label;
        EXPECT_EQ(options.error, c.error) << label;
        EXPECT_TRUE(options.programArguments.empty()) << label;
    }
}

// "--help" asks for the usage; any other "--" the host does not know is refused rather than
// handed to the game, whose switches start with "/" and pass as before.
TEST(HostOptionsTest, HelpAndUnknownDoubleDashOptions)
{
    struct Case
    {
        std::vector<std::string> arguments;
        bool help;
        bool valid;
        std::string error;
        std::vector<std::string> program;
    };
    // An unknown option takes no value with it, so the "3" after "--frame" goes to the game's
    // arguments. "--no-pacing=yes" is unknown as a whole, since that switch has no value. A single
    // dash, as in "-x", is passed on. Options after "--help" are still parsed: "--frames 3" does
    // not end up among the game's arguments.
    const Case cases[] = {
        {{"skurls", "--help"}, true, true, "", {}},
        {{"skurls", "/LOG:ALL", "--help", "--frames", "3"}, true, true, "", {"/LOG:ALL"}},
        {{"skurls", "--verbose"}, false, false, "unknown option --verbose (--help lists the options)", {}},
        {{"skurls", "--"}, false, false, "unknown option -- (--help lists the options)", {}},
        {{"skurls", "--frame", "3"}, false, false, "unknown option --frame (--help lists the options)", {"3"}},
        {{"skurls", "--no-pacing=yes"}, false, false, "unknown option --no-pacing=yes (--help lists the options)", {}},
        {{"skurls", "--bad", "--worse"}, false, false, "unknown option --bad (--help lists the options)", {}},
        {{"skurls", "--frames", "x", "--bad"}, false, false, "--frames takes a whole number of frames", {}},
        {{"skurls", "/CONFIG:root:/Default.cfg", "-x"}, false, true, "", {"/CONFIG:root:/Default.cfg", "-x"}},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse(c.arguments);
        const std::string label = c.arguments[1];
        EXPECT_EQ(options.help, c.help) << label;
        EXPECT_EQ(options.valid, c.valid) << label;
        EXPECT_EQ(options.error, c.error) << label;
        EXPECT_EQ(options.programArguments, c.program) << label;
    }
}

TEST(HostOptionsTest, TheUsageNamesTheProgramAndEveryOption)
{
    const std::string usage = host::HostUsage("/opt/build/platform/ios/skurls/skurls");
    // rfind with position 0 can match only at the start, so this tests for a prefix: the folders
    // of the path must be gone from the name.
    EXPECT_EQ(usage.rfind("usage: skurls ", 0), 0u) << usage;
    for (const char* option : {"--frames N", "--no-pacing", "--metal=", "--no-metal", "--screen-png DIR", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // Without a program path the usage falls back to the name "skurls".
    EXPECT_EQ(host::HostUsage(nullptr).rfind("usage: skurls ", 0), 0u);
}

// A value left out must not take the next option as the value: "--screen-png --frames 2" made a
// folder named "--frames", handed "2" to the game and ran without a frame limit.
TEST(HostOptionsTest, AMissingValueDoesNotSwallowTheNextOption)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int64_t frames;
        bool paced;
        std::string screen;
        std::string error;
        std::vector<std::string> program;
    };
    // In the first row "--frames" is not taken as the folder. The missing folder is recorded as
    // the error, and parsing goes on with "--frames 2", so the limit is 2 and nothing reaches the
    // game.
    const Case cases[] = {
        {{"skurls", "--screen-png", "--frames", "2"}, 2, true, "", "--screen-png takes a folder", {}},
        {{"skurls", "--screen-png", "--no-pacing"}, -1, false, "", "--screen-png takes a folder", {}},
        {{"skurls", "--frames", "--no-pacing"}, -1, false, "", "--frames takes a whole number of frames", {}},
        {{"skurls", "--frames", "--screen-png", "out"}, -1, true, "out", "--frames takes a whole number of frames",
         {}},
        // A folder or switch that merely starts with "/" or "-" is still a value.
        {{"skurls", "--screen-png", "/tmp/shots", "/LOG:ALL"}, -1, true, "/tmp/shots", "", {"/LOG:ALL"}},
        {{"skurls", "--screen-png", "-shots"}, -1, true, "-shots", "", {}},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse(c.arguments);
        std::string label;
        // Joins all the arguments, as several rows begin with the same option and the first alone
        // would not tell them apart.
        for (size_t i = 1; i < c.arguments.size(); ++i)
            label += c.arguments[i] + " ";
        EXPECT_EQ(options.frameLimit, c.frames) << label;
        EXPECT_EQ(options.paced, c.paced) << label;
        EXPECT_EQ(options.screenPngDirectory, c.screen) << label;
        // The table needs no column for validity: a result is valid exactly when its error is
        // empty.
        EXPECT_EQ(options.valid, c.error.empty()) << label;
        EXPECT_EQ(options.error, c.error) << label;
        EXPECT_EQ(options.programArguments, c.program) << label;
    }
}

// Whatever kind the faults are, the message names the first.
TEST(HostOptionsTest, TheFirstFaultIsTheOneReported)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The rows pair different kinds of fault, so a parser that checked one kind ahead of the
    // others would report the wrong one. An empty value, as in "--screen-png=", counts as a
    // missing folder.
    const Case cases[] = {
        {{"skurls", "--bad", "--frames", "x"}, "unknown option --bad (--help lists the options)"},
        {{"skurls", "--frames", "x", "--metal=opengl"}, "--frames takes a whole number of frames"},
        {{"skurls", "--metal=opengl", "--screen-png"}, "--metal takes vulkan, recording or none"},
        {{"skurls", "--screen-png=", "--frames=-1"}, "--screen-png takes a folder"},
        // A later good value does not make an earlier bad one good.
        {{"skurls", "--frames", "x", "--frames", "5"}, "--frames takes a whole number of frames"},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse(c.arguments);
        EXPECT_FALSE(options.valid) << c.arguments[1];
        EXPECT_EQ(options.error, c.error) << c.arguments[1];
    }
}

// Repeated options: the last value of each holds.
TEST(HostOptionsTest, ARepeatedOptionKeepsItsLastValue)
{
    // Mixes the two spellings, so that both must write to the same setting: 3 is replaced by 9 and
    // "a" by "b".
    const host::HostOptions options = Parse({"skurls", "--frames", "3", "--metal=none", "--frames=9",
                                             "--metal=recording", "--screen-png", "a", "--screen-png=b",
                                             "--no-pacing", "--no-pacing"});
    EXPECT_TRUE(options.valid) << options.error;
    EXPECT_EQ(options.frameLimit, 9);
    EXPECT_EQ(options.metal, host::HostMetalChoice::Recording);
    // The earlier "--metal=none" must not leave Metal switched off once "recording" replaces it.
    EXPECT_TRUE(options.metalAvailable);
    EXPECT_EQ(options.screenPngDirectory, "b");
    EXPECT_FALSE(options.paced);
}

TEST(HostOptionsTest, FrameCountsAtTheBounds)
{
    struct Case
    {
        const char* text;
        int64_t frames; // -1: refused
    };
    // The largest 64-bit value is accepted and one more is refused, not wrapped or cut down to the
    // limit. The strings with a sign, a space, a hexadecimal prefix or an exponent are refused
    // too, so the text must be digits from end to end. The C library's strtoll would let "+5" and
    // " 5" through.
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", -1},
        {"99999999999999999999999", -1},
        {"+5", -1},
        {" 5", -1},
        {"5 ", -1},
        {"0x10", -1},
        {"1e3", -1},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse({"skurls", "--frames", c.text});
        EXPECT_EQ(options.valid, c.frames >= 0) << c.text;
        // A refused count leaves the limit at its default of -1, the same number that marks the
        // row as refused.
        EXPECT_EQ(options.frameLimit, c.frames) << c.text;
    }
}
